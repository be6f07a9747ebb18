/*
 * Reads and writes program settings addressed by a type and a number, a set of on/off options, and
 * colours, stored as INI entries. The type picks the INI section and the number picks the key,
 * default and lookup order; vAccessSetting joins the two, and the typed getters and setters are
 * thin wrappers round it. The KBW types branch off to their own INI sources before those tables
 * are searched. Options are held in a byte array that vReadOptions must fill before bGetOption
 * gives stored values; vSetOption then updates both the array and the program INI.
 */
#include "document/numbered_settings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/host.h"
#include "util/kbwenv.h"

namespace {

// The catalogue texts of the settings' INI sections, keys and defaults.
enum : UINT {
  // Used by vFillOptionEntries for option 14, not by the kNumbers table; the text is turned into a
  // number with atoi.
  IDS_DEFAULT_APPEND_CODE = 61933,      // "0"
  IDS_KEY_PRINT_SCALE = 62040,          // "PrintScale"
  IDS_KEY_CUT_BILL15 = 62045,           // "CutBill15"
  IDS_KEY_PROD_LIST6 = 62107,           // "ProdList6"
  IDS_KEY_PROD_LIST5 = 62108,           // "ProdList5"
  IDS_KEY_BACKUPS_KEPT = 62142,         // "BackupsKept"
  IDS_KEY_PROD_LIST4 = 62199,           // "ProdList4"
  IDS_KEY_PROD_LIST3 = 62200,           // "ProdList3"
  IDS_SECTION_TRACE = 62498,            // "Trace"
  IDS_KEY_SETTINGS = 62499,             // "Settings"
  IDS_KEY_FILE = 62500,                 // "File"
  IDS_KEY_TARGET = 62501,               // "Target"
  IDS_KEY_LEVEL = 62502,                // "Level"
  IDS_KEY_SHOW_RULERS = 62504,          // "ShowRulers"
  IDS_KEY_SHOW_COORDINATES = 62505,     // "ShowCoordinates"
  IDS_KEY_SCROLL_MODE = 62506,          // "ScrollMode"
  IDS_KEY_SHOW_GRID = 62507,            // "ShowGrid"
  IDS_KBW_DATA_FOLDER = 62643,          // "c:\\kbw\\data\\"
  IDS_KBW_PROGRAM_FOLDER = 62644,       // "c:\\kbw\\prog\\"
  IDS_KBW_PRINT_FOLDER = 62645,         // "c:\\kbw\\print\\"
  IDS_KBW_FOLDER_KEY = 62646,           // "KBW%d"
  IDS_DEFAULT_LOG_DIR = 62649,          // "c:\\vog\\log"
  IDS_DEFAULT_SETTINGS_DIR = 62650,     // "c:\\vog\\settings"
  IDS_DEFAULT_PROJECT_DIR = 62651,      // "c:\\vog\\projects"
  IDS_DEFAULT_EXE_DIR = 62652,          // "c:\\vog\\exe"
  IDS_SECTION_FOLDERS = 62654,          // "Directories"
  IDS_DEFAULT_TEMPLATE_DIR = 62655,     // "c:\\vog\\templates"
  IDS_KEY_LOG_DIR = 62656,              // "LogDir"
  IDS_KEY_SETTINGS_DIR = 62657,         // "SettingsDir"
  IDS_KEY_PROJECT_DIR = 62658,          // "ProjectDir"
  IDS_KEY_EXE_DIR = 62659,              // "ExeDir"
  IDS_KEY_TEMPLATE_DIR = 62660,         // "TemplateDir"
  IDS_KEY_LAST_TEMPLATE = 62661,        // "LastTemplate"
  IDS_KEY_LAST_PROJECT = 62662,         // "LastProject"
  IDS_KEY_FRAME_KIND = 62663,           // "FrameKind"
  IDS_KEY_LOGO = 62664,                 // "Logo"
  IDS_SECTION_PRINTING = 62665,         // "Printing"
  IDS_KBW_FOLDER = 62666,               // "c:\\kbw\\"
  IDS_KEY_SIGNATURE_FILE = 62667,       // "SignatureFile"
  IDS_KEY_SIGNATURE_NAME = 62668,       // "SignatureName"
  IDS_KEY_TEMP_SAVE = 62671,            // "TempSave"
  IDS_KEY_BACKUPS = 62672,              // "Backups"
  IDS_KEY_AUTOSAVE = 62689,             // "Autosave"
  IDS_KEY_START_COMMAND = 62885,        // "StartCommand"
  IDS_KEY_AUTOSAVE_MINUTES = 62889,     // "AutosaveMinutes"
  IDS_KEY_UNDO_STEPS = 62890,           // "UndoSteps"
  IDS_KEY_UNDO = 62891,                 // "Undo"
  IDS_SECTION_CUT_BILL = 62968,         // "CutBill"
  IDS_KEY_CUT_BILL1 = 62969,            // "CutBill1"
  IDS_KEY_CUT_BILL2 = 62970,            // "CutBill2"
  IDS_KBW_SETTINGS_SECTION = 63022,     // "Settings"
  IDS_KBW_DESIGN_WINDOW_KEY = 63023,    // "DesignWindow"
  IDS_KEY_COPY_WITH_TMP = 63033,        // "CopyWithTmp"
  IDS_SECTION_CALCULATION = 63092,      // "Calculation"
  IDS_KEY_CALCULATION1 = 63093,         // "Calculation1"
  IDS_KEY_CALCULATION2 = 63094,         // "Calculation2"
  IDS_KEY_TEXTURE_DIR = 63095,          // "TextureDir"
  IDS_DEFAULT_TEXTURE_DIR = 63096,      // "c:\\vog\\textures"
  IDS_KBW_TEMP_FOLDER = 63109,          // "c:\\kbw\\tmp\\"
  IDS_KEY_LIST_SORTED = 63114,          // "ListSorted"
  IDS_KEY_CUT_BILL3 = 63141,            // "CutBill3"
  IDS_KEY_CUT_BILL4 = 63142,            // "CutBill4"
  IDS_KEY_LIST_WIDTH = 64168,           // "ListWidth"
  IDS_KEY_CUT_BILL5 = 64178,            // "CutBill5"
  IDS_KEY_CUT_BILL6 = 64222,            // "CutBill6"
  IDS_KEY_PRINT_HEADER = 64247,         // "PrintHeader"
  IDS_KEY_CUT_BILL7 = 64446,            // "CutBill7"
  IDS_KEY_PROD_LIST1 = 64447,           // "ProdList1"
  IDS_KEY_LIST_COLUMNS = 64518,         // "ListColumns"
  IDS_KEY_CUT_BILL8 = 64578,            // "CutBill8"
  IDS_KEY_CUT_BILL10 = 64646,           // "CutBill10"
  IDS_KEY_CUT_BILL9 = 64647,            // "CutBill9"
  IDS_KEY_CUT_BILL16 = 64660,           // "CutBill16"
  IDS_KEY_LOAD_AREA_WIDTH = 64696,      // "LoadAreaWidth"
  // A default kept as text: nIntDefault converts it, so number 21 comes out as 1000 when no INI
  // value exists.
  IDS_DEFAULT_LOAD_AREA_WIDTH = 64697,  // "1000"
  IDS_KEY_SHOW_TOOL_ENTRY = 64704,      // "ShowToolEntry"
  IDS_KEY_SHOW_HINTS = 64725,           // "ShowHints"
  IDS_KEY_ARCHIVE_DIR = 64795,          // "ArchiveDir"
  IDS_DEFAULT_ARCHIVE_DIR = 64796,      // "c:\\vog\\archive"
  IDS_KEY_PRINT_DATE = 64927,           // "PrintDate"
  IDS_KEY_CUT_BILL11 = 64931,           // "CutBill11"
  IDS_KEY_PROD_LIST2 = 65132,           // "ProdList2"
  IDS_KEY_CUT_BILL12 = 65141,           // "CutBill12"
  IDS_KEY_CUT_BILL13 = 65167,           // "CutBill13"
  IDS_KEY_CUT_BILL14 = 65467,           // "CutBill14"
};

// Whether a setting travels in the sText or the nValue argument of vAccessSetting. The other
// argument is cleared once the tables have resolved the setting and the access goes ahead.
enum class EKind { text, integer };

// Ties a setting type to its INI section and to the kind its numbers have unless their own entry
// forces another.
struct CRTypeEntry {
  short nType;
  UINT nSectionId;  // 0: the fixed section "Settings"
  EKind eKind;
};

// The KBW types are absent on purpose of lookup: vAccessSetting hands them to vAccessKbwSetting
// before it searches here. A new type needs a row, or each access to it returns without doing
// anything.
constexpr std::array kTypes = {
    CRTypeEntry{SETTING_FOLDERS, IDS_SECTION_FOLDERS, EKind::text},
    CRTypeEntry{SETTING_PRINTING, IDS_SECTION_PRINTING, EKind::text},
    CRTypeEntry{SETTING_MISC, 0, EKind::integer},
    CRTypeEntry{SETTING_VIEW, IDS_INI_VIEW_SECTION, EKind::integer},
    CRTypeEntry{SETTING_SAVE, IDS_INI_SAVE_VERSION_SECTION, EKind::integer},
    CRTypeEntry{SETTING_CUTBILL, IDS_SECTION_CUT_BILL, EKind::integer},
    CRTypeEntry{SETTING_CALCULATION, IDS_SECTION_CALCULATION, EKind::text},
    CRTypeEntry{SETTING_TRACE, IDS_SECTION_TRACE, EKind::integer},
};

// Lets one number depart from the kind of its type. With none the type decides.
enum class EForced { none, text, integer };
// How the text default is made, besides a catalogue text.
enum class EDefault { none, text, logo, traceFile };

// What is known about one setting number apart from its section. The same number keeps its key and
// defaults under whichever type the caller pairs it with, so both a text and an integer default
// can be present and the resolved kind selects one.
struct CRNumberEntry {
  short nNumber;
  UINT nKeyId;
  EForced eForced;
  // Marks a number that also looks in the setup INI. Its default is returned but not written back,
  // and writing it is refused unless bIsWritableSetupFirst agrees.
  bool bSetupFirst;
  EDefault eTextDefault;
  UINT nTextDefaultId;  // with EDefault::text; 0 = the empty text
  int nIntDefault;
  UINT nIntDefaultId;  // a catalogue text holding the integer default (0: nIntDefault)
};

constexpr EForced N = EForced::none;
constexpr EForced T = EForced::text;
constexpr EForced I = EForced::integer;
constexpr EDefault D = EDefault::text;
constexpr EDefault X = EDefault::none;

// Numbers must stay unique, because pFindNumber returns the first match and a second row would be
// ignored. Gaps such as 18 to 20 and 38 are unknown numbers, for which vAccessSetting returns
// early. The row order has no other meaning.
constexpr std::array kNumbers = {
    CRNumberEntry{0, IDS_KEY_LOG_DIR, N, true, D, IDS_DEFAULT_LOG_DIR, 0, 0},
    CRNumberEntry{1, IDS_KEY_SETTINGS_DIR, N, true, D, IDS_DEFAULT_SETTINGS_DIR, 0, 0},
    CRNumberEntry{2, IDS_KEY_PROJECT_DIR, N, true, D, IDS_DEFAULT_PROJECT_DIR, 0, 0},
    CRNumberEntry{3, IDS_KEY_EXE_DIR, N, false, D, IDS_DEFAULT_EXE_DIR, 0, 0},
    CRNumberEntry{4, IDS_KEY_TEMPLATE_DIR, N, true, D, IDS_DEFAULT_TEMPLATE_DIR, 0, 0},
    CRNumberEntry{5, IDS_KEY_LAST_TEMPLATE, N, false, D, 0, 0, 0},
    CRNumberEntry{6, IDS_KEY_LAST_PROJECT, N, false, D, 0, 0, 0},
    CRNumberEntry{7, IDS_KEY_TEXTURE_DIR, N, true, D, IDS_DEFAULT_TEXTURE_DIR, 0, 0},
    CRNumberEntry{8, IDS_KEY_START_COMMAND, N, false, D, IDS_YES, 0, 0},
    CRNumberEntry{9, IDS_KEY_SHOW_HINTS, N, false, D, IDS_NO, 0, 0},
    CRNumberEntry{10, IDS_KEY_LOGO, N, false, EDefault::logo, 0, 0, 0},
    CRNumberEntry{11, IDS_KEY_FRAME_KIND, I, false, X, 0, 0, 0},
    CRNumberEntry{12, IDS_KEY_SIGNATURE_NAME, N, false, D, 0, 0, 0},
    CRNumberEntry{13, IDS_KEY_SIGNATURE_FILE, N, false, D, 0, 0, 0},
    CRNumberEntry{14, IDS_KEY_PRINT_HEADER, I, false, X, 0, 0, 0},
    CRNumberEntry{15, IDS_KEY_ARCHIVE_DIR, N, false, D, IDS_DEFAULT_ARCHIVE_DIR, 0, 0},
    CRNumberEntry{16, IDS_KEY_PRINT_DATE, I, false, X, 0, 1, 0},
    CRNumberEntry{17, IDS_KEY_PRINT_SCALE, I, false, X, 0, 0, 0},
    CRNumberEntry{21, IDS_KEY_LOAD_AREA_WIDTH, I, false, X, 0, 0, IDS_DEFAULT_LOAD_AREA_WIDTH},
    CRNumberEntry{30, IDS_KEY_SHOW_TOOL_ENTRY, N, false, D, 0, 1, 0},
    CRNumberEntry{31, IDS_KEY_SHOW_RULERS, N, false, D, 0, 1, 0},
    CRNumberEntry{32, IDS_KEY_SHOW_COORDINATES, N, false, D, 0, 1, 0},
    CRNumberEntry{33, IDS_KEY_SHOW_GRID, N, false, D, 0, 1, 0},
    CRNumberEntry{34, IDS_KEY_SCROLL_MODE, N, false, D, 0, 1, 0},
    CRNumberEntry{35, IDS_KEY_COPY_WITH_TMP, N, false, D, 0, 1, 0},
    CRNumberEntry{36, IDS_KEY_LIST_SORTED, N, false, D, 0, 0, 0},
    CRNumberEntry{37, IDS_KEY_LIST_WIDTH, N, false, D, 0, 100, 0},
    CRNumberEntry{39, IDS_KEY_LIST_COLUMNS, N, false, D, 0, 0, 0},
    CRNumberEntry{50, IDS_KEY_BACKUPS, N, false, D, 0, 1, 0},
    CRNumberEntry{51, IDS_KEY_AUTOSAVE, N, false, D, 0, 1, 0},
    CRNumberEntry{52, IDS_KEY_AUTOSAVE_MINUTES, N, false, D, 0, 3, 0},
    CRNumberEntry{53, IDS_KEY_UNDO_STEPS, N, false, D, 0, 10, 0},
    CRNumberEntry{54, IDS_KEY_UNDO, N, false, D, 0, 1, 0},
    CRNumberEntry{55, IDS_KEY_TEMP_SAVE, T, false, D, 0, 0, 0},
    CRNumberEntry{56, IDS_KEY_BACKUPS_KEPT, N, false, D, 0, 5, 0},
    CRNumberEntry{60, IDS_KEY_CUT_BILL1, N, false, D, 0, 0, 0},
    CRNumberEntry{61, IDS_KEY_CUT_BILL2, N, false, D, 0, 0, 0},
    CRNumberEntry{62, IDS_KEY_CUT_BILL3, N, false, D, 0, 0, 0},
    CRNumberEntry{63, IDS_KEY_CUT_BILL4, N, false, D, 0, 0, 0},
    CRNumberEntry{64, IDS_KEY_CUT_BILL5, N, false, D, 0, 0, 0},
    CRNumberEntry{65, IDS_KEY_CUT_BILL6, N, false, D, 0, 1, 0},
    CRNumberEntry{66, IDS_KEY_CUT_BILL7, N, false, D, 0, 0, 0},
    CRNumberEntry{67, IDS_KEY_PROD_LIST1, N, false, D, 0, 0, 0},
    CRNumberEntry{68, IDS_KEY_CUT_BILL8, N, false, D, 0, 0, 0},
    CRNumberEntry{69, IDS_KEY_CUT_BILL9, N, false, D, 0, 0, 0},
    CRNumberEntry{70, IDS_KEY_CUT_BILL10, N, false, D, 0, 1, 0},
    CRNumberEntry{71, IDS_KEY_CALCULATION1, N, false, D, 0, 0, 0},
    CRNumberEntry{72, IDS_KEY_CALCULATION2, N, false, D, 0, 0, 0},
    CRNumberEntry{73, IDS_KEY_CUT_BILL11, N, false, D, 0, 0, 0},
    CRNumberEntry{74, IDS_KEY_PROD_LIST2, N, false, D, 0, 0, 0},
    CRNumberEntry{75, IDS_KEY_CUT_BILL12, N, false, D, 0, 0, 0},
    CRNumberEntry{76, IDS_KEY_CUT_BILL13, N, false, D, 0, 0, 0},
    CRNumberEntry{77, IDS_KEY_CUT_BILL14, N, false, D, 0, 0, 0},
    CRNumberEntry{78, IDS_KEY_PROD_LIST3, N, false, D, 0, 3, 0},
    CRNumberEntry{79, IDS_KEY_PROD_LIST4, N, false, D, 0, 3, 0},
    CRNumberEntry{80, IDS_KEY_PROD_LIST5, N, false, D, 0, 0, 0},
    CRNumberEntry{81, IDS_KEY_PROD_LIST6, N, false, D, 0, 0, 0},
    CRNumberEntry{82, IDS_KEY_CUT_BILL15, N, false, D, 0, 0, 0},
    CRNumberEntry{110, IDS_KEY_CUT_BILL16, N, false, D, 0, 0, 0},
    CRNumberEntry{990, IDS_KEY_SETTINGS, T, false, D, 0, 0, 0},
    CRNumberEntry{991, IDS_KEY_FILE, T, false, EDefault::traceFile, 0, 0, 0},
    CRNumberEntry{992, IDS_KEY_TARGET, I, false, X, 0, 0, 0},
    CRNumberEntry{993, IDS_KEY_LEVEL, I, false, X, 0, 0, 0},
};

// An integer no INI value is taken to hold: the value is absent.
constexpr int kAbsent = -32768;

// Returns null for a type without a row; the caller must test this before using the entry.
const CRTypeEntry* pFindType(short nType) {
  for (const CRTypeEntry& e : kTypes)
    if (e.nType == nType) return &e;
  return nullptr;
}

// Returns null for an unlisted number. The pointer leads into the constant table, so it stays
// valid and is not to be freed.
const CRNumberEntry* pFindNumber(short nNumber) {
  for (const CRNumberEntry& e : kNumbers)
    if (e.nNumber == nNumber) return &e;
  return nullptr;
}

// Numbers whose stored path gets a closing backslash when read, so that a file name can be
// appended directly. The archive folder, number 15, is not among them and comes back as stored.
bool bIsFolderNumber(short nNumber) {
  return nNumber == 0 || nNumber == 1 || nNumber == 2 || nNumber == 3 || nNumber == 4 || nNumber == 7;
}

// The project and template folders are the setup-first numbers the user may change.
bool bIsWritableSetupFirst(short nNumber) { return nNumber == 2 || nNumber == 4; }

// Leaves an empty text empty: adding a backslash there would turn "no folder" into the root
// folder.
void vAppendBackslash(CString& s) {
  if (!s.IsEmpty() && s.Right(1) != "\\") s += "\\";
}

// The logo default depends on the firm code at the time of the call, so it cannot be a fixed
// catalogue id in kNumbers.
CString sVariantDefaultLogo() { return sGetFirmCode() == "XB" ? "xbroof.jpg" : "Tegvald.bmp"; }

CString sTraceFileDefault() {
  // The program's folder and name, as the stored path the trace writer opens.
  std::error_code ec;
  // The error_code overload reports a failed link lookup in ec instead of throwing; the name then
  // falls back to "tegvald" below.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  CString sFolder = sGetProgramFolder();
  // The stored form uses backslashes. A program folder "/opt/app/" becomes "\opt\app\", loses its
  // last backslash in the next step, and with an executable named "prog" ends as
  // "\opt\app\prog.uts".
  sFolder.Replace("/", "\\");
  // Removes a closing backslash so that the join below puts exactly one between folder and name.
  if (sFolder.Right(1) == "\\") sFolder = sFolder.Left(sFolder.GetLength() - 1);
  return sFolder + "\\" + CString(ec ? "tegvald" : exe.stem().string().c_str()) + ".uts";
}

// Works out the text default on demand. A text id of 0 means the empty text, and kind none gives
// the same.
CString sTextDefault(const CRNumberEntry& n) {
  switch (n.eTextDefault) {
    case EDefault::text:
      return n.nTextDefaultId ? sLoadString(n.nTextDefaultId) : CString();
    case EDefault::logo:
      return sVariantDefaultLogo();
    case EDefault::traceFile:
      return sTraceFileDefault();
    case EDefault::none:
      break;
  }
  return CString();
}

// The catalogue id wins over the number in the row when it is not 0, so the row's own nIntDefault
// is ignored there, as for number 21.
int nIntDefault(const CRNumberEntry& n) {
  return n.nIntDefaultId ? std::atoi(sLoadString(n.nIntDefaultId).c_str()) : n.nIntDefault;
}

// Handles the two KBW types, which have neither table rows nor a setup INI. Folders are read only;
// of the values only number 5 exists. In the refused cases both arguments are left as the caller
// passed them, and on success only the one that applies is set.
void vAccessKbwSetting(short nType, short nNumber, int bRead, CString& sText, int& nValue) {
  if (nType == SETTING_KBW_FOLDERS) {
    if (!bRead) return;
    // The key counts one higher than the setting number: number 1 is looked up as "KBW2", and
    // number 0 as "KBW1".
    CString sFolder = sFindInKbwEnv("ENV", sLoadFormat(IDS_KBW_FOLDER_KEY, nNumber + 1), CString());
    if (sFolder.IsEmpty()) {
      // Number 0 and numbers above 4 share the last branch, the temporary folder.
      const UINT nId = nNumber == 1   ? IDS_KBW_DATA_FOLDER
                       : nNumber == 2 ? IDS_KBW_PROGRAM_FOLDER
                       : nNumber == 3 ? IDS_KBW_PRINT_FOLDER
                       : nNumber == 4 ? IDS_KBW_FOLDER
                                      : IDS_KBW_TEMP_FOLDER;
      sFolder = sLoadString(nId);
    } else {
      // Only a folder found in the environment file needs this; the catalogue defaults already end
      // with a backslash.
      vAppendBackslash(sFolder);
    }
    // Caps the result at 255 characters. The cut comes after the backslash was added, so a longer
    // path loses its end, including that backslash.
    sText = sFolder.Left(255);
    return;
  }
  if (nNumber != 5) return;
  const CString sFile = sGetKbwIniFile(FALSE);
  if (bRead) {
    // A missing key reads as 0, and unlike the table settings this default is not written back.
    nValue = nGetIniInt(sLoadString(IDS_KBW_SETTINGS_SECTION), sLoadString(IDS_KBW_DESIGN_WINDOW_KEY), 0, sFile);
  } else {
    bWriteIniString(sLoadString(IDS_KBW_SETTINGS_SECTION), sLoadString(IDS_KBW_DESIGN_WINDOW_KEY),
                    CString::Formatted("%d", nValue), sFile);
  }
}

}  // namespace

