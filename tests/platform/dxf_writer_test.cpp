/*
 * Feeds drawing calls to a CDxfWriter and compares the DXF bytes it returns with exact group text,
 * where a code line and a value line each end in CRLF. The layer and line type set last apply to
 * the entities that follow, so the order of calls decides what the output holds. GetBytes, vWrite
 * and bSave are held to give the same bytes, and one test also has the saved file read by ezdxf.
 * Each test builds its own writer, so no state passes between them.
 */
#include "platform/dxf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "model/dxf_reader_check.h"
#include "support/temp_folder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool bContains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The number of the nth group pair after the text (0: the value right after it).
double dValueAfter(const std::string& dxf, const std::string& before, int nPair = 0) {
  // A text that is not found gives NaN, which fails EXPECT_NEAR because no comparison with NaN
  // holds.
  size_t at = dxf.find(before);
  if (at == std::string::npos) return std::nan("");
  at += before.size();
  // One round skips two line ends, the rest of the current value and the next code line. From the
  // X value after " 10", nPair 1 passes "20" and lands on Y.
  for (int i = 0; i < nPair; ++i) at = dxf.find("\r\n", dxf.find("\r\n", at) + 2) + 2;
  return std::strtod(dxf.c_str() + at, nullptr);
}

// A small drawing with every kind of entity the drawing context hands over.
void vFillSample(CDxfWriter& w) {
  const double dashed[2] = {100.0, -50.0};
  // Gives five entities: the line on Walls, then polyline, circle, arc and text on Trusses. The
  // counts, extents and reader lines checked below all rest on these numbers.
  w.nSetLayer("Walls", 3);
  w.vSetLineType("DASHED", dashed, 2);
  w.vLine(0, 0, 0, 1000, 500, 0);
  w.nSetLayer("Trusses", 5);
  w.vSetLineType("CONTINUOUS", nullptr, 0);
  w.vBeginPolyline(0);
  w.vVertex(0, 0, 0);
  w.vVertex(200, 0, 0);
  w.vVertex(200, 200, 0);
  w.vEndPolyline();
  w.vCircle(500, 500, 0, 100);
  // Runs from 350 through 0 to 10 degrees, so only a thin sliver near x = -50 is covered, not the
  // whole circle down to x = -150.
  w.vArc(-100, 0, 0, 50, 350, 10);
  w.vText(10, 20, 0, 35, 90, 2, 1, "", "Größe\nzwei");
}

TEST(CDxfWriterTest, WritesTheSectionsExtentsAndTables) {
  CDxfWriter w;
  vFillSample(w);
  const std::string dxf = w.GetBytes();
  const size_t header = dxf.find("HEADER");
  const size_t tables = dxf.find("TABLES");
  const size_t entities = dxf.find("ENTITIES");
  ASSERT_NE(header, std::string::npos);
  EXPECT_LT(header, tables);
  EXPECT_LT(tables, entities);
  EXPECT_TRUE(dxf.ends_with("  0\r\nEOF\r\n"));
  // The arc from 350 to 10 degrees reaches out to x -100 + 50 cos 10.
  EXPECT_NEAR(dValueAfter(dxf, "  9\r\n$EXTMIN\r\n 10\r\n"), -100 + 50 * std::cos(10 * kPi / 180), 1e-9);
  EXPECT_NEAR(dValueAfter(dxf, "  9\r\n$EXTMIN\r\n 10\r\n", 1), -50 * std::sin(10 * kPi / 180), 1e-9);
  // X comes from the line's end at 1000, Y from the top of the circle, 500 + 100.
  EXPECT_TRUE(bContains(dxf, "  9\r\n$EXTMAX\r\n 10\r\n1000.0\r\n 20\r\n600.0\r\n"));
  EXPECT_TRUE(bContains(dxf, "  0\r\nLTYPE\r\n  2\r\nDASHED\r\n"));
  EXPECT_TRUE(bContains(dxf, "  2\r\nWalls\r\n 70\r\n0\r\n 62\r\n3\r\n"));
  // The text is one line, in code page 1252.
  EXPECT_TRUE(bContains(dxf,
                        "  1\r\nGr\xF6\xDF"
                        "e zwei\r\n"));
  // The polyline counts once, not once for each of its three vertices.
  EXPECT_EQ(w.nGetEntityCount(), 5);
}

