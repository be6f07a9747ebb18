#include "views/info_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bracing/brace.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "loads/hoist_line.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/units.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_provides.h"
#include "roof/roof_surface.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "util/format.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

constexpr const char* kSection = "InfoSettings";
constexpr const char* kKeys[3] = {"Truss", "Wall", "Roof"};
constexpr const char* kOldKeys[3] = {"TrussShow", "WallShow", "RoofShow"};
// The switches an older list clears before turning its lines on.
constexpr int kOldCleared[3] = {13, 2, 4};

const std::vector<int> kDefaultOrder[CRInfoSettings::kGroups] = {
    {1, 10, 18, 0, 16, 2, 11, 6, 5, 7, 3, 4, 8, 13, 9, 12, 14, 15, 17}, {0, 1}, {0, 1, 2, 3, 4, 5}, {0}, {0}};
constexpr int kDefaultTrussLines[19] = {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1};

// Catalogue texts of the lines.
constexpr UINT kIdsQuantity = 64606;
constexpr UINT kIdsUnit = 64612;
constexpr UINT kIdsSpacing = 64608;
constexpr UINT kIdsDimensions = 64607;
constexpr UINT kIdsHeights = 64613;
constexpr UINT kIdsTop = 64632;
constexpr UINT kIdsAboveEaves = 64905;
constexpr UINT kIdsArea = 61878;
constexpr UINT kIdsBraceType = IDS_LIST_BRACE_TYPE_FIRST;
constexpr UINT kIdsSameMark = 62109;     // "%d of this mark, %d mirrored"
constexpr UINT kIdsIntJoist = 63743;     // the main beam the truss exchanges
constexpr UINT kIdsPieceCounts = 65470;  // the piece counts by group
constexpr UINT kIdsPieces = IDS_LIST_COUNT_UNIT;
constexpr UINT kIdsOverlap = 61876;
constexpr UINT kIdsOverhangs = 64906;
constexpr UINT kIdsHoistSide = 65149;
constexpr UINT kIdsHoistLineLoad = 63741;
constexpr UINT kIdsHoistPointLoads = 63742;
// The roof planes whose surfaces a surface's overlap is measured against.
constexpr int kOverlapPlaneType = 0;
// Main type of the trusses whose two heights the pane shows.
constexpr short kMainTypeWithHeights = kMainTypeFloorTruss;

std::vector<CString> Split(const CString& s, char c) {
  std::vector<CString> parts;
  const std::string text(s.c_str());
  size_t nStart = 0;
  for (;;) {
    const size_t n = text.find(c, nStart);
    parts.emplace_back(text.substr(nStart, n == std::string::npos ? std::string::npos : n - nStart).c_str());
    if (n == std::string::npos) return parts;
    nStart = n + 1;
  }
}

bool bIsNumber(const CString& s) {
  const std::string t(s.c_str());
  return !t.empty() && t.find_first_not_of(" 0123456789-") == std::string::npos;
}

CString Catalogue(UINT nId) {
  const char* psz = pszGetCatalogueText(nId);
  return psz ? CString(psz) : CString();
}

CString Number(double d, short nDecimals) {
  CString s;
  vFormatNumber(d, s, nDecimals, 0);
  return s;
}

// One value when the two agree within the tolerance, else "a/b".
CString Pair(double a, double b, short nDecimals, double dTolerance) {
  if (std::fabs(a - b) <= dTolerance) return Number(a, nDecimals);
  return Number(a, nDecimals) + "/" + Number(b, nDecimals);
}

// The truss's dimension values: the single one it keeps (kind 5 for trusses
// of main type 5, else kind 0), or the largest of groups 1, 3 and 2; zeros
// and repeated values are left out.
CString DimensionText(const CRTruss& t) {
  const auto* pDims = t.m_Dimensions.pAs<CRDimensions>();
  if (!pDims) return CString();
  CUIntArray kinds;
  pDims->vGetAllKinds(kinds);
  std::vector<int> values;
  if (kinds.GetSize() == 1)
    values.push_back(pDims->nGetValue(t.m_nMainType == kMainTypeInfill ? 5 : 0));
  else
    for (int nGroup : {1, 3, 2}) values.push_back(pDims->nGetMaxValue(nGroup));
  CString sText;
  std::vector<int> shown;
  for (int n : values) {
    if (n == 0 || std::find(shown.begin(), shown.end(), n) != shown.end()) continue;
    shown.push_back(n);
    if (!sText.IsEmpty()) sText += "/";
    sText += CString::Formatted("%d", n);
  }
  return sText;
}