CString sGetProgramIni() { return GetAppIniNames().m_sIniPath; }
CString sGetSetupIniName() { return GetAppIniNames().m_sSetupIni; }

// The single path for table settings in both directions; bRead chooses. On a read the INI value is
// taken if present, otherwise the default, which is also stored in the program INI unless the
// number is setup-first. A read can therefore change the file. For a resolved read both outputs
// are reset, so the one that does not match the kind comes back empty or 0.
void vAccessSetting(short nType, short nNumber, int bRead, CString& sText, int& nValue) {
  if (nType == SETTING_KBW_FOLDERS || nType == SETTING_KBW_VALUES) {
    vAccessKbwSetting(nType, nNumber, bRead, sText, nValue);
    return;
  }
  const CRTypeEntry* pType = pFindType(nType);
  const CRNumberEntry* pNumber = pFindNumber(nNumber);
  // An unknown type or number is ignored silently and leaves sText and nValue untouched, so
  // callers need sensible starting values.
  if (!pType || !pNumber) return;
  // Type 999 holds only the trace settings; its numbers decide the kind.
  EKind eKind = pType->eKind;
  // The number outranks its type. Number 991 under SETTING_TRACE becomes text although the type is
  // integer, and number 11 under SETTING_PRINTING becomes integer although the type is text.
  if (pNumber->eForced == EForced::text) eKind = EKind::text;
  if (pNumber->eForced == EForced::integer) eKind = EKind::integer;
  const CString sSection = pType->nSectionId ? sLoadString(pType->nSectionId) : CString("Settings");
  const CString sKey = sLoadString(pNumber->nKeyId);
  const CString sProgram = sGetProgramIni();
  const CString sSetup = sGetSetupIniName();
  const bool bSetupFirst = pNumber->bSetupFirst;

  if (!bRead) {
    // Numbers 0, 1 and 7 belong to the setup and are dropped here without a message. The project
    // and template folders pass and are written to the program INI, which their read looks at
    // first.
    if (bSetupFirst && !bIsWritableSetupFirst(nNumber)) return;
    if (eKind == EKind::text) {
      bWriteIniString(sSection, sKey, sText, sProgram);
      // Marks the logo as chosen under the newer scheme. Without it the read below would take a
      // saved "tegvald.dxf" for the old default and replace it.
      if (nNumber == 10) bWriteIniString(sSection, "LogoVersion", "101", sProgram);
      nValue = 0;
    } else {
      bWriteIniInt(sSection, sKey, nValue, sProgram);
      sText.Empty();
    }
    return;
  }

  // Nothing is written to the outputs until the lookup is finished; presence is judged by a
  // non-empty text or by a number other than kAbsent.
  CString sFound;
  int nFound = kAbsent;
  bool bFound = false;
  if (eKind == EKind::text) {
    // For the folders the user may change, the program INI comes first so that the user's choice
    // beats the setup's. The other setup-first numbers use the opposite order, and ordinary
    // numbers do not look at the setup INI at all.
    if (bIsWritableSetupFirst(nNumber)) {
      sFound = sGetIniString(sSection, sKey, "", sProgram);
      if (sFound.IsEmpty()) sFound = sGetIniString(sSection, sKey, "", sSetup);
    } else if (bSetupFirst) {
      sFound = sGetIniString(sSection, sKey, "", sSetup);
      if (sFound.IsEmpty()) sFound = sGetIniString(sSection, sKey, "", sProgram);
    } else {
      sFound = sGetIniString(sSection, sKey, "", sProgram);
    }
    // An empty entry counts as missing. A text whose default is empty, such as number 5, is thus
    // looked up and written again on each read until it gets a value.
    bFound = !sFound.IsEmpty();
  } else {
    // kAbsent is passed as the default so that a stored 0 can be told from a missing key. Using 0
    // here would make switched-off settings jump back to a default of 1.
    nFound = nGetIniInt(sSection, sKey, kAbsent, bSetupFirst ? sSetup : sProgram);
    if (bSetupFirst && nFound == kAbsent) nFound = nGetIniInt(sSection, sKey, kAbsent, sProgram);
    bFound = nFound != kAbsent;
  }

  sText.Empty();
  nValue = 0;
  if (bFound) {
    if (eKind == EKind::text) {
      if (bIsFolderNumber(nNumber)) vAppendBackslash(sFound);
      if (nNumber == 10) {
        // A missing LogoVersion counts as 100. With version 100 and a stored "Tegvald.DXF" the
        // firm's default logo is returned; with 101 the stored name stays. Only the returned text
        // changes, not the INI entry.
        const int nLogoVersion = std::atoi(sGetIniString(sSection, "LogoVersion", "100", sProgram).c_str());
        if (nLogoVersion <= 100 && sFound.CompareNoCase("tegvald.dxf") == 0) sFound = sVariantDefaultLogo();
      }
      sText = sFound;
    } else {
      nValue = nFound;
    }
    return;
  }
  if (eKind == EKind::text) {
    sText = sTextDefault(*pNumber);
    // A setup-first default must not be stored: for the project and template folders it would be
    // found first in the program INI from then on and hide a value later entered in the setup INI.
    if (!bSetupFirst) bWriteIniString(sSection, sKey, sText, sProgram);
  } else {
    nValue = nIntDefault(*pNumber);
    if (!bSetupFirst) bWriteIniInt(sSection, sKey, nValue, sProgram);
  }
}

