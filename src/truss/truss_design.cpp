// Design values and design status of a truss, and the few values it reads from
// or writes to its exchange file (".kbi", an INI file in the project folder).
//
// Values read from the exchange file are checked: a file that is missing, or a
// key whose text is not a number, leaves the truss as it was, and the reason
// goes to the log.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "truss/code_data.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"
#include "util/fileexists.h"
#include "util/log.h"
#include "util/pathutil.h"

namespace {

bool bReadKbiInt(const CString& sPath, const CString& sSection, const CString& sKey, int nDefault, int& nOut) {
  return CRKbiFile(sPath).bReadInt(sSection, sKey, nDefault, nOut);
}

// A text key of the truss section, at most 80 characters.
CString sReadKbiText(const CString& sPath, const char* pszKey) {
  return CRKbiFile(sPath).sReadText(sKbiTrussSection(), pszKey, 80);
}

}  // namespace

// ---------------------------------------------------------------- design values

void CRTruss::vSetPlies(int nPlies, bool bReset) {
  const bool bChanged = nPlies != m_nPlies;
  m_nPlies = static_cast<short>(nPlies);
  if (bReset && bChanged) vResetDesignStatus();
}

void CRTruss::vSetPlyThickness(double d, bool bReset) {
  const bool bChanged = std::fabs(d - m_dPlyThickness) > 0.01;
  m_dPlyThickness = d;
  if (bReset && bChanged) vResetDesignStatus();
}

void CRTruss::vSetDesignReal(int n, double d) {
  n &= 1;
  const bool bChanged = std::fabs(d - m_dInsideWind[n]) > 0.1;
  m_dInsideWind[n] = d;
  if (bChanged) vResetDesignStatus();
}

void CRTruss::vSetRecordField(CRRecordSlot& records, ERTrussRecordField field, int nKind, double d, double dTolerance) {
  CRTrussRecordServices* pLoads = TRService<CRTrussRecordServices>::Get();
  // Without the record classes there are no records to change.
  if (!pLoads || !records.pGet()) return;
  double dOld = 0;
  if (!pLoads->bGetRecordField(*records.pGet(), static_cast<int>(field), nKind, dOld)) return;
  pLoads->vSetRecordField(*records.pGet(), static_cast<int>(field), nKind, d);
  const bool bChanged = dTolerance < 0 ? d != dOld : std::fabs(d - dOld) > dTolerance;
  if (bChanged) vResetDesignStatus();
}

// Tolerances of the setters: loads to a tenth, live-load factors to a
// hundredth, whole numbers at any change.
void CRTruss::vSetDeadLoad(int nKind, double d) {
  vSetRecordField(m_DeadLoad, ERTrussRecordField::kDeadLoadValue, nKind, d, 0.1);
}
void CRTruss::vSetDeadLoadFactor(int nKind, double d) {
  vSetRecordField(m_DeadLoad, ERTrussRecordField::kDeadLoadFactor, nKind, d, 0.1);
}
void CRTruss::vSetLiveLoad(int nKindCode, double d) {
  vSetRecordField(m_LiveLoad, ERTrussRecordField::kLiveLoadValue, nKindCode, d, 0.1);
}
void CRTruss::vSetLiveLoadFactor(int nKindCode, double d) {
  vSetRecordField(m_LiveLoad, ERTrussRecordField::kLiveLoadFactor, nKindCode, d, 0.01);
}
void CRTruss::vSetBracingValue(int nKind, int n) {
  vSetRecordField(m_Bracing, ERTrussRecordField::kBracingValue, nKind, n, -1);
}
void CRTruss::vSetBracingReal(int nKind, double d) {
  vSetRecordField(m_Bracing, ERTrussRecordField::kBracingReal, nKind, d, 0.1);
}
void CRTruss::vSetDimension(int nKind, int n) {
  vSetRecordField(m_Dimensions, ERTrussRecordField::kDimensionValue, nKind, n, -1);
}
void CRTruss::vSetDimensionInt1(int nKind, int n) {
  vSetRecordField(m_Dimensions, ERTrussRecordField::kDimensionInt1, nKind, n, -1);
}
void CRTruss::vSetDimensionInt2(int nKind, int n) {
  vSetRecordField(m_Dimensions, ERTrussRecordField::kDimensionInt2, nKind, n, -1);
}

