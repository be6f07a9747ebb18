// Trusses in a roof section: the section-cut records of the design data as
// lines, the members of a truss along the section line in elevation, and the
// height rectangles of a truss the line crosses. Values worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/colors.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc.h"
#include "platform/dc_record.h"
#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/truss_section.h"
#include "truss_fixture.h"

using namespace trusstest;

namespace {

// A section drawer that keeps what it is given: x is the distance along the
// section line, y the height.
class CRecordingDrawer : public CRSectionDrawer {
 public:
  explicit CRecordingDrawer(const CGLine& line) : m_line(line) {}
  CGLine lnGetSectionLine() const override { return m_line; }
  CGPoint pntToSection(const CGPoint& p) const override { return CGPoint(m_line.dPosOf(p), p.z); }
  void vDrawPolygon(const CGPointArray& pnts) override { m_polygons.push_back(pnts); }
  void vDrawLines(std::vector<CGLine>& lines) override { m_lines.insert(m_lines.end(), lines.begin(), lines.end()); }
  void vDrawText(const CGPoint& at, double dHeight, unsigned nAlign, const CString& s) override {
    m_textAt = at;
    m_dTextHeight = dHeight;
    m_nAlign = nAlign;
    m_sText = s;
  }

  CGLine m_line;
  std::vector<CGPointArray> m_polygons;
  std::vector<CGLine> m_lines;
  CGPoint m_textAt;
  double m_dTextHeight = 0;
  unsigned m_nAlign = 99;
  CString m_sText;
};

bool bHasLine(const std::vector<CGLine>& lines, double x0, double y0, double x1, double y1) {
  for (const CGLine& l : lines)
    if ((l.m_pntStart.bSame2D(CGPoint(x0, y0)) && l.m_pntEnd.bSame2D(CGPoint(x1, y1))) ||
        (l.m_pntStart.bSame2D(CGPoint(x1, y1)) && l.m_pntEnd.bSame2D(CGPoint(x0, y0))))
      return true;
  return false;
}

TEST(SectionCutRecords, RectanglesPolygonsAndWhatIsIgnored) {
  struct {
    const char* record;
    size_t nLines;
  } cases[] = {
      {"3,100,200,45,95", 6},                   // four sides and two diagonals
      {"0,0,0,10,10", 6},                       // every code up to 9 is a rectangle
      {"10,4,0,0,100,0,100,50,0,50", 6},        // a quadrilateral with its diagonals
      {"11,5,0,0,100,0,120,40,50,80,0,40", 5},  // five sides, no diagonals
      {"12,100,200,45,95", 0},                  // an unknown code
      {"3,100,200,45", 0},                      // a rectangle too short
      {"10,4,0,0,100,0,100,50", 0},             // fewer pairs than counted
      {"10,-2,0,0", 0},                         // a negative count
      {"", 0},
  };
  for (const auto& c : cases) {
    std::vector<CGLine> lines;
    vDrawCutRecord(c.record, lines);
    EXPECT_EQ(lines.size(), c.nLines) << c.record;
  }
  std::vector<CGLine> lines;
  vDrawCutRecord("3,100,200,45,95", lines);
  EXPECT_TRUE(bHasLine(lines, 77.5, 152.5, 122.5, 152.5));
  EXPECT_TRUE(bHasLine(lines, 122.5, 152.5, 122.5, 247.5));
  EXPECT_TRUE(bHasLine(lines, 122.5, 247.5, 77.5, 247.5));
  EXPECT_TRUE(bHasLine(lines, 77.5, 247.5, 77.5, 152.5));
  EXPECT_TRUE(bHasLine(lines, 77.5, 152.5, 122.5, 247.5)) << "diagonal";
  EXPECT_TRUE(bHasLine(lines, 122.5, 152.5, 77.5, 247.5)) << "diagonal";
  lines.clear();
  vDrawCutRecord("10,4,0,0,100,0,100,50,0,50", lines);
  EXPECT_TRUE(bHasLine(lines, 0, 50, 0, 0)) << "closing side";
  EXPECT_TRUE(bHasLine(lines, 0, 0, 100, 50)) << "diagonal 0-2";
  EXPECT_TRUE(bHasLine(lines, 100, 0, 0, 50)) << "diagonal 1-3";
}

class SectionTest : public TrussTest {
 protected:
  SectionTest() {
    Doc().m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    m_folder.Write("D1.kbi",
                   "[Geo_Kbw]\nMember_no=2\n"
                   "Member_1=45,4,0,0,3000,0,3000,97,0,97,0,1,1\n"
                   "Member_2=45,4,1000,97,1100,97,1100,900,1000,900,0,2,1\n");
  }
  // Along x from (0, 0) to (6000, 0) at 2500, named D1.
  CRTruss* Along(int nPlies) {
    CRTruss* t = Add(0, 0, "D1");
    t->vSetEnd(0, CGPoint(0, 0));
    t->vSetEnd(1, CGPoint(6000, 0));
    t->m_dHeight[0] = t->m_dHeight[1] = 2500;
    t->m_dPlyThickness = 45;
    t->m_nPlies = nPlies;
    t->m_nRefLine = 1;
    t->m_dMarkTextHeight = 2.5;
    t->m_sDesignName = "D1";
    return t;
  }
  CTempFolder m_folder;
};

// Along the section line the members show in elevation from the design
// origin; a section line drawn the other way mirrors them.
TEST_F(SectionTest, ATrussAlongTheLineShowsItsMembers) {
  CRTruss* t = Along(1);
  CRecordingDrawer forward(CGLine(CGPoint(-1000, 0), CGPoint(8000, 0)));
  t->vDrawInSection(forward);
  ASSERT_EQ(forward.m_polygons.size(), 2u);
  const CGPointArray& bottom = forward.m_polygons[0];
  ASSERT_EQ(bottom.GetSize(), 4);
  EXPECT_NEAR(bottom[0].x, 1000, 1e-6);
  EXPECT_NEAR(bottom[0].y, 2500, 1e-6);
  EXPECT_NEAR(bottom[2].x, 4000, 1e-6);
  EXPECT_NEAR(bottom[2].y, 2597, 1e-6);
  EXPECT_EQ(forward.m_sText, "D1");
  EXPECT_NEAR(forward.m_textAt.x, 1000, 1e-6) << "left of the members";
  EXPECT_NEAR(forward.m_textAt.y, 3400, 1e-6) << "at their top";
  EXPECT_EQ(forward.m_nAlign, static_cast<unsigned>(TA_LEFT));
  EXPECT_EQ(forward.m_dTextHeight, 2.5);

  CRecordingDrawer backward(CGLine(CGPoint(8000, 0), CGPoint(-1000, 0)));
  t->vDrawInSection(backward);
  ASSERT_EQ(backward.m_polygons.size(), 2u);
  EXPECT_NEAR(backward.m_polygons[0][0].x, 8000, 1e-6);
  EXPECT_NEAR(backward.m_polygons[0][2].x, 5000, 1e-6);

  CRecordingDrawer beside(CGLine(CGPoint(-1000, 500), CGPoint(8000, 500)));
  t->vDrawInSection(beside);
  EXPECT_TRUE(beside.m_polygons.empty()) << "parallel but not on the truss's line";
}

// A line across a two-ply truss draws one height rectangle per ply, each a
// ply thickness wide, side by side.
TEST_F(SectionTest, ALineAcrossATwoPlyTrussDrawsTwoHeightRectangles) {
  CRTruss* t = Along(2);
  CRecordingDrawer across(CGLine(CGPoint(0, -1000), CGPoint(0, 1000)));
  t->vDrawInSection(across);
  ASSERT_EQ(across.m_polygons.size(), 2u);
  double aLeft[2];
  for (int i = 0; i < 2; ++i) {
    CGMinMax x, y;
    vSectionExtents(across.m_polygons[static_cast<size_t>(i)], x, y);
    EXPECT_NEAR(x.m_Max.m_Value - x.m_Min.m_Value, 45, 1e-6);
    EXPECT_NEAR(y.m_Min.m_Value, 2500, 1e-6) << "lowest member point";
    EXPECT_NEAR(y.m_Max.m_Value, 3400, 1e-6) << "highest member point";
    aLeft[i] = x.m_Min.m_Value;
  }
  EXPECT_NEAR(std::fabs(aLeft[1] - aLeft[0]), 45, 1e-6) << "the plies side by side";
  EXPECT_EQ(across.m_sText, "D1");

  CRecordingDrawer missing(CGLine(CGPoint(0, 500), CGPoint(0, 1000)));
  t->vDrawInSection(missing);
  EXPECT_TRUE(missing.m_polygons.empty()) << "end 0 does not project onto the line";
}

// The design data's records of the members a line cuts: drawn with the
// design name centred above them; nothing where the line misses the truss.
TEST_F(SectionTest, CutMembersComeFromTheDesignData) {
  class CCuts : public CRTrussSectionServices {
   public:
    void vGetSectionCuts(const CRTruss&, CVogDoc*, const CGLine&, CStringArray& out) override {
      out.Add("3,100,200,45,95");
      out.Add("12,0,0,1,1");
    }
  } cuts;
  const TRServiceScope<CRTrussSectionServices> scope(&cuts);
  CRTruss* t = Along(1);
  CRecordingDrawer across(CGLine(CGPoint(3000, -1000), CGPoint(3000, 1000)));
  t->vDrawSectionCut(&Doc(), across);
  ASSERT_EQ(across.m_lines.size(), 6u);
  EXPECT_NEAR(across.m_textAt.x, 100, 1e-6);
  EXPECT_NEAR(across.m_textAt.y, 247.5, 1e-6);
  EXPECT_EQ(across.m_nAlign, static_cast<unsigned>(TA_CENTER | TA_BOTTOM));
  CRecordingDrawer past(CGLine(CGPoint(9000, -1000), CGPoint(9000, 1000)));
  t->vDrawSectionCut(&Doc(), past);
  EXPECT_TRUE(past.m_lines.empty());
}

// Without a stand-in the cut members are the member lines the truss writes
// for the section line: R crosses the line along +y at x = 1000.5 from
// y = -1000 (its design origin), one ply 45 thick; its member 2000 long and
// 195 high with its centre 200 up is cut square to it.
TEST_F(SectionTest, TheInstalledDataCutTheMembersTheSectionLineCrosses) {
  CRTruss* r = Add(0, 0, "R1", CGPoint(1000.5, -1000), CGPoint(1000.5, 3000));
  r->m_nPlies = 1;
  r->m_dPlyThickness = 45;
  r->m_nRefLine = 1;
  r->m_dRefOffset = 0;
  r->m_nId = 7;
  r->m_sDesignName = "R1";
  r->m_dMarkTextHeight = 2.5;
  auto c = std::make_unique<CRChord>();
  ASSERT_TRUE(c->bSetLines(1, "45,4,0,102.5,2000,102.5,2000,297.5,0,297.5,0,1,1", "", false, ""));
  r->m_aChords.push_back(std::move(c));
  const CGLine line(CGPoint(0, 0, 0), CGPoint(2000, 0, 0));
  CRTrussSectionServices* pCuts = TRService<CRTrussSectionServices>::Get();
  ASSERT_NE(pCuts, nullptr);
  CStringArray records;
  pCuts->vGetSectionCuts(*r, &Doc(), line, records);
  ASSERT_EQ(records.GetSize(), 1);
  EXPECT_EQ(records[0], CString("1,1000.50,200.00,45.00,195.00,7,0,1,R1"));
  CRecordingDrawer drawer(line);
  r->vDrawSectionCut(&Doc(), drawer);
  // The rectangle 978..1022.5 by 102.5..297.5 with its diagonals.
  ASSERT_EQ(drawer.m_lines.size(), 6u);
  EXPECT_TRUE(bHasLine(drawer.m_lines, 978, 102.5, 1023, 102.5));
  EXPECT_TRUE(bHasLine(drawer.m_lines, 978, 102.5, 1023, 297.5)) << "diagonal";
  EXPECT_EQ(drawer.m_sText, "R1");
  EXPECT_NEAR(drawer.m_textAt.x, 1000.5, 1e-6);
  EXPECT_NEAR(drawer.m_textAt.y, 297.5, 1e-6);
}

// The profile of a cassette truss for the DXF export: its members stood
// upright below the origin, its mark to the left, and the origin moved down
// by the profile's height for the next one.
TEST_F(SectionTest, AProfileStandsTheMembersUprightAndMovesTheOriginDown) {
  CRTruss* t = Along(1);
  CRTruss* unread = Add(8, 0, "X9");
  CRecordingDC dc(CDeviceInfo{4000, 4000, 96, 96, false});
  CGViewTransform transform;
  transform.dScale = 0.1;
  transform.nOffsetX = 2000;  // the model origin in the middle of the device
  transform.nOffsetY = -2000;
  CRShowMode show;
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pShowMode = &show;
  CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);