// For a setting of integer kind the text comes back empty; for an unknown one it keeps what the
// caller had in it.
void vGetSettingString(short nType, short nNumber, CString& sText) {
  int nValue = 0;
  vAccessSetting(nType, nNumber, 1, sText, nValue);
}

// Gives 0 for an unknown setting and for one of text kind, so a 0 does not prove that the value is
// stored.
int nGetSetting(short nType, short nNumber) {
  CString sText;
  int nValue = 0;
  vAccessSetting(nType, nNumber, 1, sText, nValue);
  return nValue;
}

// Works on a copy because vAccessSetting takes the text by a changeable reference and empties it
// for integer kinds. The setting must resolve to text: for an integer one the 0 in nValue would be
// written instead.
void vSetSettingString(short nType, short nNumber, const CString& sText) {
  CString sCopy = sText;
  int nValue = 0;
  vAccessSetting(nType, nNumber, 0, sCopy, nValue);
}

// The setting must resolve to the integer kind; for a text one the empty sText would be stored
// over the old entry.
void vSetSetting(short nType, short nNumber, int nValue) {
  CString sText;
  vAccessSetting(nType, nNumber, 0, sText, nValue);
}

namespace {

// The position in this table is the option number used by all option functions, so entries must
// not be reordered. Entry 14's default and entries 15 to 19 are completed by vFillOptionEntries;
// read the table through pGetOptionEntry, which makes sure of that.
CROptionEntry g_Options[kOptionCount] = {
    {"Status", "DisableFilling", 0},
    {"Confirm", "Autofit", 1},
    {"Confirm", "Design", 1},
    {"Printer", "Color", 0},
    {"Settings", "PLM", 0},
    {"Settings", "PrintProd", 0},
    {"Settings", "ArchiveIncludeTmp", 1},
    {"Settings", "ArchiveDeleteOld", 0},
    {"Confirm", "Autonew", 1},
    {"InfoSettings", "HoverHighlightAll2", 1},
    {"InfoSettings", "FullAnimation", 1},
    {"Printer", "ShowZedArevar", 0},
    {"Settings", "DrawOnDimSave", 1},
    {"Settings", "DrawOnAutoNew", 1},
    {"Settings", "AppendCode", 0},
    {"", "", 0},
    {"", "", 0},
    {"", "", 0},
    {"", "", 0},
    {"", "", 0},
};
// The current values, 0 or 1 when set by the functions here. All are 0 until vReadOptions has run,
// even for options whose default is 1.
BYTE g_abOptions[kOptionCount] = {};
bool g_bOptionsFilled = false;

// Completes the table once; later calls return at the flag. It runs on first use rather than at
// static initialisation, since it needs the string catalogue.
void vFillOptionEntries() {
  if (g_bOptionsFilled) return;
  g_bOptionsFilled = true;
  g_Options[14].nDefault = std::atoi(sLoadString(IDS_DEFAULT_APPEND_CODE).c_str());
  const char* const apszKeys[] = {"CassettesIncludeDim", "CassettesIncludeDimCenterLine",
                                  "CassettesIncludeDimDeckingSize", "CassettesIncludeDimCassetteSize",
                                  "CassettesIncludeDimDiagonalContent"};
  // The five keys go to entries 15 to 19, all in section "Export" and off by default. snprintf
  // with the field's size keeps the copy within the entry and terminated.
  for (int i = 0; i < 5; ++i) {
    CROptionEntry& e = g_Options[15 + i];
    std::snprintf(e.szSection, sizeof e.szSection, "%s", "Export");
    std::snprintf(e.szKey, sizeof e.szKey, "%s", apszKeys[i]);
    e.nDefault = 0;
  }
}

}  // namespace

