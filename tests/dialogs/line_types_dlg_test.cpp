// The line-type editor on the document's table: what may be deleted, the
// renumbering of every reference on OK, and Cancel putting everything back.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "dialogs/dialog_services.h"
#include "dialogs/line_dlg.h"
#include "dialogs/line_type_edit.h"
#include "dialogs/line_types_dlg.h"
#include "dialogs_support.h"
#include "shell/current_doc.h"
#include "widgets/line_pickers.h"
#include "widgets/picture_btn.h"

namespace {

using dlgtest::DialogTest;

// Drives the line-type editor both through its dialog and directly through CRLineTypeEdit, on the
// table of the fixture's document. Edits reach the table at once; a commit then renumbers the
// references held by drawing objects and by the project default, while a cancel or restore brings
// back the former entries. Dialog tests queue a script first and then make the call that opens the
// dialog. The document lists the drawing objects without owning them, so the lists are emptied
// before the objects are freed.
class LineTypesTest : public DialogTest {
 protected:
  // The default table has nine entries, 0 to 8. The row numbers and sizes in the tests count on
  // that.
  LineTypesTest() { Table().vSetDefaults(); }
  ~LineTypesTest() override {
    // The drawing objects are the test's own.
    m_doc.m_DrawObjs2.RemoveAll();
    m_doc.m_BackgroundObjs.RemoveAll();
  }

  CRLineTypeAr& Table() { return *m_doc.pGetLineTypeAr(); }
  // The line goes into the document's drawing list, where the editor finds it as a user of
  // nLineType. It stays owned by m_lines, so a test may empty the drawing list and still use the
  // returned pointer.
  CRLine* pLineOf(int nLineType) {
    auto* p = new CRLine(CGPoint(0, 0), CGPoint(100, 0));
    m_lines.emplace_back(p);
    p->m_nLineType = static_cast<short>(nLineType);
    p->vSetDoc(&m_doc);
    m_doc.m_DrawObjs2.AddTail(p);
    return p;
  }
  // The first number of every entry in table order, which shows a changed value as well as a
  // changed order.
  std::vector<int> Dashes() {
    std::vector<int> v;
    for (int i = 0; i < Table().GetSize(); ++i) v.push_back(Table().pGetType(i)->m_nDash);
    return v;
  }
  static void vSelectRow(CDialog& dlg, int nRow) {
    Item<QListWidget>(dlg, CREditLineTypesDlg::kIdList)->setCurrentRow(nRow);
  }

