// The separate pieces' dialog: rows from the project's pieces, what typing
// fills in, OK that replaces the pieces in one undo step, Cancel and refused
// cells that change nothing, and the command that opens it.
#include <QAbstractItemView>
#include <QCheckBox>
#include <memory>

#include "commands/command_table.h"
#include "dialogs/dialogs_support.h"
#include "dialogs/pref_support.h"
#include "dialogs/records/pieces.h"
#include "dialogs/sep_piece_dlg.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "shell/current_doc.h"
#include "support/temp_folder.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;
using PieceDlg = CRSepPieceDlg;

// Builds a piece on the heap to be added to the project's array. The first two measures are fixed
// at 45 and 95, as the tests vary just the third and fourth.
CRSepPiece* pSepPiece(const char* pszName, short nKind, short nCount, short nGroup, double d3, double d4,
                      const char* pszNote) {
  auto* p = new CRSepPiece;
  p->m_sName = pszName;
  p->m_nKind = nKind;
  p->m_nCount = nCount;
  p->m_nGroup = nGroup;
  p->m_dValue1 = 45;
  p->m_dValue2 = 95;
  p->m_dValue3 = d3;
  p->m_dValue4 = d4;
  p->m_sNote = pszNote;
  return p;
}

// Most tests drive the dialog without a modal loop: Open fills the grid, vType and OnCommand act
// on it, and the result is read from m_doc. Grid rows count from 1 and pieces from 0, so row 1
// shows piece 0.
class SepPieceDlgTest : public DialogTest {
 protected:
  SepPieceDlgTest() {
    m_doc.vSetCommonShort(255, 3);  // three mark groups
    // The group column depends on this value: with 0 it is hidden, even though three groups are
    // still set.
    m_doc.vSetCommonShort(254, 1);  // pieces given per mark group
    Pieces().Add(pSepPiece("Sill", 4, 12, 2, 4800, 5100, "treated"));
    Pieces().Add(pSepPiece("Trim", 13, 2, 1, 3000, 3000, ""));
  }
  CRPieceAr& Pieces() { return *m_doc.pGetPieceAr(); }
  // The rows are filled here, so pieces and common values must be set before the call; later
  // changes to the project are not what the tests expect to see in the grid.
  std::unique_ptr<PieceDlg> Open() {
    auto p = std::make_unique<PieceDlg>(m_doc, Pieces());
    p->bInitialize();
    return p;
  }
  // A cell typed as the grid does: its text set, then the rule run.
  static void vType(PieceDlg& dlg, int nCol, int nRow, const char* pszText) {
    dlg.pGrid()->Model().vSetText(nCol, nRow, pszText);
  }
  static CString Cell(const PieceDlg& dlg, int nCol, int nRow) { return dlg.pGrid()->Model().sGetText(nCol, nRow); }
};

TEST_F(SepPieceDlgTest, RowsShowThePiecesAndTheKindsOffered) {
  auto dlg = Open();
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColName, 1), "Sill");
  EXPECT_EQ(dlg->pGrid()->nGetComboSel(PieceDlg::kColGroup, 1), 1) << "group 2 is the second entry";
  EXPECT_EQ(dlg->pGrid()->nGetComboSel(PieceDlg::kColKind, 1), 5) << "kind 4 after \"none\"";
  EXPECT_EQ(dlg->pGrid()->nGetComboSel(PieceDlg::kColKind, 2), 12) << "kind 13 is the 12th entry after \"none\"";
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColCount, 1), "12");
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColValue3, 1), "4800.00");
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColValue4, 1), "5100.00");
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColNote, 1), "treated");
  EXPECT_FALSE(dlg->pGrid()->bIsColHidden(PieceDlg::kColGroup));
  // Behind the last piece there is an empty row where a new piece can be typed.
  EXPECT_TRUE(Cell(*dlg, PieceDlg::kColName, 3).IsEmpty());
}

