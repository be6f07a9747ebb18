// The properties of 3-D drawing objects: values the objects share show and
// can be changed for all, values they disagree on stay as each has them;
// the shape rules the size fields, the same-heights box ties the end height
// to the start height; for the settings object the coordinates are hidden;
// Cancel leaves the project as it was.
#include <QCheckBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include "dialogs/drawing_object_3d_dlg.h"
#include "dialogs_support.h"
#include "model/command_ids.h"
#include "opengl/drawing_object_3d.h"
#include "pref_support.h"
#include "widgets/colour_btn.h"

namespace {

using dlgtest::DialogTest;
using Geom = CR3DDrawingObjectGeomPage;
using Style = CR3DDrawingObjectStylePage;

// The two objects agree on label, heights and x coordinates, and differ in width, colour,
// transparency and y. The tests rely on exactly this split to tell shared values from mixed ones,
// so a change to the constructor shifts what the sheet is expected to show.
class DrawingObject3DDlgTest : public DialogTest {
 protected:
  DrawingObject3DDlgTest() {
    for (auto* p : {&m_a, &m_b}) {
      p->m_sLabel = "D1";
      p->m_nTransparency = 40;
    }
    // Start and end are both at 3000, which is what makes the same-heights box start out ticked.
    // The second object is the same axis moved by 1000 in y.
    m_a.vSetPoints(CGPoint(0, 0, 3000), CGPoint(4000, 0, 3000));
    m_b.vSetPoints(CGPoint(0, 1000, 3000), CGPoint(4000, 1000, 3000));
    m_a.vSetWidth(100);
    m_b.vSetWidth(160);
    m_a.m_crBody = RGB(255, 0, 0);
    m_b.m_crBody = RGB(0, 0, 255);
    // Overrides the 40 the loop gave both objects, so the transparencies are 40 and 60 and count
    // as mixed.
    m_b.m_nTransparency = 60;
  }
  // Runs the sheet on the objects; the step sees both pages and ends it.
  int nRun(std::vector<CR3DDrawingObject*> objects, const std::function<void(Geom&, Style&)>& step,
           int nButton = IDOK) {
    CR3DDrawingObjectDlg sheet;
    for (CR3DDrawingObject* p : objects) sheet.vAddObject(p);
    // The script has to be handed over before nDoModal, because that call returns only once the
    // sheet has been ended.
    vThen(
        [&](CDialog& d) {
          auto& s = static_cast<CPropertySheet&>(d);
          // Both pages are activated in turn before the step runs, so it can work on controls of
          // either one; page 0 ends up in front.
          s.SetActivePage(1);
          s.SetActivePage(0);
          step(*sheet.pGetGeomPage(), *sheet.pGetStylePage());
        },
        nButton);
    return sheet.nDoModal();
  }
  template <class T>
  static T* Ctrl(CRPropPage& page, int nId) {
    T* p = qobject_cast<T*>(page.GetDlgItem(nId));
    // EXPECT is used because ASSERT returns without a value and would not compile in a function
    // that returns a pointer.
    EXPECT_NE(p, nullptr) << nId;
    return p;
  }

