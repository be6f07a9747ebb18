// The pages of the special truss kinds (top hat, metal-web joist, wall panel,
// floor truss, rim joist) in both their modes: in the property sheet they
// show what the selected trusses agree on and write only what the user
// changed; in defaults mode they read and write the project's values.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>

#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_floor_pages.h"
#include "dialogs/truss_sheet/truss_kronfelt.h"
#include "dialogs/truss_sheet/truss_tophat.h"
#include "dialogs/truss_sheet/truss_wallpanel.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

namespace {

using dlgtest::DialogTest;

// Fixture state that outlives a single page: m_data belongs to the fixture, while the page belongs
// to the test that opened it and is only pointed to from m_data. Each Open replaces m_data, so a
// page from an earlier Open must not be used afterwards. The loops below keep to this because
// their page dies at the end of each round.
class SpecialPagesTest : public DialogTest {
 protected:
  // The truss is also entered in the document's own array, and the tests never delete it. That
  // array matters beyond the selection: the joist depth button reaches trusses that were never
  // handed to Open.
  CRTruss* AddTruss(const char* pszMark, short nMain, short nSub = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // The page in property mode over the trusses (the same-mark ones as the sheet fills them at OK).
  template <class T>
  std::unique_ptr<T> Open(std::unique_ptr<T> p, const std::vector<CRTruss*>& trusses,
                          const std::vector<CRTruss*>& same = {}) {
    // The order counts. Trusses, pairs and same-mark trusses are all in place before vAttach, and
    // vAttach comes before bInitialize, so the controls are filled from complete data. A fresh
    // object per call keeps one round's selection out of the next.
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    // A truss without a pair adds nothing, so m_arPairs can be shorter than m_arTrusses and the
    // two must not be matched by index.
    for (CRTruss* t : trusses)
      if (t->pGetPair()) m_data->m_arPairs.push_back(t->pGetPair());
    m_data->m_arSameMark = same;
    p->vAttach(m_data.get());
    m_data->m_pages.push_back(p.get());
    p->bInitialize();
    return p;
  }
  template <class T>
  std::unique_ptr<T> OpenDefaults(std::unique_ptr<T> p) {
    // Defaults mode takes the document instead of sheet data, again before bInitialize; m_data is
    // not touched. The floor truss and rim joist pages do not come through here, since their
    // constructors accept the document directly.
    p->vSetDefaults(m_doc);
    p->bInitialize();
    return p;
  }
  static QString FieldText(CRPropPage& page, int nId) {
    auto* p = qobject_cast<QLineEdit*>(page.GetDlgItem(nId));
    EXPECT_NE(p, nullptr) << nId;
    return p ? p->text() : QString("<none>");
  }
  // setText emits textChanged but not textEdited, and it moves no focus. Whatever a page does when
  // a field is left therefore has to be called by the test itself. The id must name an existing
  // line edit, as the cast is not checked.
  static void vType(CRPropPage& page, int nId, const char* psz) {
    qobject_cast<QLineEdit*>(page.GetDlgItem(nId))->setText(psz);
  }
  static QComboBox* Combo(CRPropPage& page, int nId) { return qobject_cast<QComboBox*>(page.GetDlgItem(nId)); }
  static QCheckBox* Check(CRPropPage& page, int nId) { return qobject_cast<QCheckBox*>(page.GetDlgItem(nId)); }
  // Only the kind and the second dimension vary between pairs; the other three are fixed so that
  // every pair agrees on them. The pair is hung on pFirst alone, which is how Open finds it
  // through pGetPair.
  CRTrussPair* AddPair(CRTruss* pFirst, short nCode, double dSecond) {
    auto* p = new CRTrussPair;
    p->m_pFirst = pFirst;
    p->m_nCode = nCode;
    p->m_dR[0] = 47;
    p->m_dR[1] = dSecond;
    p->m_dR[2] = 800;
    p->m_dR[3] = 1400;
    pFirst->m_pPair = p;
    return p;
  }
  std::unique_ptr<CRTrussSheetData> m_data;
};

// ---------------------------------------------------------------- top hat

TEST_F(SpecialPagesTest, TopHatPairsAgreeWithinHalfAMillimetre) {
  // With 2400.0 in the first pair, 2400.4 is 0.4 away and counts as equal, so the field shows the
  // first pair's 2400.00. At 2400.6 the gap is 0.6 and the field stays blank.
  struct Case {
    double dSecond;
    const char* pszShown;
  };
  for (const Case& c : {Case{2400.4, "2400.00"}, Case{2400.6, ""}}) {
    SCOPED_TRACE(c.dSecond);
    CRTruss* a = AddTruss("T", 0);
    CRTruss* b = AddTruss("T", 0);
    CRTrussPair* pa = AddPair(a, 0, 2400.0);
    CRTrussPair* pb = AddPair(b, 0, c.dSecond);
    auto page = Open(std::make_unique<CRTrussTopHat>(), {a, b});
    EXPECT_EQ(FieldText(*page, CRTrussTopHat::kIdSecond), c.pszShown);
    EXPECT_EQ(FieldText(*page, CRTrussTopHat::kIdFirst), "47.00");
    // The first dimension typed anew reaches both pairs; the second, untouched, stays each pair's own.
    vType(*page, CRTrussTopHat::kIdFirst, "52");
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
    EXPECT_EQ(pa->m_dR[0], 52);
    EXPECT_EQ(pb->m_dR[0], 52);
    EXPECT_EQ(pa->m_dR[1], 2400.0);
    // This guards against writing back what is merely displayed: in the first round the field
    // reads 2400.00 while this pair holds 2400.4, and OK must not level the two.
    EXPECT_EQ(pb->m_dR[1], c.dSecond);
  }
}

TEST_F(SpecialPagesTest, TopHatPairsOfTwoKindsCheckNoRadioUntilOneIsClicked) {
  CRTruss* a = AddTruss("T", 0);
  CRTruss* b = AddTruss("U", 0);
  CRTrussPair* pa = AddPair(a, 0, 2400);
  CRTrussPair* pb = AddPair(b, 1, 2400);
  auto page = Open(std::make_unique<CRTrussTopHat>(), {a, b});
  // Kinds 0 and 1 have no common answer, so neither radio is checked, and the fields and button
  // that depend on the kind are hidden or disabled until the user picks one.
  EXPECT_FALSE(page->m_pKind[0]->isChecked());
  EXPECT_FALSE(page->m_pKind[1]->isChecked());
  EXPECT_EQ(page->m_pPicture->nGetBitmapId(), CRTrussTopHat::kPictureNoKind);
  EXPECT_TRUE(page->GetDlgItem(CRTrussTopHat::kIdThird)->isHidden());
  EXPECT_TRUE(page->GetDlgItem(CRTrussTopHat::kIdFourth)->isHidden());
  EXPECT_FALSE(page->m_pComputed->isEnabled());
  // OK without a click keeps each pair's kind.
  page->OnOK();
  EXPECT_EQ(pa->m_nCode, 0);
  EXPECT_EQ(pb->m_nCode, 1);
  // click() emits clicked as a real press does, whereas setChecked would emit only toggled. The
  // same page then goes through OnOK a second time, and now the chosen kind overwrites both pairs.
  page->m_pKind[1]->click();
  EXPECT_EQ(page->m_pPicture->nGetBitmapId(), CRTrussTopHat::kPictureKind1);
  EXPECT_FALSE(page->GetDlgItem(CRTrussTopHat::kIdFourth)->isHidden());
  EXPECT_TRUE(page->GetDlgItem(CRTrussTopHat::kIdThird)->isHidden());
  page->OnOK();
  EXPECT_EQ(pa->m_nCode, 1);
  EXPECT_EQ(pb->m_nCode, 1);
}

TEST_F(SpecialPagesTest, TopHatDefaultsReadChangeAndReadAgain) {
  m_doc.vSetCommonShort(kCommonShortTopHatKind, 1);
  // Real 55 lies behind the second dimension and real 54 behind the first, as the checks after OK
  // show: typing 2650.5 changes 55, and emptying the first field sets 54 to 0.
  m_doc.vSetCommonDouble(55, 2500);
  m_doc.vSetCommonDouble(54, 47);
  {
    auto page = OpenDefaults(std::make_unique<CRTrussTopHat>());
    EXPECT_TRUE(page->m_pKind[1]->isChecked());
    EXPECT_EQ(FieldText(*page, CRTrussTopHat::kIdSecond), "2500.00");
    EXPECT_TRUE(page->m_pComputed->isEnabled());
    vType(*page, CRTrussTopHat::kIdSecond, "2650.5");
    vType(*page, CRTrussTopHat::kIdFirst, "");  // an emptied field stores 0
    page->m_pKind[0]->click();
    page->OnOK();
  }
  EXPECT_EQ(m_doc.dGetCommonDouble(55), 2650.5);
  EXPECT_EQ(m_doc.dGetCommonDouble(54), 0);
  EXPECT_EQ(m_doc.nGetCommonShort(kCommonShortTopHatKind), 0);
  // A new page can know the values only from the document, so this proves they were stored there
  // and not just kept in the first page's controls.
  auto again = OpenDefaults(std::make_unique<CRTrussTopHat>());
  EXPECT_EQ(FieldText(*again, CRTrussTopHat::kIdSecond), "2650.50");
  EXPECT_TRUE(again->m_pKind[0]->isChecked());
}

// ---------------------------------------------------------------- metal-web joist

TEST_F(SpecialPagesTest, JoistEndTypesThatDifferStayEachJoistsOwn) {
  CRTruss* a = AddTruss("J", kMainTypeJoist);
  CRTruss* b = AddTruss("J", kMainTypeJoist);
  CRTruss* c = AddTruss("J", kMainTypeJoist);
  // The odd one out is last, so comparing only the first two joists would wrongly show type 1. The
  // second end is 1 for all three and must still show, because each end is judged separately.
  const int types[3] = {1, 1, 2};
  CRTruss* joists[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    joists[i]->m_nJoistEnd[0] = types[i];
    joists[i]->m_nJoistEnd[1] = 1;
    joists[i]->m_bJoistFlag[0] = false;
    joists[i]->m_nJoistHeight = 10;
  }
  auto page = Open(std::make_unique<CRTrussKronfelt>(), {a, b, c});
  EXPECT_EQ(page->m_pEndType[0]->currentIndex(), -1);
  EXPECT_EQ(page->m_pEndType[1]->currentIndex(), 1);
  EXPECT_EQ(page->m_pDepth->currentData().toInt(), 10);
  // Mixed sub-types: no rafter-end choice.
  EXPECT_TRUE(page->m_pRafterEnd[0]->isHidden());
  // All three joists have sub-type 0, for which four end types are offered; sub-type 1 offers
  // three.
  EXPECT_EQ(page->m_pEndType[0]->count(), 4);
  page->m_pEndFlag[0]->setChecked(true);
  // Depths are looked up by the value stored with the item, not by position, so the test does not
  // depend on the order of the list. findData returns -1 for a value that is not offered, which
  // would clear the choice.
  page->m_pDepth->setCurrentIndex(page->m_pDepth->findData(14));
  page->OnOK();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(joists[i]->m_nJoistEnd[0], types[i]) << i;
    EXPECT_TRUE(joists[i]->m_bJoistFlag[0]) << i;  // every end here has a type
    EXPECT_EQ(joists[i]->m_nJoistHeight, 14) << i;
  }
}

TEST_F(SpecialPagesTest, JoistsOfSubTypeOneOfferThreeEndTypesAndTheRafterEnds) {
  CRTruss* a = AddTruss("J", kMainTypeJoist, 1);
  CRTruss* b = AddTruss("K", kMainTypeJoist, 1);
  auto page = Open(std::make_unique<CRTrussKronfelt>(), {a, b});
  EXPECT_EQ(page->m_pEndType[0]->count(), 3);
  EXPECT_FALSE(page->m_pRafterEnd[0]->isHidden());
  // Both ends alike: end 2 follows end 1.
  page->m_pBothEnds->setChecked(true);
  page->m_pEndType[0]->setCurrentIndex(0);
  // Called by hand because setCurrentIndex emits currentIndexChanged but not activated, so the
  // test need not rely on which signal the page listens to. The rule copies end 1's index to end 2
  // and locks the controls that no longer have a say.
  page->vApplyBothEndsRule();
  EXPECT_EQ(page->m_pEndType[1]->currentIndex(), 0);
  EXPECT_FALSE(page->m_pEndType[1]->isEnabled());
  EXPECT_FALSE(page->m_pRafterEnd[0]->isEnabled());
  page->OnOK();
  EXPECT_EQ(a->m_nJoistEnd[1], 0);
  EXPECT_FALSE(b->m_bJoistFlag[0]);
}

TEST_F(SpecialPagesTest, JoistDefaultsConvertCodesClampAndRefuse) {
  // The project stores codes, not list positions: code 4 is index 2 and code 5 is index 3. In
  // property mode the truss holds the index itself, so the conversion belongs to defaults mode
  // only.
  m_doc.vSetCommonShort(CRTrussKronfelt::kCommonEndCode[0], 4);
  m_doc.vSetCommonShort(CRTrussKronfelt::kCommonEndCode[1], 3);
  m_doc.vSetCommonShort(kCommonShortKronfeltDepth, 8);
  auto page = OpenDefaults(std::make_unique<CRTrussKronfelt>());
  EXPECT_EQ(page->m_pEndType[0]->currentIndex(), 2);  // code 4 shows index 2
  EXPECT_TRUE(page->m_pEndFlag[0]->isHidden());
  EXPECT_FALSE(page->m_pFlagsOn->isHidden());
  page->m_pEndType[1]->setCurrentIndex(3);
  page->m_pSwitch->setChecked(true);
  // Three values just past their limits, treated in two ways. 332 and 4100 do not stop OK and end
  // up stored as 333 and 4000, while 151 makes bCanClose fail.
  vType(*page, CRTrussKronfelt::kIdMin333, "332");
  vType(*page, CRTrussKronfelt::kIdMax4000, "4100");
  vType(*page, CRTrussKronfelt::kIdMax150, "151");
  page->m_pText23->setText("Box %");
  // Above 150 mm refuses OK, named in its field, which now shows the limit.
  EXPECT_FALSE(page->bCanClose());
  EXPECT_EQ(page->nGetRefusedControl(), CRTrussKronfelt::kIdMax150);
  EXPECT_EQ(FieldText(*page, CRTrussKronfelt::kIdMax150), "150");
  // The second attempt passes without any typing, because the refusal has already replaced 151
  // with 150 in the field.
  ASSERT_TRUE(page->bCanClose());
  page->OnOK();
  // Code 4 was read as index 2 and must come back as 4; storing the bare index would change the
  // project although the user never touched this end.
  EXPECT_EQ(m_doc.nGetCommonShort(CRTrussKronfelt::kCommonEndCode[0]), 4);  // left as it was
  EXPECT_EQ(m_doc.nGetCommonShort(CRTrussKronfelt::kCommonEndCode[1]), 5);  // index 3 is code 5
  EXPECT_EQ(m_doc.nGetCommonShort(CRTrussKronfelt::kCommonMin333), 333);
  EXPECT_EQ(m_doc.nGetCommonShort(CRTrussKronfelt::kCommonMax4000), 4000);
  EXPECT_EQ(m_doc.nGetCommonShort(CRTrussKronfelt::kCommonSwitch), 1);
  EXPECT_EQ(m_doc.dGetCommonDouble(CRTrussKronfelt::kCommonMax150), 150);
  EXPECT_EQ(m_doc.sGetCommonString(kCommonTextCassetteName), "Box %");
  auto again = OpenDefaults(std::make_unique<CRTrussKronfelt>());
  EXPECT_EQ(again->m_pEndType[1]->currentIndex(), 3);
  EXPECT_TRUE(again->m_pSwitch->isChecked());
  EXPECT_EQ(FieldText(*again, CRTrussKronfelt::kIdMin333), "333");
}

TEST_F(SpecialPagesTest, JoistLimitFieldsAreSetToTheirLimitWhenLeft) {
  // bHundredths sets the switch, which decides which limit field is visible: on for kIdMin333, off
  // for kIdMax14. pszTold is looked for inside the message, so the rest of its wording is free to
  // change.
  struct Case {
    bool bHundredths;
    int nField;
    const char* pszTyped;
    const char* pszAfter;
    const char* pszTold;  // empty: no message
  };
  // Both limits are inclusive. For the minimum, 332 and an empty field become 333 while 400 stays;
  // for the maximum, 15 becomes 14 and 14 itself passes without a message.
  const Case cases[] = {
      {true, CRTrussKronfelt::kIdMin333, "332", "333", "333"}, {true, CRTrussKronfelt::kIdMin333, "", "333", "333"},
      {true, CRTrussKronfelt::kIdMin333, "400", "400", ""},    {false, CRTrussKronfelt::kIdMax14, "15", "14", "14 mm"},
      {false, CRTrussKronfelt::kIdMax14, "14", "14", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszTyped) + " in " + std::to_string(c.nField));
    // The message record is shared by all rounds, so without clearing it the count of exactly one
    // would fail from the second round on.
    m_messages.vClear();
    auto page = OpenDefaults(std::make_unique<CRTrussKronfelt>());
    page->m_pSwitch->setChecked(c.bHundredths);
    page->vApplySwitchRule();
    EXPECT_FALSE(page->GetDlgItem(c.nField)->isHidden());
    vType(*page, c.nField, c.pszTyped);
    page->vOnLeaveLimitField();
    EXPECT_EQ(FieldText(*page, c.nField), c.pszAfter);
    if (*c.pszTold) {
      // ASSERT rather than EXPECT, because the next line takes front(), which is undefined on an
      // empty record.
      ASSERT_EQ(m_messages.Records().size(), 1u);
      EXPECT_GE(m_messages.Records().front().sText.Find(c.pszTold), 0) << m_messages.Records().front().sText.c_str();
    } else {
      EXPECT_TRUE(m_messages.Records().empty());
    }
  }
}

