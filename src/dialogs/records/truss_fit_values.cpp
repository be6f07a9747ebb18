/*
 * Gathers the fit values a selection of trusses shares and writes them back to the selected
 * trusses and those of the same mark. FitValuesOf fills an optional only where there is a shared
 * value to show; vApplyFitValues hands the structure to vWriteFit for each truss, which skips the
 * empty ones. An undetermined value therefore leaves the trusses as they are. Index 0 and 1 stand
 * for the two ends throughout.
 */
#include "dialogs/records/truss_fit_values.h"

#include "truss/truss.h"

namespace {

// Comparison codes of the fit values, end 0 then end 1.
constexpr int kEndTypeCodes[2] = {47, 46};
constexpr int kEndValue5Codes[2] = {158, 159};
constexpr int kEndValue6Codes[2] = {160, 161};
// Here and in the next pair the lower code belongs to end 1, so a code cannot be computed as a
// base plus the end index.
constexpr int kEndFitCodes[2] = {51, 50};
constexpr int kEndFitValueCodes[2] = {100, 99};
constexpr int kEndOptionCodes[2] = {53, 54};
constexpr int kRaisedTieCodes[2] = {103, 104};
constexpr int kFitValueCode = 48;
constexpr int kFitValue2Code = 84;
constexpr int kFitValueGivenCode = 55;

bool bTakesEndType(const CRTruss& t) { return t.m_nMainType == kMainTypeCommon && t.m_nSubType != 4; }

// Each test asks whether a value is present, not whether it is nonzero: a determined 0 or false is
// written like any other value.
void vWriteFit(const CRFitValues& v, CRTruss& t) {
  if (v.nAttic) t.m_nAttic = *v.nAttic;
  for (int e = 0; e < 2; ++e)
    if (v.nEndType[e]) t.m_nEndSupport[e] = *v.nEndType[e];
  for (int e = 0; e < 2; ++e)
    if (v.dEndValue5[e]) t.m_dEndSupportA[e] = *v.dEndValue5[e];
  for (int e = 0; e < 2; ++e)
    if (v.dEndValue6[e]) t.m_dEndSupportB[e] = *v.dEndValue6[e];
  if (v.dFitValue) t.m_dCeilHeight = *v.dFitValue;
  if (v.dFitValue2) t.m_dCeilPitch = *v.dFitValue2;
  if (v.bFitValueGiven) t.m_bCeilRelative = *v.bFitValueGiven;
  for (int e = 0; e < 2; ++e)
    if (v.nEndFit[e]) t.m_nOvh[e] = *v.nEndFit[e];
  for (int e = 0; e < 2; ++e)
    if (v.dEndFitValue[e]) t.m_dOvhCut[e] = *v.dEndFitValue[e];
  for (int e = 0; e < 2; ++e)
    if (v.nEndOption[e]) t.m_nStubSup[e] = *v.nEndOption[e];
  for (int e = 0; e < 2; ++e)
    if (v.nRaisedTie[e]) t.m_nDormerCheek[e] = static_cast<short>(*v.nRaisedTie[e]);
}

}  // namespace

CRFitValues FitValuesOf(const CRTrussList& trusses, bool bAllMain5) {
  CRFitValues v;
  if (trusses.empty()) return v;
  const CRTruss* pCommon = nullptr;
  // The first common truss supplies the end type; the agreement test still covers the whole
  // selection.
  for (const CRTruss* t : trusses)
    if (bTakesEndType(*t)) {
      pCommon = t;
      break;
    }
  if (pCommon) {
    for (int e = 0; e < 2; ++e) {
      if (bTrussesAgree(trusses, kEndTypeCodes[e])) v.nEndType[e] = pCommon->m_nEndSupport[e];
      v.dEndValue5[e] =
          SharedTrussValue<double>(trusses, kEndValue5Codes[e], [e](const CRTruss& t) { return t.m_dEndSupportA[e]; });
      v.dEndValue6[e] =
          SharedTrussValue<double>(trusses, kEndValue6Codes[e], [e](const CRTruss& t) { return t.m_dEndSupportB[e]; });
    }
  }
  v.dFitValue = SharedTrussValue<double>(trusses, kFitValueCode, [](const CRTruss& t) { return t.m_dCeilHeight; });
  v.dFitValue2 = SharedTrussValue<double>(trusses, kFitValue2Code, [](const CRTruss& t) { return t.m_dCeilPitch; });
  v.bFitValueGiven =
      SharedTrussValue<bool>(trusses, kFitValueGivenCode, [](const CRTruss& t) { return t.m_bCeilRelative; });
  for (int e = 0; e < 2; ++e) {
    v.nEndFit[e] = SharedTrussValue<int>(trusses, kEndFitCodes[e], [e](const CRTruss& t) { return t.m_nOvh[e]; });
    v.dEndFitValue[e] =
        SharedTrussValue<double>(trusses, kEndFitValueCodes[e], [e](const CRTruss& t) { return t.m_dOvhCut[e]; });
    // Left empty for main type 5 alone, so vWriteFit leaves m_nStubSup as it is.
    if (!bAllMain5)
      v.nEndOption[e] =
          SharedTrussValue<int>(trusses, kEndOptionCodes[e], [e](const CRTruss& t) { return t.m_nStubSup[e]; });
    v.nRaisedTie[e] =
        SharedTrussValue<int>(trusses, kRaisedTieCodes[e], [e](const CRTruss& t) { return t.m_nDormerCheek[e]; });
  }
  const int nAttic = nSharedAttic(trusses);
  // Both -1 for no shared setting and other values, such as 2, leave the attic undetermined and so
  // unwritten.
  if (nAttic == 0 || nAttic == 1) v.nAttic = nAttic;
  return v;
}

void vApplyFitValues(const CRFitValues& values, const CRTrussList& trusses, const CRTrussList& sameMark) {
  for (const CRTrussList* pList : {&trusses, &sameMark})
    for (CRTruss* t : *pList) vWriteFit(values, *t);
}
