// The program preference sheet's project pages: drawing (project texts,
// quantity multiplier, truss sets with the moving of trusses out of removed
// sets, the text table and its row labels), metal work, bracing and battens.
// Each page reads the project, changes it and reads it again; a value the
// page refuses is named and kept out; Cancel leaves the project file as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bracing/brace_settings.h"
#include "dialogs/bracing_types_dlg.h"
#include "dialogs/prefs/pref_hip.h"
#include "dialogs/prefs/pref_infill.h"
#include "dialogs/prefs/pref_littra.h"
#include "dialogs/prefs/pref_stub.h"
#include "dialogs/prefs/pref_valley.h"
#include "dialogs/prefs/prog_pref.h"
#include "dialogs/prefs/truss_pref.h"
#include "dialogs/truss_steel_beam_plate_page.h"
#include "dialogs_support.h"
#include "document/numbered_settings.h"
#include "document/project_data.h"
#include "exchange/formats.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/reports.h"
#include "platform/service.h"
#include "pref_support.h"
#include "printing/records/print_records.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "util/host.h"
#include "walls/macro_manager.h"
#include "widgets/parsed_edit.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;

// Gives the comparisons a std::string, so that a failing EXPECT_EQ prints both texts readably and
// string literals can be compared directly.
std::string S(const CString& s) { return s.str(); }

// Fixture for the page tests. Most tests follow one cycle: write values straight into m_doc, open
// a page on it, change its widgets, call bCanClose and OnOK by hand, then check m_doc and open a
// second page to see the values come back. Messages the pages raise are collected in m_messages,
// and vThen queues what to do in the next modal dialog.
class PrefPagesTest : public DialogTest {
 protected:
  // RememberedPage hands out a reference to a value that outlives a single sheet, and some tests
  // below set it to 2 or 4. Resetting it here keeps a test's start page independent of which tests
  // ran before it.
  PrefPagesTest() { CRPrefSheet::RememberedPage() = 0; }

  // Builds a page alone, without its sheet, and runs its initialisation as a dialog would. Nothing
  // is stored unless the test calls OnOK. Tests that must set a callback before initialisation
  // don't use this helper; they construct the page and call bInitialize themselves.
  template <class T>
  std::unique_ptr<T> Open() {
    auto p = std::make_unique<T>(m_doc);
    p->bInitialize();
    return p;
  }
  template <class T>
  static T* PageOf(CDialog& dlg) {
    return preftest::PageOf<T>(dlg);
  }
  std::vector<BYTE> ProjectBytes() { return preftest::ProjectBytes(m_doc); }
  // Puts a truss into the project's array as a raw pointer; the returned pointer stays usable for
  // checks after the page has run. The quantity is locked unless asked otherwise, because an
  // unlocked quantity makes the page ask a question when sets are switched off.
  CRTruss* AddTruss(const char* pszMark, int nSet, bool bLocked = true) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    p->m_nGroup = static_cast<short>(nSet);
    p->vLockQuantity(bLocked);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // Adds a basic truss whose counts are given as pairs of set number and count: {{1, 5}, {3, 2}}
  // means five in set 1 and two in set 3. Sets not named get no call.
  CRBasicTruss* AddBasic(const char* pszMark, std::vector<std::pair<int, int>> counts) {
    auto* p = new CRBasicTruss(&m_doc, CRTrussKind(0, 0));
    p->m_sMark = pszMark;
    for (auto [nSet, nCount] : counts) p->vSetGroupCount(nSet, nCount);
    m_doc.pGetBasicTrussAr()->Add(p);
    return p;
  }
  // Writes the two project values behind the truss sets: 254 is the switch, 255 the number of
  // sets. Writing them directly bypasses the page's questions, so a test can start from any
  // combination.
  void vSets(bool bOn, int nCount) {
    m_doc.vSetCommonShort(254, bOn ? 1 : 0);
    m_doc.vSetCommonShort(255, static_cast<short>(nCount));
  }
};

// ---------------------------------------------------------------- drawing

TEST_F(PrefPagesTest, TheDrawingPageReadsChangesAndReadsAgain) {
  // Seven different texts, so that a field tied to the wrong index shows up as a wrong text and
  // not as a chance match.
  for (int i = 0; i < 7; ++i) m_doc.vSetProjectText(i, CString::Formatted("Text %d", i));
  m_doc.vSetCommonShort(155, 1);
  vSets(false, 2);
  m_doc.m_asDrawPageTexts.RemoveAll();
  // One array entry is one table row, its three columns joined by "||". Cell arguments are column
  // first, then row: "m2" is read at (3, 1) and "Only the first", which has no separators, fills
  // column 1 of row 2.
  m_doc.m_asDrawPageTexts.Add("Roof||12||m2");
  m_doc.m_asDrawPageTexts.Add("Only the first");
  m_doc.m_nDrawPageMode = 0;
  {
    auto page = Open<CRPrefDraw>();
    EXPECT_EQ(page->m_apText[4]->text().toStdString(), "Text 4");
    EXPECT_EQ(page->m_pMultiplier->text().toStdString(), "1");
    EXPECT_FALSE(page->m_pSetsOn->isChecked());
    EXPECT_EQ(S(page->m_pTable->sGetCellText(3, 1)), "m2");
    EXPECT_EQ(S(page->m_pTable->sGetCellText(1, 2)), "Only the first");
    EXPECT_TRUE(page->m_apLabels[0]->isChecked());
    EXPECT_TRUE(page->m_pTable->verticalHeader()->isHidden());

    page->m_apText[6]->setText("Delivery 2");
    page->m_pMultiplier->setText("3");
    page->m_pSetsOn->setChecked(true);
    page->m_pSetCount->setText("5");
    // Row 2 emptied, row 4 filled: the empty row between is kept, the rows after row 4 are not.
    page->m_pTable->Model().vSetText(1, 2, "");
    page->m_pTable->Model().vSetText(2, 4, "x");
    page->m_apLabels[2]->setChecked(true);
    // The pages check their input in bCanClose and store it in OnOK. A test that calls OnOK by
    // hand has to make the check itself, as no sheet does it here.
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
  }
  EXPECT_EQ(S(m_doc.sGetProjectText(6)), "Delivery 2");
  EXPECT_EQ(S(m_doc.sGetProjectText(0)), "Text 0");
  EXPECT_EQ(m_doc.nGetCommonShort(155), 3);
  EXPECT_EQ(m_doc.nGetCommonShort(254), 1);
  EXPECT_EQ(m_doc.nGetCommonShort(255), 5);
  // The array grows from two entries to four, one for each row up to the last filled one. An
  // emptied row is stored as "||||", its two separators around three empty columns; row 4 has only
  // its middle column filled and becomes "||x||".
  ASSERT_EQ(m_doc.m_asDrawPageTexts.GetSize(), 4);
  EXPECT_EQ(S(m_doc.m_asDrawPageTexts[0]), "Roof||12||m2");
  EXPECT_EQ(S(m_doc.m_asDrawPageTexts[1]), "||||");
  EXPECT_EQ(S(m_doc.m_asDrawPageTexts[3]), "||x||");
  // The stored mode is the index of the checked label button, so checking m_apLabels[2] stores 2.
  EXPECT_EQ(m_doc.m_nDrawPageMode, 2);

  auto again = Open<CRPrefDraw>();
  EXPECT_EQ(again->m_apText[6]->text().toStdString(), "Delivery 2");
  EXPECT_TRUE(again->m_pSetsOn->isChecked());
  EXPECT_EQ(again->m_pSetCount->text().toStdString(), "5");
  EXPECT_TRUE(again->m_apLabels[2]->isChecked());
  EXPECT_FALSE(again->m_pTable->verticalHeader()->isHidden());
  // Column 0 holds the row labels. Mode 2 letters the rows, so row 26 is "Z"; checking button 1
  // below relabels the same row "26" at once, without OK.
  EXPECT_EQ(S(again->m_pTable->Model().sGetText(0, 1)), "A");
  EXPECT_EQ(S(again->m_pTable->Model().sGetText(0, 26)), "Z");
  again->m_apLabels[1]->setChecked(true);
  EXPECT_EQ(S(again->m_pTable->Model().sGetText(0, 26)), "26");
}

TEST_F(PrefPagesTest, AMultiplierThatIsNoWholeNumberOfTheRangeIsNamedAndKeptOut) {
  m_doc.vSetCommonShort(155, 2);
  // The range starts at 1, so 0 and -1 fall below it; 40000 is more than the short behind value
  // 155 can hold. "2.5" is a number but not a whole one, and an empty field is refused too, not
  // read as a default.
  for (const char* psz : {"abc", "0", "-1", "40000", "2.5", ""}) {
    SCOPED_TRACE(psz);
    m_messages.vClear();
    auto page = Open<CRPrefDraw>();
    page->m_pMultiplier->setText(psz);
    EXPECT_FALSE(page->bCanClose());
    ASSERT_EQ(m_messages.Records().size(), 1u);
    // The search includes the quotation marks, so a bare 0 or a range elsewhere in the message
    // cannot satisfy it. For the empty input it looks for a pair of quotes with nothing between
    // them.
    EXPECT_NE(m_messages.Records()[0].sText.Find(CString("\"") + psz + "\""), -1) << S(m_messages.Records()[0].sText);
    EXPECT_EQ(m_doc.nGetCommonShort(155), 2);
  }
}

TEST_F(PrefPagesTest, ASetCountBelowTwoBecomesTwoWhenTheFieldIsLeft) {
  vSets(true, 3);
  // Empty input is treated like a number below two: corrected to 2 with one message, where the
  // multiplier field refuses to close instead.
  for (const char* psz : {"1", "0", ""}) {
    SCOPED_TRACE(psz);
    m_messages.vClear();
    auto page = Open<CRPrefDraw>();
    page->m_pSetCount->setText(psz);
    // setText moves no keyboard focus, so the handler for leaving the field is called directly.
    page->OnSetCountLeft();
    EXPECT_EQ(page->m_pSetCount->text().toStdString(), "2");
    ASSERT_EQ(m_messages.Records().size(), 1u);
    EXPECT_EQ(m_messages.Records()[0].nStringId, IDS_DRAW_SETS_AT_LEAST_TWO);
  }
  m_messages.vClear();
  auto page = Open<CRPrefDraw>();
  page->m_pSetCount->setText("4");
  page->OnSetCountLeft();
  EXPECT_TRUE(m_messages.Records().empty());
}

TEST_F(PrefPagesTest, FewerSetsMoveTheTrussesOfRemovedSetsIntoTheLastSet) {
  vSets(true, 4);
  CRTruss* pA1 = AddTruss("A", 1);
  CRTruss* pA3 = AddTruss("A", 3);
  CRTruss* pB4 = AddTruss("B", 4);
  CRTruss* pB2 = AddTruss("B", 2);
  // Sets 3 and 4 disappear and set 2 is the last one kept, so its count becomes 1 + 2 + 3 = 6,
  // while set 1 keeps its 5.
  CRBasicTruss* pList = AddBasic("L", {{1, 5}, {2, 1}, {3, 2}, {4, 3}});
  auto page = Open<CRPrefDraw>();
  page->m_pSetCount->setText("2");
  // No answer was queued, and the question then counts as agreed to; bCanClose returns true with
  // exactly one message recorded.
  ASSERT_TRUE(page->bCanClose());
  ASSERT_EQ(m_messages.Records().size(), 1u);
  const std::string sAsked = S(m_messages.Records()[0].sText);
  // The question has to name the sets that hold something to move and the set that receives it, so
  // the user knows what OK will do.
  EXPECT_NE(sAsked.find("sets 3, 4,"), std::string::npos) << sAsked;
  EXPECT_NE(sAsked.find("into set 2"), std::string::npos) << sAsked;
  page->OnOK();
  EXPECT_EQ(pA1->m_nGroup, 1);
  EXPECT_EQ(pA3->m_nGroup, 2);
  EXPECT_EQ(pB4->m_nGroup, 2);
  EXPECT_EQ(pB2->m_nGroup, 2);
  EXPECT_EQ(pList->nGetGroupCount(2), 6);
  EXPECT_EQ(pList->nGetGroupCount(3), 0);
  EXPECT_EQ(pList->nGetGroupCount(4), 0);
  EXPECT_EQ(pList->nGetGroupCount(1), 5);
  // The kept trusses of a changed mark take their set's quantity: two of B in set 2.
  EXPECT_EQ(pB2->m_nQuantity, 2);
  EXPECT_EQ(pB4->m_nQuantity, 2);
  EXPECT_EQ(m_doc.nGetCommonShort(255), 2);
}