TEST_F(SpecialPagesTest, JoistDepthButtonGivesEveryJoistTheDepthAndCancelGivesItBack) {
  CRTruss* a = AddTruss("J", kMainTypeJoist);
  CRTruss* other = AddTruss("K", kMainTypeJoist, 1);
  CRTruss* plain = AddTruss("P", 0);
  a->m_nJoistHeight = 8;
  other->m_nJoistHeight = 12;
  plain->m_nJoistHeight = 0;
  // Only one joist is selected. The second has another mark and another sub-type and is reachable
  // only through the document, and the third truss is no joist, so its depth must stay 0.
  auto page = Open(std::make_unique<CRTrussKronfelt>(), {a});
  page->m_pDepth->setCurrentIndex(-1);
  // With no depth chosen there is nothing to apply, and the call reports that by returning false.
  EXPECT_FALSE(page->bApplyDepthToAllJoists());
  page->m_pDepth->setCurrentIndex(page->m_pDepth->findData(16));
  page->m_pDepthButton->click();
  // The button writes to the trusses at once, before OK.
  EXPECT_EQ(a->m_nJoistHeight, 16);
  EXPECT_EQ(other->m_nJoistHeight, 16);
  EXPECT_EQ(plain->m_nJoistHeight, 0);
  page->OnCancel();
  // Cancel must return 8 to one joist and 12 to the other, so the former depth has to be
  // remembered per joist; a single saved value would not do.
  EXPECT_EQ(a->m_nJoistHeight, 8);
  EXPECT_EQ(other->m_nJoistHeight, 12);
}

