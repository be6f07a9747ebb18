// The pricing page in both sheets: the rows the edited trusses' kinds give,
// values that agree or are left alone, OK that reaches every truss of the
// edited marks, the quote file's treatments (a stored one it does not list is
// kept), the question after a change, and the project's defaults with the
// workstation's saved defaults.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <memory>

#include "dialogs/dialogs_support.h"
#include "dialogs/pref_support.h"
#include "dialogs/prefs/pref_pricing.h"
#include "dialogs/prefs/truss_pref.h"
#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "printing/records/pricing.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "widgets/parsed_edit.h"
#include "widgets/spread.h"

namespace {

using dlgtest::DialogTest;
using Page = CRTrussPricingDlg;

// Returns the table held in the truss's own loads, not a copy, so a test can seed entries before a
// page opens and read back what OK wrote.
CRPricingTable& TableOf(CRTruss& t) { return *t.pGetLoads()->m_Pricing.pAs<CRPricingTable>(); }

// Pages are opened by calling bInitialize and driven through their widgets and handlers. Only the
// last test runs a whole modal sheet.
class PricingPageTest : public DialogTest {
 protected:
  PricingPageTest() {
    // The project keeps its quote file in its own folder: three treatments.
    m_doc.SetPathName((m_folder / "house.vgp").c_str(), false);
    m_doc.vSetCommonShort(227, 1);
    // Must exist before a page opens, because the page fills its treatment list from it. The list
    // has two entries ahead of these three, so Treat_n sits at index n + 1.
    m_folder.Write("QUOT.dat", "[TREATMENT]\r\nCOUNT=3\r\nTreat_1=Tanalised\r\nTreat_2=Green\r\nTreat_3=Boron\r\n");
  }
  // The document's array takes the pointer and the fixture never deletes it. m_all only remembers
  // the trusses, in the order they were added.
  CRTruss* AddTruss(const char* pszMark, short nMain, short nSub) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    p->m_sMark = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    m_all.push_back(p);
    return p;
  }
  // Opens the page in truss mode. Any truss outside the edited ones that shares a mark with one of
  // them goes into m_sameMark, which is how OK reaches trusses the page does not show.
  std::unique_ptr<Page> OpenFor(const std::vector<CRTruss*>& edited) {
    m_sameMark.clear();
    for (CRTruss* t : m_all)
      if (std::find(edited.begin(), edited.end(), t) == edited.end())
        for (CRTruss* e : edited)
          if (t->m_sMark == e->m_sMark) {
            m_sameMark.push_back(t);
            // Two edited trusses may carry the same mark; stopping at the first match lists the
            // truss once.
            break;
          }
    // The page gets the address of m_sameMark, so the list is a fixture member that outlives it.
    // The next OpenFor refills the same list, so finish with one page before opening another.
    auto p = std::make_unique<Page>(m_doc, edited, m_all, &m_sameMark);
    p->bInitialize();
    return p;
  }
  // The other constructor takes the project's own pricing table and no trusses, which puts the
  // page in defaults mode.
  std::unique_ptr<Page> OpenDefaults() {
    auto p = std::make_unique<Page>(m_doc, *m_doc.pGetPricing());
    p->bInitialize();
    return p;
  }
  static std::vector<CString> OrderKeys(const Page& page) {
    std::vector<CString> keys;
    // Grid rows count from 1 and the last one is included. That leaves 0 free for nRowOf to mean
    // that a category has no row.
    for (int r = 1; r <= page.m_pGrid->Model().nGetMaxRows(); ++r)
      keys.push_back(page.m_pGrid->Model().sGetText(Page::kColOrder, r));
    return keys;
  }
  static CString Cell(const Page& page, int nCol, int nCategory) {
    const int r = page.nRowOf(nCategory);
    // This check does not stop the test: after a failure the read below still runs, with row 0.
    EXPECT_GT(r, 0) << "category " << nCategory << " has a row";
    return page.m_pGrid->Model().sGetText(nCol, r);
  }
  // Writes the model's text directly, as a finished edit would leave it. The category must have a
  // row.
  static void vSetCell(Page& page, int nCol, int nCategory, const char* psz) {
    page.m_pGrid->Model().vSetText(nCol, page.nRowOf(nCategory), psz);
  }

