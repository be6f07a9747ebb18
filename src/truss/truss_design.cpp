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

#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "truss/code_data.h"
#include "truss/truss.h"
#include "truss/truss_hooks.h"
#include "util/fileexists.h"
#include "util/log.h"

namespace {

// Section and key names of the exchange file that the string catalogue names.
CString sKbiName(UINT nId, const char* pszFallback) {
  const char* psz = pszGetCatalogueText(nId);
  return psz ? CString(psz) : CString(pszFallback);
}
CString sResultSection() { return sKbiName(62687, "Result"); }
CString sStatusKey() { return sKbiName(62688, "Status"); }
CString sTrussSection() { return sKbiName(64777, "Truss"); }
CString sCheckKey() { return sKbiName(64176, "Check"); }

// Reads an integer key. False (and a log line) when the file is missing or the
// key holds something other than a whole number; a missing key gives the default.
bool bReadKbiInt(const CString& sPath, const CString& sSection, const CString& sKey, int nDefault, int& nOut) {
  if (sPath.IsEmpty() || !bFileExists(sPath)) {
    vWriteLog(kLogLevelLow, CString::Formatted("Truss exchange file %s is missing.", sPath));
    return false;
  }
  const CString text = sGetIniString(sSection, sKey, "", sPath);
  if (text.IsEmpty()) {
    nOut = nDefault;
    return true;
  }
  char* pEnd = nullptr;
  const long n = std::strtol(text, &pEnd, 10);
  while (pEnd && (*pEnd == ' ' || *pEnd == '\t')) ++pEnd;
  if (pEnd == text.c_str() || (pEnd && *pEnd != '\0') || n < INT_MIN || n > INT_MAX) {
    vWriteLog(kLogLevelMiddle, CString::Formatted("Truss exchange file %s: [%s] %s = \"%s\" is not a whole number.",
                                                  sPath, sSection, sKey, text));
    return false;
  }
  nOut = static_cast<int>(n);
  return true;
}

// A text key of the truss section, at most 80 characters.
CString sReadKbiText(const CString& sPath, const char* pszKey) {
  char buffer[81] = {0};
  nGetIniString(sTrussSection(), pszKey, "", buffer, 81, sPath);
  return CString(buffer);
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

void CRTruss::vSetupDesignValues(bool bFromLoadSettings) {
  if (m_abFlags.GetSize() < 1) m_abFlags.SetSize(1);
  const int nHad = m_adInsideWind.GetSize();
  if (nHad >= 3) return;
  m_adInsideWind.SetSize(3);
  const CVogDoc* pDoc = pGetCurrentDoc();
  if (nHad < 1) {
    if (bFromLoadSettings)
      m_adInsideWind[0] = pGetLoadSettings()->dWindLoad;
    else
      m_adInsideWind[0] = pDoc ? pDoc->dGetCommonDouble(125) : 0.0;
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
  const CString sPath = sGetKbiPath();
  if (!sPath.IsEmpty()) bWriteIniString(sResultSection(), sStatusKey(), "0", sPath);
}

void CRTruss::vInvalidateDesign(CVogDoc* pDoc, CObArray* pVisited) {
  if (!pDoc) return;
  CObArray local;
  CObArray& visited = pVisited ? *pVisited : local;
  if (m_nDesignStatus > 0) {
    m_nDesignStatus = 1;
    const CString sPath = sGetKbiPath(pDoc);
    if (!sPath.IsEmpty()) bWriteIniString(sResultSection(), sStatusKey(), "0", sPath);
  }
  visited.Add(this);
  const auto pfn = CRTrussHooks::Get().pfnGetReceivers;
  if (!pfn) return;
  CObArray receivers;
  pfn(*this, receivers);
  for (CObject* p : receivers)
    if (visited.Find(p) < 0) static_cast<CRTruss*>(p)->vInvalidateDesign(pDoc, &visited);
}

// ---------------------------------------------------------------- design-file values

CString CRTruss::sGetKbiPath(const CVogDoc* pDoc) const {
  if (!pDoc) pDoc = pGetCurrentDoc();
  if (!pDoc || m_sDesignName.IsEmpty()) return CString();
  CString sDir = pDoc->sGetProjectDir();
  if (sDir.IsEmpty()) return CString();
  // The design name is a file name in the project folder, never a path.
  if (m_sDesignName.Find('/') >= 0 || m_sDesignName.Find('\\') >= 0 || m_sDesignName.Find("..") >= 0) return CString();
  if (sDir.Right(1) != "\\" && sDir.Right(1) != "/") sDir += "/";
  return sDir + m_sDesignName + ".kbi";
}

CString CRTruss::sGetTmpDatPath(const CVogDoc* pDoc) const {
  if (!pDoc) pDoc = pGetCurrentDoc();
  if (!pDoc || m_sDesignName.IsEmpty()) return CString();
  CString sDir = pDoc->sGetProjectDir();
  if (sDir.IsEmpty() || m_sDesignName.Find('/') >= 0 || m_sDesignName.Find('\\') >= 0) return CString();
  if (sDir.Right(1) != "\\" && sDir.Right(1) != "/") sDir += "/";
  return sDir + "tmp/" + m_sDesignName + ".dat";
}

int CRTruss::iReadDesignStatus(const CVogDoc* pDoc) {
  const CString sPath = sGetKbiPath(pDoc);
  if (sPath.IsEmpty() || !bFileExists(sPath)) {
    m_nDesignStatus = 0;
    return m_nDesignStatus;
  }
  int nStatus = -1;
  if (bReadKbiInt(sPath, sResultSection(), sStatusKey(), -1, nStatus))
    m_nDesignStatus = static_cast<short>(std::clamp(nStatus + 1, -32768, 32767));
  return m_nDesignStatus;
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

bool CRTruss::bHasCheckValue() const {
  int n = 0;
  return bReadKbiInt(sGetKbiPath(), sTrussSection(), sCheckKey(), 0, n) && n > 0;
}

void CRTruss::vReadOrigin(const CVogDoc* pDoc) {
  int nOrigin = 0;
  if (bReadKbiInt(sGetKbiPath(pDoc), sTrussSection(), "Origin", 0, nOrigin)) m_nOrigin = nOrigin;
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
    const CString sPath = sGetKbiPath(pDoc);
    int nStatus = -1;
    int nFail = -1;
    if (bReadKbiInt(sPath, sResultSection(), sStatusKey(), -1, nStatus) && nStatus == 2 &&
        bReadKbiInt(sPath, sResultSection(), "Fail", -1, nFail) && nFail != -1) {
      if (pFail0) *pFail0 = nFail & 1;
      if (pFail1) *pFail1 = (nFail >> 1) & 1;
      if (pFail2) *pFail2 = (nFail >> 2) & 1;
    }
  }
  if (pFail0 && pFail1 && pFail2 && m_nMainType == 8 && *pFail0 == 0 && *pFail1 == 0) *pFail2 = 1;
}

double CRTruss::dGetWeight() const {
  const CString sPath = sGetKbiPath();
  if (sPath.IsEmpty()) return 0;
  const CString text = sGetIniString("Price", "Weight", "0", sPath);
  char* pEnd = nullptr;
  const double d = std::strtod(text, &pEnd);
  if (pEnd == text.c_str() || !std::isfinite(d)) {
    vWriteLog(kLogLevelMiddle,
              CString::Formatted("Truss exchange file %s: [Price] Weight = \"%s\" is not a number.", sPath, text));
    return 0;
  }
  return d;
}
