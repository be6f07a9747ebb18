/*
 * Keeps the drawing and ordering settings of each brace type, with batten sizes and a lookup of
 * bracing values in the project's ini file beside them. The constructor fills in defaults,
 * vSerialize overwrites those that the file's version holds, and vValidate then fits the result to
 * the document's line types and design code. The type number indexes all the per-type arrays and
 * is also the position of the entry in the file, so types cannot be reordered.
 */
#include "bracing/brace_settings.h"

#include <cstdlib>

#include "annotation/line_type.h"
#include "bracing/bracing_gates.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "model/common_settings.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/ini.h"
#include "truss/record_errors.h"
#include "truss/truss_kind.h"

IMPLEMENT_SERIAL(CRBraceSettings, CObject, 1)
IMPLEMENT_SERIAL(CRBattenData, CObject, 1)

IMPLEMENT_DOC_RECORD(CRBraceSettings, pGetBraceSettings, m_pData->m_BraceSettings)

CRBattenData* CVogDoc::pGetBattenData(int n) {
  // Records 0 to 3 exist; another index gives null.
  return n >= 0 && n < 4 ? m_pData->m_Battens[n].pAs<CRBattenData>() : nullptr;
}

namespace {

// The file versions from which a field or rule applies. Changing one shifts everything read after
// that field in existing files.
constexpr int kVerBraceEnabled = 201;
constexpr int kVerBraceSteps = 227;
constexpr int kVerBraceUkFlag = 251;
constexpr int kVerBraceStrongback = 350;
constexpr int kVerBraceRs = 354;
constexpr int kVerAllTypesEnabled = 215;

// A type entry: line type, an empty prefix, colour and the shown flag.
constexpr ULONGLONG kMinEntryBytes = 4 + 1 + 4 + 2;

}  // namespace

CRBraceSettings::CRBraceSettings() {
  static const char* const kPrefix[kBraceTypes] = {"LG", "CH",  "RK", "CL", "RD", "DN", "WBR", "WBR", "SB",
                                                   "RS", "RSN", "BA", "RU", "SH", "HF", "Z",   "CB"};
  static const int kLineType[kBraceTypes] = {7, 7, 8, 6, 6, 6, 3, 3, 2, 0, 4, 5, 5, 6, 5, 6, 2};
  for (int t = 0; t < kBraceTypes; ++t) {
    m_asPrefix[t] = kPrefix[t];
    m_anLineType[t] = kLineType[t];
    m_anLineThickness[t] = t == 16 ? 4 : 1;
    m_anColour[t] = 0;
    m_abShown[t] = true;
    // Types 9 and 10 start disabled although they are marked as shown.
    m_abEnabled[t] = t != 9 && t != 10;
  }
}

bool CRBraceSettings::bIsAvailable(int nType, bool bFloorProgram) const {
  // The range is tested first because the type is used as an index below.
  if (nType < 0 || nType >= kBraceTypes) return false;
  if (bFloorProgram && !bIsFloorBraceType(nType)) return false;
  return m_abEnabled[nType];
}

double CRBraceSettings::dGetOrderedLength(const CRBrace& brace) const {
  return dGetOrderedLength(brace.m_nType, brace.dGetLength());
}

double CRBraceSettings::dGetOrderedLength(int nType, double dLength) const {
  double d = dLength;
  // The fixed 150 is added before the percentage, so where both apply it is enlarged too. The
  // percentage itself skips floor types and types 6 and 7: with 10 percent, 3000 is ordered as
  // 3300.
  if (nType == 9 && d > 0) d += 150;
  const bool bWind = nType == 6 || nType == 7;
  if (!bIsFloorBraceType(nType) && !bWind) d *= 1 + m_dExtraPct / 100;
  return d;
}

