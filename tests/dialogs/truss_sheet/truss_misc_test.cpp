// The misc page: values the selected trusses differ on stay theirs, the ladder
// count follows the ladder box, a new match group, the overhang switches under
// codes that hide them, and numbers refused in their fields.
#include <QCheckBox>
#include <QComboBox>
#include <memory>

#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_misc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Holds the data that the page under test points into. Tests keep the page in a local, which goes
// before the fixture's members do.
class TrussMiscTest : public DialogTest {
 protected:
  CRTruss* AddTruss(const char* pszMark, short nMain = 0, short nSub = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // The old data is destroyed here, so only one page may be in use at a time. Attaching comes
  // before bInitialize, which reads the selection.
  std::unique_ptr<CRTrussMisc> Open(const std::vector<CRTruss*>& trusses, const std::vector<CRTruss*>& same = {}) {
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    m_data->m_arSameMark = same;
    auto p = std::make_unique<CRTrussMisc>();
    p->vAttach(m_data.get());
    m_data->m_pages.push_back(p.get());
    p->bInitialize();
    return p;
  }
  std::unique_ptr<CRTrussSheetData> m_data;
};

TEST_F(TrussMiscTest, DifferingWidthsStayEmptyAndUntouched) {
  CRTruss* a = AddTruss("A");
  CRTruss* b = AddTruss("A");
  a->vSetLadderWidth(600);
  b->vSetLadderWidth(900);
  // Both trusses are selected although they share a mark, so 600 against 900 leaves the field
  // empty. OK has to take the empty field as no change and not as a width of 0.
  auto page = Open({a, b});
  EXPECT_TRUE(page->m_pLadderWidth->sGetText().IsEmpty());
  page->OnOK();
  EXPECT_EQ(a->dGetLadderWidth(), 600);
  EXPECT_EQ(b->dGetLadderWidth(), 900);
}

TEST_F(TrussMiscTest, TheLadderBoxMovesTheCountByTheSelection) {
  CRTruss* a = AddTruss("A");
  CRTruss* b = AddTruss("A");
  a->vSetLadderCount(1);
  b->vSetLadderCount(1);
  auto page = Open({a, b});
  ASSERT_EQ(page->m_pLadderCount->sGetText(), "1");
  // Checking adds one ladder per selected truss: 1 + 2 = 3. Unchecking takes the 2 off again.
  page->m_pLadder->setCheckState(Qt::Checked);
  EXPECT_EQ(page->m_pLadderCount->sGetText(), "3");
  page->m_pLadder->setCheckState(Qt::Unchecked);
  // Going back and forth must not let the count drift; the steps have to cancel exactly.
  page->m_pLadder->setCheckState(Qt::Checked);
  page->m_pLadder->setCheckState(Qt::Unchecked);
  EXPECT_EQ(page->m_pLadderCount->sGetText(), "1");
  // The box is already off, so Qt emits no change and the count must stay 1 instead of dropping
  // below it.
  page->m_pLadder->setCheckState(Qt::Unchecked);
  page->OnOK();
  EXPECT_EQ(a->nGetLadderCount(), 1);
}

TEST_F(TrussMiscTest, TheLastMatchGroupEntryIsANewGroup) {
  CRTruss* a = AddTruss("A");
  CRTruss* other = AddTruss("B");
  // The highest group in the document belongs to a truss outside the selection, so the list has to
  // be built from all trusses and not only from the selected one.
  other->m_nListRef = 3;
  auto page = Open({a});
  ASSERT_EQ(page->m_pMatchGroup->count(), 5) << "none, groups 1 to 3, a new group";
  EXPECT_EQ(page->m_pMatchGroup->currentIndex(), 0);
  // An entry's index equals its group number, with 0 for none. The last one, 4, is one above the
  // highest group in use and is stored as such.
  page->m_pMatchGroup->setCurrentIndex(4);
  page->OnOK();
  EXPECT_EQ(a->m_nListRef, 4);
}

TEST_F(TrussMiscTest, HiddenOverhangSwitchesKeepWhatIsStored) {
  CRTruss* a = AddTruss("A");
  // The two flags differ, so writing one common state from the hidden boxes would change at least
  // one of them.
  a->m_bOvhCutoff = true;
  a->m_bOvhActive = false;
  m_doc.m_nDesignCode = 7;  // neither UK nor SA
  auto page = Open({a});
  EXPECT_TRUE(page->m_pOverhangActive->isHidden());
  EXPECT_TRUE(page->m_pExtendsEnds->isHidden());
  // OK must leave out boxes the code hides; their state was not offered to the user and may not
  // replace stored flags.
  page->OnOK();
  EXPECT_TRUE(a->m_bOvhCutoff) << "the extension the truss keeps for a UK or SA code stays";
  EXPECT_FALSE(a->m_bOvhActive);
}

TEST_F(TrussMiscTest, NumbersAreRefusedInTheirFields) {
  struct Case {
    int nId;
    const char* pszText;
    bool bRefused;
  };
  // A second decimal point and plain words are no numbers, and the two counts take whole numbers
  // only, so 1.5 parts are refused. The value 0 passes the check and is raised to 1 when it is
  // stored.
  const Case cases[] = {
      {CRTrussMisc::kIdLadderWidth, "six hundred", true},
      {CRTrussMisc::kIdRoomHeight, "2.4.0", true},
      {CRTrussMisc::kIdParts, "1.5", true},
      {CRTrussMisc::kIdLadderCount, "x", true},
      {CRTrussMisc::kIdParts, "0", false},
      {CRTrussMisc::kIdLadderWidth, "650", false},
  };
  for (const Case& c : cases) {
    CRTruss* a = AddTruss("A");
    a->vSetLadderWidth(600);
    // Starts at 2 so that the stored 1 can be told from an untouched value.
    a->m_nExtraOption = 2;
    auto page = Open({a});
    // Pasted text reaches the field whatever it holds.
    static_cast<CParsedEdit*>(page->GetDlgItem(c.nId))->setText(QString(c.pszText));
    EXPECT_EQ(page->bCanClose() == FALSE, c.bRefused) << c.pszText;
    if (c.bRefused) {
      EXPECT_EQ(page->nGetRefusedControl(), c.nId) << c.pszText;
      // A refused page is not confirmed, so OnOK runs only for input that bCanClose accepted.
      continue;
    }
    page->OnOK();
    if (c.nId == CRTrussMisc::kIdParts) {
      EXPECT_EQ(a->m_nExtraOption, 1) << "parts below 1 are stored as 1";
    } else {
      EXPECT_EQ(a->dGetLadderWidth(), 650);
    }
  }
}

TEST_F(TrussMiscTest, TheRoomFollowsTheAtticEvent) {
  CRTruss* a = AddTruss("A");
  a->m_nAttic = 0;
  // The truss has a room stored but no attic. The fields must be disabled all the same, since the
  // attic decides.
  a->m_bRoom = true;
  auto page = Open({a});
  EXPECT_FALSE(page->m_pRoom->isEnabled());
  EXPECT_FALSE(page->m_pRoomHeight->isEnabled());
  // Sends the event straight to the page, without a fit page, with 1 for an attic that is now on.
  // The truss itself still holds 0, so the page must go by the event.
  page->vNotify(kPageEventAttic, 1);
  EXPECT_TRUE(page->m_pRoom->isEnabled());
  EXPECT_TRUE(page->m_pRoomHeight->isEnabled());
  // The mode swaps the fields: the strut appears and the width goes. isHidden reads the explicit
  // setting, which works although the page is not on screen.
  page->m_pRoomMode->setChecked(true);
  EXPECT_FALSE(page->m_pRoomStrut->isHidden());
  EXPECT_TRUE(page->m_pRoomWidth->isHidden());
}

}  // namespace
