// The infill-section page: spacings that agree within half a millimetre,
// values left alone where the sections differ, a section listed twice, the
// choice rule of the member layout, and a spacing refused by name.
#include <QCheckBox>
#include <QComboBox>
#include <memory>

#include "bracing/infill.h"
#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/infill_section_page.h"
#include "dialogs/truss_sheet/truss_sheet.h"
#include "dialogs/truss_sheet/truss_sheet_service.h"
#include "platform/qt/property_sheet.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

class InfillSectionPageTest : public DialogTest {
 protected:
  // The fixture owns the sections it lists. A test that links one to a truss has to undo the link
  // before it ends. This body runs before the base class is torn down, so the document still
  // exists while the sections are deleted.
  ~InfillSectionPageTest() override {
    for (CRInfillSection* s : m_sections) delete s;
  }
  CRInfillSection* AddSection(double dSpacing) {
    auto* s = new CRInfillSection(&m_doc);
    s->m_dSpacing = dSpacing;
    m_sections.push_back(s);
    return s;
  }
  // The sections are set before bInitialize, because that call fills the controls from them.
  std::unique_ptr<CRSectionPage> Open(const std::vector<CRInfillSection*>& sections) {
    auto p = std::make_unique<CRSectionPage>();
    p->m_arSections = sections;
    p->bInitialize();
    return p;
  }
  std::vector<CRInfillSection*> m_sections;
};

TEST_F(InfillSectionPageTest, SpacingsAgreeWithinHalfAMillimetre) {
  // 45.6 - 45.2 = 0.4 counts as equal and shows the first value; 45.6 - 45.0 = 0.6 does not, and
  // the field stays empty.
  const struct {
    double d1, d2;
    QString shown;
  } cases[] = {{45.2, 45.6, "45.2"}, {45.0, 45.6, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d2 - c.d1);
    CRInfillSection* a = AddSection(c.d1);
    CRInfillSection* b = AddSection(c.d2);
    auto page = Open({a, b});
    EXPECT_EQ(page->m_pSpacing->text(), c.shown);
    page->OnOK();
    EXPECT_DOUBLE_EQ(a->m_dSpacing, c.d1 == 45.2 ? 45.2 : c.d1) << "the shown text is the first's, unrounded";
    // In the first case OK writes the shown 45.2 over the second section's 45.6. In the second
    // case the empty field leaves 45.6 alone.
    EXPECT_DOUBLE_EQ(b->m_dSpacing, c.shown.isEmpty() ? c.d2 : c.d1);
  }
}