TEST_F(PrefPagesTest, RefusingTheQuestionKeepsThePageOpenWithNothingMoved) {
  vSets(true, 3);
  CRTruss* p = AddTruss("A", 3);
  // The answer must be queued before bCanClose runs, because the question is asked inside that
  // call. A refusal is returned as "cannot close", which keeps the page open with its typed value.
  m_messages.vQueueAnswer(IDCANCEL);
  auto page = Open<CRPrefDraw>();
  page->m_pSetCount->setText("2");
  EXPECT_FALSE(page->bCanClose());
  EXPECT_EQ(p->m_nGroup, 3);
  EXPECT_EQ(m_doc.nGetCommonShort(255), 3);
}

TEST_F(PrefPagesTest, MoreSetsOrTrussesOnlyInKeptSetsAskNothing) {
  struct Case {
    int nOld;
    const char* pszNew;
    int nTrussSet;
  };
  // Three ways to have nothing to move: sets are added (2 to 4), the number stays (3), or sets are
  // removed that the only truss is not in (4 to 2, truss in set 2).
  const Case cases[] = {{2, "4", 2}, {3, "3", 3}, {4, "2", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszNew);
    m_messages.vClear();
    vSets(true, c.nOld);
    CRTruss* p = AddTruss("A", c.nTrussSet);
    auto page = Open<CRPrefDraw>();
    page->m_pSetCount->setText(c.pszNew);
    EXPECT_TRUE(page->bCanClose());
    EXPECT_TRUE(m_messages.Records().empty());
    page->OnOK();
    EXPECT_EQ(p->m_nGroup, c.nTrussSet);
    // The array is emptied so that the next case sees only its own truss. RemoveAll leaves the
    // truss itself alive, so it is deleted here; the order also keeps the array from ever pointing
    // at a deleted truss.
    m_doc.pGetTrussAr()->RemoveAll();
    delete p;
  }
}

TEST_F(PrefPagesTest, SwitchingSetsOffAsksOnlyForUnlockedTrussesAndMovesNone) {
  // Locked trusses in set 3: nothing to ask, the trusses are still locked and updated.
  vSets(true, 3);
  CRTruss* pLocked = AddTruss("A", 3, true);
  AddTruss("A", 1, true);
  {
    auto page = Open<CRPrefDraw>();
    page->m_pSetsOn->setChecked(false);
    EXPECT_TRUE(page->bCanClose());
    EXPECT_TRUE(m_messages.Records().empty());
    page->OnOK();
  }
  EXPECT_EQ(pLocked->m_nGroup, 3) << "switching sets off moves no truss";
  EXPECT_TRUE(pLocked->bQuantityLocked());
  // Mark A has one truss in set 3 and one in set 1. With sets on each set counts its own, with
  // sets off both count together, hence 2.
  EXPECT_EQ(pLocked->m_nQuantity, 2) << "the mark's total with sets off";

  // A truss with an unlocked quantity in set 2: asked.
  vSets(true, 3);
  // The first half stored sets as off, so they are switched on again before this. The only new
  // ingredient is the unlocked quantity, and it alone brings up the question; after OK the truss
  // is locked like the others and still in set 2.
  CRTruss* pUnlocked = AddTruss("B", 2, false);
  auto page = Open<CRPrefDraw>();
  page->m_pSetsOn->setChecked(false);
  EXPECT_TRUE(page->bCanClose());
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].sText.Find("moved into set"), -1) << "no move is named";
  page->OnOK();
  EXPECT_EQ(pUnlocked->m_nGroup, 2);
  EXPECT_TRUE(pUnlocked->bQuantityLocked());
}

// ---------------------------------------------------------------- metal work

TEST_F(PrefPagesTest, TheMetalworkPageReadsChangesAndReadsAgain) {
  // 2.25 can be held exactly in binary, so it is a true tie between 2.2 and 2.3 and shows that the
  // page rounds half upwards. It also makes the exact comparison after OK meaningful: storing the
  // shown text would have turned the value into 2.3.
  m_doc.vSetCommonDouble(59, 2.25);
  m_doc.vSetCommonShort(115, 1);
  m_doc.vSetCommonShort(116, 0);
  m_doc.vSetCommonShort(239, 0);
  m_doc.vSetCommonDouble(78, 2000);
  {
    auto page = Open<CRPrefMetalwork>();
    EXPECT_EQ(page->m_pSize->text().toStdString(), "2.3") << "exactly one decimal";
    EXPECT_TRUE(page->m_apSwitch[0]->isChecked());
    EXPECT_FALSE(page->m_apSwitch[1]->isChecked());
    EXPECT_FALSE(page->m_pWallDistance1->isEnabled()) << "the wall switch enables the distances";
    page->m_pWallSwitch->setChecked(true);
    EXPECT_TRUE(page->m_pWallDistance1->isEnabled());
    page->m_apSwitch[1]->setChecked(true);
    // The distance takes text only in a meaningful way once the switch has enabled it; the old
    // value of 2000 must be replaced by exactly 1500.5, which needs no rounding at one decimal.
    page->m_pWallDistance1->setText("1500.5");
    page->OnOK();
  }
  EXPECT_EQ(m_doc.dGetCommonDouble(59), 2.25) << "a size left as shown keeps its own value";
  EXPECT_EQ(m_doc.nGetCommonShort(116), 1);
  EXPECT_EQ(m_doc.nGetCommonShort(239), 1);
  EXPECT_EQ(m_doc.dGetCommonDouble(78), 1500.5);
  auto again = Open<CRPrefMetalwork>();
  EXPECT_TRUE(again->m_pWallSwitch->isChecked());
  EXPECT_EQ(again->m_pWallDistance1->text().toStdString(), "1500.5");
}

// ---------------------------------------------------------------- bracing

std::vector<int> ListedTypes(const CRPrefBracing& page) {
  std::vector<int> types;
  for (int r = 0; r < page.m_pList->topLevelItemCount(); ++r) {
    int nType = 0;
    bool b1 = false, b2 = false;
    page.m_pList->vGetItemFlags(r, nType, b1, b2);
    types.push_back(nType);
  }
  return types;
}

TEST_F(PrefPagesTest, TheBracingListShowsTheTypesOfTheProjectsKind) {
  // Value 245 tells the kinds of project apart: 1 is a floor, 0 is not. The two expected lists
  // share no type and together cover 0 to 15 and 16, so a type that goes missing or appears in
  // both is noticed.
  m_doc.vSetCommonShort(245, 0);
  auto page = Open<CRPrefBracing>();
  EXPECT_EQ(ListedTypes(*page), (std::vector<int>{0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 6, 7}));
  m_doc.vSetCommonShort(245, 1);
  auto floor = Open<CRPrefBracing>();
  EXPECT_EQ(ListedTypes(*floor), (std::vector<int>{8, 16, 9, 10}));
  EXPECT_FALSE(floor->m_pStockLength->isEnabled());
  EXPECT_TRUE(floor->m_pStockLength->text().isEmpty());

  m_doc.vSetCommonShort(245, 0);
  // Design code 15 gives some types other names. Rows 2 and 5 can be addressed by type number here
  // because the first six rows of this list are types 0 to 5 in order.
  m_doc.m_nDesignCode = 15;
  auto sa = Open<CRPrefBracing>();
  EXPECT_EQ(sa->m_pList->topLevelItem(2)->text(CRBracingList::kName).toStdString(), S(sLoadString(IDS_BRACE_SA_TYPE2)));
  EXPECT_EQ(sa->m_pList->topLevelItem(5)->text(CRBracingList::kName).toStdString(), S(sLoadString(IDS_BRACE_SA_TYPE5)));
}

// The same size field serves two stored pairs: the Rsn size in a floor project and the board size
// otherwise. Saving one kind of project must not overwrite the pair of the other.
TEST_F(PrefPagesTest, TheBracingPageKeepsTheFloorSizesApartFromTheOthers) {
  CRBraceSettings& s = *m_doc.pGetBraceSettings();
  s.vSetBoardSize(25, 100);
  s.vSetRsnSize(47, 72);
  s.m_dStockLength = 4800;
  m_doc.vSetCommonShort(245, 1);
  {
    auto floor = Open<CRPrefBracing>();
    EXPECT_EQ(floor->m_pSize1->text().toStdString(), "47");
    floor->m_pSize1->setText("50");
    floor->m_pGrade->setText("C24");
    floor->OnOK();
  }
  double d1 = 0, d2 = 0;
  s.vGetRsnSize(d1, d2);
  EXPECT_EQ(d1, 50);
  EXPECT_EQ(S(s.m_sStrongbackGrade), "C24");
  s.vGetBoardSize(d1, d2);
  EXPECT_EQ(d1, 25) << "the board size stays as it was";
  // In a floor project the stock length field is empty and disabled. OK must leave the stored 4800
  // alone and not read the empty field as zero.
  EXPECT_EQ(s.m_dStockLength, 4800);

  m_doc.vSetCommonShort(245, 0);
  auto other = Open<CRPrefBracing>();
  EXPECT_EQ(other->m_pSize1->text().toStdString(), "25");
  EXPECT_EQ(other->m_pStockLength->text().toStdString(), "4800");
  // isVisibleTo asks whether the field would be visible if the page were. A plain isVisible would
  // be false for every field here, since the page is never shown on screen.
  EXPECT_FALSE(other->m_pGrade->isVisibleTo(other.get()));
  other->m_pStockLength->setText("5400");
  other->m_pExtraPct->setText("15");
  other->OnOK();
  EXPECT_EQ(s.m_dStockLength, 5400);
  EXPECT_EQ(s.dGetExtraPct(), 15);
  s.vGetRsnSize(d1, d2);
  EXPECT_EQ(d1, 50);
}

TEST_F(PrefPagesTest, AUkValueOutsideZeroToThreeIsNamedAndKeptOut) {
  m_doc.m_nDesignCode = 3;
  // States the assumption the test rests on: the step fields are visible only for a UK code, and
  // should code 3 stop being one, the test ends here with a clear reason.
  ASSERT_TRUE(bIsUkCode(3));
  m_doc.vSetCommonShort(245, 0);
  m_doc.pGetBraceSettings()->vSetAltBraceStep(1);
  auto page = Open<CRPrefBracing>();
  ASSERT_TRUE(page->m_pUkStep1->isVisibleTo(page.get()));
  for (const char* psz : {"4", "-1", "x", "1.5"}) {
    SCOPED_TRACE(psz);
    m_messages.vClear();
    page->m_pUkStep1->setText(psz);
    EXPECT_FALSE(page->bCanClose());
    // Both ways out of the page are blocked: closing the sheet and changing to another tab. Either
    // call may add a message of its own, so the check below asks only for at least one.
    EXPECT_FALSE(page->OnKillActive());
    ASSERT_FALSE(m_messages.Records().empty());
    EXPECT_NE(m_messages.Records()[0].sText.Find(CString("\"") + psz + "\""), -1);
  }
  // 3 is the upper end of the range and still taken. The same page is used after four refusals,
  // which shows that a refusal leaves it usable.
  page->m_pUkStep1->setText("3");
  EXPECT_TRUE(page->bCanClose());
  page->OnOK();
  EXPECT_EQ(m_doc.pGetBraceSettings()->nGetAltBraceStep(), 3);
}

// ---------------------------------------------------------------- battens