void CRBraceSettings::vValidate(const CVogDoc* pDoc, int nFileVersion) {
  CVogDoc* p = const_cast<CVogDoc*>(pDoc);
  const CRLineTypeAr* pTypes = p ? p->pGetLineTypeAr() : nullptr;
  const int nTypes = pTypes ? pTypes->GetSize() : 0;
  for (int& n : m_anLineType)
    if (n < 0 || n >= nTypes) n = 0;
  if (pDoc && bIsUkCode(pDoc->m_nDesignCode)) {
    m_abShown[11] = false;
    m_abEnabled[11] = false;
  } else if (nFileVersion < kVerAllTypesEnabled) {
    // For files this old the enabled flags are replaced whatever was read, leaving just type 5 on.
    for (int t = 0; t < kBraceTypes; ++t) m_abEnabled[t] = t == 5;
  }
}

// The number of entries written for a file version, and the starting value when one is read.
// Version 356 has 12 and versions 357 and 358 have 13.
int CRBraceSettings::nStoredBraceTypeCount(int v) {
  if (v < kVerBraceSteel) return 6;
  if (v < kVerBraceStrongback) return 8;
  if (v < 356) return 11;
  if (v == 356) return 12;
  if (v < 359) return 13;
  if (v < 415) return 16;
  return kBraceTypes;
}

// One sequence of calls serves both reading and writing, so its order is the file format. A field
// that the file's version lacks keeps the value it had before.
void CRBraceSettings::vSerialize(CArchive& ar) {
  vReadNamed(ar, "CRBraceSettings", [&] {
    const int v = ar.nGetVersion();
    const bool bLoad = ar.IsLoading();
    for (double* p : {&m_dTextHeight, &m_dExtraPct, &m_dStockLength, &m_dBoardThickness, &m_dBoardWidth})
      vStoreOrLoad(ar, *p);
    if (v >= kVerBraceRs)
      for (double* p : {&m_dRsThickness, &m_dRsWidth, &m_dRsnThickness, &m_dRsnWidth}) vStoreOrLoad(ar, *p);
    if (v >= kVerBraceStrongback) {
      vStoreOrLoad(ar, m_dStrongbackThickness);
      vStoreOrLoad(ar, m_dStrongbackWidth);
      vStoreOrLoad(ar, m_sStrongbackGrade);
    }
    if (v >= kVerBraceSteel) {
      vStoreOrLoad(ar, m_dSteelThickness);
      vStoreOrLoad(ar, m_dSteelWidth);
    }
    if (v >= kVerBraceSteps) {
      vStoreOrLoad(ar, m_nAltBraceStep);
      vStoreOrLoad(ar, m_nChevronBraceStep);
    }
    if (v >= kVerBraceUkFlag) {
      BYTE b = m_bUkFlag ? 1 : 0;
      vStoreOrLoad(ar, b);
      m_bUkFlag = b != 0;
    }
    int n = nStoredBraceTypeCount(v);
    // On loading, the count in the file replaces the expected one, so the loop follows what was
    // actually stored. It is checked before the loop relies on it.
    vStoreOrLoad(ar, n);
    if (bLoad) {
      if (n < 0)
        ar.Fail(CArchiveException::badIndex, CString::Formatted("bracing settings (CRBraceSettings) of %d types", n));
      ar.CheckCount(static_cast<ULONGLONG>(n), kMinEntryBytes);
    }
    for (int t = 0; t < n; ++t) {
      // Entries beyond the types the program knows are read and dropped.
      int nLineType = t < kBraceTypes ? m_anLineType[t] : 0;
      int nThickness = t < kBraceTypes ? m_anLineThickness[t] : 1;
      CString sPrefix = t < kBraceTypes ? m_asPrefix[t] : CString();
      int nColour = t < kBraceTypes ? static_cast<int>(m_anColour[t]) : 0;
      bool bShown = t < kBraceTypes ? m_abShown[t] : true;
      bool bEnabled = t < kBraceTypes ? m_abEnabled[t] : true;
      vStoreOrLoad(ar, nLineType);
      // Older files number line types 5 lower, so a stored 2 becomes 7. This must happen on
      // loading only.
      if (bLoad && v < kVerBraceLineTypes) nLineType += 5;
      if (v >= kVerBraceLineThickness) vStoreOrLoad(ar, nThickness);
      vStoreOrLoad(ar, sPrefix);
      vStoreOrLoad(ar, nColour);
      vStoreOrLoadFlag16(ar, bShown);
      if (v >= kVerBraceEnabled) vStoreOrLoadFlag16(ar, bEnabled);
      // When writing, the locals have done their work. When reading, an unknown entry must still
      // be read in full to reach the next one, and is dropped only here.
      if (!bLoad || t >= kBraceTypes) continue;
      m_anLineType[t] = nLineType;
      m_anLineThickness[t] = nThickness;
      m_asPrefix[t] = sPrefix;
      m_anColour[t] = static_cast<COLORREF>(nColour);
      m_abShown[t] = bShown;
      m_abEnabled[t] = bEnabled;
    }
  });
}

