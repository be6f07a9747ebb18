#include "platform/hollow.h"

namespace {

// Made on first use: marks in other libraries register while those load, in
// an order nothing fixes.
std::vector<CRHollowAnswer>& HollowRegistry() {
  static std::vector<CRHollowAnswer> s_answers;
  return s_answers;
}

}  // namespace

std::vector<CRHollowAnswer> HollowAnswers() { return HollowRegistry(); }

CRHollowMark::CRHollowMark(const char* pszService, const char* pszMethod, const char* pszAwaits,
                           const char* pszArrival) {
  HollowRegistry().push_back({pszService, pszMethod, pszAwaits, pszArrival});
}