TEST_F(PrefPagesTest, TheBattensPageReadsChangesAndReadsAgain) {
  m_doc.vSetCommonShort(245, 0);
  // Each value is 10 * record + index, so every number tells where it came from. Grid column 2
  // holds index 0 and row 1 holds record 0: cell (8, 4) is index 6 of record 3, 36.
  for (int n = 0; n < 4; ++n)
    for (int v = 0; v < 7; ++v) m_doc.pGetBattenData(n)->m_adValue[v] = 10 * n + v;
  // The value -1 marks a cell that cannot be edited. It sits at index 5 of record 2, which is cell
  // (7, 3); OK must write it back as -1.
  m_doc.pGetBattenData(2)->m_adValue[5] = -1;
  {
    auto page = Open<CRPrefBattens>();
    EXPECT_EQ(S(page->m_pGrid->sGetCellText(2, 1)), "0");
    EXPECT_EQ(S(page->m_pGrid->sGetCellText(8, 4)), "36");
    EXPECT_TRUE(page->m_pGrid->Model().bIsLocked(7, 3)) << "value 6 of -1 locks its cell";
    EXPECT_FALSE(page->m_pGrid->Model().bIsLocked(7, 2));
    // Column 3, row 2 is index 1 of record 1, which held 11 before.
    page->m_pGrid->Model().vSetText(3, 2, "450");
    page->OnOK();
  }
  EXPECT_EQ(m_doc.pGetBattenData(1)->m_adValue[1], 450);
  EXPECT_EQ(m_doc.pGetBattenData(2)->m_adValue[5], -1);
  auto again = Open<CRPrefBattens>();
  EXPECT_EQ(S(again->m_pGrid->sGetCellText(3, 2)), "450");

  // A number followed by a letter is refused as a whole; it must not be read as 12.
  again->m_pGrid->Model().vSetText(4, 1, "12a");
  m_messages.vClear();
  EXPECT_FALSE(again->bCanClose());
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("12a"), -1);
}

TEST_F(PrefPagesTest, TheBattensPageOfAFloorProjectShowsNoGridAndStoresNothing) {
  m_doc.vSetCommonShort(245, 1);
  m_doc.pGetBattenData(0)->m_adValue[0] = 600;
  auto page = Open<CRPrefBattens>();
  EXPECT_FALSE(page->m_pGrid->isVisibleTo(page.get()));
  EXPECT_FALSE(page->m_pPicture->isVisibleTo(page.get()));
  // The model can still be written while the grid is hidden. This makes the test strict: even a
  // changed cell must not reach a floor project, where the stored 600 has to survive OK.
  page->m_pGrid->Model().vSetText(2, 1, "900");
  page->OnOK();
  EXPECT_EQ(m_doc.pGetBattenData(0)->m_adValue[0], 600);
}

// ---------------------------------------------------------------- the sheet

TEST_F(PrefPagesTest, CancelOnTheProjectPagesLeavesTheProjectFileAsItWas) {
  vSets(true, 3);
  AddTruss("A", 3);
  // The project is compared in its saved form, byte by byte, so a stray change in any saved value
  // is caught and not just in the fields the test touches.
  const std::vector<BYTE> before = ProjectBytes();
  // The handler has to be queued first, since nRunProgramPrefs returns only after the dialog has
  // closed. It runs inside the open sheet and then ends it with IDCANCEL.
  vThen(
      [](CDialog& dlg) {
        PageOf<CRPrefDraw>(dlg)->m_apText[0]->setText("Changed");
        // With a truss in set 3, two sets would bring up the question about moving it on OK.
        // Cancel must leave the truss, the number of sets and the modified flag alone.
        PageOf<CRPrefDraw>(dlg)->m_pSetCount->setText("2");
        PageOf<CRPrefMetalwork>(dlg)->m_pWallSwitch->setChecked(true);
        PageOf<CRPrefBracing>(dlg)->m_pTextHeight->setText("9");
        PageOf<CRPrefBattens>(dlg)->m_pGrid->Model().vSetText(2, 1, "77");
      },
      IDCANCEL);
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS_BATTENS), IDCANCEL);
  EXPECT_EQ(ProjectBytes(), before);
  EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PrefPagesTest, OkOnTheSheetAppliesTheProjectPages) {
  m_doc.vSetCommonShort(155, 1);
  // Without a second argument the queued dialog ends with OK. Cell (2, 4) is index 0 of record 3,
  // as checked below.
  vThen([](CDialog& dlg) {
    PageOf<CRPrefDraw>(dlg)->m_apText[1]->setText("Through the sheet");
    PageOf<CRPrefBattens>(dlg)->m_pGrid->Model().vSetText(2, 4, "77");
  });
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS_BATTENS), IDOK);
  EXPECT_EQ(S(m_doc.sGetProjectText(1)), "Through the sheet");
  EXPECT_EQ(m_doc.pGetBattenData(3)->m_adValue[0], 77);
  EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace

// ---------------------------------------------------------------- truss-macro options

namespace {

// A macro with nothing behind it but its name id and area type, the two things the options page
// needs to list and group it. It accepts every surface and creates nothing.
class CKindMacro final : public CRTrussMacroBas {
 public:
  CKindMacro(int nId, int nAreaType) : CRTrussMacroBas(nullptr, 1, nAreaType, false, false), m_nId(nId) {}
  int nGetNameId() const override { return m_nId; }
  bool bAcceptsSurface(const CRRoofSurface&) const override { return true; }
  int nCreate(CObject*) override { return 0; }
  void vSetDefaults(CVogDoc*) override {}
  void vSetStoredValue(double) override {}

 private:
  int m_nId;
};

// The application's manager with four macros: two filling hip ends (area
// type 2), one a valley (3) and one of no kind the page knows (99).
class CKindRegistry final : public CRMacroManagerServices {
 public:
  // Each catalogue entry carries a factory that makes a new macro on request. The captures are
  // written as nId = nId because structured bindings cannot be captured by name in C++17; as
  // copies they also stay valid after the loop has ended.
  CKindRegistry() {
    std::vector<CRTrussMacroEntry> catalogue;
    for (auto [nId, nType] : std::vector<std::pair<int, int>>{{kHipA, 2}, {kHipB, 2}, {kValley, 3}, {kOther, 99}})
      catalogue.push_back(
          {[nId = nId, nType = nType](CVogDoc*) -> CRTrussMacroBas* { return new CKindMacro(nId, nType); }, {100}});
    m_manager.vSetCatalogue(std::move(catalogue));
  }
  CRMacroManager* pGetMacroManager() override { return &m_manager; }
  // The ids are also string numbers: the page's name column shows the text loaded for the id,
  // which a test below compares with the valley's row.
  static constexpr int kHipA = 65422, kHipB = 65423, kValley = 65424, kOther = 65425;
  CRMacroManager m_manager;
};

// Points the program INI into a temporary folder and puts the four macros above in place of the
// application's. The names of the INI files are shared by the whole process, so the destructor
// puts the saved ones back; its body runs before the folder member is destroyed.
class PrefMacroTest : public PrefPagesTest {
 protected:
  PrefMacroTest() : m_scope(&m_registry) {
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    vSetAppIniNames(names);
  }
  ~PrefMacroTest() override { vSetAppIniNames(m_saved); }
  // The program INI as text, its line ends as "\n".
  std::string Ini() const {
    std::string s = CTempFolder::Read(m_folder / "program.ini");
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
  }
  // Ticks the row's choice the way a click in the grid would; clearing the other choice of the
  // same kind is left to the page, since that is what the test looks at.
  static void vClick(CRPrefMacro& page, int nRow) { page.m_pTable->vSetCheck(CRPrefMacro::kColChosen, nRow, 1); }
  static int Chosen(CRPrefMacro& page, int nRow) { return page.m_pTable->nGetCellInt(CRPrefMacro::kColChosen, nRow); }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
  CKindRegistry m_registry;
  // Declared after the registry on purpose: members are destroyed in reverse order, so the scope
  // ends before the registry it points to.
  TRServiceScope<CRMacroManagerServices> m_scope;
};

}  // namespace

TEST_F(PrefMacroTest, TheOptionsAreReadChangedAndReadAgainPerDesignCode) {
  m_doc.m_nDesignCode = 4;
  {
    auto page = Open<CRPrefMacro>();
    // Rows by kind: the two hip macros, the valley, then the one of no kind.
    ASSERT_EQ(page->nGetRowCount(), 4);
    EXPECT_EQ(S(page->m_pTable->sGetCellText(CRPrefMacro::kColName, 3)), S(sLoadString(CKindRegistry::kValley)));
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(page->m_pTable->nGetCellInt(CRPrefMacro::kColOffered, r), 1);
    // Row 2 is no longer offered but is still chosen a few lines below. The two columns are stored
    // independently, and both settings are checked again after reading back.
    page->m_pTable->vSetCheck(CRPrefMacro::kColOffered, 2, 0);
    vClick(*page, 1);
    vClick(*page, 2);
    EXPECT_EQ(Chosen(*page, 1), 0) << "one choice per kind";
    vClick(*page, 3);
    EXPECT_EQ(Chosen(*page, 2), 1) << "a choice of another kind leaves it";
    EXPECT_TRUE(page->m_pTable->Model().bIsLocked(CRPrefMacro::kColChosen, 4));
    page->OnOK();
  }
  const std::string sIni = Ini();
  // Only the value side of the INI entries is searched for: the ids of the last choice of each
  // kind. Hip macro 65422 was chosen first and then displaced by 65423.
  EXPECT_NE(sIni.find("=" + std::to_string(CKindRegistry::kHipB)), std::string::npos) << sIni;
  EXPECT_NE(sIni.find("=" + std::to_string(CKindRegistry::kValley)), std::string::npos) << sIni;

  // A second manager that has never seen the changes replaces the fixture's one. What the reopened
  // page shows can then only come from the INI and not from state kept in the first manager.
  CKindRegistry fresh;
  const TRServiceScope<CRMacroManagerServices> scope(&fresh);
  auto again = Open<CRPrefMacro>();
  EXPECT_EQ(again->m_pTable->nGetCellInt(CRPrefMacro::kColOffered, 2), 0);
  EXPECT_EQ(again->m_pTable->nGetCellInt(CRPrefMacro::kColOffered, 1), 1);
  EXPECT_EQ(Chosen(*again, 2), 1);
  EXPECT_EQ(Chosen(*again, 3), 1);
  EXPECT_EQ(Chosen(*again, 1), 0);

  // Another design code has choices of its own.
  m_doc.m_nDesignCode = 5;
  auto other = Open<CRPrefMacro>();
  EXPECT_EQ(other->m_pTable->nGetCellInt(CRPrefMacro::kColOffered, 2), 1);
  EXPECT_EQ(Chosen(*other, 2), 0);
}

TEST_F(PrefMacroTest, CancelLeavesTheProgramIniAsItWas) {
  // An unrelated section makes the comparison strict: Cancel may neither write the macro options
  // nor rearrange or extend what is already in the file.
  m_folder.Write("program.ini", "[Other]\nKey=1\n");
  vThen(
      [](CDialog& dlg) {
        auto* pPage = PageOf<CRPrefMacro>(dlg);
        pPage->m_pTable->vSetCheck(CRPrefMacro::kColOffered, 1, 0);
        vClick(*pPage, 3);
      },
      IDCANCEL);
  EXPECT_EQ(nRunProgramPrefs(m_doc, ID_PROGRAM_PREFS_BATTENS), IDCANCEL);
  EXPECT_EQ(Ini(), "[Other]\nKey=1\n");
}

// ---------------------------------------------------------------- PDF, print wizard, post-processing

namespace {

// Fixture for the pages that keep their settings in the program INI. As above, the INI is moved to
// a temporary folder and the process-wide names are restored at the end. The fixtures for the
// printing, web-series and truss-mark pages build on it.
class PrefOutputTest : public PrefPagesTest {
 protected:
  PrefOutputTest() {
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    vSetAppIniNames(names);
  }
  ~PrefOutputTest() override { vSetAppIniNames(m_saved); }
  // The program INI as text, its line ends as "\n".
  std::string Ini() const {
    std::string s = CTempFolder::Read(m_folder / "program.ini");
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
  }
  // Sets the print language in the project's print record. The PDF page uses it to pick its INI
  // section: "de" leads to [PDF_de] and an empty key to [PDF_].
  void vSetLanguage(const char* psz) { m_doc.m_pData->m_Print.pAs<CRPrint>()->vSetPrintKey(psz); }
  template <class T>
  std::unique_ptr<T> OpenPlain() {
    auto p = std::make_unique<T>();
    p->bInitialize();
    return p;
  }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
};

}  // namespace

