// The print wizard: its rows from the project's printing types (offered
// types only, defaults for the missing ones), moving rows, what OK, the
// store-only button and Cancel leave in the project, and the run over the
// stored rows with a failing printout.
#include "printing/print_wizard_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bracing/cassette.h"
#include "dialogs/dlg_util.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/printer_job.h"
#include "platform/qt/dialog.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "printing/grid_sheet.h"
#include "printing/print_wizard_run.h"
#include "printing/print_wizard_step.h"
#include "printing/records/print_records.h"
#include "printing/records/print_run.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "util/kbwenv.h"
#include "views/vogview.h"
#include "widgets/spread.h"
#include "wiring/install_model.h"

namespace {

namespace fs = std::filesystem;
using Dlg = CRPrintWizardDlg;
using dlgutil::FromQ;

// Builds a stored row in one call. The defaults give one copy on A4 (9), landscape (2), with scale
// -1, the value that stands for the print set-up's own scale, so a test names just the values it
// is about.
CRPrintingType Row(int nType, bool bPaper, bool bPdf, short nCopies = 1, short nPaper = 9, short nOrientation = 2,
                   double dScale = -1) {
  CRPrintingType t;
  t.m_nType = nType;
  t.m_bPaper = bPaper;
  t.m_bPdf = bPdf;
  t.m_nCopies = nCopies;
  t.m_nPaper = nPaper;
  t.m_nOrientation = nOrientation;
  t.m_dScale = dScale;
  return t;
}

class PrintWizardTest : public ::testing::Test {
 protected:
  PrintWizardTest() {
    TestQtApp();
    vInstallModel();
  }
  // Returns the project's own array by reference: what a test adds here is what the dialog reads
  // when it initializes, and what OK stores can be read back through the same call.
  CRPrintingTypeAr& Types() { return *m_doc.pGetPrintingTypeAr(); }
  std::vector<int> StoredTypes() {
    std::vector<int> v;
    for (int i = 0; i < Types().GetSize(); ++i) v.push_back(Types()[i].m_nType);
    return v;
  }
  // Grid rows count from 1 and the stored array from 0, so grid row r is compared with Types()[r -
  // 1] after OK.
  static std::vector<int> RowTypes(const Dlg& dlg) {
    std::vector<int> v;
    for (int r = 1; r <= dlg.nGetRowCount(); ++r) v.push_back(dlg.nRowType(r));
    return v;
  }

