// The truss printout: the tree of the trusses in scope (grouped, in the
// stored order while the scope holds the same marks), group cells that speak
// for their rows, the print list built from the tree, its pages, what the
// sheet's OK and store-only button leave in the project, and the pages
// printed into a PDF file and read back.
#include "printing/truss_printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <string>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qt/dialog.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

class TrussPrintoutTest : public ::testing::Test {
 protected:
  TrussPrintoutTest() {
    TestQtApp();
    vInstallModel();
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    vSetGrouping(2);
    Add("T2", 0, 0);
    Add("H1", 3, 0);
    Add("T1", 0, 0);
  }
  ~TrussPrintoutTest() override {
    for (const char* psz : {"Grouping", "CollectDefault", "CollectAllDefault", "DualConfig"}) vSetIni(psz, 0);
  }
  static void vSetIni(const char* pszKey, int n) { bWriteIniInt("PrintTruss", pszKey, n, sGetProgramIni().c_str()); }
  static void vSetGrouping(int n) { vSetIni("Grouping", n); }
  CRTruss* Add(const char* pszMark, short nMain, short nSub, bool bDesignFile = true) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    p->iSetMark(pszMark);
    p->vDesignNameFromMark();
    m_doc.pGetTrussAr()->Add(p);
    if (bDesignFile) m_folder.Write(std::string(pszMark) + ".kbi", "[Geo_Kbw]\n");
    return p;
  }
  CRPrintTrussData& Data() { return *m_doc.pGetTrussPrintConfig(); }
  // The ordering page opened on the project.
  struct COpened {
    CRPrintTrussSettings settings;
    CRPrintTrussOrdering page;
    explicit COpened(CVogDoc& doc) : page(doc, *doc.pGetTrussPrintConfig(), settings) {
      settings.vSetOrdering(&page);
      page.bInitialize();
    }
  };
  static std::vector<CString> Rows(CRPrintTree& tree) {
    std::vector<CString> rows;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* p, int nDepth) {
      rows.push_back(CString(std::string(static_cast<size_t>(nDepth), '-').c_str()) + CRPrintTree::sRowText(p));
      for (int i = 0; i < p->childCount(); ++i) walk(p->child(i), nDepth + 1);
    };
    if (tree.pGetRoot()) walk(tree.pGetRoot(), 0);
    return rows;
  }
  static QTreeWidgetItem* Find(CRPrintTree& tree, const char* pszText) {
    const auto found = tree.findItems(pszText, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  static void vCheck(CRPrintTrussOrdering& page, int nId, bool bOn) {
    qobject_cast<QCheckBox*>(page.GetDlgItem(nId))->setChecked(bOn);
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
};

const CRConfigEntry kNotPrinted{"(not printed)", -1};

TEST_F(TrussPrintoutTest, TheTreeGroupsTheMarksInScopeAndKeepsTheStoredOrderOnlyForTheSameMarks) {
  Add("X9", 0, 0, false);  // no design file: not in scope
  {
    COpened opened(m_doc);
    EXPECT_EQ(Rows(opened.page.Tree()), (std::vector<CString>{"All trusses", "-H1", "-T1", "-T2"}));
  }
  Data().m_asPrintOrder.RemoveAll();
  for (const char* psz : {"t2", "H1", "T1"}) Data().m_asPrintOrder.Add(psz);
  {
    COpened opened(m_doc);
    EXPECT_EQ(Rows(opened.page.Tree()), (std::vector<CString>{"All trusses", "-T2", "-H1", "-T1"}))
        << "the same marks without regard to case";
    // Defaults: sorted again.
    opened.page.vFillTree(true);
    EXPECT_EQ(Rows(opened.page.Tree()), (std::vector<CString>{"All trusses", "-H1", "-T1", "-T2"}));
  }
  Add("T3", 0, 0);
  {
    COpened opened(m_doc);
    EXPECT_EQ(Rows(opened.page.Tree()), (std::vector<CString>{"All trusses", "-H1", "-T1", "-T2", "-T3"}))
        << "one more truss: the sorted order";
  }
  vSetGrouping(1);
  {
    COpened opened(m_doc);
    EXPECT_EQ(Rows(opened.page.Tree()),
              (std::vector<CString>{"All trusses", "-Common truss", "--T1", "--T2", "--T3", "-Other trusses", "--H1"}));
  }
}

TEST_F(TrussPrintoutTest, AGroupCellSpeaksForItsRowsAndChoosingItSetsThemAll) {
  vSetGrouping(1);
  COpened opened(m_doc);
  CRPrintTree& tree = opened.page.Tree();
  QTreeWidgetItem* pCommon = Find(tree, "Common truss");
  ASSERT_NE(pCommon, nullptr);
  EXPECT_EQ(pCommon->text(CRPrintTree::kColConfig1), QString("Standard"));
  opened.page.vOnCellEdited(Find(tree, "T1"), CRPrintTree::kColConfig1, kNotPrinted);
  EXPECT_TRUE(pCommon->text(CRPrintTree::kColConfig1).isEmpty()) << "its rows differ";
  EXPECT_TRUE(tree.pGetRoot()->text(CRPrintTree::kColConfig1).isEmpty());
  opened.page.vOnCellEdited(tree.pGetRoot(), CRPrintTree::kColConfig1, kNotPrinted);
  for (const char* psz : {"T1", "T2", "H1", "Other trusses", "Common truss"})
    EXPECT_EQ(Find(tree, psz)->text(CRPrintTree::kColConfig1), QString("(not printed)")) << psz;
}

TEST_F(TrussPrintoutTest, ThePrintListHasOneSectionPerGroupAndAPairWhereTheConfigurationChanges) {
  const struct {
    int nGrouping;
    bool bCollectRoot;
    bool bT1NotPrinted;
    bool bDual;
    const char* pszList;
  } cases[] = {
      {2, false, false, false, "\rAll trusses|0|H1&0,-1|T1|T2"},
      {2, false, true, false, "\rAll trusses|0|H1&0,-1|T2"},
      {2, false, true, true, "\rAll trusses|0|H1&0,0|T1&-1,0|T2&0,0"},
      {1, false, false, false, "\rCommon truss|0|T1&0,-1|T2\rOther trusses|0|H1"},
      {1, true, false, false, "\rAll trusses|1||T1&0,-1|T2|H1"},
  };
  for (const auto& c : cases) {
    vSetGrouping(c.nGrouping);
    vSetIni("DualConfig", c.bDual ? 1 : 0);
    COpened opened(m_doc);
    CRPrintTree& tree = opened.page.Tree();
    if (c.bT1NotPrinted) opened.page.vOnCellEdited(Find(tree, "T1"), CRPrintTree::kColConfig1, kNotPrinted);
    CRPrintTree::vSetCollected(tree.pGetRoot(), c.bCollectRoot);
    EXPECT_EQ(opened.page.sBuildPrintList(tree.pGetRoot(), true, false), CString(c.pszList)) << c.pszList;
  }
}

TEST_F(TrussPrintoutTest, TheSettingsPageEnablesItsBoxesByTheirRulesAndWritesItsKeys) {
  using S = CRPrintTrussSettings;
  vSetIni("SepFolders", 1);
  S page;
  // Never shown: the INI answers.
  EXPECT_EQ(page.nGrouping(), 2);
  EXPECT_TRUE(page.bSepFolders());
  EXPECT_FALSE(page.bSepTypes());
  page.bInitialize();
  const auto box = [&](int nId) { return qobject_cast<QAbstractButton*>(page.GetDlgItem(nId)); };
  EXPECT_TRUE(box(S::kIdGroupByType + 2)->isChecked());
  EXPECT_FALSE(box(S::kIdCollInfill)->isEnabled()) << "infill collects only when grouped by type";
  EXPECT_FALSE(box(S::kIdSepFolders)->isEnabled());
  box(S::kIdSepTypes)->setChecked(true);
  EXPECT_TRUE(box(S::kIdSepFolders)->isEnabled());
  box(S::kIdCollectDefault)->setChecked(true);
  EXPECT_FALSE(box(S::kIdCollectAllDefault)->isEnabled()) << "no groups: nothing below the root to collect";
  box(S::kIdGroupByType)->setChecked(true);
  EXPECT_EQ(page.nGrouping(), 0);
  EXPECT_TRUE(box(S::kIdCollInfill)->isEnabled());
  EXPECT_TRUE(box(S::kIdCollectAllDefault)->isEnabled());
  page.OnOK();
  const std::string sIni = sGetProgramIni().str();
  EXPECT_EQ(nGetIniInt("PrintTruss", "Grouping", -1, sIni.c_str()), 0);
  EXPECT_EQ(nGetIniInt("PrintTruss", "SepTypes", -1, sIni.c_str()), 1);
  EXPECT_EQ(nGetIniInt("PrintTruss", "CollectDefault", -1, sIni.c_str()), 1);
  vSetIni("SepTypes", 0);
}

TEST_F(TrussPrintoutTest, ThePagesOfAPrintListFollowItsConfigurations) {
  const std::vector<CRTrussPrintPage> pages = TrussPrintPages("\rAll trusses|1||T1&0,-1|T2\rOther|0|H1&-1,3|K&2,3");
  ASSERT_EQ(pages.size(), 5u);
  const struct {
    const char* pszGroup;
    const char* pszDesign;
    int nConfig;
  } expected[] = {
      {"All trusses", "T1", 0}, {"All trusses", "T2", 0}, {"Other", "H1", 3}, {"Other", "K", 2}, {"Other", "K", 3}};
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].sGroup, CString(expected[i].pszGroup)) << i;
    EXPECT_EQ(pages[i].sDesignName, CString(expected[i].pszDesign)) << i;
    EXPECT_EQ(pages[i].nConfig, expected[i].nConfig) << i;
  }
  EXPECT_TRUE(TrussPrintPages("").empty());
}