TEST_F(SepPieceDlgTest, KindEntriesSkipTheKindsNotOffered) {
  const struct {
    short nKind;
    int nEntry;
  } cases[] = {{-1, 0}, {0, 1}, {10, 11}, {11, 0}, {12, 0}, {13, 12}, {14, 13}};
  // Entry 0 is "none", so kinds up to 10 sit one entry higher: 10 is entry 11. Kinds 11 and 12 are
  // left out and fall back to entry 0, which moves 13 to entry 12. The way back is checked for
  // entries above 0, since entry 0 stands for several kinds but returns -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nKind);
    EXPECT_EQ(PieceDlg::nKindEntry(c.nKind), c.nEntry);
    if (c.nEntry > 0) EXPECT_EQ(PieceDlg::nKindOfEntry(c.nEntry), c.nKind);
  }
  EXPECT_EQ(PieceDlg::nKindOfEntry(0), -1);
}

TEST_F(SepPieceDlgTest, WithoutGroupsTheGroupColumnIsHidden) {
  m_doc.vSetCommonShort(254, 0);
  auto dlg = Open();
  EXPECT_TRUE(dlg->pGrid()->bIsColHidden(PieceDlg::kColGroup));
}

TEST_F(SepPieceDlgTest, TypingFillsTheNewRowFromItsNeighbours) {
  auto dlg = Open();
  vType(*dlg, PieceDlg::kColName, 3, "Post");
  EXPECT_EQ(dlg->pGrid()->nGetComboSel(PieceDlg::kColKind, 3), 0) << "a row without kind gets \"none\"";
  EXPECT_EQ(dlg->pGrid()->nGetComboSel(PieceDlg::kColGroup, 3), 0) << "and the first group";
  EXPECT_TRUE(Cell(*dlg, PieceDlg::kColNote, 3).IsEmpty()) << "the row above has no note";
  vType(*dlg, PieceDlg::kColValue3, 3, "2700");
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColValue4, 3), "2700") << "the fourth measure follows the third while empty";
  // The measure was filled in by the rule until now; once typed it is the user's, and the next
  // change of the third measure must not overwrite it.
  vType(*dlg, PieceDlg::kColValue4, 3, "2800");
  vType(*dlg, PieceDlg::kColValue3, 3, "2600");
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColValue4, 3), "2800") << "a fourth measure typed stays";
  // Any typed cell runs the rule for its row, also in a row that shows a stored piece: row 2 had
  // no note and takes "treated" from row 1.
  vType(*dlg, PieceDlg::kColName, 2, "Trim2");
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColNote, 2), "treated") << "an empty note takes the row above's";
}

TEST_F(SepPieceDlgTest, OkReplacesThePiecesInOneUndoStep) {
  auto dlg = Open();
  vType(*dlg, PieceDlg::kColName, 4, "Post");  // row 3 stays empty between
  // The fraction is cut off, not rounded: 7.9 is stored as 7.
  vType(*dlg, PieceDlg::kColCount, 4, "7.9");
  vType(*dlg, PieceDlg::kColValue3, 4, "2700");
  // The grid takes the entry, not the kind: entry 3 is kind 2, because entry 0 is "none".
  dlg->pGrid()->vSetComboSel(PieceDlg::kColKind, 4, 3);
  ASSERT_TRUE(dlg->pTimesRoof()->isChecked()) << "a new project counts pieces per roof";
  dlg->pTimesRoof()->setChecked(false);
  dlg->OnCommand(IDOK);
  EXPECT_EQ(dlg->nGetResult(), IDOK);
  ASSERT_EQ(Pieces().GetSize(), 3) << "an empty row is no piece";
  // Row 4 becomes piece 2, as the empty row 3 is skipped. The group was not chosen, so the first
  // entry gives group 1; the fourth measure followed the third; the note stays empty because row 3
  // has none.
  const CRSepPiece& p = *Pieces().pGetAt(2);
  EXPECT_EQ(p.m_sName, "Post");
  EXPECT_EQ(p.m_nCount, 7);
  EXPECT_EQ(p.m_nKind, 2);
  EXPECT_EQ(p.m_nGroup, 1);
  EXPECT_DOUBLE_EQ(p.m_dValue3, 2700);
  EXPECT_DOUBLE_EQ(p.m_dValue4, 2700);
  EXPECT_EQ(p.m_sNote, "");
  EXPECT_EQ(Pieces().pGetAt(0)->m_nGroup, 2);
  EXPECT_EQ(Pieces().pGetAt(1)->m_nKind, 13);
  // Common value 175 holds the "per roof" tick. It belongs to the same undo step as the pieces, so
  // the single OnUndo below must bring back both.
  EXPECT_EQ(m_doc.nGetCommonShort(175), 0);
  EXPECT_TRUE(m_doc.IsModified());

  ASSERT_TRUE(m_doc.OnUpdateUndo());
  m_doc.OnUndo();
  ASSERT_EQ(m_doc.pGetPieceAr()->GetSize(), 2);
  EXPECT_EQ(m_doc.pGetPieceAr()->pGetAt(1)->m_sName, "Trim");
  EXPECT_EQ(m_doc.nGetCommonShort(175), 1);
}

