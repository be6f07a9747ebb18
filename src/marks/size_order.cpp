#include "marks/size_order.h"

#include <cmath>
#include <vector>

#include "marks/mark_lookup.h"
#include "truss/truss.h"

namespace {

// Sizes closer than this are one size.
constexpr double kSameSize = 0.1;

struct CRSizedMark {
  CString sMark;
  double dSize = 0;
  short nMain = 0;
  short nSub = 0;
};

bool bBefore(const CRSizedMark& a, const CRSizedMark& b) {
  if (std::fabs(a.dSize - b.dSize) > kSameSize) return a.dSize < b.dSize;
  if (a.nMain != b.nMain) return a.nMain < b.nMain;
  if (a.nSub != b.nSub) return a.nSub < b.nSub;
  return a.sMark.Compare(b.sMark) < 0;
}

}  // namespace

bool bGetKbiSize(const CRTruss&, double&) { return false; }

void vSortMarksBySize(const CObArray& trusses, CStringArray& marks, const KbiSizeReader& read) {
  std::vector<CRSizedMark> sized;
  for (const CString& sMark : marks) {
    const CRTruss* pTruss = pFindTrussByMark(sMark, trusses);
    double dSize = 0;
    if (!pTruss || !read || !read(*pTruss, dSize)) continue;
    sized.push_back({sMark, std::fabs(dSize), pTruss->m_nMainType, pTruss->m_nSubType});
  }
  // "Within 0.1" is no strict order (1.0, 1.08 and 1.16), so the marks go in
  // one by one, each behind every mark it does not come before: a plain
  // insertion that stays well defined where a library sort would not.
  for (size_t i = 1; i < sized.size(); ++i)
    for (size_t k = i; k > 0 && bBefore(sized[k], sized[k - 1]); --k) std::swap(sized[k], sized[k - 1]);
  marks.RemoveAll();
  for (const CRSizedMark& m : sized) marks.Add(m.sMark);
}