// The key is made of both numbers rounded to whole ones, so 600.2 and 2400 look up 600_2400.
// dValue is untouched when the result is false; text that is not a number counts as found and
// gives 0.
bool bGetBracingValue(const CVogDoc* pDoc, double dFirst, double dSecond, double& dValue) {
  if (!pDoc) return false;
  CString sDir = pDoc->sGetProjectDir();
  if (sDir.IsEmpty()) return false;
  if (sDir.Right(1) != "/" && sDir.Right(1) != "\\") sDir += "/";
  const CString s =
      sGetIniString("Bracing", CString::Formatted("%.0f_%.0f", dFirst, dSecond), "", sDir + "general.kbi");
  if (s.IsEmpty()) return false;
  dValue = std::atof(s.c_str());
  return true;
}

// ---------------------------------------------------------------- battens

void CRBattenData::vSetDefaults(int nIndex, const CVogDoc* pDoc) {
  CVogDoc* p = const_cast<CVogDoc*>(pDoc);
  const double dCommon21 = pDoc ? pDoc->dGetCommonDouble(kCommonRealBattenDefault) : 0.0;
  const CRDimensions* pDims = p ? p->pGetDimensions() : nullptr;
  const int nDim = pDims ? pDims->nGetValue(11) : 0;
  // A dimension other than 0 takes precedence over the common setting.
  const double b13 = nDim != 0 ? nDim : dCommon21;
  double b[7] = {b13, dCommon21, b13, dCommon21, 0, -1, 0};
  if (nIndex == 1) {
    b[5] = 340;
    b[6] = 25;
  } else if (nIndex == 2) {
    b[6] = 100;
  }
  const int nCode = pDoc ? pDoc->m_nDesignCode : -1;
  // Per design code the first four values of records 1 to 3.
  static const double kNorway[3][4] = {{30, 48, 48, 30}, {73, 36, 73, 36}, {48, 30, 48, 30}};
  static const double kSweden[3][4] = {{70, 70, 70, 45}, {70, 45, 70, 45}, {70, 45, 70, 45}};
  static const double kSa[3][4] = {{38, 50, 38, 38}, {50, 76, 50, 76}, {38, 38, 38, 38}};
  const double(*table)[4] = nCode == 2 || nCode == 104   ? kNorway
                            : nCode == 7 || nCode == 101 ? kSweden
                            : nCode == 15                ? kSa
                                                         : nullptr;
  // The table replaces the first four values and leaves the last three. For code 7, record 1
  // becomes 70, 70, 70, 45, 0, 340, 25. Record 0 has no row and keeps the general values.
  if (table && nIndex >= 1 && nIndex <= 3)
    for (int i = 0; i < 4; ++i) b[i] = table[nIndex - 1][i];
  for (int i = 0; i < 7; ++i) m_adValue[i] = b[i];
}

void CRBattenData::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRBattenData", [&] {
    // Files from before battens were stored have nothing to read here, so the record keeps its
    // present values.
    if (ar.nGetVersion() < kVerBattens) return;
    for (double& d : m_adValue) vStoreOrLoad(ar, d);
  });
}
