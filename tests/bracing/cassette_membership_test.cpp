// A cassette in the project: adding and deleting it, members moving between
// cassettes, mirroring and the references of copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bracing/brace.h"
#include "bracing/cassette.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "geometry/polygon.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// A cassette that tells the fixture when it is freed, so the fixture frees
// only those the project did not free itself.
class CTrackedCassette : public CRCassette {
 public:
  // The list is held by reference and must outlive the cassette, whose destructor writes to it
  // again.
  CTrackedCassette(const CGPointArray& rect, const CObArray& trusses, std::vector<CRCassette*>& alive)
      : CRCassette(rect, trusses, CObArray()), m_alive(alive) {
    m_alive.push_back(this);
  }
  // Each cassette is entered once, by its constructor, so the search finds its entry whoever does
  // the deleting.
  ~CTrackedCassette() override { m_alive.erase(std::find(m_alive.begin(), m_alive.end(), this)); }

 private:
  std::vector<CRCassette*>& m_alive;
};

// Four parallel joists, 5000 long and 600 apart, from which tests form cassettes by index. m_owned
// lists the cassettes still alive, so comparing it shows what the project has freed.
class CassetteMembers : public ::testing::Test {
 protected:
  CassetteMembers() {
    for (int i = 0; i < 4; ++i) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(8, 0));
      // Joist i lies at y = i x 600, so the indices 0 to 3 stand for 0, 600, 1200 and 1800.
      t->m_pntEnd[0] = CGPoint(0, i * 600.0);
      t->m_pntEnd[1] = CGPoint(5000, i * 600.0);
      m_doc.pGetTrussAr()->Add(t);
      m_trusses.push_back(t);
    }
  }
  ~CassetteMembers() override {
    // The project lets go of its cassettes before they are freed. The loop that follows ends
    // because each delete takes its own entry out of m_owned.
    m_doc.pGetCassetteAr()->RemoveAll();
    while (!m_owned.empty()) delete m_owned.back();
    for (CRTruss* t : m_trusses) delete t;
    m_doc.pGetTrussAr()->RemoveAll();
  }
  // The outline is computed from the chosen joists before the cassette is built. The result is not
  // yet in the project: members leave their older cassettes only when the caller runs vAdd.
  CRCassette* Make(std::vector<int> which) {
    CObArray trusses;
    for (int i : which) trusses.Add(m_trusses[static_cast<size_t>(i)]);
    CGPointArray rect;
    vRectFromTrusses(trusses, rect);
    return new CTrackedCassette(rect, trusses, m_owned);
  }
  int Count() { return m_doc.pGetCassetteAr()->GetSize(); }

  CVogDoc m_doc;
  std::vector<CRTruss*> m_trusses;
  std::vector<CRCassette*> m_owned;
};

TEST_F(CassetteMembers, ADeletedCassetteLeavesTheProject) {
  auto* c = new CRCassette(CGPointArray(), CObArray(), CObArray());
  c->vAdd(&m_doc);
  ASSERT_EQ(Count(), 1);
  c->nDelete(&m_doc);
  EXPECT_EQ(Count(), 0) << "no pointer to the deleted cassette is left behind";
}

TEST_F(CassetteMembers, ANewCassetteTakesItsMembersFromOlderOnes) {
  CRCassette* a = Make({0, 1});
  CRCassette* b = Make({2, 3});
  a->vAdd(&m_doc);
  b->vAdd(&m_doc);
  // Takes joist 1 from a and joist 2 from b, which leaves a with 0 and b with 3.
  CRCassette* c = Make({1, 2});
  c->vAdd(&m_doc);
  EXPECT_EQ(Count(), 3) << "both older ones keep a member";
  EXPECT_EQ(a->m_aTrusses.GetSize(), 1);
  EXPECT_EQ(b->m_aTrusses.GetSize(), 1);
  // Claims all four joists, so a, b and c are emptied together and only d remains of the four
  // cassettes.
  CRCassette* d = Make({0, 1, 2, 3});
  d->vAdd(&m_doc);
  EXPECT_EQ(Count(), 1) << "emptied cassettes leave the project";
  EXPECT_EQ(m_doc.pGetCassetteAr()->pGetCassette(0), d);
  EXPECT_EQ(m_owned, std::vector<CRCassette*>{d}) << "and are freed";
}