// Hands out the live array: a change made through the pointer is seen by bGetOption at once but
// does not reach the INI file.
BYTE* pGetOptions() { return g_abOptions; }

// The index is not checked here, so n must lie between 0 and kOptionCount - 1; the callers in this
// file ensure that.
const CROptionEntry* pGetOptionEntry(int n) {
  vFillOptionEntries();
  return &g_Options[n];
}

// Replaces all values in memory with those of the program INI, dropping changes made only through
// pGetOptions. Defaults are used but not written back.
void vReadOptions() {
  const CString sProgram = sGetProgramIni();
  for (int n = 0; n < kOptionCount; ++n) {
    const CROptionEntry* p = pGetOptionEntry(n);
    // Any number other than 0 counts as on, so a stored 5 is held as 1.
    g_abOptions[n] = nGetIniInt(p->szSection, p->szKey, p->nDefault, sProgram) != 0 ? 1 : 0;
  }
}

// An index out of range reads as off.
bool bGetOption(int n) { return n >= 0 && n < kOptionCount && g_abOptions[n] != 0; }

// Changes memory and file together, so a later vReadOptions finds the same value. An index out of
// range changes neither.
void vSetOption(int n, bool bValue) {
  if (n < 0 || n >= kOptionCount) return;
  g_abOptions[n] = bValue ? 1 : 0;
  const CROptionEntry* p = pGetOptionEntry(n);
  bWriteIniString(p->szSection, p->szKey, CString::Formatted("%i", bValue ? 1 : 0), sGetProgramIni());
}

