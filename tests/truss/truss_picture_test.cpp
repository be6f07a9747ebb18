// The elevation picture of a truss: bracing records kept per web, rows of
// the design program's extra pieces, and the fit into pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/dc_record.h"
#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss/truss_picture.h"
#include "truss_fixture.h"

using namespace trusstest;

namespace {

std::unique_ptr<CRChord> PictureMember(const char* pszLine) {
  auto c = std::make_unique<CRChord>();
  EXPECT_TRUE(c->bSetLines(1, pszLine, "", false, ""));
  return c;
}

TEST(TrussPicture, BracingRecordsKeepTheMostBoardsOfEachWeb) {
  CTempFolder folder;
  const std::string path = folder.Write("B1.kbi",
                                        "[Bracing]\nNoWebs=6\n"
                                        "Web_1=2,5,0,3,0,0,1000,1000\n"             // eight fields
                                        "Web_2=2,5,0,2,0,0,1000,1000,20\n"          // web 2005, two boards
                                        "Web_3=2,5,0,4,0,0,1000,1000,30\n"          // more boards: kept
                                        "Web_4=2,5,0,4,0,0,1000,1000,40\n"          // as many: the first stays
                                        "Web_5=3,1,0,0,0,0,1000,1000,50\n"          // no boards
                                        "Web_6=3,2,0,1,0,0,1000,1000,60,extra\n");  // web 3002
  CRBracingMap map;
  CRTrussPicture::vReadBracing(CString(path.c_str()), map);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[2005].first, 4);
  EXPECT_EQ(map[2005].second, CString("2,5,0,4,0,0,1000,1000,30"));
  EXPECT_EQ(map[3002].first, 1);
  // A second file of a linked truss adds to the same map by the same rule.
  const std::string other = folder.Write("B2.kbi", "[Bracing]\nNoWebs=1\nWeb_1=2,5,0,6,0,0,1000,1000,70\n");
  CRTrussPicture::vReadBracing(CString(other.c_str()), map);
  EXPECT_EQ(map[2005].first, 6);
}

TEST(TrussPicture, ExtraPiecesStandInRowsBelowAndTheExtentsTakeThem) {
  CRTrussPicture picture;
  picture.m_aMembers.push_back(PictureMember("45,4,0,0,6000,0,6000,200,0,200,0,1"));
  // Type 15 pieces at x 100 and 103 share a row; at 109 they take another.
  picture.m_aMembers.push_back(PictureMember("45,4,100,0,300,0,300,50,100,50,0,15"));
  picture.m_aMembers.push_back(PictureMember("45,4,103,0,300,0,300,50,103,50,0,15"));
  picture.m_aMembers.push_back(PictureMember("45,4,109,0,300,0,300,50,109,50,0,15"));
  CGRect rect;
  std::vector<double> rows;
  ASSERT_TRUE(picture.bGetExtents(rect, rows));
  EXPECT_EQ(rows, (std::vector<double>{100, 109}));
  EXPECT_DOUBLE_EQ(rect.left, 0);
  EXPECT_DOUBLE_EQ(rect.right, 6000);
  EXPECT_DOUBLE_EQ(rect.top, 200);
  // Two rows: the pieces enter the extents 800 lower.
  EXPECT_DOUBLE_EQ(rect.bottom, -800);
  CRTrussPicture empty;
  EXPECT_FALSE(empty.bGetExtents(rect, rows));
}

TEST(TrussPicture, TheFitCentresTheTrussAndTurnsItsHeightUpwards) {
  CRTrussPicture picture;
  // 1000 by 500 into 200 by 100 pixels, y growing downwards.
  picture.vFit(CGRect(0, 500, 1000, 0), 0, 0, 200, 100);
  EXPECT_DOUBLE_EQ(picture.m_dScale, 0.2);
  EXPECT_EQ(picture.m_nYSign, -1);
  const CPoint a = picture.ptToPixel(CGPoint(0, 0, 0));
  const CPoint b = picture.ptToPixel(CGPoint(1000, 0, 500));
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 100);
  EXPECT_EQ(b.x, 200);
  EXPECT_EQ(b.y, 0);
  // A wide truss in a tall rectangle takes the width's scale.
  picture.vFit(CGRect(0, 100, 2000, 0), 0, 100, 100, 0);
  EXPECT_DOUBLE_EQ(picture.m_dScale, 0.05);
  EXPECT_EQ(picture.m_nYSign, 1);
}

}  // namespace

