// What the annotation objects draw and write: hatch strokes of polygons on the
// screen, in the point buffer and in DXF; dimension texts from chains of foot
// points; the macro lines of lines, arcs, circles and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "annotation_support.h"
#include "platform/dxf_writer.h"

namespace {

using annotest::CDrawPass;
using annotest::CProject;
using annotest::MacroOf;

// ------------------------------------------------------------------ rectangles

// A rectangle and an image rectangle draw their outline as one polygon
// with their fill brush (a null brush when not filled) and give the device
// its brush back.
TEST(RectangleDrawTest, OutlineWithTheFillBrushAndTheBrushPutBack) {
  struct Case {
    const char* pszName;
    // A function rather than an object, so that each case builds its own rectangle; the loop's
    // unique_ptr takes it over.
    std::function<CRRectangle*()> make;
    CBrush fill;
  };
  const auto rectangle = [](BOOL bFilled) {
    auto* p = new CRRectangle(CGPoint(100, 200), CGPoint(400, 300));
    p->m_bFilled = bFilled;
    // Set for the empty case too: a null brush there shows that the flag decides, not the colour.
    p->m_fillColor = RGB(10, 20, 30);
    return p;
  };
  const Case cases[] = {
      {"filled", [&] { return rectangle(TRUE); }, CBrush(RGB(10, 20, 30))},
      {"empty", [&] { return rectangle(FALSE); }, CBrush::Null()},
      {"image, filled",
       [] {
         auto* p = new CRImageRect;
         p->m_pntOrigin = CGPoint(100, 200);
         // The size is an extent, not a second corner: 100 + 300 and 200 + 100 give the far corner
         // (400, 300) of the other cases, so one list of corners serves all three.
         p->m_pntSize = CGPoint(300, 100);
         p->m_bFilled = TRUE;
         p->m_fillColor = RGB(40, 50, 60);
         return p;
       },
       CBrush(RGB(40, 50, 60))},
  };
  // A brush that no case fills with, so finding it selected after the draw means it was put back.
  const CBrush before(HS_CROSS, RGB(1, 2, 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    std::unique_ptr<CRRectangle> pRect(c.make());
    CDrawPass pass;
    pass.m_dc.SelectObject(before);
    pRect->vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
    const std::vector<CDCRecord> polygons = pass.m_dc.RecordsOf(CDCRecord::kPolygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].m_brush, c.fill);
    std::vector<CPoint> corners;
    // The order counts, since the point lists are compared element by element: from (100, 200)
    // along x first, then round the box.
    for (const CGPoint& q : {CGPoint(100, 200), CGPoint(400, 200), CGPoint(400, 300), CGPoint(100, 300)})
      corners.push_back(pass.ctx().GetTransform().vToDevice(q));
    EXPECT_EQ(polygons[0].m_points, corners);
    EXPECT_EQ(pass.m_dc.GetCurrentBrush(), before);
  }
}

// ------------------------------------------------------------------ hatches

class CCountingWriter : public CDxfWriter {
 public:
  // Counts the line and still hands it to the base class, so the DXF output itself goes on as
  // usual.
  void vLine(double x1, double y1, double z1, double x2, double y2, double z2) override {
    ++m_nLines;
    CDxfWriter::vLine(x1, y1, z1, x2, y2, z2);
  }
  int m_nLines = 0;
};

// A polygon with parallel hatch lines. The points are taken in order and the last joins the first,
// so they must not repeat the starting point; the first edge sets the direction of the hatch.
CRPolygon Hatched(std::initializer_list<CGPoint> points, double dSpacing) {
  CRPolygon polygon;
  for (const CGPoint& p : points) polygon.m_aVertices.Add(p);
  polygon.m_nPattern = HATCH_LINES_PARALLEL;
  polygon.m_dSpacing = dSpacing;
  polygon.m_bSnapToHatch = TRUE;
  return polygon;
}

// The recorded strokes that are not edges of the outline, as (y, x from, x to).
std::vector<std::vector<double>> HatchStrokes(const CRPntBuffer& buffer, const CRPolygon& polygon) {
  std::vector<std::vector<double>> out;
  const int n = polygon.m_aVertices.GetSize();
  for (int i = 0; i < buffer.nGetCount(); ++i) {
    const CRPntBufItem& item = buffer.GetItem(i);
    if (item.nUsed == 0) continue;
    bool bEdge = false;
    for (int k = 0; k < n && !bEdge; ++k) {
      const CGLine edge(polygon.m_aVertices[k], polygon.m_aVertices[(k + 1) % n]);
      // Both ends must lie on the same edge. A hatch stroke ends on the outline too, but on
      // different edges: in the square the stroke at y 300 runs from the left edge to the right
      // one and is kept.
      bEdge = edge.bOnLine(item.P1) && edge.bOnLine(item.P2);
    }
    // Rounded to whole model units, so that the lists can be compared exactly.
    if (!bEdge) out.push_back({std::round(item.P1.y), std::round(item.P1.x), std::round(item.P2.x)});
  }
  return out;
}

// The lines are counted from the first edge and must fall inside the square. Spacing 300 gives y
// 300, 600 and 900; spacing 1000 falls on the opposite edge and 1200 beyond it, so neither gives a
// stroke.
TEST(HatchTest, SquareGetsLinesAtEachSpacingInsideTheSpan) {
  struct Case {
    double dSpacing;
    std::vector<std::vector<double>> strokes;
  };
  const Case cases[] = {
      {300, {{300, 0, 1000}, {600, 0, 1000}, {900, 0, 1000}}},
      {1000, {}},
      {1200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dSpacing);
    CRPolygon square = Hatched({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, c.dSpacing);
    CDrawPass pass;
    square.vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
    EXPECT_EQ(HatchStrokes(pass.m_buffer, square), c.strokes);
    // This count also sees a hatch line drawn along an edge, which HatchStrokes would drop as
    // outline: at spacing 1000 exactly the four edges may be recorded.
    EXPECT_EQ(pass.m_dc.RecordsOf(CDCRecord::kLine).size(), 4 + c.strokes.size()) << "outline and hatch on screen";

    CCountingWriter writer;
    CDrawPass dxf(DRAWOUT_DXF);
    // Set before drawing, as the strokes are counted there. The writer is declared ahead of the
    // pass and so outlives it.
    dxf.ctx().vSetDxfWriter(&writer);
    square.vDraw(&dxf.m_dc, &dxf.ctx(), 4, 0);
    EXPECT_EQ(writer.m_nLines, static_cast<int>(4 + c.strokes.size())) << "the same strokes in DXF";
  }
}

TEST(HatchTest, ConcavePolygonGetsOneStrokePerInsideStretch) {
  // A U open to the top: the lines through the arms are cut in two.
  CRPolygon u = Hatched(
      {{0, 0}, {3000, 0}, {3000, 2000}, {2000, 2000}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}}, 600);
  CDrawPass pass;
  u.vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
  // Strokes are expected from the first edge upwards and from left to right within a line. The
  // notch has its floor at y 1000: the line at 600 passes below it in one piece, those at 1200 and
  // 1800 lose the stretch from x 1000 to 2000.
  const std::vector<std::vector<double>> expected = {
      {600, 0, 3000}, {1200, 0, 1000}, {1200, 2000, 3000}, {1800, 0, 1000}, {1800, 2000, 3000}};
  EXPECT_EQ(HatchStrokes(pass.m_buffer, u), expected);

  // Turning the polygon turns its hatch with the first edge.
  u.vRotate(CGPoint(0, 0), 90);
  std::vector<CGLine> segs;
  // The quarter turn takes (x, y) to (-y, x), so the line at y 1200 is now the upright one through
  // x -1200, and the notch must still cut it in two.
  u.vClipLine(CGPoint(-1200, 0), 90, false, segs);
  EXPECT_EQ(segs.size(), 2u);
}

TEST(HatchTest, HatchLinesThroughAVertexMakeNoStraySegment) {
  // A diamond: the middle line runs through two vertices.
  CRPolygon diamond = Hatched({{0, -500}, {500, 0}, {0, 500}, {-500, 0}}, 300);
  std::vector<CGLine> segs;
  // The line y = 0 touches all four edges but at two points only, each shared by two edges. Taking
  // a shared vertex as two crossings would add pieces of no length or upset the pairing. The start
  // at x -1000 lies outside the diamond and only places the line.
  diamond.vClipLine(CGPoint(-1000, 0), 0, false, segs);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_NEAR(segs[0].m_pntStart.x, -500, 1e-6);
  EXPECT_NEAR(segs[0].m_pntEnd.x, 500, 1e-6);
}

// --------------------------------------------------------- dimension texts

// Foot points at the given x: each measured point is the start of a short line.
class CChain {
 public:
  // Direction 2 measures horizontally, so only the x values count. The measure points refer to the
  // lines by address; holding each line in a unique_ptr keeps that address valid while the vector
  // grows.
  CChain(const std::vector<double>& xs, short nKind) : m_pDim(std::make_unique<CRMLine>()) {
    m_pDim->m_nType = nKind;
    m_pDim->m_nDirection = 2;
    for (double x : xs) {
      m_lines.push_back(std::make_unique<CRLine>(CGPoint(x, 0), CGPoint(x, -100)));
      m_pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(m_lines.back().get(), 1)));
    }
    m_pDim->vPlaceAt(CGPoint(0, 1000));
  }
  // The dimension line goes before the lines it measures.
  ~CChain() { m_pDim.reset(); }

  // Each call draws into a new pass, so texts of an earlier call cannot mix in. They come back in
  // the order drawn, which the expected lists rely on.
  std::vector<std::string> Texts() {
    CDrawPass pass;
    m_pDim->vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
    return pass.Texts();
  }

  std::vector<std::unique_ptr<CRLine>> m_lines;
  std::unique_ptr<CRMLine> m_pDim;
};

