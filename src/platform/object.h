// The framework object base: run-time class records, dynamic creation and
// lookup by class name.
//
// A class record names the class exactly as the project file stores it, so the
// class names given to the IMPLEMENT_ macros are part of the file format.
//
//   class CRCircle : public CRMeasObj {
//     DECLARE_SERIAL(CRCircle)
//     ...
//   };
//   IMPLEMENT_SERIAL(CRCircle, CRMeasObj, 1)
#pragma once

#include <atomic>

#include "platform/tstring.h"
#include "platform/types.h"

class CArchive;
class CObject;

// Schema flag: the class reads several stored schemas and asks the archive
// which one it is reading (CArchive::GetObjectSchema).
inline constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;
// Schema of classes that are not serializable.
inline constexpr UINT kNoSchema = 0xFFFFu;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // kNoSchema for classes that cannot be stored
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* (*m_pfnGetBaseClass)();
  // A small number a table outside the platform layer may keep per class (the
  // model's class code), so that it is looked up once per class rather than
  // once per object. kNoTag until someone sets it.
  static constexpr int kNoTag = -1;
  mutable std::atomic<int> m_nTag{kNoTag};

  const CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }
  // A new object of this class, or nullptr when the class has no dynamic creation.
  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  bool IsSerializable() const { return (m_wSchema & ~VERSIONABLE_SCHEMA) != kNoSchema; }
  WORD GetSchemaNumber() const { return static_cast<WORD>(m_wSchema & 0xFFFFu); }

  // The registered class of that exact name, or nullptr.
  static const CRuntimeClass* FromName(const char* lpszClassName);
};

// Adds a class record to the registry; used by the IMPLEMENT_ macros.
struct CClassInit {
  explicit CClassInit(const CRuntimeClass* pClass);
};

// Output of CObject::Dump: plain text lines for diagnostics.
struct CDumpContext {
  CString m_text;
  CDumpContext& operator<<(const char* psz) {
    m_text += psz;
    return *this;
  }
};

class CDocument;

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext& dc) const;
  // Told by an archive, before it reads the object's fields, which document
  // it reads into (CArchive::m_pDocument); objects that belong to a document
  // keep it.
  virtual void vTakeArchiveDocument(CDocument*) {}

  bool IsKindOf(const CRuntimeClass* pClass) const;
  bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

  static const CRuntimeClass* GetThisClass();

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                      \
 public:                                                 \
  static const CRuntimeClass* GetThisClass();            \
  const CRuntimeClass* GetRuntimeClass() const override; \
                                                         \
 private:

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
 public:                              \
  static CObject* CreateObject();     \
                                      \
 private:

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TEGVALD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                      \
  const CRuntimeClass* class_name::GetThisClass() {                                                      \
    static const CRuntimeClass rc{#class_name, static_cast<int>(sizeof(class_name)), (schema), (create), \
                                  &base_class_name::GetThisClass};                                       \
    return &rc;                                                                                          \
  }                                                                                                      \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }        \
  static const CClassInit _init_##class_name(class_name::GetThisClass());

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  TEGVALD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, kNoSchema, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  TEGVALD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, kNoSchema, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)   \
  CObject* class_name::CreateObject() { return new class_name; } \
  TEGVALD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, (wSchema), &class_name::CreateObject)
