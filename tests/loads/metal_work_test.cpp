// Metal work of designed trusses: read back per design name with the
// project's design files, marks beside the truss, the position checks, the
// counts per catalogue number and the text lists. Design files and the
// catalogue are written by hand into a temporary project folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "loads/metal_work.h"
#include "loads/metal_work_lists.h"
#include "support/recording_plan.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

// Catalogue: a hanger whose name holds a comma and a 3.5 kN load, a bracket
// without a load, a masonry fixing without a name.
const char* kGeneralKbi =
    "[MetalWork]\n"
    "1001=H,0,Hanger<;>HN 1,3500\n"
    "3001=B,0,Bracket BR\n"
    "6001=M,0\n";

// The design file of T1: a hanger of two pieces at 1000, a bracket at 1500
// (from 1500 on, 90 wide), a masonry support at 4000.
const char* kT1Kbi =
    "[Load_Trans]\n"
    "Mtlw_No=2\n"
    "Mtlw_1=1001,2,HN1,1000,0\n"
    "Mtlw_2=1001,1,HN1,1000\n"  // four fields: skipped
    "Sup_No=2\n"
    "SupMR_1=3001,1,BR5\n"
    "Sup_1=2,1500,0,90,6\n"
    "SupMM_2=6001,WS1\n"
    "Sup_2=2,4000,0,100,6\n";

class MetalWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.SetPathName((m_folder / "house.vgp").c_str(), false);
    m_doc.vSetCommonShort(155, 1);
    for (int nShow : {115, 116, 117}) m_doc.vSetCommonShort(nShow, 1);
    m_folder.Write("general.kbi", kGeneralKbi);
    m_folder.Write("T1.kbi", kT1Kbi);
    m_a = Add("T1", 0);
    m_b = Add("T1", 2000);
    m_other = Add("T2", 4000);
    m_doc.vReloadAllKbiData();
  }

  CRTruss* Add(const char* pszName, double y) {
    auto* t = new CRTruss;
    t->vSetDoc(&m_doc);
    t->m_sMark = pszName;
    t->m_sDesignName = pszName;
    t->vSetEnd(0, CGPoint(0, y, 0));
    t->vSetEnd(1, CGPoint(8000, y, 0));
    t->m_nPlies = 1;
    t->m_dPlyThickness = 45;
    m_doc.pGetTrussAr()->Add(t);
    return t;
  }

  CRMetalWorkList& List() { return *m_doc.pGetMetalWorkData()->pFind("T1"); }

  CObArray Trusses() const {
    CObArray out;
    out.Add(m_a);
    out.Add(m_b);
    out.Add(m_other);
    return out;
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CRTruss* m_a = nullptr;
  CRTruss* m_b = nullptr;
  CRTruss* m_other = nullptr;
};

}  // namespace

TEST_F(MetalWorkTest, TheProjectsDesignFilesFillTheTablePerDesignName) {
  ASSERT_NE(m_doc.pGetMetalWorkData()->pFind("T1"), nullptr);
  const CRMetalWorkList& list = List();
  ASSERT_EQ(list.size(), 3u) << "the hanger line of four fields is skipped";
  EXPECT_EQ(list[0]->sName, CString("HN1"));
  EXPECT_FALSE(list[1]->bIsMasonry());
  EXPECT_TRUE(list[2]->bIsMasonry());
  const CRMetalWorkList* pOther = m_doc.pGetMetalWorkData()->pFind("T2");
  EXPECT_TRUE(pOther == nullptr || pOther->empty()) << "T2 has no design file";

  // The truss's plan holds the works as items, so their marks can be dragged.
  m_a->vSyncMetalMarks();
  m_a->vSetMetalMarkOffset(list[0].get(), -1, CGPoint(300, 0, 0));
  EXPECT_DOUBLE_EQ(m_a->pntGetMetalMarkOffset(list[0].get(), -1).x, 300);
}