// ---------------------------------------------------------------- wall panel

TEST_F(SpecialPagesTest, WallPanelHeightsAgreeWithinATenth) {
  // Against 2400.05, the value 2400.12 is 0.07 away and counts as equal, so the first panel's
  // height shows. 2400.2 is 0.15 away and leaves the field blank. The same-mark panel's 2000 takes
  // no part in the comparison.
  struct Case {
    double dOther;
    const char* pszShown;
  };
  for (const Case& c : {Case{2400.12, "2400.05"}, Case{2400.2, ""}}) {
    SCOPED_TRACE(c.dOther);
    CRTruss* a = AddTruss("W", kMainTypeWallPanel);
    CRTruss* b = AddTruss("W", kMainTypeWallPanel);
    CRTruss* same = AddTruss("W", kMainTypeWallPanel);
    a->m_dPanelHeight = 2400.05;
    b->m_dPanelHeight = c.dOther;
    same->m_dPanelHeight = 2000;
    a->m_nPanelLinkType[0] = b->m_nPanelLinkType[0] = same->m_nPanelLinkType[0] = 1;
    auto page = Open(std::make_unique<CRTrussWallPanel>(), {a, b}, {same});
    EXPECT_EQ(FieldText(*page, CRTrussWallPanel::kIdHeight), c.pszShown);
    // Untouched, nothing is written back, not even rounded.
    page->OnOK();
    EXPECT_EQ(a->m_dPanelHeight, 2400.05);
    EXPECT_EQ(b->m_dPanelHeight, c.dOther);
    // A typed height reaches the trusses sharing the mark; an end's link kind does not.
    vType(*page, CRTrussWallPanel::kIdHeight, "2700");
    page->m_pLinkType[0]->setCurrentIndex(page->m_pLinkType[0]->findData(4));
    page->vOnLinkKindChanged(0);
    page->OnOK();
    EXPECT_EQ(a->m_dPanelHeight, 2700);
    EXPECT_EQ(same->m_dPanelHeight, 2700);
    EXPECT_EQ(a->m_nPanelLinkType[0], 4);
    EXPECT_EQ(same->m_nPanelLinkType[0], 1);
  }
}

