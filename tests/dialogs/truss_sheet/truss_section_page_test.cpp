// The section page: stepping through the edited trusses with wrapping, the
// follow boxes that keep typed heights out, the offset added to both
// heights, values that differ staying each truss's own, and a preview
// without a design showing no outline.
#include <QCheckBox>
#include <QScrollBar>
#include <memory>

#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_draw_wnd.h"
#include "dialogs/truss_sheet/truss_section_page.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Checks the section page on its own, attached to data that the fixture keeps beside it. Tests put
// values into trusses, open the page on them, work its controls and read back either the controls
// and preview or, after OnOK, the trusses. Values on which the trusses agree are shown and written
// back to them, while differing ones show as empty and stay as they are. The follow boxes decide
// which heights can be typed at all.
class TrussSectionTest : public DialogTest {
 protected:
  CRTruss* AddTruss(const char* pszDesign, short nMain = 0) {
    // The one text serves as mark and as design name, so the preview's text tells which truss is
    // shown.
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, 0));
    p->m_sMark = pszDesign;
    p->m_sDesignName = pszDesign;
    p->m_pntEnd[1] = CGPoint(6000, 0, 0);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  std::unique_ptr<CRTrussSection> Open(const std::vector<CRTruss*>& trusses) {
    m_data = std::make_unique<CRTrussSheetData>(m_doc);
    m_data->m_arTrusses = trusses;
    auto p = std::make_unique<CRTrussSection>();
    p->vAttach(m_data.get());
    p->bInitialize();
    return p;
  }
  std::unique_ptr<CRTrussSheetData> m_data;
};

TEST_F(TrussSectionTest, SteppingWrapsAtBothEnds) {
  CRTruss* a = AddTruss("T1");
  CRTruss* b = AddTruss("T2");
  CRTruss* c = AddTruss("T3");
  auto page = Open({a, b, c});
  EXPECT_EQ(page->m_pPreview->m_sText, "T1");
  EXPECT_FALSE(page->m_pStep->isHidden());
  // Starting at T1, two steps forward reach T3 and a third wraps to T1. One step back from there
  // wraps to T3, and a step of 0 stays where it is.
  const struct {
    int nStep;
    const char* pszShown;
  } steps[] = {{1, "T2"}, {1, "T3"}, {1, "T1"}, {-1, "T3"}, {-1, "T2"}, {0, "T2"}};
  for (const auto& s : steps) {
    page->OnStep(s.nStep);
    EXPECT_EQ(page->m_pPreview->m_sText, s.pszShown);
  }
  // Works the scroll bar itself instead of calling OnStep, so this also covers the link between
  // the two. The page stands on T2, so one step back gives T1.
  page->m_pStep->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(page->m_pPreview->m_sText, "T1") << "the bar's left arrow steps back";
  EXPECT_TRUE(Open({a})->m_pStep->isHidden()) << "one truss: nothing to step through";
}

