// The measured quantities of the quotation, each worked out by hand: the
// sample house (a hip roof 13 x 9 m at 35 degrees, two binders, two diagonal
// rafter braces and a ceiling tie), a gable roof, a roof of the second surface
// type, and the braces and floor joists of every counted kind; then each
// line's unit, price and total and the sum, rounded to cents with halves away
// from zero.
#include <gtest/gtest.h>

#include <cmath>

#include "bracing/brace.h"
#include "document/vogdoc.h"
#include "printing/quote/quote_measure.h"
#include "printing/quote/quote_tables.h"
#include "printing/records/quotation.h"
#include "quote_env.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

using quotetest::CEmptyProject;
using quotetest::CSampleHouse;

struct CRKindCase {
  int nKind;
  const char* pszQuantity;  // worked by hand
  const char* pszUnit;
  const char* pszLineTotal;  // at 33.00 a unit (10.00 + 0.5 h at 40.00, plus 10 %)
};

// The sample house of the test data (its roof and trusses; it has no braces),
// multiplier 1:
// 1  ridge: 13000 - 9000 = 4000 mm
// 2  eaves: 2 x (13000 + 9000) = 44000 mm
// 3  area: 13 x 9 / cos 35 = 142.8306 m2
// 5  hips: 4 x sqrt(2 x 4500^2 + (4500 tan 35)^2) = 4 x 7101.2946 = 28405.18 mm
// 15 covered area: nothing covers the hip roof, so as 3
// Line totals: 4 x 33 = 132; 44 x 33 = 1452; 142.831 x 33 = 4713.423;
// 28.405 x 33 = 937.365, a half: 937.37.
const CRKindCase kSampleHouse[] = {
    {1, "4.000", "m", "132.00"}, {2, "44.000", "m", "1452.00"}, {3, "142.831", "m2", "4713.42"},
    {4, "0.000", "m", "0.00"},   {5, "28.405", "m", "937.37"},  {6, "0.000", "m", "0.00"},
    {7, "0.00", "m", "0.00"},    {8, "0.00", "m", "0.00"},      {9, "0.000", "m2", "0.00"},
    {10, "0.00", "m", "0.00"},   {11, "0", "pcs", "0.00"},      {12, "0", "pcs", "0.00"},
    {13, "0.00", "m", "0.00"},   {14, "0.00", "m", "0.00"},     {15, "142.831", "m2", "4713.42"},
    {16, "0.000", "m2", "0.00"}, {17, "0.000", "m", "0.00"},
};
// 132 + 1452 + 4713.42 + 937.37 + 4713.42
constexpr double kSampleHouseSum = 11948.21;

CRQuoRoof PricedLine(int nKind) {
  CRQuoRoof r;
  r.vSetTypeIndex(nKind);
  r.m_dUnitPrice = 10;
  r.m_dUnitTime = 0.5;
  r.m_dHourRate = 40;
  r.m_dProfitPct = 10;
  return r;
}

void ExpectKinds(const CRQuoQuantities& measured, const CRKindCase* cases, size_t n, double dSum) {
  double dTotal = 0;
  for (size_t i = 0; i < n; ++i) {
    const CRKindCase& c = cases[i];
    SCOPED_TRACE(c.nKind);
    EXPECT_EQ(CRQuoRoof::sGetQuantity(measured, c.nKind), CString(c.pszQuantity));
    const CRQuoRoof line = PricedLine(c.nKind);
    EXPECT_EQ(line.sGetUnit(), CString(c.pszUnit));
    EXPECT_EQ(CString::Formatted("%.2f", line.dGetPrice(measured)), CString(c.pszLineTotal));
    dTotal += line.dGetPrice(measured);
  }
  EXPECT_NEAR(dTotal, dSum, 1e-6);
}

TEST(QuoteQuantities, TheSampleHouseWorkedByHand) {
  CSampleHouse house;
  house.Doc().vSetCommonShort(155, 1);
  CRQuoQuantities measured;
  vMeasureQuoQuantities(house.Doc(), measured);
  EXPECT_EQ(measured.m_nMultiplier, 1);
  ExpectKinds(measured, kSampleHouse, std::size(kSampleHouse), kSampleHouseSum);
}

