// The truss property sheet: which pages a selection gets, the sheet-wide OK
// (new mark, trusses sharing the mark, one step for every edited truss),
// refusals that keep the sheet open with nothing applied, Cancel leaving the
// saved project byte for byte as it was, the design button, and the sheet
// reached through the trusses' installed service.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "dialogs/dialogs_support.h"
#include "dialogs/prefs/pref_code.h"
#include "dialogs/truss_sheet/truss_load.h"
#include "dialogs/truss_sheet/truss_plan.h"
#include "dialogs/truss_sheet/truss_sheet.h"
#include "document/pending_names.h"
#include "shell/current_doc.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_pair.h"
#include "truss/truss_services.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Runs the whole property sheet, mostly modally. A test queues a handler, and DoModal then runs it
// on the open sheet, where it sets controls and ends with OK, Cancel or the design button; the
// trusses are checked once DoModal has returned. The sheet remembers its last page in a static
// shared by later sheets, which tests that open several have to reset. A few tests need no open
// dialog: they ask for the page choice, build the pages or notify observers directly.
class TrussSheetTest : public DialogTest {
 protected:
  // Every sheet opens on the page the last one was left on: these open on the plan page.
  TrussSheetTest() { CRTrussSheet::s_nLastPage = 0; }
  // The constructor's reset covers just the first sheet of a test; one that opens more calls this
  // before the next.
  void vReopenOnThePlanPage() { CRTrussSheet::s_nLastPage = 0; }
  CRTruss* AddTruss(const char* pszMark, short nMain = 0, short nSub = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    p->m_sMark = pszMark;
    p->m_pntEnd[0] = CGPoint(0, 0, 0);
    p->m_pntEnd[1] = CGPoint(6000, 0, 0);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // Runs the page choice on bare data without making a sheet: ChooseTrussPages judges the
  // selection, and TrussPagesFor turns its answer into the list of pages.
  static std::vector<ETrussPage> PagesOf(CVogDoc& doc, const std::vector<CRTruss*>& trusses) {
    CRTrussSheetData data(doc);
    data.m_arTrusses = trusses;
    return TrussPagesFor(data, ChooseTrussPages(data));
  }
  static bool bHas(const std::vector<ETrussPage>& pages, ETrussPage p) {
    return std::find(pages.begin(), pages.end(), p) != pages.end();
  }
  // Saves the whole project and reads the file back in binary mode, so no line-end translation can
  // hide or cause a difference when two saves are compared.
  std::vector<char> SavedBytes(const char* pszName) {
    const std::filesystem::path path = m_folder.Path() / pszName;
    EXPECT_TRUE(m_doc.OnSaveDocument(CString(path.string())));
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  // Shows the page of the sheet (it initialises when first shown).
  template <class T>
  static T* Show(CRTrussSheet& sheet, ETrussPage kind) {
    // Gives null when the sheet has no such page or it is of another type; the failed EXPECT does
    // not stop the handler that called.
    auto* p = dynamic_cast<T*>(sheet.pGetPageOf(kind));
    EXPECT_NE(p, nullptr);
    if (p) sheet.SetActivePage(sheet.GetPageIndex(p));
    return p;
  }

  CTempFolder m_folder;
};

TEST_F(TrussSheetTest, PagesFollowTheKindsOfTheSelection) {
  struct Case {
    const char* what;
    std::vector<std::pair<short, short>> kinds;
    std::vector<ETrussPage> present;
    std::vector<ETrussPage> absent;
  };
  // A page meant for one main type depends on the whole selection: type 10 alone gets the floor
  // truss page, but types 9 and 10 together get neither that nor the wall panel page. The sub-type
  // can matter as well, since a common truss of sub-type 4 loses the fit page.
  const std::vector<Case> cases = {
      {"main type 3 only",
       {{3, 0}, {3, 1}},
       {ETrussPage::kPlan, ETrussPage::kLoad},
       {ETrussPage::kCode, ETrussPage::kFit, ETrussPage::kFloorTruss}},
      {"main types 9 and 10 mixed",
       {{9, 0}, {10, 0}},
       {ETrussPage::kCode},
       {ETrussPage::kWallPanel, ETrussPage::kFloorTruss}},
      {"main type 10 only", {{10, 0}}, {ETrussPage::kFloorTruss}, {ETrussPage::kWallPanel}},
      {"a common truss",
       {{0, 0}},
       {ETrussPage::kSection, ETrussPage::kFit, ETrussPage::kCode},
       {ETrussPage::kTopHat, ETrussPage::kKronfelt}},
      {"a common truss of sub-type 4", {{0, 4}}, {ETrussPage::kCode}, {ETrussPage::kFit}},
      {"main type 8 only", {{8, 0}}, {ETrussPage::kKronfelt}, {ETrussPage::kFit}},
      {"main type 11 only", {{11, 0}}, {ETrussPage::kRimJoist}, {ETrussPage::kFit}},
  };
  for (const Case& c : cases) {
    std::vector<CRTruss*> trusses;
    // Trusses from earlier cases stay in the document, which does no harm because the choice looks
    // at the selection it is handed.
    for (auto [nMain, nSub] : c.kinds) trusses.push_back(AddTruss("A", nMain, nSub));
    const std::vector<ETrussPage> pages = PagesOf(m_doc, trusses);
    // The plan page has to come first, as the tests reset the remembered page to index 0 to open
    // on it.
    EXPECT_EQ(pages.front(), ETrussPage::kPlan) << c.what;
    for (ETrussPage p : c.present) EXPECT_TRUE(bHas(pages, p)) << c.what << " lacks page " << static_cast<int>(p);
    for (ETrussPage p : c.absent) EXPECT_FALSE(bHas(pages, p)) << c.what << " has page " << static_cast<int>(p);
  }
}

TEST_F(TrussSheetTest, AListEntryGetsNoSectionPageAndNoDesignButton) {
  auto* pBasic = new CRBasicTruss(&m_doc, CRTrussKind(0, 0));
  pBasic->m_sMark = "L1";
  m_doc.pGetBasicTrussAr()->Add(pBasic);
  EXPECT_FALSE(bHas(PagesOf(m_doc, {pBasic}), ETrussPage::kSection));

  // Starts as true, so the test also fails if the handler does not run.
  bool bDesignButton = true;
  m_dialogs.vQueue([&](CDialog& dlg) {
    bDesignButton = dlg.GetDlgItem(CRTrussSheet::kIdDesign) != nullptr;
    dlg.OnCommand(IDCANCEL);
  });
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pBasic});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(bDesignButton);
}