TEST_F(TrussSectionTest, TypedHeightsRespectTheFollowBoxesAndTakeTheOffset) {
  // End 0 starts at 1000 and 1200, with the follow flag set on the first truss alone. A typed 2400
  // with offset 50 gives 2450 on both. A checked box keeps the typed height out, and an
  // indeterminate one lets it through without touching the flags. The offset needs a height to be
  // added to, so an empty field leaves 1000 and 1200 despite the 50.
  const struct {
    const char* pszCase;
    Qt::CheckState follow0;
    const char* pszHeight0;
    const char* pszOffset;
    double dHeight0[2];  // after OK, of the two trusses
    int nFollow0[2];
  } cases[] = {
      {"typed with offset", Qt::Unchecked, "2400", "50", {2450, 2450}, {0, 0}},
      {"follows: the typed height is ignored", Qt::Checked, "2400", "", {1000, 1200}, {1, 1}},
      {"indeterminate: height written, flags kept", Qt::PartiallyChecked, "2400", "", {2400, 2400}, {1, 0}},
      {"left empty: each keeps its own", Qt::PartiallyChecked, "", "50", {1000, 1200}, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    CRTruss* a = AddTruss("A");
    CRTruss* b = AddTruss("B");
    a->m_dHeight[0] = 1000;
    b->m_dHeight[0] = 1200;
    a->m_dHeight[1] = b->m_dHeight[1] = 2400;
    a->m_bHeightSet[0] = 1;
    b->m_bHeightSet[0] = 0;
    a->m_bHeightSet[1] = b->m_bHeightSet[1] = 0;
    auto page = Open({a, b});
    EXPECT_TRUE(page->m_pHeight[0]->text().isEmpty()) << "the heights differ";
    EXPECT_EQ(page->m_pFollow[0]->checkState(), Qt::PartiallyChecked);
    page->m_pFollow[0]->setCheckState(c.follow0);
    // The box was set by code, so the enabling is renewed before the height is typed.
    page->vUpdateEnabling();
    page->m_pHeight[0]->setText(c.pszHeight0);
    page->m_pHeightOffset->setText(c.pszOffset);
    ASSERT_TRUE(page->bCanClose());
    page->OnOK();
    EXPECT_DOUBLE_EQ(a->m_dHeight[0], c.dHeight0[0]);
    EXPECT_DOUBLE_EQ(b->m_dHeight[0], c.dHeight0[1]);
    EXPECT_EQ(a->m_bHeightSet[0], c.nFollow0[0]);
    EXPECT_EQ(b->m_bHeightSet[0], c.nFollow0[1]);
    // Both trusses have 2400 at end 1, so that field is filled and the offset makes it 2450, even
    // in the case where end 0 was left empty.
    const double dEnd1 = std::string(c.pszOffset) == "50" ? 2450 : 2400;
    EXPECT_DOUBLE_EQ(a->m_dHeight[1], dEnd1) << "the shared end-1 height takes the offset too";
  }
}

// Agreement is judged on the rounded text: 12.34 and 12.343 both show as 12.3. OK then writes the
// first truss's 12.34 to both, so the second loses its 0.003 but neither is rounded to 12.3. The
// axis heights 10 and 90 differ and are left alone.
TEST_F(TrussSectionTest, AgreedValuesShowRoundedAndWriteBackUnrounded) {
  CRTruss* a = AddTruss("A");
  CRTruss* b = AddTruss("B");
  a->m_dTilt = 12.34;
  b->m_dTilt = 12.343;
  a->m_dTiltAxisHeight = 10;
  b->m_dTiltAxisHeight = 90;
  auto page = Open({a, b});
  EXPECT_EQ(page->m_pTilt->text(), QString("12.3"));
  EXPECT_TRUE(page->m_pSectionOffset->text().isEmpty());
  page->OnOK();
  EXPECT_DOUBLE_EQ(a->m_dTilt, 12.34) << "the unrounded text of the first truss";
  EXPECT_DOUBLE_EQ(b->m_dTilt, 12.34);
  EXPECT_DOUBLE_EQ(a->m_dTiltAxisHeight, 10);
  EXPECT_DOUBLE_EQ(b->m_dTiltAxisHeight, 90);
}

// From a tilt of 10, the text 10.005 moves it by 0.005 and the design status stays 2. A move of
// 0.5 is a real change and drops the status to 1.
TEST_F(TrussSectionTest, AValueMovedBeyondAHundredthMakesTheDesignStale) {
  const struct {
    const char* pszTilt;
    short nStatusAfter;
  } cases[] = {{"10.005", 2}, {"10.5", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszTilt);
    CRTruss* a = AddTruss("A");
    a->m_dTilt = 10;
    a->m_nDesignStatus = 2;
    auto page = Open({a});
    page->m_pTilt->setText(c.pszTilt);
    page->OnOK();
    EXPECT_EQ(a->m_nDesignStatus, c.nStatusAfter);
  }
}

TEST_F(TrussSectionTest, ATextThatIsNoNumberIsRefusedByName) {
  CRTruss* a = AddTruss("A");
  a->m_dTilt = 5;
  auto page = Open({a});
  page->m_pTilt->setText("steep");
  // The check itself records the control at fault, so it has to run before the refused control is
  // asked for.
  EXPECT_FALSE(page->bCanClose());
  EXPECT_EQ(page->nGetRefusedControl(), CRTrussSection::kIdTilt);
}

TEST_F(TrussSectionTest, TheFollowBoxesEnableTheirFields) {
  CRTruss* a = AddTruss("A");
  a->m_bHeightSet[0] = 1;
  a->m_bHeightSet[1] = 0;
  auto page = Open({a});
  EXPECT_FALSE(page->m_pHeight[0]->isEnabled());
  EXPECT_TRUE(page->m_pHeight[1]->isEnabled());
  EXPECT_TRUE(page->m_pHeightOffset->isEnabled());
  // A click goes through the page's own handling, so vUpdateEnabling is not called here as it is
  // after setCheckState.
  page->m_pFollow[1]->click();
  EXPECT_FALSE(page->m_pHeight[1]->isEnabled());
  EXPECT_FALSE(page->m_pHeightOffset->isEnabled()) << "both follow: nothing to add to";
}

TEST_F(TrussSectionTest, RaftersShowOneHeight) {
  // A rafter has no second height, so the second field, its follow box and the shared offset are
  // hidden, not just disabled.
  CRTruss* a = AddTruss("R", kMainTypeRafter);
  auto page = Open({a});
  EXPECT_TRUE(page->m_pHeight[1]->isHidden());
  EXPECT_TRUE(page->m_pFollow[1]->isHidden());
  EXPECT_TRUE(page->m_pHeightOffset->isHidden());
}

TEST_F(TrussSectionTest, WithoutADesignThePreviewHasNoOutline) {
  CRTruss* a = AddTruss("A");
  auto page = Open({a});
  // The truss has a design name but no design, and the name alone must not produce an outline.
  EXPECT_EQ(page->m_pPreview->m_nPolygons, 0);
  EXPECT_EQ(page->m_pPreview->m_iMode, 1);
  EXPECT_EQ(page->m_pPreview->m_arOutline.GetSize(), 0);
}

}  // namespace