TEST_F(SpecialPagesTest, WallPanelSubTypesChooseHeightAndTopChordItems) {
  struct Case {
    short nSubA, nSubB;
    bool bHeightShown;
    int nTopChordItems;
    bool bRedTCEnabled;
    bool bLevelShown;
  };
  // A mixed selection is not simply one kind or the other: height and level are both hidden, yet a
  // single sub-type 0 panel is enough to keep three top chord items and the enabled check box.
  // Only when both panels are sub-type 1 does the list shrink to two.
  for (const Case& c :
       {Case{0, 0, true, 3, true, false}, Case{0, 1, false, 3, true, false}, Case{1, 1, false, 2, false, true}}) {
    SCOPED_TRACE(c.nSubB + 10 * c.nSubA);
    CRTruss* a = AddTruss("W", kMainTypeWallPanel, c.nSubA);
    CRTruss* b = AddTruss("V", kMainTypeWallPanel, c.nSubB);
    auto page = Open(std::make_unique<CRTrussWallPanel>(), {a, b});
    EXPECT_EQ(!page->GetDlgItem(CRTrussWallPanel::kIdHeight)->isHidden(), c.bHeightShown);
    EXPECT_EQ(page->m_pNumTC->count(), c.nTopChordItems);
    EXPECT_EQ(page->m_pRedTC->isEnabled(), c.bRedTCEnabled);
    EXPECT_EQ(!page->GetDlgItem(CRTrussWallPanel::kIdLevel)->isHidden(), c.bLevelShown);
    EXPECT_EQ(!page->m_pFixedLevel->isHidden(), c.bLevelShown);
  }
}