bool CRTruss::bHasDesignData() const {
  CRTrussRecordServices* pLoads = TRService<CRTrussRecordServices>::Get();
  double d = 0;
  return pLoads && m_DeadLoad.pGet() &&
         pLoads->bGetRecordField(*m_DeadLoad.pGet(), static_cast<int>(ERTrussRecordField::kDeadLoadValue), 0, d);
}

void CRTruss::vClearDesignData() {
  for (CRRecordSlot* p : {&m_DeadLoad, &m_LiveLoad, &m_Bracing, &m_Dimensions}) p->vRenew();
}

bool CRTruss::bHasKbiFile(const CVogDoc* pDoc) const { return CRKbiFile(sGetKbiPath(pDoc)).bExists(); }

void CRTruss::vReadKbi(CVogDoc* pDoc, bool bOnlyWithFile, int nParts) {
  const bool bFile = bHasKbiFile(pDoc);
  if (bOnlyWithFile && !bFile) return;
  const bool bData = bHasDesignData();
  const bool bStatus = bHasDesignStatus();
  if (bData || bStatus) {
    if (bFile) {
      if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
        pExchange->vReadExchange(*this, nParts);
      return;
    }
    if (!bStatus || !bData) return;
  }
  // A designed truss whose exchange file has gone has no valid design data left.
  vClearDesignData();
}

void CRTruss::vRefreshFromDoc(const CObArray& trusses, CVogDoc* pDoc) {
  if (!pDoc) return;
  for (CObject* p : trusses) {
    auto* pTruss = dynamic_cast<CRTruss*>(p);
    if (!pTruss || pTruss->bHasDesignData() || pTruss->bHasKbiFile(pDoc)) continue;
    pTruss->iReadDesignStatus(pDoc);
    pTruss->vTakeDocDefaults(pDoc);
    pDoc->vSetChanged();
  }
}

void CRTrussAr::vCheckKbiFiles(CVogDoc* pDoc) {
  if (!pDoc) return;
  bool bChanged = false;
  for (CObject* p : *this) {
    auto* pTruss = dynamic_cast<CRTruss*>(p);
    if (!pTruss || pTruss->bHasKbiFile(pDoc)) continue;
    pTruss->iReadDesignStatus(pDoc);
    if (!pTruss->bHasDesignData()) pTruss->vTakeDocDefaults(pDoc);
    bChanged = true;
  }
  if (bChanged) pDoc->vSetChanged();
}

void CRTrussAr::vUpdateByMark() {
  std::vector<bool> done(static_cast<size_t>(GetSize()), false);
  for (int i = 0; i < GetSize(); ++i) {
    if (done[static_cast<size_t>(i)]) continue;
    const CString sMark = pGetTruss(i)->m_sMark;
    for (int k = i; k < GetSize(); ++k)
      if (!done[static_cast<size_t>(k)] && pGetTruss(k)->m_sMark.CompareNoCase(sMark) == 0) {
        done[static_cast<size_t>(k)] = true;
        pGetTruss(k)->vUpdate();
      }
  }
}

bool CRTruss::bSetSuffixNo(int n) {
  const bool bReport = m_nSuffixNo != 0 && m_nSuffixNo != n && m_nDesignStatus > 0 && m_pLoads->m_nRegen > 0;
  m_nSuffixNo = n;
  return bReport;
}

void CRTruss::vSetupDesignValues(bool bFromLoadSettings) {
  if (m_abFlags.GetSize() < 1) m_abFlags.SetSize(1);
  const int nHad = m_adInsideWind.GetSize();
  if (nHad >= 3) return;
  m_adInsideWind.SetSize(3);
  const CVogDoc* pDoc = pDocOf(*this);
  if (nHad < 1) {
    if (bFromLoadSettings)
      m_adInsideWind[0] = pGetLoadSettings()->dWindLoad;
    else
      m_adInsideWind[0] = pDoc ? pDoc->dGetCommonDouble(kCommonRealInsideWind) : 0.0;
  }
  if (nHad < 2) m_adInsideWind[1] = m_dInsideWind[0];
  m_adInsideWind[2] = m_dInsideWind[1];
}

