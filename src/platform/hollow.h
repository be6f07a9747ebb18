// Hollow answers: methods of installed services that answer nothing yet.
#pragma once

#include <vector>

// A method of an installed service that answers a constant (false, null, 0,
// an empty list) because what it needs is not built yet. It is marked beside
// its definition, at namespace scope, so the start-up check names it with the
// waiting services and a test fails once what it waits for arrives:
//
//   TEGVALD_HOLLOW("trusses <- exchange", "bGetOuterEnd", "the roving loads",
//                  "CRLoadsForTrusses::pNewRovingLoadLine")
//   bool CRExchangeImpl::bGetOuterEnd(...) { return false; }
//
// The mark registers itself when its library is loaded, not when the method
// runs. pszArrival is the definition ("Class::function" or "function") whose
// arrival in the sources means the rule can be written; null where none is
// named.
struct CRHollowAnswer {
  const char* pszService;
  const char* pszMethod;
  const char* pszAwaits;
  const char* pszArrival;
};

// Every hollow answer marked in the libraries loaded, in no set order.
std::vector<CRHollowAnswer> HollowAnswers();

struct CRHollowMark {
  CRHollowMark(const char* pszService, const char* pszMethod, const char* pszAwaits, const char* pszArrival);
};

#define TEGVALD_HOLLOW_JOIN2(a, b) a##b
#define TEGVALD_HOLLOW_JOIN(a, b) TEGVALD_HOLLOW_JOIN2(a, b)
#define TEGVALD_HOLLOW(service, method, awaits, arrival)                                              \
  namespace {                                                                                         \
  const CRHollowMark TEGVALD_HOLLOW_JOIN(kHollowMark, __COUNTER__){service, method, awaits, arrival}; \
  }
