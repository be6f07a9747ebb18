// A truss works on the project it belongs to, whichever project is current.
#include <gtest/gtest.h>

#include <memory>

#include "shell/current_doc.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

// The settings a truss reads from its project, set apart in each project.
struct ProjectSettings {
  int nDesignCode;
  const char* pszGirderPrefix;  // common string 9
  short nMain0Variants;         // common short 65
  double dPanelHeight;          // common double 88
  short nQuantitiesByGroup;     // common short 254
};

void vApply(CVogDoc& doc, const ProjectSettings& s) {
  doc.m_nDesignCode = s.nDesignCode;
  doc.vSetCommonString(9, s.pszGirderPrefix);
  doc.vSetCommonShort(65, s.nMain0Variants);
  doc.vSetCommonDouble(88, s.dPanelHeight);
  doc.vSetCommonShort(254, s.nQuantitiesByGroup);
}

// What the truss answers and makes.
struct Outcome {
  CString sMarkText;
  bool bExtendsEnds = false;
  bool bMain0Variant = false;
  bool bCountsInPlan = false;
  CString sCopyMarkText;
  const CDocument* pCopyDoc = nullptr;
  const CDocument* pPostDoc = nullptr;
  double dNewPanelHeight = 0;
  int nTrussNumbersTaken = 0;
};

Outcome Work(CVogDoc& project, CRTruss& t) {
  Outcome o;
  const int nFirstFree = project.m_pData->m_nNextTrussNo;
  o.sMarkText = t.sGetMarkText();
  o.bExtendsEnds = t.bExtendsEnds();
  o.bMain0Variant = t.bIsMain0Variant();
  o.bCountsInPlan = t.bCountInPlan();
  std::unique_ptr<CRObject> pCopy(t.pCopy(nullptr, nullptr, nullptr));
  const auto& copy = dynamic_cast<const CRTruss&>(*pCopy);
  o.sCopyMarkText = copy.sGetMarkText();
  o.pCopyDoc = copy.pGetDoc();
  CObArray posts;
  t.vAppendPost(CGPoint(1000, 0), CGPoint(1000, 500), posts);
  EXPECT_EQ(posts.GetSize(), 1);
  std::unique_ptr<CObject> pPost(posts.GetSize() > 0 ? posts[0] : nullptr);
  if (const auto* p = dynamic_cast<const CRTruss*>(pPost.get())) o.pPostDoc = p->pGetDoc();
  const CRTruss panel(&project, CRTrussKind(9, 0));
  o.dNewPanelHeight = panel.m_dPanelHeight;
  o.nTrussNumbersTaken = project.m_pData->m_nNextTrussNo - nFirstFree;
  return o;
}

class TrussProjectTest : public TrussTest {};

TEST_F(TrussProjectTest, ATrussWorksOnItsOwnProjectWhileAnotherIsCurrent) {
  CVogDoc& a = Doc();
  vApply(a, {3, "G-", 1, 2400, 1});
  CVogDoc b;
  vApply(b, {7, "H-", 0, 1800, 0});
  CRTruss* t = Add(0, 1, "T1");
  t->m_bGirder = true;
  t->m_bOvhCutoff = true;

  Outcome own;
  {
    CRCurrentDocScope scope(&a);
    own = Work(a, *t);
  }
  const int nFreeInB = b.m_pData->m_nNextTrussNo;
  Outcome other;
  {
    CRCurrentDocScope scope(&b);
    other = Work(a, *t);
  }

  // A's answers, made from A's settings, either way.
  for (const Outcome* o : {&own, &other}) {
    SCOPED_TRACE(o == &own ? "A current" : "B current");
    EXPECT_EQ(o->sMarkText, "G-T1");
    EXPECT_TRUE(o->bExtendsEnds) << "A's design code lets girder ends run on";
    EXPECT_TRUE(o->bMain0Variant);
    EXPECT_FALSE(o->bCountsInPlan) << "A keeps its quantities by group";
    EXPECT_EQ(o->sCopyMarkText, "G-T1");
    EXPECT_EQ(o->pCopyDoc, &a) << "the copy belongs to the original's project";
    EXPECT_EQ(o->pPostDoc, &a);
    EXPECT_EQ(o->dNewPanelHeight, 2400);
    EXPECT_EQ(o->nTrussNumbersTaken, 3) << "the copy, the post and the new panel number in A";
  }
  // B is untouched.
  EXPECT_EQ(b.m_pData->m_nNextTrussNo, nFreeInB);
  EXPECT_EQ(b.pGetTrussAr()->GetSize(), 0);
  EXPECT_EQ(b.sGetCommonString(9), "H-");
  EXPECT_EQ(b.nGetCommonShort(65), 0);
}

// A file older than the tank load (version 364) leaves it at the default:
// the default of the project read into, not of the current one.
TEST_F(TrussProjectTest, ATrussReadTakesTheDefaultsOfTheProjectItIsReadInto) {
  Add(0, 0, "T1");
  const Bytes bytes = Store(Doc(), 364);
  CVogDoc into;
  into.vSetCommonDouble(89, 5.5);
  CVogDoc current;
  current.vSetCommonDouble(89, 9.5);
  {
    CRCurrentDocScope scope(&current);
    LoadWith(into, 364, bytes, [&](CArchive& ar) { into.pGetTrussAr()->Serialize(ar); });
  }
  ASSERT_EQ(into.pGetTrussAr()->GetSize(), 1);
  const CRTruss& t = *into.pGetTrussAr()->pGetTruss(0);
  EXPECT_EQ(t.pGetDoc(), &into);
  EXPECT_EQ(t.m_dTankLoad, 5.5);
  EXPECT_EQ(t.m_sMark, "T1");
}

}  // namespace
}  // namespace trusstest
