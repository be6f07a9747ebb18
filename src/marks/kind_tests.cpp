/*
 * Reads truss kinds, recorded dimensions and project settings, and answers from them whether
 * trusses may rest on or carry one another. The dimension readers go through nDims, which takes a
 * group's maximum or one kind's value depending on the design status, so a change there reaches
 * the stack height, the near-end dimension and the height test. The truss choice of a dialog runs
 * in three steps: vInitTrussChoice presets it, nGetTrussChoice reads it back and vStoreTrussChoice
 * keeps part of it for the next run. Services are looked up on each call, and without them the
 * result is 0 or nothing is drawn.
 */
#include "marks/kind_tests.h"

#include <cmath>

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "geometry/line.h"
#include "marks/mark_lookup.h"
#include "marks/truss_searches.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "model/view_link.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"

namespace {

// Only one of the two selectors counts in a call: with bMax the group is read and nKind is
// ignored, without it the kind is read and nGroup is ignored. A missing service and a truss
// without dimensions also give 0, so callers cannot tell these from a recorded 0.
int nDims(const CRTruss& t, int nKind, int nGroup, bool bMax) {
  auto* pRecords = TRService<CRTrussRecordServices>::Get();
  const CObject* pDims = t.m_Dimensions.pGet();
  if (!pRecords || !pDims) return 0;
  return bMax ? pRecords->nGetMaxDimensionValue(*pDims, nGroup) : pRecords->nGetDimensionValue(*pDims, nKind);
}

short nCommon(const CVogDoc& doc, int n) { return doc.nGetCommonShort(n); }

}  // namespace

bool bGroupHasFloorType(const CVogDoc& doc, short nMain) {
  CRFormats* pFormats = const_cast<CVogDoc&>(doc).pGetFormats();
  // The number is checked against kGroups before the formats are asked for the group's size; a
  // number outside the range, like a project without formats, has no floor type.
  if (!pFormats || nMain < 0 || nMain >= CRFormats::kGroups) return false;
  for (short e = 0; e < pFormats->nGetGroupSize(nMain); ++e)
    if (bIsFloorType(nMain, e)) return true;
  return false;
}

bool bIsSub0or13(short nSub) { return nSub == 0 || nSub == 13; }
bool bIsType5Sub0or13(const CRTruss& t) { return t.m_nMainType == kMainTypeInfill && bIsSub0or13(t.m_nSubType); }
bool bIsSub1or14(short nSub) { return nSub == 1 || nSub == 14; }
bool bIsType5Sub1or14(const CRTruss& t) { return t.m_nMainType == kMainTypeInfill && bIsSub1or14(t.m_nSubType); }
bool bIsBeamKind(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub1or5(); }
bool bIsIn1To3(int n) { return n >= 1 && n <= 3; }
bool bIs4or15(int n) { return n == 4 || n == 15; }

bool bIsSkewedType4(const CRTruss& t) {
  return t.m_nMainType == kMainTypeWindBrace && t.m_nSubType != 1 && t.m_nSubType != 2 &&
         std::fabs(t.m_dHeight[0] - t.m_dHeight[1]) > 10;
}

bool bIs5Sub15(const CRTruss& t) { return CRTrussKind(&t).bIs5Sub15(); }

bool bNear005(double a, double b) { return std::fabs(a - b) < 0.05; }

int nTiltSide(const CRTruss& t) {
  // The answer is needed twice: it lets the tilted kinds of main type 4 past the early 0 and later
  // sends them to the reference line.
  const bool bTilted4 = CRTrussKind(&t).bIsTiltedType4();
  if (t.m_nMainType == kMainTypeWindBrace && !bTilted4) return 0;
  // A tilt of exactly 0.5 either way still counts as hardly tilted, whatever the reference line
  // is.
  if (std::fabs(t.dGetTilt()) <= 0.5) return 2;
  if (t.m_nMainType == kMainTypeRoofCutBeam || bTilted4) return t.m_nRefLine;
  return 2;
}