TEST_F(SpecialPagesTest, WallPanelLevelOfSubTypeOnePanels) {
  CRTruss* a = AddTruss("W", kMainTypeWallPanel, 1);
  CRTruss* b = AddTruss("W", kMainTypeWallPanel, 1);
  CRTruss* same = AddTruss("W", kMainTypeWallPanel, 1);
  // The levels differ by 0.007, so they agree and show as 250.0. The field is coarser than the
  // stored value, which is why an untouched field must not be written back.
  a->m_dCeilHeight = 250.005;
  b->m_dCeilHeight = 250.012;
  a->m_bCeilRelative = true;
  b->m_bCeilRelative = false;
  // This panel's different level and flag neither blank the field nor decide the check box, since
  // it is not selected. It still receives whatever the user changes, as the last loop checks.
  same->m_dCeilHeight = 100;
  same->m_bCeilRelative = false;
  auto page = Open(std::make_unique<CRTrussWallPanel>(), {a, b}, {same});
  EXPECT_EQ(FieldText(*page, CRTrussWallPanel::kIdLevel), "250.0") << "within a hundredth";
  EXPECT_EQ(page->m_pFixedLevel->checkState(), Qt::PartiallyChecked);
  page->OnOK();
  EXPECT_EQ(b->m_dCeilHeight, 250.012) << "untouched";
  EXPECT_TRUE(a->m_bCeilRelative);
  EXPECT_FALSE(b->m_bCeilRelative);
  vType(*page, CRTrussWallPanel::kIdLevel, "300");
  page->m_pFixedLevel->setCheckState(Qt::Checked);
  page->OnOK();
  for (CRTruss* t : {a, b, same}) {
    EXPECT_EQ(t->m_dCeilHeight, 300);
    EXPECT_TRUE(t->m_bCeilRelative);
  }
}

TEST_F(SpecialPagesTest, WallPanelLinkKindsSetToleranceAndCorner) {
  // These project values fill in when a link kind is picked: kind 2 takes the tolerance 12.5, and
  // kind 3 takes corner 3 and opens the corner size field.
  m_doc.vSetCommonDouble(kCommonRealWallPanelTolerance, 12.5);
  m_doc.vSetCommonShort(kCommonShortWallPanelCorner, 3);
  CRTruss* a = AddTruss("W", kMainTypeWallPanel);
  auto page = Open(std::make_unique<CRTrussWallPanel>(), {a});
  page->m_pLinkType[0]->setCurrentIndex(page->m_pLinkType[0]->findData(2));
  page->vOnLinkKindChanged(0);
  EXPECT_EQ(FieldText(*page, CRTrussWallPanel::kIdTolerance[0]), "12.50");
  page->m_pLinkType[1]->setCurrentIndex(page->m_pLinkType[1]->findData(3));
  page->vOnLinkKindChanged(1);
  EXPECT_EQ(page->m_pCorner[1]->currentIndex(), 3);
  EXPECT_TRUE(page->GetDlgItem(CRTrussWallPanel::kIdCornerSize[1])->isEnabled());
  // Corner pictures are numbered in sequence from kCornerPictures, so the corner's list index is
  // added to the base id.
  EXPECT_EQ(page->m_pCornerPicture[1]->nGetBitmapId(), CRTrussWallPanel::kCornerPictures + 3);
  vType(*page, CRTrussWallPanel::kIdCornerSize[1], "90");
  page->OnOK();
  EXPECT_EQ(a->m_nPanelLinkType[0], 2);
  EXPECT_EQ(a->m_dPanelTolerance[0], 12.5);
  EXPECT_EQ(a->m_nPanelLinkType[1], 3);
  EXPECT_EQ(a->m_nPanelCorner[1], 3);
  EXPECT_EQ(a->m_dPanelCorner[1], 90);
}