TEST_F(PrefOutputTest, APdfPageOnAFreshIniShowsTheDefaultsAndWritesWhatIsTyped) {
  m_folder.Write("program.ini", "");
  {
    auto page = Open<CRPrefPDF>();
    // "%p" is a placeholder and is shown and stored as typed, not expanded by the page.
    EXPECT_EQ(page->m_pOutputPath->text().toStdString(), "%p");
    EXPECT_EQ(page->m_pViewerPath->text().toStdString(), "%p\\Viewer");
    EXPECT_TRUE(page->m_pPrefix->text().isEmpty());
    EXPECT_TRUE(page->m_pPrefixCfg1->text().isEmpty());
    EXPECT_EQ(page->m_pPrefixCfg2->text().toStdString(), "-2");
    EXPECT_FALSE(page->m_pPrintToPdf->isChecked());
    EXPECT_FALSE(page->m_p3DToPdf->isChecked());
    page->m_pPrefix->setText("TV-");
    page->m_pPrintToPdf->setChecked(true);
    page->OnOK();
  }
  const std::string sIni = Ini();
  // OK writes the untouched defaults too, such as OutputPath=%p and PrefixCfg2=-2. The line end in
  // the search strings makes sure the whole value matches, so a longer value starting the same way
  // would fail.
  for (const char* psz : {"[PDF]", "OutputPath=%p\n", "Prefix=TV-\n", "PrefixCfg2=-2\n", "PrnToPdf=1\n", "3DToPdf=0\n"})
    EXPECT_NE(sIni.find(psz), std::string::npos) << psz << " in\n" << sIni;
  auto again = Open<CRPrefPDF>();
  EXPECT_EQ(again->m_pPrefix->text().toStdString(), "TV-");
  EXPECT_TRUE(again->m_pPrintToPdf->isChecked()) << "read back under the key's other spelling";
}

TEST_F(PrefOutputTest, ThePdfNamesBelongToThePrintLanguage) {
  // The section without a language has no 3D entry, while the German one has both. The table shows
  // Layout in row 1 and 3D in row 2, with fixed labels in the locked column 1 and the editable
  // names in column 2.
  m_folder.Write("program.ini", "[PDF_]\nLayout=plan-%f\n[PDF_de]\nLayout=Grundriss\n3D=Ansicht\n");
  vSetLanguage("");
  auto page = Open<CRPrefPDF>();
  EXPECT_EQ(S(page->m_pTable->sGetCellText(2, 1)), "plan-%f");
  EXPECT_EQ(S(page->m_pTable->sGetCellText(1, 1)), S(sLoadString(62071)));
  EXPECT_EQ(S(page->m_pTable->sGetCellText(1, 2)), S(sLoadString(62073)));
  EXPECT_TRUE(page->m_pTable->Model().bIsLocked(1, 2));

  vSetLanguage("de");
  // The page does not watch the print record. It reloads its names from the INI when it is told of
  // the change.
  page->vOnLanguageChanged();
  EXPECT_EQ(S(page->m_pTable->sGetCellText(2, 1)), "Grundriss");
  EXPECT_EQ(S(page->m_pTable->sGetCellText(2, 2)), "Ansicht");
  page->m_pTable->Model().vSetText(2, 2, "Bild");
  page->OnOK();
  const std::string sIni = Ini();
  EXPECT_NE(sIni.find("[PDF_de]\nLayout=Grundriss\n3D=Bild\n"), std::string::npos) << sIni;
  EXPECT_NE(sIni.find("[PDF_]\nLayout=plan-%f\n"), std::string::npos) << "the other language keeps its names\n" << sIni;

  // A page not set up yet fills itself when it opens.
  CRPrefPDF unopened(m_doc);
  // Telling a page that has not been initialised must do nothing: its table still has no rows.
  unopened.vOnLanguageChanged();
  EXPECT_EQ(unopened.m_pTable->Model().nGetMaxRows(), 0);
}

TEST_F(PrefOutputTest, ThePrintWizardAndPostProcessingPagesReadChangeAndReadAgain) {
  // The command has its program in quotation marks, followed by arguments. The quotes must come
  // through the INI and into the field unchanged, as they separate a path with spaces from what
  // follows it.
  m_folder.Write("program.ini", "[PostProc]\nPrintWizardCmd=\"/opt/tool\" -q %p\n");
  {
    auto wiz = OpenPlain<CRPrefPrnWizMisc>();
    EXPECT_EQ(wiz->m_pOutputPath->text().toStdString(), "%p");
    EXPECT_EQ(wiz->m_pOutputFile->text().toStdString(), "%f");
    wiz->m_pOutputFile->setText("%f-viewer");
    wiz->OnOK();
    auto post = OpenPlain<CRPrefPrnPostProc>();
    EXPECT_EQ(post->m_pWizardCmd->text().toStdString(), "\"/opt/tool\" -q %p");
    EXPECT_TRUE(post->m_pProdCmd->text().isEmpty());
    post->m_pProdCmd->setText("lpr %f");
    post->OnOK();
  }
  const std::string sIni = Ini();
  EXPECT_NE(sIni.find("[Viewer]\nOutputPath=%p\nOutputFile=%f-viewer\n"), std::string::npos) << sIni;
  EXPECT_NE(sIni.find("PrintProdCmd=lpr %f\n"), std::string::npos) << sIni;
  auto wiz = OpenPlain<CRPrefPrnWizMisc>();
  EXPECT_EQ(wiz->m_pOutputFile->text().toStdString(), "%f-viewer");
}

TEST_F(PrefOutputTest, BrowsingForACommandStartsAtItsProgramAndKeepsOnlyTheChosenOne) {
  m_folder.Write("program.ini", "[PostProc]\nPrintWizardCmd=\"/opt/old tool\" -q %p\n");
  auto page = OpenPlain<CRPrefPrnPostProc>();
  CString sStartedAt;
  bool bChoose = false;
  // Stands in for the file dialog. It fills in a chosen path even when it returns false, so the
  // first round shows that the page goes by the return value and ignores the path after a cancel.
  // The reference captures let bChoose be switched between the calls.
  page->m_chooseProgram = [&](const CString& sStart, CString& sChosen) {
    sStartedAt = sStart;
    sChosen = "/usr/bin/new tool";
    return bChoose;
  };
  page->vBrowseCommand(CRPrefPrnPostProc::kIdWizardCmd);
  EXPECT_EQ(S(sStartedAt), "/opt/old tool");
  EXPECT_EQ(page->m_pWizardCmd->text().toStdString(), "\"/opt/old tool\" -q %p") << "cancelled: unchanged";
  bChoose = true;
  page->vBrowseCommand(CRPrefPrnPostProc::kIdWizardCmd);
  // A chosen program replaces the whole command, arguments included, and is put in quotation
  // marks.
  EXPECT_EQ(page->m_pWizardCmd->text().toStdString(), "\"/usr/bin/new tool\"");
  page->m_pProdCmd->setText("plain -x");
  page->vBrowseCommand(CRPrefPrnPostProc::kIdProdCmd);
  // Without quotation marks nothing tells the program from its arguments, so the dialog is started
  // with the full text.
  EXPECT_EQ(S(sStartedAt), "plain -x");
}

TEST_F(PrefOutputTest, TheWizardSheetStartsOnItsKeyedPageAndCancelLeavesTheIni) {
  m_folder.Write("program.ini", "[Viewer]\nOutputFile=%f\n");
  vThen(
      [](CDialog& dlg) {
        auto& sheet = static_cast<CPropertySheet&>(dlg);
        EXPECT_NE(dynamic_cast<CRPrefPrnWizMisc*>(sheet.GetActivePage()), nullptr) << "start key 2";
        PageOf<CRPrefPrnWizMisc>(dlg)->m_pOutputFile->setText("changed");
        PageOf<CRPrefPrnPostProc>(dlg)->m_pWizardCmd->setText("changed");
        PageOf<CRPrefPDF>(dlg)->m_pPrefix->setText("changed");
      },
      IDCANCEL);
  CRPrefSheet sheet("Printing", CRPrefSheet::kModePrintWizard, m_doc);
  // The sheet opens on the page that belongs to the given start key, whatever page was remembered.
  // The handler then changes three different pages, and none of it may reach the INI after Cancel.
  EXPECT_EQ(sheet.nDoModal(CRPrefSheet::kKeyPrintWizard), IDCANCEL);
  EXPECT_EQ(Ini(), "[Viewer]\nOutputFile=%f\n");

  // The program preferences carry the PDF page but not the wizard's.
  vThen(
      [](CDialog& dlg) {
        auto& sheet = static_cast<CPropertySheet&>(dlg);
        bool bPdf = false, bWizard = false;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          bPdf = bPdf || dynamic_cast<CRPrefPDF*>(sheet.GetPage(i));
          bWizard = bWizard || dynamic_cast<CRPrefPrnWizMisc*>(sheet.GetPage(i));
        }
        EXPECT_TRUE(bPdf);
        EXPECT_FALSE(bWizard);
      },
      IDCANCEL);
  CRPrefSheet program("Program", CRPrefSheet::kModeProgram, m_doc);
  // A start key of -1 asks for no particular page.
  EXPECT_EQ(program.nDoModal(-1), IDCANCEL);
}

// ---------------------------------------------------------------- printing

namespace {

// Adds the files the printing page builds its lists from. One folder serves as both the project
// folder and the settings folder; the names mix upper and lower case and include a picture that
// belongs in none of the lists. The base fixture's destructor also undoes the change made to the
// INI names here.
class PrefPrnTest : public PrefOutputTest {
 protected:
  PrefPrnTest() {
    for (const char* psz : {"plan.SEQ", "frame01.seq", "grid.sec", "lang_de.int", "lang_sv.int", "logo.png"})
      m_data.Write(psz, "");
    m_doc.m_pData->m_sProjectDir = CString(m_data.Path().c_str()) + "/";
    // The language files' folder is a setting of the set-up INI.
    CRAppIniNames names = GetAppIniNames();
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    vSetAppIniNames(names);
    m_folder.Write("setup.ini", "[Directories]\nSettingsDir=" + m_data.Path().string() + "/\n");
    // Borrowed from the project, which keeps the record; the pointer is valid as long as m_doc
    // holds this print data.
    m_pPrint = m_doc.m_pData->m_Print.pAs<CRPrint>();
  }
  // Entry 0 of the lists stands for "none", so the tests drop it with mid(1) before they compare
  // the rest.
  static QStringList Items(const QComboBox* p) {
    QStringList items;
    for (int i = 0; i < p->count(); ++i) items += p->itemText(i);
    return items;
  }

  CTempFolder m_data;
  CRPrint* m_pPrint;
};

}  // namespace