  CGPoint origin(5000, -700);
  t->vDrawProfile(&dc, ctx, origin);
  const std::vector<CDCRecord> polygons = dc.RecordsOf(CDCRecord::kPolygon);
  ASSERT_EQ(polygons.size(), 2u);
  for (const CDCRecord& r : polygons) {
    EXPECT_EQ(r.m_pen.m_color, nGetColor(4, false, -1));
    EXPECT_EQ(r.m_brush.m_color, nGetColor(6, false, -1));
  }
  // The members reach from 0 to 900 up: in the device the bottom member's
  // first corner lies at the origin, the web's top 90 pixels above it.
  const CPoint base = transform.vToDevice(CGPoint(5000, -700));
  EXPECT_EQ(polygons[0].m_points[0], base);
  EXPECT_EQ(polygons[1].m_points[2], transform.vToDevice(CGPoint(6100, 200)));
  const std::vector<CDCRecord> texts = dc.RecordsOf(CDCRecord::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].m_points[0], transform.vToDevice(CGPoint(4900, -700)));
  EXPECT_TRUE(texts[0].m_nTextAlign & TA_RIGHT);
  EXPECT_NE(texts[0].m_sText.Find("D1"), -1);
  EXPECT_NEAR(origin.y, -1600, 1e-9);
  EXPECT_NEAR(origin.x, 5000, 1e-9);

  // Without an exchange file nothing is drawn and the next profile goes where this one would have.
  dc.Clear();
  unread->vDrawProfile(&dc, ctx, origin);
  EXPECT_TRUE(dc.Records().empty());
  EXPECT_NEAR(origin.y, -1600, 1e-9);
}

}  // namespace