TEST_F(TrussPrintoutTest, OkStoresTheTreeAndSaveOnlyPrintsNothing) {
  CRScriptedDialogs dialogs;
  dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRPrintTrussSheet&>(dlg);
    CRPrintTree& tree = sheet.Ordering().Tree();
    sheet.Ordering().vOnCellEdited(Find(tree, "H1"), CRPrintTree::kColConfig1, kNotPrinted);
    dlg.OnCommand(kIdStepSaveOnly);
  });
  CRPrintTrussSheet sheet(m_doc, Data(), "Trusses");
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(sheet.bPrintFlag());
  EXPECT_TRUE(sheet.Ordering().m_sLastList.IsEmpty());
  CRConfigEntry entry;
  ASSERT_TRUE(Data().bLookup(0, "H1", entry));
  EXPECT_EQ(entry.nNumber, -1);
  ASSERT_TRUE(Data().bLookup(0, "T1", entry));
  EXPECT_EQ(entry.nNumber, 0);
  ASSERT_EQ(Data().m_asPrintOrder.GetSize(), 3);
  EXPECT_EQ(Data().m_asPrintOrder[0], CString("H1"));
  EXPECT_TRUE(m_doc.IsModified());

  // Cancel: the project keeps what it had.
  m_doc.SetModifiedFlag(false);
  dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRPrintTrussSheet&>(dlg);
    sheet.Ordering().vOnCellEdited(sheet.Ordering().Tree().pGetRoot(), CRPrintTree::kColConfig1, kNotPrinted);
    dlg.OnCommand(IDCANCEL);
  });
  CRPrintTrussSheet cancelled(m_doc, Data(), "Trusses");
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  ASSERT_TRUE(Data().bLookup(0, "T1", entry));
  EXPECT_EQ(entry.nNumber, 0);
  EXPECT_FALSE(m_doc.IsModified());
}