TEST_F(InfillSectionPageTest, DifferingValuesShowEmptyAndStayUnlessEdited) {
  CRInfillSection* a = AddSection(600);
  CRInfillSection* b = AddSection(600);
  a->m_bFromMiddle = true;
  a->m_nPostLayout = 1;
  // Section a is listed twice on purpose: the repeat must neither disturb the comparison of values
  // nor the writing.
  auto page = Open({a, b, a});
  // The box and the post layout differ between a and b, so they show "no common value": partly
  // checked, and index -1. Left like that, OK must skip them.
  EXPECT_EQ(page->m_pFromMiddle->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(page->m_pPostLayout->currentIndex(), -1);
  EXPECT_EQ(page->m_pMemberLayout->currentIndex(), 1);
  page->m_pSupportMembers->setChecked(true);
  page->m_pMemberLayout->setCurrentIndex(2);
  page->OnOK();
  EXPECT_TRUE(a->m_bFromMiddle);
  EXPECT_FALSE(b->m_bFromMiddle);
  EXPECT_EQ(a->m_nPostLayout, 1);
  EXPECT_EQ(b->m_nPostLayout, 0);
  for (CRInfillSection* s : {a, b}) {
    EXPECT_TRUE(s->m_bSupportMembers);
    EXPECT_EQ(s->m_nMemberLayout, 2);
  }
}

TEST_F(InfillSectionPageTest, OnAnUndesignedTrussTheMemberLayoutNeedsAFirstLayoutEntry) {
  auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
  m_doc.pGetTrussAr()->Add(t);
  CRInfillSection* a = AddSection(600);
  a->m_pTruss = t;
  // Both layouts are moved off their first entry, which locks the member layout. Setting the post
  // layout back to entry 0 is enough to open it, though the attic layout stays at 1.
  a->m_nPostLayout = 1;
  a->m_nAtticLayout = 1;
  auto page = Open({a});
  EXPECT_FALSE(page->m_pMemberLayout->isEnabled());
  page->m_pPostLayout->setCurrentIndex(0);
  EXPECT_TRUE(page->m_pMemberLayout->isEnabled());
  // Cuts the link to the truss before the fixture deletes the section.
  a->m_pTruss = nullptr;
}

TEST_F(InfillSectionPageTest, ASpacingThatIsNoPositiveNumberIsRefused) {
  CRInfillSection* a = AddSection(600);
  for (const char* psz : {"wide", "0", "-600"}) {
    SCOPED_TRACE(psz);
    // A new page for each text, so a refusal left by the text before cannot make this one pass.
    auto page = Open({a});
    page->m_pAtticSpacing->setText(psz);
    EXPECT_FALSE(page->bCanClose());
    EXPECT_FALSE(page->m_sRefusal.IsEmpty());
  }
  auto page = Open({a});
  page->m_pSpacing->setText("");
  EXPECT_TRUE(page->bCanClose()) << "an empty field changes nothing";
  page->OnOK();
  EXPECT_DOUBLE_EQ(a->m_dSpacing, 600);
}

TEST_F(InfillSectionPageTest, TheSheetGivesTheSectionsOfItsTrusses) {
  auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
  m_doc.pGetTrussAr()->Add(t);
  CRInfillSection* a = AddSection(600);
  t->m_aInfill.Add(a);
  CRTrussSheet sheet(m_doc);
  // The trusses go in before the pages are built, since the section page takes its list from them.
  sheet.vSetTrusses({t});
  sheet.vBuildPages();
  auto* pPage = dynamic_cast<CRSectionPage*>(sheet.pGetPageOf(ETrussPage::kInfillSections));
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(pPage->m_arSections, std::vector<CRInfillSection*>{a});
  // The fixture deletes the section, so the truss must let go of its pointer first.
  t->m_aInfill.RemoveAll();
}

TEST_F(InfillSectionPageTest, ANewSectionIsAskedOnThePageAlone) {
  // A new section between a truss of the project and a drawn edge.
  auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
  m_doc.pGetTrussAr()->Add(t);
  auto* a = new CRInfillSection(t, CGPoint(0, 0), CGPoint(0, 1000));
  // Listed for deletion here, because nEditInfillSection leaves the section alive on OK and on
  // Cancel alike; the test still reads it after both.
  m_sections.push_back(a);
  a->m_dSpacing = 600;
  CRTrussPropertySheets sheets;
  vThen([](CDialog& dlg) {
    auto& sheet = static_cast<CPropertySheet&>(dlg);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    auto* pPage = dynamic_cast<CRSectionPage*>(sheet.GetPage(0));
    ASSERT_NE(pPage, nullptr);
    sheet.SetActivePage(0);
    pPage->m_pSpacing->setText("450");
  });
  EXPECT_EQ(sheets.nEditInfillSection(*a), 1);
  EXPECT_DOUBLE_EQ(a->m_dSpacing, 450);
  vThen([](CDialog&) {}, IDCANCEL);
  EXPECT_EQ(sheets.nEditInfillSection(*a), 0) << "Cancel takes the new section back";
  // The 450 comes from the first run. The second run edits nothing, so this shows that Cancel does
  // not reset the section either.
  EXPECT_DOUBLE_EQ(a->m_dSpacing, 450);
}

}  // namespace