// The pair hangs on a truss that is not edited and merely shares the mark P1. The sheet has to
// find it through the mark, and finding it is what brings in the top hat page.
TEST_F(TrussSheetTest, TopHatPageComesWithAPairOfASharedMark) {
  CRTruss* pEdited = AddTruss("P1");
  CRTruss* pOther = AddTruss("P1");
  CRTruss* pUpper = AddTruss("P2");
  auto* pPair = new CRTrussPair;
  pPair->m_pFirst = pOther;
  pPair->m_pSecond = pUpper;
  pOther->m_pPair = pPair;
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pEdited});
  // Building the pages also collects the pairs, so the test can look at them without opening the
  // sheet.
  sheet.vBuildPages();
  ASSERT_EQ(sheet.m_data.m_arPairs.size(), 1u);
  EXPECT_EQ(sheet.m_data.m_arPairs.front(), pPair);
  const std::vector<ETrussPage> pages = TrussPagesFor(sheet.m_data, ChooseTrussPages(sheet.m_data));
  EXPECT_TRUE(bHas(pages, ETrussPage::kTopHat));
  // Unhooked before the delete, so the truss in the document is not left pointing at a freed pair.
  pOther->m_pPair = nullptr;
  delete pPair;
}

// Of four additions two count: the null and the repeated observer are ignored, so a page cannot be
// told of one event twice.
TEST_F(TrussSheetTest, ObserversAreListedOnceAndOnlyTheMarkEventClearsTheFlag) {
  CGPageObserverList list;
  CRMarkChangeObserver a, b;
  vAddObserver(list, &a);
  vAddObserver(list, nullptr);
  vAddObserver(list, &a);
  vAddObserver(list, &b);
  ASSERT_EQ(list.size(), 2u);
  vNotifyObservers(list, kPageEventAttic, 1);
  EXPECT_TRUE(a.m_bMarkUnchanged && b.m_bMarkUnchanged) << "event 11 is not the mark change";
  vNotifyObservers(list, kPageEventMarkChanged, 0);
  EXPECT_FALSE(a.m_bMarkUnchanged || b.m_bMarkUnchanged);
}

