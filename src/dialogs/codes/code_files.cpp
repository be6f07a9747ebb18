/*
 * Finds the design-code files and answers the program's questions from them. The readers that take
 * a project go through sCodeFileOf to its code file, many of them by way of nCodeFileInt, while
 * those ending in "In" take the path directly, so that a code can be examined before the project
 * uses it. The listing functions search the folder sGetCodeFolder picks. The data-path functions
 * look up the design program's folders in its environment sections instead.
 */
#include "dialogs/codes/code_files.h"

#include <cstdlib>

#include "dialogs/codes/design_codes.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/kbi_loads.h"
#include "platform/findfile.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "util/format.h"
#include "util/kbwenv.h"
#include "util/stringlist.h"

namespace {

// ListCodeFileEntries cuts the stem out by counting the 5 characters before the star and the 4
// after it, so a change of the mask must be made there too.
constexpr const char* kCodeFileMask = "code_*.int";
constexpr const char* kShippedCodeFolder = "codes";
// The longest display name and data-set name the lists keep.
constexpr int kCodeNameChars = 62;
constexpr int kDataSetChars = 79;

// With no code file the default is returned without any INI access.
int nCodeFileInt(const CVogDoc* pDoc, const char* pszSection, const char* pszKey, int nDefault) {
  const CString sFile = sCodeFileOf(pDoc);
  return sFile.IsEmpty() ? nDefault : nGetIniInt(pszSection, pszKey, nDefault, sFile);
}

bool bFolderHasCodeFiles(const CString& sFolder) {
  // An empty folder must stop here, or the bare mask would be searched for without a folder.
  if (sFolder.IsEmpty()) return false;
  CGFindFile find;
  return find.bOpen(sFolder + kCodeFileMask);
}

// The data folder of a key: the code's data set's environment section first.
CString sCodeDataFolder(const CVogDoc* pDoc, const char* pszKey, bool bCodeSection) {
  CString sFolder;
  if (bCodeSection) {
    CString sSet;
    const CString sFile = sCodeFileOf(pDoc);
    if (!sFile.IsEmpty()) sSet = sGetIniString("KBW", "Code", "", sFile).Left(kDataSetChars);
    // A code file that names no data set falls back to the code's short name: code 2 then looks in
    // section "ENVNS". Without a project the name is empty and the section is plain "ENV".
    if (sSet.IsEmpty()) sSet = sGetCodeName(pDoc ? pDoc->m_nDesignCode : 0);
    sFolder = sFindInKbwEnv("ENV" + sSet, pszKey, CString());
  }
  if (sFolder.IsEmpty()) sFolder = sFindInKbwEnv("ENV", pszKey, CString());
  // This also holds for an empty result, so when no section has the key the caller gets a single
  // backslash and not an empty text.
  if (sFolder.Right(1) != "\\") sFolder += "\\";
  return sFolder;
}

}  // namespace

CString sCodeFileName(UINT nId) { return sLoadString(nId); }

// The folder setting wins only if it holds at least one code file; otherwise the shipped folder is
// used. If that is missing too, the setting comes back as it is, so a result does not prove that
// code files exist.
CString sGetCodeFolder() {
  CString sFolder = sGetFolderSetting(1);
  if (bFolderHasCodeFiles(sFolder)) return sFolder;
  const CString sShipped = sGetShippedDataFolder(kShippedCodeFolder);
  if (sShipped.IsEmpty()) return sFolder;
  CString sStored = sStoredPath(sShipped);
  if (sStored.Right(1) != "\\") sStored += "\\";
  return sStored;
}

// The name is joined directly, which relies on the folder ending with its separator.
CString sCodeFileOfName(const CString& sShortName) { return sGetCodeFolder() + "code_" + sShortName + ".int"; }

CString sCodeFileOf(const CVogDoc* pDoc) { return pDoc ? pDoc->sGetCodeFilePath() : CString(); }

bool bDurationsActive(const CVogDoc* pDoc) { return nCodeFileInt(pDoc, "Durations", "Active", 0) != 0; }
int nGetDefaultSnowDuration(const CVogDoc* pDoc) { return nCodeFileInt(pDoc, "Durations", "Snow", -1); }
int nGetDefaultWindDuration(const CVogDoc* pDoc) { return nCodeFileInt(pDoc, "Durations", "Wind", -1); }
bool bShowBuildingDimensions(const CVogDoc* pDoc) { return bShowBuildingDimensionsIn(sCodeFileOf(pDoc)); }
bool bHasBuildingWidth(const CVogDoc* pDoc) { return bHasBuildingWidthIn(sCodeFileOf(pDoc)); }
short nGetDefaultSnowZone(const CVogDoc* pDoc) {
  return static_cast<short>(nCodeFileInt(pDoc, "SnowZone", "Default", -1));
}
bool bWindOnOverhangActive(const CVogDoc* pDoc) { return nCodeFileInt(pDoc, "Code", "WindOnOverhangActive", 0) != 0; }