  CTempFolder m_folder;
  std::vector<CRTruss*> m_all;
  std::vector<CRTruss*> m_sameMark;
};

TEST_F(PricingPageTest, TheEditedTrussesKindsGiveTheRowsInTheirOrder) {
  CRTruss* a = AddTruss("A", 0, 1);
  CRTruss* b = AddTruss("B", 3, 0);
  TableOf(*a).m_aEntries[0].dValue = 5;
  TableOf(*b).m_aEntries[3].dValue = 7;
  auto page = OpenFor({a, b});
  EXPECT_EQ(OrderKeys(*page), (std::vector<CString>{"000", "300", "400", "600", "700"}));
  // Both tables have an entry 0, but only the kind of a collects it, so 5 is not compared with the
  // entry in b.
  EXPECT_EQ(Cell(*page, Page::kColValue, 0), "5") << "one entry each: nothing to agree on";
  EXPECT_EQ(Cell(*page, Page::kColValue, 3), "7");
  EXPECT_TRUE(page->m_pGrid->bIsColHidden(Page::kColOrder));
  EXPECT_EQ(page->nRowOf(5), 0) << "metal work is never collected from a truss";
}

TEST_F(PricingPageTest, TheDefaultsListEveryCategoryWithCategoryEightBetweenTwoAndThree) {
  auto page = OpenDefaults();
  // Keys are the category times 100, except category 8, which uses 250 to fall between 200 and
  // 300.
  EXPECT_EQ(OrderKeys(*page), (std::vector<CString>{"000", "100", "200", "250", "300", "400", "500", "600", "700"}));
  EXPECT_FALSE(page->GetDlgItem(Page::kIdTransportOn)->isHidden());
  EXPECT_TRUE(page->GetDlgItem(Page::kIdRedPressOn)->isHidden());
}

TEST_F(PricingPageTest, ValuesAgreeWithinAHundredthAndALeftEmptyCellKeepsEach) {
  const struct {
    double d1, d2;
    const char* pszShown;
  } cases[] = {{10.004, 10.012, "10.004"}, {10.0, 10.02, ""}, {2.5, 2.5, "2.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszShown);
    CRTruss* a = AddTruss("A", 4, 0);
    CRTruss* b = AddTruss("B", 4, 0);
    TableOf(*a).m_aEntries[7].dValue = c.d1;
    TableOf(*b).m_aEntries[7].dValue = c.d2;
    auto page = OpenFor({a, b});
    EXPECT_EQ(Cell(*page, Page::kColValue, 7), c.pszShown);
    page->OnOK();
    EXPECT_DOUBLE_EQ(TableOf(*a).m_aEntries[7].dValue, c.d1);
    // In the first case the cell shows 10.004 while b holds 10.012. An untouched cell must not
    // level the two.
    EXPECT_DOUBLE_EQ(TableOf(*b).m_aEntries[7].dValue, c.d2);
    EXPECT_TRUE(m_messages.Records().empty()) << "nothing changed, nothing asked";
  }
}

TEST_F(PricingPageTest, OkWritesEveryTrussOfTheEditedMarksAndAsksToSend) {
  CRTruss* a = AddTruss("A", 0, 1);
  CRTruss* sameMark = AddTruss("a", 0, 1);  // marks compare without case
  CRTruss* other = AddTruss("B", 0, 1);
  TableOf(*a).m_aEntries[6].bOn = true;
  TableOf(*sameMark).m_aEntries[6].bOn = false;
  auto page = OpenFor({a});
  // The truss with the same mark has this flag off, yet the cell is plainly on: only edited
  // trusses feed the display, though OK writes to both.
  EXPECT_EQ(Cell(*page, Page::kColOn, 6), "1");
  vSetCell(*page, Page::kColOn, 6, "0");
  vSetCell(*page, Page::kColValue, 0, "12.34567");
  EXPECT_EQ(Cell(*page, Page::kColValue, 0), "12.346") << "a value cell shows at most 3 decimals";
  // The answer has to be queued first, since the question comes up inside OnOK. Answering No does
  // not undo the values already written.
  m_messages.vQueueAnswer(IDNO);
  page->OnOK();
  for (CRTruss* t : {a, sameMark}) {
    EXPECT_FALSE(TableOf(*t).m_aEntries[6].bOn);
    // The rounded text is what gets stored, not the 12.34567 that was entered.
    EXPECT_DOUBLE_EQ(TableOf(*t).m_aEntries[0].dValue, 12.346);
  }
  EXPECT_DOUBLE_EQ(TableOf(*other).m_aEntries[0].dValue, 0);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, 64750u);
}

