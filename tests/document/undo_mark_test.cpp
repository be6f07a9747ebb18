// Taking back what one step recorded: a mark of the undo stack's present
// position, and the snapshots recorded above it read back (the earliest of
// them) and forgotten; the undo-allowed flag that commands clear keeps undo
// and redo from running even when their id arrives without the menu.
#include <gtest/gtest.h>

#include "doc_fixture.h"
#include "document/undo.h"
#include "document/vogdoc.h"

namespace undo_mark_test {

class UndoMarkTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    Stack().vSetMaximum(10);
    Stack().vSetEnabled(1);
    m_doc.vSetProjectText(2, "state 0");
  }
  CRUndoStack& Stack() { return m_doc.m_pData->m_Undo; }
  void Edit(int n) {
    m_doc.vAddUndo(static_cast<UINT>(1000 + n));
    m_doc.vSetProjectText(2, CString::Formatted("state %d", n));
  }
  CString State() const { return m_doc.sGetProjectText(2); }

  CVogDoc m_doc;
};

TEST_F(UndoMarkTest, TheSnapshotsAboveTheMarkAreTakenBackInOneRead) {
  EXPECT_EQ(Stack().pGetMark(), nullptr) << "nothing below the present";
  Edit(1);
  const void* pMark = Stack().pGetMark();
  ASSERT_NE(pMark, nullptr);
  EXPECT_EQ(Stack().nUndoToMark(pMark), 0) << "nothing recorded since";
  EXPECT_EQ(State(), "state 1");
  Edit(2);
  Edit(3);
  EXPECT_EQ(Stack().nUndoToMark(pMark), 2);
  EXPECT_EQ(State(), "state 1") << "as before the first snapshot above the mark";
  EXPECT_EQ(Stack().nGetCount(), 1);
  EXPECT_EQ(Stack().m_nInd, 1);
  EXPECT_EQ(Stack().pGetMark(), pMark);
  // The mark of an empty stack takes back everything recorded since.
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 0");
  Stack().vClear();
  Edit(4);
  EXPECT_EQ(Stack().nUndoToMark(nullptr), 1);
  EXPECT_EQ(State(), "state 0");
}

TEST_F(UndoMarkTest, AMarkThatIsGoneOrADisabledStackTakesNothingBack) {
  Edit(1);
  const void* pMark = Stack().pGetMark();
  m_doc.vDropUndo();
  Edit(2);
  EXPECT_EQ(Stack().nUndoToMark(pMark), 0) << "the mark is no longer below the present";
  EXPECT_EQ(State(), "state 2");
  const void* pNow = Stack().pGetMark();
  Edit(3);
  Stack().vSetEnabled(0);
  EXPECT_EQ(Stack().nUndoToMark(pNow), 0);
  EXPECT_EQ(State(), "state 3");
  Stack().vSetEnabled(1);
  EXPECT_EQ(Stack().nUndoToMark(pNow), 1);
  EXPECT_EQ(State(), "state 2");
}

TEST_F(UndoMarkTest, UndoAndRedoWaitWhileTheUndoAllowedFlagIsCleared) {
  Edit(1);
  m_doc.m_bUndoAllowed = 0;
  EXPECT_FALSE(m_doc.OnUpdateUndo());
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 1") << "the id does what its greyed item shows: nothing";
  m_doc.m_bUndoAllowed = 1;
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 0");
  m_doc.m_bUndoAllowed = 0;
  m_doc.OnRedo();
  EXPECT_EQ(State(), "state 0");
  m_doc.m_bUndoAllowed = 1;
  m_doc.OnRedo();
  EXPECT_EQ(State(), "state 1");
}

}  // namespace undo_mark_test