TEST_F(TrussSheetTest, OkWritesPliesToEveryEditedTrussAndItsMark) {
  CRTruss* pA = AddTruss("A1");
  CRTruss* pB = AddTruss("B1");
  CRTruss* pShared = AddTruss("A1");  // not edited, shares A1
  CRTruss* pStranger = AddTruss("C1");
  // Queued before DoModal, which does not return until the sheet has been closed, so the handler
  // is the one chance to work the controls.
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    sheet.m_pagePlan.m_pPlies->setText("3");
    dlg.OnCommand(IDOK);
  });
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pA, pB});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(pA->m_nPlies, 3);
  EXPECT_EQ(pB->m_nPlies, 3);
  EXPECT_EQ(pShared->m_nPlies, 3) << "a truss of an edited mark follows (no mark suffixes)";
  EXPECT_EQ(pStranger->m_nPlies, 1);
  // The list holds the unedited trusses of an edited mark: neither A1 and B1 themselves nor the
  // stranger C1 belong in it.
  EXPECT_EQ(sheet.m_data.m_arSameMark, std::vector<CRTruss*>{pShared});
}

// Plies of 1 and 2 and end positions of 6000 and 7000 differ, so both fields open empty. Typing a
// thickness and pressing OK must write that alone; an empty field is no value to spread over the
// selection.
TEST_F(TrussSheetTest, ValuesThatDifferStayUntouchedUnlessEdited) {
  CRTruss* pA = AddTruss("A1");
  CRTruss* pB = AddTruss("B1");
  pA->m_nPlies = 1;
  pB->m_nPlies = 2;
  pB->m_pntEnd[1] = CGPoint(7000, 0, 0);
  bool bPliesEmpty = false, bEndEmpty = false;
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    bPliesEmpty = sheet.m_pagePlan.m_pPlies->text().isEmpty();
    bEndEmpty = sheet.m_pagePlan.m_pEnd[1][0]->text().isEmpty();
    sheet.m_pagePlan.m_pThickness->setText("45");
    dlg.OnCommand(IDOK);
  });
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pA, pB});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(bPliesEmpty);
  EXPECT_TRUE(bEndEmpty);
  EXPECT_EQ(pA->m_nPlies, 1);
  EXPECT_EQ(pB->m_nPlies, 2);
  EXPECT_DOUBLE_EQ(pB->pntGetEnd(1).x, 7000);
  EXPECT_DOUBLE_EQ(pA->dGetThickness(), 45);
  EXPECT_DOUBLE_EQ(pB->dGetThickness(), 45);
}

TEST_F(TrussSheetTest, RefusedValuesAreNamedAndNothingIsApplied) {
  struct Case {
    const char* text;
    bool bRefused;
  };
  // A text that is no number, a count of zero and a fraction are each refused; the 2 shows that
  // the same steps succeed with a valid count.
  for (const Case& c : {Case{"abc", true}, Case{"0", true}, Case{"2.5", true}, Case{"2", false}}) {
    CRTruss* pA = AddTruss("R1");
    // A known start value, so a thickness of 50 that slipped through a refused OK would be seen.
    pA->m_dPlyThickness = 35;
    bool bStayedOpen = false;
    int nNamed = 0;
    m_dialogs.vQueue([&](CDialog& dlg) {
      auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
      sheet.m_pagePlan.m_pThickness->setText("50");  // valid, must not be half-applied
      sheet.m_pagePlan.m_pPlies->setText(c.text);
      dlg.OnCommand(IDOK);
      bStayedOpen = sheet.bIsOpen();
      nNamed = sheet.m_pagePlan.nGetRefusedControl();
      // An accepted OK has already closed the sheet; a refused one leaves it open, and Cancel is
      // then needed to end DoModal.
      if (bStayedOpen) dlg.OnCommand(IDCANCEL);
    });
    // Each case opens a new sheet, and the handler needs the plan page in front because a page
    // initialises when first shown.
    vReopenOnThePlanPage();
    CRTrussSheet sheet(m_doc);
    sheet.vSetTrusses({pA});
    const int nResult = sheet.DoModal();
    EXPECT_EQ(bStayedOpen, c.bRefused) << c.text;
    if (c.bRefused) {
      EXPECT_EQ(nResult, IDCANCEL) << c.text;
      EXPECT_EQ(nNamed, CRTrussPlan::kIdPlies) << c.text;
      // The page is a member of the sheet, so its refusal can still be read after the dialog has
      // closed.
      EXPECT_FALSE(sheet.m_pagePlan.sGetRefusal().IsEmpty()) << c.text;
      EXPECT_EQ(pA->m_nPlies, 1) << c.text;
      EXPECT_DOUBLE_EQ(pA->dGetThickness(), 35) << c.text << ": nothing half-applied";
    } else {
      EXPECT_EQ(pA->m_nPlies, 2);
      EXPECT_DOUBLE_EQ(pA->dGetThickness(), 50);
    }
  }
}