  CVogDoc m_doc;
};

// With no stored rows the list falls back to types 1 to 8 in ascending order, so in this test a
// row's number is also its type.
TEST_F(PrintWizardTest, AProjectWithoutPrintingTypesShowsTheOfferedTypesWithDefaults) {
  Dlg dlg(m_doc, "Print &wizard...");
  ASSERT_TRUE(dlg.bInitialize());
  // The title comes from a menu text: the mnemonic mark and the trailing dots are dropped on the
  // way to the window.
  EXPECT_EQ(dlg.GetWindowText(), CString("Print wizard"));
  ASSERT_EQ(RowTypes(dlg), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  CGSpread& grid = dlg.Grid();
  for (int r = 1; r <= 8; ++r)
    EXPECT_FALSE(grid.sGetCellText(Dlg::kColName, r).IsEmpty()) << "each row is named: " << r;
  for (int r = 1; r <= 8; ++r) {
    EXPECT_EQ(grid.nGetCellInt(Dlg::kColPaper, r), 0) << r;
    EXPECT_EQ(grid.nGetCellInt(Dlg::kColPdf, r), 0) << r;
    // The copies cell is a list position, not a count: position 0 is one copy, position 2 is
    // three.
    EXPECT_EQ(grid.nGetComboSel(Dlg::kColCopies, r), 0) << r;
  }
  // Layout, grid, 3-D and cassettes: A4 landscape; cut bills, production
  // lists and truss drawings carry neither.
  for (int r : {1, 2, 3, 8}) {
    // Size and orientation are compared by the data behind the chosen entry, which is the number
    // stored in the project, since the position in the list differs with the papers a row offers.
    EXPECT_EQ(grid.nGetComboSelData(Dlg::kColSize, r), 9) << r;
    EXPECT_EQ(grid.nGetComboSelData(Dlg::kColOrientation, r), 2) << r;
  }
  EXPECT_EQ(grid.nGetComboSel(Dlg::kColScale, 1), 0) << "the print set-up's own scale";
  // Cut bills and production lists choose their paper only; the truss
  // drawings neither.
  for (int r : {4, 5, 6, 7}) {
    // The size is locked for row 7 alone among these four, while the next check finds the
    // orientation locked for all of them.
    EXPECT_EQ(grid.Model().bIsLocked(Dlg::kColSize, r), r == 7) << r;
    EXPECT_TRUE(grid.Model().bIsLocked(Dlg::kColOrientation, r)) << r;
  }
  EXPECT_TRUE(grid.Model().bIsLocked(Dlg::kColScale, 2)) << "only the layout has a scale";
  EXPECT_TRUE(grid.Model().bIsLocked(Dlg::kColScale, 3));
  EXPECT_TRUE(grid.Model().bIsLocked(Dlg::kColName, 1));
  // Nothing asks for PDF: the show-PDF box waits; no 3-D output: its options wait.
  EXPECT_FALSE(dlg.GetDlgItem(Dlg::kIdShowPdf)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(Dlg::kId3dOption)->isEnabled());
  // Changing a cell must update the controls below the grid at once: nothing is called between the
  // tick and the check.
  grid.vSetCheck(Dlg::kColPdf, 4, 1);
  EXPECT_TRUE(dlg.GetDlgItem(Dlg::kIdShowPdf)->isEnabled());
  grid.vSetCheck(Dlg::kColPaper, 2, 1);
  EXPECT_FALSE(dlg.GetDlgItem(Dlg::kId3dOption)->isEnabled()) << "the grid's row is not the 3-D picture's";
  grid.vSetCheck(Dlg::kColPaper, 3, 1);
  EXPECT_TRUE(dlg.GetDlgItem(Dlg::kId3dOption)->isEnabled());
}

// Type 9 is not among the offered types 1 to 8. The stored rows 3, 9, 1 therefore show as 3, 1,
// followed by the missing types 2, 4, 5, 6, 7, 8 in ascending order.
TEST_F(PrintWizardTest, StoredRowsShowInTheirOrderAndTypesNotOfferedAreKept) {
  Types().Add(Row(3, true, false, 3, 8, 1));
  Types().Add(Row(9, true, true));
  Types().Add(Row(1, false, true, 1, -3, 2, 1.5));
  Dlg dlg(m_doc, "Print wizard");
  ASSERT_TRUE(dlg.bInitialize());
  ASSERT_EQ(RowTypes(dlg), (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8}));
  CGSpread& grid = dlg.Grid();
  EXPECT_EQ(grid.nGetCellInt(Dlg::kColPaper, 1), 1);
  EXPECT_EQ(grid.nGetComboSel(Dlg::kColCopies, 1), 2);
  EXPECT_EQ(grid.nGetComboSelData(Dlg::kColSize, 1), 8);
  EXPECT_EQ(grid.nGetComboSelData(Dlg::kColOrientation, 1), 1);
  // The layout offers A4, A3 and A2 only: a variant paper falls back to the first.
  EXPECT_EQ(grid.nGetComboSelData(Dlg::kColSize, 2), 9);
  // The scale cell holds text and can carry a value typed by the user, so it is read as text and
  // not as a list position.
  EXPECT_EQ(grid.sGetCellText(Dlg::kColScale, 2), CString("1.5"));
  EXPECT_EQ(grid.nGetCellInt(Dlg::kColPdf, 2), 1);

  // The command is sent straight to the dialog, without a modal loop. OK writes the rows shown in
  // their order and puts the hidden type behind them, so type 9 moves from index 1 to index 8.
  dlg.OnCommand(IDOK);
  EXPECT_EQ(StoredTypes(), (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8, 9})) << "a saved type not shown is kept";
  EXPECT_TRUE(Types()[8].m_bPaper && Types()[8].m_bPdf) << "as it was";
  EXPECT_EQ(Types()[0].m_nCopies, 3);
  EXPECT_EQ(Types()[0].m_nPaper, 8);
  EXPECT_EQ(Types()[0].m_nOrientation, 1);
  // Index 1 is the layout: it was stored third, but the hidden type in front of it has gone to the
  // end.
  EXPECT_DOUBLE_EQ(Types()[1].m_dScale, 1.5);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(dlg.bRunWanted());
}

