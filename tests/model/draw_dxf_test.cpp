/*
 * Checks what an export pass hands to a DXF writer. The fixture's context draws in the DXF output
 * mode into a writer that logs each call as text and then does the real work, so tests can compare
 * lists of strings. The layer name comes from the fake link, its colour from the settings files or
 * the default. The device draws nothing here and only lends its font and text alignment. One test
 * holds the settings lookups against the INI helpers, and the last saves a small drawing and has a
 * separate reader report on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "dxf_reader_check.h"
#include "model/draw_context.h"
#include "model/dxf_settings.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "object_test_helpers.h"
#include "platform/dc_record.h"
#include "platform/dxf_writer.h"
#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

// A DXF writer that also keeps every call it receives as a line of text.
class CWatchingWriter : public CDxfWriter {
 public:
  // Each override logs first and then calls the base class, so the writer still builds a complete
  // drawing, which the last test saves. Dropping a base call would leave the string tests passing
  // and the file incomplete.
  int nSetLayer(const CString& sName, int nColour) override {
    vLog("layer " + sName.str() + " " + std::to_string(nColour));
    return CDxfWriter::nSetLayer(sName, nColour);
  }
  void vSetLineType(const CString& sName, const double* pPattern, int nElements) override {
    std::string s = "ltype " + sName.str();
    for (int i = 0; i < nElements; ++i) s += " " + Num(pPattern[i]);
    vLog(s);
    CDxfWriter::vSetLineType(sName, pPattern, nElements);
  }
  void vLine(double x1, double y1, double z1, double x2, double y2, double z2) override {
    // The z values go to the base class but not into the log, so the string comparisons say
    // nothing about heights.
    vLog("line " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2));
    CDxfWriter::vLine(x1, y1, z1, x2, y2, z2);
  }
  void vBeginPolyline(int nFlags) override {
    vLog("begin");
    CDxfWriter::vBeginPolyline(nFlags);
  }
  void vVertex(double x, double y, double z) override {
    vLog("vertex " + Num(x) + " " + Num(y));
    CDxfWriter::vVertex(x, y, z);
  }
  void vEndPolyline() override {
    vLog("end");
    CDxfWriter::vEndPolyline();
  }
  void vCircle(double x, double y, double z, double r) override {
    vLog("circle " + Num(x) + " " + Num(y) + " " + Num(r));
    CDxfWriter::vCircle(x, y, z, r);
  }
  void vArc(double x, double y, double z, double r, double a1, double a2) override {
    vLog("arc " + Num(x) + " " + Num(y) + " " + Num(r) + " " + Num(a1) + " " + Num(a2));
    CDxfWriter::vArc(x, y, z, r, a1, a2);
  }
  void vText(double x, double y, double z, double h, double angle, int nH, int nV, const CString& sStyle,
             const CString& sText) override {
    vLog("text " + Num(x) + " " + Num(y) + " " + Num(h) + " " + Num(angle) + " " + std::to_string(nH) + " " +
         std::to_string(nV) + " " + sStyle.str() + " " + sText.str());
    CDxfWriter::vText(x, y, z, h, angle, nH, nV, sStyle, sText);
  }

  // The calls of one kind (the first word).
  std::vector<std::string> Calls(const std::string& kind) const {
    std::vector<std::string> out;
    for (const std::string& s : m_calls) {
      if (s.rfind(kind + " ", 0) == 0 || s == kind) out.push_back(s);
    }
    return out;
  }
  std::vector<std::string> m_calls;

 private:
  // One decimal hides rounding noise in cut points. A tiny negative value such as -0.01 would
  // print as "-0.0"; it becomes "0.0", so that equal positions give equal strings.
  static std::string Num(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", d);
    return std::string(buf) == "-0.0" ? "0.0" : buf;
  }
  void vLog(const std::string& s) { m_calls.push_back(s); }
};

// An export pass: output mode 4, the view's painting flag off, clipped to (0, 0) - (100, 100).
class CRDrawContextDxfTest : public ::testing::Test {
 protected:
  // The painting flag stays false, yet the tests below expect output: an export pass writes
  // whatever the flag says.
  CRDrawContextDxfTest() {
    m_transform.dScale = 1.0;
    m_view.m_pTransform = &m_transform;
    m_view.m_pbPainting = &m_bPainting;
    m_view.m_pPntBuffer = &m_buffer;
    m_view.m_pShowMode = &m_show;
    m_view.m_pDoc = &m_project.m_doc;
    m_link.m_pOnly = &m_project.m_doc;
    m_link.m_sDxfLayer = "Walls";
    m_ctx = std::make_unique<CRDrawContext>(m_dc, m_view, DRAWOUT_DXF, nullptr);
    m_ctx->vSetClipRect(CGRect(0, 100, 100, 0));
    m_ctx->vSetDxfWriter(&m_writer);
  }

  objtest::CTestProject m_project;
  drawtest::CFakeDrawLink m_link;
  CRecordingDC m_dc;
  CGViewTransform m_transform;
  bool m_bPainting = false;
  CRPntBuffer m_buffer;
  CRShowMode m_show;
  CRDrawView m_view;
  CWatchingWriter m_writer;
  // Declared last so that it is destroyed first: the context gives the device its old pen and
  // brush back at its end, so m_dc must still exist then.
  std::unique_ptr<CRDrawContext> m_ctx;
};

// The three passes share device and view, but the writer belongs to the context. A pass without
// one drops its line and must not fall back on the writer of another pass.
TEST_F(CRDrawContextDxfTest, EachPassWritesToItsOwnWriterAndWithoutOneToNone) {
  CWatchingWriter other;
  CRDrawContext second(m_dc, m_view, DRAWOUT_DXF, nullptr);
  second.vSetDxfWriter(&other);
  CRDrawContext none(m_dc, m_view, DRAWOUT_DXF, nullptr);
  m_ctx->bDrawLine(CGPoint(0, 10), CGPoint(50, 10));
  second.bDrawLine(CGPoint(0, 20), CGPoint(50, 20));
  none.bDrawLine(CGPoint(0, 30), CGPoint(50, 30));
  EXPECT_EQ(m_writer.Calls("line"), (std::vector<std::string>{"line 0.0 10.0 50.0 10.0"}));
  EXPECT_EQ(other.Calls("line"), (std::vector<std::string>{"line 0.0 20.0 50.0 20.0"}));
}

// The first segment is cut at x = 0 and the second is dropped whole. A line is written without a
// layer call before it, and unlike a screen pass the export leaves the point buffer empty.
TEST_F(CRDrawContextDxfTest, SegmentsAreClippedAndNothingIsRecordedOrDrawn) {
  m_ctx->bDrawLine(CGPoint(-50, 50), CGPoint(50, 50));
  m_ctx->bDrawLine(CGPoint(200, 0), CGPoint(300, 100));  // outside, not crossing
  EXPECT_EQ(m_writer.m_calls, (std::vector<std::string>{"line 0.0 50.0 50.0 50.0"}));
  EXPECT_EQ(m_buffer.nGetCount(), 0);
  EXPECT_TRUE(m_dc.Records().empty());
}

// The arguments are dash, gap and dot, so 30, 10, 2 become dash, gap, dot, gap: 30, -10, 2, -10.
// Gaps are negative because DXF marks pen-up lengths that way. Colour 7 is the default without
// settings files.
TEST_F(CRDrawContextDxfTest, LineTypeChangesAnnounceTheLayerAndThePattern) {
  m_ctx->vSetLineType(2, 30, 10, 2);
  m_ctx->vSetLineType(9, 1, 1, 1);  // no such pattern: the layer only
  EXPECT_EQ(m_writer.m_calls,
            (std::vector<std::string>{"layer Walls 7", "ltype DASHDOT 30.0 -10.0 2.0 -10.0", "layer Walls 7"}));
}

// The rectangle is cut at x = 100, where two corners give way to cut points. The four start
// corners make the walk begin inside as well as outside the clip rectangle; a walk that begins
// inside must still join its last part to its first, or there would be two polylines.
TEST_F(CRDrawContextDxfTest, RectangleClippedOnOneSideIsOneOpenPolyline) {
  for (int nStart = 0; nStart < 4; ++nStart) {
    const CGPoint corners[4] = {{50, 20}, {150, 20}, {150, 80}, {50, 80}};
    CGPoint points[4];
    for (int i = 0; i < 4; ++i) points[i] = corners[(i + nStart) % 4];
    m_writer.m_calls.clear();
    m_ctx->vDrawPolygon(points, 4);
    EXPECT_EQ(m_writer.Calls("begin").size(), 1u) << nStart;
    const std::vector<std::string> vertices = m_writer.Calls("vertex");
    ASSERT_EQ(vertices.size(), 4u) << nStart;
    // Both ends on the right side; the clipped edge itself is not written.
    EXPECT_TRUE(vertices.front().starts_with("vertex 100.0")) << vertices.front();
    EXPECT_TRUE(vertices.back().starts_with("vertex 100.0")) << vertices.back();
  }
}

// Cut on two sides, the outline falls into the two runs between the cuts,
// whichever point it starts at; the run through the first point comes last.
TEST_F(CRDrawContextDxfTest, PolygonCutOnTwoSidesGivesTwoPolylines) {
  // The slanted edges make the cut points easy to tell apart: from (-50, 20) to (50, 10) the line
  // meets x = 0 at y = 15, and from (150, 80) to (50, 90) it meets x = 100 at y = 85.
  const CGPoint corners[6] = {{-50, 20}, {50, 10}, {150, 20}, {150, 80}, {50, 90}, {-50, 80}};
  std::vector<std::vector<std::string>> results;
  for (int nStart = 0; nStart < 6; ++nStart) {
    CGPoint points[6];
    for (int i = 0; i < 6; ++i) points[i] = corners[(i + nStart) % 6];
    m_writer.m_calls.clear();
    m_ctx->vDrawPolygon(points, 6);
    std::vector<std::string> pieces;
    std::string piece;
    for (const std::string& call : m_writer.m_calls) {
      if (call == "begin") piece.clear();
      // Skipping the six letters of "vertex" leaves the blank before the numbers, so the joined
      // piece begins with a blank, as the expected strings do.
      if (call.starts_with("vertex")) piece += call.substr(6);
      if (call == "end") pieces.push_back(piece);
    }
    // The order of the two pieces depends on the start corner; sorting makes the six results
    // comparable.
    std::sort(pieces.begin(), pieces.end());
    results.push_back(pieces);
  }
  const std::vector<std::string> expected = {" 0.0 15.0 50.0 10.0 100.0 15.0", " 100.0 85.0 50.0 90.0 0.0 85.0"};
  for (int nStart = 0; nStart < 6; ++nStart) EXPECT_EQ(results[static_cast<size_t>(nStart)], expected) << nStart;
}

// Clipped at a corner of the view, the outline keeps its two inside edges as
// one open polyline, whichever point it starts at: the corner between the two
// border edges is no polyline of its own.
TEST_F(CRDrawContextDxfTest, PolygonClippedAtACornerIsOnePolylineOfItsInsideEdges) {
  const CGPoint corners[4] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
  for (int nStart = 0; nStart < 4; ++nStart) {
    for (const bool bReversed : {false, true}) {
      CGPoint points[4];
      // Both forms walk the corners round from a different start. The 8 keeps the reversed index
      // positive before the remainder is taken: the smallest value is 8 - 3 - 3 = 2.
      for (int i = 0; i < 4; ++i) points[i] = corners[(bReversed ? 8 - i - nStart : i + nStart) % 4];
      m_writer.m_calls.clear();
      m_ctx->vDrawPolygon(points, 4);
      // The clip leaves the square (50, 50) - (100, 100), of which the top and right edges lie on
      // the border and are not written. The walking direction may follow that of the input, so
      // either order of the three vertices is accepted.
      const std::vector<std::string> forward = {"layer Walls 7",     "begin", "vertex 50.0 100.0", "vertex 50.0 50.0",
                                                "vertex 100.0 50.0", "end"};
      const std::vector<std::string> backward = {"layer Walls 7",     "begin", "vertex 100.0 50.0", "vertex 50.0 50.0",
                                                 "vertex 50.0 100.0", "end"};
      EXPECT_TRUE(m_writer.m_calls == forward || m_writer.m_calls == backward)
          << nStart << " " << bReversed << ": " << ::testing::PrintToString(m_writer.m_calls);
    }
  }
}

// The layer is announced, with its colour, before every line-type change,
// every text and every polygon, also when the writer has it already, and
// never for lines and circles on their own.
TEST_F(CRDrawContextDxfTest, TheLayerIsAnnouncedBeforeEachLineTypeTextAndPolygon) {
  const CGPoint triangle[3] = {{10, 10}, {50, 10}, {30, 40}};
  m_ctx->vSetLineType(1, 10, 5, 0);
  m_ctx->vDrawPolygon(triangle, 3);
  m_ctx->vDrawText(CGPoint(10, 20), 30, 0, "T");
  m_ctx->bDrawLine(CGPoint(0, 10), CGPoint(50, 10));
  m_ctx->vDrawCircle(CGPoint(50, 50), 10, false);
  // Changing the link's layer writes nothing by itself. The name is fetched when the next polygon,
  // text or line type needs it, which is why "Roof" appears just once, before the second polygon.
  m_link.m_sDxfLayer = "Roof";
  m_ctx->vDrawPolygon(triangle, 3);
  m_link.m_sDxfLayer = "Walls";
  m_ctx->vSetLineType(0, 0, 0, 0);
  std::vector<std::string> kinds;
  // For "begin" and "end" find returns npos, and substr then keeps the whole word.
  for (const std::string& call : m_writer.m_calls) kinds.push_back(call.substr(0, call.find(' ')));
  EXPECT_EQ(m_writer.Calls("layer"), (std::vector<std::string>{"layer Walls 7", "layer Walls 7", "layer Walls 7",
                                                               "layer Roof 7", "layer Walls 7"}));
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"layer",  "ltype",  "layer",  "begin", "vertex", "vertex", "vertex", "vertex",
                                      "end",    "layer",  "text",   "line",  "circle", "layer",  "begin",  "vertex",
                                      "vertex", "vertex", "vertex", "end",   "layer",  "ltype"}));
}

// Three corners give four vertices, because the first is written again to close the outline.
TEST_F(CRDrawContextDxfTest, PolygonInsideIsOneClosedPolyline) {
  const CGPoint triangle[3] = {{10, 10}, {50, 10}, {30, 40}};
  m_ctx->vDrawPolygon(triangle, 3);
  EXPECT_EQ(m_writer.m_calls,
            (std::vector<std::string>{"layer Walls 7", "begin", "vertex 10.0 10.0", "vertex 50.0 10.0",
                                      "vertex 30.0 40.0", "vertex 10.0 10.0", "end"}));
}

// In an export, switching recording off suppresses a polygon altogether, including the layer call
// that otherwise comes before it.
TEST_F(CRDrawContextDxfTest, RecordingOffKeepsPolygonsOutOfTheFile) {
  m_ctx->nSetRecord(0);
  const CGPoint triangle[3] = {{10, 10}, {50, 10}, {30, 40}};
  m_ctx->vDrawPolygon(triangle, 3);
  EXPECT_TRUE(m_writer.m_calls.empty());
}

// The circle about (100, 50) has its centre on the right border, so its left half, from 90 to 270
// degrees, is inside. A circle wholly outside writes nothing.
TEST_F(CRDrawContextDxfTest, CirclesInsideStayCirclesAndCrossingOnesBecomeArcs) {
  m_ctx->vDrawCircle(CGPoint(50, 50), 10, false);
  EXPECT_EQ(m_writer.Calls("circle"), (std::vector<std::string>{"circle 50.0 50.0 10.0"}));
  m_writer.m_calls.clear();
  m_ctx->vDrawCircle(CGPoint(100, 50), 10, false);  // half of it inside
  EXPECT_TRUE(m_writer.Calls("circle").empty());
  EXPECT_EQ(m_writer.Calls("arc"), (std::vector<std::string>{"arc 100.0 50.0 10.0 90.0 270.0"}));
  m_writer.m_calls.clear();
  m_ctx->vDrawCircle(CGPoint(500, 50), 10, false);
  EXPECT_TRUE(m_writer.m_calls.empty());
}

// The radius is used by its absolute value. A sign carried into the angles would swap the visible
// and the hidden parts of the circle that crosses the border.
TEST_F(CRDrawContextDxfTest, NegativeRadiiWriteTheSamePiecesAsTheirAbsoluteValue) {
  m_ctx->vDrawCircle(CGPoint(100, 50), -10, false);  // half of it inside
  m_ctx->vDrawCircle(CGPoint(50, 50), -10, false);   // inside
  m_ctx->vDrawArc(CGPoint(50, 95), -20, CGPoint(70, 95), CGPoint(30, 95));
  EXPECT_EQ(m_writer.Calls("arc"),
            (std::vector<std::string>{"arc 100.0 50.0 10.0 90.0 270.0", "arc 50.0 95.0 20.0 0.0 14.5",
                                      "arc 50.0 95.0 20.0 165.5 180.0"}));
  EXPECT_EQ(m_writer.Calls("circle"), (std::vector<std::string>{"circle 50.0 50.0 10.0"}));
}

TEST_F(CRDrawContextDxfTest, ArcsAreCutIntoTheirVisiblePieces) {
  // From 0 to 180 degrees about (50, 95): the middle part leaves through the top.
  m_ctx->vDrawArc(CGPoint(50, 95), 20, CGPoint(70, 95), CGPoint(30, 95));
  // The arc meets the top where 95 + 20 * sin(a) = 100, so sin(a) = 0.25 and a is about 14.5
  // degrees; on the other side it comes back at 180 - 14.5 = 165.5.
  const std::vector<std::string> arcs = m_writer.Calls("arc");
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0], "arc 50.0 95.0 20.0 0.0 14.5");
  EXPECT_EQ(arcs[1], "arc 50.0 95.0 20.0 165.5 180.0");
  m_writer.m_calls.clear();
  // An arc this small, with start and end on its centre, writes nothing.
  m_ctx->vDrawArc(CGPoint(50, 50), 0.0001, CGPoint(50, 50), CGPoint(50, 50));
  EXPECT_TRUE(m_writer.m_calls.empty());
}

// The two numbers after the angle come from the device's alignment: right and bottom give 2 1,
// left and baseline 0 0, centre and top 1 3. The height is 0.67 of the one passed, 30 giving 20.1.
// The style is the font's face name, or STANDARD without one, and vSetTextStyle overrides both.
TEST_F(CRDrawContextDxfTest, TextsTakeTheirCodesFromTheAlignment) {
  m_dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  m_ctx->vDrawText(CGPoint(10, 20), 30, 45, "A1");
  m_dc.SetTextAlign(TA_LEFT | TA_BASELINE);
  CFont font;
  font.m_sFaceName = "Arial";
  m_dc.SelectObject(font);
  m_ctx->vDrawText(CGPoint(10, 20), 30, 0, "B2");
  m_ctx->vSetTextStyle("ROMANS");
  m_dc.SetTextAlign(TA_CENTER | TA_TOP);
  m_ctx->vDrawText(CGPoint(10, 20), 30, 0, "C3");
  // An export looks only at the insertion point. This centred text would reach into the clip
  // rectangle, but its point at x = -1 is outside, so neither text nor layer is written.
  m_ctx->vDrawText(CGPoint(-1, 20), 30, 0, "outside");
  EXPECT_EQ(m_writer.Calls("text"), (std::vector<std::string>{"text 10.0 20.0 20.1 45.0 2 1 STANDARD A1",
                                                              "text 10.0 20.0 20.1 0.0 0 0 Arial B2",
                                                              "text 10.0 20.0 20.1 0.0 1 3 ROMANS C3"}));
  EXPECT_EQ(m_writer.Calls("layer").size(), 3u);
}

// The pen has to be selected before the line type is set: with the invisible pen even that call
// writes neither layer nor pattern. Texts do not depend on the pen and still announce their layer.
TEST_F(CRDrawContextDxfTest, TheInvisiblePenWritesNothingButTexts) {
  m_ctx->vSelectPen(CPen(PS_SOLID, kInvisiblePenWidth, 0));
  m_ctx->vSetLineType(1, 10, 5, 0);
  m_ctx->bDrawLine(CGPoint(10, 10), CGPoint(20, 20));
  const CGPoint triangle[3] = {{10, 10}, {50, 10}, {30, 40}};
  m_ctx->vDrawPolygon(triangle, 3);
  m_ctx->vDrawCircle(CGPoint(50, 50), 10, false);
  m_ctx->vDrawText(CGPoint(10, 20), 30, 0, "T");
  EXPECT_EQ(m_writer.m_calls, (std::vector<std::string>{"layer Walls 7", "text 10.0 20.0 20.1 0.0 0 3 STANDARD T"}));
}

// While the mode is shifted the line is dropped, and shifting back writes nothing afterwards.
TEST_F(CRDrawContextDxfTest, TheBackgroundPassWritesNothing) {
  m_ctx->vShiftMode(true);
  m_ctx->bDrawLine(CGPoint(10, 10), CGPoint(20, 20));
  m_ctx->vShiftMode(false);
  EXPECT_TRUE(m_writer.m_calls.empty());
}

// The settings files are read once per export: what changes in them after the
// export began (a layer new to the file, a changed "All") waits for the next one.
TEST_F(CRDrawContextDxfTest, SettingsAreReadOncePerExport) {
  CTempFolder folder;
  drawtest::CFakeDocServices services;  // the settings folder; no current document is needed
  services.m_sSettingsFolder = (folder.Path().string() + "/").c_str();
  const std::string dxf = folder / "DXF.INI";
  const std::string dxf2 = folder / "DXF2.INI";
  bWriteIniString("Colour", "All", "3", dxf.c_str());
  bWriteIniString("Colour", "Walls", "5", dxf.c_str());
  const CGPoint triangle[3] = {{10, 10}, {50, 10}, {30, 40}};
  // The fixture made this context before the files existed, yet Walls gets 5: the settings are
  // read at the first lookup, not in the constructor. From then on the pass keeps them, so Roof
  // gets the old "All" of 3 instead of its new entry.
  m_ctx->vDrawPolygon(triangle, 3);
  bWriteIniString("Colour", "All", "9", dxf.c_str());
  bWriteIniString("Colour", "Roof", "1", dxf2.c_str());
  m_link.m_sDxfLayer = "Roof";
  m_ctx->vDrawPolygon(triangle, 3);
  m_ctx->vDrawText(CGPoint(10, 20), 30, 0, "T");
  EXPECT_EQ(m_writer.Calls("layer"), (std::vector<std::string>{"layer Walls 5", "layer Roof 3", "layer Roof 3"}));
  EXPECT_EQ(m_ctx->nGetDxfColour("Other"), 3);

  // The next export reads them anew; settings an export hands down serve all its passes.
  const std::shared_ptr<const CRDxfSettings> settings = CRDxfSettings::Read();
  bWriteIniString("Colour", "Roof", "2", dxf2.c_str());
  CWatchingWriter next;
  CRDrawContext pass(m_dc, m_view, DRAWOUT_DXF, nullptr);
  pass.vSetDxfWriter(&next);
  pass.vSetDxfSettings(settings);
  pass.vDrawPolygon(triangle, 3);
  EXPECT_EQ(next.Calls("layer"), (std::vector<std::string>{"layer Roof 1"}));
  CRDrawContext fresh(m_dc, m_view, DRAWOUT_DXF, nullptr);
  fresh.vSetDxfWriter(&next);
  EXPECT_EQ(fresh.nGetDxfColour("Roof"), 2);
  EXPECT_EQ(fresh.nGetDxfColour("Walls"), 5);
  EXPECT_EQ(fresh.nGetDxfColour("Other"), 9);
}

// The lookups of the settings read once answer what the INI helpers answer.
TEST(CRDxfSettingsTest, LookupsFollowTheIniHelpers) {
  CTempFolder folder;
  const CString sFolder = (folder.Path().string() + "/").c_str();
  const std::string dxf = folder / "DXF.INI";
  const std::string dxf2 = folder / "DXF2.INI";
  EXPECT_EQ(CRDxfSettings::Read(sFolder)->nGetColour("Walls"), 7);  // no files
  EXPECT_TRUE(CRDxfSettings::Read(sFolder)->sGetFont().IsEmpty());
  bWriteIniString("colour", "ALL", "4", dxf.c_str());    // names without regard to case
  // The empty entry for Walls counts as missing, so Walls takes "All" from DXF.INI, which is 4.
  bWriteIniString("Colour", "Walls", "", dxf2.c_str());  // empty: as if missing
  bWriteIniString("Colour", "Roof", "12abc", dxf2.c_str());
  bWriteIniString("GENERAL", "FONT", "", dxf2.c_str());
  // The empty font in DXF2.INI gives way to this one, and of its 60 characters 50 are kept.
  bWriteIniString("GENERAL", "FONT", std::string(60, 'F').c_str(), dxf.c_str());
  bWriteIniString("SETTINGS", "Truss", "70000", dxf2.c_str());
  const auto settings = CRDxfSettings::Read(sFolder);
  for (const char* pszLayer : {"Walls", "Roof", "Other", ""}) {
    // The lambda spells out the lookup order with the INI helpers, using -1 as the mark for a
    // missing entry: "All" from DXF2.INI, then from DXF.INI, then 7; after that the layer's own
    // entry, with "All" as its default. An empty layer name stops at "All".
    EXPECT_EQ(settings->nGetColour(pszLayer), [&] {
      int nAll = nGetIniInt("Colour", "All", -1, dxf2.c_str());
      if (nAll == -1) nAll = nGetIniInt("Colour", "All", 7, dxf.c_str());
      if (!*pszLayer) return nAll;
      const int n = nGetIniInt("Colour", pszLayer, -1, dxf2.c_str());
      return n == -1 ? nGetIniInt("Colour", pszLayer, nAll, dxf.c_str()) : n;
    }()) << pszLayer;
  }
  // Reading "12abc" as a number stops at the first letter, which leaves 12.
  EXPECT_EQ(settings->nGetColour("Roof"), 12);
  EXPECT_EQ(settings->sGetFont(), CString(std::string(50, 'F').c_str()));
  EXPECT_EQ(settings->nGetDxf2Int("SETTINGS", "TRUSS", -1), nGetIniInt("SETTINGS", "Truss", -1, dxf2.c_str()));
}

// The shapes are chosen so that several are cut by the border: the line at x = 0, the polygon at x
// = 100 and the circle on the left side. The line type goes back to 0 after the first line, so
// that one is DASHED and what follows is BYLAYER.
TEST_F(CRDrawContextDxfTest, ASmallPassOpensInAnIndependentReader) {
  m_link.m_sDxfLayer = "Trusses";
  m_ctx->vSelectPen(CPen(PS_SOLID, 1, 0));
  m_ctx->vSetLineType(1, 10, 5, 0);
  m_ctx->bDrawLine(CGPoint(-20, 10), CGPoint(90, 10));
  m_ctx->vSetLineType(0, 0, 0, 0);
  const CGPoint square[4] = {{20, 20}, {140, 20}, {140, 60}, {20, 60}};
  m_ctx->vDrawPolygon(square, 4);
  m_ctx->vDrawCircle(CGPoint(0, 80), 10, false);
  m_ctx->vDrawArc(CGPoint(50, 80), 10, CGPoint(60, 80), CGPoint(40, 80));
  m_dc.SetTextAlign(TA_CENTER | TA_BASELINE);
  m_ctx->vDrawText(CGPoint(50, 90), 10, 0, "W1");

  CTempFolder folder;
  const std::string path = folder / "pass.dxf";
  CString sError;
  ASSERT_TRUE(m_writer.bSave(path.c_str(), sError)) << sError.c_str();
  const std::optional<std::string> report = sReadWithEzdxf(path);
  // Without the reader the test is skipped from here on; that the file could be saved has been
  // checked by then.
  if (!report) GTEST_SKIP() << "python3 with ezdxf is not installed";
  const std::string& r = *report;
  // The added newline makes the expected text end where the report's line ends, so a longer line
  // with the same beginning does not match.
  const auto has = [&](const std::string& line) { return r.find(line + "\n") != std::string::npos; };
  EXPECT_TRUE(has("errors 0")) << r;
  EXPECT_TRUE(has("layer Trusses 7")) << r;
  EXPECT_TRUE(has("LINE Trusses DASHED 0.000 10.000 0.000 90.000 10.000 0.000")) << r;
  EXPECT_TRUE(has("POLYLINE Trusses BYLAYER 4 0 100.000 60.000 20.000 60.000 20.000 20.000 100.000 20.000")) << r;
  // The circle through the left side: the walk starts at 0 degrees, so its visible half comes in two pieces.
  EXPECT_TRUE(has("ARC Trusses BYLAYER 0.000 80.000 10.000 0.000 90.000")) << r;
  EXPECT_TRUE(has("ARC Trusses BYLAYER 0.000 80.000 10.000 270.000 0.000")) << r;
  EXPECT_TRUE(has("ARC Trusses BYLAYER 50.000 80.000 10.000 0.000 180.000")) << r;
  EXPECT_TRUE(has("TEXT Trusses STANDARD 50.000 90.000 6.700 0.000 1 0 |W1|")) << r;
  // The extents follow the clipped shapes, not the input: x ends at the border at 100 although the
  // square reaches 140, and y at 90, the top of the circle and the arc.
  EXPECT_TRUE(has("extmax 100.000 90.000 0.000")) << r;
}

}  // namespace