#ifdef TEGVALD_SAMPLE
// The sample package the program opens also has its braces: two binders of
// 10800, two diagonal rafter braces of sqrt(2 x 3400^2 + (3400 tan 35)^2) =
// 5365.4226 and a ceiling tie of sqrt(2) x 3000 = 4242.6407: 36573.49 mm,
// plus 20 %: 43.888 m; at 33.00 a metre 43.89 x 33 = 1448.37. Its roof is the
// same hip roof.
const CRKindCase kSamplePackage[] = {
    {1, "4.000", "m", "132.00"},  {2, "44.000", "m", "1452.00"}, {5, "28.405", "m", "937.37"},
    {7, "43.89", "m", "1448.37"}, {8, "0.00", "m", "0.00"},      {12, "0", "pcs", "0.00"},
};

TEST(QuoteQuantities, TheSamplePackageWithItsBraces) {
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  ASSERT_TRUE(doc.OnOpenDocument(CString(TEGVALD_SAMPLE)));
  doc.vSetCommonShort(155, 1);
  CRQuoQuantities measured;
  vMeasureQuoQuantities(doc, measured);
  ExpectKinds(measured, kSamplePackage, std::size(kSamplePackage), 132 + 1452 + 937.37 + 1448.37);
}
#endif

TEST(QuoteQuantities, TheMultiplierScalesEveryKindAndCount) {
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  // Two restraint straps (kind 9 braces) of 1000 and 2000 mm.
  (new CRBrace(&doc, 9, CGPoint(0, 0, 0), CGPoint(1000, 0, 0)))->vAdd(&doc);
  (new CRBrace(&doc, 9, CGPoint(0, 500, 0), CGPoint(0, 2500, 0)))->vAdd(&doc);
  for (const int Q : {1, 2, -1}) {
    SCOPED_TRACE(Q);
    doc.vSetCommonShort(155, Q);
    CRQuoQuantities measured;
    vMeasureQuoQuantities(doc, measured);
    EXPECT_EQ(measured.sGet(12), CString::Formatted("%d", 2 * Q));
    // (1000 + 150 + 2000 + 150) / 1000
    EXPECT_EQ(measured.sGet(13), CString::Formatted("%.2f", 3.3 * Q));
  }
}

// A gable roof 10 x 6 m at 30 degrees, surfaces on the long sides, no walls:
// 1  ridge 10000 mm; 2 eaves 2 x 10000 mm; 4 sloped gable edges 4 x 3000 / cos 30 = 13856.41 mm;
// 3  area 60 / cos 30 = 69.2820 m2; no hips or valleys.
// Line totals: 10 x 33 = 330; 20 x 33 = 660; 69.282 x 33 = 2286.306 -> 2286.31;
// 13.856 x 33 = 457.248 -> 457.25.
const CRKindCase kGable[] = {
    {1, "10.000", "m", "330.00"}, {2, "20.000", "m", "660.00"},    {3, "69.282", "m2", "2286.31"},
    {4, "13.856", "m", "457.25"}, {5, "0.000", "m", "0.00"},       {6, "0.000", "m", "0.00"},
    {9, "0.000", "m2", "0.00"},   {15, "69.282", "m2", "2286.31"}, {16, "0.000", "m2", "0.00"},
    {17, "0.000", "m", "0.00"},
};
constexpr double kGableSum = 330 + 660 + 2286.31 + 457.25 + 2286.31;

TEST(QuoteQuantities, AGableRoofWorkedByHand) {
  CEmptyProject p;
  p.Doc().vSetCommonShort(155, 1);
  const int sides[] = {0, 2};
  quotetest::vAddRoof(p.Doc(), 10000, 6000, 30, sides, 2, 2500, 0);
  CRQuoQuantities measured;
  vMeasureQuoQuantities(p.Doc(), measured);
  ExpectKinds(measured, kGable, std::size(kGable), kGableSum);
}

// The same gable roof of the second surface type: only its areas count, as
// kinds 9 and 16; the roof lines leave its surfaces out.
const CRKindCase kSecondType[] = {
    {1, "0.000", "m", "0.00"},      {2, "0.000", "m", "0.00"},       {3, "0.000", "m2", "0.00"},
    {9, "69.282", "m2", "2286.31"}, {16, "69.282", "m2", "2286.31"}, {15, "0.000", "m2", "0.00"},
};

TEST(QuoteQuantities, ARoofOfTheSecondSurfaceTypeWorkedByHand) {
  CEmptyProject p;
  p.Doc().vSetCommonShort(155, 1);
  const int sides[] = {0, 2};
  quotetest::vAddRoof(p.Doc(), 10000, 6000, 30, sides, 2, 2500, 1);
  CRQuoQuantities measured;
  vMeasureQuoQuantities(p.Doc(), measured);
  ExpectKinds(measured, kSecondType, std::size(kSecondType), 2 * 2286.31);
}

