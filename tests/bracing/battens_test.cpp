// Battens: the design program's batten lines, their positions up a span by
// the first offset, the second spacing and an even or fixed spacing, and the
// length of a truss's line inside a roof surface's outline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bracing/battens.h"
#include "support/temp_folder.h"

namespace {

CRBattenAlgorithm Line(double dFirst, double dSecond, double dEnd, double dSpacing) {
  CRBattenAlgorithm L;
  L.m_dRangeStart = 0;
  L.m_dRangeEnd = 10000;
  L.m_dSlope = 30;
  L.m_dFirstOffset = dFirst;
  L.m_dSecondSpacing = dSecond;
  L.m_dEndOffset = dEnd;
  L.m_dFirstThickness = 40;
  L.m_dFirstWidth = 70;
  L.m_dSpacing = dSpacing;
  L.m_dThickness = 25;
  L.m_dWidth = 50;
  return L;
}

}  // namespace

TEST(BattenLines, ReadUpToTheFirstEmptyValueSkippingShortOnes) {
  CTempFolder folder;
  const std::string path = folder.Write(
      "B.kbi",
      "[Bracing]\r\nNoBattens=4\r\nBattenCC_1=0,1,2,3,4,5,6,7,8,9\r\n"
      "BattenCC_2=0,5000,100,50,40,70,300,25,50,20,600\r\nBattenCC_4=0,5000,30,50,40,70,300,25,50,20,600\r\n");
  std::vector<CRBattenAlgorithm> lines;
  vReadBattenLines(path.c_str(), lines);
  ASSERT_EQ(lines.size(), 1u) << "the short first line is skipped, the missing third ends the list";
  EXPECT_DOUBLE_EQ(lines[0].m_dSlope, 80) << "a slope above 90 is folded";
  EXPECT_DOUBLE_EQ(lines[0].m_dFirstOffset, 50);
  EXPECT_DOUBLE_EQ(lines[0].m_dFirstThickness, 40);
  EXPECT_DOUBLE_EQ(lines[0].m_dFirstWidth, 70);
  EXPECT_DOUBLE_EQ(lines[0].m_dSecondSpacing, 300);
  EXPECT_DOUBLE_EQ(lines[0].m_dThickness, 25);
  EXPECT_DOUBLE_EQ(lines[0].m_dWidth, 50);
  EXPECT_DOUBLE_EQ(lines[0].m_dEndOffset, 20);
  EXPECT_DOUBLE_EQ(lines[0].m_dSpacing, 600);
  // A damaged count asks for no more keys than the file holds.
  const std::string damaged = folder.Write("D.kbi", "[Bracing]\r\nNoBattens=2000000000\r\n");
  lines.clear();
  vReadBattenLines(damaged.c_str(), lines);
  EXPECT_TRUE(lines.empty());
}

TEST(BattenPositions, FirstSecondAndTheRestBySpacing) {
  struct CCase {
    const char* pszName;
    double dSpan;
    CRBattenAlgorithm line;
    std::vector<double> expected;  // positions along the span
  } const cases[] = {
      // Usable 3000 - 50 - 50 = 2900; the rest from 100 to 2950 in five equal steps.
      {"even spacing ends at the end offset", 3000, Line(100, 0, 50, 600), {100, 670, 1240, 1810, 2380, 2950}},
      {"fixed spacing stops before the usable length", 3000, Line(100, 0, 50, -600), {100, 700, 1300, 1900, 2500}},
      // Usable 2601 - 50 - 50 = 2501, limit 2500: a step landing on it is one too many.
      {"fixed spacing leaves out a batten at the limit itself", 2601, Line(100, 0, 50, -600), {100, 700, 1300, 1900}},
      {"a second batten of its own", 3000, Line(100, 300, 50, -1000), {100, 400, 1400, 2400}},
      {"too short for the first: the even rest starts at the span's start", 120, Line(100, 0, 50, 600), {70}},
      {"a spacing of 0 gives the first alone", 3000, Line(100, 0, 50, 0), {100}},
  };
  for (const CCase& c : cases) {
    std::vector<CRBattenPosition> out;
    CRBattenJob::vPlaceBattens(CGLine(CGPoint(0, 0, 0), CGPoint(c.dSpan, 0, 0)), c.line, 90, out);
    std::vector<double> got;
    for (const CRBattenPosition& p : out) got.push_back(std::round(p.m_pnt.x * 1000) / 1000);
    EXPECT_EQ(got, c.expected) << c.pszName;
    if (out.empty()) continue;
    EXPECT_DOUBLE_EQ(out[0].m_dDirection, 90);
    if (c.expected.front() == c.line.m_dFirstOffset) {
      EXPECT_DOUBLE_EQ(out[0].m_dThickness, 40) << "the first batten has the first sizes";
      EXPECT_DOUBLE_EQ(out[0].m_dWidth, 70);
    }
    if (out.size() > 1) {
      EXPECT_DOUBLE_EQ(out[1].m_dThickness, 25) << "the others their own";
    }
  }
}