int nGetDimValue(const CRTruss& t, int nKind, int nGroup) {
  return t.bHasDesignStatus() ? nDims(t, nKind, nGroup, true) : nDims(t, nKind, nGroup, false);
}

double dGetHeightValue(const CRTruss& t) {
  if (!t.bHasDesignStatus()) return nDims(t, 2, 0, false);
  // The maximum of group 4 goes first and group 3 steps in when that is 0: readings of 0 and 360
  // give 360.
  const int n4 = nDims(t, 0, 4, true);
  return n4 != 0 ? n4 : nDims(t, 0, 3, true);
}

double dGetDimValue14(const CRTruss& t) { return nGetDimValue(t, 14, 4); }

int nGetCodeAddition(const CRTruss& t) { return t.nGetJoistHeightMm(); }

bool bIsCode161(const CRTruss* pTruss) { return pTruss && pTruss->nGetTypeCode() == 161; }

bool bBothCode161SameEnd1(const CRTruss* pA, const CRTruss* pB) {
  // bIsCode161 refuses null, so the links are read only once both trusses are known to exist. The
  // targets are compared by identity.
  return bIsCode161(pA) && bIsCode161(pB) && pA->pGetLink(1) == pB->pGetLink(1);
}

double dGetStackHeight(const CRTruss& t) {
  int nFirst = 0;
  // Once nFirst is set the remaining groups are skipped. On a designed truss whose groups 3, 1 and
  // 2 hold 0, 45 and 60, 45 is added.
  for (const int nGroup : {3, 1, 2})
    if (nFirst == 0) nFirst = nGetDimValue(t, 26, nGroup);
  return nGetDimValue(t, 26, 4) + nGetCodeAddition(t) + nFirst;
}

int nGetDimAtNearEnd(const CRTruss& t, const CGPoint& pnt) {
  const CGPoint foot = t.lnGetLine().vGetFoot(pnt);
  // The foot on the truss's line is measured, not the point itself, so only the position along the
  // truss decides. At equal distances group 2 is taken, as the test is strict.
  const int nGroup = foot.dDist2D(t.pntGetEnd(0)) < foot.dDist2D(t.pntGetEnd(1)) ? 1 : 2;
  const int n = nGetDimValue(t, 0, nGroup);
  // 3 - nGroup is the other end's group, which answers when the nearer end has no value.
  return n != 0 ? n : nGetDimValue(t, 0, 3 - nGroup);
}

int nGetDefaultRefSide(const CVogDoc& doc, const CRTruss& t) {
  const int n = doc.nGetCommonShort(kCommonShortHipSetting31);
  const bool bSub2 = (t.m_nMainType == kMainTypeCommon || t.m_nMainType == kMainTypeInfill) && t.m_nSubType == 2;
  return n == 3 && bSub2 ? 2 : n;
}

CString sStripUkSuffix(const CVogDoc& doc, const CString& sText) {
  // The length is tested before the last character is read, as an empty text has none. Only a
  // small b matches and only one is cut: "W1bb" becomes "W1b".
  if (doc.m_nDesignCode == 3 && sText.GetLength() > 0 && sText[sText.GetLength() - 1] == 'b')
    return sText.Left(sText.GetLength() - 1);
  return sText;
}

bool bIsCommonShortZero(const CVogDoc& doc, int n) { return nCommon(doc, n) == 0; }
bool bSettings29And64(const CVogDoc& doc) { return nCommon(doc, 29) == 0 && nCommon(doc, 64) != 0; }
bool bSettings29And28(const CVogDoc& doc) {
  return nCommon(doc, 29) == 1 && (nCommon(doc, 28) == -1 || nCommon(doc, 28) == -2);
}
// The two cases exclude each other, since short 29 must be 0 for the first and 1 for the second.
bool bEitherSettings(const CVogDoc& doc) { return bSettings29And64(doc) || bSettings29And28(doc); }

