// The one kind of seam between the program's libraries.
//
// Where a lower library needs something that a library above it provides, the
// lower library declares an abstract class of what it needs (one per
// direction: "what the document needs of the loads", "what the trusses need of
// the shell" ...). The upper library implements it, and the composition root
// (src/wiring/) installs that implementation once, at start. Callers ask
// TRService<I>::Get(): null means the providing subsystem is not part of the
// program (yet), and the caller does without it, as the interface's comment
// says.
//
// Each interface names itself and what provides it:
//
//   class CRTrussLoadServices {
//    public:
//     static constexpr const char* kServiceName = "trusses <- loads";
//     virtual ~CRTrussLoadServices() = default;
//     virtual double dDeadLoad(const CRTruss& truss, int nKind) = 0;
//   };
//
//   if (auto* pLoads = TRService<CRTrussLoadServices>::Get()) d = pLoads->dDeadLoad(*this, 1);
//
// The start-up check of the composition root lists every interface with
// whether it is installed and, when its subsystem is not built yet, what it
// waits for.
#pragma once

template <class I>
class TRService {
 public:
  // The installed implementation; null while none is installed.
  static I* Get() { return s_pService; }
  static bool bInstalled() { return s_pService != nullptr; }
  // Installs an implementation (null removes it); answers the previous one.
  static I* Set(I* pService) {
    I* pPrevious = s_pService;
    s_pService = pService;
    return pPrevious;
  }
  static constexpr const char* pszName() { return I::kServiceName; }

 private:
  static inline I* s_pService = nullptr;
};

// Installs an implementation for the life of a scope and puts the previous one
// back: tests install their doubles this way.
template <class I>
class TRServiceScope {
 public:
  explicit TRServiceScope(I* pService) : m_pPrevious(TRService<I>::Set(pService)) {}
  ~TRServiceScope() { TRService<I>::Set(m_pPrevious); }
  TRServiceScope(const TRServiceScope&) = delete;
  TRServiceScope& operator=(const TRServiceScope&) = delete;

 private:
  I* m_pPrevious;
};

// The composition root's way to provide a service: one instance of Impl,
// made on first use and kept for the run, installed as the implementation of
// I. Idempotent; answers the instance.
template <class I, class Impl>
Impl& ProvideService() {
  static Impl s_impl;
  TRService<I>::Set(&s_impl);
  return s_impl;
}

// One row of the start-up check: an interface, whether it is installed, and
// what it waits for (null when the program needs it now).
struct CRServiceState {
  const char* pszName = nullptr;
  bool bInstalled = false;
  const char* pszAwaits = nullptr;
};

template <class I>
CRServiceState ServiceState(const char* pszAwaits = nullptr) {
  return {TRService<I>::pszName(), TRService<I>::bInstalled(), pszAwaits};
}
