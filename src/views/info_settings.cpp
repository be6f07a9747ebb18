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
#include "model/class_codes.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "roof/roof_measure.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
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
// The project's 16-bit setting that multiplies the quantity.
constexpr int kCommonQuantityFactor = 155;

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
    values.push_back(pDims->nGetValue(t.m_nMainType == 5 ? 5 : 0));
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

CString TrussLine(const CRTruss& t, int nLine) {
  switch (nLine) {
    case 0: {
      const auto* pDoc = dynamic_cast<const CVogDoc*>(t.pGetDoc());
      const int nFactor = pDoc ? pDoc->nGetCommonShort(kCommonQuantityFactor) : 1;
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
      CDocument* pOwner = r.pGetDoc() ? r.pGetDoc() : r.pGetParent() ? r.pGetParent()->pGetDoc() : nullptr;
      auto* pDoc = dynamic_cast<CVogDoc*>(pOwner);
      CGPoint wall;
      if (!pDoc || !r.bGetEavesWallPnt(pDoc, wall)) return CString();
      CGPoint onSurface = wall;
      r.vSetPointHeight(onSurface);
      return Catalogue(kIdsAboveEaves) + " " + Number(onSurface.z - wall.z, 2);
    }
    case 4:
      return r.rGetPolygon().GetSize() > 2 ? Catalogue(kIdsArea) + " " + Number(dPolygonArea(r.rGetPolygon()), 2)
                                           : CString();
    default:
      return CString();
  }
}

CString BraceLine(const CRBrace& b) {
  CString s = CString::Formatted("%s (%s%d)", b.sGetName().c_str(), Catalogue(kIdsBraceType).c_str(), b.m_nType);
  s += ", " + Number(b.dGetLength(), 1) + Catalogue(kIdsUnit);
  s += ", " + Number(b.m_dWidth, 1) + "x" + Number(b.m_dThickness, 1);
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