// Whether a polyline counts is settled when it ends, so one vertex or none leaves the count at 0.
// A stray vertex neither opens a polyline nor counts.
TEST(CDxfWriterTest, PolylinesOfFewerThanTwoVerticesAreDropped) {
  CDxfWriter w;
  w.vBeginPolyline(0);
  w.vVertex(1, 1, 0);
  w.vEndPolyline();
  w.vBeginPolyline(0);
  w.vEndPolyline();
  w.vVertex(5, 5, 0);  // outside any polyline
  EXPECT_EQ(w.nGetEntityCount(), 0);
}

// A line type is told apart by name and pattern together: the first pattern keeps the plain name,
// the second gets the suffix _2.
TEST(CDxfWriterTest, OneNameWithTwoPatternsGivesTwoLineTypes) {
  CDxfWriter w;
  const double a[2] = {10, -5};
  const double b[2] = {20, -5};
  w.vSetLineType("DASHED", a, 2);
  w.vLine(0, 0, 0, 1, 0, 0);
  w.vSetLineType("DASHED", b, 2);
  w.vLine(0, 1, 0, 1, 1, 0);
  // Back to the first pattern, which must find its existing entry; a new one would show up as
  // DASHED_3.
  w.vSetLineType("DASHED", a, 2);
  w.vLine(0, 2, 0, 1, 2, 0);
  const std::string dxf = w.GetBytes();
  EXPECT_TRUE(bContains(dxf, "  2\r\nDASHED_2\r\n"));
  EXPECT_FALSE(bContains(dxf, "DASHED_3"));
}

TEST(CDxfWriterTest, NumberedLineTypeNamesNeverRepeatATableName) {
  CDxfWriter w;
  const double a[2] = {10, -5};
  const double b[2] = {20, -5};
  w.vSetLineType("DASHED_2", a, 2);
  w.vSetLineType("DASHED", b, 2);
  // DASHED now stands for pattern b, so pattern a needs a numbered name. DASHED_2 is taken by the
  // first call, and although it has the same pattern it is not shared, so the number moves on to
  // 3.
  w.vSetLineType("DASHED", a, 2);
  const std::string dxf = w.GetBytes();
  size_t nDashed2 = 0;
  // The group code and both line ends belong to the search text, so a longer name that merely
  // contains DASHED_2 is not counted.
  for (size_t at = dxf.find("  2\r\nDASHED_2\r\n"); at != std::string::npos;
       at = dxf.find("  2\r\nDASHED_2\r\n", at + 1))
    ++nDashed2;
  EXPECT_EQ(nDashed2, 1u);
  EXPECT_TRUE(bContains(dxf, "  2\r\nDASHED_3\r\n"));
  EXPECT_FALSE(bContains(dxf, "DASHED_4"));
}

TEST(CDxfWriterTest, NamesLoseCharactersDxfForbids) {
  CDxfWriter w;
  // Colour 300 lies beyond 255, the highest DXF colour index, and is written as 7. The second call
  // finds the same layer and its colour 1 does not replace that 7.
  EXPECT_EQ(w.nSetLayer("a/b:c", 300), 1);
  EXPECT_EQ(w.nSetLayer("A/B:C", 1), 1);  // names compare without regard to case
  EXPECT_EQ(w.nSetLayer("", 4), 0);
  const std::string dxf = w.GetBytes();
  EXPECT_TRUE(bContains(dxf, "  2\r\na_b_c\r\n 70\r\n0\r\n 62\r\n7\r\n"));
}

