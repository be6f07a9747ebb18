// The property dialogs of lines, arcs, circles, rectangles and polygons, run
// through the objects' own "edit properties" operation with a scripted user.
#include <QPushButton>
#include <optional>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "dialogs/attr_controls.h"
#include "dialogs/dialog_services.h"
#include "dialogs/line_dlg.h"
#include "dialogs/polygon_dlg.h"
#include "dialogs/print_color_dlg.h"
#include "dialogs_support.h"
#include "widgets/colour_btn.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

// Fixture for these tests. The constructor swaps in a colour chooser and gives m_doc its default
// line types. The chooser is shared by the whole program, so the destructor must put the old one
// back or later tests would get blue too.
class AttrDialogTest : public DialogTest {
 protected:
  // Every test's colour choice answers blue.
  AttrDialogTest() {
    // SetColourChooser hands back the chooser it replaces. Returning true means a colour was
    // picked, so a click on any colour button here ends at once with RGB(0, 0, 255) and no colour
    // dialog opens.
    m_oldChooser = SetColourChooser([](COLORREF, COLORREF& chosen) {
      chosen = RGB(0, 0, 255);
      return true;
    });
    // The line type lists are filled from the project, and the tests below select entries such as
    // 3 and 6, which have to exist first.
    m_doc.pGetLineTypeAr()->vSetDefaults();
  }
  ~AttrDialogTest() override { SetColourChooser(m_oldChooser); }
  ColourChooser m_oldChooser;
};

// Opens the same dialog three times on the same two lines. Each vThen scripts the next dialog
// before nProperties opens it, and without a second argument it ends in OK. Every round starts
// from the values the previous one left.
TEST_F(AttrDialogTest, LineDialogShowsOnlySharedValuesAndKeepsUntouchedOnes) {
  CRLine a(CGPoint(0, 0), CGPoint(100, 0));
  CRLine b(CGPoint(0, 0), CGPoint(0, 100));
  a.vSetDoc(&m_doc);  // the project whose line types the list offers
  b.vSetDoc(&m_doc);
  a.m_nLineType = 1;
  b.m_nLineType = 2;
  a.m_nThickness = b.m_nThickness = 4;
  CObArray sel;
  sel.Add(&a);
  sel.Add(&b);

  // Opened: the line types differ (no selection), the thickness is shared.
  vThen([](CDialog& dlg) {
    // In a QComboBox -1 means that no entry is selected, which is how the dialog shows types 1 and
    // 2 together.
    EXPECT_EQ(Item<QComboBox>(dlg, CRLineDlg::kIdLineType)->currentIndex(), -1);
    EXPECT_GE(Item<QComboBox>(dlg, CRLineDlg::kIdLineType)->count(), 9) << "the project's line types";
    EXPECT_EQ(Item<CRLineThick>(dlg, CRLineDlg::kIdThickness)->nGetThickness(), 4);
  });
  // OK with nothing touched: the empty selection is not written back, so the lines keep 1 and 2
  // and do not end up sharing a type.
  EXPECT_TRUE(a.nProperties(&sel));
  EXPECT_EQ(a.m_nLineType, 1);
  EXPECT_EQ(b.m_nLineType, 2);

  // Choosing a line type and a thickness writes both into every line.
  vThen([](CDialog& dlg) {
    Item<QComboBox>(dlg, CRLineDlg::kIdLineType)->setCurrentIndex(3);
    Item<CRLineThick>(dlg, CRLineDlg::kIdThickness)->vSetThickness(5);
  });
  EXPECT_TRUE(a.nProperties(&sel));
  EXPECT_EQ(a.m_nLineType, 3);
  EXPECT_EQ(b.m_nLineType, 3);
  EXPECT_EQ(a.m_nThickness, 5);
  EXPECT_EQ(b.m_nThickness, 5);

  // Cancel changes nothing.
  vThen([](CDialog& dlg) { Item<QComboBox>(dlg, CRLineDlg::kIdLineType)->setCurrentIndex(0); }, IDCANCEL);
  // The list was moved to entry 0 before Cancel, so a type still at 3 proves that the change
  // stayed in the dialog.
  EXPECT_FALSE(a.nProperties(&sel));
  EXPECT_EQ(a.m_nLineType, 3);
}

