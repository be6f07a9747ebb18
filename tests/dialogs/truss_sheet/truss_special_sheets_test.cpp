// The special-kind pages inside both sheets: the property sheet adds them by
// the kinds of the selection and applies them with its other pages, or none
// when one refuses; the preference sheet (with the services the program
// installs) shows them in defaults mode, opens on the wall-panel page for
// its key, and Cancel leaves the saved project as it was.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dialogs/dialogs_support.h"
#include "dialogs/prefs/truss_pref.h"
#include "dialogs/truss_sheet/truss_floor_pages.h"
#include "dialogs/truss_sheet/truss_kronfelt.h"
#include "dialogs/truss_sheet/truss_misc.h"
#include "dialogs/truss_sheet/truss_sheet.h"
#include "dialogs/truss_sheet/truss_tophat.h"
#include "dialogs/truss_sheet/truss_wallpanel.h"
#include "exchange/formats.h"
#include "model/common_settings.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_pair.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Runs the truss sheets on one test document and checks which special-kind pages they hold and
// what reaches the trusses. For a modal run a handler is queued first. It runs inside DoModal
// against the open sheet, types into its pages and lets OK or Cancel end the call, after which the
// test reads trusses or settings back. Cancel is checked by saving the project before and after
// and comparing the two files byte for byte. The property sheet keeps its last page in a static,
// so the fixture resets it before and after a test.
class SpecialSheetsTest : public DialogTest {
 protected:
  SpecialSheetsTest() { CRTrussSheet::s_nLastPage = 0; }
  ~SpecialSheetsTest() override { CRTrussSheet::s_nLastPage = 0; }
  CRTruss* AddTruss(const char* pszMark, short nMain, short nSub = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    p->m_sMark = pszMark;
    p->m_pntEnd[0] = CGPoint(0, 0, 0);
    p->m_pntEnd[1] = CGPoint(6000, 0, 0);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // A failed save or an unreadable file yields an empty vector, and the save itself is checked
  // here, so two failed saves cannot pass as equal. Callers give different names, so the second
  // save does not overwrite the first file.
  std::vector<char> SavedBytes(const char* pszName) {
    const std::filesystem::path path = m_folder.Path() / pszName;
    EXPECT_TRUE(m_doc.OnSaveDocument(CString(path.string())));
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  // Finds the first page of type T by its dynamic type and makes it the active one. A null result
  // leaves the active page as it was, so the tests also use this to ask whether a sheet has the
  // page at all.
  template <class T>
  static T* Show(CPropertySheet& sheet) {
    for (int i = 0; i < sheet.GetPageCount(); ++i)
      if (auto* p = dynamic_cast<T*>(sheet.GetPage(i))) {
        sheet.SetActivePage(i);
        return p;
      }
    return nullptr;
  }
  // The id must name a QLineEdit on that page, as the cast result is used directly.
  static void vType(CPropertyPage& page, int nId, const char* psz) {
    qobject_cast<QLineEdit*>(page.GetDlgItem(nId))->setText(psz);
  }
  CTempFolder m_folder;
};

TEST_F(SpecialSheetsTest, ThePropertySheetAddsThePageOfEachKind) {
  struct Case {
    short nMain;
    ETrussPage page;
  };
  for (const Case& c :
       {Case{kMainTypeJoist, ETrussPage::kKronfelt}, Case{kMainTypeWallPanel, ETrussPage::kWallPanel},
        Case{kMainTypeFloorTruss, ETrussPage::kFloorTruss}, Case{kMainTypeRimJoist, ETrussPage::kRimJoist}}) {
    SCOPED_TRACE(c.nMain);
    CRTruss* a = AddTruss("K", c.nMain);
    // Trusses pile up in the document from round to round, but a sheet sees just those passed to
    // vSetTrusses.
    CRTruss* plain = AddTruss("P", 0);
    {
      CRTrussSheet sheet(m_doc);
      sheet.vSetTrusses({a});
      sheet.vBuildPages();
      EXPECT_NE(sheet.pGetPageOf(c.page), nullptr);
    }
    CRTrussSheet mixed(m_doc);
    mixed.vSetTrusses({a, plain});
    mixed.vBuildPages();
    EXPECT_EQ(mixed.pGetPageOf(c.page), nullptr) << "only when every edited truss is of the kind";
  }
  // The top-hat page comes with a pair, of whatever kind the truss is.
  CRTruss* carrier = AddTruss("C", 0);
  auto* pPair = new CRTrussPair;
  // The carrier is of kind 0 and the pair has its first side filled alone, so nothing but the pair
  // can bring the page.
  pPair->m_pFirst = carrier;
  carrier->m_pPair = pPair;
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({carrier});
  sheet.vBuildPages();
  EXPECT_NE(dynamic_cast<CRTrussTopHat*>(sheet.pGetPageOf(ETrussPage::kTopHat)), nullptr);
}

TEST_F(SpecialSheetsTest, ARefusedWallPanelValueKeepsTheSheetOpenWithNothingApplied) {
  CRTruss* a = AddTruss("W", kMainTypeWallPanel);
  a->m_dPanelHeight = 2400;
  a->m_dPanelSpacing = 600;
  a->vSetLadderWidth(600);
  bool bStayedOpen = false, bUntouched = false;
  // The handler writes to the locals by reference. That works because it runs during DoModal
  // below, while they are still alive.
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    auto* pMisc = dynamic_cast<CRTrussMisc*>(sheet.pGetPageOf(ETrussPage::kMisc));
    auto* pPanel = dynamic_cast<CRTrussWallPanel*>(sheet.pGetPageOf(ETrussPage::kWallPanel));
    // Cancelling here ends the modal run, so a missing page shows up as a failed assertion on the
    // result of DoModal.
    if (!pMisc || !pPanel) {
      dlg.OnCommand(IDCANCEL);
      return;
    }
    sheet.SetActivePage(sheet.GetPageIndex(pMisc));
    pMisc->m_pLadderWidth->vSetText("650", 2);
    sheet.SetActivePage(sheet.GetPageIndex(pPanel));
    // The height is valid and is typed next to the bad spacing, so a page that wrote its fields
    // one by one before checking them would be caught by the height of 2400 read below.
    vType(*pPanel, CRTrussWallPanel::kIdHeight, "2500");
    vType(*pPanel, CRTrussWallPanel::kIdSpacing, "6OO");  // letters O
    // OK is pressed from the other page, so the sheet itself has to bring the refusing page to the
    // front.
    sheet.SetActivePage(sheet.GetPageIndex(pMisc));
    dlg.OnCommand(IDOK);
    bStayedOpen = sheet.bIsOpen() && sheet.GetActivePage() == pPanel &&
                  pPanel->nGetRefusedControl() == CRTrussWallPanel::kIdSpacing;
    bUntouched = a->m_dPanelHeight == 2400 && a->dGetLadderWidth() == 600;
    // With the spacing corrected, the second OK applies both pages: height 2400 to 2500, spacing
    // 600 to 625 and ladder width 600 to 650.
    vType(*pPanel, CRTrussWallPanel::kIdSpacing, "625");
    dlg.OnCommand(IDOK);
  });
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({a});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(bStayedOpen) << "the refusal is named in its field, on its page";
  EXPECT_TRUE(bUntouched) << "no page applies while one refuses";
  EXPECT_EQ(a->m_dPanelHeight, 2500);
  EXPECT_EQ(a->m_dPanelSpacing, 625);
  EXPECT_EQ(a->dGetLadderWidth(), 650);
}