TEST_F(TrussSheetTest, CancelAndCloseLeaveTheSavedProjectAsItWas) {
  CRTruss* pA = AddTruss("A1");
  // A second truss of the mark, so an edit that leaked to the trusses sharing it would change the
  // saved bytes too.
  AddTruss("A1");
  const std::vector<char> before = SavedBytes("before.vgp");
  // The close button rejects the dialog.
  for (bool bCloseButton : {false, true}) {
    m_dialogs.vQueue([bCloseButton](CDialog& dlg) {
      auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
      sheet.m_pagePlan.m_pPlies->setText("4");
      sheet.m_pagePlan.m_pMark->setText("Z9");
      // The load page is edited as well when the sheet has one, so leaving must discard values
      // from more than the plan page.
      if (auto* pLoad = dynamic_cast<CRTrussLoad*>(sheet.pGetPageOf(ETrussPage::kLoad))) {
        sheet.SetActivePage(sheet.GetPageIndex(pLoad));
        pLoad->m_pCC->setText("900");
      }
      if (bCloseButton)
        dlg.reject();
      else
        dlg.OnCommand(IDCANCEL);
    });
    vReopenOnThePlanPage();
    CRTrussSheet sheet(m_doc);
    sheet.vSetTrusses({pA});
    // Leaving by either way has to give a result other than IDOK; the exact value is left open.
    EXPECT_NE(sheet.DoModal(), IDOK);
    EXPECT_EQ(SavedBytes("after.vgp"), before) << (bCloseButton ? "the close button" : "Cancel");
  }
}

// The mark typed as b1 matches the existing B1 without regard to case and takes over its spelling.
// Because the truss has changed mark, the 1200 typed on the load page must not be written, and the
// old 600 stays.
TEST_F(TrussSheetTest, ANewMarkTakesTheExistingCaseAndStopsTheMarkPages) {
  CRTruss* pA = AddTruss("A1");
  AddTruss("B1");
  pA->m_dCC = 600;
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    auto* pLoad = Show<CRTrussLoad>(sheet, ETrussPage::kLoad);
    pLoad->m_pCC->setText("1200");
    sheet.m_pagePlan.m_pMark->setText("b1");
    dlg.OnCommand(IDOK);
  });
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pA});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(pA->m_sMark, "B1") << "the existing mark's exact text";
  EXPECT_DOUBLE_EQ(pA->m_dCC, 600) << "the load page's values belonged to the old mark";
}

// The counterpart of the test above. Typing a1 over A1 differs in case alone, so it counts as no
// change: the mark keeps its spelling and the load page's 1200 is written.
TEST_F(TrussSheetTest, AMarkTypedInOtherCaseThanShownSendsNoMarkEvent) {
  CRTruss* pA = AddTruss("A1");
  pA->m_dCC = 600;
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    auto* pLoad = Show<CRTrussLoad>(sheet, ETrussPage::kLoad);
    pLoad->m_pCC->setText("1200");
    sheet.m_pagePlan.m_pMark->setText("a1");
    dlg.OnCommand(IDOK);
  });
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pA});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(pA->m_sMark, "A1");
  EXPECT_DOUBLE_EQ(pA->m_dCC, 1200);
}