  // Freed after the destructor body has emptied the drawing list, so the document holds no pointer
  // to a freed line.
  std::vector<std::unique_ptr<CRLine>> m_lines;
  // The project's bracing and its line types are left out unless a test
  // installs its own.
  TRServiceScope<CRLineTypeBraceServices> m_noBracing{nullptr};
};

// Rows 2 and 3 go, both by deleting at row 2. The reference 4 becomes 3 after the first deletion
// and 2 after the second, while 0 and 1 lie below and stay. Renumbering against the original rows
// alone would miss the second shift.
TEST_F(LineTypesTest, DeletingTwiceAtOneRowRenumbersReferencesAboveBoth) {
  // Line types 0 .. 8; lines use 0, 1 and 4; the project default is 4.
  CRLine* p0 = pLineOf(0);
  CRLine* p1 = pLineOf(1);
  CRLine* p4 = pLineOf(4);
  m_doc.vSetCommonShort(21, 4);
  // Kept to show after the commit that row 2 holds this very object and not a copy with equal
  // numbers.
  CRUserLineType* pFormer4 = Table().pGetType(4);

  // The script presses no closing button itself: vThen ends the dialog afterwards, with OK unless
  // another result such as IDCANCEL is given.
  vThen([](CDialog& dlg) {
    vSelectRow(dlg, 2);
    ASSERT_TRUE(dlg.GetDlgItem(CREditLineTypesDlg::kIdDelete)->isEnabled());
    dlg.OnCommand(CREditLineTypesDlg::kIdDelete);
    // The former 3 now stands at row 2 and is selected.
    EXPECT_EQ(Item<QListWidget>(dlg, CREditLineTypesDlg::kIdList)->currentRow(), 2);
    dlg.OnCommand(CREditLineTypesDlg::kIdDelete);
    // The former 4 is used: it cannot go.
    EXPECT_FALSE(dlg.GetDlgItem(CREditLineTypesDlg::kIdDelete)->isEnabled());
  });
  int nChosen = -1;
  ASSERT_TRUE(bEditLineTypes(m_doc, 0, nChosen));
  EXPECT_EQ(nChosen, 2);
  EXPECT_EQ(Table().GetSize(), 7);
  EXPECT_EQ(Table().pGetType(2), pFormer4);
  EXPECT_EQ(p0->m_nLineType, 0);
  EXPECT_EQ(p1->m_nLineType, 1);
  EXPECT_EQ(p4->m_nLineType, 2) << "still the same line type";
  EXPECT_EQ(m_doc.nGetCommonShort(21), 2);
}

// Gives each row from 0 to 8 a different user and leaves 7 without one, so a kind of reference the
// check overlooked would fail on its own row. The polygon takes two rows, one for its outline and
// one for its hatch.
TEST_F(LineTypesTest, WhatMayBeDeleted) {
  m_doc.vSetCommonShort(21, 8);
  CRArc arc(CGPoint(0, 0), CGPoint(100, 0), 80);
  arc.m_nLineType = 1;
  CRCircle circle(CGPoint(0, 0), 50);
  circle.m_nLineType = 2;
  CRRectangle rect(CGPoint(0, 0), CGPoint(10, 10));
  rect.m_nLineType = 3;
  CRPolygon polygon;
  polygon.m_nLineType = 4;
  polygon.m_nHatchLineType = 5;
  for (CRObject* p : std::initializer_list<CRObject*>{&arc, &circle, &polygon}) m_doc.m_DrawObjs2.AddTail(p);
  // The rectangle goes into the background list, so the check has to look there as well as in the
  // drawing list.
  m_doc.m_BackgroundObjs.AddTail(&rect);
  pLineOf(0);
  // The bracing uses line type 6.
  class CBracingUses6 : public CRLineTypeBraceServices {
   public:
    bool bUses(CVogDoc&, int n) override { return n == 6; }
    void vRenumber(CVogDoc&, int) override {}
  } bracing;
  // Takes the place of the fixture's null service for this test. Declared after bracing, it ends
  // before the object it points to.
  const TRServiceScope<CRLineTypeBraceServices> scope(&bracing);

  CRLineTypeEdit edit(m_doc);
  const struct {
    int nRow;
    bool bCanDelete;
    const char* pszWhy;
  } kCases[] = {
      {0, false, "a line"},      {1, false, "an arc"},         {2, false, "a circle"},
      {3, false, "a rectangle"}, {4, false, "a polygon"},      {5, false, "a polygon's hatch"},
      {6, false, "a brace"},     {7, true, "nothing uses it"}, {8, false, "the project default"},
  };
  for (const auto& c : kCases) EXPECT_EQ(edit.bCanDelete(c.nRow), c.bCanDelete) << c.pszWhy;

  // One created in this run may always go; the last row left never.
  const int nNew = edit.nNew(0);
  // The copy of row 0 may go although row 0 itself is in use, because nothing refers to the new
  // row yet.
  EXPECT_TRUE(edit.bCanDelete(nNew));
  // New rows are added at the end, so the one that remains is the new row just found deletable. It
  // is now refused merely because the table would become empty.
  CRLineTypeAr& table = Table();
  while (table.GetSize() > 1) table.RemoveAt(0);  // (the removed ones are the edit's to restore)
  EXPECT_FALSE(edit.bCanDelete(0));
  edit.vRestore();
  EXPECT_EQ(Table().GetSize(), 9);
  // The arc, circle, rectangle and polygon live on this test's stack, so both lists let go of them
  // before they vanish.
  m_doc.m_DrawObjs2.RemoveAll();
  m_doc.m_BackgroundObjs.RemoveAll();
}

// Mixes an added row, a changed value, a deletion and a blank first number before cancelling.
// Comparing pointers shows that the same entries return in the same order; comparing the dashes
// shows that their edited values are undone too.
TEST_F(LineTypesTest, CancelPutsTheTableBackExactly) {
  std::vector<CRUserLineType*> before;
  for (int i = 0; i < Table().GetSize(); ++i) before.push_back(Table().pGetType(i));
  const std::vector<int> dashes = Dashes();

  vThen(
      [](CDialog& dlg) {
        vSelectRow(dlg, 3);
        dlg.OnCommand(CREditLineTypesDlg::kIdNew);
        // The new row has become the selected one, so 77 goes into it and not into row 3.
        Item<QLineEdit>(dlg, CREditLineTypesDlg::kIdA)->setText("77");
        vSelectRow(dlg, 1);
        Item<QLineEdit>(dlg, CREditLineTypesDlg::kIdA)->setText("5");
        dlg.OnCommand(CREditLineTypesDlg::kIdDelete);
        vSelectRow(dlg, 0);
        Item<QLineEdit>(dlg, CREditLineTypesDlg::kIdA)->setText("");
        // A first number of 0 holds OK back, not Cancel.
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->isEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(IDCANCEL)->isEnabled());
      },
      IDCANCEL);
  int nChosen = -1;
  EXPECT_FALSE(bEditLineTypes(m_doc, 3, nChosen));
  // On cancel the output argument keeps the value the caller gave it.
  EXPECT_EQ(nChosen, -1);
  ASSERT_EQ(Table().GetSize(), static_cast<int>(before.size()));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Table().pGetType(static_cast<int>(i)), before[i]);
  EXPECT_EQ(Dashes(), dashes);
}

