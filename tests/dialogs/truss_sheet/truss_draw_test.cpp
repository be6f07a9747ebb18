// The drawing page: texts the selected trusses differ on stay theirs unless
// typed; a typed text goes to the selection and the other trusses of the marks.
#include <QCheckBox>
#include <QLineEdit>
#include <memory>

#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_draw.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_small_ops.h"

namespace {

using dlgtest::DialogTest;

// The fixture owns the sheet data while a test owns the page. The page works on the raw pointer
// given to vAttach, so the data has to outlive it.
class TrussDrawTest : public DialogTest {
 protected:
  CRTruss* AddTruss(const char* pszMark, short nMain = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, 0));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // Replaces m_data, which destroys the data of the previous call. A page opened earlier must be
  // gone by then, and vAttach has to come before bInitialize, which fills the fields from the
  // data.
  std::unique_ptr<CRTrussDraw> Open(const std::vector<CRTruss*>& trusses, const std::vector<CRTruss*>& same = {}) {
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    m_data->m_arSameMark = same;
    auto p = std::make_unique<CRTrussDraw>();
    p->vAttach(m_data.get());
    p->bInitialize();
    return p;
  }
  std::unique_ptr<CRTrussSheetData> m_data;
};

TEST_F(TrussDrawTest, DifferingTextsStayEmptyAndAreWrittenOnlyWhenTyped) {
  CRTruss* a = AddTruss("A");
  CRTruss* b = AddTruss("B");
  CRTruss* same = AddTruss("A");
  vSetProdText(*a, 15, "North");
  vSetProdText(*b, 15, "South");
  vSetProdText(*same, 15, "North");
  // Only the two selected trusses get this date. The third truss of the mark stays without it, so
  // a date spread by mistake would show on that truss.
  a->m_sProdDate = b->m_sProdDate = "2026-12";
  {
    // This page ends with its block, before the second Open replaces the data it is attached to.
    auto page = Open({a, b}, {same});
    EXPECT_TRUE(page->m_pTexts[0]->text().isEmpty());
    EXPECT_EQ(page->m_pTexts[7]->text(), QString("2026-12"));
    page->OnOK();
    EXPECT_EQ(sGetProdText(*a, 15), "North");
    EXPECT_EQ(sGetProdText(*b, 15), "South");
  }
  const CString sSameDate = same->m_sProdDate;
  auto page = Open({a, b}, {same});
  page->m_pTexts[0]->setText("West");
  page->OnOK();
  for (CRTruss* t : {a, b, same}) {
    EXPECT_EQ(sGetProdText(*t, 15), "West");
  }
  EXPECT_EQ(same->m_sProdDate, sSameDate) << "an untouched date is not written";
}

TEST_F(TrussDrawTest, TheSwitchEnablesTheLines) {
  CRTruss* a = AddTruss("A");
  CRTruss* b = AddTruss("B");
  a->m_bProdFlag = 1;
  b->m_bProdFlag = 0;
  // The flags 1 and 0 differ, so the box starts undecided.
  auto page = Open({a, b});
  EXPECT_EQ(page->m_pDrawTexts->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(page->m_pTexts[0]->isEnabled()) << "an indeterminate switch leaves the lines alone";
  page->m_pDrawTexts->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(page->m_pTexts[0]->isEnabled());
  // Once switched off, the box has a definite state and OK writes it: the stored flag goes from 1
  // to 0.
  page->OnOK();
  EXPECT_EQ(a->m_bProdFlag, 0);
}

}  // namespace