void CRTruss::vTakeDesignReals() {
  if (m_adInsideWind.GetSize() > 1) m_dInsideWind[0] = m_adInsideWind[1];
  if (m_adInsideWind.GetSize() > 2) m_dInsideWind[1] = m_adInsideWind[2];
}

void CRTruss::vResetDesignStatus() {
  if (m_nDesignStatus < 2) return;
  m_nDesignStatus = 1;
  m_nFailFlags = kFailUnread;
  const CString sPath = sGetKbiPath();
  if (!sPath.IsEmpty()) bWriteIniString(sKbiResultSection(), sKbiStatusKey(), "0", sPath);
}

void CRTruss::vInvalidateDesign(CVogDoc* pDoc, CObArray* pVisited) {
  if (!pDoc) return;
  CObArray local;
  CObArray& visited = pVisited ? *pVisited : local;
  if (m_nDesignStatus > 0) {
    m_nDesignStatus = 1;
    const CString sPath = sGetKbiPath(pDoc);
    if (!sPath.IsEmpty()) bWriteIniString(sKbiResultSection(), sKbiStatusKey(), "0", sPath);
  }
  visited.Add(this);
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!pLoads) return;
  CObArray receivers;
  pLoads->vGetReceivers(*this, receivers);
  for (CObject* p : receivers)
    if (visited.Find(p) < 0) static_cast<CRTruss*>(p)->vInvalidateDesign(pDoc, &visited);
}

// ---------------------------------------------------------------- design-file values

namespace {

// A name's exchange file in the project folder; empty without a folder or a
// name, and for a name that is a path rather than a file name.
CString sKbiPathOf(const CVogDoc* pDoc, const CString& sName) {
  if (!pDoc || sName.IsEmpty()) return CString();
  const CString& sDir = pDoc->sGetProjectDir();
  if (sDir.IsEmpty()) return CString();
  if (!bIsPlainName(sName)) return CString();
  // Built in one piece: a printout asks for a design file on every page.
  // (A separator is one byte that no longer character ends in.)
  const std::string& dir = sDir.str();
  std::string path;
  path.reserve(dir.size() + sName.str().size() + 5);
  path = dir;
  if (dir.back() != '\\' && dir.back() != '/') path += '/';
  path += sName.str();
  path += ".kbi";
  return CString(std::move(path));
}

}  // namespace

CString CRTruss::sGetKbiPath(const CVogDoc* pDoc) const {
  return sKbiPathOf(pDoc ? pDoc : pDocOf(*this), m_sDesignName);
}

CString CRTruss::sGetKbiPathOfMark(const CVogDoc* pDoc) const {
  return sKbiPathOf(pDoc ? pDoc : pDocOf(*this), m_sMark);
}

CString CRTruss::sGetTmpDatPath(const CVogDoc* pDoc) const {
  if (!pDoc) pDoc = pDocOf(*this);
  if (!pDoc || m_sDesignName.IsEmpty()) return CString();
  CString sDir = pDoc->sGetProjectDir();
  if (sDir.IsEmpty() || !bIsPlainName(m_sDesignName)) return CString();
  if (sDir.Right(1) != "\\" && sDir.Right(1) != "/") sDir += "/";
  return sDir + "tmp/" + m_sDesignName + ".dat";
}

void CRTruss::vSetRecordsDefaultForm(bool bDefault) {
  CRTrussRecordServices* pRecords = TRService<CRTrussRecordServices>::Get();
  if (!pRecords) return;
  for (CRRecordSlot* pSlot : {&m_DeadLoad, &m_LiveLoad, &m_Bracing, &m_Dimensions})
    if (CObject* pList = pSlot->pGet()) pRecords->vSetDefaultForm(*pList, bDefault);
}

