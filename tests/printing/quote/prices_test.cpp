// One value of a price list: a price in full, or refused with the reason.
#include <gtest/gtest.h>

#include "printing/quote/quote_prices.h"
#include "printing/quote/quote_tables.h"

namespace {

TEST(QuotePrices, AValueIsAPriceInFullOrRefused) {
  // A blank value is accepted as a price of 0, and spaces around a number are ignored. A comma, a
  // unit or an exponent makes the whole value "not a number", so "12,5" is not cut down to 12. The
  // last row is all digits, yet too large to hold.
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
    // No row expects -1, so the parser has to write the price itself, including the 0 that goes
    // with a refusal.
    double d = -1;
    CString sReason;
    EXPECT_EQ(bParseQuoPrice(c.pszValue, d, sReason), c.bTaken);
    EXPECT_DOUBLE_EQ(d, c.dPrice);
    EXPECT_NE(sReason.Find(c.pszReason), -1) << sReason.c_str();
  }
}

// Only the first two commas separate fields: "4,0,Bracket, galvanised" gives 4, 0 and "Bracket,
// galvanised". With fewer than two, as in "7,5", the text is accepted but reported as no entry,
// with zero figures.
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
    // Starts true so that the rows expecting false prove it was written.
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

namespace {

// 10.00 with its own 20 % is 12.00; a profit of 25 % on top gives 15.00, as a
// share of the selling price 16.00; a share of all of it leaves 12.00.
TEST(QuotePrices, MetalWorkUnitPrices) {
  const struct {
    double dProfit;
    int nRule;
    double dExpected;
  } cases[] = {{0.25, 1, 15.0}, {0.25, 2, 16.0}, {1.0, 2, 12.0}, {1.0, 1, 24.0}, {0.0, 2, 12.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dProfit);
    SCOPED_TRACE(c.nRule);
    // The mark-up is passed in percent, the profit as a fraction. Rule 1 multiplies, 12 x (1 +
    // 0.25) = 15; rule 2 divides, 12 / (1 - 0.25) = 16, which a profit of 1.0 would turn into a
    // division by zero.
    EXPECT_DOUBLE_EQ(dMetalWorkUnitPrice(10, 20, c.dProfit, c.nRule), c.dExpected);
  }
}

}  // namespace