// The floor chosen in one printout is offered by the next printout of the
// same project, never by another project's; selected trusses still come first.
TEST_F(TrussPrintoutTest, TheFloorChoiceLastsFromOnePrintoutToTheNextOfTheSameProject) {
  const auto floorOf = [](CRPrintTrussOrdering& page) {
    return qobject_cast<QComboBox*>(page.GetDlgItem(CRPrintTrussOrdering::kIdFloorCombo))->currentData().toInt();
  };
  const auto checked = [](CRPrintTrussOrdering& page, int nId) {
    return qobject_cast<QAbstractButton*>(page.GetDlgItem(nId))->isChecked();
  };
  m_doc.vSetCommonShort(254, 1);
  m_doc.vSetCommonShort(255, 3);
  {
    COpened opened(m_doc);
    EXPECT_EQ(opened.page.nGetTrussChoice(), 1) << "nothing kept yet: the trusses shown";
    EXPECT_EQ(floorOf(opened.page), 1);
    auto* pFloors = qobject_cast<QComboBox*>(opened.page.GetDlgItem(CRPrintTrussOrdering::kIdFloorCombo));
    pFloors->setCurrentIndex(pFloors->findData(2));
    qobject_cast<QAbstractButton*>(opened.page.GetDlgItem(CRPrintTrussOrdering::kIdFloor))->setChecked(true);
    opened.page.m_bPrint = false;
    opened.page.OnOK();
  }
  // Selected trusses come before the kept floor, which stays in its list.
  m_doc.m_pSelection->Add(m_doc.pGetTrussAr()->GetAt(0));
  {
    COpened opened(m_doc);
    EXPECT_EQ(opened.page.nGetTrussChoice(), 2);
    EXPECT_EQ(floorOf(opened.page), 2);
  }
  m_doc.m_pSelection->RemoveAll();
  {
    COpened opened(m_doc);
    EXPECT_TRUE(checked(opened.page, CRPrintTrussOrdering::kIdFloor));
    EXPECT_EQ(floorOf(opened.page), 2);
    EXPECT_EQ(opened.page.nGetTrussChoice(), 3);
    // All trusses chosen this time: the next printout starts from its usual choice, on floor 2.
    qobject_cast<QAbstractButton*>(opened.page.GetDlgItem(CRPrintTrussOrdering::kIdAll))->setChecked(true);
    opened.page.m_bPrint = false;
    opened.page.OnOK();
  }
  {
    COpened opened(m_doc);
    EXPECT_EQ(opened.page.nGetTrussChoice(), 1);
    EXPECT_EQ(floorOf(opened.page), 2);
  }
  // Floors given up by the project: the kept floor choice is not offered.
  m_doc.m_bTrussChoiceByGroup = 1;
  m_doc.vSetCommonShort(254, 0);
  {
    COpened opened(m_doc);
    EXPECT_EQ(opened.page.nGetTrussChoice(), 1);
    EXPECT_FALSE(opened.page.GetDlgItem(CRPrintTrussOrdering::kIdFloor)->isEnabled());
  }
  m_doc.vSetCommonShort(254, 1);
  // Another project keeps its own choice.
  CVogDoc other;
  other.m_pData->m_sProjectDir = m_doc.m_pData->m_sProjectDir;
  other.vSetCommonShort(254, 1);
  other.vSetCommonShort(255, 3);
  {
    COpened opened(other);
    EXPECT_FALSE(checked(opened.page, CRPrintTrussOrdering::kIdFloor));
    EXPECT_EQ(floorOf(opened.page), 1);
  }
}