int CRTruss::iReadDesignStatus(const CVogDoc* pDoc) {
  m_nFailFlags = kFailUnread;
  const CString sPath = sGetKbiPath(pDoc);
  // Without an exchange file the record lists still hold the program's
  // defaults; once the design program has written one, they are exchanged
  // and read back as lists.
  if (sPath.IsEmpty() || !bFileExists(sPath)) {
    m_nDesignStatus = 0;
    vSetRecordsDefaultForm(true);
    return 1;
  }
  vSetRecordsDefaultForm(false);
  // A file without the key, or with a key that is not a number, holds no valid
  // design: status 1. The reader logs a damaged key.
  int nStatus = 0;
  if (!bReadKbiInt(sPath, sKbiResultSection(), sKbiStatusKey(), 0, nStatus)) nStatus = 0;
  m_nDesignStatus = static_cast<short>(std::clamp(nStatus + 1, -32768, 32767));
  return 0;
}

bool CRTruss::bDimNotAlt(const CVogDoc* pDoc) const {
  if (m_nDesignStatus != 2) return false;
  int nAlt = 0;
  if (!bReadKbiInt(sGetKbiPath(pDoc), "Dim", "Alt", 0, nAlt)) return true;
  return nAlt == 0;
}

void CRTruss::vCheckDesignFile(const CVogDoc* pDoc) {
  if (m_nDesignStatus < 2) return;
  const CString sDat = sGetTmpDatPath(pDoc);
  if (!sDat.IsEmpty() && bFileExists(sDat)) return;
  if (!bDimNotAlt(pDoc)) vResetDesignStatus();
}

bool CRTruss::bHasCheckValue() const { return bHasExchangeFlag(); }

bool CRTruss::bHasExchangeFlag(const CVogDoc* pDoc) const {
  const CString sPath = sGetKbiPath(pDoc);
  if (sPath.IsEmpty()) return false;
  int n = 0;
  return bReadKbiInt(sPath, sKbiTrussSection(), sKbiCheckKey(), 0, n) && n > 0;
}

void CRTruss::vReadOrigin(const CVogDoc* pDoc) {
  int nOrigin = 0;
  if (bReadKbiInt(sGetKbiPath(pDoc), sKbiTrussSection(), "Origin", 0, nOrigin)) m_nOrigin = nOrigin;
}

CString CRTruss::sGetSpan() const { return m_nDesignStatus > 0 ? sReadKbiText(sGetKbiPath(), "Span") : CString(); }
CString CRTruss::sGetSpanSup() const {
  return m_nDesignStatus > 0 ? sReadKbiText(sGetKbiPath(), "SpanSup") : CString();
}
CString CRTruss::sGetFamily() const { return m_nDesignStatus > 0 ? sReadKbiText(sGetKbiPath(), "Family") : CString(); }
CString CRTruss::sGetPitch() const { return m_nDesignStatus > 0 ? sReadKbiText(sGetKbiPath(), "Pitch") : CString(); }

void CRTruss::vGetFailFlags(const CVogDoc* pDoc, int* pFail0, int* pFail1, int* pFail2) const {
  for (int* p : {pFail0, pFail1, pFail2})
    if (p) *p = 0;
  if (m_nDesignStatus > 0) {
    // The plan asks at every paint: the flags are read once with each design status.
    if (m_nFailFlags == kFailUnread) {
      const CString sPath = sGetKbiPath(pDoc);
      int nStatus = -1;
      int nFail = -1;
      const bool bFailed = bReadKbiInt(sPath, sKbiResultSection(), sKbiStatusKey(), -1, nStatus) && nStatus == 2 &&
                           bReadKbiInt(sPath, sKbiResultSection(), "Fail", -1, nFail);
      m_nFailFlags = bFailed ? nFail : -1;
    }
    const int nFail = m_nFailFlags;
    if (nFail != -1) {
      if (pFail0) *pFail0 = nFail & 1;
      if (pFail1) *pFail1 = (nFail >> 1) & 1;
      if (pFail2) *pFail2 = (nFail >> 2) & 1;
    }
  }
  if (pFail0 && pFail1 && pFail2 && m_nMainType == kMainTypeJoist && *pFail0 == 0 && *pFail1 == 0) *pFail2 = 1;
}

double CRTruss::dGetWeight() const {
  double d = 0;
  return CRKbiFile(sGetKbiPath()).bReadReal("Price", "Weight", 0, d) ? d : 0;
}