TEST_F(MetalWorkTest, MarksSitBesideTheTrussInItsDesignFrame) {
  const CRMetalWorkList& list = List();
  const CGPoint o = m_a->pntGetKbwOriginMid();
  const double dAcross = m_a->dGetPlanWidth() / 2 + 5;
  // Hanger: (thickness / 2 + 5) before its position, on the right side.
  const CGPoint load = list[0]->pntGetMarkPos(*m_a, -1);
  EXPECT_NEAR(load.x, o.x + 1000 - (45.0 / 2 + 5), 1e-6);
  EXPECT_NEAR(load.y, o.y - dAcross, 1e-6);
  // Bracket: half its width on; piece 0 on the left, piece 1 on the right.
  EXPECT_NEAR(list[1]->pntGetMarkPos(*m_a, 0).x, o.x + 1545, 1e-6);
  EXPECT_NEAR(list[1]->pntGetMarkPos(*m_a, 0).y, o.y + dAcross, 1e-6);
  EXPECT_NEAR(list[1]->pntGetMarkPos(*m_a, 1).y, o.y - dAcross, 1e-6);

  // A truss turned a quarter: along is +y, its right side is +x.
  CRTruss turned;
  turned.vSetEnd(0, CGPoint(0, 0, 0));
  turned.vSetEnd(1, CGPoint(0, 8000, 0));
  turned.m_nPlies = 1;
  turned.m_dPlyThickness = 45;
  const CGPoint t = turned.pntGetKbwOriginMid();
  const CGPoint q = list[0]->pntGetMarkPos(turned, -1);
  EXPECT_NEAR(q.x, t.x + turned.dGetPlanWidth() / 2 + 5, 1e-6);
  EXPECT_NEAR(q.y, t.y + 1000 - (45.0 / 2 + 5), 1e-6);

  // The nearest mark: the last piece within the distance wins; a support of
  // three pieces still has only its two marks.
  double d = 9999999;
  int nPiece = 7;
  EXPECT_TRUE(list[1]->bFindNearest(*m_a, list[1]->pntGetMarkPos(*m_a, 0), d, nPiece));
  EXPECT_EQ(nPiece, 0);
  EXPECT_NEAR(d, 0, 1e-9);
  CRMetalSupport three;
  three.nCount = 3;
  three.dPos = 1500;
  d = 9999999;
  EXPECT_TRUE(three.bFindNearest(*m_a, three.pntGetMarkPos(*m_a, 1), d, nPiece));
  EXPECT_EQ(nPiece, 1);
}

TEST_F(MetalWorkTest, ClassesShownBySwitches) {
  struct Case {
    int nId, nSwitch;
  } cases[] = {{1001, 115}, {3001, 117}, {6001, 116}};
  for (const Case& c : cases) {
    CRMetalLoad m;
    m.nId = c.nId;
    m_doc.vSetCommonShort(c.nSwitch, 1);
    EXPECT_TRUE(m.bClassShown(m_doc)) << c.nId;
    m_doc.vSetCommonShort(c.nSwitch, 0);
    EXPECT_FALSE(m.bClassShown(m_doc)) << c.nId;
  }
  CRMetalLoad other;
  other.nId = 2001;
  EXPECT_TRUE(other.bClassShown(m_doc)) << "other classes always";
}

TEST_F(MetalWorkTest, SupportsCoveredByMasonryOrWithoutAWallAreOutOfPlace) {
  CRMetalWorkList& list = List();
  EXPECT_TRUE(list[0]->bCheckPosition(*m_a, list)) << "a hanger is always in place";
  EXPECT_TRUE(list[1]->bCheckPosition(*m_a, list));
  EXPECT_FALSE(list[2]->bCheckPosition(*m_a, list)) << "no wall carries the masonry support";
  // A masonry support at the bracket's place (within 0.1) covers it.
  list[2]->dPos = 1500.05;
  EXPECT_FALSE(list[1]->bCheckPosition(*m_a, list));
  list[2]->dPos = 1500.2;
  EXPECT_TRUE(list[1]->bCheckPosition(*m_a, list));
  CRWallStrap strap;
  EXPECT_FALSE(strap.bCheckPosition(*m_a, list)) << "straps are counted over the walls";
}