// The thickness code is the item's data and not its row: code 2 sits in row 3 and code 3 in row 0.
// Code that took currentIndex() for the thickness would write wrong values.
TEST_F(AttrDialogTest, ThicknessListCarriesTheCodesInItsOrder) {
  CRLineThick list;
  vShowThickness(&list, 4);
  vShowThickness(&list, 2);
  ASSERT_EQ(list.count(), 5) << "filled anew, not twice";
  const int aCodes[] = {3, 1, 4, 2, 5};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.itemData(i).toInt(), aCodes[i]);
  EXPECT_EQ(list.nGetThickness(), 2);
  // -1 matches no item's data, so the selection left by the call with 2 has to be cleared as well.
  vShowThickness(&list, -1);
  EXPECT_EQ(list.nGetThickness(), -1) << "objects that differ select nothing";
}

TEST_F(AttrDialogTest, PrintColoursOfMixedObjectsStayUnlessTheUserDecides) {
  CRArc a(CGPoint(0, 0), CGPoint(10, 0), 5);
  CRArc b(CGPoint(0, 0), CGPoint(20, 0), 10);
  // Only the first arc gets a colour of its own, which makes the switch differ between the two and
  // open half checked.
  a.pPrintColor()->vSetOwnColor(true);
  a.pPrintColor()->vSetColor(RGB(255, 0, 0));
  CObArray sel;
  sel.Add(&a);
  sel.Add(&b);

  vThen([](CDialog& dlg) {
    auto* pOwn = Item<QCheckBox>(dlg, CRPrintColorDlg::kIdOwnColour);
    EXPECT_EQ(pOwn->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(dlg.GetDlgItem(CRPrintColorDlg::kIdColourButton)->isEnabled());
  });
  // OK on the half checked switch keeps both sides: the first arc stays red with its own colour,
  // the second stays without one.
  EXPECT_TRUE(a.nProperties(&sel));
  EXPECT_TRUE(a.pPrintColor()->bGetOwnColor());
  EXPECT_FALSE(b.pPrintColor()->bGetOwnColor());
  EXPECT_EQ(a.pPrintColor()->nGetColor(), RGB(255, 0, 0));

  // Checked, with a colour chosen: every arc takes both.
  vThen([](CDialog& dlg) {
    // The switch must be checked before the click, because Qt ignores click() on a disabled button
    // and the colour button is off while the switch is undecided.
    Item<QCheckBox>(dlg, CRPrintColorDlg::kIdOwnColour)->setCheckState(Qt::Checked);
    Item<QPushButton>(dlg, CRPrintColorDlg::kIdColourButton)->click();
  });
  EXPECT_TRUE(a.nProperties(&sel));
  for (CRArc* p : {&a, &b}) {
    EXPECT_TRUE(p->pPrintColor()->bGetOwnColor());
    EXPECT_EQ(p->pPrintColor()->nGetColor(), RGB(0, 0, 255));
  }
}

// The circle's dialog edits the rectangle too, through the shared selection. The cases run in
// order on the same two objects, so each builds on the one before: the last expects blue because
// the third wrote it.
TEST_F(AttrDialogTest, FillSwitchOfCirclesAndRectanglesIsThreeState) {
  CRCircle c(CGPoint(0, 0), 100);
  CRRectangle r(CGPoint(0, 0), CGPoint(100, -50));
  c.m_bFilled = TRUE;
  c.m_fillColor = RGB(10, 20, 30);
  r.m_bFilled = FALSE;
  r.m_fillColor = RGB(10, 20, 30);
  CObArray sel;
  sel.Add(&c);
  sel.Add(&r);

  struct Case {
    const char* pszName;
    Qt::CheckState state;
    bool bChooseColour;
    BOOL bCircleFilled, bRectFilled;
    COLORREF fill;
  };
  const Case cases[] = {
      {"indeterminate keeps each flag", Qt::PartiallyChecked, false, TRUE, FALSE, RGB(10, 20, 30)},
      {"checked fills both", Qt::Checked, false, TRUE, TRUE, RGB(10, 20, 30)},
      {"a chosen colour goes to both", Qt::Checked, true, TRUE, TRUE, RGB(0, 0, 255)},
      {"unchecked empties both", Qt::Unchecked, false, FALSE, FALSE, RGB(0, 0, 255)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pszName);
    vThen([&k](CDialog& dlg) {
      auto* pFilled = Item<QCheckBox>(dlg, CRCircleDlg::kIdFilled);
      auto* pColour = Item<QPushButton>(dlg, CRCircleDlg::kIdFillColour);
      // The state on opening is checked only in the first case, where the circle is filled and the
      // rectangle is not.
      if (k.state == Qt::PartiallyChecked) {
        EXPECT_EQ(pFilled->checkState(), Qt::PartiallyChecked);
      }
      pFilled->setCheckState(k.state);
      if (k.state != Qt::PartiallyChecked) {
        EXPECT_EQ(pColour->isEnabled(), k.state == Qt::Checked);
      }
      // This comes after setCheckState, since the button reacts to a click only once the switch
      // has enabled it.
      if (k.bChooseColour) pColour->click();
    });
    EXPECT_TRUE(c.nProperties(&sel));
    EXPECT_EQ(c.m_bFilled, k.bCircleFilled);
    EXPECT_EQ(r.m_bFilled, k.bRectFilled);
    EXPECT_EQ(c.m_fillColor, k.fill);
    EXPECT_EQ(r.m_fillColor, k.fill);
  }
}

// The cases sit at the edges of the ranges: pattern 0 enables nothing, 1 and 7 only the colour, 8
// and 13 the four hatch line controls as well.
TEST_F(AttrDialogTest, PolygonDialogEnablesTheHatchControlsByPattern) {
  CRPolygon p;
  for (const CGPoint& v : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 1000)}) p.m_aVertices.Add(v);
  p.m_nPattern = 0;
  p.m_dSpacing = 250.0;

  struct Case {
    int nPattern;
    bool bColour, bLines;
  };
  for (const Case& k :
       {Case{0, false, false}, Case{1, true, false}, Case{7, true, false}, Case{8, true, true}, Case{13, true, true}}) {
    SCOPED_TRACE(k.nPattern);
    vThen(
        [&k](CDialog& dlg) {
          Item<QComboBox>(dlg, CRPolygonDlg::kIdPattern)->setCurrentIndex(k.nPattern);
          EXPECT_EQ(dlg.GetDlgItem(CRPolygonDlg::kIdFillColour)->isEnabled(), k.bColour);
          for (int nId : {CRPolygonDlg::kIdSnap, CRPolygonDlg::kIdHatchLineType, CRPolygonDlg::kIdHatchThickness,
                          CRPolygonDlg::kIdSpacing})
            EXPECT_EQ(dlg.GetDlgItem(nId)->isEnabled(), k.bLines) << nId;
        },
        IDCANCEL);
    // With no selection passed the polygon is edited alone. Each round is cancelled, so pattern 0
    // is in place again for the next.
    p.nProperties(nullptr);
  }
}

