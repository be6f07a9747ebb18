/*
 * Checks property sheets: the page they open on, pages refusing OK, check boxes bound to options,
 * layout when enlarged and the stored position, plus a radio button map. Two test sheets hold the
 * same three pages but derive from different bases, which differ in what Cancel remembers. The
 * start page lives in a variable of the caller, which the sheet reaches through a pointer, so the
 * variable has to outlive the sheet.
 */
#include "widgets/prop_sheet.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/messages.h"
#include "util/format.h"
#include "widgets_fixture.h"

namespace {

// A page with a check box bound to an option, which can refuse OK.
class CTestPage : public CRPropPage {
 public:
  // The default of -1 leaves the check box unbound.
  explicit CTestPage(const char* pszCaption, int nOption = -1) {
    vSetCaption(pszCaption);
    m_pCheck = new QCheckBox(this);
    vSetDlgCtrlId(m_pCheck, 500);
    if (nOption >= 0) vBindOption(500, nOption);
  }
  BOOL bCanClose() override {
    // Counted before the veto, so a refused OK counts as asked too.
    ++m_nAsked;
    if (m_bVeto) nMessageBoxText("Not valid", MB_OK);
    return m_bVeto ? FALSE : TRUE;
  }
  QCheckBox* m_pCheck;
  bool m_bVeto = false;
  int m_nAsked = 0;
};

class CTestSheet : public CGPropBase {
 public:
  explicit CTestSheet(short* pnLastPage) : CGPropBase(CString("Sheet")) {
    vSetLastPageVariable(pnLastPage);
    // The pages are members and already built when this body runs. Their ids 10, 20 and 30 stand
    // for the indexes 0, 1 and 2.
    nAddPage(&m_a, 10);
    nAddPage(&m_b, 20);
    nAddPage(&m_c, 30);
  }
  CTestPage m_a{"A"}, m_b{"B"}, m_c{"C"};
  int m_nSheetOK = 0;

 protected:
  void vOnSheetOK() override { ++m_nSheetOK; }
};

class CAppSheet : public CRPropertySheet {
 public:
  explicit CAppSheet(short* pnLastPage) : CRPropertySheet(CString("Sheet")) {
    vSetLastPageVariable(pnLastPage);
    AddPage(&m_a);
    AddPage(&m_b);
    AddPage(&m_c);
  }
  CTestPage m_a{"A"}, m_b{"B"}, m_c{"C"};
};

class PropSheetTest : public WidgetsTest {};

// Opens on the remembered page, goes to the third and leaves with the command.
template <class Sheet>
int nOpenAndLeave(short& nLastPage, int nCommand, int* pnOpenedOn = nullptr) {
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& dlg) {
    // The cast is unchecked: the dialog this script meets must be the Sheet opened below.
    auto& sheet = static_cast<Sheet&>(dlg);
    if (pnOpenedOn) *pnOpenedOn = sheet.GetActiveIndex();
    EXPECT_TRUE(sheet.SetActivePage(2));
    sheet.OnCommand(nCommand);
  });
  Sheet sheet(&nLastPage);
  return sheet.DoModal();
}

// Both sheets move to page 2 and are cancelled. The plain one leaves its variable at 0 and opens
// on 0 next time, while the application sheet has stored 2 and opens there.
TEST_F(PropSheetTest, LastPageRememberedOnCancelOnlyByTheApplicationSheet) {
  short nPlain = 0;
  short nApp = 0;
  EXPECT_EQ(nOpenAndLeave<CTestSheet>(nPlain, IDCANCEL), IDCANCEL);
  EXPECT_EQ(nOpenAndLeave<CAppSheet>(nApp, IDCANCEL), IDCANCEL);
  int nOpenedOn = -1;
  nOpenAndLeave<CTestSheet>(nPlain, IDOK, &nOpenedOn);
  EXPECT_EQ(nOpenedOn, 0);
  nOpenAndLeave<CAppSheet>(nApp, IDOK, &nOpenedOn);
  EXPECT_EQ(nOpenedOn, 2);
  // OK records the page for both.
  nOpenAndLeave<CTestSheet>(nPlain, IDCANCEL, &nOpenedOn);
  EXPECT_EQ(nOpenedOn, 2);
}

TEST_F(PropSheetTest, PageVetoKeepsTheSheetOpen) {
  CRScriptedMessages messages;
  short nLastPage = 2;
  CTestSheet sheet(&nLastPage);
  // Id 10 is turned into index 0 and written straight to the caller's variable. Starting on the
  // first page also keeps the second one unshown, which the script relies on.
  sheet.vSetStartPageById(10);
  EXPECT_EQ(nLastPage, 0);
  sheet.m_b.m_bVeto = true;
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& dlg) {
    dlg.OnCommand(IDOK);
    EXPECT_TRUE(dlg.bIsOpen());
    EXPECT_EQ(sheet.m_nSheetOK, 0);
    // The never-shown page was asked; the one after the veto was not.
    EXPECT_EQ(sheet.m_b.m_nAsked, 1);
    EXPECT_EQ(sheet.m_c.m_nAsked, 0);
    EXPECT_FALSE(sheet.m_b.bIsInitialized());
    sheet.m_b.m_bVeto = false;
    // With the veto gone the second OK gets through all pages, so vOnSheetOK runs just once over
    // both attempts.
    dlg.OnCommand(IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.m_nSheetOK, 1);
  EXPECT_EQ(nLastPage, 0);
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_EQ(messages.Records()[0].sText, "Not valid");
}