TEST_F(MetalWorkTest, CountsPerCatalogueNumber) {
  CRMetalWorkCounts counts;
  CRMetalWorkNames names;
  vCountAllMetalWork(m_doc, Trusses(), counts, &names);
  // Two trusses of T1 times two hanger pieces; the bracket once per truss;
  // the masonry support has no wall under it.
  EXPECT_EQ(counts["1001"], 4);
  EXPECT_EQ(counts["3001"], 2);
  EXPECT_EQ(counts["6001"], 0);
  EXPECT_EQ(names["1001"], CString("HN1"));
  EXPECT_EQ(counts.count("T2"), 0u);

  // Three sets of the roof triple everything.
  m_doc.vSetCommonShort(155, 3);
  counts.clear();
  vCountMetalWork(m_doc, *m_doc.pGetMetalWorkData(), Trusses(), counts, nullptr);
  EXPECT_EQ(counts["1001"], 12);
}

TEST_F(MetalWorkTest, ListsWithCountsAndWithLoads) {
  // Counted: the masonry support counted 0 is left out.
  EXPECT_EQ(sListMetalWorkForTrusses(m_doc, Trusses(), false, "   "), CString("   4 x HN1 (Hanger,HN 1)\r\n"
                                                                              "   2 x BR5 (Bracket BR)\r\n"));
  // With loads: every work; the bracket and the masonry have no load text,
  // the masonry no catalogue name; the last line break is dropped.
  CStringArray names;
  names.Add("T1");
  EXPECT_EQ(sListMetalWorkForNames(m_doc, names, true), CString("HN1 (Hanger,HN 1) [3.5 kN]\r\n"
                                                                "BR5 (Bracket BR)  \r\n"
                                                                "WS1 ()            "));
  // A percent sign in the prefix stays text.
  EXPECT_EQ(sListMetalWorkForTrusses(m_doc, Trusses(), false, "%s").Left(8), CString("%s4 x HN"));
}

TEST_F(MetalWorkTest, StrapTextsNeedExactlyTwoFields) {
  m_folder.Write("general.kbi", std::string(kGeneralKbi) + "[Straps]\nGableStrap=5001\nWallplateStrap=5002,WP\n");
  CString sGable;
  CString sWallplate;
  vGetStrapTexts(m_doc, sGable, sWallplate);
  EXPECT_EQ(sGable, CString("5001"));
  EXPECT_EQ(sWallplate, CString("5002,WP"));
  CRMetalWorkCounts counts;
  vCountStraps(m_doc, counts, nullptr);
  EXPECT_TRUE(counts.empty()) << "no walls, no straps";
}

TEST_F(MetalWorkTest, DrawnMarks) {
  CRRecordingPlan plan;
  CRecordingDC& dc = plan.m_dc;
  CRDrawContext& ctx = plan.m_ctx;
  CRMetalWorkList& list = List();
  list[1]->nCount = 2;
  vDrawTrussMetalWork(m_doc, &dc, ctx, *m_a);
  const std::vector<CDCRecord> texts = dc.RecordsOf(CDCRecord::kText);
  ASSERT_EQ(texts.size(), 3u) << "one hanger mark, two bracket marks; the masonry is out of place";
  EXPECT_EQ(texts[0].m_sText, CString("HN1"));
  EXPECT_EQ(texts[1].m_sText, CString("BR5"));
  // The two bracket marks sit on opposite sides and read away from the truss.
  EXPECT_NE(texts[1].m_points[0].y, texts[2].m_points[0].y);
  EXPECT_NE(texts[1].m_nTextAlign & TA_RIGHT, texts[2].m_nTextAlign & TA_RIGHT);

  // Hidden class: nothing.
  dc.Clear();
  m_doc.vSetCommonShort(115, 0);
  m_doc.vSetCommonShort(117, 0);
  vDrawTrussMetalWork(m_doc, &dc, ctx, *m_a);
  EXPECT_TRUE(dc.RecordsOf(CDCRecord::kText).empty());
}
