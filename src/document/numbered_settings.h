// Numbered workstation settings, addressed by (type, number); the twenty
// option flags; colour values and small maintenance helpers of INI files.
//
// The type chooses the INI section and whether the value is a text or an
// integer; the number chooses the key, the default and where it is looked up.
// Setup-first numbers are read from the setup INI before the program INI and
// are never written (except the project and template folders). Folder settings
// read from a file always end in a backslash. A value that is not found falls
// back to its default, which is written to the program INI unless the number is
// a setup-first one. Unknown types and numbers read and write nothing.
#pragma once

#include "platform/tstring.h"
#include "platform/types.h"

// Setting types.
enum : short {
  SETTING_FOLDERS = 0,
  SETTING_PRINTING = 1,
  SETTING_MISC = 2,
  SETTING_VIEW = 3,
  SETTING_SAVE = 5,
  SETTING_CUTBILL = 6,
  SETTING_CALCULATION = 7,
  SETTING_TRACE = 999,
  SETTING_KBW_FOLDERS = 1000,
  SETTING_KBW_VALUES = 1001,
};

// Folder settings (SETTING_FOLDERS) named where several places use them.
enum : short {
  FOLDER_PROJECTS = 2,
  FOLDER_ARCHIVES = 15,
};

// The single worker: bRead 1 reads into sText and nValue; bRead 0 writes sText
// or nValue (by the value kind) and leaves in them what was written.
void vAccessSetting(short nType, short nNumber, int bRead, CString& sText, int& nValue);
void vGetSettingString(short nType, short nNumber, CString& sText);
// The numbered folder setting (SETTING_FOLDERS) of that number.
CString sGetFolderSetting(short nNumber);
int nGetSetting(short nType, short nNumber);
void vSetSettingString(short nType, short nNumber, const CString& sText);
void vSetSetting(short nType, short nNumber, int nValue);

// The program INI and the setup INI as the application shell resolved them.
CString sGetProgramIni();
CString sGetSetupIniName();

// Option flags.
inline constexpr int kOptionCount = 20;
struct CROptionEntry {
  char szSection[32];
  char szKey[44];
  int nDefault;
};
BYTE* pGetOptions();
// Entry n (0 to 19; not checked).
const CROptionEntry* pGetOptionEntry(int n);
// Reads all twenty flags from the program INI; called once at start.
void vReadOptions();
bool bGetOption(int n);
// Sets the flag and writes it through to the program INI.
void vSetOption(int n, bool bValue);
void vToggleOption(int n);

// Colours stored as "red,green,blue" in the program INI.
COLORREF nGetIniColour(const CString& sSection, const CString& sKey, COLORREF nDefault);
void vWriteIniColour(const CString& sSection, const CString& sKey, COLORREF nColour);
COLORREF nGetIniColourById(UINT nSectionId, UINT nKeyId, COLORREF nDefault);
void vWriteIniColourById(UINT nSectionId, UINT nKeyId, COLORREF nColour);

// INI maintenance.
void vFlushIniFile(const CString& sFile);
void vDeleteIniSection(const CString& sFile, const CString& sSection);
void vDeleteIniKey(const CString& sFile, const CString& sSection, const CString& sKey);
void vDeleteIniKeyById(const CString& sFile, UINT nSectionId, UINT nKeyId);
