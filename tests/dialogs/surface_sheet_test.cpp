// The roof-plane property sheet: shared values shown, differing ones empty or
// indeterminate, only what the user gives written back, the height helpers,
// and the page never shown writing nothing.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "dialogs/roof_height_dlg.h"
#include "dialogs/surface_sheet.h"
#include "dialogs_support.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "widgets/combos.h"
#include "widgets/controls.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Both surfaces start alike, with pitch 30 and height 2500 at either end, so a test makes them
// differ in just the values it is about.
class SurfaceSheetTest : public DialogTest {
 protected:
  // A 10 x 8 m plane with surfaces on its south and north sides.
  SurfaceSheetTest() {
    m_pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    // The modulo closes the outline: segment 3 runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i) m_pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    m_pPlane->vAdd(&m_doc);
    m_pSouth = pSurface(0, 30, 2500);
    m_pNorth = pSurface(2, 30, 2500);
  }
  CRRoofSurface* pSurface(int nLine, double dPitch, double dHeight) {
    CRRoofSurface* s = m_pPlane->pAddSurface(m_pPlane->pGetLineAt(nLine), dPitch);
    s->vSetBaseHeight(0, dHeight);
    s->vSetBaseHeight(1, dHeight);
    return s;
  }
  // The order counts: the south surface comes first, and a shared value is shown and written back
  // as the first surface has it.
  CObArray Both() const {
    CObArray a;
    a.Add(m_pSouth);
    a.Add(m_pNorth);
    return a;
  }
  // Activates the page before asking for the control. This counts as showing the page, so a test
  // about a page left unseen must not call it for that page.
  template <class T>
  static T* PageItem(CDialog& dlg, int nPage, int nId) {
    auto& sheet = static_cast<CPropertySheet&>(dlg);
    sheet.SetActivePage(nPage);
    T* p = qobject_cast<T*>(sheet.GetPage(nPage)->GetDlgItem(nId));
    EXPECT_NE(p, nullptr) << "page " << nPage << " control " << nId;
    return p;
  }
  // Imitates typing: insert counts as an edit, whereas setText would raise textChanged but not
  // textEdited. The end of the edit is signalled by hand, as no key press or change of focus does
  // it here.
  static void vType(QLineEdit* p, const QString& text) {
    p->setFocus();
    p->selectAll();
    p->del();
    p->insert(text);
    p->editingFinished();
  }

  CRRoofPlane* m_pPlane;
  CRRoofSurface* m_pSouth;
  CRRoofSurface* m_pNorth;
};

TEST_F(SurfaceSheetTest, DifferingHeightsShowEmptyAndStayTheirOwn) {
  // The start heights differ by 1 mm, so the field is empty. The end heights differ by 0.4 mm,
  // less than the half millimetre allowed, and count as equal.
  m_pNorth->m_dHeightBase1 = 2501;
  m_pNorth->m_dHeightBase2 = 2500.4;  // within the half millimetre
  CObArray sel = Both();
  vThen([](CDialog& dlg) {
    EXPECT_TRUE(PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdHeight1)->text().isEmpty());
    EXPECT_EQ(PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdHeight2)->text(), "2500");
    EXPECT_EQ(PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdPitch)->text(), "30");
  });
  EXPECT_TRUE(m_pSouth->nProperties(&sel));
  EXPECT_EQ(m_pSouth->m_dHeightBase1, 2500);
  // An empty field means "leave as it is", so each surface keeps its own start height.
  EXPECT_EQ(m_pNorth->m_dHeightBase1, 2501);
  // The shown end height was given: both take the first surface's value.
  EXPECT_EQ(m_pNorth->m_dHeightBase2, 2500);
  EXPECT_EQ(m_pSouth->m_bUserHeights, 1);
}