TEST_F(PrefPrnTest, ThePrintingPageReadsChangesAndReadsAgain) {
  m_folder.Write("program.ini", "[Printer]\nOpenGLQuality=150\n");
  // Frame 0 is stored in lower case and matches a file on disk under another spelling. Frame 1
  // names a file that is not there, so the list falls back to entry 0, and OK then replaces the
  // lost name with an empty one.
  m_pPrint->vSetFrameFile(0, "plan.seq");
  m_pPrint->vSetFrameFile(1, "missing.sec");
  m_pPrint->m_dFixedScale = 100;
  m_pPrint->m_bAutoScale = 0;
  {
    auto page = Open<CRPrefPrn>();
    EXPECT_EQ(Items(page->m_apFrame[0]).mid(1), (QStringList{"FRAME01.SEQ", "PLAN.SEQ"}));
    EXPECT_EQ(page->m_apFrame[0]->currentText().toStdString(), "PLAN.SEQ") << "compared without case";
    EXPECT_EQ(page->m_apFrame[1]->currentIndex(), 0) << "a frame not in the folder shows none";
    EXPECT_EQ(Items(page->m_pLanguage).mid(1), (QStringList{"de", "sv"}));
    EXPECT_EQ(page->m_pQuality->value(), 100) << "a stored quality outside 0..100 shows clamped";
    EXPECT_EQ(page->m_pScale->currentText().toStdString(), "100");
    EXPECT_TRUE(page->m_pScale->isEnabled());
    // With the automatic scale off the single scale can be edited and the list of scales cannot.
    EXPECT_FALSE(page->m_pScaleList->isEnabled());
    page->m_apFrame[2]->setCurrentIndex(1);
    page->m_pScale->setEditText("250.5");
    page->m_pLanguage->setCurrentIndex(1);
    // The handler is called by hand after the selection so that the test does not depend on which
    // signal a change made in code sends.
    page->OnLanguageChanged();
    page->m_pQuality->setValue(40);
    page->m_apSwitch[2]->setChecked(true);
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
  }
  EXPECT_EQ(S(m_pPrint->sGetFrameFile(0)), "PLAN.SEQ");
  EXPECT_EQ(S(m_pPrint->sGetFrameFile(1)), "") << "entry 0 stores an empty name";
  EXPECT_EQ(S(m_pPrint->sGetFrameFile(2)), "FRAME01.SEQ");
  EXPECT_EQ(m_pPrint->m_dFixedScale, 250.5);
  EXPECT_EQ(S(m_pPrint->sGetPrintKey()), "de");
  EXPECT_EQ(m_pPrint->nGetKindValue(3), 1);
  EXPECT_EQ(nGetSetting(SETTING_PRINTING, 17), 1);
  EXPECT_NE(Ini().find("OpenGLQuality=40"), std::string::npos) << Ini();
  auto again = Open<CRPrefPrn>();
  EXPECT_EQ(again->m_pScale->currentText().toStdString(), "250.5");
  EXPECT_EQ(again->m_pLanguage->currentText().toStdString(), "de");
  EXPECT_EQ(again->m_pQuality->value(), 40);
}

TEST_F(PrefPrnTest, AScaleOutsideOneTo50000OrABadScaleListIsNamedAndKeptOut) {
  m_pPrint->m_bAutoScale = 0;
  m_pPrint->m_dFixedScale = 100;
  struct Case {
    const char* pszScale;
    const char* pszList;
    bool bTaken;
  };
  // Both ends of the range, 1 and 50000, are taken and the values just outside are not. The list
  // is comma-separated numbers and may be empty; a semicolon or a letter spoils it. It is checked
  // here although the automatic scale is off.
  const Case cases[] = {{"50000", "10,20", true}, {"1", "", true},      {"50000.5", "10", false},
                        {"0.5", "10", false},     {"abc", "10", false}, {"100", "10;20", false},
                        {"100", "10,x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszScale + std::string(" ") + c.pszList);
    m_messages.vClear();
    auto page = Open<CRPrefPrn>();
    page->m_pScale->setEditText(c.pszScale);
    page->m_pScaleList->setText(c.pszList);
    // BOOL is an integer type in which any non-zero value means true; the comparison with FALSE
    // turns it into a real bool before it meets bTaken.
    EXPECT_EQ(page->bCanClose() != FALSE, c.bTaken);
    if (c.bTaken) {
      page->OnOK();
      EXPECT_EQ(m_pPrint->m_dFixedScale, std::atof(c.pszScale));
      continue;
    }
    ASSERT_EQ(m_messages.Records().size(), 1u);
    const CString& sText = m_messages.Records()[0].sText;
    EXPECT_TRUE(sText.Find(c.pszScale) >= 0 || sText.Find(c.pszList) >= 0) << S(sText);
  }
}

TEST_F(PrefPrnTest, CancelPutsTheLanguageBackAndTheProjectFileIsAsItWas) {
  m_pPrint->vSetPrintKey("sv");
  m_folder.Write("program.ini", "[PDF_de]\nLayout=Grundriss\n[PDF_sv]\nLayout=Planritning\n");
  // Opened once, so that the settings the page reads have their places in the INI.
  vThen([](CDialog& dlg) { PageOf<CRPrefPrn>(dlg); }, IDCANCEL);
  CRPrefSheet first("Printing", CRPrefSheet::kModePrintWizard, m_doc);
  first.nDoModal(CRPrefSheet::kKeyPdf);
  // The snapshots are taken after the sheet has been opened and cancelled once, so that entries
  // written by mere opening are already in them.
  const std::string sIniBefore = Ini();
  const std::vector<BYTE> before = ProjectBytes();
  vThen(
      [this](CDialog& dlg) {
        auto* pPdf = PageOf<CRPrefPDF>(dlg);
        auto* pPrn = PageOf<CRPrefPrn>(dlg);
        // Choosing a language changes the project's print record at once, because the PDF page has
        // to follow while the sheet is open. Cancel must therefore undo something already done.
        pPrn->m_pLanguage->setCurrentIndex(pPrn->m_pLanguage->findText("de"));
        pPrn->OnLanguageChanged();
        EXPECT_EQ(S(m_pPrint->sGetPrintKey()), "de") << "at once";
        EXPECT_EQ(S(pPdf->m_pTable->sGetCellText(2, 1)), "Grundriss") << "the PDF page shows the new language";
        // A second change, to the entry for no language, before cancelling. The key has to return
        // to "sv", the value from before the sheet opened, and not to "de", the one before the
        // last change.
        pPrn->m_pLanguage->setCurrentIndex(0);
        pPrn->OnLanguageChanged();
        pPrn->m_pScale->setEditText("20");
        pPrn->m_pQuality->setValue(3);
      },
      IDCANCEL);
  CRPrefSheet sheet("Printing", CRPrefSheet::kModePrintWizard, m_doc);
  EXPECT_EQ(sheet.nDoModal(CRPrefSheet::kKeyPdf), IDCANCEL);
  EXPECT_EQ(S(m_pPrint->sGetPrintKey()), "sv");
  EXPECT_EQ(ProjectBytes(), before);
  EXPECT_EQ(Ini(), sIniBefore);
}

// ---------------------------------------------------------------- stub page of the truss preferences

TEST_F(PrefPagesTest, TheStubPageReadsChangesAndReadsAgain) {
  m_doc.vSetCommonDouble(46, 25);
  m_doc.vSetCommonDouble(80, 12.345);
  m_doc.vSetCommonDouble(81, 300);
  // The cut length's stored code is not its position in the list: code 2 is shown as entry 3, and
  // choosing entry 0 stores code 3.
  m_doc.vSetCommonShort(97, 2);
  m_doc.vSetCommonShort(98, 1);
  m_doc.vSetCommonShort(234, 0);
  m_doc.vSetCommonShort(235, 0);
  {
    auto page = Open<CRPrefStub>();
    EXPECT_EQ(page->m_pCutLength->currentIndex(), 3) << "code 2 is the list's fourth entry";
    EXPECT_EQ(page->m_pEnd1->currentIndex(), 1);
    EXPECT_EQ(page->m_pTolerance->text().toStdString(), "12.3");
    EXPECT_FALSE(page->m_pTolerance->isEnabled()) << "the reduction switch enables its tolerance";
    EXPECT_FALSE(page->m_pWedgeLength->isEnabled());
    // click() sends the clicked signal as a user's click would; setChecked() does not send it, so
    // a handler tied to that signal would not run.
    page->m_pReduction->click();
    EXPECT_TRUE(page->m_pTolerance->isEnabled());
    page->m_pRaisedSupport->setCurrentIndex(2);
    EXPECT_TRUE(page->m_pWedgeLength->isEnabled()) << "support type 2 needs the wedge length";
    page->m_pRaisedSupport->setCurrentIndex(1);
    EXPECT_FALSE(page->m_pWedgeLength->isEnabled());
    page->m_pHornToWall->setText("30.5");
    page->m_pCutLength->setCurrentIndex(0);
    page->OnOK();
    EXPECT_TRUE(page->m_bViewsChanged) << "a new cut length recalculates";
  }
  EXPECT_EQ(m_doc.dGetCommonDouble(46), 30.5);
  EXPECT_EQ(m_doc.nGetCommonShort(97), 3);
  EXPECT_EQ(m_doc.nGetCommonShort(234), 1);
  EXPECT_EQ(m_doc.nGetCommonShort(235), 1);
  EXPECT_EQ(m_doc.dGetCommonDouble(80), 12.345) << "a tolerance left as shown keeps its own value";

  // A truss with the wedge support at one end enables the wedge length whatever the list says.
  auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
  // One truss with support type 2 at either end is enough. The project's own support choice is 1
  // at this point, which by itself would leave the wedge length disabled, as seen above.
  t->m_nDormerCheek[1] = 2;
  m_doc.pGetTrussAr()->Add(t);
  auto again = Open<CRPrefStub>();
  EXPECT_EQ(again->m_pCutLength->currentIndex(), 0);
  EXPECT_EQ(again->m_pHornToWall->text().toStdString(), "30.5");
  EXPECT_TRUE(again->m_pWedgeLength->isEnabled());
}

TEST_F(PrefPagesTest, AStubCutLengthOfNoEntryIsKeptByOk) {
  // Code 9 has no entry, so nothing is selected. OK must take "nothing selected" as "not changed",
  // keep the 9 and report no change to the views.
  m_doc.vSetCommonShort(97, 9);
  auto page = Open<CRPrefStub>();
  EXPECT_EQ(page->m_pCutLength->currentIndex(), -1);
  page->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(97), 9);
  EXPECT_FALSE(page->m_bViewsChanged);
}

// ---------------------------------------------------------------- infill page of the truss preferences

TEST_F(PrefPagesTest, TheInfillPageReadsChangesAndReadsAgain) {
  CRFormats* pFormats = m_doc.pGetFormats();
  ASSERT_NE(pFormats, nullptr);
  const int nRows = pFormats->nGetGroupSize(CRPrefInfill::kInfillGroup);
  // The test works on the first two rows of the group, so it needs at least that many. Grid row r
  // belongs to format entry r - 1: column 2 is its width, column 3 its state.
  ASSERT_GE(nRows, 2);
  m_doc.vSetCommonShort(66, 0);
  m_doc.vSetCommonShort(145, 2);
  m_doc.vSetCommonDouble(36, 50);
  pFormats->vSetReal(0, 45);
  pFormats->vSetState(1, 2);
  {
    auto page = Open<CRPrefInfill>();
    EXPECT_EQ(page->m_pSplice->currentIndex(), -1) << "16-bit 66 of 0 selects nothing";
    // The same code 2 is another position here than in the stub page's cut-length list; the two
    // lists have separate orders.
    EXPECT_EQ(page->m_pCutLength->currentIndex(), 1) << "code 2 is the infill list's second entry";
    EXPECT_EQ(S(page->m_pGrid->sGetCellText(2, 1)), "45");
    EXPECT_EQ(page->m_pGrid->nGetComboSel(3, 2), 2);
    page->m_pSplice->setCurrentIndex(0);
    page->m_apDim[0]->setText("60.25");
    page->m_pGrid->Model().vSetText(2, 2, "70.5");
    page->m_pGrid->vSetComboSel(3, 1, 3);
    page->m_pCutLength->setCurrentIndex(0);
    page->OnOK();
    EXPECT_TRUE(page->m_bViewsChanged);
  }
  EXPECT_EQ(m_doc.nGetCommonShort(66), 1) << "the first entry stores 1";
  EXPECT_EQ(m_doc.nGetCommonShort(145), 3);
  EXPECT_EQ(m_doc.dGetCommonDouble(36), 60.25);
  EXPECT_EQ(pFormats->dGetReal(1), 70.5);
  EXPECT_EQ(pFormats->nGetState(0), 3);
  auto again = Open<CRPrefInfill>();
  EXPECT_EQ(S(again->m_pGrid->sGetCellText(2, 2)), "70.5");
  EXPECT_EQ(again->m_pGrid->nGetComboSel(3, 1), 3);
}