// Braces of every kind the quote counts apart, and floor joists with shoes:
// 7  a board brace (kind 0) of 2000 mm and a kind-16 brace (not counted): 2000 + 20 % = 2.40 m
// 8  steel wind braces (kinds 6 and 7) of 3000 and 4000 mm: 7.00 m
// 10 a strongback (kind 8) of 5000 mm: 5.00 m
// 12 and 13: one restraint strap (kind 9) of 1850 mm: 1 piece, 2.00 m
// 14 a noggin (kind 10) of 600 mm: 0.60 m
// 11 two joists (main type 8), one with both ends flagged, one with one: 3 shoes
// Line totals: 2.4 x 33 = 79.20; 7 x 33 = 231; 5 x 33 = 165; 1 x 33 = 33; 2 x 33 = 66; 0.6 x 33 = 19.80; 3 x 33 = 99.
const CRKindCase kBraces[] = {
    {7, "2.40", "m", "79.20"}, {8, "7.00", "m", "231.00"}, {10, "5.00", "m", "165.00"}, {11, "3", "pcs", "99.00"},
    {12, "1", "pcs", "33.00"}, {13, "2.00", "m", "66.00"}, {14, "0.60", "m", "19.80"},
};
constexpr double kBracesSum = 79.20 + 231 + 165 + 99 + 33 + 66 + 19.80;

TEST(QuoteQuantities, BracesAndJoistsOfEveryCountedKind) {
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  doc.vSetCommonShort(155, 1);
  const struct {
    int nType;
    double dLength;
  } braces[] = {{0, 2000}, {16, 900}, {6, 3000}, {7, 4000}, {8, 5000}, {9, 1850}, {10, 600}};
  double y = 0;
  for (const auto& b : braces) {
    (new CRBrace(&doc, b.nType, CGPoint(0, y, 0), CGPoint(b.dLength, y, 0)))->vAdd(&doc);
    y += 100;
  }
  for (int k = 0; k < 2; ++k) {
    auto* pJoist = new CRTruss(&doc, CRTrussKind(8, 0));
    pJoist->vSetEnd(0, CGPoint(0, 1000.0 * (k + 1), 0));
    pJoist->vSetEnd(1, CGPoint(4000, 1000.0 * (k + 1), 0));
    pJoist->m_bJoistFlag[0] = true;
    pJoist->m_bJoistFlag[1] = k == 0;
    pJoist->vAdd(&doc);
  }
  CRQuoQuantities measured;
  vMeasureQuoQuantities(doc, measured);
  ExpectKinds(measured, kBraces, std::size(kBraces), kBracesSum);
}

// The correction of a line: a number is added per set (times the
// multiplier), "*" and a factor multiplies, anything else adds nothing; an own
// item's measured quantity is 0.
TEST(QuoteQuantities, CorrectionsOfALine) {
  CRQuoQuantities measured;
  measured.vSet(1, "12.500");
  const struct {
    int nIndex;
    const char* pszCorrection;
    int Q;
    const char* pszTotal;
  } cases[] = {
      {1, "", 1, "12.500"},   {1, "2", 1, "14.500"},   {1, "2", 3, "18.500"},
      {1, "*2", 3, "25.000"}, {1, "**2", 1, "25.000"}, {1, "abc", 1, "12.500"},
      {18, "4", 1, "4.000"},  {18, "4", 2, "8.000"},   {0, "4", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCorrection);
    measured.m_nMultiplier = c.Q;
    CRQuoRoof r;
    r.vSetTypeIndex(c.nIndex);
    r.m_sQuantity = c.pszCorrection;
    EXPECT_EQ(r.sGetTotalQuantity(measured), CString(c.pszTotal));
  }
}

// Line prices round to cents, halves away from zero: 0.125 x 1 = 0.13,
// 2.675 is a half in decimal but not in binary.
TEST(QuoteQuantities, LinePricesRoundHalvesAwayFromZero) {
  CRQuoQuantities measured;
  const struct {
    double dPrice;
    const char* pszCorrection;
    double dExpected;
  } cases[] = {{0.125, "1", 0.13}, {2.675, "1", 2.68}, {1.005, "1", 1.01}, {0.125, "-1", -0.13}, {0.124, "1", 0.12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dPrice);
    CRQuoRoof r;
    r.vSetTypeIndex(kQuoOwnItem);
    r.m_sQuantity = c.pszCorrection;
    r.m_dUnitPrice = c.dPrice;
    EXPECT_DOUBLE_EQ(r.dGetPrice(measured), c.dExpected);
  }
}

}  // namespace