TEST_F(SurfaceSheetTest, TypedValuesAndTheOffsetReachEverySurface) {
  m_pNorth->m_dPlaneAngle = 35;
  CObArray sel = Both();
  vThen([this](CDialog& dlg) {
    EXPECT_TRUE(PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdPitch)->text().isEmpty());
    auto* pSame = PageItem<QCheckBox>(dlg, 0, CRRoofPlaneDialog::kIdSameHeights);
    // The box is ticked on opening because each surface has the same height at both ends.
    EXPECT_TRUE(pSame->isChecked());
    vType(PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdHeight1), "2700");
    // The offset is added to the typed height on the way back: 2700 + 50 = 2750.
    vType(PageItem<QLineEdit>(dlg, 0, CRRoofPlaneDialog::kIdHeightOffset), "50");
    PageItem<QRadioButton>(dlg, 0, CRRoofPlaneDialog::kIdHidden0 + 2)->click();
  });
  EXPECT_TRUE(m_pSouth->nProperties(&sel));
  for (CRRoofSurface* s : {m_pSouth, m_pNorth}) {
    EXPECT_EQ(s->m_dHeightBase1, 2750);
    EXPECT_EQ(s->m_dHeightBase2, 2750) << "both heights equal: the start height is also the end height";
    EXPECT_EQ(s->m_nHiddenLines, 2);
  }
  // The pitches differed, the field was empty and nobody typed in it, so 30 and 35 both survive
  // the OK.
  EXPECT_EQ(m_pSouth->m_dPlaneAngle, 30);
  EXPECT_EQ(m_pNorth->m_dPlaneAngle, 35);
}

TEST_F(SurfaceSheetTest, DifferingFlagsAreIndeterminateAndLeftAlone) {
  // Set on one surface alone, these two flags make one box on each page indeterminate.
  m_pSouth->m_bJoinAtTop = 1;
  m_pSouth->m_bCutSeparately = true;
  CObArray sel = Both();
  vThen([](CDialog& dlg) {
    auto* pJoin = PageItem<QCheckBox>(dlg, 0, CRRoofPlaneDialog::kIdJoinAtTop);
    EXPECT_EQ(pJoin->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(PageItem<QCheckBox>(dlg, 0, CRRoofPlaneDialog::kIdFollowOutline)->isEnabled());
    auto* pType = PageItem<QCheckBox>(dlg, 0, CRRoofPlaneDialog::kIdSurfaceType);
    // Both surfaces agree on the type, so the box has two states and one click gives 1 to both. A
    // third state would offer the user a value that means "no change".
    EXPECT_FALSE(pType->isTristate());
    pType->click();
    EXPECT_EQ(PageItem<QCheckBox>(dlg, 1, CRRoofPlaneDialog2::kIdCutSeparately)->checkState(), Qt::PartiallyChecked);
  });
  EXPECT_TRUE(m_pSouth->nProperties(&sel));
  EXPECT_EQ(m_pSouth->m_bJoinAtTop, 1);
  EXPECT_EQ(m_pNorth->m_bJoinAtTop, 0);
  EXPECT_TRUE(m_pSouth->m_bCutSeparately);
  EXPECT_FALSE(m_pNorth->m_bCutSeparately);
  EXPECT_EQ(m_pSouth->m_nSurfaceType, 1);
  EXPECT_EQ(m_pNorth->m_nSurfaceType, 1);
}

TEST_F(SurfaceSheetTest, ThePageNeverShownWritesNothing) {
  // These three values belong to the second page. They are set to something other than a new
  // surface's, so that a page writing back unfilled controls would be caught.
  m_pSouth->m_dTextHeight = 200;
  m_pSouth->m_bOwnColour = true;
  m_pSouth->m_nTransparency = 40;
  CObArray sel;
  sel.Add(m_pSouth);
  // The empty step leaves the second page unopened, and the sheet ends with OK.
  vThen([](CDialog&) {});
  EXPECT_TRUE(m_pSouth->nProperties(&sel));
  EXPECT_EQ(m_pSouth->m_dTextHeight, 200);
  EXPECT_TRUE(m_pSouth->m_bOwnColour);
  EXPECT_EQ(m_pSouth->m_nTransparency, 40);
}

TEST_F(SurfaceSheetTest, TheLookComboSetsColourAndTextureAndEnablesTransparency) {
  m_pSouth->m_bOwnColour = true;
  m_pSouth->m_bTexture = false;
  m_pSouth->m_bOwnTransparency = true;
  CObArray sel;
  sel.Add(m_pSouth);
  vThen([](CDialog& dlg) {
    auto* pLook = PageItem<CRImageCombo>(dlg, 1, CRRoofPlaneDialog2::kIdLook);
    EXPECT_EQ(pLook->currentIndex(), CRRoofPlaneDialog2::kLookOwnColour);
    auto* pSlider = PageItem<CSliderCtrlEx>(dlg, 1, CRRoofPlaneDialog2::kIdTransparency);
    EXPECT_TRUE(pSlider->isEnabled());
    // Plain look has no colour of its own to shine through, so the slider and its check box are
    // switched off at once, while the sheet is still open.
    pLook->setCurrentIndex(CRRoofPlaneDialog2::kLookPlain);
    EXPECT_FALSE(pSlider->isEnabled());
    EXPECT_FALSE(PageItem<QCheckBox>(dlg, 1, CRRoofPlaneDialog2::kIdOwnTransparency)->isEnabled());
    vType(PageItem<CParsedEdit>(dlg, 1, CRRoofPlaneDialog2::kIdTextHeight), "350");
  });
  EXPECT_TRUE(m_pSouth->nProperties(&sel));
  EXPECT_FALSE(m_pSouth->m_bOwnColour);
  EXPECT_FALSE(m_pSouth->m_bTexture);
  EXPECT_EQ(m_pSouth->m_dTextHeight, 350);
}

TEST_F(SurfaceSheetTest, CancelWritesNothing) {
  CObArray sel = Both();
  vThen([](CDialog& dlg) { vType(PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdHeight1), "9000"); }, IDCANCEL);
  // The typed 9000 is dropped, and the mark for heights given by the user stays 0, while an OK
  // sets it to 1.
  EXPECT_FALSE(m_pSouth->nProperties(&sel));
  EXPECT_EQ(m_pSouth->m_dHeightBase1, 2500);
  EXPECT_EQ(m_pSouth->m_bUserHeights, 0);
}

