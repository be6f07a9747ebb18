/*
 * Reads prices from text and refuses anything that is not a plain number from 0 up. Both
 * eReadDesignPrices and bParseMetalWorkPrice send their values through bParseQuoPrice and put
 * their own context in front of its reason. Each fills its results only after all its numbers have
 * parsed, so a caller never gets a half-read set.
 */
#include "printing/quote/quote_prices.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "document/vogdoc.h"
#include "platform/ini.h"
#include "util/fileexists.h"

namespace {

// Indexed by ERQuoFigure, so the order must match that enum; a swapped pair would file prices
// under the wrong figure.
constexpr const char* kKeys[kFigCount] = {"Timber",   "Plate",   "Treat", "PressSetup",  "PressTime",
                                          "CutSetup", "CutTime", "Area",  "OpeningArea", "Total"};

CString sTrimmed(const CString& s) {
  CString t = s;
  t.Trim();
  return t;
}

}  // namespace

const char* pszQuoFigureKey(int nFigure) { return nFigure >= 0 && nFigure < kFigCount ? kKeys[nFigure] : ""; }

bool bParseQuoPrice(const CString& sValue, double& dOut, CString& sReason) {
  dOut = 0;
  const CString s = sTrimmed(sValue);
  if (s.IsEmpty()) return true;
  // Digits with at most one point, nothing else: an exponent or a comma would
  // be read differently by the design program.
  const std::string text(s.c_str());
  size_t i = 0;
  // A sign is let through here so that "-3" is refused below as under 0 rather than as no number.
  if (text[0] == '+' || text[0] == '-') ++i;
  int nDigits = 0, nPoints = 0;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9')
      ++nDigits;
    else if (text[i] == '.' && nPoints == 0)
      ++nPoints;
    else
      break;
  }
  // Stopping early means a foreign character or a second point. "12." and ".5" pass, while a lone
  // "." has no digit and fails.
  if (i != text.size() || nDigits == 0) {
    sReason = CString::Formatted("\"%s\" is not a number", s.c_str());
    return false;
  }
  // strtod sets errno on a range error but does not clear it, so an older error would otherwise be
  // taken for one of this value.
  errno = 0;
  const double d = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(d)) {
    sReason = CString::Formatted("\"%s\" is out of range", s.c_str());
    return false;
  }
  if (d < 0) {
    sReason = CString::Formatted("\"%s\" is below 0", s.c_str());
    return false;
  }
  dOut = d;
  return true;
}

ERQuoPrices eReadDesignPrices(CVogDoc& doc, const CString& sDesignName, bool bLadder, CRQuoFigures& out,
                              CString& sReason) {
  out.fill(0);
  sReason.Empty();
  const CString sKbi = doc.sGetKbiPath(sDesignName);
  if (sKbi.IsEmpty()) return ERQuoPrices::kNoDesign;
  // Replaces the four characters of the extension. The .KBP file only decides whether the design
  // counts as present; the figures come from the .kbi file.
  const CString sKbp = sKbi.Left(sKbi.GetLength() - 4) + ".KBP";
  if (!bFileExists(sKbp)) return ERQuoPrices::kNoDesign;
  const char* pszSection = bLadder ? "Price_Ladder" : "Price";
  // Read into a local set, so one bad figure leaves all of out at 0.
  CRQuoFigures read{};
  for (int i = 0; i < kFigCount; ++i) {
    const CString s = sGetIniString(pszSection, kKeys[i], "", sKbi.c_str());
    CString sWhy;
    if (!bParseQuoPrice(s, read[i], sWhy)) {
      sReason =
          CString::Formatted("%s: [%s] %s: %s", (sDesignName + ".kbi").c_str(), pszSection, kKeys[i], sWhy.c_str());
      return ERQuoPrices::kDamaged;
    }
  }
  out = read;
  return ERQuoPrices::kRead;
}

bool bParseMetalWorkPrice(const CString& sEntry, double& dPrice, double& dMarkupPct, CString& sDescription,
                          bool& bHasEntry, CString& sReason) {
  dPrice = 0;
  dMarkupPct = 0;
  sDescription.Empty();
  bHasEntry = false;
  // The description is the third part; commas after it belong to it.
  const int a = sEntry.Find(',');
  // "12.5,10,Hook, long" gives price 12.5, mark-up 10 and the description "Hook, long". With fewer
  // than two commas bHasEntry stays false, which tells a missing entry from a price of 0.
  const int b = a < 0 ? -1 : sEntry.Find(',', a + 1);
  if (b < 0) return true;
  double dP = 0, dM = 0;
  CString sWhy;
  if (!bParseQuoPrice(sEntry.Left(a), dP, sWhy)) {
    sReason = "price " + sWhy;
    return false;
  }
  if (!bParseQuoPrice(sEntry.Mid(a + 1, b - a - 1), dM, sWhy)) {
    sReason = "mark-up " + sWhy;
    return false;
  }
  dPrice = dP;
  dMarkupPct = dM;
  sDescription = sEntry.Mid(b + 1);
  bHasEntry = true;
  return true;
}
