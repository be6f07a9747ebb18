// The grid printout's sheet run by a script: the ordering page merges the
// stored order with the project's marks and places the blocks; storing keeps
// the order without printing, Cancel keeps nothing; a block larger than the
// page is refused; the page text comes from its own page.
#include "printing/grid_sheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <string>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/qt/dialog.h"
#include "printing/frame/grid_cells.h"
#include "printing/frame/prod_order.h"
#include "support/qt_app.h"
#include "truss/plm_layout.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/drag_list.h"
#include "wiring/install_model.h"

namespace {

std::vector<std::string> GridSheetTexts(const CRGridRows& rows) {
  std::vector<std::string> out;
  for (const CRGridRow& r : rows) out.push_back(r.sText.str());
  return out;
}

std::vector<std::string> GridSheetEntries(const CStringArray& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i].str());
  return out;
}

class GridSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    for (const char* psz : {"A1", "A2", "B1"}) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
      t->m_sMark = psz;
      t->m_sDesignName = psz;
      m_doc.pGetTrussAr()->Add(t);
    }
    m_pLayout = pGetPlmLayout(m_doc);
    ASSERT_NE(m_pLayout, nullptr);
    // A stored order: a mark gone from the project, and a group keeping one mark.
    for (const char* psz : {"B1", "Old", "A1?Z9"}) m_pLayout->m_asOrder.Add(psz);
    m_pLayout->m_asOrder2.Add("A2");
  }
  ~GridSheet() override {
    for (CObject* p : *m_doc.pGetTrussAr()) delete p;
    m_doc.pGetTrussAr()->RemoveAll();
  }

  // The project's records take their classes from the installed model.
  bool m_bModelInstalled = (vInstallModel(), true);
  CVogDoc m_doc;
  CRScriptedDialogs m_dialogs;
  CRPlmLayout* m_pLayout = nullptr;
};

}  // namespace

TEST_F(GridSheet, StoringKeepsTheMergedOrderWithItsBlocksAndPrintsNothing) {
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = static_cast<CRPlmSheet&>(dlg);
    EXPECT_EQ(GridSheetTexts(sheet.Ordering().CellRows()),
              (std::vector<std::string>{"<Text>", "<Layout>", "B1", "A1"}));
    EXPECT_EQ(GridSheetTexts(sheet.Ordering().AsideRows()), (std::vector<std::string>{"A2"}));
    // The store button stands left of OK, in the row of the sheet's buttons.
    QWidget* pStore = dlg.GetDlgItem(CRPlmSheet::kIdStore);
    QWidget* pOk = dlg.GetDlgItem(IDOK);
    ASSERT_NE(pStore, nullptr);
    ASSERT_NE(pOk, nullptr);
    dlg.adjustSize();
    EXPECT_LT(pStore->geometry().right(), pOk->geometry().left());
    EXPECT_EQ(pStore->geometry().center().y(), pOk->geometry().center().y());
    dlg.OnCommand(CRPlmSheet::kIdStore);
  });
  EXPECT_FALSE(bRunGridPrintout(m_doc, "Grid printout", nullptr));
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  EXPECT_EQ(GridSheetEntries(m_pLayout->m_asOrder), (std::vector<std::string>{"*", kGridLayoutAnchor, "B1", "A1"}));
  EXPECT_EQ(GridSheetEntries(m_pLayout->m_asOrder2), (std::vector<std::string>{"A2"}));
}

TEST_F(GridSheet, CancelKeepsTheStoredOrder) {
  m_dialogs.vQueueCommand(IDCANCEL);
  EXPECT_FALSE(bRunGridPrintout(m_doc, "Grid printout", nullptr));
  EXPECT_EQ(GridSheetEntries(m_pLayout->m_asOrder), (std::vector<std::string>{"B1", "Old", "A1?Z9"}));
}

