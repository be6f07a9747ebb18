// One value of a price list: a price in full, or refused with the reason.
#include <gtest/gtest.h>

#include "printing/quote/quote_prices.h"

namespace {

TEST(QuotePrices, AValueIsAPriceInFullOrRefused) {
  const struct {
    const char* pszValue;
    bool bTaken;
    double dPrice;
    const char* pszReason;
  } cases[] = {
      {"12.5", true, 12.5, ""},
      {" 7 ", true, 7, ""},
      {"", true, 0, ""},
      {".5", true, 0.5, ""},
      {"12,5", false, 0, "not a number"},
      {"12 EUR", false, 0, "not a number"},
      {"1e3", false, 0, "not a number"},
      {"-3", false, 0, "below 0"},
      {".", false, 0, "not a number"},
      {"+", false, 0, "not a number"},
      {"1"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000",
       false, 0, "out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszValue);
    double d = -1;
    CString sReason;
    EXPECT_EQ(bParseQuoPrice(c.pszValue, d, sReason), c.bTaken);
    EXPECT_DOUBLE_EQ(d, c.dPrice);
    EXPECT_NE(sReason.Find(c.pszReason), -1) << sReason.c_str();
  }
}

TEST(QuotePrices, MetalWorkEntries) {
  const struct {
    const char* pszEntry;
    bool bTaken;
    bool bEntry;
    double dPrice, dMarkup;
    const char* pszDesc;
  } cases[] = {
      {"12.5,10,Hanger HN1", true, true, 12.5, 10, "Hanger HN1"},
      {"4,0,Bracket, galvanised", true, true, 4, 0, "Bracket, galvanised"},
      {"7", true, false, 0, 0, ""},
      {"7,5", true, false, 0, 0, ""},
      {"abc,5,Strap", false, false, 0, 0, ""},
      {"1,x,Shoe", false, false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszEntry);
    double dPrice = -1, dMarkup = -1;
    CString sDesc, sReason;
    bool bEntry = true;
    EXPECT_EQ(bParseMetalWorkPrice(c.pszEntry, dPrice, dMarkup, sDesc, bEntry, sReason), c.bTaken);
    EXPECT_EQ(bEntry, c.bEntry);
    EXPECT_DOUBLE_EQ(dPrice, c.dPrice);
    EXPECT_DOUBLE_EQ(dMarkup, c.dMarkup);
    EXPECT_EQ(sDesc, CString(c.pszDesc));
    EXPECT_EQ(sReason.IsEmpty(), c.bTaken);
  }
}

}  // namespace