TEST_F(SpecialSheetsTest, CancelAfterTheDepthButtonLeavesTheSavedProjectAsItWas) {
  CRTruss* a = AddTruss("J", kMainTypeJoist);
  CRTruss* b = AddTruss("K", kMainTypeJoist);
  a->m_nJoistHeight = 8;
  b->m_nJoistHeight = 10;
  const std::vector<char> before = SavedBytes("before.vgp");
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    if (auto* p = dynamic_cast<CRTrussKronfelt*>(sheet.pGetPageOf(ETrussPage::kKronfelt))) {
      sheet.SetActivePage(sheet.GetPageIndex(p));
      // The entry is looked up by its stored value, not its position. Qt's findData gives -1 when
      // the value is absent, and setting that index clears the choice.
      p->m_pDepth->setCurrentIndex(p->m_pDepth->findData(16));
      p->m_pDepthButton->click();
    }
    dlg.OnCommand(IDCANCEL);
  });
  CRTrussSheet sheet(m_doc);
  // Truss K stays outside the selection but is of the same kind, so its height of 10 shows whether
  // the button's effect outlived Cancel beyond the edited truss.
  sheet.vSetTrusses({a});
  EXPECT_NE(sheet.DoModal(), IDOK);
  EXPECT_EQ(b->m_nJoistHeight, 10);
  // The byte comparison also covers fields and settings that no single expectation names.
  EXPECT_EQ(SavedBytes("after.vgp"), before);
}

