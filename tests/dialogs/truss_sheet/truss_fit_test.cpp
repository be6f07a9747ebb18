// The fit page: what the selected trusses share, the same-ends boxes, the
// attic setting announced to the sibling pages, and values refused in their
// fields before anything is written.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <memory>

#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_fit.h"
#include "dialogs/truss_sheet/truss_misc.h"
#include "dialogs/truss_sheet/truss_timb.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

class TrussFitTest : public DialogTest {
 protected:
  CRTruss* AddTruss(const char* pszMark, short nMain = 0, short nSub = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // Builds fresh sheet data, so a page from an earlier call must no longer be used. The page gets
  // the observer list in its constructor and is entered in the data's page list as a raw pointer,
  // since the caller owns it.
  std::unique_ptr<CRTrussFit> Open(const std::vector<CRTruss*>& trusses, const std::vector<CRTruss*>& same = {}) {
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    m_data->m_arSameMark = same;
    // One truss of another main type is enough to make this false. It has to be settled before
    // bInitialize, as the page decides from it which end fields to offer.
    for (const CRTruss* t : trusses) m_data->m_bAllMain5 = m_data->m_bAllMain5 && t->m_nMainType == kMainTypeInfill;
    auto p = std::make_unique<CRTrussFit>(m_data->m_observers);
    p->vAttach(m_data.get());
    m_data->m_pages.push_back(p.get());
    p->bInitialize();
    return p;
  }
  std::unique_ptr<CRTrussSheetData> m_data;
};

TEST_F(TrussFitTest, SameEndTypesCopyEndZeroAndOkWritesBothEnds) {
  CRTruss* a = AddTruss("A");
  CRTruss* same = AddTruss("A");
  // End 0 has type 5 with 150 and end 1 has type 1, so the box for equal ends starts off and only
  // end 0 shows a value.
  a->m_nEndSupport[0] = 5;
  a->m_dEndSupportA[0] = 150;
  a->m_nEndSupport[1] = 1;
  auto page = Open({a}, {same});
  EXPECT_FALSE(page->m_pSameEndTypes->isChecked()) << "the ends differ";
  EXPECT_FALSE(page->m_pEndValue5[0]->isHidden()) << "end type 5 shows its value";
  EXPECT_TRUE(page->m_pEndValue5[1]->isHidden()) << "another end type hides both values";
  EXPECT_TRUE(page->m_pEndValue6[1]->isHidden());
  // Checking the box copies end 0 to end 1 in the fields and locks the second list. The trusses
  // themselves change only in OnOK, which then writes 5 and 150 to end 1 of both trusses of the
  // mark.
  page->m_pSameEndTypes->setChecked(true);
  EXPECT_EQ(page->m_pEndType[1]->currentIndex(), 5);
  EXPECT_FALSE(page->m_pEndType[1]->isEnabled());
  EXPECT_EQ(page->m_pEndValue5[1]->sGetText(), page->m_pEndValue5[0]->sGetText());
  ASSERT_TRUE(page->bCanClose());
  page->OnOK();
  for (CRTruss* t : {a, same}) {
    EXPECT_EQ(t->m_nEndSupport[1], 5);
    EXPECT_DOUBLE_EQ(t->m_dEndSupportA[1], 150);
  }
}

TEST_F(TrussFitTest, AFieldThatIsNoNumberIsNamedAndNothingIsWritten) {
  struct Case {
    int nId;
    const char* pszText;
    bool bRefused;
  };
  // Trailing letters, plain letters and a lone sign are refused. A number and an empty field are
  // accepted, the latter meaning no change.
  const Case cases[] = {
      {CRTrussFit::kIdFitValue, "2,5x", true},    {CRTrussFit::kIdFitValue2, "abc", true},
      {CRTrussFit::kIdEndFitValue[0], "-", true}, {CRTrussFit::kIdFitValue, "2500", false},
      {CRTrussFit::kIdFitValue, "", false},
  };
  for (const Case& c : cases) {
    // A new truss per case keeps the value written by one case out of the next.
    CRTruss* a = AddTruss("A");
    a->m_dCeilHeight = 2400;
    a->m_dCeilPitch = 20;
    auto page = Open({a});
    // Pasted text reaches the field whatever it holds.
    static_cast<CParsedEdit*>(page->GetDlgItem(c.nId))->setText(QString(c.pszText));
    EXPECT_EQ(page->bCanClose() == FALSE, c.bRefused) << c.nId << " " << c.pszText;
    if (c.bRefused) {
      // bCanClose leaves behind which field failed and a message; both are read here before
      // anything else is checked.
      EXPECT_EQ(page->nGetRefusedControl(), c.nId);
      EXPECT_FALSE(page->sGetRefusal().IsEmpty());
      EXPECT_EQ(a->m_dCeilHeight, 2400);
    } else {
      page->OnOK();
      EXPECT_EQ(a->m_dCeilHeight, c.pszText[0] ? 2500 : 2400) << "an empty field keeps the truss's value";
    }
  }
}

TEST_F(TrussFitTest, InfillTrussesAloneOfferNoEndTypeOrOption) {
  CRTruss* a = AddTruss("A", 5, 0);
  CRTruss* b = AddTruss("B", 5, 0);
  // Both trusses share the value 1, so an empty end option below is due to the infill type and not
  // to a difference.
  a->m_nStubSup[0] = b->m_nStubSup[0] = 1;
  auto page = Open({a, b});
  EXPECT_FALSE(page->m_pEndType[0]->isEnabled());
  EXPECT_FALSE(page->m_pEndOption[0]->isEnabled());
  EXPECT_EQ(page->m_pEndOption[0]->currentIndex(), -1);
  EXPECT_EQ(page->m_pEndType[0]->currentIndex(), -1) << "no common truss: no end type";
  // Changed after the page was filled. If OK wrote an end option, this 2 would be replaced.
  a->m_nStubSup[0] = 2;
  page->OnOK();
  EXPECT_EQ(a->m_nStubSup[0], 2) << "no end option is written";
}

TEST_F(TrussFitTest, TheAtticBoxReachesTheMiscAndTimberPagesBeforeOk) {
  CRTruss* a = AddTruss("A");
  CRTruss* same = AddTruss("A");
  a->m_nAttic = 0;
  auto fit = Open({a}, {same});
  // Both pages attach to the same sheet data as the fit page. They are locals made after it, so
  // they are destroyed first.
  CRTrussMisc misc;
  misc.vAttach(m_data.get());
  CRTrussTimb timb;
  timb.vAttach(m_data.get());
  // The fit page received this list before the two were added, yet its event must reach them, so
  // it has to work on the live list and not on an early copy.
  vAddObserver(m_data->m_observers, &misc);
  vAddObserver(m_data->m_observers, &timb);
  misc.bInitialize();
  EXPECT_FALSE(misc.m_pRoom->isEnabled()) << "no attic: no room";
  // click() acts as the user would and emits clicked as well as toggled; setChecked would emit
  // only the latter.
  fit->m_pAttic->click();
  EXPECT_TRUE(misc.m_pRoom->isEnabled());
  // The timber page was not initialised here, so its answer comes from the announced event and not
  // from filled fields.
  EXPECT_EQ(timb.nGetAttic(), 1);
  fit->OnOK();
  EXPECT_EQ(a->m_nAttic, 1);
  EXPECT_EQ(same->m_nAttic, 1) << "the attic goes to the other trusses of the mark too";
}

}  // namespace