TEST_F(CassetteMembers, AnEmptiedCassetteLeavesTheSelectionBeforeItIsFreed) {
  CRCassette* a = Make({0, 1});
  a->vAdd(&m_doc);
  auto* pSel = new CRSelAr;
  pSel->Add(a);
  pSel->Add(m_trusses[3]);
  m_doc.vSetSelection(pSel);
  // Takes both members of a, which is thereby emptied and freed while it is still selected. The
  // selection must drop that pointer but keep the truss beside it, and b does not take the place
  // of a.
  CRCassette* b = Make({0, 1});
  b->vAdd(&m_doc);
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(m_doc.m_pSelection->GetSize(), 1);
  EXPECT_EQ(m_doc.m_pSelection->GetAt(0), m_trusses[3]);
  EXPECT_EQ(m_owned, std::vector<CRCassette*>{b});
}

TEST_F(CassetteMembers, TrussesMovedInRebuildBothOutlines) {
  CRCassette* a = Make({0, 1, 2});
  a->vAdd(&m_doc);
  CRCassette* b = Make({3});
  b->vAdd(&m_doc);
  CObArray moved;
  moved.Add(m_trusses[2]);
  // Joist 2 goes from a to b. That leaves a with y 0 and 600, and b with 1200 and 1800, so both
  // outlines are 600 across; a measured 1200 before.
  b->vAddTrusses(moved);
  EXPECT_EQ(a->m_aTrusses.GetSize(), 2);
  EXPECT_EQ(b->m_aTrusses.GetSize(), 2);
  double dLength = 0, dWidth = 0;
  a->vGetSize(dLength, dWidth);
  // The smaller value is the one across the joists, whichever of the two arguments receives it.
  EXPECT_NEAR(std::min(dLength, dWidth), 600, 1e-6) << "the outline shrank to the two trusses left";
  b->vGetSize(dLength, dWidth);
  EXPECT_NEAR(std::min(dLength, dWidth), 600, 1e-6);
  b->vAddTrusses(moved);
  EXPECT_EQ(b->m_aTrusses.GetSize(), 2) << "a member is listed once";
}

TEST_F(CassetteMembers, MirroringKeepsTheCornersCounterClockwise) {
  CRCassette* a = Make({0, 1, 2, 3});
  ASSERT_TRUE(bIsCounterClockwise(a->m_aPoints));
  // A reflection reverses the sense of rotation, so vMirror also has to turn the corner order
  // round. With the axis at 90 degrees through the origin, x from 0 to 5000 becomes -5000 to 0.
  a->vMirror(CGPoint(0, 0), 90);
  EXPECT_TRUE(bIsCounterClockwise(a->m_aPoints));
  for (const CGPoint& p : a->m_aPoints) EXPECT_LE(p.x, 1e-6) << "reflected over the y axis";
}

TEST_F(CassetteMembers, CopiesReferToTheCopiedMembersOnly) {
  CRCassette* a = Make({0, 1, 2});
  // The two arrays pair up by index: joist 0 was copied as 3, and joist 2 as 1.
  CObArray old, copies;
  old.Add(m_trusses[0]);
  old.Add(m_trusses[2]);
  copies.Add(m_trusses[3]);
  copies.Add(m_trusses[1]);
  a->vReplaceRefs(&old, &copies);
  ASSERT_EQ(a->m_aTrusses.GetSize(), 2) << "truss 1 was not copied";
  EXPECT_EQ(a->m_aTrusses[0], m_trusses[3]);
  // This is the copy of joist 2. The former member 1 happens to be the same object, but it was
  // dropped as a member because it has no copy.
  EXPECT_EQ(a->m_aTrusses[1], m_trusses[1]);
}

}  // namespace