// Out of range this does nothing, because the setter rejects the index that the getter reported as
// off.
void vToggleOption(int n) { vSetOption(n, !bGetOption(n)); }

// Parses "red,green,blue" from the program INI. "255,128,0" gives 255, leaves "128,0", gives 128
// and leaves "0" for the last part. The default applies only when the entry is missing or empty;
// parts that are not numbers become 0.
COLORREF nGetIniColour(const CString& sSection, const CString& sKey, COLORREF nDefault) {
  CString sText = sGetIniString(sSection, sKey, "", sGetProgramIni());
  if (sText.IsEmpty()) return nDefault;
  int anParts[3] = {0, 0, 0};
  for (int& nPart : anParts) {
    const int nComma = sText.Find(',');
    // The rest is not consumed, so it serves again: "10,20" gives 10, 20, 20, and a single "7"
    // gives the grey 7, 7, 7.
    if (nComma < 0) {
      // Without a comma left the rest gives this number and every later one.
      nPart = std::atoi(sText.c_str());
      continue;
    }
    nPart = std::atoi(sText.Left(nComma).c_str());
    sText = sText.Mid(nComma + 1);
  }
  return RGB(anParts[0], anParts[1], anParts[2]);
}

// Writes the order red, green, blue that nGetIniColour expects, so a colour survives the round
// trip.
void vWriteIniColour(const CString& sSection, const CString& sKey, COLORREF nColour) {
  const CString sValue = CString::Formatted("%i,%i,%i", GetRValue(nColour), GetGValue(nColour), GetBValue(nColour));
  bWriteIniString(sSection, sKey, sValue, sGetProgramIni());
}

