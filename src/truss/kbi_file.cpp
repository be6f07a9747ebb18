/*
 * Reads and writes single values of INI files for the truss code and turns their text into checked
 * numbers. CRKbiFile keeps only a path and goes back to the file on each call; its number reads
 * test that the file exists, fetch the raw text and pass it to the strict parsers. Some section
 * and key names come from the string catalogue, with built-in names as fallback. vReadLadderValues
 * combines these reads over two files, where the exchange file's "Dim" decides whether the
 * settings file is asked at all.
 */
#include "truss/kbi_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "util/fileexists.h"
#include "util/log.h"

namespace {

CString sCatalogueName(UINT nId, const char* pszFallback) {
  // An empty catalogue text counts as missing too, so the fallback covers both cases.
  const char* psz = pszGetCatalogueText(nId);
  return psz && *psz ? CString(psz) : CString(pszFallback);
}

const char* pszSkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  // Stops at the terminating zero at the latest, so a caller can test the character returned to
  // learn whether anything but blanks is left.
  return p;
}

// The pieces of a comma-separated text, each trimmed.
std::vector<CString> Pieces(const CString& text) {
  // Empty pieces are kept: "2, ,600" gives "2", "" and "600", and an empty text gives one empty
  // piece.
  std::vector<CString> out;
  CString rest = text;
  while (true) {
    const int n = rest.Find(',');
    CString piece = n < 0 ? rest : rest.Left(n);
    piece.Trim();
    out.push_back(piece);
    if (n < 0) break;
    rest = rest.Mid(n + 1);
  }
  return out;
}

void vLogBadValue(const CString& sPath, const char* pszSection, const char* pszKey, const CString& sText,
                  const char* pszKind) {
  vWriteLog(kLogLevelMiddle, CString::Formatted("Truss exchange file %s: [%s] %s = \"%s\" is not %s.", sPath,
                                                pszSection, pszKey, sText, pszKind));
}

}  // namespace

bool bParseKbiInt(const CString& sText, int& nOut) {
  const char* psz = pszSkipBlanks(sText.c_str());
  if (!*psz) return false;
  char* pEnd = nullptr;
  // strtoll reports an overflow through errno and does not clear it, so an ERANGE left by an
  // earlier call would refuse a good number.
  errno = 0;
  const long long n = std::strtoll(psz, &pEnd, 10);
  // The whole text must be used up: "12 " passes, "12.5" fails on the ".5" left over. The 64-bit
  // result is compared with the int range before the cast, so "3000000000" is refused, not
  // wrapped.
  if (pEnd == psz || errno == ERANGE || *pszSkipBlanks(pEnd) != '\0' || n < INT_MIN || n > INT_MAX) return false;
  nOut = static_cast<int>(n);
  return true;
}

bool bParseKbiReal(const CString& sText, double& dOut) {
  const char* psz = pszSkipBlanks(sText.c_str());
  if (!*psz) return false;
  char* pEnd = nullptr;
  const double d = std::strtod(psz, &pEnd);
  // The finite test refuses "inf" and "nan", which strtod accepts, and "1e999", which it turns
  // into infinity.
  if (pEnd == psz || *pszSkipBlanks(pEnd) != '\0' || !std::isfinite(d)) return false;
  dOut = d;
  return true;
}

bool CRKbiFile::bExists() const { return !m_sPath.IsEmpty() && bFileExists(m_sPath); }

bool CRKbiFile::bReadInt(const char* pszSection, const char* pszKey, int nDefault, int& nOut) const {
  if (!bExists()) {
    vWriteLog(kLogLevelLow, CString::Formatted("Truss exchange file %s is missing.", m_sPath));
    return false;
  }
  // With "" as the default, a missing key and a key without text look the same; both give nDefault
  // and count as success.
  const CString text = sGetIniString(pszSection, pszKey, "", m_sPath);
  if (text.IsEmpty()) {
    nOut = nDefault;
    return true;
  }
  if (!bParseKbiInt(text, nOut)) {
    vLogBadValue(m_sPath, pszSection, pszKey, text, "a whole number");
    return false;
  }
  return true;
}

bool CRKbiFile::bReadReal(const char* pszSection, const char* pszKey, double dDefault, double& dOut) const {
  if (!bExists()) {
    vWriteLog(kLogLevelLow, CString::Formatted("Truss exchange file %s is missing.", m_sPath));
    return false;
  }
  const CString text = sGetIniString(pszSection, pszKey, "", m_sPath);
  if (text.IsEmpty()) {
    dOut = dDefault;
    return true;
  }
  // The parser writes dOut only on success, so a damaged text leaves the caller's value alone.
  if (!bParseKbiReal(text, dOut)) {
    vLogBadValue(m_sPath, pszSection, pszKey, text, "a number");
    return false;
  }
  return true;
}

CString CRKbiFile::sReadText(const char* pszSection, const char* pszKey, int nMax) const {
  // A limit of zero or less must end here: a negative one would become a huge size in the cast
  // below.
  if (!bExists() || nMax <= 0) return CString();
  std::vector<char> buffer(static_cast<size_t>(nMax) + 1, '\0');
  nGetIniString(pszSection, pszKey, "", buffer.data(), nMax + 1, m_sPath);
  return CString(buffer.data());
}

