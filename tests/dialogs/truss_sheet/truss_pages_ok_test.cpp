// The timber, fit, misc and drawing pages inside the sheet: a value one page
// refuses keeps the sheet open on that page with nothing applied by any page;
// once it is put right, OK applies every page's values together.
#include <QCheckBox>
#include <QLineEdit>

#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_draw.h"
#include "dialogs/truss_sheet/truss_fit.h"
#include "dialogs/truss_sheet/truss_misc.h"
#include "dialogs/truss_sheet/truss_sheet.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_small_ops.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Takes one sheet through a refused OK and then an accepted one. The queued handler runs while
// DoModal has the sheet open: it fills a field on the misc, drawing and fit pages, presses OK, and
// records what it finds in flags that the test checks after DoModal has returned. The sheet keeps
// its last page in a static, so the fixture resets it before and after a test to stop one test's
// page from deciding where the next one opens.
class TrussPagesOkTest : public DialogTest {
 protected:
  TrussPagesOkTest() { CRTrussSheet::s_nLastPage = 0; }
  ~TrussPagesOkTest() override { CRTrussSheet::s_nLastPage = 0; }
};

template <class T>
T* ShowPagesOkPage(CRTrussSheet& sheet, ETrussPage kind) {
  // The cast gives null for a page that is absent or of another type. EXPECT does not stop the
  // caller, so it has to check the result itself.
  auto* p = dynamic_cast<T*>(sheet.pGetPageOf(kind));
  EXPECT_NE(p, nullptr);
  if (p) sheet.SetActivePage(sheet.GetPageIndex(p));
  return p;
}

TEST_F(TrussPagesOkTest, ARefusedFitValueKeepsTheSheetOpenAndNothingHalfApplied) {
  auto* pA = new CRTruss(&m_doc, CRTrussKind(0, 0));
  pA->m_sMark = "A1";
  pA->m_pntEnd[1] = CGPoint(6000, 0, 0);
  m_doc.pGetTrussAr()->Add(pA);
  pA->vSetLadderWidth(600);
  pA->m_dCeilHeight = 2400;
  vSetProdText(*pA, 15, "old");
  bool bStayedOpen = false;
  bool bOnFitPage = false;
  bool bUntouchedWhileOpen = false;
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRTrussSheet&>(dlg);
    auto* pMisc = ShowPagesOkPage<CRTrussMisc>(sheet, ETrussPage::kMisc);
    auto* pDraw = ShowPagesOkPage<CRTrussDraw>(sheet, ETrussPage::kDraw);
    auto* pFit = ShowPagesOkPage<CRTrussFit>(sheet, ETrussPage::kFit);
    // Cancelling ends DoModal, so a lacking page shows up as a failed result instead of a null
    // dereference below.
    if (!pMisc || !pDraw || !pFit) {
      dlg.OnCommand(IDCANCEL);
      return;
    }
    pMisc->m_pLadderWidth->vSetText("650", 2);
    pDraw->m_pTexts[0]->setText("new");
    pFit->m_pFitValue->setText("25OO");  // letters O, not zeros (pasted)
    // Leaves the fit page before OK, so finding it active afterwards proves that the refusal
    // switched pages.
    sheet.SetActivePage(sheet.GetPageIndex(pMisc));
    dlg.OnCommand(IDOK);
    bStayedOpen = sheet.bIsOpen();
    bOnFitPage = sheet.GetActivePage() == pFit && pFit->nGetRefusedControl() == CRTrussFit::kIdFitValue;
    // Read before the text is put right: the trusses must still hold 600, old and 2400 although
    // 650 and new already stand in the other pages' fields.
    bUntouchedWhileOpen = pA->dGetLadderWidth() == 600 && sGetProdText(*pA, 15) == "old" && pA->m_dCeilHeight == 2400;
    pFit->m_pFitValue->setText("2500");
    dlg.OnCommand(IDOK);
  });
  CRTrussSheet sheet(m_doc);
  sheet.vSetTrusses({pA});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(bStayedOpen);
  EXPECT_TRUE(bOnFitPage) << "the refusal brings its page and field to the front";
  EXPECT_TRUE(bUntouchedWhileOpen) << "no page applies while one refuses";
  EXPECT_EQ(pA->dGetLadderWidth(), 650);
  EXPECT_EQ(sGetProdText(*pA, 15), "new");
  EXPECT_EQ(pA->m_dCeilHeight, 2500);
}

}  // namespace