TEST_F(PrefPagesTest, LeavingTheInfillPageHandsItsWidthAndChoicesToTheSheet) {
  CRFormats* pFormats = m_doc.pGetFormats();
  const int nRows = pFormats->nGetGroupSize(CRPrefInfill::kInfillGroup);
  ASSERT_GE(nRows, 2);
  struct Case {
    double dOther;
    bool bUniform;
    double dWidth;
  };
  // The last row gets dOther and the rest get 90. A difference of 0.05 in either direction still
  // counts as one common width, reported as 90; a difference of 0.2 does not, and the width is
  // then handed over as 0.
  const Case cases[] = {{90.05, true, 90}, {90.2, false, 0}, {89.95, true, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dOther);
    for (int i = 0; i < nRows; ++i) pFormats->vSetReal(static_cast<short>(i), i == nRows - 1 ? c.dOther : 90);
    auto page = Open<CRPrefInfill>();
    // Starts from the opposite of the expected answer, and the width from -1, so the case fails if
    // the page never calls back.
    bool bUniform = !c.bUniform;
    double dWidth = -1;
    std::vector<unsigned> choices;
    page->m_setInfillWidth = [&](bool b, double d) { bUniform = b, dWidth = d; };
    page->m_setChoices = [&](const std::vector<unsigned>& v) { choices = v; };
    // The widths are shown with at most 2 decimals: 90.05 stays 90.05.
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(bUniform, c.bUniform);
    EXPECT_EQ(dWidth, c.dWidth);
    EXPECT_EQ(static_cast<int>(choices.size()), nRows);
  }
  // The truss-mark page's common width goes into every row.
  auto page = std::make_unique<CRPrefInfill>(m_doc);
  // The callback has to be in place before bInitialize, which is when the page asks for the width.
  // The comma expression fills both results and returns true for "there is a width"; 72.5 then
  // takes the place of the widths stored in the project.
  page->m_getMarkPageWidth = [](bool& b, double& d) { return b = true, d = 72.5, true; };
  page->bInitialize();
  for (int r = 1; r <= nRows; ++r) EXPECT_EQ(S(page->m_pGrid->sGetCellText(2, r)), "72.5");
}

// ---------------------------------------------------------------- valley and hip-rafter pages

TEST_F(PrefPagesTest, TheValleyPageReadsChangesAndReadsAgain) {
  m_doc.m_nDesignCode = 4;
  m_doc.vSetCommonShort(28, 0);
  m_doc.vSetCommonShort(29, 1);
  m_doc.vSetCommonShort(110, 1);
  m_doc.vSetCommonShort(232, 2);
  m_doc.vSetCommonDouble(53, 1200);
  {
    auto page = Open<CRPrefOnTop>();
    EXPECT_EQ(page->m_pReference->currentIndex(), 2) << "reference 0 is the third item";
    EXPECT_FALSE(page->m_pTypeDim->isEnabled()) << "types 1 and 2 have no dimension";
    EXPECT_FALSE(page->m_pChamfer->isEnabled());
    EXPECT_FALSE(page->m_pValleySpacing->isEnabled()) << "web kind 1 has no spacing";
    EXPECT_EQ(page->m_pSpandrelWeb->count(), 2) << "the spandrel webs leave out kinds 0 and 1";
    EXPECT_EQ(page->m_pSpandrelWeb->currentData().toInt(), 2);
    page->m_pValleyWeb->setCurrentIndex(2);
    EXPECT_TRUE(page->m_pValleySpacing->isEnabled());
    page->m_pReference->setCurrentIndex(0);
    // The order matters: reference item 0 is selected first, and changing the type to 0 then
    // pushes the reference on to item 1. This is stored as -1, while item 2 stands for 0.
    page->m_pType->setCurrentIndex(0);
    EXPECT_EQ(page->m_pReference->currentIndex(), 1) << "type 0 does not go with reference item 0";
    EXPECT_TRUE(page->m_pChamfer->isEnabled());
    page->m_pValleySpacing->setText("1500");
    page->OnValleySpacingLeft();
    EXPECT_EQ(page->m_pValleySpacing->text().toStdString(), "1500") << "only a UK code limits the spacing";
    page->OnOK();
  }
  EXPECT_EQ(m_doc.nGetCommonShort(28), -1);
  EXPECT_EQ(m_doc.nGetCommonShort(29), 0);
  EXPECT_EQ(m_doc.nGetCommonShort(110), 2);
  EXPECT_EQ(m_doc.dGetCommonDouble(53), 1500);

  // Under UK code 3 the spacing is cut back to 1200 when its field is left, while under code 4 the
  // same 1500 was kept.
  m_doc.m_nDesignCode = 3;
  m_doc.vSetCommonShort(110, 9);
  auto uk = Open<CRPrefOnTop>();
  EXPECT_EQ(uk->m_pValleyWeb->currentIndex(), -1) << "a stored web kind outside the list selects none";
  uk->m_pValleySpacing->setText("1500");
  uk->OnValleySpacingLeft();
  EXPECT_EQ(uk->m_pValleySpacing->text().toStdString(), "1200");
  uk->OnOK();
  // Unlike the stub page's cut length, a web kind outside the list is not preserved: with nothing
  // selected, OK stores -1 in place of the 9.
  EXPECT_EQ(m_doc.nGetCommonShort(110), -1);
}

TEST_F(PrefPagesTest, TheHipRafterPageKeepsTheCutLengthsOfEachChordCase) {
  for (int n : {31, 32, 39, 40, 153, 154}) m_doc.vSetCommonShort(n, 0);
  m_doc.vSetCommonShort(55, 0);
  {
    auto page = Open<CRPrefHipRaft>();
    EXPECT_EQ(page->m_pSingle->currentData().toInt(), 0);
    EXPECT_EQ(page->m_pDouble->currentData().toInt(), 0);
    EXPECT_FALSE(page->m_pSquareCut->isEnabled()) << "the flying rafter enables the square cut";
    page->m_pFlying->click();
    EXPECT_TRUE(page->m_pSquareCut->isEnabled());
    // Entries are found by the code they carry, not by position, so the test survives a change in
    // the order of the list.
    page->m_pSingle->setCurrentIndex(page->m_pSingle->findData(3));
    page->m_pCase->setCurrentIndex(1);
    page->m_pDouble->setCurrentIndex(page->m_pDouble->findData(2));
    // The two lists are shared by three chord cases and refilled on each change of case. Passing
    // through case 2 and back to case 0 shows that the 3 chosen there was put aside and not
    // overwritten by the values of the others.
    page->m_pCase->setCurrentIndex(2);
    page->m_pCase->setCurrentIndex(0);
    EXPECT_EQ(page->m_pSingle->currentData().toInt(), 3) << "each case keeps its own values";
    page->OnOK();
    EXPECT_TRUE(page->m_bViewsChanged);
  }
  EXPECT_EQ(m_doc.nGetCommonShort(31), 3);
  EXPECT_EQ(m_doc.nGetCommonShort(40), 2);
  EXPECT_EQ(m_doc.nGetCommonShort(32), 0);
  EXPECT_EQ(m_doc.nGetCommonShort(55), 1);
  auto again = Open<CRPrefHipRaft>();
  EXPECT_EQ(again->m_pSingle->currentData().toInt(), 3);
  EXPECT_TRUE(again->m_pFlying->isChecked());
}

TEST_F(PrefPagesTest, TheHipRafterSwitchThatActsAtOnceIsPutBackByCancel) {
  m_doc.vSetCommonShort(182, 0);
  int nTold = 0;
  auto page = std::make_unique<CRPrefHipRaft>(m_doc);
  // The callback is set before initialisation, and the click is expected to reach it exactly once.
  // The switch writes value 182 without waiting for OK, so Cancel has to write the old value back.
  page->m_onCheck182 = [&nTold] { ++nTold; };
  page->bInitialize();
  page->m_pCheck182->click();
  EXPECT_EQ(m_doc.nGetCommonShort(182), 1) << "at once";
  EXPECT_EQ(nTold, 1);
  page->OnCancel();
  EXPECT_EQ(m_doc.nGetCommonShort(182), 0);
}

// ---------------------------------------------------------------- truss-mark page of the truss preferences

namespace {

class PrefLittraTest : public PrefOutputTest {
 protected:
  // Selects by the group number stored with the entry, since the position in the list need not
  // equal the number.
  void vShowGroup(CRPrefLittra& page, int nGroup) { page.m_pGroup->setCurrentIndex(page.m_pGroup->findData(nGroup)); }
  CRFormats& Formats() { return *m_doc.pGetFormats(); }
};

}  // namespace

TEST(PrefLittraStartValue, AStartValueThatDoesNotSuitThePatternIsReplaced) {
  struct Case {
    const char* pszPattern;
    const char* pszStart;
    const char* pszFixed;
  };
  // The first place in the pattern decides: % wants a number, & a letter. Letters and numbers are
  // converted by their place in the alphabet, "c" to 3 and "5" to "e". What cannot be converted,
  // such as 27, "ab" or nothing, starts at "a" or 1. A pattern without a place, like "X", leaves
  // the value alone.
  const Case cases[] = {{"K%", "c", "3"},  {"&", "5", "e"},  {"&", "27", "a"}, {"%", "12", "12"}, {"X", "zz", "zz"},
                        {"%&", "ab", "1"}, {"&%", "3", "c"}, {"&", "B", "B"},  {"%", "", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszPattern) + " " + c.pszStart);
    EXPECT_EQ(S(CRPrefLittra::sFixStartValue(c.pszPattern, c.pszStart)), c.pszFixed);
  }
}

TEST_F(PrefLittraTest, TheTrussMarkPageReadsChangesAndReadsAgain) {
  m_folder.Write("program.ini", "");
  Formats().vSetShowMark(0, 1, false);
  const int nBuiltIn = Formats().nGetGroupSize(0);
  {
    auto page = Open<CRPrefLittra>();
    ASSERT_EQ(page->nGetShownGroup(), 0);
    EXPECT_EQ(page->m_pGrid->Model().nGetMaxRows(), nBuiltIn + 1) << "one empty row for a new kind";
    EXPECT_TRUE(page->m_pGrid->Model().bIsLocked(CRPrefLittra::kColName, 1)) << "built-in names are fixed";
    // A new kind typed into the last row; another empty row follows.
    page->m_pGrid->Model().vSetText(CRPrefLittra::kColName, nBuiltIn + 1, "Carport");
    EXPECT_EQ(page->m_pGrid->Model().nGetMaxRows(), nBuiltIn + 2);
    page->m_pGrid->Model().vSetText(CRPrefLittra::kColPattern, nBuiltIn + 1, "C%");
    page->m_pGrid->Model().vSetText(CRPrefLittra::kColStart, nBuiltIn + 1, "b");
    page->m_pGrid->vSetCheck(CRPrefLittra::kColShown, 2, 1);
    page->m_pGrid->vSetCheck(CRPrefLittra::kColActive, 1, 0);
    page->OnOK();
    EXPECT_TRUE(page->m_bViewsChanged) << "a kind shown again redraws the views";
  }
  ASSERT_EQ(Formats().nGetGroupSize(0), nBuiltIn + 1);
  EXPECT_EQ(S(Formats().sGetName(0, static_cast<short>(nBuiltIn))), "Carport");
  EXPECT_EQ(S(Formats().sGetStart(0, static_cast<short>(nBuiltIn))), "2") << "b suits a number place as 2";
  EXPECT_TRUE(Formats().bShowMark(0, 1));
  EXPECT_FALSE(Formats().bIsActive(0, 0));
  // The key is made of the group and the entry: grid row 1 of group 0 is Active_0_0.
  EXPECT_NE(Ini().find("[TrussTypes]\nActive_0_0=0\n"), std::string::npos) << Ini();

  // Emptying the new kind's name and showing another group drops it.
  auto again = Open<CRPrefLittra>();
  EXPECT_EQ(S(again->m_pGrid->sGetCellText(CRPrefLittra::kColName, nBuiltIn + 1)), "Carport");
  again->m_pGrid->Model().vSetText(CRPrefLittra::kColName, nBuiltIn + 1, "");
  vShowGroup(*again, 1);
  again->OnOK();
  EXPECT_EQ(Formats().nGetGroupSize(0), nBuiltIn);
}

