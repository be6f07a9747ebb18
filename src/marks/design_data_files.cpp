#include "marks/design_data_files.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/design_files.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "util/fileexists.h"
#include "util/format.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHipFiles[] = {"hipdef02.dat", "hipdef01.dat"};

CString sHipFile(const char* pszName) {
  CString sFolder;
  vGetSettingString(0, 1, sFolder);
  return sFolder + pszName;
}

CString sIni(const CString& sFile, const CString& sSection, const CString& sKey, int nSize) {
  return sGetIniString(sSection.c_str(), sKey.c_str(), "", sFile.c_str()).Left(nSize);
}

CString sKeyOf(UINT nFormat, int n) { return sLoadFormat(nFormat, n); }

// The hip file whose definition has its first number; empty when none has.
CString sHipFileWith(const CString& sName) {
  for (const char* f : kHipFiles) {
    const CString sFile = sHipFile(f);
    if (!sIni(sFile, sName, sLoadString(IDS_HIPDEF_TYPE_KEY), 254).IsEmpty()) return sFile;
  }
  return CString();
}

// A design file's path in the project folder, when the name can name one there.
CString sDesignPath(CVogDoc& doc, const CString& sName, const char* pszExt) {
  const CString sFolder = sGetProjectFolderSlash(doc);
  if (sFolder.IsEmpty()) return CString();
  const CString sPath = sFolder + sName + pszExt;
  return bInsideProjectFolders(doc, sPath) ? sPath : CString();
}

}  // namespace

void vGetHipDefinitionNames(CStringArray& names) {
  const CString sSection = sLoadString(IDS_HIPDEF_LIST_SECTION);
  for (const char* f : kHipFiles) {
    const CString sFile = sHipFile(f);
    for (int n = 1;; ++n) {
      const CString s = sIni(sFile, sSection, sKeyOf(IDS_HIPDEF_LIST_KEY, n), 254);
      if (s.IsEmpty()) break;
      names.Add(s);
    }
  }
}

void vReadHipDefinition(const CString& sName, float& fFirst, float& fSecond, CStringArray& items) {
  const CString sFile = sHipFileWith(sName);
  if (sFile.IsEmpty()) return;
  fFirst = static_cast<float>(std::atof(sIni(sFile, sName, sLoadString(IDS_HIPDEF_TYPE_KEY), 254).c_str()));
  fSecond = static_cast<float>(std::atof(sIni(sFile, sName, sLoadString(IDS_HIPDEF_ANGLE_KEY), 254).c_str()));
  for (int n = 1;; ++n) {
    const CString s = sIni(sFile, sName, sKeyOf(IDS_HIPDEF_ITEM_KEY, n), 254);
    if (s.IsEmpty()) break;
    items.Add(s);
  }
}

CString sGetHipDefinitionItem(const CString& sName, int n) {
  for (const char* f : kHipFiles) {
    const CString s = sIni(sHipFile(f), sName, sKeyOf(IDS_HIPDEF_ITEM_KEY, n), 254);
    if (!s.IsEmpty()) return s;
  }
  return CString();
}

int nGetHipDefinitionItemCount(const CString& sName, int nLargest) {
  const CString sFile = sHipFileWith(sName);
  if (sFile.IsEmpty()) return 0;
  for (int n = nLargest; n >= 1; --n)
    if (!sIni(sFile, sName, sKeyOf(IDS_HIPDEF_ITEM_KEY, n), 254).IsEmpty()) return n;
  return 0;
}

void vGetDesignPrices(CVogDoc& doc, const CString& sDesignName, bool bLadder, double prices[10]) {
  for (int i = 0; i < 10; ++i) prices[i] = 0;
  const CString sKbp = sDesignPath(doc, sDesignName, ".KBP");
  const CString sKbi = sDesignPath(doc, sDesignName, ".kbi");
  if (sKbp.IsEmpty() || sKbi.IsEmpty() || !bFileExists(sKbp)) return;
  static constexpr const char* kKeys[10] = {"Timber",   "Plate",   "Treat", "PressSetup",  "PressTime",
                                            "CutSetup", "CutTime", "Area",  "OpeningArea", "Total"};
  const char* pszSection = bLadder ? "Price_Ladder" : "Price";
  for (int i = 0; i < 10; ++i) {
    // A decimal point only: a comma ends the number.
    const CString s = sGetIniString(pszSection, kKeys[i], "0", sKbi.c_str()).Left(78);
    prices[i] = std::strtod(s.c_str(), nullptr);
  }
}

CString sGetKbiValue(CVogDoc& doc, const CString& sDesignName, const CString& sSection, const CString& sKey) {
  const CString sKbi = sDesignPath(doc, sDesignName, ".kbi");
  return sKbi.IsEmpty() ? CString() : sIni(sKbi, sSection, sKey, 79);
}

CString sMakeTmpDatPath(const CString& sFolder, const CString& sDesignName) {
  return sFolder + "tmp/" + sDesignName + ".dat";
}

void vCopyDesignFiles(CVogDoc& doc, const CString& sFrom, const CString& sTo) {
  const CString sFolder = sGetProjectFolderSlash(doc);
  if (sFolder.IsEmpty() || !bCheckDesignFileName(sFrom) || !bCheckDesignFileName(sTo)) return;
  bCopyDesignFile(doc, sFolder + sFrom + ".kbp", sFolder + sTo + ".kbp");
  bCopyDesignFile(doc, sFolder + sFrom + ".kbi", sFolder + sTo + ".kbi");
  bCopyDesignFile(doc, sMakeTmpDatPath(sFolder, sFrom), sMakeTmpDatPath(sFolder, sTo));
}

void vAskDeleteTrussFiles(CVogDoc* pDoc, CRTruss* pTruss) {
  if (!pDoc || !pTruss || !pTruss->bHasKbiFile(pDoc)) return;
  if (nMessageBoxText(sLoadFormat(IDS_MARK_KBP_EXISTS, pTruss->m_sMark.c_str()), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CStringArray paths;
  paths.Add(pTruss->sGetKbiPath(pDoc));
  paths.Add(sGetKbpPath(*pDoc, pTruss->m_sMark));
  vDeleteFiles(*pDoc, paths);
}

namespace {

bool bHasFilesLike(const fs::path& folder, const std::string& sPrefix, const std::string& sExt) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.size() >= sPrefix.size() + sExt.size() && name.compare(0, sPrefix.size(), sPrefix) == 0 &&
        name.compare(name.size() - sExt.size(), sExt.size(), sExt) == 0)
      return true;
  }
  return false;
}

void vFindIn(const fs::path& root, CStringArray& folders) {
  std::error_code ec;
  std::vector<fs::path> subs;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) subs.push_back(it->path());
  for (const fs::path& sub : subs) {
    vFindIn(sub, folders);
    std::string name = sub.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "tmp" || !bHasFilesLike(sub, "", ".DAT")) continue;
    // The path as it is: folder names differ by letter case here.
    folders.Add(CString(sub.string().c_str()));
  }
}

}  // namespace

void vFindTmpFolders(const CString& sRoot, CStringArray& folders) { vFindIn(fs::path(sRoot.str()), folders); }

bool bHasFeDatFiles(const CString& sProjectFolder) {
  const fs::path tmp = fs::path(sProjectFolder.str()) / "tmp";
  std::error_code ec;
  return fs::is_directory(tmp, ec) && bHasFilesLike(tmp, "FE", ".DAT");
}