TEST(BattenJob, LengthInsideAnOutline) {
  CGPointArray square;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 1000), CGPoint(0, 1000)}) square.Add(p);
  EXPECT_NEAR(dGetLengthInside(square, CGLine(CGPoint(-500, 500), CGPoint(1500, 500))), 1000, 1e-6);
  EXPECT_NEAR(dGetLengthInside(square, CGLine(CGPoint(200, 500), CGPoint(600, 500))), 400, 1e-6);
  EXPECT_NEAR(dGetLengthInside(square, CGLine(CGPoint(200, 1500), CGPoint(600, 1500))), 0, 1e-6);
  // A U-shaped outline: the line leaves and enters again.
  CGPointArray u;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(3000, 0), CGPoint(3000, 2000), CGPoint(2000, 2000),
                           CGPoint(2000, 1000), CGPoint(1000, 1000), CGPoint(1000, 2000), CGPoint(0, 2000)})
    u.Add(p);
  EXPECT_NEAR(dGetLengthInside(u, CGLine(CGPoint(-100, 1500), CGPoint(3100, 1500))), 2000, 1e-6);
}

namespace {

// A batten line told apart by its spacing, over a range up the truss.
CRBattenAlgorithm BattenLineOver(double dStart, double dEnd, double dSpacing) {
  CRBattenAlgorithm a;
  a.m_dRangeStart = dStart;
  a.m_dRangeEnd = dEnd;
  a.m_dSpacing = dSpacing;
  return a;
}

// The batten line for a span: the first whose range (either way round) holds
// the span's middle; below every range the one with the lowest upper end,
// above every range the one with the highest lower end, the first on ties;
// between ranges none.
TEST(BattenJob, TheBattenLineIsTheOneOverTheSpansMiddleOrTheNearestOutside) {
  const CObArray none;
  CRBattenJob job(nullptr, none);
  job.Lines() = {BattenLineOver(1000, 3000, 1), BattenLineOver(6000, 4000, 2), BattenLineOver(2000, 3000, 3),
                 BattenLineOver(9000, 8000, 4), BattenLineOver(8000, 8500, 5)};
  const struct {
    double dFrom, dTo;  // the span's ends along the truss
    double dSpacing;    // of the line chosen; 0 for none
  } cases[] = {
      {1500, 2500, 1},   // inside the first, and the third: the first
      {4500, 5500, 2},   // inside a range given the other way round
      {5000, 3000, 2},   // a span running down the truss
      {0, 1000, 1},      // below all: the lowest upper end, the first of the two at 3000
      {9000, 10000, 4},  // above all: the highest lower end, the first of the two at 8000
      {3000, 4000, 0},   // between the first ranges
      {6500, 7500, 0},   // between the second and the fourth
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "span " << c.dFrom << " to " << c.dTo);
    CRBattenAlgorithm chosen;
    const bool bFound = job.bChooseAlgorithm(CGLine(CGPoint(c.dFrom, 0), CGPoint(c.dTo, 0)), chosen);
    EXPECT_EQ(bFound, c.dSpacing != 0);
    if (bFound) EXPECT_EQ(chosen.m_dSpacing, c.dSpacing);
  }
  job.Lines().clear();
  CRBattenAlgorithm chosen;
  EXPECT_FALSE(job.bChooseAlgorithm(CGLine(CGPoint(0, 0), CGPoint(100, 0)), chosen)) << "no lines";
}

}  // namespace
