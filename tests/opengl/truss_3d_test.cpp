// Designed trusses in the 3-D view: the geometry dump records of a truss, its
// members ply by ply and its plates, and the solids in an off-screen picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "gl_test_support.h"
#include "model/document_link.h"
#include "model/show_mode.h"
#include "opengl/offscreen.h"
#include "opengl/renderer.h"
#include "opengl/truss_3d.h"
#include "support/temp_folder.h"
#include "truss/truss.h"

namespace {

// Two members of the reference face, one offset member, three plates (one on
// one member only), two supports.
constexpr const char* kDesign =
    "[Result]\nStatus=1\n[Geo_Kbw]\nMember_no=3\n"
    "Member_1=45,4,0,0,6000,0,6000,120,0,120,0,3,0\n"
    "Member_2=45,4,0,0,3000,2100,3000,1950,200,0,0,1,0\n"
    "Member_3=45,4,3000,120,3100,120,3100,1900,3000,1900,90,6,0\n"
    "Plate_no=3\nPlate_1=100,60,0,45,0,200,100,0,1,0,P\nPlate_2=3000,1000,0,45,0,200,100,0,1,3,P\n"
    "Plate_3=5900,60,0,45,0,200,100,0,1,0,P\n"
    "[Load_Trans]\nSup_No=2\nSup_1=2,75,0,150,2\nSup_2=2,5925,0,150,2\n";

class Truss3DTest : public ::testing::Test {
 protected:
  Truss3DTest() : m_scope(&m_doc), m_services(&m_trusses) {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    m_folder.Write("D1.kbi", kDesign);
    m_pTruss = new CRTruss(&m_doc, CRTrussKind(0, 0));
    m_pTruss->iSetMark("D1");
    m_pTruss->m_pntEnd[0] = CGPoint(0, 0);
    m_pTruss->m_pntEnd[1] = CGPoint(6000, 0);
    m_pTruss->m_dHeight[0] = m_pTruss->m_dHeight[1] = 2500;
    m_pTruss->m_dPlyThickness = 45;
    m_pTruss->m_nPlies = 2;
    m_pTruss->vSetGirder(true);
    m_pTruss->iReadDesignStatus(&m_doc);
    m_doc.pGetTrussAr()->Add(m_pTruss);
    for (int n : {6, 21, 24}) m_show.vSetValue(n, 1);
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CRCurrentDocScope m_scope;
  CRTrussesIn3D m_trusses;
  TRServiceScope<CRSceneTrussServices> m_services;
  CRShowMode m_show;
  CRTruss* m_pTruss = nullptr;
};

TEST_F(Truss3DTest, TheDumpNamesTheTrussAndWritesMembersPlatesAndSupports) {
  CRRenderer r(&m_doc, &m_show, nullptr, 0);
  CRTruss3DRequest request;
  request.nMode = 2;
  const std::vector<std::string> lines = Lines(DumpOf([&] { vDrawTruss3D(*m_pTruss, r, request); }));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "$Truss D1");
  EXPECT_EQ(lines[1], "Type 0");
  EXPECT_EQ(lines[2], "Girder") << "after the type line";
  EXPECT_EQ(lines[3], "Ply 2");
  EXPECT_EQ(lines[4], "");
  // Two plies of three members, the offset member only with the first ply drawn.
  EXPECT_EQ(CountPrefix(lines, "$Timber"), 5);
  EXPECT_EQ(CountPrefix(lines, "$Plate"), 3);
  EXPECT_EQ(CountPrefix(lines, "$Support 0"), 1);
  EXPECT_EQ(CountPrefix(lines, "$Support 1"), 1);
  // One ply writes no ply line; a truss without a design status writes nothing.
  m_pTruss->m_nPlies = 1;
  m_pTruss->vSetGirder(false);
  const std::vector<std::string> one = Lines(DumpOf([&] { vDrawTruss3D(*m_pTruss, r, request); }));
  EXPECT_EQ(CountPrefix(one, "Ply"), 0);
  EXPECT_EQ(CountPrefix(one, "Girder"), 0);
  m_pTruss->m_nDesignStatus = 0;
  EXPECT_TRUE(DumpOf([&] { vDrawTruss3D(*m_pTruss, r, request); }).empty());
}

TEST_F(Truss3DTest, SideViewsShowTheirMemberTypesAndOutlineModeOnlyMembers) {
  CRRenderer r(&m_doc, &m_show, nullptr, 0);
  CRTruss3DRequest request;
  request.nMode = 2;
  // Side 1 shows types 4 and 15 only: none of this truss's; no plates outside side 0.
  m_show.vSetValue(37, 1);
  std::vector<std::string> lines = Lines(DumpOf([&] { vDrawTruss3D(*m_pTruss, r, request); }));
  EXPECT_EQ(CountPrefix(lines, "$Timber"), 0);
  EXPECT_EQ(CountPrefix(lines, "$Plate"), 0);
  // Side 2 shows types 1 to 3: members 1 and 2 on both plies.
  m_show.vSetValue(37, 2);
  lines = Lines(DumpOf([&] { vDrawTruss3D(*m_pTruss, r, request); }));
  EXPECT_EQ(CountPrefix(lines, "$Timber"), 4);
}

TEST_F(Truss3DTest, TheSolidsShowInAnOffScreenPicture) {
  const auto vCount = [&](int& nDark) {
    CRRenderer r(&m_doc, &m_show, nullptr, 0);
    r.vComputeExtents();
    CDib pic;
    ASSERT_TRUE(bRenderPicture(r, 240, 160, pic));
    nDark = 0;
    for (int y = 0; y < pic.nHeight; ++y)
      for (int x = 0; x < pic.nWidth; ++x) {
        int red = 0, green = 0, blue = 0;
        vGetDibPixel(pic, x, y, red, green, blue);
        if (red < 250 || green < 250 || blue < 250) ++nDark;
      }
  };
  int nDesigned = 0;
  vCount(nDesigned);
  EXPECT_GT(nDesigned, 240 * 160 / 50) << "the members are missing";
  m_pTruss->m_nDesignStatus = 0;
  int nUndesigned = -1;
  vCount(nUndesigned);
  EXPECT_EQ(nUndesigned, 0) << "a truss without a design draws nothing";
}

}  // namespace

namespace {

// A gable truss whose ladder follows it shows its rafters and noggins in the
// dump; a side view of the second side leaves the ladder out.
TEST_F(Truss3DTest, AFollowingLadderIsDrawnBesideTheTruss) {
  m_folder.Write("D1.kbi", std::string(kDesign) + "[Ladder]\nFollow=1\nDim=1,45,600\n");
  m_pTruss->vSetLadder(true);
  m_pTruss->vSetLadderCount(3);
  CRRenderer r(&m_doc, &m_show, nullptr, 0);
  CRTruss3DRequest request;
  request.nMode = 2;
  std::vector<std::string> lines = Lines(DumpOf([&] { vDrawTruss3D(*m_pTruss, r, request); }));
  EXPECT_GT(CountPrefix(lines, "Type 90"), 0) << "noggins";
  m_show.vSetValue(37, 1);
  lines = Lines(DumpOf([&] { vDrawTruss3D(*m_pTruss, r, request); }));
  EXPECT_EQ(CountPrefix(lines, "Type 90"), 0);
  // Without the ladder flag only main type 6 carries one.
  m_show.vSetValue(37, 0);
  m_pTruss->vSetLadder(false);
  lines = Lines(DumpOf([&] { vDrawTruss3D(*m_pTruss, r, request); }));
  EXPECT_EQ(CountPrefix(lines, "Type 90"), 0);
}

}  // namespace