// Where the infinite line through a and b crosses the outline's sides, each
// point once (a corner is the end of two sides).
std::vector<CGPoint> OutlineCuts(const CGPointArray& outline, const CGPoint& a, const CGPoint& b) {
  std::vector<CGPoint> cuts;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const int n = outline.GetSize();
  for (int i = 0; i < n; ++i) {
    const CGPoint& p = outline[i];
    const CGPoint& q = outline[(i + 1) % n];
    const double sp = dx * (p.y - a.y) - dy * (p.x - a.x);
    const double sq = dx * (q.y - a.y) - dy * (q.x - a.x);
    if ((sp > 0 && sq > 0) || (sp < 0 && sq < 0) || sp == sq) continue;
    const double t = sp / (sp - sq);
    const CGPoint c(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0);
    if (std::none_of(cuts.begin(), cuts.end(), [&](const CGPoint& o) { return o.dDist2D(c) < 0.1; })) cuts.push_back(c);
  }
  return cuts;
}

// The overhang of one end of the truss: from the wall cut on that side to the
// end, less what the roof's height over the wall and the heel take up. The
// roof surface at the end must rise toward the other end (end 0) or fall
// toward it (end 1) along the truss line, which cuts its outline twice.
bool bEndOverhang(const CRTruss& t, CVogDoc& doc, int nEnd, const CGPoint& wall, double& dValue) {
  const CGPoint& end = t.m_pntEnd[nEnd];
  CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  if (!pPlanes) return false;
  for (int i = 0; i < pPlanes->GetSize(); ++i) {
    auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i));
    for (int j = 0; pPlane && j < pPlane->nGetSurfaceCount(); ++j) {
      CRRoofSurface* pSurface = pPlane->pGetSurface(j);
      if (!pSurface || !pSurface->bIsInside(end)) continue;
      std::vector<CGPoint> cuts = OutlineCuts(pSurface->rGetPolygon(), t.m_pntEnd[0], t.m_pntEnd[1]);
      if (cuts.size() != 2) continue;
      if (cuts[1].dDist2D(t.m_pntEnd[0]) < cuts[0].dDist2D(t.m_pntEnd[0])) std::swap(cuts[0], cuts[1]);
      pSurface->vSetPointHeight(cuts[0]);
      pSurface->vSetPointHeight(cuts[1]);
      const double dRun = cuts[0].dDist2D(cuts[1]);
      if (dRun <= 0) continue;
      const double dSlope = std::atan2(cuts[1].z - cuts[0].z, dRun);
      if (nEnd == 0 ? dSlope <= 0 : dSlope >= 0) continue;
      const double dAlpha = std::fabs(dSlope);
      CGPoint onSurface = end;
      pSurface->vSetPointHeight(onSurface);
      double dHeel = 0;
      if (const auto* pDims = t.m_Dimensions.pAs<CRDimensions>())
        dHeel = t.bHasKbiFile(&doc) ? pDims->nGetMaxValue(nEnd == 0 ? 1 : 2) : pDims->nGetValue(0);
      dValue = wall.dDist2D(end) - (wall.z - onSurface.z) / std::tan(dAlpha);
      if (std::fabs(std::sin(dAlpha)) > 0.01) dValue += dHeel / std::sin(dAlpha);
      return true;
    }
  }
  return false;
}

// The overhangs at both ends: one value when only one end has one or both
// agree within 1, else both.
CString OverhangText(const CRTruss& t) {
  auto* pDoc = dynamic_cast<CVogDoc*>(t.pGetDoc());
  if (!pDoc || !pDoc->pGetWallAr()) return CString();
  CGPointArray cuts;
  CRWallAr& walls = *pDoc->pGetWallAr();
  for (int i = 0; i < walls.GetSize(); ++i)
    if (auto* pWall = dynamic_cast<CRWall*>(walls.GetAt(i)))
      pWall->nCutLine(t.m_pntEnd[0], t.m_pntEnd[1], cuts, false, false);
  if (cuts.GetSize() == 0) return CString();
  CGPoint wall[2] = {cuts[0], cuts[0]};
  for (int i = 1; i < cuts.GetSize(); ++i)
    for (int nEnd : {0, 1})
      if (cuts[i].dDist2D(t.m_pntEnd[nEnd]) < wall[nEnd].dDist2D(t.m_pntEnd[nEnd])) wall[nEnd] = cuts[i];
  double dValue[2] = {0, 0};
  bool bHas[2] = {false, false};
  for (int nEnd : {0, 1}) {
    bHas[nEnd] = bEndOverhang(t, *pDoc, nEnd, wall[nEnd], dValue[nEnd]);
    // An overhang longer than half the truss belongs to some other wall.
    if (bHas[nEnd] && std::fabs(dValue[nEnd]) > t.dGetOverallLength() / 2) bHas[nEnd] = false;
  }
  if (!bHas[0] && !bHas[1]) return CString();
  CString sValue;
  if (bHas[0] != bHas[1])
    sValue = Number(dValue[bHas[0] ? 0 : 1], 1);
  else
    sValue = Pair(dValue[0], dValue[1], 1, 1.0);
  return Catalogue(kIdsOverhangs) + " " + sValue + Catalogue(kIdsUnit);
}