// With the switch on, a file without a default gives 1; with it off, the default key is not even
// read.
short nGetWindOnOverhangDefault(const CVogDoc* pDoc) {
  if (!bWindOnOverhangActive(pDoc)) return 0;
  return static_cast<short>(nCodeFileInt(pDoc, "Code", "WindOnOverhangDefault", 1));
}

bool bManLoadActive(const CVogDoc* pDoc) { return nCodeFileInt(pDoc, "Code", "ManLoadActive", 0) != 0; }
bool bPlateStaticModel(const CVogDoc* pDoc) { return nCodeFileInt(pDoc, "Code", "PlateStaticModel", 0) != 0; }

// Blank pieces are skipped, so "1, 3,,5" adds 1, 3 and 5. Types already in the array stay, and
// without a code file nothing is added.
void vGetSplicePinTypes(const CVogDoc* pDoc, CDWordArray& types) {
  const CString sFile = sCodeFileOf(pDoc);
  if (sFile.IsEmpty()) return;
  CStringArray pieces;
  vTokenize(sGetIniString("Types", "SplicePin", "", sFile), ',', pieces, TRUE);
  for (int i = 0; i < pieces.GetSize(); ++i) {
    CString s = pieces[i];
    s.Trim();
    if (!s.IsEmpty()) types.Add(static_cast<DWORD>(std::atoi(s.c_str())));
  }
}

// The key's number itself is returned, not just 0 or 1.
int bShowBuildingType(const CVogDoc* pDoc) { return nCodeFileInt(pDoc, "BuildingType", "Show", 0); }
short nGetDefaultBuildingType(const CVogDoc* pDoc) {
  return static_cast<short>(nCodeFileInt(pDoc, "BuildingType", "Default", -1));
}
short nGetDefaultSplicePin(const CVogDoc* pDoc) {
  return static_cast<short>(nCodeFileInt(pDoc, "SplicePin", "Default", 0));
}

bool bIsSteelCode(const CVogDoc* pDoc) {
  if (!pDoc) return false;
  return nGetIniInt("KBW", "Steel", 0, pDoc->sGetCodeFilePath()) == 1;
}

bool bCodeFileSwitch(const CString& sFile, const char* pszSection, const char* pszKey) {
  return !sFile.IsEmpty() && nGetIniInt(pszSection, pszKey, 0, sFile) != 0;
}

bool bShowBuildingDimensionsIn(const CString& sFile) { return bCodeFileSwitch(sFile, "BuildingDimensions", "Show"); }

// A file that shows the dimensions but has no Type key reads as type 0 and so has a width.
bool bHasBuildingWidthIn(const CString& sFile) {
  if (!bShowBuildingDimensionsIn(sFile)) return false;
  const int nType = nGetIniInt("BuildingDimensions", "Type", 0, sFile);
  return nType != 2 && nType != 3;
}

std::vector<CRCodeFileEntry> ListCodeFileEntries() {
  std::vector<CRCodeFileEntry> entries;
  const CString sFolder = sGetCodeFolder();
  if (sFolder.IsEmpty()) return entries;
  CGFindFile find;
  if (!find.bOpen(sFolder + kCodeFileMask)) return entries;
  CString sName;
  while (find.bFindNext(sName)) {
    // The stem is the text between "code_" and ".int".
    if (sName.GetLength() < 9) continue;
    // The 9 is the length of "code_" plus ".int": "code_NS.int" has 11 characters, so 2 are taken
    // from position 5, giving "NS".
    const CString sStem = sName.Mid(5, sName.GetLength() - 9);
    const CString sFile = sFolder + "code_" + sStem + ".int";
    const int nCode = nGetIniInt("KBW", "CodeNr", 0, sFile);
    // The number is compared after the cut to 16 bits, in the form in which the entry stores it.
    if (static_cast<short>(nCode) == kCodeNeverOffered) continue;
    CRCodeFileEntry e;
    e.sStem = sStem;
    e.nCode = static_cast<short>(nCode);
    // A file without a display name is listed under its stem.
    e.sName = sGetIniString("Code", "Name", sStem, sFile).Left(kCodeNameChars);
    entries.push_back(e);
  }
  return entries;
}

// Both lists are appended to, and the answer is the whole length of names. Pass them empty, so
// that names[i] belongs to codes[i] and the count is that of the files.
int nListCodeFiles(CStringArray& names, std::vector<short>& codes) {
  for (const CRCodeFileEntry& e : ListCodeFileEntries()) {
    names.Add(e.sName);
    codes.push_back(e.nCode);
  }
  return static_cast<int>(names.GetSize());
}

bool bGetCodeDataPath(const CVogDoc* pDoc, CString& sFolder) {
  sFolder = sCodeDataFolder(pDoc, "KBW2", true);
  return true;
}

bool bGetCodeDataPath3(const CVogDoc* pDoc, CString& sFolder) {
  sFolder = sCodeDataFolder(pDoc, "KBW3", true);
  return true;
}

bool bGetKbwDataPath(CString& sFolder) {
  // With false the code's own section is skipped and only "ENV" is searched, so no project is
  // needed.
  sFolder = sCodeDataFolder(nullptr, "KBW2", false);
  return true;
}