namespace {

// Joists along x every 600 from y -1200 to 3000; the cassette holds those from 0 to 1800.
class StrongbackLaps : public ::testing::Test {
 protected:
  StrongbackLaps() {
    // Eight joists, of which the four at 0, 600, 1200 and 1800 become members; two stay outside on
    // each side for the strongback to reach.
    for (double y = -1200; y <= 3000; y += 600) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(8, 0));
      t->m_pntEnd[0] = CGPoint(0, y);
      t->m_pntEnd[1] = CGPoint(5000, y);
      t->m_nPlies = 1;
      t->m_dPlyThickness = 36;
      m_doc.pGetTrussAr()->Add(t);
      if (y >= 0 && y <= 1800) m_members.Add(t);
    }
    CGPointArray rect;
    // The outline stands 300 beyond the outer members, so its edges at -300 and 2100 fall midway
    // between two joists.
    for (const CGPoint& p : {CGPoint(0, -300), CGPoint(5000, -300), CGPoint(5000, 2100), CGPoint(0, 2100)}) rect.Add(p);
    m_pCassette = new CRCassette(rect, m_members, CObArray());
    m_pCassette->vAdd(&m_doc);
  }
  ~StrongbackLaps() override {
    m_doc.pGetCassetteAr()->RemoveAll();
    delete m_pCassette;
    // Freed from the document's array, because vSetBraces adds pieces and lap braces that no test
    // holds a pointer to.
    for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
    m_doc.pGetBraceAr()->RemoveAll();
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  // The brace crosses the joists at mid-length and is in the project before it is handed to
  // vSetBraces.
  CRBrace* Strongback(double y0, double y1) {
    auto* b = new CRBrace(&m_doc, 8, CGPoint(2500, y0), CGPoint(2500, y1));
    b->vAdd(&m_doc);
    return b;
  }
  int Count(int nType) {
    int n = 0;
    // Each comparison adds 1 or 0.
    for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i) n += m_doc.pGetBraceAr()->GetAt(i)->m_nType == nType;
    return n;
  }

  CVogDoc m_doc;
  CObArray m_members;
  CRCassette* m_pCassette = nullptr;
};

TEST_F(StrongbackLaps, AStrongbackAcrossTheCassetteIsCutAndLappedAtBothEdges) {
  // Runs past both edges. The next joist beyond -300 is at -600, and the next beyond 2100 is at
  // 2400, which gives the two cut positions.
  CRBrace* sb = Strongback(-1200, 3000);
  CObArray braces;
  braces.Add(sb);
  m_pCassette->vSetBraces(&m_doc, braces);
  EXPECT_NEAR(std::min(sb->m_pntStart.y, sb->m_pntEnd.y), -600, 1e-6) << "one joist beyond the first edge";
  EXPECT_NEAR(std::max(sb->m_pntStart.y, sb->m_pntEnd.y), 2400, 1e-6) << "one joist beyond the second edge";
  EXPECT_EQ(Count(8), 3) << "two pieces carry the strongback on beyond the cassette";
  EXPECT_EQ(Count(16), 2) << "a lap brace at each edge";
  ASSERT_EQ(m_pCassette->m_aBraces.GetSize(), 1) << "only the strongback passed in is a member";
  m_pCassette->vSetBraces(&m_doc, braces);
  EXPECT_EQ(Count(8), 3) << "a member is skipped the second time";
  EXPECT_EQ(Count(16), 2);
}

TEST_F(StrongbackLaps, AStrongbackInsideTheCassetteStaysWhole) {
  // Ends on the outer members, short of the edges at -300 and 2100, so there is nothing to cut or
  // lap.
  CRBrace* sb = Strongback(0, 1800);
  CObArray braces;
  braces.Add(sb);
  m_pCassette->vSetBraces(&m_doc, braces);
  EXPECT_DOUBLE_EQ(sb->m_pntStart.y, 0);
  EXPECT_DOUBLE_EQ(sb->m_pntEnd.y, 1800);
  EXPECT_EQ(Count(8), 1);
  EXPECT_EQ(Count(16), 0);
}

}  // namespace

namespace {

TEST_F(CassetteMembers, NewCassettesTakeTheFirstFreeName) {
  CRCassette* a = Make({0});
  a->vMakeFreeName(&m_doc);
  EXPECT_EQ(a->m_sName, CString("Cassette 1"));
  // The first cassette has to be in the project before the second asks for a name, since that is
  // what makes number 1 taken.
  a->vAdd(&m_doc);
  CRCassette* b = Make({1});
  b->vMakeFreeName(&m_doc);
  EXPECT_EQ(b->m_sName, CString("Cassette 2"));
}

}  // namespace
