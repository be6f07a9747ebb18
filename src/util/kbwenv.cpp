/*
 * Looks up values in the INI files registered through host.h and turns them into paths, treatment
 * names and site commands. Folder lookups go from sGetKbwIniFile through sFindInKbwEnv to
 * sGetKbwDataFolder, on which bGetTreatmentName builds its price file path. Site lists run through
 * bGetSite and bCollectSites, and vOpenSite collects them anew to find the entry behind a command
 * id.
 */
#include "util/kbwenv.h"

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/string_ids.h"
#include "util/fileexists.h"
#include "util/format.h"
#include "util/host.h"
#include "util/stringlist.h"

namespace {

constexpr UINT kFirstListBase = 846;
constexpr UINT kSecondListBase = 866;
constexpr int kMaxSites = 20;

// A value as the private-profile reader with a buffer of nBuffer characters gives it.
CString sIniValue(const CString& section, const CString& key, const CString& file, int nBuffer) {
  // One place of the buffer belongs to the closing zero, so 1024 yields at most 1023 characters
  // and 256 at most 255.
  return sGetIniString(section, key, "", file).Left(nBuffer - 1);
}

}  // namespace

CString sGetKbwIniFile(BOOL bLocal) {
  const CRAppIniNames names = GetAppIniNames();
  if (bLocal && !sGetIniString("ENV", "KBW2", "", names.m_sKbwSetupIni).IsEmpty()) return names.m_sKbwSetupIni;
  return names.m_sKbwIni;
}

CString sFindInKbwEnv(const CString& section, const CString& key, const CString& fileName) {
  CString sSection = section;
  const CString language = GetAppIniNames().m_sKbwLanguage;
  // The language section replaces [ENV] for these two keys; when it lacks the key, there is no
  // step back to plain [ENV]. With the code "D", "KBW2" is read from [ENVD].
  if (!language.IsEmpty() && section.CompareNoCase("ENV") == 0 &&
      (key.CompareNoCase("KBW2") == 0 || key.CompareNoCase("KBW3") == 0)) {
    sSection = "ENV" + language;
  }
  CString value = sIniValue(sSection, key, sGetKbwIniFile(TRUE), 1024);
  if (value.IsEmpty()) value = sIniValue(sSection, key, sGetKbwIniFile(FALSE), 1024);
  if (value.IsEmpty()) return CString();
  CStringArray folders;
  vTokenize(value, ';', folders, TRUE);
  if (folders.IsEmpty()) return CString();
  if (fileName.IsEmpty()) return folders[0];
  for (const CString& folder : folders) {
    const CString candidate = folder + "\\" + fileName;
    if (bFileExists(candidate)) return candidate;
  }
  // No folder holds the file, yet the caller still gets a path: a non-empty result does not prove
  // that the file exists.
  return folders[0] + "\\" + fileName;
}

BOOL sGetKbwDataFolder(CString& folder) {
  folder = sFindInKbwEnv("ENV", "KBW2", "");
  if (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) != '\\') folder += '\\';
  return TRUE;
}

BOOL bGetTreatmentName(const CDocument* pDoc, int nIndex, CString& name) {
  name.Empty();
  if (nIndex == 0) {
    name = sLoadString(IDS_UNTREATED);
    return TRUE;
  }
  if (nIndex < 0) return FALSE;
  CRDocServices& services = DocServices();
  const CString codeName = services.sGetCodeName(services.nGetDesignCode(pDoc));
  // -1 stands for a missing "QUOTE" entry and selects QUOTE.INI; a value of 5 gives a file name
  // ending in "05.DAT".
  const int nQuote = nGetIniInt(CString::Formatted("FILES_%s", codeName), "QUOTE", -1, sGetKbwIniFile(FALSE));
  CString priceFile;
  sGetKbwDataFolder(priceFile);
  if (nQuote == -1) {
    priceFile += "QUOTE.INI";
  } else {
    char firm[8];
    priceFile += CString::Formatted("QUOT%s%02i.DAT", pszCopyFirmCode(firm, sizeof firm), nQuote);
  }
  // One index past the count still answers TRUE, with an empty name.
  if (nIndex > nGetIniInt("TREATMENT", "COUNT", 0, priceFile) + 1) return FALSE;
  name = sIniValue("TREATMENT", CString::Formatted("Treat_%i", nIndex), priceFile, 256);
  return TRUE;
}

BOOL bGetSite(int nIndex, CString& address, CString& text, const CString& siteFile) {
  if (nIndex > kMaxSites) return FALSE;
  address = sIniValue("Sites", CString::Formatted("Site_%i", nIndex), siteFile, 1024);
  text = sIniValue("Sites", CString::Formatted("Desc_%i", nIndex), siteFile, 1024);
  return !address.IsEmpty() && !text.IsEmpty() ? TRUE : FALSE;
}

BOOL bCollectSites(CStringArray& addresses, CStringArray& texts, CDWordArray& commandIds, BOOL bSecondList) {
  const CString siteFile = DocServices().sGetSiteFile(bSecondList);
  const UINT nBase = bSecondList ? kSecondListBase : kFirstListBase;
  // The first entry is 1, or 2 with the application's switch; 3, 4, ... follow.
  const int nFirst = GetAppIniNames().m_bSitesFromSecond ? 2 : 1;
  BOOL bFound = FALSE;
  // Entry 2 is the alternative first entry, so 1 is followed by 3. The loop ends at 21 at the
  // latest, which bGetSite refuses.
  for (int i = nFirst;; i = (i == nFirst) ? 3 : i + 1) {
    CString address, text;
    if (!bGetSite(i, address, text, siteFile)) break;
    addresses.Add(address);
    texts.Add(text);
    // The id carries the entry number, not the array position: entries 1 and 3 of the first list
    // get 847 and 849.
    commandIds.Add(nBase + static_cast<UINT>(i));
    bFound = TRUE;
  }
  return bFound;
}

void vOpenSite(UINT nCommandId) {
  if (nCommandId <= kFirstListBase || nCommandId > kSecondListBase + kMaxSites) return;
  CStringArray addresses, texts;
  CDWordArray ids;
  // 866 is still entry 20 of the first list (846 + 20), so only larger ids mean the second.
  bCollectSites(addresses, texts, ids, nCommandId > kSecondListBase);
  for (int i = 0; i < ids.GetSize(); ++i) {
    if (ids[i] != nCommandId) continue;
    CString target = addresses[i];
    // Addresses stay as they are; files are stored paths.
    if (target.Find("://") < 0 && target.Left(7).CompareNoCase("mailto:") != 0) target = sNativePath(target);
    CStringArray args;
    args.Add(target);
    bStartProcess("xdg-open", args);
    return;
  }
}