TEST_F(TrussPrintoutTest, ThePagesPrintIntoThePdfFileAndAFailedPrintIsNoSuccess) {
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  const std::vector<CRTrussPrintPage> pages = TrussPrintPages("\rAll trusses|0|H1&0,-1|T1|T2");
  ASSERT_TRUE(bPrintTrussPages(m_doc, pages, false, 1, true, false));
  const std::string path = sNativePath(sGetTrussPdfPath(m_doc, false)).str();
  EXPECT_EQ(path, m_folder / "Trusses.pdf");
  ASSERT_EQ(pdftest::PageCount(path), 3);
  const struct {
    int nPage;
    const char* pszText;
  } expected[] = {{1, "TrussH1"}, {2, "TrussT1"}, {3, "TrussT2"}, {1, "Alltrusses"}, {1, "Standard"}, {3, "3/3"}};
  for (const auto& e : expected) {
    // The texts without their blanks and line ends, as the layout spaces them.
    std::string text = pdftest::PageText(path, e.nPage);
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_NE(text.find(e.pszText), std::string::npos) << e.nPage << " " << e.pszText << "\n" << text;
  }

  // A PDF folder that cannot be made: reported as a failure, and the user is told.
  CRScriptedMessages messages;
  bWriteIniString("PDF", "OutputPath", (m_folder.Write("blocker", "x") + "/sub").c_str(), sGetProgramIni().c_str());
  EXPECT_FALSE(bPrintTrussPages(m_doc, pages, false, 1, true, false));
  EXPECT_FALSE(messages.Records().empty());
  bWriteIniString("PDF", "OutputPath", "%p", sGetProgramIni().c_str());
  // Nothing to print while paper is asked: no success either.
  EXPECT_FALSE(bPrintTrussPages(m_doc, {}, true, 1, false, false));
}