TEST_F(LineTypesTest, EditingChangesTheTableAtOnceAndTheKindKeepsTheNumbers) {
  vThen([this](CDialog& dlg) {
    // Preset -1 opens on the first row.
    EXPECT_EQ(Item<QListWidget>(dlg, CREditLineTypesDlg::kIdList)->currentRow(), 0);
    vSelectRow(dlg, 2);  // dash-dot 200, 200, 50
    // Entry 1 of the box stands for kind 2: the entries run through kinds 1, 2, 3 and then 0.
    EXPECT_EQ(Item<QComboBox>(dlg, CREditLineTypesDlg::kIdKind)->currentIndex(), 1);
    EXPECT_TRUE(dlg.GetDlgItem(CREditLineTypesDlg::kIdC)->isEnabled());
    Item<QLineEdit>(dlg, CREditLineTypesDlg::kIdB)->setText("120");
    EXPECT_EQ(Table().pGetType(2)->m_nGap, 120) << "in place, while the dialog is open";
    // Continuous: no numbers and no picture, but the values stay.
    auto* pKind = Item<QComboBox>(dlg, CREditLineTypesDlg::kIdKind);
    pKind->setCurrentIndex(3);
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the signal
    // is sent by hand to reach the dialog's handler.
    emit pKind->activated(3);
    EXPECT_FALSE(dlg.GetDlgItem(CREditLineTypesDlg::kIdA)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(CREditLineTypesDlg::kIdLabelC)->isEnabled());
    // Asks for isHidden and not isVisible, because the latter is also false when merely a parent
    // window is not shown.
    EXPECT_TRUE(dlg.GetDlgItem(CREditLineTypesDlg::kIdPicture)->isHidden());
    EXPECT_EQ(Table().pGetType(2)->m_nKind, 0);
    EXPECT_EQ(Table().pGetType(2)->m_nDash, 200);
    EXPECT_EQ(Table().pGetType(2)->m_nDot, 50);
  });
  int nChosen = -1;
  EXPECT_TRUE(bEditLineTypes(m_doc, -1, nChosen));
  // The caller gets the row selected at OK, not the preset -1.
  EXPECT_EQ(nChosen, 2);
  EXPECT_EQ(Table().pGetType(2)->m_nKind, 0);
}

// With nine entries the new rows are 9 and 10. Deleting 9 moves the other new one from 10 to 9,
// which is also the row returned for the next selection. The line at 8 lies below both and keeps
// its number.
TEST_F(LineTypesTest, NewLineTypesAreCopiesAndGoWithoutRenumbering) {
  CRLine* p8 = pLineOf(8);
  CRLineTypeEdit edit(m_doc);
  const int a = edit.nNew(4);   // a copy of dashed 30, 90
  const int b = edit.nNew(-1);  // kind 1, 20, 20, 0
  EXPECT_EQ(Table().pGetType(a)->m_nGap, 90);
  EXPECT_EQ(Table().pGetType(b)->m_nKind, 1);
  EXPECT_EQ(Table().pGetType(b)->m_nDash, 20);
  EXPECT_EQ(edit.nDelete(a), a) << "the next row moves up";
  edit.vCommit();
  EXPECT_EQ(Table().GetSize(), 10);
  EXPECT_EQ(p8->m_nLineType, 8);
  EXPECT_EQ(Table().pGetType(9)->m_nDash, 20);
}

