// The truss preference sheet with the pages it shares with the truss
// property sheet, as the program installs them: they edit the project's
// defaults on OK, Cancel leaves the project's bytes as they were, the
// apply-to-all button reaches the active page, and the main page's attic box
// reaches the timber page's rows.
#include <QCheckBox>
#include <QLineEdit>

#include "dialogs/prefs/truss_pref.h"
#include "dialogs/truss_sheet/truss_draw.h"
#include "dialogs/truss_sheet/truss_load.h"
#include "dialogs/truss_sheet/truss_timb.h"
#include "dialogs_support.h"
#include "exchange/load_records.h"
#include "pref_support.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/parsed_edit.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;

class TrussPrefSharedPagesTest : public DialogTest {
 protected:
  TrussPrefSharedPagesTest() { m_doc.vSetCommonShort(73, 0); }
  // Gives the row, counted from 1, whose kind cell holds nKind. Row 0 stands for "not found", so
  // callers assert a result above 0 before they write to the row.
  static int nDeadRow(CGSpread& grid, int nKind) {
    for (int r = 1; r <= grid.Model().nGetMaxRows(); ++r)
      if (grid.nGetCellInt(CRTrussLoad::kDeadKind, r) == nKind) return r;
    return 0;
  }
};

TEST_F(TrussPrefSharedPagesTest, OkWritesTheSharedPagesAndCancelLeavesTheProjectAsItWas) {
  m_doc.pGetDeadLoad()->vSetValue(0, 750);
  m_doc.vSetProjectText(7, "first line");
  // One edit serves both runs, so Cancel and OK are tried with the same input. A failed ASSERT
  // leaves only this lambda; the sheet still closes and the checks after it still run.
  const auto edit = [](CDialog& d) {
    auto* pLoad = preftest::PageOf<CRTrussLoad>(d);
    ASSERT_NE(pLoad, nullptr);
    const int r0 = nDeadRow(*pLoad->m_pDead, 0);
    ASSERT_GT(r0, 0);
    // 0.81 kN/m2 is 0.81 * 1000 = 810 N/m2, the number expected in the project after OK. It
    // differs from the 750 set above, so a missed write shows.
    pLoad->m_pDead->Model().vSetText(CRTrussLoad::kDeadValue, r0, "0.81");  // in the project's load unit, kN/m2
    pLoad->m_pCC->setText("580");
    auto* pDraw = preftest::PageOf<CRTrussDraw>(d);
    ASSERT_NE(pDraw, nullptr);
    pDraw->m_pTexts[0]->setText("another line");
    ASSERT_NE(preftest::PageOf<CRTrussTimb>(d), nullptr);
  };
  // Taken after the setup lines above, so the later comparison sees only what the sheet itself
  // wrote.
  const std::vector<BYTE> before = preftest::ProjectBytes(m_doc);
  // Queued before nDoModal, since that call does not return until the sheet is closed; the edit
  // runs while the sheet is open.
  vThen(edit, IDCANCEL);
  {
    CRTrussPref sheet(m_doc, CString("Truss preferences"));
    EXPECT_EQ(sheet.nDoModal(-1), IDCANCEL);
  }
  EXPECT_EQ(preftest::ProjectBytes(m_doc), before) << "Cancel changes nothing";
  vThen(edit);
  {
    CRTrussPref sheet(m_doc, CString("Truss preferences"));
    EXPECT_EQ(sheet.nDoModal(-1), IDOK);
  }
  EXPECT_NEAR(m_doc.pGetDeadLoad()->dGetValue(0), 810, 1e-6) << "kept in N/m2";
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(9), 580);
  EXPECT_EQ(m_doc.sGetProjectText(7), "another line");
}

TEST_F(TrussPrefSharedPagesTest, ApplyToAllReachesTheActiveSharedPage) {
  auto* pTruss = new CRTruss(&m_doc, CRTrussKind(0, 0));
  pTruss->m_sMark = "A1";
  pTruss->m_dCC = 1200;
  m_doc.pGetTrussAr()->Add(pTruss);
  vThen(
      [this](CDialog& d) {
        auto* pLoad = preftest::PageOf<CRTrussLoad>(d);
        ASSERT_NE(pLoad, nullptr);
        pLoad->m_pCC->setText("900");
        // The button asks before it writes, so the answer has to be waiting before the command is
        // sent.
        m_messages.vQueueAnswer(IDYES);
        d.OnCommand(kIdApplyToAll);
      },
      IDCANCEL);
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  // The sheet ends with Cancel, so the 900 found in the truss can only come from the button and
  // not from OK.
  sheet.nDoModal(-1);
  EXPECT_DOUBLE_EQ(pTruss->m_dCC, 900) << "the button writes at once";
}

TEST_F(TrussPrefSharedPagesTest, TheMainPagesAtticBoxShowsTheTimberPagesAtticRows) {
  m_doc.vSetCommonShort(147, 0);
  vThen(
      [](CDialog& d) {
        auto& sheet = static_cast<CRTrussPref&>(d);
        auto* pTimber = preftest::PageOf<CRTrussTimb>(d);
        ASSERT_NE(pTimber, nullptr);
        int r31 = 0;
        // The search starts at row 2 and ends at the first match, because r31 is then no longer 0.
        for (int r = 2; r <= pTimber->m_pDims->Model().nGetMaxRows() && !r31; ++r)
          if (pTimber->m_pDims->nGetCellInt(CRTrussTimb::kDimKind, r) == 31) r31 = r;
        ASSERT_GT(r31, 0);
        EXPECT_FALSE(pTimber->bDimRowShown(r31));
        // The attic box sits on the main page, so that page is brought to the front before the
        // click. The click turns the box from off to on, and the timber page has to follow at
        // once, before any OK.
        sheet.SetActivePage(sheet.GetPageIndex(sheet.m_pPageMain.get()));
        sheet.m_pPageMain->m_pAttic->click();
        EXPECT_TRUE(pTimber->bDimRowShown(r31));
      },
      IDCANCEL);
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  sheet.nDoModal(-1);
}

}  // namespace
