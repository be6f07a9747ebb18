// Production lists: the dialog's lists built from the scope and the stored
// order, rows joined, separated and split, what its OK stores and the flags
// it builds, the order handed to the grid printout when asked; the job the
// design program is sent (the heading texts, the entries in its notation,
// the option word with its value) and what is sent when there is nothing to
// print or no design program.
#include <gtest/gtest.h>

#include <QComboBox>
#include <string>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/qt/dialog.h"
#include "printing/frame/prod_order.h"
#include "printing/frame/prod_run.h"
#include "printing/prod_dlg.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/plm_layout.h"
#include "truss/truss.h"
#include "util/format.h"
#include "wiring/install_model.h"

namespace {

// Builds a new list on each call, and {} gives an empty one. Inside an entry '?' ties marks into
// one row, so "A?B" is a single entry with two marks.
CStringArray ProdEntries(const std::vector<const char*>& items) {
  CStringArray a;
  for (const char* psz : items) a.Add(psz);
  return a;
}

std::vector<std::string> ProdStrings(const CStringArray& a) {
  std::vector<std::string> out;
  for (const CString& s : a) out.push_back(s.str());
  return out;
}

// Keeps only the text of each row. The row kind is dropped, so a comparison through this helper
// does not check it.
std::vector<std::string> RowTexts(const CRProdRows& rows) {
  std::vector<std::string> out;
  for (const CRProdRow& r : rows) out.push_back(r.sText.str());
  return out;
}

// Stands in for the frame that talks to the design program. Messages are kept in sending order as
// code and text, every question is answered with IDYES so that no run waits for a user, and
// bRunning decides whether the design program is found.
class CRecordingProdFrame : public CRProdFrame {
 public:
  bool bRunning = true;
  bool bDonePosted = false;
  std::vector<std::pair<int, std::string>> sent;
  bool bFindKbw(short) override { return bRunning; }
  void vSendToKbw(int nCode, const CString& sText) override { sent.emplace_back(nCode, sText.str()); }
  int nAsk(UINT) override { return IDYES; }
  void vPostWizardDone() override { bDonePosted = true; }
};

// The model's services, installed before the project is made: a project
// made without them has no record lists (the grid printout's layout among
// them).
struct CModelInstalled {
  // The Qt application comes first, then the model's services. Both have to be up before the first
  // CVogDoc is constructed.
  CModelInstalled() {
    TestQtApp();
    vInstallModel();
  }
};

// The members are built in the order they are declared, so m_installed has to stay above m_doc. On
// the way down the document goes before the folder its project directory points to.
class ProdTest : public ::testing::Test {
 protected:
  ProdTest() { m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }
  // Puts a new truss into the document's array and writes a design file named after its design
  // into the project folder. The pointer is returned so that a test can set further fields.
  CRTruss* Add(const char* pszMark, const char* pszDesign, int nQuantity = 1) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->iSetMark(pszMark);
    p->vSetDesignName(pszDesign);
    p->m_nQuantity = nQuantity;
    m_doc.pGetTrussAr()->Add(p);
    m_folder.Write(std::string(pszDesign) + ".kbi", "[Geo_Kbw]\n");
    return p;
  }

  CModelInstalled m_installed;
  CTempFolder m_folder;
  CVogDoc m_doc;
};