// The piece counts: a truss list entry's count per group of the project
// (" 1 (4 pcs), 2 (2 pcs)"), any other truss its own quantity.
CString PieceCountText(const CRTruss& t, const CVogDoc& doc) {
  CString sCounts;
  if (const auto* pBasic = dynamic_cast<const CRBasicTruss*>(&t)) {
    for (int i = 1; i <= doc.nGetCommonShort(kCommonShortGroupCount); ++i) {
      const int nCount = pBasic->nGetGroupCount(i);
      if (nCount > 0) sCounts += CString::Formatted(" %i (%i %s),", i, nCount, Catalogue(kIdsPieces).c_str());
    }
    if (!sCounts.IsEmpty()) sCounts = sCounts.Left(sCounts.GetLength() - 1);
  } else {
    sCounts = CString::Formatted(" %i", t.m_nQuantity);
  }
  return Catalogue(kIdsPieceCounts) + sCounts;
}

// How many trusses of the project bear this mark and how they are placed:
// shown when there is another one, or when some is placed mirrored or otherwise.
CString SameMarkText(const CRTruss& t, CVogDoc* pDoc) {
  if (!pDoc || !pDoc->pGetTrussAr()) return CString();
  int nMark = 0;
  const CObArray& all = *pDoc->pGetTrussAr();
  for (int i = 0; i < all.GetSize(); ++i)
    if (const auto* p = dynamic_cast<const CRTruss*>(all[i]); p && p->m_sMark.CompareNoCase(t.m_sMark.c_str()) == 0)
      ++nMark;
  int nSame = 0, nMirrored = 0, nDifferent = 0;
  t.vCountPlacements(pDoc, nSame, nMirrored, nDifferent);
  if (nMark <= 1 && nMirrored == 0 && nDifferent == 0) return CString();
  CString s;
  s.Format(kIdsSameMark, nMark, nMirrored);
  if (nDifferent > 0) s += CString::Formatted("+%d!", nDifferent);
  return s;
}

CString TrussLine(const CRTruss& t, int nLine) {
  switch (nLine) {
    case 0: {
      const auto* pDoc = dynamic_cast<const CVogDoc*>(t.pGetDoc());
      const int nFactor = pDoc ? pDoc->nGetCommonShort(kCommonShortQuantityMultiplier) : 1;
      CString s;
      s.Format(kIdsQuantity, (nFactor > 0 ? nFactor : 1) * t.nGetQuantity());
      return s;
    }
    case 1:
      return t.m_sMark;
    case 2: {
      // The family the design program gave, else the name of the truss's kind.
      const CString sFamily = t.sGetFamily();
      if (!sFamily.IsEmpty()) return sFamily;
      auto* pDoc = dynamic_cast<CVogDoc*>(t.pGetDoc());
      const CRFormats* pFormats = pDoc ? pDoc->pGetFormats() : nullptr;
      return pFormats ? pFormats->sGetName(t.m_nMainType, t.m_nSubType) : CString();
    }
    case 3:
    case 4: {
      const CString sSpan = nLine == 3 ? t.sGetSpan() : t.sGetSpanSup();
      return sSpan.IsEmpty() ? CString() : Number(atof(sSpan.c_str()), 1) + Catalogue(kIdsUnit);
    }
    case 5: {
      const CString sPitch = t.sGetPitch();
      return sPitch.IsEmpty() ? CString() : sPitch + "\xc2\xb0";
    }
    case 6:
      return t.dGetThickness() > 0 ? Number(t.dGetThickness(), 1) + Catalogue(kIdsUnit) : CString();
    case 7: {
      const CString sDims = DimensionText(t);
      return sDims.IsEmpty() ? CString() : Catalogue(kIdsDimensions) + sDims + Catalogue(kIdsUnit);
    }
    case 8:
      return Catalogue(kIdsSpacing) + Number(t.dGetCC(), 1) + Catalogue(kIdsUnit);
    case 11:
      if (t.m_nMainType != kMainTypeWithHeights) return CString();
      return Catalogue(kIdsHeights) + Pair(t.m_dHeight[0], t.m_dHeight[1], 1, 0.1);
    case 12:
      return OverhangText(t);
    case 13:
      // Only a main beam the truss really has: values within 0.05 of 0 are none.
      if (t.m_dIntJoist <= 0.05) return CString();
      return Catalogue(kIdsIntJoist) + " " + Number(t.m_dIntJoist, 2);
    case 16: {
      const auto* pDoc = dynamic_cast<const CVogDoc*>(t.pGetDoc());
      if (!pDoc || pDoc->nGetCommonShort(kCommonShortGroupsInUse) == 0) return CString();
      return PieceCountText(t, *pDoc);
    }
    case 17:
      return SameMarkText(t, dynamic_cast<CVogDoc*>(t.pGetDoc()));
    default:
      return CString();
  }
}

