// The sample house's bracing: its designs carry the design program's bracing
// records, so that automatic bracing ties the restraints of the long webs
// across the trusses under the full ridge, and leaves the braces placed by
// hand alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_factory.h"
#include "bracing/bracing_data.h"
#include "bracing/infill.h"
#include "document/doc_frames.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "sample.h"
#include "support/temp_folder.h"
#include "truss/truss.h"

namespace {

class SampleBracing : public ::testing::Test {
 protected:
  SampleBracing() {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    CStringArray files;
    m_bWritten = bWriteSampleDesigns(m_folder.Path().string().c_str(), files);
    // The sample hands its own window settings to the document: kept only for its run.
    CRDocFrameLink* pFrames = TRService<CRDocFrameLink>::Get();
    vSampleTruss(m_doc);
    TRService<CRDocFrameLink>::Set(pFrames);
    for (CObject* o : *m_doc.pGetTrussAr()) {
      auto* t = static_cast<CRTruss*>(o);
      t->vDesignNameFromMark();
      t->iReadDesignStatus(&m_doc);
    }
  }
  ~SampleBracing() override {
    for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
    m_doc.pGetBraceAr()->RemoveAll();
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  std::vector<CRBrace*> Braces(int nType) {
    std::vector<CRBrace*> out;
    for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
      if (CRBrace* b = m_doc.pGetBraceAr()->GetAt(i); b && b->m_nType == nType) out.push_back(b);
    return out;
  }
  CTempFolder m_folder;
  CVogDoc m_doc;
  bool m_bWritten = false;
};

TEST_F(SampleBracing, TheDesignsNameTheWebsThatNeedRestraints) {
  ASSERT_TRUE(m_bWritten);
  int nWithRestraints = 0;
  for (const char* pszName : {"T1", "G1", "H1", "H6"}) {
    std::vector<CRWeb> webs;
    vReadWebs(m_doc.sGetKbiPath(pszName), webs);
    EXPECT_FALSE(webs.empty()) << pszName;
    for (const CRWeb& w : webs) nWithRestraints += w.m_nRestraints > 0 ? 1 : 0;
  }
  EXPECT_EQ(nWithRestraints, 4) << "the two long webs of T1 and of G1";
}

TEST_F(SampleBracing, AutomaticBracingTiesTheLongWebsAcrossTheFullRidge) {
  ASSERT_TRUE(m_bWritten);
  vSampleBracing(m_doc);
  const int nByHand = m_doc.pGetBraceAr()->GetSize();
  ASSERT_GT(nByHand, 0);
  vDeleteBraces(&m_doc, false);
  CObArray trusses;
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  vGenerateBracing(&m_doc, trusses);
  const std::vector<CRBrace*> restraints = Braces(5);
  EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), nByHand + static_cast<int>(restraints.size()))
      << "the braces placed by hand are kept";
  ASSERT_EQ(restraints.size(), 2u);
  for (const CRBrace* b : restraints) {
    // From the first to the last truss of design T1 or G1 (x 4200 to 7800),
    // square to the trusses, halfway up a long web.
    EXPECT_NEAR(std::fabs(b->m_pntEnd.x - b->m_pntStart.x), 3600, 100);
    EXPECT_NEAR(b->m_pntStart.y, b->m_pntEnd.y, 1);
    EXPECT_GT(b->m_pntStart.z, kWallHeight + 300);
  }
  EXPECT_NEAR(restraints[0]->m_pntStart.y + restraints[1]->m_pntStart.y, kHouseWidth, 200)
      << "one on each half of the span";
}

// The hip ends' infill is stored laid out: reading a project keeps its
// infill as stored, so the sample's sections carry their members from the
// start, between the outermost truss and the end wall.
TEST_F(SampleBracing, TheHipEndInfillIsStoredLaidOut) {
  ASSERT_TRUE(m_bWritten);
  vSampleWalls(m_doc);
  vSampleRoof(m_doc);
  vSampleInfill(m_doc);
  vSampleLayOutInfill(m_doc, m_folder.Path().string().c_str());
  std::vector<CRInfillSection*> sections;
  vGetInfillSections(*m_doc.pGetTrussAr(), sections);
  ASSERT_EQ(sections.size(), 2u);
  for (const CRInfillSection* s : sections) {
    ASSERT_GT(s->m_aMembers.GetSize(), 0);
    const double xFirst = s->m_pTruss->m_pntEnd[0].x;
    const double xWall = s->m_pntEdge1.x;
    for (CObject* o : s->m_aMembers) {
      const auto* t = static_cast<const CRTruss*>(o);
      EXPECT_EQ(t->m_nMainType, 5);
      // Counted like the placed trusses, or the list would show them as -1.
      EXPECT_GE(t->nGetQuantity(), 1) << t->m_sMark.c_str();
      for (const CGPoint& p : t->m_pntEnd) {
        EXPECT_GE(p.x, std::min(xFirst, xWall) - 1) << t->m_sMark.c_str();
        EXPECT_LE(p.x, std::max(xFirst, xWall) + 1) << t->m_sMark.c_str();
      }
    }
    EXPECT_FALSE(s->bNeedsRegeneration()) << "stored up to date";
  }
}

}  // namespace