TEST_F(SepPieceDlgTest, AStoredKindTheListDoesNotOfferIsKeptUnlessChosenAnew) {
  Pieces().Add(pSepPiece("Batten", 11, 8, 1, 4200, 4200, ""));
  Pieces().Add(pSepPiece("Fascia", 12, 2, 1, 4200, 4200, ""));
  auto dlg = Open();
  // "None" is just how the list shows a kind it lacks. OK must not store it as -1, or opening and
  // closing the dialog would lose kind 11.
  EXPECT_EQ(dlg->pGrid()->nGetComboSel(PieceDlg::kColKind, 3), 0) << "shown as none";
  EXPECT_TRUE(dlg->pGrid()->bIsColHidden(PieceDlg::kColStoredKind));
  vType(*dlg, PieceDlg::kColCount, 3, "9");
  // Entry 2 is kind 1, a deliberate choice that outweighs the stored 12.
  dlg->pGrid()->vSetComboSel(PieceDlg::kColKind, 4, 2);
  dlg->OnCommand(IDOK);
  ASSERT_EQ(Pieces().GetSize(), 4);
  EXPECT_EQ(Pieces().pGetAt(2)->m_nKind, 11) << "kept through an edit of another cell";
  EXPECT_EQ(Pieces().pGetAt(2)->m_nCount, 9);
  EXPECT_EQ(Pieces().pGetAt(3)->m_nKind, 1) << "a kind chosen replaces it";
}

TEST_F(SepPieceDlgTest, AFirstRowWithoutChoicesKeepsANewPiecesGroupAndKind) {
  Pieces().vDeleteAll();
  auto dlg = Open();
  dlg->pGrid()->Model().vSetText(PieceDlg::kColCount, 1, "3");  // the rule gives the kind "none"
  // With the text gone there is no entry to read, and OK must still give usable values: group 1
  // and kind -1.
  dlg->pGrid()->Model().vSetText(PieceDlg::kColKind, 1, "");    // and the user takes it away
  dlg->OnCommand(IDOK);
  ASSERT_EQ(Pieces().GetSize(), 1);
  EXPECT_EQ(Pieces().pGetAt(0)->m_nGroup, 1);
  EXPECT_EQ(Pieces().pGetAt(0)->m_nKind, -1);
}