CString WallLine(const CRWall& w, int nLine) {
  switch (nLine) {
    case 0:
      return w.pGetWallType() ? w.pGetWallType()->sGetName() : CString();
    case 1:
      return Catalogue(kIdsHeights) + Pair(w.dGetEndHeight(0, 1), w.dGetEndHeight(1, 1), 1, 0.1);
    default:
      return CString();
  }
}

// A surface knows its project itself or through its roof plane.
CDocument* SurfaceDoc(const CRRoofSurface& r) {
  return r.pGetDoc() ? r.pGetDoc() : r.pGetParent() ? r.pGetParent()->pGetDoc() : nullptr;
}

CString RoofLine(CRRoofSurface& r, int nLine) {
  switch (nLine) {
    case 0:
      // The pitch of the surface's plane.
      return Number(r.m_dPlaneAngle, 1) + "\xc2\xb0";
    case 1:
      return Catalogue(kIdsHeights) + Pair(r.dGetBaseHeight(0), r.dGetBaseHeight(1), 2, 0.0005);
    case 2: {
      const CGPointArray& outline = r.rGetPolygon();
      if (outline.GetSize() == 0) return CString();
      double dTop = outline[0].z;
      for (int i = 1; i < outline.GetSize(); ++i) dTop = std::max(dTop, outline[i].z);
      return Catalogue(kIdsTop) + Number(dTop, 2);
    }
    case 3: {
      // The surface's height over the wall point under its eaves, less the
      // wall point's own height.
      auto* pDoc = dynamic_cast<CVogDoc*>(SurfaceDoc(r));
      CGPoint wall;
      if (!pDoc || !r.bGetEavesWallPnt(pDoc, wall)) return CString();
      CGPoint onSurface = wall;
      r.vSetPointHeight(onSurface);
      return Catalogue(kIdsAboveEaves) + " " + Number(onSurface.z - wall.z, 2);
    }
    case 4:
      return r.rGetPolygon().GetSize() > 2 ? Catalogue(kIdsArea) + " " + Number(dPolygonArea(r.rGetPolygon()), 2)
                                           : CString();
    case 5: {
      // Overlap with the surfaces of the project's ordinary roof planes.
      auto* pDoc = dynamic_cast<CVogDoc*>(SurfaceDoc(r));
      if (!pDoc) return CString();
      CObArray others;
      vCollectSurfacesOfType(*pDoc, kOverlapPlaneType, others);
      return Catalogue(kIdsOverlap) + " " + Number(r.dGetOverlapArea(others), 2);
    }
    default:
      return CString();
  }
}

CString BraceLine(const CRBrace& b) {
  CString s = CString::Formatted("%s (%s%d)", b.sGetName().c_str(), Catalogue(kIdsBraceType).c_str(), b.m_nType);
  s += ", " + Number(b.dGetLength(), 1) + Catalogue(kIdsUnit);
  // The slope of the roof along the brace, when the brace finds a roof to measure.
  if (double dSlope = 0; b.bGetRoofSlope(dSlope)) s += ", " + Number(dSlope, 1) + "\xc2\xb0";
  s += ", " + Number(b.m_dWidth, 1) + "x" + Number(b.m_dThickness, 1);
  return s;
}