bool bAnyHiddenDesignedTruss(CVogDoc& doc) {
  CObject* pShowMode = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(doc, &pShowMode, &pLayer);
  const CRLayers* pLayers = doc.pGetLayers();
  if (!pLayer || !pLayers) return false;
  const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode);
  const bool bAll = pShow && pShow->bIsOn(SHOW_ALL_LAYERS);
  for (CObject* p : *doc.pGetAllTrusses()) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (!t || !t->bHasDesignStatus() || pLayers->bIsVisible(t->nGetLayer(), *pLayer)) continue;
    // While all layers are shown, a truss on a layer that is not visible counts as hidden only if
    // that layer is in the background; otherwise the first such truss settles the answer.
    if (!bAll || pLayers->bIsBackground(t->nGetLayer())) return true;
  }
  return false;
}

namespace {

// Reference heights of main-type-2 trusses further apart than this are not
// compatible, unless their height intervals overlap.
constexpr double kHeightGap = 100;
// A rafter may stand this far above a main-type-2 truss's top.
constexpr double kRafterAbove = 10;

}  // namespace

bool bHeightsCompatible(const CRTruss* pS, const CRTruss* pT) {
  if (!pS || !pT) return true;
  const CRTruss& s = *pS;
  const CRTruss& t = *pT;
  if (s.m_nMainType == kMainTypeBeam && t.m_nMainType == kMainTypeBeam) {
    // T's lower edge is set against S's upper edge. m_dHeight[0] is taken as the top except for
    // sub-type 2, where it is the bottom, so T subtracts its height unless it has sub-type 2 and S
    // adds its own only if it has.
    const double dT = t.m_dHeight[0] - (t.m_nSubType != 2 ? dGetHeightValue(t) : 0.0);
    const double dS = s.m_dHeight[0] + (s.m_nSubType == 2 ? dGetHeightValue(s) : 0.0);
    if (std::fabs(dS - dT) <= kHeightGap) return true;
    if (s.m_nSubType != 1) return false;
    // The supporting interval [dS - its height, dS] against [dT, dT + T's height].
    const double dSLow = dS - dGetHeightValue(s);
    const double dTHigh = dT + dGetHeightValue(t);
    if (dS < dT) return false;
    const double dMiddle = (dSLow + dS) / 2;
    // Take S from 2600 to 3000, middle 2800. T from 2800 to 3100 passes, as its top reaches the
    // middle. T from 2450 to 2750 fails: it overlaps S, but its top stays below the middle and its
    // bottom lies below S.
    return dTHigh >= dSLow && (dTHigh >= dMiddle || dT >= dSLow);
  }
  if (s.m_nMainType == kMainTypeRafter && t.m_nMainType == kMainTypeBeam) {
    const double dTop = t.m_dHeight[0];
    // With a top of 3000 and a height of 400 the rafter's height may lie from 2500 to 3010, both
    // included.
    return !(s.m_dHeight[0] < dTop - dGetHeightValue(t) - kHeightGap || s.m_dHeight[0] > dTop + kRafterAbove);
  }
  return true;
}

bool bRestsOnKind(bool bTypeIndex4, const CRTruss& x) {
  const CRTrussKind kind(&x);
  // This goes first because both tests below would otherwise let the kind through.
  if (kind.bIs2Sub2()) return false;
  if (bTypeIndex4) return !(kind.bIs5Sub4());
  return x.m_nMainType == kMainTypeRafter || x.m_nMainType == kMainTypeBeam || kind.bIs5Sub3();
}

bool bIs0or8or10or11(const CRTruss& t) {
  const short s = t.m_nSubType;
  // Sub-types 2, 4 and 6 are the gaps below 9.
  if (t.m_nMainType == kMainTypeCommon) return s == 0 || s == 1 || s == 3 || s == 5 || s == 7 || s == 8 || s >= 9;
  return (t.m_nMainType == kMainTypeBeam && s == 2) || t.m_nMainType == kMainTypeJoist ||
         t.m_nMainType == kMainTypeFloorTruss || t.m_nMainType == kMainTypeRimJoist ||
         (t.m_nMainType == kMainTypeInfill && s == 15);
}