TEST_F(SpecialSheetsTest, ThePreferenceSheetOpensOnTheWallPanelPageForItsKey) {
  m_doc.vSetCommonDouble(kCommonRealLastPanelHeight, 2400);
  bool bOnPanel = false, bDefaults = false, bJoistPage = false;
  vThen([&](CDialog& d) {
    auto& sheet = static_cast<CRTrussPref&>(d);
    auto* pPanel = dynamic_cast<CRTrussWallPanel*>(sheet.GetActivePage());
    // The active page has to be read before Show runs below, because Show changes it.
    bOnPanel = pPanel != nullptr;
    bDefaults = pPanel && pPanel->m_bDefaults;
    bJoistPage = Show<CRTrussKronfelt>(sheet) != nullptr;
    if (pPanel) {
      // Returns to the panel page, since the search for the joist page has just left it.
      sheet.SetActivePage(sheet.GetPageIndex(pPanel));
      vType(*pPanel, CRTrussWallPanel::kIdHeight, "2550");
    }
  });
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  EXPECT_EQ(sheet.nDoModal(CRTrussPref::kKeyWallPanel), IDOK);
  EXPECT_TRUE(bOnPanel);
  EXPECT_TRUE(bDefaults);
  EXPECT_TRUE(bJoistPage);
  // In defaults mode the height goes to the project's settings, here from 2400 to 2550, with no
  // truss involved.
  EXPECT_EQ(m_doc.dGetCommonDouble(kCommonRealLastPanelHeight), 2550);
}

TEST_F(SpecialSheetsTest, ThePreferenceSheetsCancelLeavesTheSavedProjectAsItWas) {
  CRTruss* joist = AddTruss("J", kMainTypeJoist);
  joist->m_nJoistHeight = 8;
  const std::vector<char> before = SavedBytes("before.vgp");
  vThen(
      [](CDialog& d) {
        auto& sheet = static_cast<CRTrussPref&>(d);
        // Three pages are edited before Cancel, so a page that wrote to the project ahead of OK
        // would change the second file.
        if (auto* p = Show<CRTrussWallPanel>(sheet)) vType(*p, CRTrussWallPanel::kIdHeight, "2550");
        if (auto* p = Show<CRTrussTopHat>(sheet)) vType(*p, CRTrussTopHat::kIdFirst, "60");
        if (auto* p = Show<CRTrussKronfelt>(sheet)) {
          p->m_pDepth->setCurrentIndex(p->m_pDepth->findData(12));
          p->m_pDepthButton->click();
        }
      },
      IDCANCEL);
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  EXPECT_EQ(sheet.nDoModal(-1), IDCANCEL);
  EXPECT_EQ(SavedBytes("after.vgp"), before);
}

TEST_F(SpecialSheetsTest, FloorModeShowsTheFloorPagesByTheActiveKinds) {
  m_doc.vSetCommonShort(245, 1);  // floor mode
  ASSERT_TRUE(m_doc.bIsFloorMode());
  CRFormats* pFormats = m_doc.pGetFormats();
  ASSERT_NE(pFormats, nullptr);
  struct Case {
    bool bFloorActive, bRimActive;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    // The trace number tells the rounds apart: 0 for neither kind active, 1 for floor alone, 3 for
    // both.
    SCOPED_TRACE(c.bFloorActive + 2 * c.bRimActive);
    // Both flags are set in each round, so nothing carries over from the round before.
    pFormats->vSetActive(kMainTypeFloorTruss, 0, c.bFloorActive);
    pFormats->vSetActive(kMainTypeRimJoist, 0, c.bRimActive);
    // The first three start at the opposite of what is expected, so a handler that did not run
    // would fail the test.
    bool bPanel = true, bTopHat = true, bJoist = false, bFloor = false, bRim = false;
    vThen(
        [&](CDialog& d) {
          auto& sheet = static_cast<CRTrussPref&>(d);
          bPanel = Show<CRTrussWallPanel>(sheet) != nullptr;
          bTopHat = Show<CRTrussTopHat>(sheet) != nullptr;
          bJoist = Show<CRTrussKronfelt>(sheet) != nullptr;
          bFloor = Show<CRFloorTrussProp>(sheet) != nullptr;
          bRim = Show<CRRimJoistProp>(sheet) != nullptr;
        },
        IDCANCEL);
    CRTrussPref sheet(m_doc, CString("Truss preferences"));
    // The key asks for the wall-panel page, which floor mode leaves out. The sheet still has to
    // open and show its other pages.
    sheet.nDoModal(CRTrussPref::kKeyWallPanel);
    EXPECT_FALSE(bPanel);
    EXPECT_FALSE(bTopHat);
    EXPECT_TRUE(bJoist);
    EXPECT_EQ(bFloor, c.bFloorActive);
    EXPECT_EQ(bRim, c.bRimActive);
  }
}

}  // namespace