TEST_F(PricingPageTest, AValueThatIsNoFiniteNumberIsRefusedByItsCategory) {
  CRTruss* a = AddTruss("A", 4, 0);
  TableOf(*a).m_aEntries[7].dValue = 3;
  auto page = OpenFor({a});
  // Too large for a double, so it does not convert to a finite number.
  vSetCell(*page, Page::kColValue, 7, "1e999");
  EXPECT_FALSE(page->bCanClose());
  EXPECT_GE(page->m_sRefusal.Find(Cell(*page, Page::kColName, 7).c_str()), 0) << page->m_sRefusal.c_str();
  ASSERT_EQ(m_messages.Records().size(), 1u);
  vSetCell(*page, Page::kColValue, 7, "4");
  EXPECT_TRUE(page->bCanClose());
}

TEST_F(PricingPageTest, TreatmentsComeFromTheQuoteFileAndAnUnlistedOneIsKept) {
  CRTruss* a = AddTruss("A", 0, 1);
  CRTruss* b = AddTruss("B", 0, 1);
  a->m_nTreat = b->m_nTreat = 2;
  {
    auto page = OpenFor({a, b});
    ASSERT_EQ(page->m_pTreatment->count(), 5);
    EXPECT_EQ(page->m_pTreatment->itemText(4), QString("Boron"));
    // The index is the stored number plus one: stored 2 shows at 3, and choosing index 4 stores 3.
    EXPECT_EQ(page->m_pTreatment->currentIndex(), 3);
    page->m_pTreatment->setCurrentIndex(4);
    m_messages.vQueueAnswer(IDNO);
    page->OnOK();
    EXPECT_EQ(a->m_nTreat, 3);
    EXPECT_EQ(b->m_nTreat, 3);
  }
  {
    auto page = OpenFor({a});
    page->m_pTreatment->setCurrentIndex(0);
    m_messages.vQueueAnswer(IDNO);
    page->OnOK();
    EXPECT_EQ(a->m_nTreat, -1) << "the first choice stores -1";
  }
  a->m_nTreat = 1;
  b->m_nTreat = 2;
  {
    auto page = OpenFor({a, b});
    // Index -1 means nothing is selected. It differs from a stored -1, which is the first choice
    // at index 0.
    EXPECT_EQ(page->m_pTreatment->currentIndex(), -1) << "differing treatments show no choice";
    page->OnOK();
    EXPECT_EQ(a->m_nTreat, 1);
    EXPECT_EQ(b->m_nTreat, 2);
  }
  // With three treatments in the file, 9 has no entry, so the page names the number in a note
  // instead.
  a->m_nTreat = b->m_nTreat = 9;
  {
    auto page = OpenFor({a, b});
    EXPECT_EQ(page->m_pTreatment->currentIndex(), -1);
    EXPECT_FALSE(page->m_pTreatmentNote->isHidden());
    EXPECT_GE(page->m_pTreatmentNote->text().indexOf("9"), 0);
    page->OnOK();
    EXPECT_EQ(a->m_nTreat, 9) << "a treatment the list does not hold is kept";
    EXPECT_EQ(b->m_nTreat, 9);
  }
}