// The marks are upper case and the designs lower case, so the job text shows which names were
// translated.
TEST_F(ProdTest, TheJobNamesDesignFilesInTheDesignProgramsNotation) {
  Add("A", "a");
  Add("B", "b");
  Add("C", "c");
  m_doc.vSetProjectText(4, "Job 9");
  m_doc.vSetProjectText(7, "Street");
  // In "A?B?C" the marks become a, b, c and the first moves to the end: b?c?a, behind the option
  // word "1|". Q has no truss and goes out as written, so "A?Q" turns into Q?a. The valley entry's
  // leading '*' becomes '<', its ';' become '|' and a '>' closes it. With 256 the value 5 stands
  // between the option word and the entries; the other cases send no value.
  const struct {
    const char* pszCase;
    std::vector<const char*> entries;
    long nOptions;
    int nValue;
    const char* pszJob;
  } cases[] = {
      {"a group: the first design goes last", {"A?B?C"}, 1, 0, "1|b?c?a"},
      {"single marks and a mark no truss carries", {"C", "Q", "A?Q"}, 2, 0, "2|c|Q|Q?a"},
      {"a valley entry naming no run: design names only", {"*Nowhere;A;B"}, 17, 0, "17|<Nowhere|a|b>"},
      {"option 0x100 sends its value", {"B"}, 256, 5, "256|5|b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    CRecordingProdFrame frame;
    CStringArray entries = ProdEntries(c.entries);
    CRProdJob job;
    job.nOptions = c.nOptions;
    job.nValue = c.nValue;
    ASSERT_TRUE(bRunProduction(m_doc, entries, job, frame));
    // An assert, because the lines below index the three messages. Their order counts too: both
    // heading texts go out before the job itself.
    ASSERT_EQ(frame.sent.size(), 3u);
    EXPECT_EQ(frame.sent[0], (std::pair<int, std::string>{9, "Job 9"}));
    // Text 7 fills the first of four fields parted by '|'; the other three are empty here.
    EXPECT_EQ(frame.sent[1], (std::pair<int, std::string>{10, "Street|||"}));
    EXPECT_EQ(frame.sent[2], (std::pair<int, std::string>{17, c.pszJob}));
  }
}

TEST_F(ProdTest, AJobAskingForPdfTellsTheDesignProgramThePdfNames) {
  Add("A", "a");
  // The names are not part of the job text. They are read back from the PDF section of this file
  // in the project folder.
  const std::string sKbi = m_folder / "general.kbi";
  CRecordingProdFrame frame;
  CStringArray entries = ProdEntries({"A"});
  CRProdJob job;
  job.nOptions = 1;
  ASSERT_TRUE(bRunProduction(m_doc, entries, job, frame));
  // The default is "", so a key that was never written reads as empty.
  EXPECT_TRUE(sGetIniString("PDF", "BatchedProd", "", sKbi.c_str()).IsEmpty()) << "no PDF asked";
  job.nOptions = 1 + kProdOptionPdfNames;
  // The list is built again so that the second job does not depend on what the first run did with
  // its entries.
  entries = ProdEntries({"A"});
  ASSERT_TRUE(bRunProduction(m_doc, entries, job, frame));
  const struct {
    const char* pszKey;
    const char* pszName;
  } names[] = {{"BatchedCutting", "BatchedCutting.pdf"},
               {"BatchedProd", "BatchedProd.pdf"},
               {"BatchedProdValleys", "BatchedProdValleys.pdf"},
               {"BatchedPicklist", "BatchedPicklist.pdf"}};
  for (const auto& n : names) EXPECT_EQ(sGetIniString("PDF", n.pszKey, "", sKbi.c_str()), CString(n.pszName));
  EXPECT_EQ(sGetIniString("PDF", "ViewerOutputPath", "", sKbi.c_str()), CString((m_folder / "Viewer").c_str()))
      << "the folder's macro expanded";
}

// Both cases return false with no message at all, not even the heading texts. They differ in
// whether the wizard is told.
TEST_F(ProdTest, NothingToPrintOrNoDesignProgramSendsNothing) {
  Add("A", "a");
  {
    // An empty list from the wizard: the wizard hears that the step is done.
    CRecordingProdFrame frame;
    CStringArray entries;
    CRProdJob job;
    job.bWizard = true;
    EXPECT_FALSE(bRunProduction(m_doc, entries, job, frame));
    EXPECT_TRUE(frame.sent.empty());
    EXPECT_TRUE(frame.bDonePosted);
  }
  {
    CRecordingProdFrame frame;
    frame.bRunning = false;
    CStringArray entries = ProdEntries({"A"});
    // The list has an entry this time, so it is the design program not being found that stops the
    // run. The job is a default one, and no wizard message is posted.
    EXPECT_FALSE(bRunProduction(m_doc, entries, CRProdJob(), frame));
    EXPECT_TRUE(frame.sent.empty());
    EXPECT_FALSE(frame.bDonePosted);
  }
}

TEST_F(ProdTest, TheDialogMergesTheStoredOrderWithTheScopeAndStoresWhatItShows) {
  for (const char* psz : {"A", "C", "D"}) Add(psz, psz);
  Add("Z", "Z", 0);  // quantity 0: not listed
  CRPrintProdDlg dlg(m_doc, false);
  // The stored order has to be set before bInitialize, which builds the rows from it. "A?B"
  // shrinks to A because B has no truss, C keeps its place, and D, which is not in the stored
  // order, is appended.
  dlg.vSetStoredOrder(ProdEntries({"A?B", "C"}), ProdEntries({}));
  dlg.bInitialize();
  EXPECT_EQ(RowTexts(dlg.Rows(CRPrintProdDlg::kIdFirst)), (std::vector<std::string>{"A", "C", "D"}))
      << "B has gone, D comes last";
  EXPECT_TRUE(dlg.bEnabled(CRPrintProdDlg::kIdReset));
  EXPECT_TRUE(dlg.bChecked(CRPrintProdDlg::kIdMove)) << "the drag mode is kept apart from the truss choice";
  EXPECT_FALSE(dlg.bEnabled(CRPrintProdDlg::kIdSortByHeight)) << "only while joining";
  // Join D into A; the second list gets C; a separator before the last row.
  ASSERT_TRUE(dlg.bJoin(CRPrintProdDlg::kIdFirst, 2, 0));
  // The arguments are the list, the row that moves and the row that receives it. The join above
  // added D to row 0 and removed row 2, so two rows are left.
  EXPECT_FALSE(dlg.bJoin(CRPrintProdDlg::kIdFirst, 0, 0)) << "a row is not joined into itself";
  EXPECT_EQ(RowTexts(dlg.Rows(CRPrintProdDlg::kIdFirst)), (std::vector<std::string>{"A, D", "C"}));
  dlg.OnMoveToOther(CRPrintProdDlg::kIdFirst, 1);
  // OnMoveToOther adds C to the second list but leaves it in the first, so it is erased here by
  // hand. The rows are edited in a copy, which takes effect only through vSetRows.
  CRProdRows first = dlg.Rows(CRPrintProdDlg::kIdFirst);
  first.erase(first.begin() + 1);
  first.push_back({sLoadString(kIdsProdSeparator), kProdRowSeparator});
  dlg.vSetRows(CRPrintProdDlg::kIdFirst, first);
  EXPECT_FALSE(dlg.bJoin(CRPrintProdDlg::kIdFirst, 1, 0)) << "a separator is not joined";
  // Three trusses a sheet on A3 (2), paper off, PDF off.
  qobject_cast<QComboBox*>(dlg.GetDlgItem(CRPrintProdDlg::kIdPerSheet))->setCurrentIndex(2);
  auto* pPaper = qobject_cast<QComboBox*>(dlg.GetDlgItem(CRPrintProdDlg::kIdPaperSize));
  // Looked up by the item's data, so the position of the paper size in the combo does not matter.
  pPaper->setCurrentIndex(pPaper->findData(-5));
  dlg.vSetChecked(CRPrintProdDlg::kIdPaper, false);
  dlg.vSetChecked(CRPrintProdDlg::kIdPdf, false);
  dlg.vSetChecked(CRPrintProdDlg::kIdThin, false);
  dlg.vSetChecked(CRPrintProdDlg::kIdSigned, false);
  dlg.vSetChecked(CRPrintProdDlg::kIdJigFiles, false);
  dlg.OnCommand(IDOK);
  EXPECT_EQ(dlg.nGetResult(), IDOK);
  // The row shown as "A, D" is stored as "A?D", the form the stored order and the job entries use.
  EXPECT_EQ(ProdStrings(dlg.m_asFirst), (std::vector<std::string>{"A?D"})) << "the trailing separator is not stored";
  EXPECT_EQ(ProdStrings(dlg.m_asSecond), (std::vector<std::string>{"C"}));
  // The flags are compared as one sum, so a box that adds a flag and is left ticked fails the
  // test. That is why the boxes above are cleared one by one.
  EXPECT_EQ(dlg.m_nPrintFlags, 4 + 73728);
  // The setting holds the number of trusses, not the combo index: index 2 is stored as 3.
  EXPECT_EQ(nGetSetting(6, 78), 3);
}

TEST_F(ProdTest, TheCommandStoresTheListsAndResetForgetsTheStoredOrder) {
  // Added as B, A so that the sorted order after the reset differs from the order of insertion.
  for (const char* psz : {"B", "A"}) Add(psz, psz);
  vSetOrderLists(m_doc, ProdEntries({"B"}), ProdEntries({"A"}), false);
  CRPrintProdDlg dlg(m_doc, false);
  CStringArray first, second;
  vGetOrderLists(m_doc, first, second, false);
  dlg.vSetStoredOrder(first, second);
  dlg.bInitialize();
  EXPECT_EQ(RowTexts(dlg.Rows(CRPrintProdDlg::kIdFirst)), (std::vector<std::string>{"B"}));
  EXPECT_EQ(RowTexts(dlg.Rows(CRPrintProdDlg::kIdSecond)), (std::vector<std::string>{"A"}));
  // Reset builds the rows from the scope again: A comes back from the second list, which ends up
  // empty, and the button goes grey as no stored order is left to forget.
  dlg.OnCommand(CRPrintProdDlg::kIdReset);
  EXPECT_EQ(RowTexts(dlg.Rows(CRPrintProdDlg::kIdFirst)), (std::vector<std::string>{"A", "B"})) << "sorted scope";
  EXPECT_TRUE(dlg.Rows(CRPrintProdDlg::kIdSecond).empty());
  EXPECT_FALSE(dlg.bEnabled(CRPrintProdDlg::kIdReset));
  // Store only: nothing prints, the lists are kept.
  dlg.OnCommand(kIdStepSaveOnly);
  EXPECT_FALSE(dlg.m_bPrint);
  EXPECT_EQ(ProdStrings(dlg.m_asFirst), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ProdTest, PostProcessingWithoutACommandOpensThePreferences) {
  Add("A", "a");
  const std::string sIni = sGetProgramIni().str();
  for (const char* pszCommand : {"", "post.sh"}) {
    SCOPED_TRACE(pszCommand);
    bWriteIniString("PostProc", "PrintProdCmd", pszCommand, sIni.c_str());
    // Stored as off before the dialog is built, so that ticking the box below is a real change.
    bWriteIniString("PostProc", "PrintProdActive", "0", sIni.c_str());
    CRPrintProdDlg dlg(m_doc, false);
    int nOpened = 0;
    // Takes the place of the preferences dialog. Returning true stands for its OK.
    dlg.m_openPostProcPrefs = [&]() {
      ++nOpened;
      return true;
    };
    dlg.bInitialize();
    // Cleared after bInitialize, so the flag checked below can only come from ticking the box.
    m_doc.SetModifiedFlag(false);
    dlg.vSetChecked(CRPrintProdDlg::kIdPostProc, true);
    // With "" the preferences open once and the project becomes modified; with "post.sh" neither
    // happens.
    EXPECT_EQ(nOpened, *pszCommand ? 0 : 1);
    EXPECT_EQ(m_doc.IsModified(), !*pszCommand) << "OK in the preferences marks the project changed";
  }
  // Keeps "post.sh" from staying in the program's ini for later tests.
  bWriteIniString("PostProc", "PrintProdCmd", "", sIni.c_str());
}

// The command's OK with 1630 ticked hands the grid printout the new order,
// its text block kept at its place; unticked, the grid keeps its own order.
TEST_F(ProdTest, TheGridPrintoutTakesTheOrderWhenAskedTo) {
  for (const char* psz : {"A", "B", "C"}) Add(psz, psz);
  CRecordingProdFrame frame;
  // No design program is found, so nothing is sent, yet the grid layout is still expected to take
  // the new order.
  frame.bRunning = false;
  for (const bool bTake : {true, false}) {
    SCOPED_TRACE(bTake ? "ticked" : "unticked");
    CRPlmLayout* pLayout = pGetPlmLayout(m_doc);
    ASSERT_NE(pLayout, nullptr);
    // Set anew in each pass, because the ticked pass rewrites both lists. "*" is the text block,
    // here at index 1.
    pLayout->m_asOrder.Copy(ProdEntries({"C", "*", "A"}));
    pLayout->m_asOrder2.RemoveAll();
    vSetOrderLists(m_doc, ProdEntries({"C", "A", "B"}), ProdEntries({}), false);
    CRScriptedDialogs dialogs;
    // Has to be queued before the command runs, since the step is carried out when the command
    // opens its dialog. The rows start as C, A, B; the join gives C and "A, B", and moving C out
    // leaves one row in each list.
    dialogs.vQueue([&](CDialog& dlg) {
      auto& prod = dynamic_cast<CRPrintProdDlg&>(dlg);
      ASSERT_TRUE(prod.bJoin(CRPrintProdDlg::kIdFirst, 2, 1)) << "B joins A";
      // C dragged out to the second list (the drag list drops the source row).
      prod.OnMoveToOther(CRPrintProdDlg::kIdFirst, 0);
      CRProdRows first = prod.Rows(CRPrintProdDlg::kIdFirst);
      first.erase(first.begin());
      prod.vSetRows(CRPrintProdDlg::kIdFirst, first);
      prod.vSetChecked(CRPrintProdDlg::kIdGridTakes, bTake);
      dlg.OnCommand(IDOK);
    });
    bRunProductionCommand(m_doc, nullptr, false, nullptr, false, frame);
    // Fails if the command never opened the dialog, which the unticked pass would otherwise not
    // notice.
    EXPECT_TRUE(dialogs.bAllStepsUsed());
    // Ticked, "A?B" takes the first cell, "*" stays at index 1 and C goes to the list set aside.
    // Unticked, the layout is as it was before the command.
    const std::vector<std::string> cells =
        bTake ? std::vector<std::string>{"A?B", "*"} : std::vector<std::string>{"C", "*", "A"};
    const std::vector<std::string> aside = bTake ? std::vector<std::string>{"C"} : std::vector<std::string>{};
    EXPECT_EQ(ProdStrings(pLayout->m_asOrder), cells);
    EXPECT_EQ(ProdStrings(pLayout->m_asOrder2), aside);
  }
}

}  // namespace

namespace {

// The production dialog's truss choice is the project's like the other
// printouts': it opens on the floor the last printout dialog chose, and what
// its OK chooses is kept for the next one.
TEST_F(ProdTest, TheFloorChoiceIsKeptFromOnePrintoutDialogToTheNext) {
  for (const char* psz : {"A", "B"}) Add(psz, psz)->m_nDesignStatus = 1;
  m_doc.vSetCommonShort(254, 1);
  m_doc.vSetCommonShort(255, 3);
  // A truss printout chose floor 2 last.
  m_doc.m_bTrussChoiceByGroup = 1;
  m_doc.m_nTrussChoiceGroup = 2;
  // Reads the floor number from the item's data, not its position in the combo.
  const auto floorOf = [](CRPrintProdDlg& dlg) {
    return qobject_cast<QComboBox*>(dlg.GetDlgItem(CRPrintProdDlg::kIdFloorCombo))->currentData().toInt();
  };
  {
    CRPrintProdDlg dlg(m_doc, false);
    dlg.bInitialize();
    EXPECT_TRUE(dlg.bChecked(CRPrintProdDlg::kIdFloor));
    EXPECT_EQ(floorOf(dlg), 2);
    auto* pFloors = qobject_cast<QComboBox*>(dlg.GetDlgItem(CRPrintProdDlg::kIdFloorCombo));
    pFloors->setCurrentIndex(pFloors->findData(3));
    dlg.vSetChecked(CRPrintProdDlg::kIdPaper, false);
    dlg.vSetChecked(CRPrintProdDlg::kIdPdf, false);
    dlg.OnCommand(IDOK);
    EXPECT_EQ(dlg.nGetResult(), IDOK);
  }
  // OK writes the choice back to the document, which is the only link between one dialog and the
  // next.
  EXPECT_EQ(m_doc.m_nTrussChoiceGroup, 3);
  EXPECT_EQ(m_doc.m_bTrussChoiceByGroup, 1);
  EXPECT_EQ(m_doc.m_nPrintFloor, 3) << "the floor the page frames name";
  {
    CRPrintProdDlg dlg(m_doc, false);
    dlg.bInitialize();
    EXPECT_TRUE(dlg.bChecked(CRPrintProdDlg::kIdFloor));
    EXPECT_EQ(floorOf(dlg), 3);
    dlg.vSetChecked(CRPrintProdDlg::kIdAll, true);
    dlg.vSetChecked(CRPrintProdDlg::kIdPaper, false);
    dlg.vSetChecked(CRPrintProdDlg::kIdPdf, false);
    dlg.OnCommand(IDOK);
  }
  // Only the switch is cleared. The floor number stays at 3, so the next dialog opens with the
  // floor choice off but still shows floor 3 in the combo.
  EXPECT_EQ(m_doc.m_bTrussChoiceByGroup, 0) << "all trusses chosen this time";
  CRPrintProdDlg next(m_doc, false);
  next.bInitialize();
  EXPECT_FALSE(next.bChecked(CRPrintProdDlg::kIdFloor));
  EXPECT_EQ(floorOf(next), 3);
}

}  // namespace