TEST_F(SpecialPagesTest, WallPanelLinkKindReachesTheLinkedPanelMirrored) {
  m_doc.vSetCommonDouble(kCommonRealWallPanelTolerance, 8);
  m_doc.vSetCommonShort(kCommonShortWallPanelCorner, 2);
  CRTruss* a = AddTruss("W", kMainTypeWallPanel);
  CRTruss* b = AddTruss("V", kMainTypeWallPanel);
  a->m_pntEnd[0] = CGPoint(0, 0, 0);
  a->m_pntEnd[1] = CGPoint(3000, 0, 0);
  // The offset of 0.3 by 0.2 is about 0.36 mm, so this end still counts as the one meeting the
  // first panel. Which end of the neighbour is changed depends on position, not on the end's
  // index.
  b->m_pntEnd[0] = CGPoint(3000.3, 0.2, 0);  // its start, within half a millimetre
  b->m_pntEnd[1] = CGPoint(3000, 4000, 0);
  a->m_pLink[1] = b;
  a->m_nLinkType[1] = 10;
  // A corner other than 0 is set beforehand so that the reset at the joined end can be seen.
  b->m_nPanelCorner[0] = 4;
  auto page = Open(std::make_unique<CRTrussWallPanel>(), {a});
  page->m_pLinkType[1]->setCurrentIndex(page->m_pLinkType[1]->findData(3));
  page->vOnLinkKindChanged(1);
  page->OnOK();
  EXPECT_EQ(a->m_nPanelLinkType[1], 3);
  EXPECT_EQ(a->m_nPanelCorner[1], 2);
  // The mirror is not a copy: kind 3 on the selected panel gives its neighbour kind 2, with the
  // project's tolerance of 8 and no corner. The neighbour's far end keeps kind 1.
  EXPECT_EQ(b->m_nPanelLinkType[0], 2);
  EXPECT_EQ(b->m_dPanelTolerance[0], 8);
  EXPECT_EQ(b->m_nPanelCorner[0], 0);
  EXPECT_EQ(b->m_nPanelLinkType[1], 1);
}

TEST_F(SpecialPagesTest, WallPanelHorizontalSpacingIndeterminateKeepsEachFlag) {
  CRTruss* a = AddTruss("W", kMainTypeWallPanel);
  CRTruss* b = AddTruss("W", kMainTypeWallPanel);
  a->m_bHorSpacing = true;
  b->m_bHorSpacing = false;
  a->m_dHorSpacing[0] = 700;
  b->m_dHorSpacing[0] = 900;
  auto page = Open(std::make_unique<CRTrussWallPanel>(), {a, b});
  // An indeterminate box means "leave each flag alone", but it does not hold back the spacing
  // values, which are written by their own rule.
  EXPECT_EQ(page->m_pHorSpacing->checkState(), Qt::PartiallyChecked);
  vType(*page, CRTrussWallPanel::kIdHorSpacingValue[0], "0");  // not above 0: kept
  vType(*page, CRTrussWallPanel::kIdHorSpacingValue[1], "650");
  page->OnOK();
  EXPECT_TRUE(a->m_bHorSpacing);
  EXPECT_FALSE(b->m_bHorSpacing);
  EXPECT_EQ(a->m_dHorSpacing[0], 700);
  EXPECT_EQ(b->m_dHorSpacing[0], 900);
  EXPECT_EQ(a->m_dHorSpacing[1], 650);
  EXPECT_EQ(b->m_dHorSpacing[1], 650);
}

TEST_F(SpecialPagesTest, WallPanelDefaultsReadChangeAndReadAgain) {
  m_doc.vSetCommonDouble(kCommonRealLastPanelHeight, 2400);
  // Two settings share one list: a stored 2 together with the overlap flag shows as choice 3.
  // Picking choice 1 therefore has to store 1 and clear the flag as well. The web setting is
  // offset too, with a stored 2 shown at index 1.
  m_doc.vSetCommonShort(kCommonShortWallPanelTopChords, 2);
  m_doc.vSetCommonBool(kCommonBoolWallPanelOverlapTopChord, 1);
  m_doc.vSetCommonShort(kCommonShortWallPanelAutoWeb, 2);
  m_doc.vSetCommonDouble(CRTrussWallPanel::kCommonLevels + 4, 812.34567);
  {
    auto page = OpenDefaults(std::make_unique<CRTrussWallPanel>());
    EXPECT_EQ(FieldText(*page, CRTrussWallPanel::kIdHeight), "2400.00");
    EXPECT_EQ(page->m_pNumTC->currentData().toInt(), 3);
    EXPECT_EQ(page->m_pAutoWeb->currentIndex(), 1);
    EXPECT_TRUE(page->m_pLinkType[0]->isHidden());
    EXPECT_FALSE(page->m_pLevels->isHidden());
    EXPECT_EQ(page->m_pLevels->item(4, 0)->text(), "812.346");
    EXPECT_EQ(page->m_pLevels->item(0, 0)->text(), "0");
    // Level cells are brought to whole, non-negative numbers: 12.7 is cut to 12, not rounded to
    // 13, while -5 and "abc" both become 0. None of them refuses OK.
    page->m_pLevels->item(0, 0)->setText("12.7");
    page->m_pLevels->item(1, 0)->setText("-5");
    page->m_pLevels->item(2, 0)->setText("abc");
    page->m_pLevels->item(3, 0)->setText("300");
    page->m_pNumTC->setCurrentIndex(page->m_pNumTC->findData(1));
    vType(*page, CRTrussWallPanel::kIdHeight, "-1");   // not above 0: kept
    vType(*page, CRTrussWallPanel::kIdEndHeight, "");  // empty: 0
    page->OnOK();
  }
  EXPECT_EQ(m_doc.dGetCommonDouble(CRTrussWallPanel::kCommonLevels), 12);
  EXPECT_EQ(m_doc.dGetCommonDouble(CRTrussWallPanel::kCommonLevels + 1), 0);
  EXPECT_EQ(m_doc.dGetCommonDouble(CRTrussWallPanel::kCommonLevels + 2), 0);
  EXPECT_EQ(m_doc.dGetCommonDouble(CRTrussWallPanel::kCommonLevels + 3), 300);
  EXPECT_EQ(m_doc.nGetCommonShort(kCommonShortWallPanelTopChords), 1);
  EXPECT_EQ(m_doc.bGetCommonBool(kCommonBoolWallPanelOverlapTopChord), 0);
  EXPECT_EQ(m_doc.dGetCommonDouble(kCommonRealLastPanelHeight), 2400);
  EXPECT_EQ(m_doc.dGetCommonDouble(CRTrussWallPanel::kCommonEndHeight), 0);
  auto again = OpenDefaults(std::make_unique<CRTrussWallPanel>());
  EXPECT_EQ(again->m_pNumTC->currentData().toInt(), 1);
  EXPECT_EQ(again->m_pLevels->item(3, 0)->text(), "300");
}

