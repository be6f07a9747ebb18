#include "marks/design_config.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "util/fileexists.h"
#include "util/host.h"
#include "util/kbwenv.h"

namespace {

// A damaged client file cannot make the search read without end.
constexpr int kMostClientConfigs = 1000;

CString sCodeName(const CVogDoc& doc) {
  CRDocServices& services = DocServices();
  return services.sGetCodeName(services.nGetDesignCode(&doc));
}

CString sCodeSection(const CVogDoc& doc) { return CString::Formatted("DESIGN_%s", sCodeName(doc)); }

// The whole numbers of a comma-separated list; what is not a number is passed over.
std::vector<int> Numbers(const CString& sList) {
  std::vector<int> out;
  const std::string& s = sList.str();
  size_t nStart = 0;
  while (nStart <= s.size()) {
    const size_t k = std::min(s.find(',', nStart), s.size());
    const std::string field = s.substr(nStart, k - nStart);
    char* pEnd = nullptr;
    const long n = std::strtol(field.c_str(), &pEnd, 10);
    if (pEnd != field.c_str() && n >= -32768 && n <= 32767) out.push_back(static_cast<int>(n));
    nStart = k + 1;
  }
  return out;
}

}  // namespace

CString sGetClientIniPath(const CVogDoc& doc) {
  const CString sIni = sGetKbwIniFile(FALSE);
  if (nGetIniInt(sCodeSection(doc).c_str(), "ClientINI", 0, sIni.c_str()) != 1) return sIni;
  const CString sPath = sGetIniString(sCodeSection(doc).c_str(), "ClientIniPath", "", sIni.c_str()).Left(255);
  if (!sPath.IsEmpty()) return sPath;
  // "CLIENT.INI" in the design code's data folder waits for the design codes'
  // data folders; until then the design program's INI stands in.
  return sIni;
}

int nFindClientConfig(const CVogDoc& doc, const CString& sName) {
  const CString sFile = sGetClientIniPath(doc);
  const int nCount = std::min(nGetIniInt(sCodeSection(doc).c_str(), "MaxRegCfg", 0, sFile.c_str()), kMostClientConfigs);
  for (int i = 1; i <= nCount; ++i) {
    const CString sSection = CString::Formatted("FILES_%s_%i", sCodeName(doc), i);
    if (sGetIniString(sSection.c_str(), "Name", "", sFile.c_str()).CompareNoCase(sName) == 0) return i;
  }
  return -1;
}

void vCheckSplicePinTypes(CVogDoc& doc, bool bUseDefault) {
  const CString sFile = doc.sGetCodeFilePath();
  // Without the design code's file nothing is known to be disallowed: the
  // trusses keep their splice pins rather than lose them to a missing file.
  if (sFile.IsEmpty() || !bFileExists(sFile)) return;
  const std::vector<int> allowed = Numbers(sGetIniString("SplicePin", "Types", "", sFile.c_str()));
  const auto bAllowed = [&allowed](int n) { return std::find(allowed.begin(), allowed.end(), n) != allowed.end(); };
  if (!bAllowed(doc.nGetCommonShort(kCommonShortSplicePin)))
    doc.vSetCommonShort(kCommonShortSplicePin, bUseDefault ? nGetIniInt("SplicePin", "Default", 0, sFile.c_str()) : 0);
  if (bUseDefault || !doc.pGetAllTrusses()) return;
  for (CObject* p : *doc.pGetAllTrusses())
    if (auto* t = dynamic_cast<CRTruss*>(p); t && t->m_nSplicePin != 0 && !bAllowed(std::abs(t->m_nSplicePin)))
      t->m_nSplicePin = 0;
}
