/*
 * Turns the program's arguments into names set on the application object at once and into fields
 * that tell what to open or run. vParse lets bIsFlagText sort each argument, strips the leading
 * sign of a flag and calls ParseParam, which splits it at "=" and compares the key in any case.
 * What matches no key goes to vParseStandard, where an unknown flag has no effect.
 */
#include "app/cmdline.h"

#include <filesystem>
#include <string_view>

#include "app/vogapp.h"

namespace {

// The flag's text split at every "=", empty pieces kept.
CStringArray SplitAtEquals(const CString& s) {
  // There is at least one piece, so the caller may read pieces[0] unchecked: "r" gives "r", and
  // "test=" gives "test" and an empty text.
  CStringArray pieces;
  int nStart = 0;
  for (;;) {
    const int nAt = s.Find('=', nStart);
    if (nAt < 0) {
      pieces.Add(s.Mid(nStart));
      return pieces;
    }
    pieces.Add(s.Mid(nStart, nAt - nStart));
    nStart = nAt + 1;
  }
}

// The text must be longer than the prefix, so "t:" without a folder does not match.
bool bStartsNoCase(const CString& s, const char* pszPrefix) {
  const CString prefix(pszPrefix);
  return s.GetLength() > prefix.GetLength() && s.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

}  // namespace

void CRCmdLineInfo::ParseParam(const char* pszParam, bool bFlag, bool) {
  const CString sParam(pszParam);
  if (!bFlag) {
    m_asParams.Add(sParam);
    vParseStandard(sParam, false);
    return;
  }
  const CStringArray pieces = SplitAtEquals(sParam);
  const CString& sKey = pieces[0];
  const bool bValue = pieces.GetSize() > 1;
  const CString sValue = bValue ? pieces[1] : CString();
  const auto is = [&](const char* pszName) { return sKey.CompareNoCase(pszName) == 0; };

  if (bValue && is("kbwlang")) {
    m_pApp->vSetKbwLanguage(sValue);
  } else if (bValue && is("voglang")) {
    m_pApp->vSetResDllName(sValue);
  } else if (bValue && is("vogini")) {
    m_pApp->vSetIniName(sValue);
  } else if (bValue && is("vogsetupini")) {
    m_pApp->vSetSetupIniName(sValue);
  } else if (bValue && is("kbwini")) {
    m_pApp->vSetKbwIniName(sValue);
  } else if (bValue && is("kbwsetupini")) {
    m_pApp->vSetKbwSetupIniName(sValue);
  } else if (is("r")) {
    m_bReopen = 1;
  } else if (bValue && is("test")) {
    m_sTestScript = sValue;
  } else if (bValue && is("output")) {
    m_sTestOutput = sValue;
  } else if (is("noguide")) {
    m_bNoGuide = 1;
  } else if (is("vogmacro")) {
    m_bVogMacro = 1;
    m_sMacroFile = sValue;
  } else if (bStartsNoCase(sKey, "t:")) {
    m_sBatchFolder = sKey.Mid(2);
    m_nBatchKind = 0;
  } else if (bStartsNoCase(sKey, "tCNC:")) {
    m_sBatchFolder = sKey.Mid(5);
    m_nBatchKind = 1;
  } else {
    vParseStandard(sKey, true);
  }
}

// The first plain argument becomes the file to open; later ones are kept only in m_asParams.
void CRCmdLineInfo::vParseStandard(const CString& sParam, bool bFlag) {
  // Flags the standard parsing does not know are dropped.
  if (bFlag || !m_strFileName.IsEmpty()) return;
  m_strFileName = sParam;
  m_nShellCommand = FileOpen;
}

// "/vogini=/etc/a.ini" is a flag, as its further "/" comes after the "="; "/home/a" is a path
// because of its second "/". "/tmp" has none, so it is a path only when it exists.
bool bIsFlagText(const char* psz) {
  if (psz[0] == '-') return true;
  if (psz[0] != '/') return false;
  // Absolute paths begin with "/" here: a flag has no further "/" before its
  // value, and names no existing file.
  const std::string_view text(psz + 1);
  const size_t nValue = text.find_first_of("=:");
  if (text.substr(0, nValue).find('/') != std::string_view::npos) return false;
  std::error_code ec;
  return !std::filesystem::exists(psz, ec);
}

void CRCmdLineInfo::vParse(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* psz = argv[i];
    const bool bFlag = bIsFlagText(psz);
    ParseParam(bFlag ? psz + 1 : psz, bFlag, i == argc - 1);
  }
}