// ---------------------------------------------------------------- floor truss and rim joist

TEST_F(SpecialPagesTest, FloorTrussRecordsAgreeWithinATenthAndKeepTheirKinds) {
  CRTruss* a = AddTruss("F", kMainTypeFloorTruss);
  CRTruss* b = AddTruss("F", kMainTypeFloorTruss);
  CRTruss* same = AddTruss("F", kMainTypeFloorTruss);
  // References into the trusses' own load records, so after OK they show what the page wrote
  // without being fetched again.
  CRFloorTrussData& ra = a->pGetLoads()->m_FloorTruss;
  CRFloorTrussData& rb = b->pGetLoads()->m_FloorTruss;
  ra.dHeight = 400.05;
  rb.dHeight = 400.12;
  ra.bBayLengthType = true;
  rb.bBayLengthType = false;
  // This page is given its trusses in the constructor as well as through the sheet data, and both
  // lists must name the same ones. The same-mark truss arrives only through the sheet data.
  auto page = Open(std::make_unique<CRFloorTrussProp>(std::vector<CRTruss*>{a, b}), {a, b}, {same});
  EXPECT_EQ(FieldText(*page, CRFloorTrussProp::kIdHeight), "400.05");
  EXPECT_FALSE(page->m_pKind[0]->isChecked());
  EXPECT_FALSE(page->m_pKind[1]->isChecked());
  EXPECT_TRUE(page->GetDlgItem(CRFloorTrussProp::kIdEndHeight)->isHidden());
  vType(*page, CRFloorTrussProp::kIdFixedBay, "450");
  page->OnOK();
  EXPECT_EQ(ra.dHeight, 400.05);
  EXPECT_EQ(rb.dHeight, 400.12);
  EXPECT_TRUE(ra.bBayLengthType);
  EXPECT_FALSE(rb.bBayLengthType);
  EXPECT_EQ(rb.dFixedBayLength, 450);
  EXPECT_EQ(same->pGetLoads()->m_FloorTruss.dFixedBayLength, 450);
}

TEST_F(SpecialPagesTest, FloorTrussPictureFollowsKindAndLimit) {
  CRTruss* a = AddTruss("F", kMainTypeFloorTruss);
  CRFloorTrussData& r = a->pGetLoads()->m_FloorTruss;
  // The height of 400 is above the limit of 320, which gives the short-bay picture. Once the limit
  // is typed as 450 the height lies below it and the plain fixed-bay picture is due.
  r.dHeight = 400;
  r.dVerticalsLimit = 320;
  r.bBayLengthType = true;
  auto page = Open(std::make_unique<CRFloorTrussProp>(std::vector<CRTruss*>{a}), {a});
  EXPECT_EQ(page->m_pPicture->nGetBitmapId(), CRFloorTrussProp::kPictureFixedBayShort);
  EXPECT_FALSE(page->m_pDirection->isEnabled());
  vType(*page, CRFloorTrussProp::kIdVerticalsLimit, "450");
  page->vApplyPictureRule();
  EXPECT_EQ(page->m_pPicture->nGetBitmapId(), CRFloorTrussProp::kPictureFixedBay);
  page->m_pKind[1]->click();
  EXPECT_TRUE(page->m_pDirection->isEnabled());
  page->m_pKind[0]->click();
  EXPECT_FALSE(page->m_pDirection->isEnabled());
}

TEST_F(SpecialPagesTest, FloorTrussDefaultsReadChangeAndReadAgain) {
  // Floor truss defaults come from two places: the end height is a common real, while height and
  // kind sit in the floor truss settings. Both have to survive OK.
  m_doc.vSetCommonDouble(CRFloorTrussProp::kCommonEndHeight, 120);
  {
    auto page = std::make_unique<CRFloorTrussProp>(m_doc);
    page->bInitialize();
    EXPECT_EQ(FieldText(*page, CRFloorTrussProp::kIdHeight), "400.00");
    EXPECT_EQ(FieldText(*page, CRFloorTrussProp::kIdEndHeight), "120");
    vType(*page, CRFloorTrussProp::kIdHeight, "350");
    vType(*page, CRFloorTrussProp::kIdEndHeight, "-40");
    page->m_pKind[1]->click();
    page->OnOK();
  }
  EXPECT_EQ(m_doc.pGetFloorTrussSettings()->dHeight, 350);
  EXPECT_FALSE(m_doc.pGetFloorTrussSettings()->bBayLengthType);
  // A negative end height is stored as typed, unlike the wall panel's height, where a value not
  // above 0 is ignored.
  EXPECT_EQ(m_doc.dGetCommonDouble(CRFloorTrussProp::kCommonEndHeight), -40);
  auto again = std::make_unique<CRFloorTrussProp>(m_doc);
  again->bInitialize();
  EXPECT_EQ(FieldText(*again, CRFloorTrussProp::kIdHeight), "350.00");
  EXPECT_TRUE(again->m_pKind[1]->isChecked());
}