TEST(CDxfWriterTest, SavedFileOpensInAnIndependentReader) {
  CTempFolder folder;
  CDxfWriter w;
  vFillSample(w);
  const std::string path = folder / "sample.dxf";
  CString sError;
  ASSERT_TRUE(w.bSave(path.c_str(), sError)) << sError.c_str();
  // Compared before the reader is tried, so the saved bytes are checked even where ezdxf is
  // missing and the rest is skipped.
  EXPECT_EQ(CTempFolder::Read(path), w.GetBytes());

  const std::optional<std::string> report = sReadWithEzdxf(path);
  if (!report) GTEST_SKIP() << "python3 with ezdxf is not installed";
  const std::string& r = *report;
  EXPECT_TRUE(bContains(r, "version AC1009\n")) << r;
  EXPECT_TRUE(bContains(r, "errors 0\n")) << r;
  EXPECT_TRUE(bContains(r, "extmin -50.760 -8.682 0.000\n")) << r;
  EXPECT_TRUE(bContains(r, "layer Walls 3\n")) << r;
  EXPECT_TRUE(bContains(r, "layer Trusses 5\n")) << r;
  EXPECT_TRUE(bContains(r, "LINE Walls DASHED 0.000 0.000 0.000 1000.000 500.000 0.000\n")) << r;
  EXPECT_TRUE(bContains(r, "POLYLINE Trusses BYLAYER 3 0 0.000 0.000 200.000 0.000 200.000 200.000\n")) << r;
  EXPECT_TRUE(bContains(r, "CIRCLE Trusses BYLAYER 500.000 500.000 100.000\n")) << r;
  EXPECT_TRUE(bContains(r, "ARC Trusses BYLAYER -100.000 0.000 50.000 350.000 10.000\n")) << r;
  // The umlaut and the sharp s arrive here as UTF-8, which shows that the reader decoded the
  // single bytes of code page 1252 correctly.
  EXPECT_TRUE(bContains(r, "TEXT Trusses STANDARD 10.000 20.000 35.000 90.000 2 1 |Größe zwei|\n")) << r;
}

// Coordinates keep their full precision: each number reads back as the very
// double written, in fixed point (readers of old DXF files know no exponent),
// with the fewest digits that do.
TEST(CDxfWriterTest, NumbersReadBackExactlyInFixedPoint) {
  struct Case {
    double d;
    const char* pszText;  // null: only the exact read-back is checked
  };
  // The rows cover a sum that needs 17 digits, a negative zero that loses its sign, NaN written as
  // 0.0, and the far ends of the range, where fixed point takes hundreds of digits.
  const Case cases[] = {
      {12345.6789012, "12345.6789012"},
      {1000.0, "1000.0"},
      {-0.0, "0.0"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-2.5, "-2.5"},
      {1e-7, "0.0000001"},
      {std::nan(""), "0.0"},
      {12345.678901234567, nullptr},
      {-98765.4321 / 7.0, nullptr},
      {1e300, nullptr},
      {5e-324, nullptr},
  };
  for (const Case& c : cases) {
    CDxfWriter w;
    w.vLine(c.d, 0, 0, 1, 1, 0);
    const std::string dxf = w.GetBytes();
    // With no layer set the line lands on layer 0, and the text right after this key is its first
    // X value.
    const std::string key = "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n";
    const size_t at = dxf.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::string text = dxf.substr(at + key.size(), dxf.find("\r\n", at + key.size()) - at - key.size());
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    if (c.pszText) {
      EXPECT_EQ(text, c.pszText) << c.d;
    }
    // NaN is left out because it equals nothing, itself included. Negative zero passes, since 0.0
    // == -0.0.
    if (std::isfinite(c.d)) {
      EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.d) << text;
    }
  }
}

// A text longer than the writer's blocks is written whole, in place.
TEST(CDxfWriterTest, AVeryLongTextKeepsItsPlace) {
  CDxfWriter w;
  for (int i = 0; i < 3000; ++i) w.vLine(i, 0, 0, i, 1, 0);
  const std::string longText(200000, 'x');
  w.vText(1, 2, 0, 3, 0, 0, 0, "", longText.c_str());
  w.vLine(7, 7, 0, 8, 8, 0);
  const std::string whole = w.GetBytes();
  std::string pieces;
  size_t nPieces = 0;
  w.vWrite([&](std::string_view piece) {
    pieces.append(piece);
    ++nPieces;
  });
  EXPECT_EQ(pieces, whole);
  // More than two pieces proves that the output is handed over in parts, so the comparison above
  // also covers their order.
  EXPECT_GT(nPieces, 2u);
  // The text must stand between its own group code 1 and the group 7 that follows, neither ahead
  // of nor behind output still held in a block.
  EXPECT_TRUE(bContains(whole, "  1\r\n" + longText + "\r\n  7\r\nSTANDARD\r\n"));
  EXPECT_TRUE(bContains(whole, "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n7.0\r\n"));
  EXPECT_TRUE(whole.ends_with("  0\r\nEOF\r\n"));
}

TEST(CDxfWriterTest, SavingIntoAMissingFolderFailsWithAReason) {
  CTempFolder folder;
  CDxfWriter w;
  CString sError;
  EXPECT_FALSE(w.bSave((folder / "missing/x.dxf").c_str(), sError));
  EXPECT_FALSE(sError.IsEmpty());
}

}  // namespace