TEST_F(PricingPageTest, RedPressFollowsItsBoxAndDifferingValuesStay) {
  CRTruss* a = AddTruss("A", 0, 1);
  CRTruss* b = AddTruss("B", 0, 1);
  CRTruss* sameMark = AddTruss("B", 0, 1);
  a->m_nRedPress = 1;
  a->m_dRedPress = 4;
  b->m_dRedPress = 6;
  auto page = OpenFor({a, b});
  // Only a has red press on, so the box is partly checked, and the value field stays disabled
  // until it is fully checked.
  EXPECT_EQ(page->m_pRedPressOn->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(page->m_pRedPress->text().isEmpty());
  EXPECT_FALSE(page->m_pRedPress->isEnabled());
  page->m_pRedPressOn->setCheckState(Qt::Checked);
  EXPECT_TRUE(page->m_pRedPress->isEnabled());
  m_messages.vQueueAnswer(IDNO);
  page->OnOK();
  for (CRTruss* t : {a, b, sameMark}) EXPECT_EQ(t->m_nRedPress, 1);
  EXPECT_DOUBLE_EQ(a->m_dRedPress, 4);
  EXPECT_DOUBLE_EQ(b->m_dRedPress, 6);
  // The flag reaches all three trusses, but the empty value field is skipped, so this one keeps
  // its 0.
  EXPECT_DOUBLE_EQ(sameMark->m_dRedPress, 0);
}

TEST_F(PricingPageTest, TheDefaultsModeWritesTheProjectOnly) {
  CRTruss* a = AddTruss("A", 0, 1);
  a->m_nTreat = 1;
  m_doc.vSetCommonShort(174, 0);
  auto page = OpenDefaults();
  EXPECT_EQ(page->m_pTreatment->currentIndex(), 1);
  page->m_pTransportOn->setChecked(true);
  page->m_pTransportCost->setText("");
  page->m_pTreatment->setCurrentIndex(3);
  vSetCell(*page, Page::kColValue, 8, "3.5");
  page->OnOK();
  EXPECT_EQ(m_doc.nGetCommonShort(140), 1);
  // Unlike an empty field in truss mode, which keeps each truss's value, empty here is written as
  // 0.
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(61), 0) << "an empty transport cost stores 0";
  EXPECT_EQ(m_doc.nGetCommonShort(174), 2);
  EXPECT_DOUBLE_EQ(m_doc.pGetPricing()->m_aEntries[8].dValue, 3.5);
  EXPECT_EQ(a->m_nTreat, 1) << "existing trusses keep theirs";
  EXPECT_TRUE(m_messages.Records().empty());
}

TEST_F(PricingPageTest, SavingDefaultsWritesEveryRowAndAnIndeterminateFlagAsOff) {
  m_doc.pGetPricing()->m_aEntries[2] = CRPricing(true, 7.25, 2);
  auto page = OpenDefaults();
  page->m_pGrid->vSetCheckCell(Page::kColOn, page->nRowOf(2), TRUE);
  // Text 2 is the indeterminate state. The project's entry is still on, so the 0 saved below shows
  // that saving reads the grid, without OK first.
  vSetCell(*page, Page::kColOn, 2, "2");
  m_messages.vQueueAnswer(IDYES);
  page->OnSaveDefaults();
  const CString sIni = sGetProgramIni();
  EXPECT_EQ(sGetIniString("PricingDefaults", "2", "?", sIni.c_str()), "0,7.250000");
  EXPECT_EQ(sGetIniString("PricingDefaults", "8", "?", sIni.c_str()), "0,0.000000");
  CRPricingTable read;
  read.vReadDefaults();
  EXPECT_DOUBLE_EQ(read.m_aEntries[2].dValue, 7.25);

  // Removes the whole section, so that anything found after the second save could only have come
  // from that save.
  bWriteIniString("PricingDefaults", nullptr, nullptr, sIni.c_str());
  m_messages.vQueueAnswer(IDNO);
  page->OnSaveDefaults();
  EXPECT_EQ(sGetIniString("PricingDefaults", "2", "none", sIni.c_str()), "none") << "No writes nothing";
}

TEST_F(PricingPageTest, TheTrussPreferencesShowThePageAndCancelLeavesTheProject) {
  const std::vector<BYTE> before = preftest::ProjectBytes(m_doc);
  // The action must be registered before nDoModal, which does not return until the sheet closes.
  vThen(
      [](CDialog& dlg) {
        Page* pPage = preftest::PageOf<Page>(dlg);
        ASSERT_NE(pPage, nullptr);
        pPage->m_pTreatment->setCurrentIndex(2);
      },
      IDCANCEL);
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  sheet.nDoModal(-1);
  EXPECT_EQ(preftest::ProjectBytes(m_doc), before);
  // The same change closed without Cancel does reach the project, as index 2 stored as 1, so the
  // unchanged bytes above are due to Cancel.
  vThen([](CDialog& dlg) { preftest::PageOf<Page>(dlg)->m_pTreatment->setCurrentIndex(2); });
  CRTrussPref sheet2(m_doc, CString("Truss preferences"));
  sheet2.nDoModal(-1);
  EXPECT_EQ(m_doc.nGetCommonShort(174), 1);
}

}  // namespace