TEST_F(SpecialPagesTest, RimJoistEndKindGoesOneJoistDeepMirrored) {
  CRTruss* a = AddTruss("R", kMainTypeRimJoist);
  CRTruss* b = AddTruss("S", kMainTypeRimJoist);
  a->m_pntEnd[0] = CGPoint(0, 0, 0);
  a->m_pntEnd[1] = CGPoint(3000, 0, 0);
  // The neighbour starts exactly where the selected joist ends, so its end 0 is the one that must
  // follow.
  b->m_pntEnd[0] = CGPoint(3000, 0, 0);
  b->m_pntEnd[1] = CGPoint(3000, 3000, 0);
  a->m_pLink[1] = b;
  a->m_nLinkType[1] = 10;
  auto page = Open(std::make_unique<CRRimJoistProp>(std::vector<CRTruss*>{a}), {a});
  page->m_pEndKind[1]->setCurrentIndex(page->m_pEndKind[1]->findData(2));
  page->OnOK();
  EXPECT_EQ(a->pGetLoads()->m_RimJoist.nEndType[1], 2);
  // Kind 2 on one side of the joint is kind 3 on the other. The neighbour's far end keeps 1, so
  // the change does not run on along a chain of linked joists.
  EXPECT_EQ(b->pGetLoads()->m_RimJoist.nEndType[0], 3);
  EXPECT_EQ(b->pGetLoads()->m_RimJoist.nEndType[1], 1);
}

TEST_F(SpecialPagesTest, RimJoistDefaultsShowOnlyHeightAndSpacing) {
  {
    auto page = std::make_unique<CRRimJoistProp>(m_doc);
    page->bInitialize();
    // End kinds belong to a particular joist's ends, and the project's defaults have no such ends
    // to describe.
    EXPECT_TRUE(page->m_pEndKind[0]->isHidden());
    EXPECT_TRUE(page->m_pEndKind[1]->isHidden());
    EXPECT_EQ(FieldText(*page, CRRimJoistProp::kIdSpacing), "600.00");
    vType(*page, CRRimJoistProp::kIdSpacing, "450");
    vType(*page, CRRimJoistProp::kIdHeight, "2l9");  // a letter l: refused, named
    EXPECT_FALSE(page->bCanClose());
    EXPECT_EQ(page->nGetRefusedControl(), CRRimJoistProp::kIdHeight);
    vType(*page, CRRimJoistProp::kIdHeight, "240");
    // After the correction the page can close, and the spacing typed before the refusal is still
    // there to be stored.
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
  }
  EXPECT_EQ(m_doc.pGetRimJoistSettings()->dSpacing, 450);
  EXPECT_EQ(m_doc.pGetRimJoistSettings()->dHeight, 240);
}

// ---------------------------------------------------------------- design status

TEST_F(SpecialPagesTest, AChangedValueDropsTheDesignOfThatTrussOnly) {
  CRTruss* panel = AddTruss("W", kMainTypeWallPanel);
  CRTruss* panelKept = AddTruss("V", kMainTypeWallPanel);
  CRTruss* floor = AddTruss("F", kMainTypeFloorTruss);
  CRTruss* floorKept = AddTruss("F", kMainTypeFloorTruss);
  // Every design starts at status 3, and a dropped one reads 1. In each selection one truss
  // already holds 450, so typing 450 changes only the other: what counts is whether the stored
  // value changes, not whether the field was written.
  for (CRTruss* t : {panel, panelKept, floor, floorKept}) t->m_nDesignStatus = 3;
  panel->m_dPanelSpacing = 600;
  panelKept->m_dPanelSpacing = 450;
  floor->pGetLoads()->m_FloorTruss.dFixedBayLength = 500;
  floorKept->pGetLoads()->m_FloorTruss.dFixedBayLength = 450;
  {
    auto page = Open(std::make_unique<CRTrussWallPanel>(), {panel, panelKept});
    vType(*page, CRTrussWallPanel::kIdSpacing, "450");
    page->OnOK();
  }
  {
    // The wall panel page is already gone here, as this Open replaces the sheet data it was
    // attached to.
    auto page = Open(std::make_unique<CRFloorTrussProp>(std::vector<CRTruss*>{floor, floorKept}), {floor, floorKept});
    vType(*page, CRFloorTrussProp::kIdFixedBay, "450");
    page->OnOK();
  }
  EXPECT_EQ(panel->m_nDesignStatus, 1) << "its spacing changed";
  EXPECT_EQ(panelKept->m_nDesignStatus, 3) << "it had that spacing already";
  EXPECT_EQ(floor->m_nDesignStatus, 1);
  EXPECT_EQ(floorKept->m_nDesignStatus, 3);
}

TEST_F(SpecialPagesTest, TheDepthButtonDropsDesignsOnlyWhenTheSheetIsConfirmed) {
  CRTruss* a = AddTruss("J", kMainTypeJoist);
  a->m_nJoistHeight = 8;
  a->m_nDesignStatus = 3;
  // Cancel has to come first: it restores depth 8 and leaves status 3, so the confirmed round
  // starts from the same state. The other way round, the joist would already be 12 deep.
  for (bool bConfirm : {false, true}) {
    SCOPED_TRACE(bConfirm);
    auto page = Open(std::make_unique<CRTrussKronfelt>(), {a});
    page->m_pDepth->setCurrentIndex(page->m_pDepth->findData(12));
    page->m_pDepthButton->click();
    EXPECT_EQ(a->m_nDesignStatus, 3) << "nothing is final before OK";
    if (bConfirm)
      page->OnOK();
    else
      page->OnCancel();
    EXPECT_EQ(a->m_nJoistHeight, bConfirm ? 12 : 8);
    EXPECT_EQ(a->m_nDesignStatus, bConfirm ? 1 : 3);
  }
}

}  // namespace