bool CRKbiFile::bWriteText(const char* pszSection, const char* pszKey, const char* pszValue) const {
  // Unlike the reads, this does not ask whether the file exists, since writing may create it; only
  // an empty path is refused.
  return !m_sPath.IsEmpty() && bWriteIniString(pszSection, pszKey, pszValue, m_sPath);
}

CString sKbiResultSection() { return sCatalogueName(IDS_KBI_RESULT_SECTION, "Result"); }
CString sKbiStatusKey() { return sCatalogueName(IDS_KBI_STATUS_KEY, "Status"); }
CString sKbiTrussSection() { return sCatalogueName(IDS_KBI_TRUSS_SECTION, "Geo_Kbw"); }
CString sKbiCheckKey() { return sCatalogueName(IDS_KBI_PLATE_COUNT_KEY, "Plate_no"); }
CString sKbiMemberCountKey() { return sCatalogueName(IDS_KBI_MEMBER_COUNT_KEY, "Member_no"); }
// Splits the format around its number: "Member_%d" becomes "Member_" and "". The fallback is split
// without a check, so it must hold a "%d" itself.
CRKbiNumberedKeys::CRKbiNumberedKeys(UINT nId, const char* pszFallback) {
  // The catalogue's format, used only when it holds one "%d" and no other
  // conversion: a damaged catalogue must not steer the formatting.
  const CString sFormat = sCatalogueName(nId, pszFallback);
  const std::string& f = sFormat.str();
  const size_t at = f.find('%');
  // "%5d" fails because the two characters at the first percent sign are "%5"; a second percent
  // sign anywhere, even in "%%", fails too.
  const bool bSafe = at != std::string::npos && f.compare(at, 2, "%d") == 0 && f.find('%', at + 1) == std::string::npos;
  const std::string use = bSafe ? f : std::string(pszFallback);
  const size_t k = use.find("%d");
  m_sBefore = use.substr(0, k);
  m_sAfter = use.substr(k + 2);
}

const char* CRKbiNumberedKeys::pszKey(int n) {
  // Sixteen characters hold every 32-bit int, whose longest text has eleven with the sign.
  char digits[16];
  const auto [pEnd, ec] = std::to_chars(digits, digits + sizeof digits, n);
  m_sKey.assign(m_sBefore).append(digits, ec == std::errc() ? pEnd : digits).append(m_sAfter);
  return m_sKey.c_str();
}

CRKbiNumberedKeys KbiMemberKeys() { return CRKbiNumberedKeys(IDS_KBI_MEMBER_KEY_FORMAT, "Member_%d"); }

// Looks up and splits the format on each call; a loop over many members does that once by keeping
// one KbiMemberKeys object.
CString sKbiMemberKey(int n) { return KbiMemberKeys().sKey(n); }
CRKbiNumberedKeys KbiPlateKeys() { return CRKbiNumberedKeys(IDS_KBI_PLATE_KEY_FORMAT, "Plate_%d"); }
CString sKbiPlateKey(int n) { return KbiPlateKeys().sKey(n); }

void vReadLadderValues(const CString& sKbiPath, const CString& sKbwIni, CRLadderValues& values) {
  const CRKbiFile kbi(sKbiPath);
  if (!kbi.bExists()) return;
  // Read as text so that a missing "Follow" keeps the caller's value; "HorTC" below becomes 1 when
  // its key is missing.
  const CString sFollow = kbi.sReadText("Ladder", "Follow", 255);
  int n = 0;
  if (!sFollow.IsEmpty()) {
    if (bParseKbiInt(sFollow, n))
      values.bFollow = n != 0;
    else
      vLogBadValue(sKbiPath, "Ladder", "Follow", sFollow, "a whole number");
  }
  if (kbi.bReadInt("Ladder", "HorTC", 1, n)) values.bHorTC = n != 0;
  const CString sDim = sGetIniString("Ladder", "Dim", "", sKbiPath);
  if (!sDim.IsEmpty()) {
    const std::vector<CString> pieces = Pieces(sDim);
    if (pieces.size() < 3) return;
    // All three or none: a damaged entry leaves the ladder as it was.
    int nRafters = 0;
    double dWidth = 0;
    double dCtrs = 0;
    if (!bParseKbiInt(pieces[0], nRafters) || !bParseKbiReal(pieces[1], dWidth) || !bParseKbiReal(pieces[2], dCtrs)) {
      vLogBadValue(sKbiPath, "Ladder", "Dim", sDim, "three numbers");
      return;
    }
    values.nRafters = nRafters;
    // A width of less than 1 in size, such as 0, keeps the caller's; for a ladder made by
    // CRLadderMap that is the ply thickness.
    if (std::fabs(dWidth) >= 1) values.dWidth = dWidth;
    values.dNoggCtrs = dCtrs;
    return;
  }
  if (sKbwIni.IsEmpty()) return;
  const CRKbiFile kbw(sKbwIni);
  if (!kbw.bExists()) return;
  // The current value serves as the default, so a missing key changes nothing.
  if (kbw.bReadInt("Gable_Ladder", "DefLadRafters", values.nRafters, n)) values.nRafters = n;
  const CString sCtrs = sGetIniString("Gable_Ladder", "DefLadNoggCtrs", "", sKbwIni);
  double d = 0;
  if (!sCtrs.IsEmpty()) {
    if (bParseKbiReal(sCtrs, d))
      values.dNoggCtrs = d;
    else
      vLogBadValue(sKbwIni, "Gable_Ladder", "DefLadNoggCtrs", sCtrs, "a number");
  }
}
