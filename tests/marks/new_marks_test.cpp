// New marks for groups and design names, ladder counts and C/C that follow a
// mark, and shared designs separated into designs of their own.
#include <gtest/gtest.h>

#include <filesystem>

#include "marks/new_marks.h"
#include "marks_fixture.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "support/temp_folder.h"

namespace markstest {
namespace {

namespace fs = std::filesystem;

class NewMarksTest : public MarksTest {
 protected:
  CObArray Of(std::initializer_list<CRTruss*> ts) {
    CObArray a;
    for (CRTruss* t : ts) a.Add(t);
    return a;
  }
};

// Trusses of one mark share a ladder count, so a move must correct the mark left behind as well as
// the new one. Only a1 has a ladder: A goes from 1 to 0, and C from 2 to 3. B's former 4 is
// dropped, as its truss takes over C's new count. The target "c" finds C in either letter case.
TEST_F(NewMarksTest, LadderCountsFollowTheTrussesToTheirNewMark) {
  CRTruss* a1 = Add("A");
  CRTruss* a2 = Add("A");
  CRTruss* b = Add("B");
  CRTruss* c = Add("C");
  a1->vSetLadder(true);
  a1->vSetLadderCount(1);
  a2->vSetLadderCount(1);
  b->vSetLadderCount(4);
  c->vSetLadderCount(2);
  // A (laddered) and B (not) move to C.
  vMoveLadderCounts(Doc(), Of({a1, b}), "c");
  EXPECT_EQ(a2->nGetLadderCount(), 0) << "A loses one, not below 0";
  EXPECT_EQ(a1->nGetLadderCount(), 3);
  EXPECT_EQ(b->nGetLadderCount(), 3);
  EXPECT_EQ(c->nGetLadderCount(), 3) << "C's count 2 plus the one laddered truss";
}

TEST_F(NewMarksTest, TheLargestCCIsSharedAndGroupsGetOneFreshMarkEach) {
  CRTruss* a = Add("A");
  CRTruss* b = Add("B");
  CRTruss* c = Add("A");
  a->m_dCC = 600;
  b->m_dCC = 1200;
  c->m_dCC = 900;
  vEqualizeCC(Of({a, b, c}));
  for (CRTruss* t : {a, b, c}) EXPECT_DOUBLE_EQ(t->dGetCC(), 1200);
  // An empty list has no largest value and must simply be accepted.
  vEqualizeCC(CObArray());
  // Mark A occurs in both groups. New marks go by old mark and not by group, so a and c stay
  // together while b gets another.
  vRenumberMarksOfGroups(Doc(), {Of({a, b}), Of({c})});
  EXPECT_EQ(a->m_sMark, c->m_sMark) << "one mark of the groups: one fresh mark";
  EXPECT_NE(a->m_sMark, CString("A"));
  EXPECT_NE(a->m_sMark, b->m_sMark);
  // An unknown design name returns an empty mark; a known one returns the new mark, which its
  // truss already bears.
  EXPECT_TRUE(sRenameVariant(Trusses(), "nothing", Doc()).IsEmpty());
  const CString sMark = sRenameVariant(Trusses(), b->m_sDesignName, Doc());
  EXPECT_EQ(b->m_sMark, sMark);
}

class SeparateTest : public NewMarksTest {
 protected:
  // The path gives the document a project folder to find its files in, and the folders must exist
  // before the tests write there.
  SeparateTest() {
    fs::create_directories(m_tmp.Path() / "project" / "tmp");
    Doc().SetPathName(CString((m_tmp / "project/house.vgp").c_str()), false);
  }
  void Write(const std::string& name, const std::string& text) const { m_tmp.Write("project/" + name, text); }
  std::string Read(const std::string& name) const { return CTempFolder::Read(m_tmp / ("project/" + name)); }
  bool Has(const std::string& name) const { return fs::exists(m_tmp / ("project/" + name)); }
  // A mark and a design name that differ make the truss use a design other than its own.
  CRTruss* Shared(const CString& sMark, const CString& sDesign) {
    CRTruss* t = Add(sMark);
    t->vSetDesignName(sDesign);
    return t;
  }
  CTempFolder m_tmp;
  CRScriptedMessages m_messages;
  // Declared after m_messages, so it is destroyed first and never refers to a message object that
  // is gone.
  TRServiceScope<CRMessageService> m_messageScope{&m_messages};
};

// The new mark's files come from two sources: the KBI from the shared design, the KBP from the old
// mark. So x and y, both mark A with design B, get one new mark with "design B" and "project A".
// The old KBI goes once no truss uses it, and the design name then follows the new mark.
TEST_F(SeparateTest, EachSharedDesignBecomesAMarkWithFilesOfItsOwn) {
  Write("B.kbi", "design B");
  Write("A.KBP", "project A");
  Write("D.kbi", "design D");
  Write("C.KBP", "project C");
  CRTruss* x = Shared("A", "B");
  CRTruss* y = Shared("A", "B");
  CRTruss* z = Shared("C", "D");
  CRTruss* own = Shared("E", "e");
  vSeparateSharedDesigns(Doc(), Of({x, y, z, own}));
  EXPECT_EQ(x->m_sMark, y->m_sMark);
  EXPECT_NE(x->m_sMark, z->m_sMark);
  EXPECT_EQ(own->m_sMark, CString("E")) << "its design is its own (any letter case)";
  const std::string h1 = x->m_sMark.c_str(), h2 = z->m_sMark.c_str();
  EXPECT_EQ(Read(h1 + ".KBI"), "design B");
  EXPECT_EQ(Read(h1 + ".KBP"), "project A");
  EXPECT_EQ(Read(h2 + ".KBI"), "design D");
  EXPECT_EQ(Read(h2 + ".KBP"), "project C");
  EXPECT_FALSE(Has("B.kbi")) << "no truss uses design B any more";
  EXPECT_FALSE(Has("D.kbi"));
  EXPECT_EQ(x->m_sDesignName, x->m_sMark);
}

// This fixture sets no document path, so there is no folder for the files and the marks must stay,
// although A uses design B.
TEST_F(NewMarksTest, AProjectNeverSavedIsLeftAlone) {
  CRTruss* x = Add("A");
  x->vSetDesignName("B");
  vSeparateSharedDesigns(Doc(), Of({x}));
  EXPECT_EQ(x->m_sMark, CString("A"));
}

}  // namespace
}  // namespace markstest