// The two rows differ in output, copies, paper, orientation and scale, so a move that swapped the
// types but left some cells behind would show in the values stored by OK.
TEST_F(PrintWizardTest, MovingRowsChangesTheRunOrderAndKeepsEachRowsCells) {
  Types().Add(Row(1, true, false, 2, 8, 1, 200));
  Types().Add(Row(3, false, true, 1, 66, 2));
  Dlg dlg(m_doc, "Print wizard");
  ASSERT_TRUE(dlg.bInitialize());
  dlg.vSetActiveRow(1);
  dlg.OnCommand(Dlg::kIdUp);  // the first row stays
  EXPECT_EQ(RowTypes(dlg), (std::vector<int>{1, 3, 2, 4, 5, 6, 7, 8}));
  // The second row is type 3; moving it up exchanges it with the layout, and the order 1, 3
  // becomes 3, 1.
  dlg.vSetActiveRow(2);
  dlg.OnCommand(Dlg::kIdUp);
  EXPECT_EQ(RowTypes(dlg), (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8}));
  EXPECT_EQ(dlg.nGetActiveRow(), 1) << "the moved row stays active";
  dlg.vSetActiveRow(8);
  dlg.OnCommand(Dlg::kIdDown);  // the last row stays
  EXPECT_EQ(RowTypes(dlg), (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8}));
  // The layout's row took its scale cell with it, and the 3-D row lost none.
  EXPECT_FALSE(dlg.Grid().Model().bIsLocked(Dlg::kColScale, 2));
  // Locks must travel with the row as well: after the move row 1 is the 3-D picture, which has no
  // scale, and row 2 is the layout.
  EXPECT_TRUE(dlg.Grid().Model().bIsLocked(Dlg::kColScale, 1));
  dlg.OnCommand(IDOK);
  ASSERT_EQ(StoredTypes(), (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(Types()[0].m_bPdf);
  EXPECT_EQ(Types()[0].m_nPaper, 66);
  EXPECT_EQ(Types()[1].m_nCopies, 2);
  EXPECT_EQ(Types()[1].m_nPaper, 8);
  EXPECT_EQ(Types()[1].m_nOrientation, 1);
  EXPECT_DOUBLE_EQ(Types()[1].m_dScale, 200);
}

// The text is turned into a number in three ways: a plain number that is not negative is taken as
// it is, an empty text gives 0, and text that is no such number gives -1. So "1:50" is not read as
// 50 or as 1.
TEST_F(PrintWizardTest, TheLayoutsScaleTextIsReadAsTheRunUsesIt) {
  const struct {
    const char* pszText;
    double dScale;
  } cases[] = {{"1.5", 1.5}, {"200", 200}, {"", 0}, {"Standard", -1}, {"1:50", -1}, {"-5", -1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(dWizardScaleFromText(c.pszText), c.dScale) << c.pszText;
  // The first choice's text is stored as the print set-up's own scale.
  Dlg dlg(m_doc, "Print wizard");
  ASSERT_TRUE(dlg.bInitialize());
  // Writing the text into the model acts as a typed scale that is not picked from the list.
  dlg.Grid().Model().vSetText(Dlg::kColScale, 1, "75");
  dlg.OnCommand(IDOK);
  // The position of the layout's row is checked first, because the checks after it read
  // Types()[0].
  ASSERT_EQ(Types().nFind(1), 0);
  EXPECT_DOUBLE_EQ(Types()[0].m_dScale, 75);
  // A second dialog starts from the stored 75, so the -1 found at the end can only come from
  // choosing the first entry.
  Dlg again(m_doc, "Print wizard");
  ASSERT_TRUE(again.bInitialize());
  again.Grid().vSetComboSel(Dlg::kColScale, 1, 0);
  again.OnCommand(IDOK);
  EXPECT_DOUBLE_EQ(Types()[0].m_dScale, -1);
}

// Cancel is tried after a change of each sort: a ticked cell, a moved row and the show-PDF box.
// None of them may reach the project or the INI before OK.
TEST_F(PrintWizardTest, CancelLeavesTheProjectAndTheSettingsAsTheyWere) {
  Types().Add(Row(1, true, false));
  // The path is copied into a string of its own, so the pointers taken from it stay valid for the
  // whole test.
  const std::string sIni = sGetProgramIni().str();
  bWriteIniInt("PDF", "ShowPDF", 1, sIni.c_str());
  // The flag is cleared after the row is added, so a modified project at the end could only be the
  // dialog's doing.
  m_doc.SetModifiedFlag(false);
  Dlg dlg(m_doc, "Print wizard");
  ASSERT_TRUE(dlg.bInitialize());
  dlg.Grid().vSetCheck(Dlg::kColPdf, 1, 1);
  dlg.vSetActiveRow(2);
  dlg.OnCommand(Dlg::kIdUp);
  qobject_cast<QCheckBox*>(dlg.GetDlgItem(Dlg::kIdShowPdf))->setChecked(false);
  dlg.OnCommand(IDCANCEL);
  EXPECT_EQ(dlg.nGetResult(), IDCANCEL);
  // The project still holds its single row: the default rows the dialog added for display are not
  // stored either.
  EXPECT_EQ(StoredTypes(), (std::vector<int>{1}));
  EXPECT_FALSE(Types()[0].m_bPdf);
  EXPECT_FALSE(m_doc.IsModified());
  // The fallback 7 differs from both states of the box, so a missing key cannot pass for the
  // stored 1.
  EXPECT_EQ(nGetIniInt("PDF", "ShowPDF", 7, sIni.c_str()), 1);
}

// Storing without a run still closes the dialog with IDOK, so a caller has to ask bRunWanted()
// before it prints; the result code alone does not tell the two buttons apart.
TEST_F(PrintWizardTest, SaveOnlyStoresTheRowsWithoutARunAndTheShowFlagNeedsAPdfRow) {
  const std::string sIni = sGetProgramIni().str();
  Dlg dlg(m_doc, "Print wizard");
  ASSERT_TRUE(dlg.bInitialize());
  dlg.Grid().vSetCheck(Dlg::kColPaper, 1, 1);
  // The box is ticked by code although it is disabled. The tick is kept in the INI as the user's
  // preference, while the run flags count it only when a row asks for PDF.
  qobject_cast<QCheckBox*>(dlg.GetDlgItem(Dlg::kIdShowPdf))->setChecked(true);
  dlg.OnCommand(Dlg::kIdSaveOnly);
  EXPECT_EQ(dlg.nGetResult(), IDOK);
  EXPECT_FALSE(dlg.bRunWanted());
  EXPECT_EQ(StoredTypes(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(Types()[0].m_bPaper);
  // The box was ticked but disabled (no row asks for PDF): no folder is shown.
  EXPECT_EQ(dlg.nGetRunFlags(), 0);
  EXPECT_EQ(nGetIniInt("PDF", "ShowPDF", 0, sIni.c_str()), 1);
}

// ---------------------------------------------------------------- a step's own values

// A printout's dialog keeps four values of its own in the program INI: read
// when it opens, written back by OK outside the wizard only. Its show-PDF box
// is offered while PDF is ticked, outside the wizard, for a PDF printer that
// shows its files.
TEST(PrintWizardStep, TheStepsValuesComeFromTheIniAndGoBackOutsideTheWizardOnly) {
  TestQtApp();
  const CString sIni = sGetProgramIni();
  const CString sKbwIni = sGetKbwIniFile(FALSE);
  // Used at both ends of the test: the first checks need the defaults, and later tests must not
  // find this step's values. The PDF printer's name is in another INI file than the step's own
  // values.
  const auto clear = [&]() {
    for (const char* pszKey : {"AuditStepPDF", "AuditStepPaper", "AuditStepPaperCopies", "AuditStepShowPDF"})
      bWriteIniString("Printer", pszKey, nullptr, sIni.c_str());
    bWriteIniString("PRINTER", "PDFPrinter", nullptr, sKbwIni.c_str());
  };
  clear();
  {
    // With nothing stored a step starts with paper on, PDF off, one copy and the show-PDF choice
    // on.
    const CRPrintWizardStep fresh("AuditStep");
    EXPECT_FALSE(fresh.bStepPdf());
    EXPECT_TRUE(fresh.bStepPaper());
    EXPECT_EQ(fresh.nStepCopies(), 1);
    EXPECT_TRUE(fresh.bStepShowPdf());
  }
  bWriteIniInt("Printer", "AuditStepPDF", 1, sIni.c_str());
  bWriteIniInt("Printer", "AuditStepPaper", 0, sIni.c_str());
  // 25 lies above the limit on purpose. The step reads it as 10, but the stored number stays 25
  // until a save replaces it.
  bWriteIniInt("Printer", "AuditStepPaperCopies", 25, sIni.c_str());
  bWriteIniInt("Printer", "AuditStepShowPDF", 0, sIni.c_str());
  struct Case {
    const char* pszName;
    bool bWizard;
    const char* pszPrinter;  // the design program's PDF printer
    bool bShowOffered;
    int nCopiesAfter;  // in the INI after OK with 3 copies chosen
  };
  const Case cases[] = {
      {"outside the wizard, a printer that shows its files", false, "PDFCreator,winspool,Ne01:", true, 3},
      {"outside the wizard, a printer that does not", false, "Acrobat Distiller,winspool,C:", false, 3},
      {"in the wizard", true, "PDFCreator,winspool,Ne01:", false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Reset for each case, since a save outside the wizard leaves 3 here and the next case would
    // no longer meet the limit of ten.
    bWriteIniInt("Printer", "AuditStepPaperCopies", 25, sIni.c_str());
    bWriteIniString("PRINTER", "PDFPrinter", c.pszPrinter, sKbwIni.c_str());
    CRPrintWizardStep step("AuditStep");
    EXPECT_TRUE(step.bStepPdf());
    EXPECT_FALSE(step.bStepPaper());
    EXPECT_EQ(step.nStepCopies(), 10) << "at most ten copies";
    EXPECT_FALSE(step.bStepShowPdf());
    // This call is what makes the step a wizard step; without it the step counts as a printout
    // started on its own.
    if (c.bWizard) step.vSetup(true, true, 2, true, 0, 0);
    // Loose controls take the place of a dialog's, so the step's reading, enabling and saving are
    // checked without a window. With no dialog to react to a click, vUpdateShowPdf() is called by
    // hand after a change.
    QCheckBox pdf, paper, show;
    QComboBox copies;
    step.vAttachPdfCheck(&pdf);
    step.vAttachPaperCheck(&paper);
    step.vAttachCopies(&copies);
    step.vAttachShowPdf(&show);
    EXPECT_EQ(copies.count(), 10);
    step.vUpdateShowPdf();
    EXPECT_EQ(show.isEnabled(), c.bShowOffered);
    pdf.setChecked(false);
    step.vUpdateShowPdf();
    EXPECT_FALSE(show.isEnabled()) << "no PDF, nothing to show";
    paper.setChecked(true);
    // Position 2 in the list of ten is three copies.
    copies.setCurrentIndex(2);
    step.vSaveStep();
    // Saving updates the step's own values in the wizard too, because the run reads them from
    // there; just the write to the INI is left out, which then still holds 25.
    EXPECT_EQ(step.nStepCopies(), 3) << "the dialog's choice is the run's";
    EXPECT_FALSE(step.bStepPdf());
    EXPECT_EQ(nGetIniInt("Printer", "AuditStepPaperCopies", 0, sIni.c_str()), c.bWizard ? 25 : 3);
    // The fallback -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(nGetIniInt("Printer", "AuditStepPDF", -1, sIni.c_str()), c.bWizard ? 1 : 0);
    // A save outside the wizard has turned these two round, to PDF off and paper on, so they are
    // set back before the next step object reads them.
    bWriteIniInt("Printer", "AuditStepPDF", 1, sIni.c_str());
    bWriteIniInt("Printer", "AuditStepPaper", 0, sIni.c_str());
  }
  clear();
}

// A printout dialog with one row of its own above the shared output rows.
class CAuditStepDlg : public CRPrintStepDialog {
 public:
  // The grid and the label are children of the dialog, which deletes them. The shared output rows
  // start at grid row 1, below the dialog's own row 0, and take up rows 1 to 3.
  CAuditStepDlg() : CRPrintStepDialog(0, "AuditStep", nullptr) {
    m_pGrid = new QGridLayout(this);
    m_pGrid->addWidget(new QLabel("own row", this), 0, 0);
    vAddStepOutputRows(*m_pGrid, 1, "Print the audit on pape&r", "Print the audit to P&DF");
  }
  // The preset is read here, during initialization, so a test has to set m_nPreset before it calls
  // bInitialize().
  BOOL OnInitDialog() override {
    CRPrintStepDialog::OnInitDialog();
    vFillStepPaperSizes("AuditStepPaperSize", m_nPreset);
    vAttachStepOutput();
    return TRUE;
  }
  // Row and column of a control in the grid.
  std::pair<int, int> At(int nId) const {
    int nRow = -1, nCol = -1, nSpanRows = 0, nSpanCols = 0;
    const int i = m_pGrid->indexOf(GetDlgItem(nId));
    // A control that is not in the grid has index -1 and keeps the position (-1, -1), which equals
    // none of the expected places.
    if (i >= 0) m_pGrid->getItemPosition(i, &nRow, &nCol, &nSpanRows, &nSpanCols);
    return {nRow, nCol};
  }
  // Returns the size chosen in the list and offers it for storing. Whether it reaches the INI is
  // decided by the step, which writes outside the wizard only.
  int nKeep() {
    const int nPaper = nStepPaperSize();
    vKeepStepPaperSize("AuditStepPaperSize", nPaper);
    return nPaper;
  }
  QGridLayout* m_pGrid;
  int m_nPreset = kStepNoPaperPreset;
};

// The list starts with the preset only if the step runs in the wizard and has one; otherwise it
// starts with the size in the INI. With -5 stored and a preset of 8, the wizard shows 8 and the
// dialog on its own shows -5.
TEST(PrintStepDialog, TheOutputRowsStandBelowTheDialogsOwnAndKeepThePaperSizeOutsideTheWizardOnly) {
  TestQtApp();
  const CString sIni = sGetProgramIni();
  struct Case {
    const char* pszName;
    bool bWizard;
    int nPreset;     // the wizard's paper size
    int nShown;      // the paper size the list starts with
    int nKeptAfter;  // under [Printer] after A2 (1) is chosen
  };
  const Case cases[] = {
      {"outside the wizard", false, kStepNoPaperPreset, -5, -1},
      {"a preset outside the wizard is not taken", false, 8, -5, -1},
      {"in the wizard with its paper size", true, 8, 8, -5},
      {"in the wizard without one", true, kStepNoPaperPreset, -5, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Written again for each case, because the case outside the wizard replaces it with -1.
    bWriteIniInt("Printer", "AuditStepPaperSize", -5, sIni.c_str());
    bWriteIniInt("Printer", "AuditStepPaper", 0, sIni.c_str());
    CAuditStepDlg dlg;
    dlg.m_nPreset = c.nPreset;
    if (c.bWizard) dlg.vSetup(true, true, 2, true, 0, 0);
    ASSERT_TRUE(dlg.bInitialize());
    const std::vector<std::pair<int, std::pair<int, int>>> at = {{CRPrintStepDialog::kIdPaperSize, {1, 1}},
                                                                 {CRPrintStepDialog::kIdPaper, {2, 0}},
                                                                 {CRPrintStepDialog::kIdCopies, {2, 1}},
                                                                 {CRPrintStepDialog::kIdPdf, {3, 0}},
                                                                 {CRPrintStepDialog::kIdShowPdf, {3, 1}}};
    for (const auto& [nId, pos] : at) EXPECT_EQ(dlg.At(nId), pos) << nId;
    auto* pLabel = qobject_cast<QLabel*>(dlg.m_pGrid->itemAtPosition(1, 0)->widget());
    ASSERT_NE(pLabel, nullptr);
    // The label's mnemonic moves the focus to its buddy, so it must be tied to the size list of
    // the same row.
    EXPECT_EQ(pLabel->buddy(), dlg.GetDlgItem(CRPrintStepDialog::kIdPaperSize));
    EXPECT_EQ(FromQ(pLabel->text()).str(), "Paper si&ze");
    EXPECT_EQ(FromQ(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(CRPrintStepDialog::kIdPaper))->text()).str(),
              "Print the audit on pape&r");
    EXPECT_EQ(FromQ(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(CRPrintStepDialog::kIdPdf))->text()).str(),
              "Print the audit to P&DF");
    // The step's values shown: the copies only with paper.
    EXPECT_EQ(dlg.bChecked(CRPrintStepDialog::kIdPaper), c.bWizard);
    EXPECT_EQ(dlg.bEnabled(CRPrintStepDialog::kIdCopies), c.bWizard);
    auto* pSizes = qobject_cast<QComboBox*>(dlg.GetDlgItem(CRPrintStepDialog::kIdPaperSize));
    EXPECT_EQ(pSizes->currentData().toInt(), c.nShown);
    // The entry is found by its data. Were there none with -1, the list would be left without a
    // choice and the next check would read 0.
    pSizes->setCurrentIndex(pSizes->findData(-1));
    EXPECT_EQ(dlg.nKeep(), -1);
    EXPECT_EQ(nGetIniInt("Printer", "AuditStepPaperSize", 0, sIni.c_str()), c.nKeptAfter);
  }
  for (const char* pszKey : {"AuditStepPaperSize", "AuditStepPaper"})
    bWriteIniString("Printer", pszKey, nullptr, sIni.c_str());
}

// ---------------------------------------------------------------- the run

class CRecordingRunner : public CRPrintRunner {
 public:
  // Notes the row's type and reports success for each type but m_nFailing. The default -1 is no
  // type used here, so nothing fails unless a test asks for it.
  bool bRunPrintingType(const CRPrintingType& row, bool bShowPdf) override {
    m_runs.push_back(row.m_nType);
    m_bShowSeen = bShowPdf;
    return row.m_nType != m_nFailing;
  }
  bool bPrinterIsPdf() override { return m_bPdfPrinter; }
  void vResetPrinter() override { ++m_nResets; }
  void vShowPdf() override { ++m_nShown; }
  void vRunPostProcessing() override { ++m_nPost; }
  // Stays empty in m_failed both when the run reports an empty list and when it reports nothing.
  void vReportFailed(const std::vector<int>& types) override { m_failed = types; }

  int m_nFailing = -1;
  bool m_bPdfPrinter = false;
  bool m_bShowSeen = false;
  std::vector<int> m_runs, m_failed;
  int m_nResets = 0, m_nShown = 0, m_nPost = 0;
};

// Four rows go in, and the second, with neither paper nor PDF, is left out: 3, 7, 1 run. Type 1 is
// there twice to show that rows are judged one by one and not by their type.
TEST(PrintWizardRun, RowsThatPrintRunInOrderAndAFailureIsReportedNotCounted) {
  CRPrintingTypeAr types;
  types.Add(Row(3, false, true));
  types.Add(Row(1, false, false));
  types.Add(Row(7, true, false));
  types.Add(Row(1, true, true));
  const struct {
    int nFailing;
    int nFlags;
    std::vector<int> failed;
    int nShown;
  } cases[] = {{-1, 1, {}, 1}, {7, 0, {7}, 0}, {3, 1, {3}, 1}};
  // When 3 or 7 fails, the rows after it still run. With flag 1 the PDF folder is shown once even
  // though type 3 failed, and without the flag it is not shown.
  for (const auto& c : cases) {
    CRecordingRunner runner;
    runner.m_nFailing = c.nFailing;
    // The run is started on an array of its own, which collects the failed types; the rows come
    // from the other array, which is used again for each case.
    CRPrintingTypeAr run;
    run.vStartRun(types, c.nFlags, runner);
    EXPECT_EQ(runner.m_runs, (std::vector<int>{3, 7, 1})) << "rows asking for nothing do not run";
    EXPECT_EQ(runner.m_failed, c.failed);
    EXPECT_EQ(run.m_aFailedTypes, c.failed);
    EXPECT_EQ(runner.m_nShown, c.nShown);
    EXPECT_EQ(runner.m_bShowSeen, c.nFlags == 1);
    EXPECT_EQ(runner.m_nPost, 1) << "post-processing ends every run";
  }
}

// A run without printing rows still shows the PDF folder when flag 1 asks for it and still does
// the post-processing. The printer is reset only when it is a PDF printer and a row wants paper.
TEST(PrintWizardRun, AnEmptyRunDoesOnlyTheFinalActionsAndPaperLeavesAPdfPrinter) {
  CRPrintingTypeAr none;
  none.Add(Row(1, false, false));
  CRecordingRunner runner;
  runner.m_bPdfPrinter = true;
  CRPrintingTypeAr run;
  run.vStartRun(none, 1, runner);
  EXPECT_TRUE(runner.m_runs.empty());
  EXPECT_EQ(runner.m_nShown, 1);
  EXPECT_EQ(runner.m_nPost, 1);
  EXPECT_EQ(runner.m_nResets, 0) << "nothing goes on paper";

  CRPrintingTypeAr paper;
  paper.Add(Row(3, true, false));
  CRecordingRunner second;
  second.m_bPdfPrinter = true;
  // The same run object is used a second time, now with a paper row, and the PDF printer is reset
  // once.
  run.vStartRun(paper, 0, second);
  EXPECT_EQ(second.m_nResets, 1);
  EXPECT_EQ(second.m_runs, (std::vector<int>{3}));
}

// The program ends at its closing quote or at the first blank, and the blanks up to the parameters
// are dropped. Quotes stay on both sides: post.exe /x "y z" gives post.exe and /x "y z". Without a
// closing quote the whole line is the program.
TEST(PrintWizardRun, ThePostProcessingCommandLineSplitsAsTheShellStartsIt) {
  const struct {
    const char* pszLine;
    const char* pszProgram;
    const char* pszParameters;
  } cases[] = {{"\"c:\\my tools\\post.exe\"   a b", "\"c:\\my tools\\post.exe\"", "a b"},
               {"post.exe /x \"y z\"", "post.exe", "/x \"y z\""},
               {"post.exe", "post.exe", ""},
               {"\"unclosed quote", "\"unclosed quote", ""}};
  for (const auto& c : cases) {
    CString sProgram, sParameters;
    vSplitCommandLine(c.pszLine, sProgram, sParameters);
    EXPECT_EQ(sProgram, CString(c.pszProgram)) << c.pszLine;
    EXPECT_EQ(sParameters, CString(c.pszParameters)) << c.pszLine;
  }
}

}  // namespace

namespace {

// The plan layout's row run by the program's printouts: its PDF file written
// at the row's scale and paper, which are the run's only; without a plan view
// the row does not print.
TEST(PrintWizardPrintouts, TheLayoutRowPrintsItsPdfAndLeavesThePrinterAndScaleAsTheyWere) {
  TestQtApp();
  vInstallModel();
  CTempFolder folder;
  CVogDoc doc;
  doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  ASSERT_NE(pPrint, nullptr);
  // The set-up starts with automatic scale and 100, both unlike the row's scale of 50, so a value
  // left behind by the run would be noticed at the end.
  pPrint->m_bAutoScale = 1;
  pPrint->m_dFixedScale = 100;
  // Declared before the scope that registers it, so the printer services outlive their
  // registration.
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  // These also differ from the row, which asks for A3 (8), landscape (2) and one copy; the last
  // checks compare against them.
  AppPrinter().m_nOrientation = kPrintPortrait;
  AppPrinter().m_nPaper = 0;
  AppPrinter().m_nCopies = -1;

  CRWizardPrintouts printouts(doc, nullptr);
  const CRPrintingType row = Row(1, false, true, 1, 8, 2, 50);
  EXPECT_FALSE(printouts.bRunPrintingType(row, false)) << "no plan view: nothing printed";
  CVogView view(&doc);
  // The view is asked for through a function at the time of printing. It is captured by reference
  // and has to live as long as rows are run.
  printouts.m_planView = [&view]() { return &view; };
  ASSERT_TRUE(printouts.bRunPrintingType(row, false));
  const std::string sPdf = folder / "Layout.pdf";
  EXPECT_EQ(pdftest::PageCount(sPdf), 1);
  // A3 landscape: 420 x 297 mm.
  const std::string sInfo = pdftest::RunForOutput("pdfinfo '" + sPdf + "'");
  // pdfinfo measures in points, 72 to the inch: 420 mm / 25.4 x 72 is about 1191 and 297 mm gives
  // 842. The larger number first shows that the sheet is landscape.
  EXPECT_NE(sInfo.find("1191 x 842 pts (A3)"), std::string::npos) << sInfo;
  EXPECT_EQ(AppPrinter().m_nOrientation, kPrintPortrait);
  EXPECT_EQ(AppPrinter().m_nPaper, 0);
  EXPECT_EQ(AppPrinter().m_nCopies, -1);
  EXPECT_EQ(pPrint->m_bAutoScale, 1);
  EXPECT_DOUBLE_EQ(pPrint->m_dFixedScale, 100);
}

}  // namespace

namespace {

// The grid printout's and the cassettes' rows run by the program's
// printouts: the grid's sheet as a wizard step (its buttons say so), then
// each printout's PDF file on the row's paper; a cancelled step prints
// nothing and counts as not printed.
TEST(PrintWizardPrintouts, TheGridAndCassetteRowsPrintTheirPdfFiles) {
  TestQtApp();
  vInstallModel();
  CTempFolder folder;
  CVogDoc doc;
  doc.m_pData->m_sProjectDir = CString((folder.Path().string() + "/").c_str());
  doc.SetPathName(CString((folder.Path().string() + "/House.vgp").c_str()));
  // Sends the files to a PDF folder inside the project's folder, where the checks below look for
  // them.
  bWriteIniString("PDF", "OutputPath", "%p\\PDF", sGetProgramIni().c_str());
  // The page marks in the text are filled in while printing: on a job of one page <20>/<21> comes
  // out as 1/1, which the check on the grid's page text relies on.
  folder.Write("sheet.sec",
               "BOX 100 100 2870 2000\nTEXT_35010 300 300 Wizard sheet <20>/<21>\nBILD 200 1900 2700 400\n");
  CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  ASSERT_NE(pPrint, nullptr);
  // The same template serves two print kinds, so one file is enough for both printouts.
  for (int nKind : {1, 3}) pPrint->vSetFrameFile(nKind, "sheet.sec");
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  CRScriptedDialogs dialogs;
  CRScriptedMessages messages;
  CRWizardPrintouts printouts(doc, nullptr);
  // Without cassettes the cassettes' row has nothing to print and the run goes on quietly.
  EXPECT_TRUE(printouts.bRunPrintingType(Row(8, true, true, 1, 9, 1), false));
  // Having nothing to print counts as success and raises no message; a false here would list the
  // row among the failed ones.
  EXPECT_TRUE(messages.Records().empty());
  EXPECT_FALSE(fs::exists(folder.Path() / "PDF" / "Cassettes.pdf"));
  auto* pCassette = new CRCassette();
  pCassette->m_sName = "Deck-A";
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 2000), CGPoint(0, 2000)})
    pCassette->m_aPoints.Add(p);
  pCassette->vResetOffsets();
  for (const char* psz : {"A1", "B1"}) {
    auto* t = new CRTruss(&doc, CRTrussKind(8, 0));
    t->m_sMark = psz;
    t->m_pntEnd[0] = CGPoint(200, 100);
    t->m_pntEnd[1] = CGPoint(200, 1900);
    doc.pGetTrussAr()->Add(t);
    // The cassette and the project refer to the same truss objects. They are deleted once, through
    // the project's array, at the end of the test.
    pCassette->m_aTrusses.Add(t);
  }
  doc.pGetCassetteAr()->Add(pCassette);

  // The grid's sheet as a step: Cancel prints nothing.
  dialogs.vQueueCommand(IDCANCEL);
  // A cancelled step returns false, unlike the cassettes' row with nothing to print, which
  // returned true.
  EXPECT_FALSE(printouts.bRunPrintingType(Row(2, false, true, 1, 8, 2), false));
  EXPECT_FALSE(fs::exists(folder.Path() / "PDF" / "Plm.pdf"));
  CString sStore, sOk;
  // The captions are read while the sheet is open and kept in outer variables, because the sheet
  // is gone when the checks run.
  dialogs.vQueue([&](CDialog& dlg) {
    sStore = FromQ(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(CRPlmSheet::kIdStore))->text());
    sOk = FromQ(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDOK))->text());
    dlg.OnCommand(IDOK);
  });
  ASSERT_TRUE(printouts.bRunPrintingType(Row(2, false, true, 1, 8, 2), false));
  EXPECT_EQ(sStore, sLoadString(kIdsStepBack));
  EXPECT_EQ(sOk.Right(2), CString(" >"));
  const std::string sGrid = (folder.Path() / "PDF" / "Plm.pdf").string();
  ASSERT_TRUE(fs::exists(sGrid));
  EXPECT_NE(pdftest::PageText(sGrid, 1).find("Wizard sheet 1/1"), std::string::npos) << pdftest::PageText(sGrid, 1);
  EXPECT_NE(pdftest::RunForOutput("pdfinfo '" + sGrid + "'").find("(A3)"), std::string::npos);

  ASSERT_TRUE(printouts.bRunPrintingType(Row(8, false, true, 1, 9, 1), false));
  const std::string sCassettes = (folder.Path() / "PDF" / "Cassettes.pdf").string();
  ASSERT_TRUE(fs::exists(sCassettes));
  EXPECT_EQ(pdftest::PageCount(sCassettes), 1);
  // Paper 9 with orientation 1: 210 mm is 595 points and 297 mm is 842, the smaller number first
  // for portrait.
  EXPECT_NE(pdftest::RunForOutput("pdfinfo '" + sCassettes + "'").find("595 x 842 pts (A4)"), std::string::npos)
      << "A4 portrait";
  // Cut bills and production lists run through the main frame's way to the
  // design program; the valley trusses' lists only when the project has some.
  std::vector<std::string> steps;
  // The test's own functions take the place of the main frame's. They note which way a row took
  // and whether it was for the valley trusses, and their result becomes the row's result.
  printouts.m_cutBill = [&](const CRPrintingType& row, bool) {
    steps.push_back("cut " + std::to_string(row.m_nType));
    return true;
  };
  printouts.m_production = [&](const CRPrintingType& row, bool, bool bValleys) {
    steps.push_back("production " + std::to_string(row.m_nType) + (bValleys ? " valleys" : ""));
    // Succeeds for type 5 alone, so a row of type 6 that really gets here must come back as
    // failed.
    return row.m_nType == 5;
  };
  EXPECT_TRUE(printouts.bRunPrintingType(Row(4, true, true), false));
  EXPECT_TRUE(printouts.bRunPrintingType(Row(5, true, true), false));
  EXPECT_TRUE(printouts.bRunPrintingType(Row(6, true, true), false)) << "no valley trusses: skipped";
  // This truss's kind is what makes the project one with valley trusses. The same row that was
  // skipped with success a moment ago now reaches the production function and returns its failure.
  doc.pGetTrussAr()->Add(new CRTruss(&doc, CRTrussKind(0, 4)));
  EXPECT_FALSE(printouts.bRunPrintingType(Row(6, true, true), false)) << "its list failed";
  // Four rows were run but three steps noted: the first row of type 6 did not call the function at
  // all.
  EXPECT_EQ(steps, (std::vector<std::string>{"cut 4", "production 5", "production 6 valleys"}));
  bWriteIniString("PDF", "OutputPath", nullptr, sGetProgramIni().c_str());
  // The printer settings are shared by the whole program, so they go back to their defaults for
  // the tests that follow.
  AppPrinter() = CGAppPrinter();
  // The objects are deleted by hand and the arrays emptied afterwards, so the project is not left
  // with pointers to deleted objects when it is destroyed. The cassettes, which refer to the
  // trusses, go first.
  for (CObject* p : *doc.pGetCassetteAr()) delete p;
  doc.pGetCassetteAr()->RemoveAll();
  for (CObject* p : *doc.pGetTrussAr()) delete p;
  doc.pGetTrussAr()->RemoveAll();
}

}  // namespace