TEST_F(TrussSheetTest, TheDesignButtonClosesAsOkAndARefusalDropsTheRequest) {
  CRTruss* pA = AddTruss("D1");
  bool bRequestedWhileOpen = true;
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    ASSERT_NE(dlg.GetDlgItem(CRTrussSheet::kIdDesign), nullptr);
    sheet.m_pagePlan.m_pPlies->setText("x");
    // The design button goes the same way as OK, so the unreadable plies refuse it. The request
    // has to be dropped at that point, or the Cancel that follows would leave a design asked for.
    dlg.OnCommand(CRTrussSheet::kIdDesign);
    bRequestedWhileOpen = sheet.m_bDesignRequested;
    dlg.OnCommand(IDCANCEL);
  });
  CRTrussSheet refused(m_doc);
  refused.vSetTrusses({pA});
  EXPECT_EQ(refused.DoModal(), IDCANCEL);
  EXPECT_FALSE(bRequestedWhileOpen);
  EXPECT_FALSE(refused.m_bDesignRequested);

  // The accepted run: the sheet closes with IDOK, the plies are applied, and the flag stays set
  // for the caller to read after DoModal.
  m_dialogs.vQueue([](CDialog& dlg) {
    dynamic_cast<CRTrussSheet&>(dlg).m_pagePlan.m_pPlies->setText("2");
    dlg.OnCommand(CRTrussSheet::kIdDesign);
  });
  vReopenOnThePlanPage();
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pA});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.m_bDesignRequested);
  EXPECT_EQ(pA->m_nPlies, 2);
}

// However the sheet is sized, the design button stands one step before OK
// (it had stayed where OK was before the sheet was laid out: over the tabs).
TEST_F(TrussSheetTest, TheDesignButtonFollowsOkWhenTheSheetGrows) {
  CRTruss* pA = AddTruss("D1");
  // Failures are gathered with the size at which they occurred, so one run covers each of the
  // sizes.
  std::vector<std::string> problems;
  m_dialogs.vQueue([&](CDialog& dlg) {
    // Laid out as on the screen.
    dlg.show();
    // Lets the pending layout take place; the geometry read before that would be out of date.
    QCoreApplication::processEvents();
    QWidget* pDesign = dlg.GetDlgItem(CRTrussSheet::kIdDesign);
    auto* pOk = qobject_cast<QPushButton*>(dlg.GetDlgItem(IDOK));
    auto* pCancel = qobject_cast<QPushButton*>(dlg.GetDlgItem(IDCANCEL));
    QWidget* pTabs = dlg.GetDlgItem(kIdSheetTab);
    ASSERT_TRUE(pDesign && pOk && pCancel && pTabs) << "the sheet's own buttons";
    // Each step starts from the size reached before, so the growth adds up to 300 in width and 480
    // in height by the last pass.
    for (const QSize grow : {QSize(0, 0), QSize(240, 180), QSize(60, 0), QSize(0, 300)}) {
      dlg.resize(dlg.size() + grow);
      QCoreApplication::processEvents();
      const std::string at = std::to_string(dlg.width()) + "x" + std::to_string(dlg.height());
      // The distance from OK to Cancel is the step between buttons, and the design button must be
      // OK's rectangle moved left by it. With OK at 300 and Cancel at 390 the step is 90, so the
      // design button belongs at 210.
      const int nStep = pCancel->geometry().left() - pOk->geometry().left();
      if (nStep <= 0 || pDesign->geometry() != pOk->geometry().translated(-nStep, 0))
        problems.push_back("one step before OK at " + at);
      if (pDesign->geometry().intersects(pTabs->geometry())) problems.push_back("over the tabs at " + at);
      // OK has to end within three button heights of the dialog's lower edge, which shows that the
      // button row moved along with the growth.
      if (pOk->geometry().bottom() < dlg.height() - 3 * pOk->height()) problems.push_back("OK at the bottom at " + at);
    }
    dlg.OnCommand(IDCANCEL);
  });
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pA});
  sheet.DoModal();
  // The message is built only when the check fails, and then the list has a first entry to name.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TrussSheetTest, TheNextSheetOpensOnThePageTheLastWasLeftOn) {
  CRTruss* pA = AddTruss("A1");
  int nLoadIndex = -1, nOpenedOn = -1;
  // Two handlers are queued and each DoModal in the loop takes one: the first leaves its sheet on
  // the load page, the second reads where the next sheet opened. Cancel is enough for the page to
  // be remembered.
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    auto* pLoad = Show<CRTrussLoad>(sheet, ETrussPage::kLoad);
    nLoadIndex = sheet.GetPageIndex(pLoad);
    dlg.OnCommand(IDCANCEL);
  });
  m_dialogs.vQueue([&](CDialog& dlg) {
    nOpenedOn = dynamic_cast<CRTrussSheet&>(dlg).GetActiveIndex();
    dlg.OnCommand(IDCANCEL);
  });
  for (int i = 0; i < 2; ++i) {
    CRTrussSheet sheet(m_doc);
    sheet.vSetTrusses({pA});
    sheet.DoModal();
  }
  // An index above 0 rules out the plan page, where the fixture's reset would have opened the
  // sheet anyway, so the equality below really tests the memory.
  EXPECT_GT(nLoadIndex, 0);
  EXPECT_EQ(nOpenedOn, nLoadIndex);
}

