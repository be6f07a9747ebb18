/*
 * Finds the quote file for a project and design configuration, and reads the treatment names
 * listed in such a file. The path the first function returns is the input the second takes.
 * Neither keeps state or reports a failure, so a missing file simply yields no names.
 */
#include "dialogs/records/quote_treatments.h"

#include <algorithm>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "util/format.h"
#include "util/kbwenv.h"
#include "util/pathutil.h"

namespace {

// No treatment list is longer: a damaged count must not start a long loop.
constexpr int kMaxQuoteTreatments = 999;

}  // namespace

CString sGetQuoteFilePath(CVogDoc& doc, int nConfig) {
  if (doc.nGetCommonShort(kCommonShortNoLocalFiles) != 0) return sCombinePath(doc.sGetProjectDir(), "QUOT.dat");
  const CString sCode = sDocCodeName(doc.m_nDesignCode);
  const CString sSection = nConfig < 1 ? CString::Formatted("FILES_%s", sCode.c_str())
                                       : CString::Formatted("FILES_%s_%i", sCode.c_str(), nConfig);
  // The default -1 makes a missing key and a stored -1 the same case; a 7 gives a name ending in
  // 07.DAT.
  const int nQuote = nGetIniInt(sSection.c_str(), "QUOTE", -1, sGetKbwIniFile(FALSE).c_str());
  CString sFile;
  sGetKbwDataFolder(sFile);
  if (nQuote == -1) return sFile + "QUOTE.INI";
  char firm[8];
  return sFile + CString::Formatted("QUOT%s%02i.DAT", pszCopyFirmCode(firm, sizeof firm), nQuote);
}

std::vector<CString> ReadQuoteTreatments(const CString& sQuoteFile) {
  std::vector<CString> names;
  const int nCount = std::min(nGetIniInt("TREATMENT", "COUNT", 0, sQuoteFile.c_str()), kMaxQuoteTreatments);
  // Keys count from 1; a count of 0 or below leaves the list empty.
  for (int i = 1; i <= nCount; ++i) {
    CString s = sGetIniString("TREATMENT", CString::Formatted("Treat_%i", i).c_str(), "", sQuoteFile.c_str());
    names.push_back(s.GetLength() > 255 ? s.Left(255) : s);
  }
  return names;
}