// Both polygons share pattern 9 but differ in spacing and snap. Typing 125.5 replaces 250 and 400
// in both, while the untouched snap switch leaves TRUE and FALSE where they were.
TEST_F(AttrDialogTest, PolygonDialogWritesPatternSpacingAndHatchLines) {
  CRPolygon a;
  CRPolygon b;
  a.m_dSpacing = 250.0;
  b.m_dSpacing = 400.0;
  a.m_nPattern = b.m_nPattern = 9;
  a.m_bSnapToHatch = TRUE;
  b.m_bSnapToHatch = FALSE;
  CObArray sel;
  sel.Add(&a);
  sel.Add(&b);

  vThen([](CDialog& dlg) {
    EXPECT_EQ(Item<QComboBox>(dlg, CRPolygonDlg::kIdPattern)->currentIndex(), 9);
    EXPECT_TRUE(Item<QLineEdit>(dlg, CRPolygonDlg::kIdSpacing)->text().isEmpty()) << "spacings differ";
    EXPECT_EQ(Item<QCheckBox>(dlg, CRPolygonDlg::kIdSnap)->checkState(), Qt::PartiallyChecked);
    Item<QComboBox>(dlg, CRPolygonDlg::kIdPattern)->setCurrentIndex(11);
    Item<QLineEdit>(dlg, CRPolygonDlg::kIdSpacing)->setText("125.5");
    Item<CRLineThick>(dlg, CRPolygonDlg::kIdHatchThickness)->vSetThickness(2);
  });
  EXPECT_TRUE(a.nProperties(&sel));
  for (CRPolygon* p : {&a, &b}) {
    EXPECT_EQ(p->m_nPattern, 11);
    EXPECT_DOUBLE_EQ(p->m_dSpacing, 125.5);
    EXPECT_EQ(p->m_nHatchThickness, 2);
  }
  EXPECT_EQ(a.m_bSnapToHatch, TRUE) << "an indeterminate switch keeps each flag";
  EXPECT_EQ(b.m_bSnapToHatch, FALSE);
}