// The viewer's drawings: one file per design in the viewer's PDF folder,
// named by the design, holding the design's pages of every configuration,
// where the mail and the viewer package look for them. A design name that would
// leave the folder prints nothing there and is no success.
TEST_F(TrussPrintoutTest, TheViewersDrawingsAreOneFilePerDesignInTheViewersFolder) {
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  bWriteIniString("PDF", "ViewerOutputPath", "%p\\Drawings", sGetProgramIni().c_str());
  const std::vector<CRTrussPrintPage> pages = TrussPrintPages("\rAll trusses|0|T1&0,1|T2&0,-1|H1");
  ASSERT_EQ(pages.size(), 4u);
  ASSERT_TRUE(bPrintTrussPages(m_doc, pages, false, 1, true, true));
  const struct {
    const char* pszFile;
    int nPages;
  } expected[] = {{"T1.pdf", 2}, {"T2.pdf", 1}, {"H1.pdf", 1}};
  for (const auto& e : expected) {
    const std::string path = (m_folder.Path() / "Drawings" / e.pszFile).string();
    EXPECT_EQ(pdftest::PageCount(path), e.nPages) << e.pszFile;
    std::string text = pdftest::PageText(path, 1);
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_NE(text.find(std::string("Truss") + std::string(e.pszFile, 2)), std::string::npos) << text;
  }
  EXPECT_FALSE(std::filesystem::exists(sNativePath(sGetTrussPdfPath(m_doc, true)).str()))
      << "no file of all pages for the viewer";
  EXPECT_EQ(sGetViewerPdfFolder(m_doc), CString(m_folder.Path().string().c_str()) + "\\Drawings\\");

  // A design named to climb out of the folder.
  CRTrussPrintPage outside = pages.front();
  outside.sDesignName = "../Outside";
  EXPECT_FALSE(bPrintTrussPages(m_doc, {outside}, false, 1, true, true));
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "Outside.pdf"));
  bWriteIniString("PDF", "ViewerOutputPath", "%p\\Viewer", sGetProgramIni().c_str());
}

// A design file of one member, the bottom chord of an 8 m truss.
constexpr const char* kOneMemberDesign = "[Geo_Kbw]\nMember_no=1\nMember_1=45,4,0,0,8000,0,8000,120,0,120,0,3,0\n";

// Each page finds its truss as it always did: by design name, else by mark,
// without regard to case, the first of the project's trusses when several
// match, and a title that names the design where the mark differs.
TEST_F(TrussPrintoutTest, EachPageFindsTheFirstTrussOfItsNameWithoutRegardToCase) {
  CRTruss* pNamed = Add("A1", 0, 0, false);
  pNamed->m_sDesignName = "Dx";
  m_folder.Write("Dx.kbi", kOneMemberDesign);
  Add("b2", 0, 0);
  Add("B2", 0, 0, false);  // a second of the name: the first counts
  Add("Ä1", 0, 0);
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  const std::vector<CRTrussPrintPage> pages = TrussPrintPages("\rAll trusses|0|dx&0,-1|B2|ä1|zz|T1");
  ASSERT_TRUE(bPrintTrussPages(m_doc, pages, false, 1, true, false));
  const std::string path = sNativePath(sGetTrussPdfPath(m_doc, false)).str();
  ASSERT_EQ(pdftest::PageCount(path), 5);
  const struct {
    int nPage;
    const char* pszTitle;
    bool bDrawn;  // the design's member, not "No design drawing"
  } expected[] = {
      {1, "Truss A1 (dx)", true}, {2, "Truss b2 (B2)", false}, {3, "Truss Ä1 (ä1)", false},
      {4, "Truss zz", false},     {5, "Truss T1", false},
  };
  for (const auto& e : expected) {
    const std::string text = pdftest::PageText(path, e.nPage);
    EXPECT_NE(text.find(e.pszTitle), std::string::npos) << e.nPage << "\n" << text;
    EXPECT_EQ(text.find("No design drawing") == std::string::npos, e.bDrawn) << e.nPage << "\n" << text;
  }
}

