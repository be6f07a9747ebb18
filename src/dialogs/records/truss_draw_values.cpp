/*
 * Collects the drawing texts a group of trusses has in common and writes edited ones back.
 * DrawTextsOf produces the kind of snapshot vApplyDrawTexts needs as its start value, and the
 * difference between start and now decides which texts are written. Both use one index: 0 to 6 for
 * the text lines, 7 for the production date.
 */
#include "dialogs/records/truss_draw_values.h"

#include "truss/truss.h"
#include "truss/truss_small_ops.h"

namespace {

constexpr int kFirstLineCode = 15;  // lines 1 to 7 compare by 15 to 21
constexpr int kProdDateCode = 150;
constexpr int kDrawFlagCode = 22;

CString sTextOf(const CRTruss& t, size_t i) {
  return i < kDrawTextLines ? sGetProdText(t, kFirstLineCode + static_cast<int>(i)) : t.m_sProdDate;
}

void vSetTextOf(CRTruss& t, size_t i, const CString& s) {
  if (i < kDrawTextLines)
    vSetProdText(t, kFirstLineCode + static_cast<int>(i), s);
  else
    t.m_sProdDate = s;
}

}  // namespace

CRTruss* pDrawReferenceTruss(const CRTrussList& trusses) {
  for (CRTruss* t : trusses)
    if (t->m_nMainType != kMainTypeRoofCutBeam) return t;
  return trusses.empty() ? nullptr : trusses.front();
}

CRDrawTexts DrawTextsOf(const CRTrussList& trusses) {
  CRDrawTexts v;
  const CRTruss* pRef = pDrawReferenceTruss(trusses);
  if (!pRef) return v;
  for (size_t i = 0; i < v.texts.size(); ++i) {
    const int nCode = i < kDrawTextLines ? kFirstLineCode + static_cast<int>(i) : kProdDateCode;
    if (bTrussesAgree(trusses, nCode)) v.texts[i] = sTextOf(*pRef, i);
  }
  // An empty switch means the trusses differ, which vApplyDrawTexts takes as leave alone.
  if (bTrussesAgree(trusses, kDrawFlagCode)) v.bDrawTexts = pRef->m_bProdFlag != 0;
  return v;
}

void vApplyDrawTexts(const CRDrawTexts& start, const CRDrawTexts& now, const CRTrussList& selected,
                     const CRTrussList& sameMark) {
  for (const CRTrussList* pList : {&selected, &sameMark})
    for (CRTruss* t : *pList) {
      // Comparing with the start keeps a text shown empty because the trusses differ from wiping
      // their own texts.
      for (size_t i = 0; i < now.texts.size(); ++i)
        if (now.texts[i] != start.texts[i]) vSetTextOf(*t, i, now.texts[i]);
      if (now.bDrawTexts) t->m_bProdFlag = *now.bDrawTexts ? 1 : 0;
    }
}