TEST(DimensionTextTest, ChainsShowTheirValues) {
  struct Case {
    std::string name;
    std::vector<double> xs;
    // Kind 1 shows each segment, 2 joins equal neighbours, 3 measures from the first point and 4
    // to the last (1200 - 0, then 1200 - 500 = 700); 7 gives the running row and then the
    // segments.
    short nKind;
    short nUnit;  // the document's dimension unit: 1000 millimetres, 1 metres
    // The length is divided by the ratio: 1:2 makes 2468.8 of 1234.4, shown as 2469, and 2:1 makes
    // 617.2, shown as 617.
    CRScaleRatio scale;
    std::vector<std::string> texts;
  };
  // Kind 2 compares the spacings as shown. Points 0, 599.6, 1200 give 599.6 and 600.4, both shown
  // as 600, and join; with 599.4 they show 599 and 601 and stay apart.
  const Case cases[] = {
      {"chain in millimetres", {0, 1234.4}, 1, 1000, {}, {"1234"}},
      {"chain in metres", {0, 1234.4}, 1, 1, {}, {"1.234"}},
      // A length halfway between two shown values goes away from zero.
      {"a half millimetre", {0, 1234.5}, 1, 1000, {}, {"1235"}},
      {"a half of the third decimal in metres", {0, 1234.5}, 1, 1, {}, {"1.235"}},
      {"equal spacings joined", {0, 600, 1200, 1800, 2250}, 2, 1000, {}, {"3x600", "450"}},
      {"equal spacings joined in metres", {0, 600, 1200, 1800, 2250}, 2, 1, {}, {"3x0.600", "0.450"}},
      {"rounded spacings join", {0, 599.6, 1200}, 2, 1000, {}, {"2x600"}},
      {"rounded spacings that differ do not", {0, 599.4, 1200}, 2, 1000, {}, {"599", "601"}},
      {"running forward", {0, 500, 1200}, 3, 1000, {}, {"500", "1200"}},
      {"running backward", {0, 500, 1200}, 4, 1000, {}, {"1200", "700"}},
      {"scale 1:2 doubles", {0, 1234.4}, 1, 1000, CRScaleRatio(1, 2), {"2469"}},
      {"scale 2:1 halves", {0, 1234.4}, 1, 1000, CRScaleRatio(2, 1), {"617"}},
      {"arrow chain: running row, then segments", {0, 500, 1200}, 7, 1000, {}, {"500", "1200", "500", "700"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CProject scope;
    scope.m_doc.m_nDisplayFactor = c.nUnit;
    CChain chain(c.xs, c.nKind);
    // The pass inside Texts carries no project, so the chain is given the document that holds the
    // unit. The document is declared first and outlives the chain.
    chain.m_pDim->vSetDoc(&scope.m_doc);
    chain.m_pDim->m_Scale = c.scale;
    EXPECT_EQ(chain.Texts(), c.texts);
  }
}

TEST(DimensionTextTest, UserTextJoinsTheValue) {
  struct Case {
    const char* pszText;
    int nPos;
    std::vector<std::string> texts;
  };
  // The points 0, 1000 and 3000 give segments of 1000 and 2000. Without a "#" the text goes in
  // front of the value with a space between.
  const Case cases[] = {
      {"L=#", 0, {"1000", "L=2000"}},         // on the longest segment, "#" replaced
      {"Wall", 1, {"Wall 1000", "2000"}},     // on the first
      {"Wall", 2, {"1000", "Wall 2000"}},     // on the last
      {"Wall", 9, {"1000", "2000", "Wall"}},  // after the chain
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText + std::to_string(c.nPos));
    CProject scope;
    CChain chain({0, 1000, 3000}, 1);
    chain.m_pDim->m_sText = c.pszText;
    chain.m_pDim->m_nTextPos = c.nPos;
    EXPECT_EQ(chain.Texts(), c.texts);
  }
}

TEST(DimensionTextTest, AngleShowsItsSweepInDegrees) {
  CProject scope;
  CRLine a(CGPoint(1000, 0), CGPoint(0, 0));
  CRLine b(CGPoint(0, 0), CGPoint(0, 1000));
  // Declared after the two lines, so it is destroyed before the lines its points refer to.
  CRMLine dim;
  dim.m_nType = 5;
  // The points are the start of a (1000, 0), the start of b (0, 0) and the end of b (0, 1000); the
  // corner is the middle one, which gives the right angle.
  dim.m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(&a, 1)));
  dim.m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(&b, 1)));
  dim.m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(&b, 2)));
  CDrawPass pass;
  dim.vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
  EXPECT_EQ(pass.Texts(), std::vector<std::string>{"90°"});
}