TEST_F(GridSheet, ABlockLargerThanThePageIsRefusedAndThePageTextIsItsPages) {
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = static_cast<CRPlmSheet&>(dlg);
    ASSERT_TRUE(sheet.SetActivePage(1));
    auto* pRows = qobject_cast<QSpinBox*>(sheet.Settings().GetDlgItem(CRPlmSettingsPage::kIdRows));
    auto* pTextRows = qobject_cast<QSpinBox*>(sheet.Settings().GetDlgItem(CRPlmSettingsPage::kIdTextRows));
    ASSERT_NE(pRows, nullptr);
    ASSERT_NE(pTextRows, nullptr);
    pRows->setValue(2);
    pTextRows->setValue(3);
    EXPECT_FALSE(sheet.SetActivePage(2)) << "three text rows on a page of two";
    pTextRows->setValue(2);
    ASSERT_TRUE(sheet.SetActivePage(2));
    auto* pText = qobject_cast<QPlainTextEdit*>(sheet.PageText().GetDlgItem(CRPlmTextPage::kIdPageText));
    ASSERT_NE(pText, nullptr);
    pText->setPlainText("Roof of the barn");
    dlg.OnCommand(CRPlmSheet::kIdStore);
  });
  bRunGridPrintout(m_doc, "Grid printout", nullptr);
  EXPECT_EQ(m_pLayout->m_nRows, 2);
  EXPECT_EQ(m_pLayout->m_nBlockRows, 2);
  EXPECT_EQ(m_pLayout->m_sText2.str(), "Roof of the barn");
}

TEST_F(GridSheet, SharingTheOrderGivesItToTheProductionPrintoutWithoutTheBlocks) {
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = static_cast<CRPlmSheet&>(dlg);
    auto* pShare = qobject_cast<QCheckBox*>(sheet.Ordering().GetDlgItem(CRPlmOrdering::kIdShareOrder));
    ASSERT_NE(pShare, nullptr);
    pShare->setChecked(true);
    dlg.OnCommand(CRPlmSheet::kIdStore);
  });
  bRunGridPrintout(m_doc, "Grid printout", nullptr);
  CStringArray first, second;
  vGetOrderLists(m_doc, first, second, false);
  EXPECT_EQ(GridSheetEntries(first), (std::vector<std::string>{"B1", "A1"}));
  EXPECT_EQ(GridSheetEntries(second), (std::vector<std::string>{"A2"}));
  // The grid keeps its blocks.
  EXPECT_EQ(GridSheetEntries(m_pLayout->m_asOrder), (std::vector<std::string>{"*", kGridLayoutAnchor, "B1", "A1"}));
  vSetOption(4, false);
}