TEST_F(SurfaceSheetTest, TheAbsoluteHeightDialogFillsTheStartHeight) {
  CObArray sel;
  sel.Add(m_pSouth);
  vThen([this](CDialog& dlg) {
    // The button opens a second modal dialog inside the first, so its step has to be queued before
    // the click below.
    m_dialogs.vQueue([](CDialog& calc) {
      auto* pThickness = Item<QLineEdit>(calc, CRRoofHeightBaseDlg::kIdThickness);
      auto* pDistance = Item<QLineEdit>(calc, CRRoofHeightBaseDlg::kIdDistance);
      auto* pBase = Item<QLineEdit>(calc, CRRoofHeightBaseDlg::kIdBase);
      pThickness->setText("100");
      pDistance->setText("300");
      pBase->setText("2000");
      calc.OnCommand(IDOK);
    });
    PageItem<QPushButton>(dlg, 0, CRRoofPlaneDialog::kIdAbsHeightCalc)->click();
    // 2000 + 100 / cos 30 - 300 tan 30
    EXPECT_EQ(PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdHeight1)->text(), "1942.26");
  });
  EXPECT_TRUE(m_pSouth->nProperties(&sel));
  // The field shows two decimals, hence the tolerance of 0.01: 2000 + 115.47 - 173.21 = 1942.26.
  EXPECT_NEAR(m_pSouth->m_dHeightBase1, 2000 + 100 / std::cos(M_PI / 6) - 300 * std::tan(M_PI / 6), 0.01);
  // The box for equal heights is still ticked, so the computed start height also becomes the end
  // height.
  EXPECT_NEAR(m_pSouth->m_dHeightBase2, m_pSouth->m_dHeightBase1, 1e-9);
}

TEST_F(SurfaceSheetTest, InFollowModeTheEndHeightFollowsUntilTyped) {
  CObArray sel;
  sel.Add(m_pSouth);
  vThen([](CDialog& dlg) {
    auto* pSame = PageItem<QCheckBox>(dlg, 0, CRRoofPlaneDialog::kIdSameHeights);
    pSame->click();  // unchecked: the end height is free
    auto* p1 = PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdHeight1);
    auto* p2 = PageItem<CParsedEdit>(dlg, 0, CRRoofPlaneDialog::kIdHeight2);
    p1->setFocus();
    p1->selectAll();
    // setText does not raise textEdited, so the test raises it itself to make the sheet see an
    // edit by the user.
    p1->textEdited("31");
    p1->setText("31");
    p1->textEdited("31");
    EXPECT_EQ(p2->text(), "31");
    // An edit of the end height ends the following: the start height goes on to 310, but the 4
    // stays.
    p2->textEdited("4");
    p2->setText("4");
    p1->setText("310");
    p1->textEdited("310");
    EXPECT_EQ(p2->text(), "4");
  });
  // The second argument, true, asks for the mode in which the end height follows; the other tests
  // use nProperties.
  EXPECT_TRUE(m_pSouth->nEditProperties(&sel, true));
  EXPECT_EQ(m_pSouth->m_dHeightBase1, 310);
  EXPECT_EQ(m_pSouth->m_dHeightBase2, 4);
}

}  // namespace