// A design printed with two configurations takes two pages in a row: its
// file is read from the disk once, and both pages draw it.
TEST_F(TrussPrintoutTest, ADesignOnTwoPagesIsReadOnceAndDrawnOnBoth) {
  const std::string kbi = m_folder.Write("T1.kbi", kOneMemberDesign);
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  const unsigned long long nBefore = nGetProfileReadCount(CString(kbi.c_str()));
  ASSERT_TRUE(bPrintTrussPages(m_doc, TrussPrintPages("\rAll trusses|0|T1&0,1"), false, 1, true, false));
  EXPECT_EQ(nGetProfileReadCount(CString(kbi.c_str())), nBefore + 1);
  const std::string path = sNativePath(sGetTrussPdfPath(m_doc, false)).str();
  ASSERT_EQ(pdftest::PageCount(path), 2);
  for (int nPage : {1, 2}) {
    const std::string text = pdftest::PageText(path, nPage);
    EXPECT_NE(text.find("Truss T1"), std::string::npos) << text;
    EXPECT_EQ(text.find("No design drawing"), std::string::npos) << nPage << "\n" << text;
  }
  // The file changed after the run: the next run draws what it holds now.
  m_folder.Write("T1.kbi", "[Geo_Kbw]\n");
  ASSERT_TRUE(bPrintTrussPages(m_doc, TrussPrintPages("\rAll trusses|0|T1&0,-1"), false, 1, true, false));
  EXPECT_NE(pdftest::PageText(path, 1).find("No design drawing"), std::string::npos);
}

}  // namespace

namespace {

// "Print truss drawings" hands on each selected mark's drawing once, in the
// order of the selection: the design name's PDF file, else the mark's. A
// truss without any ends the list: what follows it is not printed.
TEST_F(TrussPrintoutTest, TheDrawingsOfTheSelectedMarksOnceEachUpToOneWithout) {
  // The fixture's trusses: T2, H1, T1.
  auto* t1 = static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(2));
  CRTruss* t1Again = Add("T1", 0, 0, false);
  CRTruss* t2 = static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(0));
  t2->m_sDesignName = "T2-A";
  CRTruss* h1 = static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(1));
  CRTruss* g1 = Add("G1", 0, 0, false);
  m_folder.Write("T1.pdf", "%PDF");
  m_folder.Write("T2.pdf", "%PDF");  // by its mark: no "T2-A.pdf"
  m_folder.Write("G1.pdf", "%PDF");
  const auto name = [](const CString& s) { return std::filesystem::path(sNativePath(s).str()).filename().string(); };
  struct Case {
    const char* pszName;
    std::vector<CRTruss*> selection;
    bool bComplete;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"each mark once, in selection order", {t2, t1, t1Again, g1}, true, {"T2.pdf", "T1.pdf", "G1.pdf"}},
      {"a truss without a drawing ends the list", {t1, h1, g1}, false, {"T1.pdf"}},
      {"nothing selected", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CObArray selection;
    for (CRTruss* t : c.selection) selection.Add(t);
    CStringArray files;
    EXPECT_EQ(bGetTrussDrawingFiles(m_doc, selection, files), c.bComplete);
    std::vector<std::string> got;
    for (const CString& s : files) got.push_back(name(s));
    EXPECT_EQ(got, c.files);
  }
}

}  // namespace

namespace {

// Preview pages whose page context writes down what is drawn on it.
class CRecordedPagesTarget : public CGQtPagesTarget {
 public:
  CRecordedPagesTarget() : CGQtPagesTarget(297, 210, 50) {}
  int nStartPage() override {
    m_bPage = CGQtPagesTarget::nStartPage() >= 0;
    return m_bPage ? 1 : -1;
  }
  int nEndPage() override {
    m_bPage = false;
    return CGQtPagesTarget::nEndPage();
  }
  CDC* pGetDC() override { return m_bPage ? &m_dc : nullptr; }
  CRecordingDC m_dc;

 private:
  bool m_bPage = false;
};

// A page is drawn on the context its run gives it (whose state the run saves
// and gives back), not on a second one of its own.
TEST_F(TrussPrintoutTest, APageDrawsOnTheContextOfItsRun) {
  m_folder.Write("T1.kbi", kOneMemberDesign);
  CRTrussPrintJob job(m_doc, TrussPrintPages("\rAll trusses|0|T1&0,-1"));
  auto pTarget = job.pDoPrintOn(std::make_unique<CRecordedPagesTarget>());
  ASSERT_TRUE(job.bLastRunPrinted());
  const CRecordingDC& dc = static_cast<CRecordedPagesTarget&>(*pTarget).m_dc;
  std::vector<std::string> texts;
  for (const CDCRecord& r : dc.RecordsOf(CDCRecord::kText)) texts.emplace_back(r.m_sText.c_str());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Truss T1"), texts.end()) << ::testing::PrintToString(texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "All trusses"), texts.end());
  EXPECT_EQ(dc.RecordsOf(CDCRecord::kPolygon).size(), 1u);
}

}  // namespace