// The trusses of one floor: the floors of the project in the combo, offered
// only while the project uses floors, the lists filled again with the floor's
// marks, and the floor chosen kept for the page frames.
TEST_F(GridSheet, TheFloorScopeListsTheMarksOfTheChosenFloor) {
  m_pLayout->m_asOrder.RemoveAll();
  m_pLayout->m_asOrder2.RemoveAll();
  m_pLayout->m_bBlock = 0;
  m_pLayout->m_bPlane = 0;
  const short floors[] = {1, 2, 1};  // A1, A2, B1
  for (int i = 0; i < 3; ++i) static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(i))->m_nGroup = floors[i];
  m_doc.vSetCommonShort(255, 2);
  const struct {
    short nFloorsUsed;
    int nFloorIndex;  // -1: the floor scope is not chosen
    bool bFloorOffered;
    std::vector<std::string> cells;
    short nPrintFloor;
  } cases[] = {
      {0, -1, false, {"A1", "A2", "B1"}, 1},
      {1, -1, true, {"A1", "A2", "B1"}, 1},
      {1, 0, true, {"A1", "B1"}, 1},
      {1, 1, true, {"A2"}, 2},
  };
  for (const auto& c : cases) {
    m_doc.vSetCommonShort(254, c.nFloorsUsed);
    m_doc.m_nPrintFloor = 1;
    m_dialogs.vQueue([&](CDialog& dlg) {
      auto& sheet = static_cast<CRPlmSheet&>(dlg);
      auto* pFloor = qobject_cast<QRadioButton*>(dlg.GetDlgItem(CRPlmOrdering::kIdScopeFloor));
      auto* pCombo = qobject_cast<QComboBox*>(dlg.GetDlgItem(CRPlmOrdering::kIdFloorCombo));
      ASSERT_NE(pFloor, nullptr);
      ASSERT_NE(pCombo, nullptr);
      EXPECT_EQ(pFloor->isEnabled(), c.bFloorOffered);
      EXPECT_EQ(pCombo->count(), 2);
      EXPECT_FALSE(pCombo->isEnabled()) << "the combo waits for the floor scope";
      EXPECT_TRUE(qobject_cast<QRadioButton*>(dlg.GetDlgItem(CRPlmOrdering::kIdScopeAll))->isChecked());
      if (c.nFloorIndex >= 0) {
        pCombo->setCurrentIndex(c.nFloorIndex);
        pFloor->setChecked(true);
        EXPECT_TRUE(pCombo->isEnabled());
        EXPECT_TRUE(sheet.Ordering().bFloorScope());
      }
      EXPECT_EQ(GridSheetTexts(sheet.Ordering().CellRows()), c.cells);
      dlg.OnCommand(CRPlmSheet::kIdStore);
    });
    EXPECT_FALSE(bRunGridPrintout(m_doc, "Grid printout", nullptr));
    EXPECT_EQ(m_doc.m_nPrintFloor, c.nPrintFloor);
  }
}

// The sheet hands the job the scope its cell list was made of, and the floor
// only with the floor scope.
TEST_F(GridSheet, TheResultCarriesTheScopeAndTheFloorToTheJob) {
  m_doc.vSetCommonShort(254, 1);
  m_doc.vSetCommonShort(255, 2);
  const struct {
    int nRadio;
    short nScope;
    int nFloor;
  } cases[] = {
      {CRPlmOrdering::kIdScopeAll, 0, 0},
      {CRPlmOrdering::kIdScopeShown, 1, 0},
      {CRPlmOrdering::kIdScopeSelected, 2, 0},
      {CRPlmOrdering::kIdScopeFloor, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nRadio);
    m_dialogs.vQueue([&](CDialog& dlg) {
      qobject_cast<QComboBox*>(dlg.GetDlgItem(CRPlmOrdering::kIdFloorCombo))->setCurrentIndex(1);
      qobject_cast<QRadioButton*>(dlg.GetDlgItem(c.nRadio))->setChecked(true);
      dlg.OnCommand(CRPlmSheet::kIdStore);
    });
    CRGridSheetResult result;
    ASSERT_TRUE(bRunGridSheet(m_doc, "Grid printout", nullptr, false, result));
    EXPECT_EQ(result.scope.nScope, c.nScope);
    EXPECT_EQ(result.scope.nFloor, c.nFloor);
    EXPECT_EQ(result.bAllTrusses, c.nScope == 0);
    // The command's run: a floor chosen becomes the main window's current
    // floor, also when the order is only stored.
    m_dialogs.vQueue([&](CDialog& dlg) {
      qobject_cast<QComboBox*>(dlg.GetDlgItem(CRPlmOrdering::kIdFloorCombo))->setCurrentIndex(1);
      qobject_cast<QRadioButton*>(dlg.GetDlgItem(c.nRadio))->setChecked(true);
      dlg.OnCommand(CRPlmSheet::kIdStore);
    });
    short nCurrentFloor = -1;
    EXPECT_FALSE(bRunGridPrintout(m_doc, "Grid printout", nullptr, [&](short n) { nCurrentFloor = n; }))
        << "stored only: nothing printed";
    EXPECT_EQ(nCurrentFloor, c.nScope == 3 ? 2 : -1);
  }
}
