// The design-code files: one INI file per code, "code_" + the code's short
// name + ".int", in the code folder (numbered folder setting 1). They tell
// which choices, lists, defaults and switches a code offers; the program never
// writes them. A missing file, section or key gives the reader's default.
//
// The key readers read the given project's code file on every call
// (CVogDoc::sGetCodeFilePath); nothing is cached. Some section and key names
// are catalogue texts (the ids below), so the code files and every reader use
// the same words.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CVogDoc;

// Section and key names of the code files given by catalogue text.
enum : UINT {
  IDS_CODE_LIVE_SWITCH2_KEY = 62929,
  IDS_CODE_DEFAULT_KEY = 62930,
  IDS_CODE_LIVE_SWITCH3_KEY = 62931,
  IDS_CODE_LOADS_SECTION = 62933,
  IDS_CODE_SNOW_KEY = 62934,
  IDS_CODE_WIND_KEY = 62935,
  IDS_CODE_CHOICE_B_SECTION = 62936,
  IDS_CODE_CHOICE_A_SECTION = 62937,
  IDS_CODE_SHOW_KEY = 62938,
  IDS_CODE_VALUE_LIST_SECTION = 62939,
  IDS_CODE_LIVE_SWITCH1_KEY = 64323,
};

// The catalogue text of a section or key name.
CString sCodeFileName(UINT nId);

// The code folder (numbered folder setting 1, ending with its separator);
// when it holds no code file, the code files that come with the program.
CString sGetCodeFolder();
// The code file of a short name in the code folder.
CString sCodeFileOfName(const CString& sShortName);

// The project's code file; empty without a project. The readers below read
// the project's code file and answer their defaults without one.
CString sCodeFileOf(const CVogDoc* pDoc);

bool bDurationsActive(const CVogDoc* pDoc);
int nGetDefaultSnowDuration(const CVogDoc* pDoc);
int nGetDefaultWindDuration(const CVogDoc* pDoc);
bool bShowBuildingDimensions(const CVogDoc* pDoc);
// False without building dimensions and for the building types 2 and 3.
bool bHasBuildingWidth(const CVogDoc* pDoc);
short nGetDefaultSnowZone(const CVogDoc* pDoc);
bool bWindOnOverhangActive(const CVogDoc* pDoc);
// 0 while the switch does not apply.
short nGetWindOnOverhangDefault(const CVogDoc* pDoc);
bool bManLoadActive(const CVogDoc* pDoc);
bool bPlateStaticModel(const CVogDoc* pDoc);
// Appends the splice-pin types the code allows.
void vGetSplicePinTypes(const CVogDoc* pDoc, CDWordArray& types);
int bShowBuildingType(const CVogDoc* pDoc);
short nGetDefaultBuildingType(const CVogDoc* pDoc);
short nGetDefaultSplicePin(const CVogDoc* pDoc);
// The given document's code is for steel trusses ("Steel" exactly 1).
bool bIsSteelCode(const CVogDoc* pDoc);

// The same readers on a code file given by path (the page reads the file of
// the code picked, before the project takes it).
bool bCodeFileSwitch(const CString& sFile, const char* pszSection, const char* pszKey);
bool bShowBuildingDimensionsIn(const CString& sFile);
bool bHasBuildingWidthIn(const CString& sFile);

// The installed code files: display names and code numbers in the order the
// folder search gives (code 11 is never listed); answers how many.
int nListCodeFiles(CStringArray& names, std::vector<short>& codes);
// The same with the stems of the files ("NS" of code_NS.int).
struct CRCodeFileEntry {
  CString sName;
  CString sStem;
  short nCode = 0;
};
std::vector<CRCodeFileEntry> ListCodeFileEntries();

// The design program's data folders for the project's code (keys "KBW2" and
// "KBW3" of section "ENV" + the code's data-set name, else of "ENV"), and its
// general data folder; each ends with a backslash. Always true.
bool bGetCodeDataPath(const CVogDoc* pDoc, CString& sFolder);
bool bGetCodeDataPath3(const CVogDoc* pDoc, CString& sFolder);
bool bGetKbwDataPath(CString& sFolder);