TEST_F(TrussSheetTest, TheInstalledServiceEditsAndQueuesTheMarksForTheDesignProgram) {
  // The edit below reaches the sheet through this service, so its absence is reported here and not
  // as a puzzling result later.
  ASSERT_TRUE(TRService<CRTrussSheetServices>::bInstalled());
  CRTruss* pA = AddTruss("S1");
  CRTruss* pB = AddTruss("S2");
  // Emptied first, so that the marks found later can only come from what follows.
  m_doc.pGetPendingList()->vRemoveAll();
  m_dialogs.vQueue([](CDialog& dlg) {
    dynamic_cast<CRTrussSheet&>(dlg).m_pagePlan.m_pPlies->setText("2");
    dlg.OnCommand(IDOK);
  });
  CObArray sel;
  sel.Add(pA);
  sel.Add(pB);
  EXPECT_EQ(pA->nProperties(&sel), TRUE);
  sel.RemoveAll();
  EXPECT_EQ(pA->m_nPlies, 2);
  EXPECT_EQ(pB->m_nPlies, 2);
  EXPECT_TRUE(m_doc.pGetPendingList()->bContains("S1"));
  EXPECT_TRUE(m_doc.pGetPendingList()->bContains("S2"));

  // Cancelled: nothing queued, nothing changed.
  m_doc.pGetPendingList()->vRemoveAll();
  m_dialogs.vQueue([](CDialog& dlg) {
    dynamic_cast<CRTrussSheet&>(dlg).m_pagePlan.m_pPlies->setText("5");
    dlg.OnCommand(IDCANCEL);
  });
  vReopenOnThePlanPage();
  // Without a selection the call edits the truss it is made on. Cancel must give FALSE, keep the 2
  // plies from the first edit and queue no mark.
  EXPECT_EQ(pA->nProperties(nullptr), FALSE);
  EXPECT_EQ(pA->m_nPlies, 2);
  EXPECT_EQ(m_doc.pGetPendingList()->nGetCount(), 0);
}

// With another project current, the installed sheet works on the trusses'
// own project: the trusses sharing the edited mark are that project's.
TEST_F(TrussSheetTest, TheInstalledServiceWorksOnTheTrussesProjectWhileAnotherIsCurrent) {
  // Makes the fixture's document the current one for the whole test, so code that asked for the
  // current project would pick the wrong one.
  const CRCurrentDocScope current(&m_doc);  // the other project is the active one
  AddTruss("S1");                           // a truss of the current project with the same mark
  CVogDoc own;
  // AddTruss puts trusses into the fixture's document, so those of the other project are made here
  // and tied to it both on creation and through its truss array.
  const auto ownTruss = [&own](const char* pszMark) {
    auto* p = new CRTruss(&own, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    p->m_pntEnd[1] = CGPoint(6000, 0, 0);
    own.pGetTrussAr()->Add(p);
    return p;
  };
  CRTruss* pEdited = ownTruss("S1");
  CRTruss* pTwin = ownTruss("S1");
  m_dialogs.vQueue([&own, pTwin](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    EXPECT_EQ(&sheet.m_data.m_doc, &own);
    // The current project holds an S1 as well. It would turn up here if the search went by the
    // current project and not by the trusses' own.
    EXPECT_EQ(sheet.SameMark(false), std::vector<CRTruss*>{pTwin}) << "the own project's twin only";
    sheet.m_pagePlan.m_pPlies->setText("3");
    dlg.OnCommand(IDOK);
  });
  // The edited truss is handed over alone, and the sheet finds its project through it. The plies
  // and the queued mark must both land there, with the current project's list still empty.
  EXPECT_EQ(pEdited->nProperties(nullptr), TRUE);
  EXPECT_EQ(pEdited->m_nPlies, 3);
  EXPECT_TRUE(own.pGetPendingList()->bContains("S1"));
  EXPECT_EQ(m_doc.pGetPendingList()->nGetCount(), 0) << "nothing queued in the current project";
}

}  // namespace