bool bMayCarry(const CRTruss& x, const CRTruss& y) {
  const CRTrussKind kx(&x);
  if (kx.bIs0Sub2() && y.bIsGirder() && x.nGetLinkUsed(0) != 0 && dynamic_cast<const CRTruss*>(x.pGetLink(0)) == &y)
    return true;
  if (bIs0or8or10or11(x) && bIs0or8or10or11(y)) return true;
  // This adds the Y that the mutual test above turns down, those of main type 0 with sub-type 2, 4
  // or 6. The line does not grant the reverse.
  return kx == CRTrussKind(kMainTypeCommon, 7) && y.m_nMainType == kMainTypeCommon;
}

void vDrawNow(const CObArray& objects) {
  auto* pFrames = TRService<CRDocFrameLink>::Get();
  auto* pViews = TRService<CRViewLink>::Get();
  CRDrawView view;
  if (objects.IsEmpty() || !pFrames || !pViews || !pFrames->bGetActiveDrawView(view)) return;
  // The drawing context of a client device context draws like the screen.
  constexpr int kClientOutput = 1;
  pViews->vWithClientDC(view, [&objects, &view](CDC& dc) {
    CRDrawContext ctx(dc, view, kClientOutput, nullptr);
    for (CObject* o : objects)
      if (auto* p = dynamic_cast<CRObject*>(o)) p->vDraw(&dc, &ctx, 1, 0);
  });
}

void vInitTrussChoice(CVogDoc& doc, CRTrussChoiceControls& dlg, const CRTrussChoiceIds& ids, bool bHasPieces,
                      const CRTrussChoiceMemory& memory) {
  const bool bSelected = nCountSelectedDesigned(doc) > 0;
  const bool bHidden = bAnyHiddenDesignedTruss(doc);
  if (!bSelected && ids.nSelected) dlg.vEnable(ids.nSelected, false);
  if (!bHidden && ids.nHidden) dlg.vEnable(ids.nHidden, false);
  if (ids.nPieces) {
    if (bHasPieces)
      dlg.vCheck(ids.nPieces, true);
    else
      dlg.vEnable(ids.nPieces, false);
  }
  const bool bGroups = doc.nGetCommonShort(kCommonShortGroupsInUse) != 0;
  if (ids.nByGroup && ids.nGroupList) {
    if (!bGroups) {
      dlg.vEnable(ids.nByGroup, false);
      dlg.vEnable(ids.nGroupList, false);
    }
    dlg.vSelectData(ids.nGroupList, memory.nGroup);
  }
  // Each branch repeats the condition under which its control stayed enabled above, so the preset
  // never falls on a control this function has just disabled.
  int nCheck = ids.nAll;
  if (bSelected)
    nCheck = ids.nSelected;
  else if (bGroups && memory.bByGroup && ids.nByGroup)
    nCheck = ids.nByGroup;
  else if (bHidden)
    nCheck = ids.nHidden;
  if (nCheck) dlg.vCheck(nCheck, true);
}

int nGetTrussChoice(const CRTrussChoiceControls& dlg, const CRTrussChoiceIds& ids) {
  // The first checked control in this order decides, and an id of 0 is passed over without asking
  // the dialog.
  if (ids.nAll && dlg.bIsChecked(ids.nAll)) return 0;
  if (ids.nHidden && dlg.bIsChecked(ids.nHidden)) return 1;
  if (ids.nSelected && dlg.bIsChecked(ids.nSelected)) return 2;
  if (ids.nByGroup && dlg.bIsChecked(ids.nByGroup)) return 3;
  return -1;
}

void vStoreTrussChoice(const CRTrussChoiceControls& dlg, CRTrussChoiceMemory& memory) {
  // Both controls are read by their fixed ids, not through a CRTrussChoiceIds, so a dialog must
  // use these ids for its choice to be kept.
  memory.nGroup = dlg.nGetSelectedData(kTrussChoiceGroupListId);
  memory.bByGroup = dlg.bIsChecked(kTrussChoiceByGroupId) ? 1 : 0;
}