// A load for the pane: in the project's load unit, three decimals at most.
CString LoadText(const CRUnit* pUnit, double dLoad) {
  return Number(pUnit ? pUnit->dConvert(0, dLoad, TRUE) : dLoad, 3);
}

// The name, the side of a pair that takes the load, the line load at both
// ends (one value when they read the same) and the point loads with the
// share the truss under them keeps.
CString HoistLine(const CRHoistLoadLine& h) {
  auto* pDoc = dynamic_cast<CVogDoc*>(h.pGetDoc());
  const CRUnit* pUnit = pDoc ? pDoc->pGetUnit() : nullptr;
  const CString sUnit = pUnit ? pUnit->sGetUnitName(0) : CString();
  std::vector<CString> parts;
  if (!h.sName.IsEmpty()) parts.push_back(h.sName);
  parts.push_back(Catalogue(kIdsHoistSide) + CString::Formatted("%d", static_cast<int>(h.nSide)));
  if (h.nKind == 0 || h.nKind == 2) {
    const CString a = LoadText(pUnit, h.lvStart.d3), b = LoadText(pUnit, h.lvEnd.d3);
    parts.push_back(Catalogue(kIdsHoistLineLoad) + (a == b ? a : a + "/" + b) + " " + sUnit + "/m");
  }
  if (h.nKind == 1 || h.nKind == 2) {
    parts.push_back(Catalogue(kIdsHoistPointLoads) + LoadText(pUnit, h.lvStart.d1) + "+" +
                    LoadText(pUnit, h.lvStart.d2) + " " + sUnit);
    CString sShare;
    vFormatNumber(h.dShare, sShare, 2, 1);
    parts.push_back("x" + sShare);
  }
  CString s;
  for (const CString& part : parts) {
    if (!s.IsEmpty()) s += ", ";
    s += part;
  }
  return s;
}

}  // namespace

CRInfoSettings::CRInfoSettings() { vSetDefaults(); }

int CRInfoSettings::nGetLineCount(int nGroup) {
  return nGroup >= 0 && nGroup < kGroups ? static_cast<int>(kDefaultOrder[nGroup].size()) : 0;
}

void CRInfoSettings::vSetDefaults() {
  for (int g = 0; g < kGroups; ++g) {
    m_aLines[g].assign(static_cast<size_t>(nGetLineCount(g)), 1);
    vSetLineOrder(g, CString());
  }
  for (int i = 0; i < nGetLineCount(kTrusses); ++i) m_aLines[kTrusses][static_cast<size_t>(i)] = kDefaultTrussLines[i];
}

void CRInfoSettings::vSetLineOrder(int nGroup, const CString& sList) {
  if (nGroup < 0 || nGroup >= kGroups) return;
  std::vector<int>& order = m_aOrder[nGroup];
  order.clear();
  const int n = nGetLineCount(nGroup);
  for (const CString& s : Split(sList, ',')) {
    const int nLine = atoi(s.c_str());
    if (bIsNumber(s) && nLine >= 0 && nLine < n && std::find(order.begin(), order.end(), nLine) == order.end())
      order.push_back(nLine);
  }
  for (int nLine : kDefaultOrder[nGroup])
    if (std::find(order.begin(), order.end(), nLine) == order.end()) order.push_back(nLine);
}

bool CRInfoSettings::bGetLine(int nGroup, int nLine) const {
  if (nGroup < 0 || nGroup >= kGroups || nLine < 0 || nLine >= nGetLineCount(nGroup)) return false;
  return m_aLines[nGroup][static_cast<size_t>(nLine)] != 0;
}

void CRInfoSettings::vSetLine(int nGroup, int nLine, bool bOn) {
  if (nGroup < 0 || nGroup >= kGroups || nLine < 0 || nLine >= nGetLineCount(nGroup)) return;
  m_aLines[nGroup][static_cast<size_t>(nLine)] = bOn ? 1 : 0;
}

const std::vector<int>* CRInfoSettings::pGetLineOrder(int nGroup) const {
  return nGroup >= 0 && nGroup < kGroups ? &m_aOrder[nGroup] : nullptr;
}

int CRInfoSettings::nGetOrderedLine(int nGroup, int nPosition) const {
  const std::vector<int>* p = pGetLineOrder(nGroup);
  return p && nPosition >= 0 && nPosition < static_cast<int>(p->size()) ? (*p)[static_cast<size_t>(nPosition)] : -1;
}