// ------------------------------------------------------------------- macros

TEST(MacroTest, ShapesWriteALineTypeLineBeforeTheirShape) {
  CProject scope;
  CRLineTypeAr& types = *scope.m_doc.pGetLineTypeAr();
  types.vSetDefaults();

  CRLine line(CGPoint(1, 2), CGPoint(3.456, -4));
  line.m_nLineType = 2;
  // The thickness is not written as it stands: 4 becomes 2 here, and further down 5 becomes 4 and
  // 2 becomes 3.
  line.m_nThickness = 4;
  EXPECT_EQ(MacroOf(line), "LineType 2, 2\nLine 1.00,2.00,3.46,-4.00\n");

  // An arc writes its included angle, which the reader turns back into the radius.
  CRArc arc(CGPoint(0, 0), CGPoint(10, 0), -5);
  arc.m_nThickness = 5;
  // The end point is written before the start point. The chord of 10 is exactly the diameter,
  // hence 180 degrees.
  EXPECT_EQ(MacroOf(arc), "LineType 0, 4\nArc 10.00,0.00,0.00,0.00,180.000000000\n");
  // Half the chord is 500 and the radius 707.1, so the angle is 2 asin(500 / 707.1) = 90 degrees.
  // The negative radius below takes the rest of the circle, 270.
  CRArc quarter(CGPoint(1000, 0), CGPoint(0, 0), 1000.0 / std::sqrt(2.0));
  EXPECT_EQ(MacroOf(quarter), "LineType 0, 1\nArc 0.00,0.00,1000.00,0.00,90.000000000\n");
  CRArc major(CGPoint(1000, 0), CGPoint(0, 0), -1000.0 / std::sqrt(2.0));
  EXPECT_EQ(MacroOf(major), "LineType 0, 1\nArc 0.00,0.00,1000.00,0.00,270.000000000\n");

  CRCircle circle(CGPoint(5, 6), 7);
  // Type 7 is looked up in this document's table, which supplies the kind and the three lengths on
  // the line.
  circle.vSetDoc(&scope.m_doc);
  circle.m_nLineType = 7;
  circle.m_nThickness = 2;
  EXPECT_EQ(MacroOf(circle), "LineType 2, 3, 100.00, 100.00, 25.00\nCircle 5.00,6.00,7.00\n");
  circle.m_nLineType = 42;  // no such line type: kind and lengths 0
  EXPECT_EQ(MacroOf(circle), "LineType 0, 3, 0.00, 0.00, 0.00\nCircle 5.00,6.00,7.00\n");
  EXPECT_EQ(types.nFindOrAdd(2, 100, 100, 25), 7) << "the reader finds the written line type again";
}