TEST_F(PrefLittraTest, OneWidthForAllInfillKindsIsTypedWhereTheyDiffered) {
  const int nInfill = Formats().nGetGroupSize(CRPrefLittra::kInfillGroup);
  ASSERT_GE(nInfill, 2);
  // Only entry 1 differs, so the width field stays empty although all the others agree. Typing 45
  // then overwrites the 70 as well and also sets the project's value 28.
  for (int e = 0; e < nInfill; ++e) Formats().vSetReal(static_cast<short>(e), e == 1 ? 70 : 45);
  auto page = Open<CRPrefLittra>();
  vShowGroup(*page, CRPrefLittra::kInfillGroup);
  EXPECT_TRUE(page->m_pWidth->text().isEmpty()) << "the infill widths differ";
  bool bUniform = true;
  double dWidth = -1;
  page->vGetInfillWidth(bUniform, dWidth);
  EXPECT_FALSE(bUniform);
  page->m_pWidth->setText("45");
  page->OnOK();
  for (int e = 0; e < nInfill; ++e) EXPECT_EQ(Formats().dGetReal(static_cast<short>(e)), 45);
  EXPECT_EQ(m_doc.dGetCommonDouble(28), 45);
}

TEST_F(PrefLittraTest, GroupsThreeFourAndTenShowTheirExtraValue) {
  m_doc.vSetCommonDouble(98, 450);
  m_doc.vSetCommonDouble(21, 45);
  auto page = Open<CRPrefLittra>();
  EXPECT_FALSE(page->m_pExtra->isVisibleTo(page.get()));
  vShowGroup(*page, 10);
  EXPECT_TRUE(page->m_pExtra->isVisibleTo(page.get()));
  EXPECT_EQ(page->m_pExtra->text().toStdString(), "450");
  // The 500 is typed while group 10 is shown and must survive the switch to group 3, which uses
  // the same field for another project value. OK then stores each in its own place.
  page->m_pExtra->setText("500");
  vShowGroup(*page, 3);
  EXPECT_EQ(page->m_pExtra->text().toStdString(), "45");
  page->OnOK();
  EXPECT_EQ(m_doc.dGetCommonDouble(98), 500);
  EXPECT_EQ(m_doc.dGetCommonDouble(21), 45);
}

TEST_F(PrefLittraTest, AGroupMarkOfFewerThanTwoTrussesBecomesTwoAndRebuildsTheGroupMarks) {
  m_doc.vSetCommonShort(70, 0);
  m_doc.vSetCommonShort(71, 3);
  auto page = Open<CRPrefLittra>();
  EXPECT_FALSE(page->m_pGroupMarkCount->isEnabled());
  page->m_pGroupMarks->click();
  EXPECT_TRUE(page->m_pGroupMarkCount->isEnabled());
  // The field must be left for the correction to happen; typing alone changes nothing. OK then
  // stores the corrected 2, not the 1.
  page->m_pGroupMarkCount->setText("1");
  page->OnGroupMarkCountLeft();
  EXPECT_EQ(page->m_pGroupMarkCount->text().toStdString(), "2");
  page->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(71), 2);
  EXPECT_EQ(m_doc.nGetCommonShort(70), 1);
  EXPECT_TRUE(page->m_bViewsChanged);
}

TEST_F(PrefLittraTest, LinkMatchingOffGivesTrussesOfOneMarkTheFewestPlies) {
  m_doc.vSetCommonShort(100, 1);
  auto* p1 = AddTruss("T1", 1);
  // The marks differ only in case and still count as one mark. The plies are 1 and 2, so both end
  // with 1, and as only one of the two was a girder, the flag is cleared.
  auto* p2 = AddTruss("t1", 1);
  p1->m_nPlies = 1;
  p2->m_nPlies = 2;
  p2->vSetGirder(true);
  auto page = Open<CRPrefLittra>();
  page->m_pLinkMatching->setChecked(false);
  page->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(100), 0);
  EXPECT_EQ(p2->m_nPlies, 1);
  EXPECT_FALSE(p2->bIsGirder()) << "the girder flags differed";
  EXPECT_TRUE(page->m_bViewsChanged);
}

TEST_F(PrefLittraTest, TheWidthOfAllInfillKindsGoesBetweenTheTrussMarkAndInfillPages) {
  m_folder.Write("program.ini", "");
  const int nInfill = Formats().nGetGroupSize(CRPrefLittra::kInfillGroup);
  for (int e = 0; e < nInfill; ++e) Formats().vSetReal(static_cast<short>(e), 45);
  const std::vector<BYTE> before = ProjectBytes();
  vThen(
      [](CDialog& d) {
        auto& sheet = static_cast<CRTrussPref&>(d);
        // Changing the active page is what passes the width on: leaving one page hands its value
        // to the sheet, and the page entered picks it up. Calling the pages on their own would not
        // exercise this exchange.
        sheet.SetActivePage(sheet.GetPageIndex(sheet.m_pPageLittra.get()));
        sheet.m_pPageLittra->m_pGroup->setCurrentIndex(sheet.m_pPageLittra->m_pGroup->findData(5));
        sheet.m_pPageLittra->m_pWidth->setText("72");
        sheet.SetActivePage(sheet.GetPageIndex(sheet.m_pPageInfill.get()));
        EXPECT_EQ(S(sheet.m_pPageInfill->m_pGrid->sGetCellText(2, 1)), "72") << "the infill page took it";
        // Row 1 still has 72, so one row of 90 is enough to make the widths unequal and empty the
        // common field on the way back.
        sheet.m_pPageInfill->m_pGrid->Model().vSetText(2, 2, "90");
        sheet.SetActivePage(sheet.GetPageIndex(sheet.m_pPageLittra.get()));
        EXPECT_TRUE(sheet.m_pPageLittra->m_pWidth->text().isEmpty()) << "the widths differ now";
      },
      IDCANCEL);
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  EXPECT_EQ(sheet.nDoModal(-1), IDCANCEL);
  EXPECT_EQ(ProjectBytes(), before) << "Cancel leaves the project as it was";
  EXPECT_EQ(Ini(), "");
}

// ---------------------------------------------------------------- hip and web-series pages

TEST_F(PrefPagesTest, TheHipPageReadsChangesAndFollowsItsRules) {
  m_doc.m_nDesignCode = 4;
  m_doc.vSetCommonShort(24, 0);
  m_doc.vSetCommonShort(25, 1);
  m_doc.vSetCommonShort(36, 0);
  m_doc.vSetCommonShort(65, 1);
  m_doc.vSetCommonDouble(32, 12.345);
  {
    auto page = Open<CRPrefHip>();
    EXPECT_FALSE(page->m_pCutLength->isEnabled()) << "hip type 1 has no cut length";
    EXPECT_TRUE(page->m_pTypeDim->isHidden());
    EXPECT_EQ(page->m_pCutLength->currentIndex(), 2) << "code 0 is the third entry";
    EXPECT_TRUE(page->m_pShort2Ply->isHidden()) << "the 2-ply switch goes with the first two cut lengths";
    EXPECT_TRUE(page->m_pUkCheck->isHidden()) << "the UK switch only for a UK code";
    // Type 3 shows the dimension field and type 2 enables the cut length; type 1 at the start has
    // neither. isHidden is used because it tells a field's own state even while the page is not on
    // screen.
    page->m_pType->setCurrentIndex(3);
    EXPECT_FALSE(page->m_pTypeDim->isHidden());
    page->m_pType->setCurrentIndex(2);
    EXPECT_TRUE(page->m_pCutLength->isEnabled());
    page->m_pCutLength->setCurrentIndex(0);
    EXPECT_FALSE(page->m_pShort2Ply->isHidden());
    page->m_pReference->setCurrentIndex(4);
    EXPECT_FALSE(page->m_pPerpendicular->isEnabled());
    // The switch is hidden under code 4, yet it can still be changed from code. OK has to skip it,
    // so the stored 1 remains.
    page->m_pUkCheck->setChecked(false);
    page->OnOK();
  }
  EXPECT_EQ(m_doc.nGetCommonShort(24), 4);
  EXPECT_EQ(m_doc.nGetCommonShort(25), 2);
  EXPECT_EQ(m_doc.nGetCommonShort(36), 4);
  EXPECT_EQ(m_doc.nGetCommonShort(65), 1) << "a hidden UK switch stores nothing";
  EXPECT_EQ(m_doc.dGetCommonDouble(32), 12.345) << "the dimension left as shown keeps its own value";

  auto uk = Open<CRPrefHip>();
  // The project itself still has code 4. The page goes by the code it is told, so it can follow a
  // change made elsewhere in the sheet before that change is stored.
  uk->vOnCodeChanged(3);
  EXPECT_FALSE(uk->m_pUkCheck->isHidden());
  uk->m_pUkCheck->setChecked(false);
  bool bSmart = false;
  uk->m_setHipSmart = [&bSmart](bool b) { bSmart = b; };
  uk->m_pSmart->setChecked(true);
  EXPECT_TRUE(uk->OnKillActive());
  EXPECT_TRUE(bSmart) << "the smart switch goes to the sheet when the page is left";
  uk->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(65), 0);
}

namespace {

// Adds a definition file with two web series to the folder that already serves as project and
// settings folder. The first section lists the series, and each series has a section of its own
// with its webs as numbered items, four in one and six in the other.
class PrefHip2Test : public PrefPrnTest {
 protected:
  PrefHip2Test() {
    m_data.Write("hipdef02.dat",
                 "[HipDefinitions]\nHip1=Four\nHip2=Six\n"
                 "[Four]\nType=1000\nAngle=3000\nItem1=W1\nItem2=W2\nItem3=W3\nItem4=W4\n"
                 "[Six]\nType=10\nAngle=20\nItem1=W1\nItem2=W2\nItem3=W3\nItem4=W4\nItem5=W5\nItem6=W6\n");
  }
};

}  // namespace

TEST_F(PrefHip2Test, TheWebSeriesComeFromTheDefinitionFiles) {
  // Written in lower case on purpose; the file has "Six". The list has three items: an empty one
  // and the two series in file order, so index 1 is "Four".
  m_doc.vSetCommonString(1, "six");
  m_doc.vSetCommonShort(54, 0);
  {
    auto page = Open<CRPrefHip2>();
    ASSERT_EQ(page->m_pSeries->count(), 3);
    EXPECT_EQ(page->m_pSeries->currentText().toStdString(), "Six") << "found without regard to case";
    EXPECT_EQ(page->m_asWebs.GetSize(), 6);
    EXPECT_FALSE(page->m_pScroll->isHidden());
    // The preview shows four webs at a time, so six leave 6 - 4 = 2 steps to scroll.
    EXPECT_EQ(page->m_pScroll->maximum(), 2);
    EXPECT_FALSE(page->m_pRange->text().isEmpty());
    page->m_pSeries->setCurrentIndex(1);
    EXPECT_EQ(page->m_asWebs.GetSize(), 4);
    EXPECT_TRUE(page->m_pScroll->isHidden()) << "four webs fit the preview";
    page->OnOK();
  }
  EXPECT_EQ(S(m_doc.sGetCommonString(1)), "Four");

  m_doc.vSetCommonString(1, "Gone");
  auto page = Open<CRPrefHip2>();
  EXPECT_EQ(page->m_pSeries->currentIndex(), 0) << "a series no file lists selects the first item";
  EXPECT_TRUE(page->m_pRange->text().isEmpty());
  // With the first item selected, OK stores an empty name: the unknown series is not kept.
  page->OnOK();
  EXPECT_EQ(S(m_doc.sGetCommonString(1)), "");
}

