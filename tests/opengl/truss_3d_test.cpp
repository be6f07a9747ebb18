// Designed trusses in the 3-D view: the geometry dump records of a truss, its
// members ply by ply and its plates, and the solids in an off-screen picture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "document/vogdoc.h"
#include "gl_test_support.h"
#include "model/document_link.h"
#include "model/show_mode.h"
#include "opengl/offscreen.h"
#include "opengl/renderer.h"
#include "opengl/truss_3d.h"
#include "support/osmesa_context.h"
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
  Truss3DTest() : m_services(&m_trusses) {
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

// The normal picture draws its trusses as one batch per state: the picture
// is the one drawn member by member, frame after frame, and a pick, which
// needs the members' names, still gets them.
TEST_F(Truss3DTest, BatchedTrussesShowTheMemberByMemberPicture) {
  // More trusses, turned, raised and of one ply, beside the girder.
  for (int i = 0; i < 3; ++i) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
    t->iSetMark("D1");
    t->m_pntEnd[0] = CGPoint(-1500.0 * i, 1200.0 + 900 * i);
    t->m_pntEnd[1] = CGPoint(5000.0 - 1500.0 * i, 2500.0 + 1300 * i);
    t->m_dHeight[0] = t->m_dHeight[1] = 2500 + 300 * i;
    t->m_dPlyThickness = 45;
    t->m_nPlies = 1;
    t->iReadDesignStatus(&m_doc);
    m_doc.pGetTrussAr()->Add(t);
  }
  constexpr int kW = 200;
  constexpr int kH = 150;
  COffscreenGl gl(kW, kH);
  const auto vFrames = [&](bool bBatch, std::vector<unsigned char>& first, std::vector<unsigned char>& second) {
    CRRenderer r(&m_doc, &m_show, nullptr, 0);
    r.vSetBatchTrusses(bBatch);
    r.vComputeExtents();
    r.bResize(kW, kH);
    r.vLoadTextures();
    for (std::vector<unsigned char>* px : {&first, &second}) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glPushMatrix();
      r.vSetCamera();
      r.vDrawScene(kSceneNormal, false);
      glPopMatrix();
      glFinish();
      px->assign(static_cast<size_t>(kW) * kH * 4, 0);
      glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px->data());
    }
    r.vDeleteLists();
  };
  std::vector<unsigned char> plain, plainAgain, batched, batchedAgain;
  vFrames(false, plain, plainAgain);
  vFrames(true, batched, batchedAgain);
  int nDrawn = 0;
  int nDiffering = 0;
  for (size_t i = 0; i < plain.size(); i += 4) {
    if (plain[i] < 250 || plain[i + 1] < 250 || plain[i + 2] < 250) ++nDrawn;
    bool bSame = true;
    for (size_t k = 0; k < 3; ++k)
      if (std::abs(int(plain[i + k]) - int(batched[i + k])) > 2) bSame = false;
    if (!bSame) ++nDiffering;
  }
  EXPECT_GT(nDrawn, kW * kH / 50) << "the trusses are missing";
  // Coordinates taken into one frame round apart in the last bit: a few
  // pixels along the edges may fall the other way.
  EXPECT_LE(nDiffering, nDrawn / 200) << "of " << nDrawn << " drawn pixels";
  EXPECT_EQ(batched, batchedAgain) << "the replayed batch differs";

  // A pick draws the members with their names.
  CRRenderer r(&m_doc, &m_show, nullptr, 0);
  r.vComputeExtents();
  r.bResize(kW, kH);
  glPushMatrix();
  r.vSetCamera();
  r.vDrawScene(kSceneNormal, false);
  glPopMatrix();
  std::vector<GLuint> hits(4096);
  glSelectBuffer(static_cast<GLsizei>(hits.size()), hits.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushMatrix();
  r.vSetCamera();
  r.vDrawScene(kSceneNormal, true);
  glPopMatrix();
  const GLint nHits = glRenderMode(GL_RENDER);
  int nNamed = 0;
  for (GLint h = 0, pos = 0; h < nHits && pos + 3 <= static_cast<GLint>(hits.size()); ++h) {
    const GLint nNames = static_cast<GLint>(hits[pos]);
    for (GLint k = 0; k < nNames && pos + 3 + k < static_cast<GLint>(hits.size()); ++k)
      if (hits[pos + 3 + k] != static_cast<GLuint>(-1)) ++nNamed;
    pos += 3 + nNames;
  }
  EXPECT_GT(nNamed, 0) << "no member named in the pick";
  r.vDeleteLists();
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

// A tilted beam (main type 3) turns about the horizontal line through its
// origin and then shifts across by a ply thickness in its own tilted frame:
// on reference line 2 always, on reference line 1 only for a negative tilt.
TEST(TrussPlyTransform, TiltedBeamsShiftAcrossInTheirTiltedFrame) {
  COffscreenGl gl;
  CVogDoc doc;
  CRTruss beam(&doc, CRTrussKind(3, 0));
  beam.m_pntEnd[0] = CGPoint(0, 0);
  beam.m_pntEnd[1] = CGPoint(4000, 0);
  beam.m_dHeight[0] = beam.m_dHeight[1] = 0;
  beam.m_dPlyThickness = 45;
  beam.m_nOrigin = 0;
  const double k = std::cos(30 * M_PI / 180);
  // Reference line 1 also lowers by half the widest dimension of group 1.
  const double d = beam.nGetMaxDimensionOfGroup(1) / 2.0;
  struct {
    short nRefLine;
    double dTilt;
    double y, z;
  } cases[] = {
      {2, 30, 45 * k, -22.5},  {2, -30, 45 * k, 22.5}, {1, -30, 45 * k + d / 2, 22.5 - d * k},
      {1, 30, -d / 2, -d * k}, {0, 30, 0, 0},          {2, 0.05, 0, 0},  // upright: no tilt and no shift
  };
  for (const auto& k : cases) {
    beam.m_nRefLine = k.nRefLine;
    beam.m_dTilt = k.dTilt;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    vSetPlyTransform(beam, CGPoint(1000, 2000, 3000));
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // The matrix is kept in single precision.
    EXPECT_NEAR(m[12], 1000, 1e-3) << k.nRefLine << " " << k.dTilt;
    EXPECT_NEAR(m[13], 2000 + k.y, 1e-3) << k.nRefLine << " " << k.dTilt;
    EXPECT_NEAR(m[14], 3000 + k.z, 1e-3) << k.nRefLine << " " << k.dTilt;
  }
}

// A folded plate 200 long and 100 wide, folded 70 from one end: two end
// parts of 70 and a middle strip of 60; a negative fold counts from the
// other end and lists the parts from there.
TEST(FoldedPlate, TwoEndsAndTheMiddleStrip) {
  CGPointArray corners;
  for (const auto& [x, z] : {std::pair{-100.0, 50.0}, {100.0, 50.0}, {100.0, -50.0}, {-100.0, -50.0}})
    corners.Add(CGPoint(x, 0, z));
  const auto vExpect = [](const CGPointArray& part, std::initializer_list<std::pair<double, double>> xz,
                          const char* name) {
    ASSERT_EQ(part.GetSize(), static_cast<int>(xz.size())) << name;
    int i = 0;
    for (const auto& [x, z] : xz) {
      EXPECT_NEAR(part[i].x, x, 1e-9) << name << " " << i;
      EXPECT_NEAR(part[i].z, z, 1e-9) << name << " " << i;
      EXPECT_EQ(part[i].y, 0) << name << " " << i;
      ++i;
    }
  };
  CGPointArray a, b, c;
  vSplitFoldedPlate(corners, 70, a, b, c);
  vExpect(a, {{-100, 50}, {-30, 50}, {-30, -50}, {-100, -50}}, "A");
  vExpect(b, {{-30, 50}, {30, 50}, {30, -50}, {-30, -50}}, "B");
  vExpect(c, {{30, 50}, {100, 50}, {100, -50}, {30, -50}}, "C");
  vSplitFoldedPlate(corners, -70, a, b, c);
  vExpect(a, {{100, 50}, {30, 50}, {30, -50}, {100, -50}}, "A from the other end");
  vExpect(b, {{30, 50}, {30, -50}, {-30, -50}, {-30, 50}}, "B from the other end");
  vExpect(c, {{-30, 50}, {-100, 50}, {-100, -50}, {-30, -50}}, "C from the other end");
  // Plate pictures: types 2 and 4 have their own, every other takes that of type 1.
  const int expected[][2] = {{1, 0}, {2, 1}, {3, 0}, {4, 3}, {7, 0}};
  for (const auto& e : expected) EXPECT_EQ(nPlateTexture(e[0]), e[1]) << e[0];
}
