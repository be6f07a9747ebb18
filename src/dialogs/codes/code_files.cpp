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

constexpr const char* kCodeFileMask = "code_*.int";
constexpr const char* kShippedCodeFolder = "codes";
// The longest display name and data-set name the lists keep.
constexpr int kCodeNameChars = 62;
constexpr int kDataSetChars = 79;

int nCodeFileInt(const char* pszSection, const char* pszKey, int nDefault) {
  const CString sFile = sCurrentCodeFile();
  return sFile.IsEmpty() ? nDefault : nGetIniInt(pszSection, pszKey, nDefault, sFile);
}

bool bFolderHasCodeFiles(const CString& sFolder) {
  if (sFolder.IsEmpty()) return false;
  CGFindFile find;
  return find.bOpen(sFolder + kCodeFileMask);
}

// The data folder of a key: the code's data set's environment section first.
CString sCodeDataFolder(const char* pszKey, bool bCodeSection) {
  CString sFolder;
  if (bCodeSection) {
    CString sSet;
    const CString sFile = sCurrentCodeFile();
    if (!sFile.IsEmpty()) sSet = sGetIniString("KBW", "Code", "", sFile).Left(kDataSetChars);
    if (sSet.IsEmpty()) sSet = sGetCodeName(pGetCurrentDoc() ? pGetCurrentDoc()->m_nDesignCode : 0);
    sFolder = sFindInKbwEnv("ENV" + sSet, pszKey, CString());
  }
  if (sFolder.IsEmpty()) sFolder = sFindInKbwEnv("ENV", pszKey, CString());
  if (sFolder.Right(1) != "\\") sFolder += "\\";
  return sFolder;
}

}  // namespace

CString sCodeFileName(UINT nId) { return sLoadString(nId); }

CString sGetCodeFolder() {
  CString sFolder = sGetFolderSetting(1);
  if (bFolderHasCodeFiles(sFolder)) return sFolder;
  const CString sShipped = sGetShippedDataFolder(kShippedCodeFolder);
  if (sShipped.IsEmpty()) return sFolder;
  CString sStored = sStoredPath(sShipped);
  if (sStored.Right(1) != "\\") sStored += "\\";
  return sStored;
}

CString sCodeFileOfName(const CString& sShortName) { return sGetCodeFolder() + "code_" + sShortName + ".int"; }

CString sCurrentCodeFile() {
  const CVogDoc* pDoc = pGetCurrentDoc();
  return pDoc ? pDoc->sGetCodeFilePath() : CString();
}

bool bDurationsActive() { return nCodeFileInt("Durations", "Active", 0) != 0; }
int nGetDefaultSnowDuration() { return nCodeFileInt("Durations", "Snow", -1); }
int nGetDefaultWindDuration() { return nCodeFileInt("Durations", "Wind", -1); }
bool bShowBuildingDimensions() { return bShowBuildingDimensionsIn(sCurrentCodeFile()); }
bool bHasBuildingWidth() { return bHasBuildingWidthIn(sCurrentCodeFile()); }
short nGetDefaultSnowZone() { return static_cast<short>(nCodeFileInt("SnowZone", "Default", -1)); }
// The design exchange reads the same keys of a given project.
bool bGableWind() { return ::bGableWind(pGetCurrentDoc()); }
bool bDeadUplift() { return ::bDeadUplift(pGetCurrentDoc()); }
bool bWindOnOverhangActive() { return nCodeFileInt("Code", "WindOnOverhangActive", 0) != 0; }

short nGetWindOnOverhangDefault() {
  if (!bWindOnOverhangActive()) return 0;
  return static_cast<short>(nCodeFileInt("Code", "WindOnOverhangDefault", 1));
}

bool bManLoadActive() { return nCodeFileInt("Code", "ManLoadActive", 0) != 0; }
bool bPlateStaticModel() { return nCodeFileInt("Code", "PlateStaticModel", 0) != 0; }

void vGetSplicePinTypes(CDWordArray& types) {
  const CString sFile = sCurrentCodeFile();
  if (sFile.IsEmpty()) return;
  CStringArray pieces;
  vTokenize(sGetIniString("Types", "SplicePin", "", sFile), ',', pieces, TRUE);
  for (int i = 0; i < pieces.GetSize(); ++i) {
    CString s = pieces[i];
    s.Trim();
    if (!s.IsEmpty()) types.Add(static_cast<DWORD>(std::atoi(s.c_str())));
  }
}

int bShowBuildingType() { return nCodeFileInt("BuildingType", "Show", 0); }
short nGetDefaultBuildingType() { return static_cast<short>(nCodeFileInt("BuildingType", "Default", -1)); }
short nGetDefaultSplicePin() { return static_cast<short>(nCodeFileInt("SplicePin", "Default", 0)); }

bool bIsSteelCode(const CVogDoc* pDoc) {
  if (!pDoc) return false;
  return nGetIniInt("KBW", "Steel", 0, pDoc->sGetCodeFilePath()) == 1;
}

bool bCodeFileSwitch(const CString& sFile, const char* pszSection, const char* pszKey) {
  return !sFile.IsEmpty() && nGetIniInt(pszSection, pszKey, 0, sFile) != 0;
}

bool bShowBuildingDimensionsIn(const CString& sFile) { return bCodeFileSwitch(sFile, "BuildingDimensions", "Show"); }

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
    const CString sStem = sName.Mid(5, sName.GetLength() - 9);
    const CString sFile = sFolder + "code_" + sStem + ".int";
    const int nCode = nGetIniInt("KBW", "CodeNr", 0, sFile);
    if (static_cast<short>(nCode) == kCodeNeverOffered) continue;
    CRCodeFileEntry e;
    e.sStem = sStem;
    e.nCode = static_cast<short>(nCode);
    e.sName = sGetIniString("Code", "Name", sStem, sFile).Left(kCodeNameChars);
    entries.push_back(e);
  }
  return entries;
}

int nListCodeFiles(CStringArray& names, std::vector<short>& codes) {
  for (const CRCodeFileEntry& e : ListCodeFileEntries()) {
    names.Add(e.sName);
    codes.push_back(e.nCode);
  }
  return static_cast<int>(names.GetSize());
}

bool bGetCodeDataPath(CString& sFolder) {
  sFolder = sCodeDataFolder("KBW2", true);
  return true;
}

bool bGetCodeDataPath3(CString& sFolder) {
  sFolder = sCodeDataFolder("KBW3", true);
  return true;
}

bool bGetKbwDataPath(CString& sFolder) {
  sFolder = sCodeDataFolder("KBW2", false);
  return true;
}