TEST_F(PropSheetTest, UnknownPageIdLeavesTheStartPage) {
  short nLastPage = 1;
  CTestSheet sheet(&nLastPage);
  sheet.vSetStartPageById(99);
  EXPECT_EQ(nLastPage, 1);
  sheet.vSetStartPageById(30);
  EXPECT_EQ(nLastPage, 2);
}

TEST_F(PropSheetTest, BoundCheckBoxesReadAndWriteOptions) {
  struct Case {
    bool bOptionBefore;
    int nCheckSet;  // -1: left as opened
    bool bOptionAfter;
    int nWrites;
  };
  // An untouched box is still written on OK, once, with its old value. Check state 2, neither on
  // nor off, writes nothing and leaves the option true.
  for (const Case& c :
       {Case{true, -1, true, 1}, Case{false, 1, true, 1}, Case{true, 0, false, 1}, Case{true, 2, true, 0}}) {
    m_link.m_options[7] = c.bOptionBefore;
    // The link belongs to the fixture and is shared by the cases, so the count starts again for
    // each.
    m_link.m_nOptionWrites = 0;
    CTestPage page("P", 7);
    CRPropertySheet sheet(CString("S"));
    sheet.AddPage(&page);
    sheet.bInitialize();
    EXPECT_EQ(page.m_pCheck->isChecked(), c.bOptionBefore);
    if (c.nCheckSet >= 0) vSetCheck(page.m_pCheck, c.nCheckSet);
    sheet.OnCommand(IDOK);
    EXPECT_EQ(m_link.m_options[7], c.bOptionAfter) << "check " << c.nCheckSet;
    EXPECT_EQ(m_link.m_nOptionWrites, c.nWrites) << "check " << c.nCheckSet;
  }
}

TEST_F(PropSheetTest, ApplicationSheetHasNoApplyAndTheApplicationsCancelText) {
  short nLastPage = 0;
  CAppSheet sheet(&nLastPage);
  sheet.bInitialize();
  EXPECT_EQ(sheet.GetDlgItem(kIdSheetApply), nullptr);
  EXPECT_EQ(sheet.GetDlgItem(kIdSheetHelp), nullptr);
  EXPECT_EQ(sheet.GetDlgItemText(IDCANCEL), sLoadString(kIdsSheetCancel));
  // Without this the comparison above would also pass with two empty texts.
  EXPECT_FALSE(sLoadString(kIdsSheetCancel).IsEmpty());
}

TEST_F(PropSheetTest, EnlargingMovesButtonsAndGrowsPages) {
  short nLastPage = 0;
  CTestSheet sheet(&nLastPage);
  sheet.vSetResizable(true);
  sheet.bInitialize();
  const QSize initial = sheet.size();
  const QRect ok = sheet.GetDlgItem(IDOK)->geometry();
  const QRect tab = sheet.pGetTabControl()->geometry();
  sheet.resize(initial + QSize(40, 30));
  // Qt holds back the resize event of a widget that is not shown, so it is delivered here before
  // the geometry is read.
  vDeliverResize(sheet);
  // The button keeps its size and moves by the full 40 and 30; the tab control takes up the same
  // amount as growth.
  EXPECT_EQ(sheet.GetDlgItem(IDOK)->geometry(), ok.translated(40, 30));
  EXPECT_EQ(sheet.pGetTabControl()->geometry().size(), tab.size() + QSize(40, 30));
  // Never smaller than it opened.
  EXPECT_EQ(sheet.minimumSize(), initial);
}

TEST_F(PropSheetTest, NamedSheetRemembersItsPlace) {
  {
    short nLastPage = 0;
    CTestSheet sheet(&nLastPage);
    sheet.vSetName("TestSheet");
    sheet.bInitialize();
    sheet.move(50, 60);
    sheet.OnCommand(IDCANCEL);
  }
  // The inner block has closed and destroyed the sheet by now. Only the start of the entry is
  // compared, so the numbers after the position may vary.
  EXPECT_TRUE(sIniValue("SizeAndPosition", "TestSheet").Find("50,60,") == 0);
}

TEST_F(PropSheetTest, RadioMapChecksAndReadsByValue) {
  QWidget dialog;
  CGRadioMap map;
  // Radio buttons under one parent exclude each other in Qt, so checking one clears the rest.
  for (int nId : {201, 202, 203}) {
    auto* pRadio = new QRadioButton(&dialog);
    vSetDlgCtrlId(pRadio, nId);
  }
  map.vAddButton(201, 5);
  map.vAddButton(202, 6);
  map.vAddButton(203, 6);
  map.vAddButton(204, 7);  // no such control
  int nValue = 42;
  EXPECT_FALSE(map.bGetChecked(&dialog, nValue));
  // With no button checked the caller's value stays as it was, here 42.
  EXPECT_EQ(nValue, 42);
  // Two buttons carry the value 6; the first one added, 202, is the one checked.
  map.vSetChecked(&dialog, 6);
  EXPECT_TRUE(nGetCheck(pGetDlgItem(&dialog, 202)));
  EXPECT_FALSE(nGetCheck(pGetDlgItem(&dialog, 203)));
  EXPECT_TRUE(map.bGetChecked(&dialog, nValue));
  EXPECT_EQ(nValue, 6);
  // The value 7 belongs to a control that does not exist, so nothing changes and 202 still answers
  // 6.
  map.vSetChecked(&dialog, 7);
  EXPECT_TRUE(map.bGetChecked(&dialog, nValue));
  EXPECT_EQ(nValue, 6);
}

}  // namespace
