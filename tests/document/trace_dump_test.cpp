// The project's trace dump: where its lines go, which kinds collect them
// into the project's ".uts" file, and that the main frame's trace target is
// given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "doc_fixture.h"
#include "document/pending_names.h"
#include "document/trace_dump.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "loads/time_case.h"
#include "marks/change_set.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "util/log.h"

namespace {

namespace fs = std::filesystem;

class TraceDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_log.m_nLogTarget = kLogTargetDebugger;
    m_log.m_nLogLevel = kLogLevelLow;
    m_log.m_sLogFile = (m_folder.Path() / "trace.log").c_str();
    vSetMainFrameLog(&m_log);
    m_doc.SetPathName((m_folder.Path() / "house.vgp").c_str(), false);
  }
  void TearDown() override { vSetMainFrameLog(nullptr); }

  void vSetTimeCases(int n) {
    CRTimeCaseAr* pCases = m_doc.pGetTimeCases();
    ASSERT_NE(pCases, nullptr);
    pCases->vRemoveAll();
    for (int i = 0; i < n; ++i) pCases->m_cases.push_back(std::make_unique<CRTimeCase>(0));
  }
  CRTruss* pAddTruss(const char* pszDesignName, bool bGirder) {
    auto* p = new CRTruss;
    p->m_sMark = pszDesignName;
    p->m_sDesignName = pszDesignName;
    p->vSetGirder(bGirder);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  fs::path Uts() const { return m_folder.Path() / "house.uts"; }

  CTempFolder m_folder;
  CRLogSettings m_log;
  CVogDoc m_doc;
};

TEST_F(TraceDumpTest, ASpecialKindWithTheFileTargetWritesOnlyItsOwnRunToTheUtsFile) {
  vSetTimeCases(2);
  vTraceProject(m_doc, kLogTargetFile, 40);
  EXPECT_EQ(CTempFolder::Read(Uts()), "TimeCase #1\nTimeCase #2\n");
  EXPECT_EQ(m_log.m_nLogTarget, kLogTargetDebugger) << "the main frame's target is given back";
  // The second run replaces the first one's lines.
  vSetTimeCases(1);
  vTraceProject(m_doc, kLogTargetFile, 40);
  EXPECT_EQ(CTempFolder::Read(Uts()), "TimeCase #1\n");
  EXPECT_FALSE(fs::exists(m_folder.Path() / "trace.log")) << "collected lines do not reach the trace file";
}

TEST_F(TraceDumpTest, OtherTargetsAndKindsMakeNoUtsFile) {
  vSetTimeCases(1);
  vTraceProject(m_doc, kLogTargetDebugger, 40);
  EXPECT_FALSE(fs::exists(Uts())) << "the debugger target writes where it always does";
  vTraceProject(m_doc, kLogTargetFile, 38);
  EXPECT_EQ(CTempFolder::Read(Uts()), "") << "kind 38 writes nothing, not even the lines of an earlier run";
  fs::remove(Uts());
  // The general dump goes to the trace file like any other trace line.
  vTraceProject(m_doc, kLogTargetFile, 13);
  EXPECT_FALSE(fs::exists(Uts()));
  EXPECT_NE(CTempFolder::Read(m_folder.Path() / "trace.log").find("325: "), std::string::npos)
      << "the common settings are part of the general dump";
  for (const int nKind : {-2, 5, 13, 40}) {
    vTraceProject(m_doc, kLogTargetFile, nKind);
    EXPECT_EQ(m_log.m_nLogTarget, kLogTargetDebugger) << "kind " << nKind << " gives the target back";
  }
}

TEST_F(TraceDumpTest, CarriedTrussesTraceTheSelectedGirdersAndEmptyTheQueueAndTheSelection) {
  CRTruss* pGirder = pAddTruss("G1", true);
  CRTruss* pPlain = pAddTruss("T1", false);
  m_doc.m_pSelection->Add(pPlain);
  m_doc.m_pSelection->Add(pGirder);
  vTraceProject(m_doc, kLogTargetFile, 35);
  EXPECT_EQ(CTempFolder::Read(Uts()), "\tG1, #0\n") << "only a girder is a changed truss";
  EXPECT_EQ(m_doc.m_pSelection->GetSize(), 0);
  ASSERT_NE(m_doc.pGetKbwQueue(), nullptr);
  EXPECT_EQ(m_doc.pGetKbwQueue()->GetChanged().GetSize(), 0);
}

TEST(TrussChangeSetTest, GirdersAreListedOnceAndOthersNotAtAll) {
  CVogDoc doc;
  CRTrussChangeSet set;
  auto* pGirder = new CRTruss;
  pGirder->m_sDesignName = "G";
  pGirder->vSetGirder(true);
  auto* pFlat = new CRTruss;
  pFlat->vSetGirder(true);
  pFlat->m_nMainType = 5;
  auto* pPlain = new CRTruss;
  for (CRTruss* p : {pGirder, pFlat, pPlain}) doc.pGetTrussAr()->Add(p);
  set.vAddChanged(&doc, pGirder);
  set.vAddChanged(&doc, pGirder);
  set.vAddChanged(&doc, pFlat);
  set.vAddChanged(&doc, pPlain);
  set.vAddChanged(&doc, nullptr);
  ASSERT_EQ(set.GetChanged().GetSize(), 1);
  EXPECT_EQ(set.GetChanged().GetAt(0), pGirder);
  CStringArray marks;
  set.vGetCarriedMarks(marks);
  EXPECT_EQ(marks.GetSize(), 0) << "nothing is carried before vAddCarried";
  // A changed truss that left the project traces with the index -1.
  doc.pGetTrussAr()->RemoveAt(0);
  CStringArray lines;
  set.vGetTraceLines(&doc, lines);
  ASSERT_EQ(lines.GetSize(), 1);
  EXPECT_EQ(lines[0], "\tG, #-1");
  set.vClear();
  EXPECT_EQ(set.GetChanged().GetSize(), 0);
  delete pGirder;
}

TEST(DocumentRecordsTest, EveryDeclaredRecordIsThereInANewProject) {
  CVogDoc doc;
  EXPECT_NE(doc.pGetKbpOrder(), nullptr);
  EXPECT_NE(doc.pGetKbwQueue(), nullptr);
  EXPECT_NE(doc.pGetPendingList(), nullptr);
  EXPECT_TRUE(doc.pGetProdListSettings() != nullptr);
  EXPECT_TRUE(doc.pFindMetalWork("A1") == nullptr) << "no metal work read for the name yet";
  EXPECT_TRUE(doc.pFindKbwJoint("A1") == nullptr) << "no joints read for the name yet";
  // The pending list keeps each mark once and compares exactly.
  CRPendingNames& pending = *doc.pGetPendingList();
  pending.vAdd("A1");
  pending.vAdd("A1");
  pending.vAdd("a1");
  EXPECT_EQ(pending.nGetCount(), 2);
  pending.vCarry("A1", "B2");
  pending.vCarry("Z9", "C3");
  EXPECT_TRUE(pending.bContains("B2"));
  EXPECT_FALSE(pending.bContains("C3"));
  EXPECT_TRUE(pending.bRemove("a1"));
  EXPECT_FALSE(pending.bRemove("a1"));
  pending.vSetSkipOnce(true);
  EXPECT_TRUE(pending.bTakeSkipOnce());
  EXPECT_FALSE(pending.bTakeSkipOnce()) << "the flag holds for one save";
}

}  // namespace