bool CRInfoSettings::bOfferInfoLine(int nGroup, int nLine) {
  if (nGroup != kTrusses) return nLine >= 0 && nLine < nGetLineCount(nGroup);
  return nLine >= 0 && nLine < nGetLineCount(nGroup) && nLine != 9 && nLine != 10 && nLine != 14 && nLine != 15 &&
         nLine != 18;
}

int CRInfoSettings::nGroupOfClass(short nCode) {
  switch (nCode) {
    case kClassTruss:
      return kTrusses;
    case kClassWall:
      return kWalls;
    case kClassRoofSurface:
      return kRoofs;
    case kClassBrace:
      return kBraces;
    case kClassHoistLoadLine:
      return kHoistLoads;
    default:
      return -1;
  }
}

void CRInfoSettings::vLoad() {
  vSetDefaults();
  const CString sIni = sGetProgramIni();
  for (int g = 0; g < 3; ++g) {
    const CString sValue = sGetIniString(kSection, kKeys[g], "", sIni.c_str());
    if (!sValue.IsEmpty()) {
      for (const CString& sPair : Split(sValue, ',')) {
        const std::vector<CString> parts = Split(sPair, ':');
        if (parts.size() != 2 || !bIsNumber(parts[0])) continue;
        vSetLine(g, atoi(parts[0].c_str()), atoi(parts[1].c_str()) != 0);
      }
      continue;
    }
    const CString sOld = sGetIniString(kSection, kOldKeys[g], "", sIni.c_str());
    if (sOld.IsEmpty()) continue;
    for (int i = 0; i < kOldCleared[g]; ++i) vSetLine(g, i, false);
    for (const CString& s : Split(sOld, ','))
      if (bIsNumber(s)) vSetLine(g, atoi(s.c_str()), true);
  }
}

void CRInfoSettings::vSave() const {
  const CString sIni = sGetProgramIni();
  for (int g = 0; g < 3; ++g) {
    CString sValue;
    for (int i = 0; i < nGetLineCount(g); ++i)
      sValue += CString::Formatted("%i:%i,", i, m_aLines[g][static_cast<size_t>(i)]);
    if (!sValue.IsEmpty()) sValue = sValue.Left(sValue.GetLength() - 1);
    bWriteIniString(kSection, kKeys[g], sValue.c_str(), sIni.c_str());
    if (!sGetIniString(kSection, kOldKeys[g], "", sIni.c_str()).IsEmpty())
      bWriteIniString(kSection, kOldKeys[g], nullptr, sIni.c_str());
  }
}

CString CRInfoSettings::sGetLineText(CObject* pObject, int nGroup, int nLine) const {
  switch (nGroup) {
    case kTrusses:
      if (auto* p = dynamic_cast<CRTruss*>(pObject)) return TrussLine(*p, nLine);
      break;
    case kWalls:
      if (auto* p = dynamic_cast<CRWall*>(pObject)) return WallLine(*p, nLine);
      break;
    case kRoofs:
      if (auto* p = dynamic_cast<CRRoofSurface*>(pObject)) return RoofLine(*p, nLine);
      break;
    case kBraces:
      if (auto* p = dynamic_cast<CRBrace*>(pObject); p && nLine == 0) return BraceLine(*p);
      break;
    case kHoistLoads:
      if (auto* p = dynamic_cast<CRHoistLoadLine*>(pObject); p && nLine == 0) return HoistLine(*p);
      break;
    default:
      break;
  }
  return CString();
}

void CRInfoSettings::vGetInfoText(CObject* pObject, short nCode, CString& sText) const {
  if (!pObject) return;
  const int nGroup = nGroupOfClass(nCode);
  if (nGroup < 0) return;
  try {
    for (int nLine : m_aOrder[nGroup]) {
      if (!bGetLine(nGroup, nLine)) continue;
      const CString sLine = sGetLineText(pObject, nGroup, nLine);
      if (sLine.IsEmpty()) continue;
      if (!sText.IsEmpty()) sText += ", ";
      sText += sLine;
    }
  } catch (const std::exception& e) {
    // What was built so far stays; the pane must not take the program down.
    std::fprintf(stderr, "Object info: %s\n", e.what());
  }
}

CRInfoSettings& GetInfoSettings() {
  static CRInfoSettings s_settings;
  return s_settings;
}
