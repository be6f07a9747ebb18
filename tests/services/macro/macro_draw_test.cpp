// The interpreter's core and its keywords for 2-D drawings.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/arc.h"
#include "annotation/group.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "macro_support.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "util/format.h"

namespace {

using macro_test::MacroTest;
using macro_test::RunLines;

// Runs short drawing macros through CRMacroReader and checks what they leave behind: the objects
// made, the notes on skipped or repaired lines, the layers added and the display switches to turn
// on. RunLines hands a list of lines to a reader and returns the finished run, from which Of picks
// the objects of one class and Notes gives the messages. Three tests drive the reader directly
// instead, because they need a real file, a missing path or exact bytes. Lines of one run share
// the reader's state, such as the current layer, colour, font, line type and group, so their order
// within a list matters. The environment registered here belongs to googletest, which also deletes
// it.
const auto* const g_pEnv = ::testing::AddGlobalTestEnvironment(new macro_test::ModelEnvironment);

// For values that come out of trigonometry or a rotation and may carry rounding; numbers taken
// straight from a line are compared more tightly.
constexpr double kTol = 1e-6;

TEST_F(MacroTest, AnEmptyFileOrCommentsAloneCreateNothing) {
  // Three kinds of nothing: no lines at all, comments mixed with empty and blank lines, and a
  // comment with a blank in front of its semicolon. None may fail the run or switch anything on in
  // the display.
  for (const auto& lines : std::vector<std::vector<std::string>>{
           {}, {"; a comment", ";another", "", "   "}, {" ;starts with a blank: no keyword"}}) {
    auto run = RunLines(doc, lines);
    EXPECT_FALSE(run->bFailed()) << run->Reason();
    EXPECT_EQ(run->objects.GetSize(), 0);
    EXPECT_TRUE(run->reader.GetShowItems().empty());
    EXPECT_FALSE(run->reader.bLayersAdded());
  }
}

TEST_F(MacroTest, KeywordsMatchWithoutCase) {
  // Both lines must be drawn: a keyword that missed because of its case would be skipped with a
  // note and would not fail the run, so the count is the real check.
  auto run = RunLines(doc, {"line 0,0,1000,0", "LiNe 0,0,0,1000"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_EQ(run->Of<CRLine>().size(), 2u);
}

// A line that cannot be used is skipped, noted with its number and why, and
// the run goes on: the good line after it is still drawn.
TEST_F(MacroTest, BadDrawingLinesAreSkippedWithTheirNumberAndReason) {
  struct Case {
    std::vector<std::string> lines;
    int nLine;
    const char* reason;
  } cases[] = {
      {{"LINE 0,0,1,1", "line;comment"}, 2, "skipped: no keyword \"line;comment\" is known"},
      {{"LINE\t0,0,1,1"}, 1, "skipped: no keyword \"LINE\t0,0,1,1\" is known"},
      {{"; c", "LINE 0,0,1000,0,5"}, 2, "skipped: expects 4 arguments, not 5"},
      {{"ENDPOLYLINE"}, 1, "skipped: expects 1 arguments, not 0"},
      {{"CIRCLE 0,0,0"}, 1, "skipped: the radius must be above 0"},
      {{"ARC 0,0,1000,0,0"}, 1, "skipped: the included angle must lie between -360 and 360 degrees and not be 0"},
      {{"ARC 0,0,0,0,90"}, 1, "skipped: the arc's two points coincide"},
      {{"TEXT 1,2,0,0,0"}, 1, "skipped: the text in double quotes is missing"},
      {{"TEXT 1,2,0,0,0,\"five numbers\""}, 1, "skipped: expects 6 arguments, not 5"},
      {{"TEXTEX 1,2,0,0,0,0,0,0,0,\"nine\""}, 1, "skipped: expects 10 arguments, not 9"},
      {{"LINETYPE 1"}, 1, "skipped: expects at least 2 arguments, not 1"},
      {{"COLOR 255,0"}, 1, "skipped: expects -1 or three colour components"},
      {{"FONT Arial,Bold"}, 1, "skipped: expects at most one font name"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.lines;
    lines.push_back("LINE 0,0,500,0");
    auto run = RunLines(doc, lines);
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    // The whole list is compared, so the good lines must add no note of their own and the bad line
    // must add exactly one.
    EXPECT_EQ(run->Notes(), std::vector<std::string>{std::to_string(c.nLine) + ": " + c.reason}) << c.lines.back();
    const auto made = run->Of<CRLine>();
    ASSERT_FALSE(made.empty()) << c.lines.back();
    // The last line made is the appended one. In the first case two lines exist, ending at x = 1
    // and x = 500.
    EXPECT_DOUBLE_EQ(made.back()->m_pntEnd.x, 500.0) << c.lines.back();
  }
}

// Numbers are read as far as they go and an empty or unreadable piece is 0;
// each such line is made and noted as repaired.
TEST_F(MacroTest, DrawingNumbersAreReadAsFarAsTheyGo) {
  // An empty piece between two commas still counts as an argument: "0,,1000,0" has four, the
  // second of them read as 0. Exponents, a missing leading zero and blanks around a number are
  // ordinary spellings and bring no note.
  struct Case {
    const char* line;
    CGPoint start, end;
    const char* note;  // empty: a clean line
  } cases[] = {
      {"LINE 0,,1000,0", {0, 0}, {1000, 0}, "argument 2 is empty, read as 0"},
      {"LINE 0,0,1000mm,20mm",
       {0, 0},
       {1000, 20},
       "argument 3 \"1000mm\" read as 1000; argument 4 \"20mm\" read as 20"},
      {"LINE 0,0,1000,x", {0, 0}, {1000, 0}, "argument 4 \"x\" is no number, read as 0"},
      {"LINE 1.5e3,0,.5,-2", {1500, 0}, {0.5, -2}, ""},
      {"LINE 0, 0 ,1000 , 7", {0, 0}, {1000, 7}, ""},
  };
  for (const Case& c : cases) {
    auto run = RunLines(doc, {c.line});
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    const auto made = run->Of<CRLine>();
    ASSERT_EQ(made.size(), 1u) << c.line;
    EXPECT_FALSE(made[0]->m_pntStart.bDiffers(c.start)) << c.line;
    EXPECT_FALSE(made[0]->m_pntEnd.bDiffers(c.end)) << c.line;
    // Several repairs in one line share a single note, joined by semicolons: "1000mm,20mm" gives
    // one entry that names arguments 3 and 4, not two entries.
    const std::vector<std::string> notes =
        *c.note ? std::vector<std::string>{std::string("1: read as far as it goes: ") + c.note}
                : std::vector<std::string>{};
    EXPECT_EQ(run->Notes(), notes) << c.line;
  }
}

// The comma after the last number does not open a fifth, empty argument. If it did, the line would
// be skipped with "expects 4 arguments, not 5" and nothing would be drawn.
TEST_F(MacroTest, ATrailingCommaIsNoArgument) {
  auto run = RunLines(doc, {"LINE 0,0,1000,0,"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  ASSERT_EQ(run->Of<CRLine>().size(), 1u);
  EXPECT_DOUBLE_EQ(run->Of<CRLine>()[0]->m_pntEnd.x, 1000.0);
}

TEST_F(MacroTest, PolylinesDrawTheirSegmentsAndKeepTheirPoints) {
  // ENDPOLYLINE draws the segments but does not clear the points, so a later POLYLINE adds to the
  // same chain. Its argument decides whether a closing segment from the last point to the first is
  // drawn: 1 draws it, 0 does not.
  auto run = RunLines(doc, {"STARTPOLYLINE 0,0", "POLYLINE 1000,0", "POLYLINE 1000,1000", "ENDPOLYLINE 1",
                            "POLYLINE 0,1000", "ENDPOLYLINE 0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto lines = run->Of<CRLine>();
  // Three of the closed triangle, then the four points continued, open: three more.
  ASSERT_EQ(lines.size(), 6u);
  // The third segment is the closing one, from (1000,1000) back to the start at (0,0).
  EXPECT_DOUBLE_EQ(lines[2]->m_pntStart.x, 1000.0);
  EXPECT_DOUBLE_EQ(lines[2]->m_pntStart.y, 1000.0);
  EXPECT_DOUBLE_EQ(lines[2]->m_pntEnd.x, 0.0);
  // The open second drawing repeats the first two segments and ends at the added point (0,1000),
  // with no segment back to the start.
  EXPECT_DOUBLE_EQ(lines[5]->m_pntEnd.y, 1000.0);
  EXPECT_DOUBLE_EQ(lines[5]->m_pntEnd.x, 0.0);
}

TEST_F(MacroTest, ArcsTakeTheirIncludedAngle) {
  // The arc runs counter-clockwise from (x1, y1) to (x2, y2): 90 degrees over
  // a chord of 1000 is radius 707.107 with the centre to the right of the
  // way from the end back to the start.
  struct Case {
    // The radius is the chord over twice the sine of half the angle: 1000 / (2 * sin 45) =
    // 707.107. Above 180 degrees it is stored as negative, which marks the longer arc: 270 degrees
    // gives -707.107. The first stored point is the end of the arc, so x is 1000 there for a
    // positive angle. A negative angle or the reversing sixth argument swaps the two points.
    const char* line;
    double firstX, secondX;
    double radius;
    double centreX, centreY;
  } cases[] = {
      {"ARC 0,0,1000,0,90", 1000, 0, 707.1067811865476, 500, 500},
      {"ARC 0,0,1000,0,270", 1000, 0, -707.1067811865476, 500, -500},
      {"ARC 0,0,1000,0,180", 1000, 0, 500, 500, 0},
      {"ARC 0,0,1000,0,90,1", 0, 1000, 707.1067811865476, 500, -500},  // reversed: the other way round
      {"ARC 0,0,1000,0,-90", 0, 1000, 707.1067811865476, 500, -500},
  };
  for (const auto& c : cases) {
    auto run = RunLines(doc, {c.line});
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    ASSERT_EQ(run->Of<CRArc>().size(), 1u) << c.line;
    const CRArc& arc = *run->Of<CRArc>()[0];
    EXPECT_NEAR(arc.m_pntFirst.x, c.firstX, kTol) << c.line;
    EXPECT_NEAR(arc.m_pntSecond.x, c.secondX, kTol) << c.line;
    EXPECT_NEAR(arc.m_dRadius, c.radius, kTol) << c.line;
    CGPoint centre;
    CGPoint second;
    double r = 0;
    // The centre shows which of the possible arcs is meant. The arcs of 90 and 270 degrees have
    // the same end points and the same size of radius, but their centres lie at y = 500 and y =
    // -500.
    ASSERT_TRUE(arc.bGetGeometry(centre, second, r)) << c.line;
    EXPECT_NEAR(centre.x, c.centreX, 1e-6) << c.line;
    EXPECT_NEAR(centre.y, c.centreY, 1e-6) << c.line;
  }
}

TEST_F(MacroTest, TextsAlignAndBreakLines) {
  // The numbers are x, y, horizontal code, vertical code, angle and height. The text runs from the
  // first double quote to the last, so quotes and commas need no escaping inside it, and a blank
  // before the opening quote is allowed. A backslash followed by n in the macro becomes a carriage
  // return and line feed.
  auto run = RunLines(doc, {"TEXT 100,200,0,0,0,250,\"first\\nsecond\"", "TEXT 1,2,2,2,30,5, \"a \"quoted\" word\"",
                            "TEXT 1,2,7,7,0,5,\"left bottom\""});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto texts = run->Of<CRText>();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->m_sText, "first\r\nsecond");
  // The code in the macro is not the value stored: horizontally 0 becomes 6 and 2 stays 2,
  // vertically 0 stays 0 and 2 becomes 24. Other codes, such as the 7 in the third line, fall back
  // to left and bottom.
  EXPECT_EQ(texts[0]->m_nHAlign, 6);  // centre
  EXPECT_EQ(texts[0]->m_nVAlign, 0);  // top
  EXPECT_DOUBLE_EQ(texts[0]->m_dHeight, 250.0);
  EXPECT_DOUBLE_EQ(texts[0]->m_pntPos.x, 100.0);
  EXPECT_DOUBLE_EQ(texts[0]->m_pntPos.y, 200.0);
  EXPECT_EQ(texts[0]->m_bHeightOnPaper, 0);
  EXPECT_EQ(texts[1]->m_sText, "a \"quoted\" word");  // inner quotes stay
  EXPECT_EQ(texts[1]->m_nHAlign, 2);                  // right
  EXPECT_EQ(texts[1]->m_nVAlign, 24);                 // base line
  EXPECT_DOUBLE_EQ(texts[1]->m_dAngle, 30.0);
  EXPECT_EQ(texts[2]->m_nHAlign, 0);  // any other: left
  EXPECT_EQ(texts[2]->m_nVAlign, 8);  // any other: bottom
  // Three texts ask for the same switch and it is listed once. Without lines or other shapes the
  // switch for drawing objects stays out.
  EXPECT_EQ(run->reader.GetShowItems(), std::vector<int>{SHOW_TEXTS});
}

TEST_F(MacroTest, ExtendedTextsCarryTheirStyleAndFont) {
  // This must be set before the run, since the FONT line without a name looks it up while the
  // macro is read.
  doc.vSetCommonString(12, "Courier New");
  // FONT takes the rest of its line as one name, blanks included, and holds for the texts after
  // it. TEXTEX has its own alignment codes: vertically 0 means the base line here, while in TEXT
  // it means the top.
  auto run = RunLines(
      doc, {"FONT Times New Roman", "TEXTEX 1,2,1,1,0,1,1,45,1,3.5,\"x\"", "FONT", "TEXTEX 1,2,0,0,1,0,2,0,0,7,\"y\""});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto texts = run->Of<CRText>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->m_sFont, "Times New Roman");
  EXPECT_EQ(texts[0]->m_nWeight, 1);
  EXPECT_EQ(texts[0]->m_bItalic, 1);
  EXPECT_EQ(texts[0]->m_nHAlign, 0);  // 1: left
  EXPECT_EQ(texts[0]->m_nVAlign, 8);  // 1: bottom
  EXPECT_EQ(texts[0]->m_bHeightOnPaper, 1);
  EXPECT_DOUBLE_EQ(texts[0]->m_dHeight, 3.5);
  EXPECT_EQ(texts[1]->m_sFont, "Courier New");  // an empty FONT takes the project's text font
  EXPECT_EQ(texts[1]->m_bUnderline, 1);
  EXPECT_EQ(texts[1]->m_nHAlign, 6);   // 0: centre
  EXPECT_EQ(texts[1]->m_nVAlign, 24);  // other: base line
}

TEST_F(MacroTest, LineTypesAndThicknessCodes) {
  CRLineTypeAr* pTypes = doc.pGetLineTypeAr();
  ASSERT_NE(pTypes, nullptr);
  // The document may hold line types already, so the test counts from here instead of assuming an
  // empty table.
  const int nBefore = pTypes->GetSize();
  // The first value picks the line type and the second is a thickness code, both kept until the
  // next LINETYPE. The codes are mapped, not used as widths: 2 gives 4, 3 gives 2 and others, like
  // the 9 at the end, give 1. Three more values describe a dash pattern.
  auto run = RunLines(doc, {"LINETYPE 1,2", "LINE 0,0,1,0", "LINETYPE 3,3", "CIRCLE 0,0,5", "LINETYPE 1,2,12.5,3,4",
                            "ARC 0,0,10,0,90", "LINETYPE 2,9", "LINE 0,0,0,1"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto lines = run->Of<CRLine>();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->m_nLineType, 1);
  EXPECT_EQ(lines[0]->m_nThickness, 4);                // code 2
  EXPECT_EQ(run->Of<CRCircle>()[0]->m_nThickness, 2);  // code 3
  // A pattern that the table does not hold is appended, so its index equals the old size. The dash
  // of 12.5 is cut to the whole number 12.
  const int nIndex = run->Of<CRArc>()[0]->m_nLineType;
  ASSERT_EQ(pTypes->GetSize(), nBefore + 1);  // (1, 12, 3, 4) was missing
  EXPECT_EQ(nIndex, nBefore);
  EXPECT_EQ(pTypes->pGetType(nIndex)->m_nDash, 12);
  EXPECT_EQ(pTypes->pGetType(nIndex)->m_nDot, 4);
  EXPECT_EQ(lines[1]->m_nThickness, 1);  // any other code
}

TEST_F(MacroTest, ColoursAndFillsLastUntilSwitchedOff) {
  // Line colour and fill are separate settings, so the circle has both while the rectangle, drawn
  // after both were switched off with -1, has neither.
  auto run = RunLines(doc, {"COLOR 255,0,0", "LINE 0,0,1,0", "FILLCOLOR 0,0,255", "CIRCLE 0,0,5", "COLOR -1",
                            "FILLCOLOR -1", "RECT 0,0,10,5,30", "COLOR 256,-1,513"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const CRLine& line = *run->Of<CRLine>()[0];
  EXPECT_TRUE(line.m_PrintColor.bGetOwnColor());
  EXPECT_EQ(line.m_PrintColor.nGetColor(), RGB(255, 0, 0));
  const CRCircle& circle = *run->Of<CRCircle>()[0];
  EXPECT_TRUE(circle.m_PrintColor.bGetOwnColor());
  EXPECT_TRUE(circle.m_bFilled);
  EXPECT_EQ(circle.m_fillColor, RGB(0, 0, 255));
  const CRRectangle& rect = *run->Of<CRRectangle>()[0];
  EXPECT_FALSE(rect.m_PrintColor.bGetOwnColor());
  EXPECT_FALSE(rect.m_bFilled);
  // Switching the fill off also puts the fill colour back to white, not just the flag.
  EXPECT_EQ(rect.m_fillColor, RGB(255, 255, 255));
  // No object follows the last COLOR line, so the reader's own state is checked. 256 wraps to 0,
  // -1 to 255 and 513 to 1.
  EXPECT_EQ(run->reader.m_crColor, RGB(0, 255, 1));  // components modulo 256
}

TEST_F(MacroTest, RectanglesAreCentredOnTheirPoint) {
  // The arguments are centre, width, height and angle. The stored origin is the upper left corner:
  // x = 1000 - 400 / 2 = 800 and y = 500 + 200 / 2 = 600. The height is stored as negative because
  // the rectangle runs down from there, to y = 400.
  auto run = RunLines(doc, {"RECT 1000,500,400,200,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const CRRectangle& rect = *run->Of<CRRectangle>()[0];
  EXPECT_NEAR(rect.m_pntOrigin.x, 800.0, kTol);
  EXPECT_NEAR(rect.m_pntOrigin.y, 600.0, kTol);
  EXPECT_NEAR(rect.m_pntSize.x, 400.0, kTol);
  EXPECT_NEAR(rect.m_pntSize.y, -200.0, kTol);
}

TEST_F(MacroTest, ImportAsBackgroundPutsObjectsOnTheImportLayer) {
  CRLayers& layers = *doc.pGetLayers();
  // A normal layer, not a background one, made before the run so that "LAYER existing" finds it,
  // whatever the case.
  const int nNormal = layers.nAdd("Existing", false);
  auto run = RunLines(doc, {"IMPORT_AS 0", "LINE 0,0,1,0", "LINE 0,0,2,0", "LAYER existing", "LINE 0,0,3,0",
                            "LAYER Fresh", "LINE 0,0,4,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  // The import layer takes its name from the string table, so the test looks it up by the same
  // string. The -1 is the answer for a layer that is not there.
  const int nImport = layers.nFind(sLoadString(62194), -1);
  ASSERT_GE(nImport, 0);
  EXPECT_TRUE(layers.bIsBackground(nImport));
  const auto lines = run->Of<CRLine>();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->nGetLayer(), nImport);
  EXPECT_EQ(lines[1]->nGetLayer(), nImport);
  // A normal layer named by LAYER changes nothing for the following objects.
  EXPECT_EQ(lines[2]->nGetLayer(), nImport);
  (void)nNormal;
  // A new layer is made a background layer and the objects land there.
  const int nFresh = layers.nFind("Fresh", -1);
  ASSERT_GE(nFresh, 0);
  EXPECT_TRUE(layers.bIsBackground(nFresh));
  EXPECT_EQ(lines[3]->nGetLayer(), nFresh);
  EXPECT_TRUE(run->reader.bLayersAdded());
  // Naming layers does not end the import mode; it still holds after both LAYER lines.
  EXPECT_EQ(run->reader.m_nImportMode, 0);
}

TEST_F(MacroTest, LayersAreFoundByNameOrMadeAndAnEmptyNameGoesBack) {
  CRLayers& layers = *doc.pGetLayers();
  auto run = RunLines(doc, {"LAYER Walls", "LINE 0,0,1,0", "LAYER walls", "LINE 0,0,2,0", "LAYER", "LINE 0,0,3,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const int nWalls = layers.nFind("Walls", -1);
  // Index 0 is the layer the run starts on, so a new layer must come after it. Without IMPORT_AS
  // it is made as a normal layer.
  ASSERT_GT(nWalls, 0);
  EXPECT_FALSE(layers.bIsBackground(nWalls));
  const auto lines = run->Of<CRLine>();
  EXPECT_EQ(lines[0]->nGetLayer(), nWalls);
  EXPECT_EQ(lines[1]->nGetLayer(), nWalls);  // found again, whatever the case
  EXPECT_EQ(lines[2]->nGetLayer(), 0);       // back to the starting layer
  // A second run finds the layer instead of making it twice.
  const int nCount = layers.nGetCount();
  // This run uses the same document, where the layer from the first run still exists; the first
  // run's results stay valid beside it.
  auto again = RunLines(doc, {"LAYER Walls", "LINE 0,0,1,0"});
  EXPECT_EQ(layers.nGetCount(), nCount);
  EXPECT_FALSE(again->reader.bLayersAdded());
  const std::vector<int> items{SHOW_DRAWING_OBJECTS, SHOW_ALL_LAYERS};
  // These belong to the first run, which made a layer and therefore also asks for all layers to be
  // shown.
  EXPECT_EQ(run->reader.GetShowItems(), items);
}

TEST_F(MacroTest, OneGroupPerLayer) {
  // With mode 1 the layer decides the group. Going back to layer A adds to the group A already
  // has, so there are two groups of two members and not three groups.
  auto run = RunLines(doc, {"BEGIN_GROUP 1", "LAYER A", "LINE 0,0,1,0", "LAYER B", "LINE 0,0,2,0", "CIRCLE 0,0,1",
                            "LAYER A", "LINE 0,0,3,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto groups = run->Of<CRGroupObject>();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_TRUE(run->Of<CRLine>().empty());  // all inside the groups
  EXPECT_EQ(groups[0]->pGetMembers()->GetCount(), 2);
  EXPECT_EQ(groups[1]->pGetMembers()->GetCount(), 2);
  // The group itself sits on no layer, even though its members were drawn on one.
  EXPECT_EQ(groups[0]->nGetLayer(), -1);
}

TEST_F(MacroTest, AGroupStaysCurrentUntilTheNextOne) {
  // Three BEGIN_GROUP lines leave two groups and one loose line. The first group takes both the
  // line and the text, since grouping does not depend on the kind of object.
  auto run = RunLines(doc, {"BEGIN_GROUP 0", "LINE 0,0,1,0", "TEXT 0,0,0,0,0,1,\"t\"", "BEGIN_GROUP -1", "LINE 0,0,2,0",
                            "BEGIN_GROUP 2", "LINE 0,0,3,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto groups = run->Of<CRGroupObject>();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->pGetMembers()->GetCount(), 2);
  EXPECT_TRUE(groups[0]->bHasText());
  EXPECT_EQ(groups[1]->pGetMembers()->GetCount(), 1);
  // With one group per layer but no LAYER line, objects are on their own.
  EXPECT_EQ(run->Of<CRLine>().size(), 1u);
  // A group holding a text switches the texts on.
  const std::vector<int> items{SHOW_DRAWING_OBJECTS, SHOW_TEXTS};
  EXPECT_EQ(run->reader.GetShowItems(), items);
}

TEST_F(MacroTest, ResultsComeInTheirOrder) {
  // The text is drawn first here but delivered last. The results are sorted by kind, not by their
  // place in the macro, so a caller must not expect file order across kinds.
  auto run =
      RunLines(doc, {"TEXT 0,0,0,0,0,1,\"t\"", "LINE 0,0,1,0", "CIRCLE 0,0,1", "ARC 0,0,1,0,90", "RECT 0,0,1,1,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  ASSERT_EQ(run->objects.GetSize(), 5);
  EXPECT_NE(dynamic_cast<CRArc*>(run->objects[0]), nullptr);
  EXPECT_NE(dynamic_cast<CRCircle*>(run->objects[1]), nullptr);
  EXPECT_NE(dynamic_cast<CRLine*>(run->objects[2]), nullptr);
  EXPECT_NE(dynamic_cast<CRRectangle*>(run->objects[3]), nullptr);
  EXPECT_NE(dynamic_cast<CRText*>(run->objects[4]), nullptr);
}

TEST_F(MacroTest, FilesThatAreNoTextOrTooLargeAreRefused) {
  CTempFolder folder;
  struct Case {
    std::string name;
    std::string bytes;
    int nLine;
    const char* reason;
  } cases[] = {
      {"binary.vgt", std::string("LINE 0,0,1,0\nLINE 0,0,\0,0\n", 26), 2, "is not a text file (byte 0x00)"},
      // A template file starts with its text header, then 0x1A.
      {"template.vgt", "Tegvald template, file version 466\x1a", 1, "is not a text file (byte 0x1A)"},
  };
  for (const Case& c : cases) {
    CObArray objects;
    CRTrussMacroParserAr parsers;
    CRMacroReader reader(doc);
    reader.vRun(folder.Write(c.name, c.bytes).c_str(), objects, parsers);
    ASSERT_TRUE(reader.bFailed()) << c.name;
    EXPECT_EQ(reader.GetError().nLine, c.nLine) << c.name;
    EXPECT_EQ(reader.GetError().sReason.str(), c.reason) << c.name;
    // Nothing is delivered even though the first line of the binary file is a good one.
    EXPECT_EQ(objects.GetSize(), 0);
  }
  // Larger than the limit: refused from its size, before it is read.
  const std::string sLarge = folder / "large.vgt";
  {
    std::ofstream out(sLarge, std::ios::binary);
    // Seeking to the limit and writing one byte makes the file one byte too long without writing
    // out its contents.
    out.seekp(kMaxMacroFileBytes);
    out.put('\n');
  }
  CObArray objects;
  CRTrussMacroParserAr parsers;
  CRMacroReader reader(doc);
  reader.vRun(sLarge.c_str(), objects, parsers);
  ASSERT_TRUE(reader.bFailed());
  EXPECT_EQ(reader.GetError().nLine, 0);
  EXPECT_NE(reader.GetError().sReason.Find("bytes long"), -1);
  // A file just at the limit is read (and found to be no text: it is zeros).
  std::filesystem::resize_file(sLarge, kMaxMacroFileBytes);
  // A reader of its own, so the error checked below cannot be left over from the refused file.
  CRMacroReader atLimit(doc);
  atLimit.vRun(sLarge.c_str(), objects, parsers);
  EXPECT_EQ(atLimit.GetError().sReason.str(), "is not a text file (byte 0x00)");
}

TEST_F(MacroTest, AMissingFileAndAnOverlongLine) {
  CObArray objects;
  CRTrussMacroParserAr parsers;
  CRMacroReader missing(doc);
  missing.vRun("/nonexistent/x.vgt", objects, parsers);
  // A file that cannot be opened fails the run, unlike a bad line, which is merely skipped and
  // noted.
  ASSERT_TRUE(missing.bFailed());
  EXPECT_EQ(missing.GetError().sReason.str(), "cannot be opened: no such file");
  // A line beyond the limit is skipped whole; the lines around it are read.
  auto run = RunLines(doc, {"LINE 0,0,1,0", std::string(kMaxMacroLineBytes + 1, 'A'), "LINE 0,0,2,0"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_EQ(run->Of<CRLine>().size(), 2u);
  EXPECT_EQ(run->Notes(), std::vector<std::string>{"2: skipped: the line is longer than 65536 bytes"});
  // At the limit the line is read (and is an unknown keyword).
  auto atLimit = RunLines(doc, {std::string(kMaxMacroLineBytes, 'A')});
  ASSERT_EQ(atLimit->Notes().size(), 1u);
  // Only the start is compared, 23 characters, because the rest of the note quotes the very long
  // line.
  EXPECT_EQ(atLimit->Notes()[0].substr(0, 23), "1: skipped: no keyword ");
}

TEST_F(MacroTest, LineEndsOfBothKindsAndAByteOrderMark) {
  CObArray objects;
  CRTrussMacroParserAr parsers;
  CRMacroReader reader(doc);
  // The three lines end in a carriage return with line feed, a line feed alone and nothing at all.
  // If the byte order mark were kept, it would be part of the first keyword, which would then be
  // unknown, and two objects would be left.
  reader.vRunText("\xEF\xBB\xBFLINE 0,0,1,0\r\nLINE 0,0,2,0\nLINE 0,0,3,0", "crlf.vgt", objects, parsers);
  ASSERT_FALSE(reader.bFailed()) << reader.GetError().sReason.str();
  EXPECT_EQ(objects.GetSize(), 3);
  // The array holds plain pointers and does not free them, so a test that runs the reader itself
  // has to delete what it made.
  vDeleteRunObjects(objects);
}

}  // namespace