TEST_F(PrefHip2Test, TheAutomaticProposalTradesTheSeriesForTheBayLength) {
  m_doc.vSetCommonShort(54, 0);
  // Value 90 starts the open-limits switch ticked, but the limits stay disabled while the
  // automatic proposal is off. Once it is on they are enabled, and the click on the open-limits
  // switch then unticks it and disables them again.
  m_doc.vSetCommonShort(90, 1);
  auto page = Open<CRPrefHip2>();
  EXPECT_FALSE(page->m_pSeries->isHidden());
  EXPECT_TRUE(page->m_pBay->isHidden());
  EXPECT_FALSE(page->m_pOpenLimits->isEnabled());
  EXPECT_FALSE(page->m_apLimit[0]->isEnabled()) << "open limits need the automatic proposal too";
  page->m_pAuto->click();
  EXPECT_TRUE(page->m_pSeries->isHidden());
  EXPECT_FALSE(page->m_pBay->isHidden());
  EXPECT_TRUE(page->m_apLimit[0]->isEnabled());
  page->m_pOpenLimits->click();
  EXPECT_FALSE(page->m_apLimit[0]->isEnabled());

  // The hip page's smart switch keeps the two smart switches of this page off limits.
  page->m_getHipSmart = [] { return true; };
  // The hip page's switch is asked for when this page becomes active, so a callback set after
  // opening still takes effect here.
  page->OnSetActive();
  EXPECT_FALSE(page->m_pSmartWeb->isEnabled());
  EXPECT_FALSE(page->m_pSmartSplice->isEnabled());
}

// ---------------------------------------------------------------- damaged INI values

namespace {

using CPageToldLines = preftest::CToldLines;

}  // namespace

TEST_F(PrefPrnTest, DamagedOrOutOfRangeIniValuesReadAsTheirDefaultsAndAreToldOnce) {
  CPageToldLines told;
  const TRServiceScope<CGPlatformReports> scope(&told);
  struct Case {
    const char* pszIni;
    int nQuality;
    bool bFatLines;
    bool bPrintToPdf;
    size_t nTold;
  };
  // A value that cannot be read gives the default: quality 25, fat lines on, printing to PDF off.
  // A readable quality outside 0 to 100 is clamped instead, 150 to 100 and -5 to 0. Both kinds are
  // reported, one line for each bad value; a key that is simply absent gives its default without a
  // report.
  const Case cases[] = {
      {"[Printer]\nOpenGLQuality=40\nOpenGLFatLines=0\n", 40, false, false, 0},
      {"[Printer]\nOpenGLQuality=abc\nOpenGLFatLines=7\n", 25, true, false, 2},
      {"[Printer]\nOpenGLQuality=150\n", 100, true, false, 1},
      {"[Printer]\nOpenGLQuality=-5\n[PDF]\nPrnToPdf=2x\n", 0, true, false, 2},
      {"[PDF]\nPrnToPdf=1\n", 25, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszIni);
    // Reports are remembered so that each is made only once. Without forgetting them here, a case
    // could stay silent about something an earlier case had already reported.
    vForgetPlatformReports();
    told.m_lines.clear();
    m_folder.Write("program.ini", c.pszIni);
    // The second round opens the same pages on the same INI; the values must come out the same and
    // the number of reports must not rise.
    for (int nRun = 0; nRun < 2; ++nRun) {
      auto prn = Open<CRPrefPrn>();
      EXPECT_EQ(prn->m_pQuality->value(), c.nQuality);
      EXPECT_EQ(prn->m_pFatLines->isChecked(), c.bFatLines);
      auto pdf = Open<CRPrefPDF>();
      EXPECT_EQ(pdf->m_pPrintToPdf->isChecked(), c.bPrintToPdf);
    }
    EXPECT_EQ(told.m_lines.size(), c.nTold) << "told once, however often the pages open";
  }
}

TEST_F(PrefLittraTest, TheSteelBeamPlatesOfTheProjectAreEditedFromTheBeamGroup) {
  auto* pPlate = m_doc.m_pData->m_SteelBeamPlate.pAs<CRSteelBeamPlate>();
  ASSERT_NE(pPlate, nullptr);
  const bool bWasUsed = pPlate->bIsUsed();
  auto page = Open<CRPrefLittra>();
  EXPECT_TRUE(page->m_pSteelBeamPlates->isHidden());
  vShowGroup(*page, CRPrefLittra::kSteelBeamGroup);
  EXPECT_FALSE(page->m_pSteelBeamPlates->isHidden());
  bool bSeen = false;
  vThen([&bSeen](CDialog& dlg) {
    auto& sheet = static_cast<CPropertySheet&>(dlg);
    auto* pPage = dynamic_cast<CRSteelBeamPlatePropPage*>(sheet.GetPage(0));
    // An ASSERT inside the lambda leaves only the lambda, not the test. bSeen is set at its very
    // end, so the check outside notices both a dialog that never opened and a handler that stopped
    // half-way.
    ASSERT_NE(pPage, nullptr);
    sheet.SetActivePage(0);
    pPage->m_pUsed->click();
    bSeen = true;
  });
  page->OnSteelBeamPlates();
  EXPECT_TRUE(bSeen);
  // The state before is compared with the state after, so the test works whether or not the
  // project starts with the plates in use.
  EXPECT_NE(pPlate->bIsUsed(), bWasUsed) << "the page wrote the project's record";
}

// ---------------------------------------------------------------- the sheet's modes

TEST_F(PrefPagesTest, EachModeShowsItsOutputPagesAndAnUnknownStartKeyChangesNothing) {
  struct Case {
    int nMode;
    bool bNoPrintPages;
    bool bPrn, bPdf, bWizard;
  };
  // The PDF page comes with the program and print-wizard modes, the two wizard pages with the
  // wizard mode alone, and the wall mode has no output pages. The last case shows that
  // m_bNoPrintPages removes them all even in wizard mode.
  const Case cases[] = {
      {CRPrefSheet::kModeProgram, false, true, true, false},
      {CRPrefSheet::kModePrint3D, false, true, false, false},
      {CRPrefSheet::kModePrintPreview, false, true, false, false},
      {CRPrefSheet::kModePrintWizard, false, true, true, true},
      {CRPrefSheet::kModeWallPage, false, false, false, false},
      {CRPrefSheet::kModePrintWizard, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMode * 10 + c.bNoPrintPages);
    // Set again for each case, so that the fallback is page 2 whatever the sheet before it left
    // behind.
    CRPrefSheet::RememberedPage() = 2;
    vThen(
        [&c](CDialog& dlg) {
          auto& sheet = static_cast<CRPrefSheet&>(dlg);
          EXPECT_EQ(sheet.GetPageIndex(&sheet.m_pagePrn) >= 0, c.bPrn);
          EXPECT_EQ(sheet.GetPageIndex(&sheet.m_pagePdf) >= 0, c.bPdf);
          EXPECT_EQ(sheet.GetPageIndex(&sheet.m_pageWizMisc) >= 0, c.bWizard);
          EXPECT_EQ(sheet.GetPageIndex(&sheet.m_pagePostProc) >= 0, c.bWizard);
          // The start key of the PDF page: where there is none, the remembered page.
          EXPECT_EQ(sheet.GetActiveIndex(), c.bPdf ? sheet.GetPageIndex(&sheet.m_pagePdf) : 2);
        },
        IDCANCEL);
    CRPrefSheet sheet("Preferences", c.nMode, m_doc);
    // Set between construction and nDoModal; the flag takes effect because the sheet settles its
    // output pages only after this point.
    sheet.m_bNoPrintPages = c.bNoPrintPages ? 1 : 0;
    EXPECT_EQ(sheet.nDoModal(CRPrefSheet::kKeyPdf), IDCANCEL);
  }
  // From the print preview a remembered page of 3 or more starts on the first page.
  CRPrefSheet::RememberedPage() = 4;
  vThen([](CDialog& dlg) { EXPECT_EQ(static_cast<CPropertySheet&>(dlg).GetActiveIndex(), 0); }, IDCANCEL);
  CRPrefSheet preview("Preferences", CRPrefSheet::kModePrintPreview, m_doc);
  EXPECT_EQ(preview.nDoModal(-1), IDCANCEL);
}

// ---------------------------------------------------------------- the sheet's end

namespace {

// A page that counts its openings into the test's counter.
class CCountingPage final : public CRPropPage {
 public:
  // Holds a reference to a counter in the test, so the count can still be read after the page has
  // been destroyed.
  explicit CCountingPage(int& nOpened) : m_nOpened(nOpened) {}
  BOOL OnInitDialog() override {
    ++m_nOpened;
    return CRPropPage::OnInitDialog();
  }

 private:
  int& m_nOpened;
};

// Its pages are members, destroyed one by one while the sheet still stands.
class CTwoPageSheet final : public CRPropertySheet {
 public:
  CTwoPageSheet(int& nFirstOpened, int& nSecondOpened)
      : CRPropertySheet(CString("Two pages")), m_first(nFirstOpened), m_second(nSecondOpened) {
    // Pages are added in order, so index 1, the start page, is the second one. The first page
    // should therefore never be initialised.
    nAddPage(&m_first, 1);
    nAddPage(&m_second, 2);
    vSetStartPage(1);
  }
  CCountingPage m_first;
  CCountingPage m_second;
};

}  // namespace

TEST_F(PrefPagesTest, ASheetThatHasEndedOpensNoPageWhileItsPagesAreDestroyed) {
  int nFirst = 0, nSecond = 0;
  {
    vThen([](CDialog&) {}, IDCANCEL);
    CTwoPageSheet sheet(nFirst, nSecond);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Confirms that the sheet really opened its start page; without that, a count of zero for the
    // first page would prove nothing.
    EXPECT_EQ(nSecond, 1);
  }
  // Read after the inner block on purpose. The members go in reverse order, so the active second
  // page is destroyed first while the sheet's base part still exists; a sheet that then moved on
  // to the remaining page would initialise it and raise this count.
  EXPECT_EQ(nFirst, 0) << "the first page was never shown";
}

TEST_F(PrefPagesTest, ABraceTypeEditedFromTheListReachesTheBracingSettings) {
  m_doc.vSetCommonShort(245, 0);
  CRBraceSettings& s = *m_doc.pGetBraceSettings();
  s.vSetPrefix(1, "CB");
  auto page = Open<CRPrefBracing>();
  EXPECT_FALSE(page->m_pEditType->isEnabled()) << "nothing selected";
  // Row 1 lists brace type 1.
  page->m_pList->topLevelItem(1)->setSelected(true);
  EXPECT_TRUE(page->m_pEditType->isEnabled());
  // Replaces the modal run of the type dialog. The lambda sees the values the list filled in,
  // changes two of them and answers IDOK, as a user would; the settings are checked once the page
  // itself has been confirmed.
  page->m_pList->m_runDialog = [](CRBracingProp& dlg) {
    EXPECT_EQ(S(dlg.m_sPrefix), "CB");
    dlg.m_sPrefix = "XB";
    dlg.m_nThickness = 3;
    return IDOK;
  };
  page->m_pEditType->click();
  page->OnOK();
  EXPECT_EQ(S(s.sGetPrefix(1)), "XB");
  EXPECT_EQ(s.nGetLineThickness(1), 3);
}

TEST_F(PrefPrnTest, APrinterOfAPageLargerThanThreeMetresBothWaysPrintsEveryKindWhole) {
  struct Case {
    int nWidth, nHeight;
    bool bEnabled;
  };
  // The limit is 30000 and has to be exceeded in both directions: 31000 by 31000 disables the
  // switches, while 31000 by 9000 and 30000 by 31000 leave them enabled. A side of exactly 30000
  // is not yet over the limit.
  for (const Case c : {Case{31000, 31000, false}, Case{31000, 9000, true}, Case{30000, 31000, true}}) {
    SCOPED_TRACE(c.nWidth * 100000 + c.nHeight);
    auto page = std::make_unique<CRPrefPrn>(m_doc);
    // The page asks for the printer's paper size while it initialises, so the callback is set
    // first; this also keeps the test independent of the printers installed.
    page->m_getPrinterPage = [c](int& nWidth, int& nHeight) {
      nWidth = c.nWidth;
      nHeight = c.nHeight;
      return true;
    };
    page->bInitialize();
    for (QCheckBox* p : page->m_apSwitch) EXPECT_EQ(p->isEnabled(), c.bEnabled);
  }
}