// Drawn alone, the picture keeps the truss's own size, one logical unit per
// millimetre, its height upwards and the top left corner of its members at
// the offset: a member box 6000 by 1200 lies from (-200, -1400) to (5800, -200).
TEST(TrussPicture, DrawnAloneTheTrussHangsFromTheOffsetAtItsOwnSize) {
  CRTrussPicture picture;
  picture.m_aMembers.push_back(PictureMember("45,4,0,0,6000,0,6000,1200,0,1200,0,1"));
  CRecordingDC dc;
  picture.vDrawAlone(&dc, CPoint(-200, -200));
  const std::vector<CDCRecord> polygons = dc.RecordsOf(CDCRecord::kPolygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].m_points,
            (std::vector<CPoint>{CPoint(-200, -1400), CPoint(5800, -1400), CPoint(5800, -200), CPoint(-200, -200)}));
  // Without members nothing is drawn.
  CRTrussPicture empty;
  CRecordingDC none;
  empty.vDrawAlone(&none, CPoint(-200, -200));
  EXPECT_TRUE(none.Records().empty());
}

// Drawn, the extra pieces stand in their rows below the truss: 400 lower for
// the first row and 800 for the second, the other members where they are.
TEST(TrussPicture, ExtraPiecesAreDrawnInTheirRows) {
  CRTrussPicture picture;
  picture.m_aMembers.push_back(PictureMember("45,4,0,0,6000,0,6000,200,0,200,0,1"));
  picture.m_aMembers.push_back(PictureMember("45,4,100,0,300,0,300,50,100,50,0,15"));
  picture.m_aMembers.push_back(PictureMember("45,4,109,0,300,0,300,50,109,50,0,15"));
  CRecordingDC dc;
  picture.vDrawAlone(&dc, CPoint(0, 0));
  const std::vector<CDCRecord> polygons = dc.RecordsOf(CDCRecord::kPolygon);
  ASSERT_EQ(polygons.size(), 3u);
  // At its own size the top (200) stands at the offset.
  EXPECT_EQ(polygons[0].m_points,
            (std::vector<CPoint>{CPoint(0, -200), CPoint(6000, -200), CPoint(6000, 0), CPoint(0, 0)}));
  EXPECT_EQ(polygons[1].m_points,
            (std::vector<CPoint>{CPoint(100, -600), CPoint(300, -600), CPoint(300, -550), CPoint(100, -550)}));
  EXPECT_EQ(polygons[2].m_points,
            (std::vector<CPoint>{CPoint(109, -1000), CPoint(300, -1000), CPoint(300, -950), CPoint(109, -950)}));
}

// The members are filled with a solid light yellow inside an olive outline
// one pixel wide; with details, the plates are circled by a black pen three
// pixels wide around no fill, and pen and brush are given back afterwards.
TEST(TrussPicture, MembersAreFilledSolidAndPlatesCircledWithoutFill) {
  CRTrussPicture picture;
  picture.m_aMembers.push_back(PictureMember("45,4,0,0,6000,0,6000,1200,0,1200,0,1"));
  CRPlate plate;
  plate.m_pntPos = CGPoint(3000, 0, 600);
  picture.m_bDetails = true;
  picture.m_aPlates.push_back(&plate);
  CRecordingDC dc;
  const CBrush before = dc.GetCurrentBrush();
  picture.vDraw(&dc, 0, 0, 600, 120);
  const std::vector<CDCRecord> polygons = dc.RecordsOf(CDCRecord::kPolygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].m_brush.m_nStyle, BS_SOLID);
  EXPECT_EQ(polygons[0].m_brush.m_color, RGB(255, 255, 128));
  EXPECT_EQ(polygons[0].m_pen, CPen(PS_SOLID, 1, RGB(128, 128, 0)));
  const std::vector<CDCRecord> circles = dc.RecordsOf(CDCRecord::kEllipse);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].m_brush.m_nStyle, BS_NULL);
  EXPECT_EQ(circles[0].m_pen, CPen(PS_SOLID, 3, RGB(0, 0, 0)));
  EXPECT_EQ(dc.GetCurrentBrush(), before);
}

// The truss a preview shows: the first chosen object that is a truss with a
// count; a truss of no plies counts nothing and is passed over.
TEST_F(TrussTest, TheFirstChosenTrussWithACountIsPreviewed) {
  CRTruss* pNone = Add(0, 0, "N1");
  pNone->m_nPlies = 0;
  CRTruss* pTwo = Add(0, 0, "T2");
  pTwo->m_nPlies = 2;
  CRTruss* pOne = Add(0, 0, "T1");
  pOne->m_nPlies = 1;
  CObArray notATruss;  // any object that is no truss
  struct CCase {
    std::vector<CObject*> chosen;
    CRTruss* pExpected;
  };
  const CCase cases[] = {
      {{&notATruss, pNone, pTwo, pOne}, pTwo},
      {{pOne, pTwo}, pOne},
      {{pNone}, nullptr},
      {{}, nullptr},
  };
  for (const CCase& c : cases) {
    CObArray chosen;
    for (CObject* p : c.chosen) chosen.Add(p);
    EXPECT_EQ(pFirstCountedTruss(chosen), c.pExpected) << c.chosen.size();
  }
}