COLORREF nGetIniColourById(UINT nSectionId, UINT nKeyId, COLORREF nDefault) {
  return nGetIniColour(sLoadString(nSectionId), sLoadString(nKeyId), nDefault);
}

void vWriteIniColourById(UINT nSectionId, UINT nKeyId, COLORREF nColour) {
  vWriteIniColour(sLoadString(nSectionId), sLoadString(nKeyId), nColour);
}

// The number of null arguments decides what bWriteIniString does: all three null flush the file, a
// null key removes the section, and a null text removes one key.
void vFlushIniFile(const CString& sFile) { bWriteIniString(nullptr, nullptr, nullptr, sFile); }

void vDeleteIniSection(const CString& sFile, const CString& sSection) {
  bWriteIniString(sSection, nullptr, nullptr, sFile);
}

// Passes null rather than an empty text, since the aim is to remove the key and not to store an
// empty value.
void vDeleteIniKey(const CString& sFile, const CString& sSection, const CString& sKey) {
  bWriteIniString(sSection, sKey, nullptr, sFile);
}

void vDeleteIniKeyById(const CString& sFile, UINT nSectionId, UINT nKeyId) {
  vDeleteIniKey(sFile, sLoadString(nSectionId), sLoadString(nKeyId));
}

// Starts from an empty text, so an unknown number gives an empty result. As with other reads, a
// missing folder entry may be written to the program INI with its default.
CString sGetFolderSetting(short nNumber) {
  CString s;
  vGetSettingString(SETTING_FOLDERS, nNumber, s);
  return s;
}
