// Renaming marks with their design files and "VERSION" entries, closing the
// gaps freed marks leave, and applying matches without asking.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/pending_names.h"
#include "marks/link_marks.h"
#include "marks/rename_marks.h"
#include "marks_fixture.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "support/temp_folder.h"

namespace markstest {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh fixture, so the project path, the design files and general.kbi share one
// temporary folder that no other test sees. Questions go to a scripted message service, which a
// test must load with an answer before the call that asks.
class RenameTest : public MarksTest {
 protected:
  // The folder is a member, so it already exists when this body runs. Only the path is set;
  // house.vgp itself is not written.
  RenameTest() { Doc().SetPathName(CString((m_tmp / "house.vgp").c_str()), false); }
  CString General() const { return CString((m_tmp / "general.kbi").c_str()); }
  bool Has(const std::string& name) const { return fs::exists(m_tmp / name); }
  std::string Read(const std::string& name) const { return CTempFolder::Read(m_tmp / name); }

  CTempFolder m_tmp;
  CRScriptedMessages m_messages;
  // Declared after the messages it points to, so it is destroyed first and the service is never
  // left referring to a dead object.
  TRServiceScope<CRMessageService> m_scope{&m_messages};
};

// Old and new marks are matched by position: {"A", "B"} with {"C", "D"} turns A into C and B into
// D.
CStringArray List(std::initializer_list<const char*> items) {
  CStringArray a;
  for (const char* s : items) a.Add(s);
  return a;
}

// Each new name is still in use by the other mark, so moving A.kbi straight onto B.kbi would lose
// B's design. Reading the contents back, not just the names, shows that both survived.
TEST_F(RenameTest, TwoMarksChangePlacesWithTheirFilesAndVersions) {
  CRTruss* a = Add("A");
  CRTruss* b = Add("B");
  m_tmp.Write("A.kbi", "design of A");
  m_tmp.Write("A.KBP", "project of A");
  m_tmp.Write("B.kbi", "design of B");
  bWriteIniString("VERSION", "A", "va", General());
  bWriteIniString("VERSION", "B", "vb", General());
  m_messages.vQueueAnswer(IDYES);  // A has design files: the undo list goes
  ASSERT_TRUE(bCheckTrussFiles(Doc(), List({"A", "B"}), List({"B", "A"})));
  EXPECT_EQ(a->m_sMark, CString("B"));
  EXPECT_EQ(b->m_sMark, CString("A"));
  EXPECT_EQ(Read("B.kbi"), "design of A");
  EXPECT_EQ(Read("A.kbi"), "design of B");
  EXPECT_EQ(Read("B.KBP"), "project of A");
  // B had no .KBP file, so nothing takes the place of the one that moved away from A.
  EXPECT_FALSE(Has("A.KBP"));
  EXPECT_EQ(sGetIniString("VERSION", "B", "", General()), CString("va"));
  EXPECT_EQ(sGetIniString("VERSION", "A", "", General()), CString("vb"));
}

TEST_F(RenameTest, AMarkWaitingToBeWrittenWaitsUnderItsNewName) {
  Add("A");
  Add("B");
  CRPendingNames* pPending = Doc().pGetPendingList();
  ASSERT_NE(pPending, nullptr);
  pPending->vAdd("A");
  // Neither mark has files on disk here, so no answer is queued.
  ASSERT_TRUE(bCheckTrussFiles(Doc(), List({"A", "B"}), List({"C", "D"})));
  EXPECT_TRUE(pPending->bContains("C"));
  EXPECT_FALSE(pPending->bContains("D")) << "B was not waiting";
}

TEST_F(RenameTest, DecliningChangesNothing) {
  CRTruss* a = Add("A");
  m_tmp.Write("A.kbi", "x");
  m_messages.vQueueAnswer(IDNO);
  EXPECT_FALSE(bCheckTrussFiles(Doc(), List({"A"}), List({"C"})));
  EXPECT_EQ(a->m_sMark, CString("A"));
  EXPECT_TRUE(Has("A.kbi"));
  // Files of a new mark no truss carries: listed and asked for.
  CRTruss* d = Add("D");
  m_tmp.Write("E.kbp", "x");
  // Drops what the first call recorded, so the count of 1 below belongs to the second call alone.
  m_messages.vClear();
  m_messages.vQueueAnswer(IDNO);
  EXPECT_FALSE(bCheckTrussFiles(Doc(), List({"D"}), List({"E"})));
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("E"), -1);
  EXPECT_EQ(d->m_sMark, CString("D"));
}

TEST_F(RenameTest, ANewMarkThatWouldNameAFileElsewhereIsRefused) {
  CRTruss* a = Add("A");
  m_tmp.Write("A.kbi", "x");
  // Joined to the project folder, "../A" would lead to its parent. One message is recorded and the
  // mark and file stay as they were.
  EXPECT_FALSE(bCheckTrussFiles(Doc(), List({"A"}), List({"../A"})));
  EXPECT_EQ(a->m_sMark, CString("A"));
  EXPECT_TRUE(Has("A.kbi"));
  EXPECT_EQ(m_messages.Records().size(), 1u);
}

// The variants of a mark keep their own exchange files through a renaming:
// each file moves to the new mark with its own letter, none overwrites another.
TEST_F(RenameTest, EachVariantKeepsItsOwnExchangeFile) {
  Doc().vSetCommonShort(100, 1);  // trusses of a mark that differ become variants
  CRTruss* a = Add("A");
  CRTruss* b = Add("A");
  // This difference is what splits the two trusses of mark A into variants; the rebuild then gives
  // them the design names Aa and Ab, which the files below must match.
  b->m_nContext = 1;
  vRebuildTrussLinks(Doc());
  ASSERT_EQ(a->m_sDesignName, CString("Aa"));
  ASSERT_EQ(b->m_sDesignName, CString("Ab"));
  m_tmp.Write("Aa.kbi", "design of Aa");
  m_tmp.Write("Ab.kbi", "design of Ab");
  m_messages.vQueueAnswer(IDYES);
  ASSERT_TRUE(bCheckTrussFiles(Doc(), List({"A"}), List({"C"})));
  EXPECT_EQ(a->m_sDesignName, CString("Ca"));
  EXPECT_EQ(b->m_sDesignName, CString("Cb"));
  EXPECT_EQ(Read("Ca.kbi"), "design of Aa");
  EXPECT_EQ(Read("Cb.kbi"), "design of Ab");
  EXPECT_FALSE(Has("Aa.kbi"));
  EXPECT_FALSE(Has("Ab.kbi"));
}

TEST_F(RenameTest, FreedMarksCloseUp) {
  Add("T1");
  CRTruss* t3 = Add("T3");
  CRTruss* t4 = Add("T4");
  // The list names the freed mark, which no truss carries any more. T1 lies below the gap, while
  // T3 and T4 each move down by one.
  vCloseMarkGaps(Doc(), List({"T2"}));
  EXPECT_EQ(t3->m_sMark, CString("T2"));
  EXPECT_EQ(t4->m_sMark, CString("T3"));
}

}  // namespace
}  // namespace markstest