  // The sheet is given the addresses of these members, so they have to live longer than each run.
  CR3DDrawingObject m_a;
  CR3DDrawingObject m_b;
};

// The first run presses OK without typing and must leave every mixed value alone; the second types
// into mixed fields and must reach both objects. The second run depends on the first having kept
// the widths at 100 and 160.
TEST_F(DrawingObject3DDlgTest, AWidthTheObjectsDisagreeOnStaysUnlessTyped) {
  EXPECT_EQ(nRun({&m_a, &m_b},
                 [](Geom& g, Style&) {
                   // Widths of 100 and 160 have no common value, so the field is empty, and an
                   // empty field at OK means each object keeps its own.
                   EXPECT_TRUE(Ctrl<QLineEdit>(g, Geom::kIdWidth)->text().isEmpty());
                   EXPECT_FALSE(Ctrl<QLineEdit>(g, Geom::kIdHeight)->text().isEmpty());
                   EXPECT_EQ(Ctrl<QLineEdit>(g, Geom::kIdLabel)->text(), "D1");
                   // The y of the start points differ, their x and z agree.
                   EXPECT_TRUE(Ctrl<QLineEdit>(g, Geom::kIdStartY)->text().isEmpty());
                   EXPECT_FALSE(Ctrl<QLineEdit>(g, Geom::kIdStartX)->text().isEmpty());
                 }),
            IDOK);
  EXPECT_DOUBLE_EQ(m_a.m_dWidth, 100);
  EXPECT_DOUBLE_EQ(m_b.m_dWidth, 160);
  EXPECT_DOUBLE_EQ(m_b.m_pntStart.y, 1000);
  EXPECT_EQ(m_a.m_crBody, RGB(255, 0, 0));
  EXPECT_EQ(m_b.m_crBody, RGB(0, 0, 255));
  EXPECT_EQ(m_a.m_nTransparency, 40);
  EXPECT_EQ(m_b.m_nTransparency, 60);

  EXPECT_EQ(nRun({&m_a, &m_b},
                 [](Geom& g, Style& s) {
                   Ctrl<QLineEdit>(g, Geom::kIdWidth)->setText("250");
                   Ctrl<QLineEdit>(g, Geom::kIdStartZ)->setText("2800");
                   // Moving the slider counts as a choice, so 75 replaces both 40 and 60, whereas
                   // the untouched slider of the first run wrote nothing.
                   Ctrl<QSlider>(s, Style::kIdTransparency)->setValue(75);
                 }),
            IDOK);
  for (const CR3DDrawingObject* p : {&m_a, &m_b}) {
    EXPECT_DOUBLE_EQ(p->m_dWidth, 250);
    EXPECT_DOUBLE_EQ(p->m_pntStart.z, 2800);
    EXPECT_EQ(p->m_nTransparency, 75);
  }
  // The footprint follows the new width: 250 across the axis.
  ASSERT_EQ(m_a.m_aVertices.GetSize(), 4);
  // Corners 0 and 3 lie on opposite sides of the axis. The width was 100 before, so a distance of
  // 250 proves that the vertices were rebuilt and not only the width field written.
  EXPECT_NEAR(m_a.m_aVertices[0].dDist2D(m_a.m_aVertices[3]), 250, 1e-6);
}

TEST_F(DrawingObject3DDlgTest, TheShapeRulesTheSizesAndTheLabelHoldsEightCharacters) {
  nRun({&m_a}, [](Geom& g, Style&) {
    EXPECT_TRUE(Ctrl<QRadioButton>(g, Geom::kIdBox)->isChecked());
    EXPECT_FALSE(g.GetDlgItem(Geom::kIdRadius)->isEnabled());
    EXPECT_TRUE(g.GetDlgItem(Geom::kIdWidth)->isEnabled());
    Ctrl<QRadioButton>(g, Geom::kIdCylinder)->click();
    EXPECT_TRUE(g.GetDlgItem(Geom::kIdRadius)->isEnabled());
    EXPECT_FALSE(g.GetDlgItem(Geom::kIdWidth)->isEnabled());
    EXPECT_FALSE(g.GetDlgItem(Geom::kIdHeight)->isEnabled());
    // The field takes 0.5 as typed; the lower limit is applied when the value is written to the
    // object, which ends up with 1.0.
    Ctrl<QLineEdit>(g, Geom::kIdRadius)->setText("0.5");
    Ctrl<QLineEdit>(g, Geom::kIdLabel)->setText("DUCT-1234567");
    // The text has twelve characters and the field cuts it to the first eight, so the object never
    // receives the longer label.
    EXPECT_EQ(Ctrl<QLineEdit>(g, Geom::kIdLabel)->text(), "DUCT-123");
  });
  EXPECT_EQ(m_a.m_nShape, k3DShapeCylinder);
  EXPECT_DOUBLE_EQ(m_a.m_dRadius, 1.0) << "a radius below 1 is 1";
  EXPECT_EQ(m_a.m_sLabel, CString("DUCT-123"));
}

TEST_F(DrawingObject3DDlgTest, TheSameHeightsBoxTiesTheEndHeightToTheStart) {
  nRun({&m_a}, [](Geom& g, Style&) {
    auto* pSame = Ctrl<QCheckBox>(g, Geom::kIdSameHeights);
    EXPECT_TRUE(pSame->isChecked()) << "both heights are 3000";
    EXPECT_FALSE(g.GetDlgItem(Geom::kIdEndZ)->isEnabled());
    // With the box ticked the closed end field follows at once, while the sheet is still open, and
    // not only at OK.
    Ctrl<QLineEdit>(g, Geom::kIdStartZ)->setText("2750");
    EXPECT_EQ(Ctrl<QLineEdit>(g, Geom::kIdEndZ)->text(), "2750");
    pSame->setChecked(false);
    EXPECT_TRUE(g.GetDlgItem(Geom::kIdEndZ)->isEnabled());
    // Once untied, the end height is free: 3250 is stored while the start keeps 2750.
    Ctrl<QLineEdit>(g, Geom::kIdEndZ)->setText("3250");
  });
  EXPECT_DOUBLE_EQ(m_a.m_pntStart.z, 2750);
  EXPECT_DOUBLE_EQ(m_a.m_pntEnd.z, 3250);
}

TEST_F(DrawingObject3DDlgTest, TheSettingsPagesHideTheCoordinatesAndChangeOnlyTheSettings) {
  CR3DDrawingObject settings;
  CRPropertySheet sheet(CString("Drawing preferences"));
  // A page built directly on one object works in settings mode, without the object sheet and its
  // list of objects.
  Geom geom(&settings);
  Style style(&settings);
  sheet.nAddPage(&geom, 0);
  sheet.nAddPage(&style, 1);
  vThen([&](CDialog& d) {
    static_cast<CPropertySheet&>(d).SetActivePage(1);
    static_cast<CPropertySheet&>(d).SetActivePage(0);
    EXPECT_TRUE(geom.bIsSettingsMode());
    for (int nId : {Geom::kIdStartX, Geom::kIdStartZ, Geom::kIdEndY, Geom::kIdSameHeights})
      EXPECT_TRUE(geom.GetDlgItem(nId)->isHidden()) << nId;
    Ctrl<QLineEdit>(geom, Geom::kIdHeight)->setText("220");
    // A hidden field can still be filled from code. The start x stays 0 afterwards, so the page
    // skips the coordinates when writing and does not merely hide them.
    Ctrl<QLineEdit>(geom, Geom::kIdStartX)->setText("999");
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(settings.m_dHeight, 220);
  EXPECT_DOUBLE_EQ(settings.m_pntStart.x, 0) << "no coordinates in the settings";
}

TEST_F(DrawingObject3DDlgTest, CancelLeavesTheProjectAsItWasAndNoUndoStepRunsMeanwhile) {
  // An undo step that would take the object away again.
  m_doc.vAddUndo(ID_PROPERTIES, 0);
  // Added after the undo step was recorded, so undoing that step would remove this object while
  // the sheet is still working on it.
  auto* p = new CR3DDrawingObject(&m_doc, CGPoint(0, 0, 3000), CGPoint(4000, 0, 3000));
  m_doc.pGet3DDrawingObjectAr()->Add(p);
  // Taken after the object is added, so a later difference can only come from the sheet.
  const std::vector<BYTE> before = preftest::ProjectBytes(m_doc);
  vThen(
      [this](CDialog& d) {
        EXPECT_FALSE(m_doc.OnUpdateUndo());
        // Called directly although the command reports itself unavailable: the undo itself must
        // also do nothing while the sheet is open.
        m_doc.OnUndo();
        ASSERT_EQ(m_doc.pGet3DDrawingObjectAr()->GetSize(), 1) << "the sheet's object stays";
        auto& s = static_cast<CPropertySheet&>(d);
        s.SetActivePage(1);
        s.SetActivePage(0);
        d.findChild<QLineEdit*>()->setText("X9");
        // Filling every empty field and moving the sliders gives Cancel real edits to discard.
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
          if (e->isEnabled() && e->text().isEmpty()) e->setText("123");
        for (QSlider* sl : d.findChildren<QSlider*>()) sl->setValue(5);
      },
      IDCANCEL);
  EXPECT_EQ(p->nProperties(nullptr), 0);
  // Comparing the whole project as bytes also catches a change in a value that no single check
  // names.
  EXPECT_EQ(preftest::ProjectBytes(m_doc), before);
  EXPECT_TRUE(m_doc.OnUpdateUndo()) << "undo is allowed again";
}

}  // namespace