TEST_F(SepPieceDlgTest, CancelAndRefusedCellsLeaveTheProjectAsItWas) {
  // The whole project is compared as bytes, so a change anywhere in it is noticed, not just one in
  // the pieces.
  const std::vector<BYTE> before = preftest::ProjectBytes(m_doc);
  {
    auto dlg = Open();
    vType(*dlg, PieceDlg::kColName, 1, "Changed");
    dlg->OnCommand(IDCANCEL);
  }
  EXPECT_EQ(preftest::ProjectBytes(m_doc), before);
  EXPECT_FALSE(m_doc.OnUpdateUndo());
  const struct {
    int nCol;
    const char* pszText;
    const char* pszNamed;
  } cases[] = {{PieceDlg::kColCount, "40000", "Count"},
               {PieceDlg::kColCount, "-1", "Count"},
               {PieceDlg::kColValue2, "wide", "Width"}};
  // 40000 exceeds 32767, the most a 16-bit count can hold, -1 is below zero and "wide" is no
  // number. Each case gets a new dialog and an empty message list, so exactly one message must
  // come from its own OK.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    m_messages.vClear();
    auto dlg = Open();
    vType(*dlg, c.nCol, 2, c.pszText);
    dlg->OnCommand(IDOK);
    EXPECT_TRUE(dlg->bIsOpen()) << "the dialog stays open";
    // The refusal has to lead the user to the cell: it names the row, here 2, and the column's
    // heading.
    EXPECT_GE(dlg->sGetRefusal().Find("2"), 0) << dlg->sGetRefusal().c_str();
    EXPECT_GE(dlg->sGetRefusal().Find(c.pszNamed), 0) << dlg->sGetRefusal().c_str();
    ASSERT_EQ(m_messages.Records().size(), 1u);
    EXPECT_EQ(preftest::ProjectBytes(m_doc), before);
  }
}

TEST_F(SepPieceDlgTest, TheDeleteButtonTakesTheActiveRowOut) {
  Pieces().Add(pSepPiece("Post", 2, 1, 1, 2700, 2700, ""));
  auto dlg = Open();
  // The model's index counts rows from 0, so index 1 is grid row 2, "Trim". The rows below move
  // up, and the project changes on OK.
  dlg->pGrid()->setCurrentIndex(dlg->pGrid()->Model().index(1, 0));
  dlg->OnCommand(PieceDlg::kIdDeleteRow);
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColName, 1), "Sill");
  EXPECT_EQ(Cell(*dlg, PieceDlg::kColName, 2), "Post");
  EXPECT_TRUE(Cell(*dlg, PieceDlg::kColName, 3).IsEmpty());
  dlg->OnCommand(IDOK);
  ASSERT_EQ(Pieces().GetSize(), 2);
  EXPECT_EQ(Pieces().pGetAt(1)->m_sName, "Post");
}

TEST_F(SepPieceDlgTest, TheCommandOpensTheDialogOnTheCommandsProject) {
  const CRCurrentDocScope active(&m_doc);  // a command acts on the active project
  // The step must be queued before bRun, which opens the dialog modally. It names no result of its
  // own, and the dialog ends with OK, so "Ridge" is stored.
  vThen([](CDialog& dlg) {
    auto& pieces = static_cast<PieceDlg&>(dlg);
    EXPECT_EQ(pieces.pGrid()->Model().sGetText(PieceDlg::kColName, 1), "Sill");
    pieces.pGrid()->Model().vSetText(PieceDlg::kColName, 3, "Ridge");
  });
  CRCommandTable table;
  vAddSepPieceCommands(table);
  ASSERT_TRUE(table.bRun(CRInputEvent::Command(ID_SEPARATE_PIECES)));
  ASSERT_EQ(Pieces().GetSize(), 3);
  EXPECT_EQ(Pieces().pGetAt(2)->m_sName, "Ridge");
}

TEST_F(SepPieceDlgTest, SavingTheProjectWritesItsPiecesForTheDesignProgram) {
  CTempFolder folder;
  m_doc.SetPathName((folder / "house.vgp").c_str(), false);
  // The file is written into the project's folder, so the path has to be set first.
  m_doc.vStampGeneralKbi();
  const std::string sKbi = folder / "general.kbi";
  EXPECT_EQ(sGetIniString("SeparatePieces", "Pieces", "?", sKbi.c_str()), "2");
  EXPECT_EQ(sGetIniString("SeparatePiece1", "Name", "?", sKbi.c_str()), "Sill");
  // Sections are numbered from 1, and the kind is written one higher than stored: 13 becomes "14".
  EXPECT_EQ(sGetIniString("SeparatePiece2", "Kind", "?", sKbi.c_str()), "14");
  EXPECT_FALSE(sGetIniString("Version", "LastSave", "", sKbi.c_str()).IsEmpty());
}

}  // namespace
