// The body of the quote target: a design's exchange file read as the
// quotation reads its price section, and every value of its metal-work
// section read as a metal-work price entry. A figure the reader takes must be
// a finite price not below 0, and a refused one must give its reason.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "printing/quote/quote_prices.h"

inline void vCheckQuotePrice(bool bTaken, double d, const CString& sReason) {
  if (bTaken ? !std::isfinite(d) || d < 0 : sReason.IsEmpty()) std::abort();
}

inline int nFuzzQuote(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("quote.kbi");
  vForgetProfileEncodings();
  if (!bWriteScratch(path, data, size)) return 0;
  for (const char* pszSection : {"Price", "Price_Ladder"})
    for (int i = 0; i < kFigCount; ++i) {
      double d = 0;
      CString sReason;
      const bool bTaken = bParseQuoPrice(sGetIniString(pszSection, pszQuoFigureKey(i), "", path.c_str()), d, sReason);
      vCheckQuotePrice(bTaken, d, sReason);
    }
  std::vector<std::pair<CString, CString>> values;
  bGetIniValues("MetalWork", values, path.c_str());
  for (const auto& [key, value] : values) {
    double dPrice = 0, dMarkup = 0;
    CString sDesc, sReason;
    bool bEntry = false;
    const bool bTaken = bParseMetalWorkPrice(value, dPrice, dMarkup, sDesc, bEntry, sReason);
    vCheckQuotePrice(bTaken, dPrice, sReason);
    vCheckQuotePrice(bTaken, dMarkup, sReason);
  }
  std::remove(path.c_str());
  return 0;
}