TEST_F(AttrDialogTest, LineTypeEditorButtonFollowsTheInstalledEditor) {
  CRLine a(CGPoint(0, 0), CGPoint(100, 0));
  // The line's document is what reaches the editor as its project, as the check on s_pEdited
  // shows.
  a.vSetDoc(&m_doc);
  // Without the editor the button is off, and asking for it fails loudly.
  std::optional<TRServiceScope<CRLineTypeEditorServices>> none(nullptr);
  vThen(
      [](CDialog& dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(CRLineDlg::kIdEditLineTypes)->isEnabled());
        EXPECT_THROW(vEditLineTypes(Item<CRLineType>(dlg, CRLineDlg::kIdLineType)), CNotSupportedException);
      },
      IDCANCEL);
  a.nProperties(nullptr);

  // The empty service ends before the editor is installed, so the two scopes never overlap.
  none.reset();
  // These are static because a local class cannot use its function's automatic variables. -2 is
  // neither a list position nor the -1 of an empty selection, so it shows whether the editor was
  // called at all.
  static int s_nSelectedIn = -2;
  static CVogDoc* s_pEdited = nullptr;
  class CChoosesSix : public CRLineTypeEditorServices {
   public:
    // The entry selected in the list comes in as nSelected, here 2. The new one goes out through
    // nChosen, and true means that it is to be taken.
    bool bEditLineTypes(CVogDoc& doc, int nSelected, int& nChosen) override {
      s_pEdited = &doc;
      s_nSelectedIn = nSelected;
      nChosen = 6;
      return true;
    }
  } editor;
  std::optional<TRServiceScope<CRLineTypeEditorServices>> scope(&editor);
  a.m_nLineType = 2;
  // The click runs the editor inside the open dialog and moves the list to 6. The line itself
  // takes 6 when the dialog closes with OK.
  vThen([](CDialog& dlg) { Item<QPushButton>(dlg, CRLineDlg::kIdEditLineTypes)->click(); });
  EXPECT_TRUE(a.nProperties(nullptr));
  scope.reset();
  EXPECT_EQ(s_nSelectedIn, 2);
  EXPECT_EQ(s_pEdited, &m_doc) << "the editor works on the line's project";
  EXPECT_EQ(a.m_nLineType, 6) << "the entry chosen in the editor is selected";
}

}  // namespace