// Two dialogs are nested, so two scripts are queued in the order in which the dialogs open: the
// line dialog first, then the editor that its button starts.
TEST_F(LineTypesTest, TheLineDialogsButtonRunsTheEditorAndRefillsItsList) {
  CRLine* p = pLineOf(1);
  m_doc.m_DrawObjs2.RemoveAll();  // edited through its dialog only
  // The line dialog clicks its editor button; the editor adds a line type.
  m_dialogs.vQueue([](CDialog& dlg) {
    // The click returns only after the editor has closed, so the checks below already see the
    // refilled list.
    Item<QPushButton>(dlg, CRLineDlg::kIdEditLineTypes)->click();
    auto* pList = Item<CRLineType>(dlg, CRLineDlg::kIdLineType);
    EXPECT_EQ(pList->count(), 10) << "refilled";
    EXPECT_EQ(pList->currentIndex(), 9) << "the editor's choice";
    dlg.OnCommand(IDOK);
  });
  vThen([](CDialog& dlg) {
    EXPECT_EQ(Item<QListWidget>(dlg, CREditLineTypesDlg::kIdList)->currentRow(), 1) << "the line's line type";
    dlg.OnCommand(CREditLineTypesDlg::kIdNew);
  });
  EXPECT_TRUE(p->nProperties(nullptr));
  EXPECT_EQ(p->m_nLineType, 9);
  EXPECT_EQ(Table().GetSize(), 10);
}

// Converts in both directions, so the two functions have to stay inverse to each other. A kind
// without an entry and an entry outside the box both give -1.
TEST(LineTypeKinds, EntriesAndKinds) {
  const int kEntryKinds[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  for (const auto& ek : kEntryKinds) {
    EXPECT_EQ(nKindOfEntry(ek[0]), ek[1]);
    EXPECT_EQ(nEntryOfKind(ek[1]), ek[0]);
  }
  EXPECT_EQ(nEntryOfKind(4), -1) << "dots have no entry";
  EXPECT_EQ(nKindOfEntry(4), -1);
}

}  // namespace

namespace {

// With another project current, a line's dialog lists its own project's line
// types and its editor button edits that project's table.
TEST_F(LineTypesTest, ALinesDialogAndEditorWorkOnTheLinesProjectWhileAnotherIsCurrent) {
  const CRCurrentDocScope current(&m_doc);  // the other project is the active one
  CVogDoc own;
  own.pGetLineTypeAr()->vSetDefaults();
  // Adds and commits one row to make the tables differ in size, 10 against 9. With equal sizes, a
  // list filled from the wrong project would go unnoticed.
  CRLineTypeEdit edit(own);
  edit.nNew(-1);
  edit.vCommit();
  const int nOwnTypes = own.pGetLineTypeAr()->GetSize();
  const int nCurrentTypes = Table().GetSize();
  ASSERT_NE(nOwnTypes, nCurrentTypes);
  CRLine line(CGPoint(0, 0), CGPoint(100, 0));
  // Ties the line to its own project; the dialog must follow this and not the current document.
  line.vSetDoc(&own);
  m_dialogs.vQueue([nOwnTypes](CDialog& dlg) {
    auto* pList = Item<CRLineType>(dlg, CRLineDlg::kIdLineType);
    EXPECT_EQ(pList->count(), nOwnTypes) << "the line's project's types";
    Item<QPushButton>(dlg, CRLineDlg::kIdEditLineTypes)->click();
    EXPECT_EQ(pList->count(), nOwnTypes + 1) << "refilled from the line's project";
    dlg.OnCommand(IDOK);
  });
  vThen([nOwnTypes](CDialog& dlg) {
    EXPECT_EQ(Item<QListWidget>(dlg, CREditLineTypesDlg::kIdList)->count(), nOwnTypes);
    dlg.OnCommand(CREditLineTypesDlg::kIdNew);
  });
  EXPECT_TRUE(line.nProperties(nullptr));
  EXPECT_EQ(own.pGetLineTypeAr()->GetSize(), nOwnTypes + 1);
  EXPECT_EQ(Table().GetSize(), nCurrentTypes) << "the current project's table is untouched";
  // The added row comes last, so its number equals the former count: with 10 types, 0 to 9, the
  // new one is 10.
  EXPECT_EQ(line.m_nLineType, nOwnTypes);
}

}  // namespace