TEST(MacroTest, TextsWriteAFontLineOnlyWhenTheFontChanges) {
  CMemFile mem;
  CStdioFile file(&mem);
  // One writer serves both texts, because it carries the current font from one to the next.
  CRMacroTextWriter writer{file, CString()};
  CRText first;
  // The line break must come out as a backslash and an n, or the text would spread over two macro
  // lines.
  first.m_sText = "one\r\ntwo";
  first.m_sFont = "arial";
  first.m_nHAlign = 2;
  // Alignments are translated on writing: 24 comes out as 2, and the 6 of the second text as 0.
  first.m_nVAlign = 24;
  first.m_pntPos = CGPoint(1, 2);
  first.m_dHeight = 2.5;
  CRText second;
  second.m_sText = "x";
  second.m_nHAlign = 6;
  second.m_dAngle = 90;
  first.vWriteMacroText(writer);
  second.vWriteMacroText(writer);
  const std::string text(mem.Data().begin(), mem.Data().end());
  EXPECT_EQ(text,
            "Font arial\n"
            "TextEx 1.00,2.00,0,0,0,2,2,0.00,1,2.50,\"one\\ntwo\"\n"
            "TextEx 0.00,0.00,0,0,0,0,0,90.00,1,3.00,\"x\"\n");
}

}  // namespace
