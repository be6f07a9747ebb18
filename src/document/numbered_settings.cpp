#include "document/numbered_settings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/ini.h"
#include "platform/resources.h"
#include "util/format.h"
#include "util/host.h"
#include "util/kbwenv.h"

namespace {

enum class EKind { text, integer };

struct CRTypeEntry {
  short nType;
  UINT nSectionId;  // 0: the fixed section "Settings"
  EKind eKind;
};

constexpr std::array kTypes = {
    CRTypeEntry{SETTING_FOLDERS, 62654, EKind::text},     CRTypeEntry{SETTING_PRINTING, 62665, EKind::text},
    CRTypeEntry{SETTING_MISC, 0, EKind::integer},         CRTypeEntry{SETTING_VIEW, 62503, EKind::integer},
    CRTypeEntry{SETTING_SAVE, 62670, EKind::integer},     CRTypeEntry{SETTING_CUTBILL, 62968, EKind::integer},
    CRTypeEntry{SETTING_CALCULATION, 63092, EKind::text}, CRTypeEntry{SETTING_TRACE, 62498, EKind::integer},
};

enum class EForced { none, text, integer };
// How the text default is made, besides a catalogue text.
enum class EDefault { none, text, logo, traceFile };

struct CRNumberEntry {
  short nNumber;
  UINT nKeyId;
  EForced eForced;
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

constexpr std::array kNumbers = {
    CRNumberEntry{0, 62656, N, true, D, 62649, 0, 0},
    CRNumberEntry{1, 62657, N, true, D, 62650, 0, 0},
    CRNumberEntry{2, 62658, N, true, D, 62651, 0, 0},
    CRNumberEntry{3, 62659, N, false, D, 62652, 0, 0},
    CRNumberEntry{4, 62660, N, true, D, 62655, 0, 0},
    CRNumberEntry{5, 62661, N, false, D, 0, 0, 0},
    CRNumberEntry{6, 62662, N, false, D, 0, 0, 0},
    CRNumberEntry{7, 63095, N, true, D, 63096, 0, 0},
    CRNumberEntry{8, 62885, N, false, D, 62213, 0, 0},
    CRNumberEntry{9, 64725, N, false, D, 62212, 0, 0},
    CRNumberEntry{10, 62664, N, false, EDefault::logo, 0, 0, 0},
    CRNumberEntry{11, 62663, I, false, X, 0, 0, 0},
    CRNumberEntry{12, 62668, N, false, D, 0, 0, 0},
    CRNumberEntry{13, 62667, N, false, D, 0, 0, 0},
    CRNumberEntry{14, 64247, I, false, X, 0, 0, 0},
    CRNumberEntry{15, 64795, N, false, D, 64796, 0, 0},
    CRNumberEntry{16, 64927, I, false, X, 0, 1, 0},
    CRNumberEntry{17, 62040, I, false, X, 0, 0, 0},
    CRNumberEntry{21, 64696, I, false, X, 0, 0, 64697},
    CRNumberEntry{30, 64704, N, false, D, 0, 1, 0},
    CRNumberEntry{31, 62504, N, false, D, 0, 1, 0},
    CRNumberEntry{32, 62505, N, false, D, 0, 1, 0},
    CRNumberEntry{33, 62507, N, false, D, 0, 1, 0},
    CRNumberEntry{34, 62506, N, false, D, 0, 1, 0},
    CRNumberEntry{35, 63033, N, false, D, 0, 1, 0},
    CRNumberEntry{36, 63114, N, false, D, 0, 0, 0},
    CRNumberEntry{37, 64168, N, false, D, 0, 100, 0},
    CRNumberEntry{39, 64518, N, false, D, 0, 0, 0},
    CRNumberEntry{50, 62672, N, false, D, 0, 1, 0},
    CRNumberEntry{51, 62689, N, false, D, 0, 1, 0},
    CRNumberEntry{52, 62889, N, false, D, 0, 3, 0},
    CRNumberEntry{53, 62890, N, false, D, 0, 10, 0},
    CRNumberEntry{54, 62891, N, false, D, 0, 1, 0},
    CRNumberEntry{55, 62671, T, false, D, 0, 0, 0},
    CRNumberEntry{56, 62142, N, false, D, 0, 5, 0},
    CRNumberEntry{60, 62969, N, false, D, 0, 0, 0},
    CRNumberEntry{61, 62970, N, false, D, 0, 0, 0},
    CRNumberEntry{62, 63141, N, false, D, 0, 0, 0},
    CRNumberEntry{63, 63142, N, false, D, 0, 0, 0},
    CRNumberEntry{64, 64178, N, false, D, 0, 0, 0},
    CRNumberEntry{65, 64222, N, false, D, 0, 1, 0},
    CRNumberEntry{66, 64446, N, false, D, 0, 0, 0},
    CRNumberEntry{67, 64447, N, false, D, 0, 0, 0},
    CRNumberEntry{68, 64578, N, false, D, 0, 0, 0},
    CRNumberEntry{69, 64647, N, false, D, 0, 0, 0},
    CRNumberEntry{70, 64646, N, false, D, 0, 1, 0},
    CRNumberEntry{71, 63093, N, false, D, 0, 0, 0},
    CRNumberEntry{72, 63094, N, false, D, 0, 0, 0},
    CRNumberEntry{73, 64931, N, false, D, 0, 0, 0},
    CRNumberEntry{74, 65132, N, false, D, 0, 0, 0},
    CRNumberEntry{75, 65141, N, false, D, 0, 0, 0},
    CRNumberEntry{76, 65167, N, false, D, 0, 0, 0},
    CRNumberEntry{77, 65467, N, false, D, 0, 0, 0},
    CRNumberEntry{78, 62200, N, false, D, 0, 3, 0},
    CRNumberEntry{79, 62199, N, false, D, 0, 3, 0},
    CRNumberEntry{80, 62108, N, false, D, 0, 0, 0},
    CRNumberEntry{81, 62107, N, false, D, 0, 0, 0},
    CRNumberEntry{82, 62045, N, false, D, 0, 0, 0},
    CRNumberEntry{110, 64660, N, false, D, 0, 0, 0},
    CRNumberEntry{990, 62499, T, false, D, 0, 0, 0},
    CRNumberEntry{991, 62500, T, false, EDefault::traceFile, 0, 0, 0},
    CRNumberEntry{992, 62501, I, false, X, 0, 0, 0},
    CRNumberEntry{993, 62502, I, false, X, 0, 0, 0},
};

// An integer no INI value is taken to hold: the value is absent.
constexpr int kAbsent = -32768;

const CRTypeEntry* pFindType(short nType) {
  for (const CRTypeEntry& e : kTypes)
    if (e.nType == nType) return &e;
  return nullptr;
}

const CRNumberEntry* pFindNumber(short nNumber) {
  for (const CRNumberEntry& e : kNumbers)
    if (e.nNumber == nNumber) return &e;
  return nullptr;
}

bool bIsFolderNumber(short nNumber) {
  return nNumber == 0 || nNumber == 1 || nNumber == 2 || nNumber == 3 || nNumber == 4 || nNumber == 7;
}

// The project and template folders are the setup-first numbers the user may change.
bool bIsWritableSetupFirst(short nNumber) { return nNumber == 2 || nNumber == 4; }

void vAppendBackslash(CString& s) {
  if (!s.IsEmpty() && s.Right(1) != "\\") s += "\\";
}

CString sVariantDefaultLogo() { return sGetFirmCode() == "XB" ? "xbroof.jpg" : "Tegvald.bmp"; }

CString sTraceFileDefault() {
  // The program's folder and name, as the stored path the trace writer opens.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  CString sFolder = sGetProgramFolder();
  sFolder.Replace("/", "\\");
  if (sFolder.Right(1) == "\\") sFolder = sFolder.Left(sFolder.GetLength() - 1);
  return sFolder + "\\" + CString(ec ? "tegvald" : exe.stem().string().c_str()) + ".uts";
}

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

int nIntDefault(const CRNumberEntry& n) {
  return n.nIntDefaultId ? std::atoi(sLoadString(n.nIntDefaultId).c_str()) : n.nIntDefault;
}

void vAccessKbwSetting(short nType, short nNumber, int bRead, CString& sText, int& nValue) {
  if (nType == SETTING_KBW_FOLDERS) {
    if (!bRead) return;
    CString sFolder = sFindInKbwEnv("ENV", sLoadFormat(62646, nNumber + 1), CString());
    if (sFolder.IsEmpty()) {
      const UINT nId = nNumber == 1   ? 62643
                       : nNumber == 2 ? 62644
                       : nNumber == 3 ? 62645
                       : nNumber == 4 ? 62666
                                      : 63109;
      sFolder = sLoadString(nId);
    } else {
      vAppendBackslash(sFolder);
    }
    sText = sFolder.Left(255);
    return;
  }
  if (nNumber != 5) return;
  const CString sFile = sGetKbwIniFile(FALSE);
  if (bRead) {
    nValue = nGetIniInt(sLoadString(63022), sLoadString(63023), 0, sFile);
  } else {
    bWriteIniString(sLoadString(63022), sLoadString(63023), CString::Formatted("%d", nValue), sFile);
  }
}

}  // namespace

CString sGetProgramIni() { return GetAppIniNames().m_sIniPath; }
CString sGetSetupIniName() { return GetAppIniNames().m_sSetupIni; }

void vAccessSetting(short nType, short nNumber, int bRead, CString& sText, int& nValue) {
  if (nType == SETTING_KBW_FOLDERS || nType == SETTING_KBW_VALUES) {
    vAccessKbwSetting(nType, nNumber, bRead, sText, nValue);
    return;
  }
  const CRTypeEntry* pType = pFindType(nType);
  const CRNumberEntry* pNumber = pFindNumber(nNumber);
  if (!pType || !pNumber) return;
  // Type 999 holds only the trace settings; its numbers decide the kind.
  EKind eKind = pType->eKind;
  if (pNumber->eForced == EForced::text) eKind = EKind::text;
  if (pNumber->eForced == EForced::integer) eKind = EKind::integer;
  const CString sSection = pType->nSectionId ? sLoadString(pType->nSectionId) : CString("Settings");
  const CString sKey = sLoadString(pNumber->nKeyId);
  const CString sProgram = sGetProgramIni();
  const CString sSetup = sGetSetupIniName();
  const bool bSetupFirst = pNumber->bSetupFirst;

  if (!bRead) {
    if (bSetupFirst && !bIsWritableSetupFirst(nNumber)) return;
    if (eKind == EKind::text) {
      bWriteIniString(sSection, sKey, sText, sProgram);
      if (nNumber == 10) bWriteIniString(sSection, "LogoVersion", "101", sProgram);
      nValue = 0;
    } else {
      bWriteIniInt(sSection, sKey, nValue, sProgram);
      sText.Empty();
    }
    return;
  }

  CString sFound;
  int nFound = kAbsent;
  bool bFound = false;
  if (eKind == EKind::text) {
    if (bIsWritableSetupFirst(nNumber)) {
      sFound = sGetIniString(sSection, sKey, "", sProgram);
      if (sFound.IsEmpty()) sFound = sGetIniString(sSection, sKey, "", sSetup);
    } else if (bSetupFirst) {
      sFound = sGetIniString(sSection, sKey, "", sSetup);
      if (sFound.IsEmpty()) sFound = sGetIniString(sSection, sKey, "", sProgram);
    } else {
      sFound = sGetIniString(sSection, sKey, "", sProgram);
    }
    bFound = !sFound.IsEmpty();
  } else {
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
    if (!bSetupFirst) bWriteIniString(sSection, sKey, sText, sProgram);
  } else {
    nValue = nIntDefault(*pNumber);
    if (!bSetupFirst) bWriteIniInt(sSection, sKey, nValue, sProgram);
  }
}

void vGetSettingString(short nType, short nNumber, CString& sText) {
  int nValue = 0;
  vAccessSetting(nType, nNumber, 1, sText, nValue);
}

int nGetSetting(short nType, short nNumber) {
  CString sText;
  int nValue = 0;
  vAccessSetting(nType, nNumber, 1, sText, nValue);
  return nValue;
}

void vSetSettingString(short nType, short nNumber, const CString& sText) {
  CString sCopy = sText;
  int nValue = 0;
  vAccessSetting(nType, nNumber, 0, sCopy, nValue);
}

void vSetSetting(short nType, short nNumber, int nValue) {
  CString sText;
  vAccessSetting(nType, nNumber, 0, sText, nValue);
}

namespace {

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
BYTE g_abOptions[kOptionCount] = {};
bool g_bOptionsFilled = false;

void vFillOptionEntries() {
  if (g_bOptionsFilled) return;
  g_bOptionsFilled = true;
  g_Options[14].nDefault = std::atoi(sLoadString(61933).c_str());
  const char* const apszKeys[] = {"CassettesIncludeDim", "CassettesIncludeDimCenterLine",
                                  "CassettesIncludeDimDeckingSize", "CassettesIncludeDimCassetteSize",
                                  "CassettesIncludeDimDiagonalContent"};
  for (int i = 0; i < 5; ++i) {
    CROptionEntry& e = g_Options[15 + i];
    std::snprintf(e.szSection, sizeof e.szSection, "%s", "Export");
    std::snprintf(e.szKey, sizeof e.szKey, "%s", apszKeys[i]);
    e.nDefault = 0;
  }
}

}  // namespace

BYTE* pGetOptions() { return g_abOptions; }

const CROptionEntry* pGetOptionEntry(int n) {
  vFillOptionEntries();
  return &g_Options[n];
}

void vReadOptions() {
  const CString sProgram = sGetProgramIni();
  for (int n = 0; n < kOptionCount; ++n) {
    const CROptionEntry* p = pGetOptionEntry(n);
    g_abOptions[n] = nGetIniInt(p->szSection, p->szKey, p->nDefault, sProgram) != 0 ? 1 : 0;
  }
}

bool bGetOption(int n) { return n >= 0 && n < kOptionCount && g_abOptions[n] != 0; }

void vSetOption(int n, bool bValue) {
  if (n < 0 || n >= kOptionCount) return;
  g_abOptions[n] = bValue ? 1 : 0;
  const CROptionEntry* p = pGetOptionEntry(n);
  bWriteIniString(p->szSection, p->szKey, CString::Formatted("%i", bValue ? 1 : 0), sGetProgramIni());
}

void vToggleOption(int n) { vSetOption(n, !bGetOption(n)); }

COLORREF nGetIniColour(const CString& sSection, const CString& sKey, COLORREF nDefault) {
  CString sText = sGetIniString(sSection, sKey, "", sGetProgramIni());
  if (sText.IsEmpty()) return nDefault;
  int anParts[3] = {0, 0, 0};
  for (int& nPart : anParts) {
    const int nComma = sText.Find(',');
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

void vFlushIniFile(const CString& sFile) { bWriteIniString(nullptr, nullptr, nullptr, sFile); }

void vDeleteIniSection(const CString& sFile, const CString& sSection) {
  bWriteIniString(sSection, nullptr, nullptr, sFile);
}

void vDeleteIniKey(const CString& sFile, const CString& sSection, const CString& sKey) {
  bWriteIniString(sSection, sKey, nullptr, sFile);
}

void vDeleteIniKeyById(const CString& sFile, UINT nSectionId, UINT nKeyId) {
  vDeleteIniKey(sFile, sLoadString(nSectionId), sLoadString(nKeyId));
}
