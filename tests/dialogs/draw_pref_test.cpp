// The drawing-preference sheet over the project's template objects: OK
// writes the pages into the templates and marks the project changed; Cancel
// leaves every template as it was and drops the undo step. The roving page
// keeps a field left empty.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "annotation/line_type.h"
#include "annotation/module_line.h"
#include "annotation/roof_section.h"
#include "dialogs/draw_pref.h"
#include "dialogs/drawing_object_3d_dlg.h"
#include "dialogs/hoist_prefs.h"
#include "dialogs/line_prefs.h"
#include "dialogs/line_type_edit.h"
#include "dialogs/polygon_style_page.h"
#include "dialogs_support.h"
#include "document/project_data.h"
#include "document/undo.h"
#include "loads/hoist_line.h"
#include "model/common_settings.h"
#include "opengl/drawing_object_3d.h"
#include "pref_support.h"
#include "shell/current_doc.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

class DrawPrefTest : public DialogTest {
 protected:
  // Opens the page of that type, sets the field and ends the sheet with the button.
  template <class Page>
  void vEdit(int nId, const QString& text, int nButton) {
    vThen(
        [nId, text](CDialog& d) {
          auto& sheet = static_cast<CRDrawPref&>(d);
          for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (qobject_cast<Page*>(sheet.GetPage(i))) {
              sheet.SetActivePage(i);
              auto* p = qobject_cast<QLineEdit*>(sheet.GetPage(i)->GetDlgItem(nId));
              ASSERT_NE(p, nullptr);
              p->setText(text);
              return;
            }
          ADD_FAILURE() << "no such page";
        },
        nButton);
    CRDrawPref sheet(m_doc, CString("Drawing preferences"));
    EXPECT_EQ(sheet.nDoModal(-1), nButton);
  }

  // Opens the page of that type, hands it to the step and ends the sheet with the button.
  template <class Page, class Step>
  void vOnPage(Step step, int nButton) {
    vThen(
        [step](CDialog& d) {
          auto& sheet = static_cast<CRDrawPref&>(d);
          for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* pPage = qobject_cast<Page*>(sheet.GetPage(i))) {
              sheet.SetActivePage(i);
              step(*pPage);
              return;
            }
          ADD_FAILURE() << "no such page";
        },
        nButton);
    CRDrawPref sheet(m_doc, CString("Drawing preferences"));
    EXPECT_EQ(sheet.nDoModal(-1), nButton);
  }
};

template <class W>
W* pItem(CRPropPage& page, int nId) {
  return qobject_cast<W*>(page.GetDlgItem(nId));
}

TEST_F(DrawPrefTest, OkWritesTheTemplatesAndCancelKeepsThem) {
  CRHoistLineSettings& hoist = *m_doc.pGetHoistLineSettings();
  hoist.sNamePattern = "H%";
  const int nUndo = m_doc.m_pData->m_Undo.nGetCount();
  vEdit<CRHoistLoadPref>(CRHoistLoadPref::kIdName, "L%", IDCANCEL);
  EXPECT_EQ(hoist.sNamePattern, "H%");
  EXPECT_EQ(m_doc.m_pData->m_Undo.nGetCount(), nUndo) << "the undo step is dropped";
  vEdit<CRHoistLoadPref>(CRHoistLoadPref::kIdName, "L%", IDOK);
  EXPECT_EQ(hoist.sNamePattern, "L%");
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(DrawPrefTest, TheRovingPageKeepsAFieldLeftEmpty) {
  CRRovingLineSettings& roving = *m_doc.pGetRovingLineSettings();
  roving.dSpacing = 600;
  roving.triple.d1 = 400;
  vEdit<CRRovingLoadPref>(CRRovingLoadPref::kIdSpacing, "", IDOK);
  EXPECT_DOUBLE_EQ(roving.dSpacing, 600);
  vEdit<CRRovingLoadPref>(CRRovingLoadPref::kIdSpacing, "750", IDOK);
  EXPECT_DOUBLE_EQ(roving.dSpacing, 750);
  EXPECT_DOUBLE_EQ(roving.triple.d1, 400);
}

// The two boxes of a family of label ends and the ends value, both ways.
TEST(LineEndsTest, TheBoxesOfAFamilyMapToTheEndsValueAndBack) {
  struct Case {
    int nEnds;
    bool bFirst;
    bool bSecond;
  };
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    EXPECT_EQ(nEndsFromBoxes(c.bFirst, c.bSecond), c.nEnds);
    bool a = !c.bFirst;
    bool b = !c.bSecond;
    vEndsToBoxes(c.nEnds, a, b);
    EXPECT_EQ(a, c.bFirst) << c.nEnds;
    EXPECT_EQ(b, c.bSecond) << c.nEnds;
  }
  for (int nOdd : {4, -1, 7}) {
    bool a = true;
    bool b = true;
    vEndsToBoxes(nOdd, a, b);
    EXPECT_FALSE(a || b) << "a value out of range checks no box: " << nOdd;
  }
}

// The module-line page shows the project's settings and OK writes them back;
// Cancel leaves them.
TEST_F(DrawPrefTest, TheModuleLinePageEditsTheProjectsModuleLineSettings) {
  CRModuleLineSettings& s = *m_doc.pGetModuleLineSettings();
  s.nMainLabelEnds = 2;
  s.nCrossLabelEnds = 3;
  s.bMainLetters = TRUE;
  s.sFirstLetter = "A";
  vOnPage<CRModuleLinePref>(
      [](CRPropPage& page) {
        EXPECT_FALSE(pItem<QCheckBox>(page, CRModuleLinePref::kIdMainLeft)->isChecked());
        EXPECT_TRUE(pItem<QCheckBox>(page, CRModuleLinePref::kIdMainRight)->isChecked());
        EXPECT_TRUE(pItem<QCheckBox>(page, CRModuleLinePref::kIdCrossUpper)->isChecked());
        EXPECT_TRUE(pItem<QCheckBox>(page, CRModuleLinePref::kIdCrossLower)->isChecked());
        EXPECT_TRUE(pItem<QRadioButton>(page, CRModuleLinePref::kIdMainLetters)->isChecked());
        pItem<QLineEdit>(page, CRModuleLinePref::kIdFirstLetter)->setText("C");
      },
      IDCANCEL);
  EXPECT_EQ(s.sFirstLetter, "A");
  vOnPage<CRModuleLinePref>(
      [](CRPropPage& page) {
        pItem<QCheckBox>(page, CRModuleLinePref::kIdMainLeft)->setChecked(true);
        pItem<QCheckBox>(page, CRModuleLinePref::kIdCrossLower)->setChecked(false);
        pItem<QLineEdit>(page, CRModuleLinePref::kIdFirstLetter)->setText("C");
        pItem<QLineEdit>(page, CRModuleLinePref::kIdMainAngle)->setText("30");
        auto* pLetters = pItem<QRadioButton>(page, CRModuleLinePref::kIdMainLetters);
        for (QAbstractButton* b : pLetters->group()->buttons())
          if (b != pLetters) b->setChecked(true);
      },
      IDOK);
  EXPECT_EQ(s.nMainLabelEnds, 3);
  EXPECT_EQ(s.nCrossLabelEnds, 1);
  EXPECT_EQ(s.sFirstLetter, "C");
  EXPECT_DOUBLE_EQ(s.dMainAngle, 30);
  EXPECT_FALSE(s.bMainLetters) << "the second button of the pair clears the switch";
}

// The section page: the limit heights open only while their switches are on,
// the mark styles come from the catalogue, and OK writes the settings back.
TEST_F(DrawPrefTest, TheSectionPageEditsTheProjectsSectionSettings) {
  CRRoofSectionSettings& s = *m_doc.pGetRoofSectionSettings();
  s.bUpperLimit = 1;
  s.dUpperLimit = 2400;
  s.bLowerLimit = 0;
  s.nMarkStyle = 1;
  vOnPage<CRSectionLinePref>(
      [](CRPropPage& page) {
        EXPECT_TRUE(pItem<QWidget>(page, CRSectionLinePref::kIdUpperLimit)->isEnabled());
        EXPECT_FALSE(pItem<QWidget>(page, CRSectionLinePref::kIdLowerLimit)->isEnabled());
        auto* pStyles = pItem<QComboBox>(page, CRSectionLinePref::kIdMarkStyle);
        EXPECT_EQ(pStyles->count(), 3);
        EXPECT_EQ(pStyles->currentIndex(), 1);
        pItem<QCheckBox>(page, CRSectionLinePref::kIdLower)->setChecked(true);
        EXPECT_TRUE(pItem<QWidget>(page, CRSectionLinePref::kIdLowerLimit)->isEnabled());
        pItem<QLineEdit>(page, CRSectionLinePref::kIdLowerLimit)->setText("-300");
        pItem<QLineEdit>(page, CRSectionLinePref::kIdName)->setText("B");
        pStyles->setCurrentIndex(2);
      },
      IDOK);
  EXPECT_EQ(s.bLowerLimit, 1);
  EXPECT_DOUBLE_EQ(s.dLowerLimit, -300);
  EXPECT_DOUBLE_EQ(s.dUpperLimit, 2400);
  EXPECT_EQ(s.sName, "B");
  EXPECT_EQ(s.nMarkStyle, 2);
}

// The 3-D drawing-object pages edit the project's settings object for new
// objects: no coordinates; OK writes the sizes, Cancel leaves them.
TEST_F(DrawPrefTest, TheThreeDObjectPagesEditTheSettingsObjectWithoutCoordinates) {
  CR3DDrawingObject& s = *m_doc.pGet3DDrawingObjectSettings();
  s.vSetHeight(100);
  vOnPage<CR3DDrawingObjectGeomPage>(
      [](CRPropPage& page) {
        EXPECT_TRUE(pItem<QWidget>(page, CR3DDrawingObjectGeomPage::kIdStartX)->isHidden());
        pItem<QLineEdit>(page, CR3DDrawingObjectGeomPage::kIdHeight)->setText("180");
      },
      IDCANCEL);
  EXPECT_DOUBLE_EQ(s.m_dHeight, 100);
  vOnPage<CR3DDrawingObjectGeomPage>(
      [](CRPropPage& page) { pItem<QLineEdit>(page, CR3DDrawingObjectGeomPage::kIdHeight)->setText("180"); }, IDOK);
  EXPECT_DOUBLE_EQ(s.m_dHeight, 180);
}

}  // namespace

namespace {

// The text and line pages show the project's settings for new texts and
// lines; OK writes what the user chose, Cancel nothing.
TEST_F(DrawPrefTest, TheTextAndLinePagesEditTheProjectsCommonSettings) {
  m_doc.vSetCommonDouble(kCommonRealTextHeight, 2.5);
  m_doc.vSetCommonString(kCommonTextTextFont, "No such font");
  m_doc.vSetCommonShort(kCommonShortLineType, 0);
  m_doc.vSetCommonShort(kCommonShortLineThickness, 2);
  CString sChosenFont;
  const std::vector<BYTE> before = preftest::ProjectBytes(m_doc);
  for (const int nButton : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(nButton);
    vOnPage<CRDrawPrefText>(
        [&](CRPropPage& page) {
          EXPECT_EQ(pItem<QLineEdit>(page, CRDrawPrefText::kIdHeight)->text().toStdString(), "2.500000");
          auto* pFont = pItem<QComboBox>(page, CRDrawPrefText::kIdFont);
          EXPECT_EQ(pFont->currentIndex(), -1) << "a font the system lacks is not shown as another";
          pItem<QLineEdit>(page, CRDrawPrefText::kIdHeight)->setText("3.5");
          if (pFont->count() > 0) {
            pFont->setCurrentIndex(0);
            sChosenFont = CString(pFont->currentText().toUtf8().constData());
          }
        },
        nButton);
    if (nButton == IDCANCEL) EXPECT_EQ(preftest::ProjectBytes(m_doc), before) << "Cancel leaves the project's file";
  }
  EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(kCommonRealTextHeight), 3.5);
  if (!sChosenFont.IsEmpty()) EXPECT_EQ(m_doc.sGetCommonString(kCommonTextTextFont), sChosenFont);

  // Opened from the truss load page the sheet starts on the line page.
  for (const int nButton : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(nButton);
    vThen(
        [](CDialog& d) {
          auto& sheet = static_cast<CRDrawPref&>(d);
          auto* pPage = qobject_cast<CRDrawPrefLine*>(sheet.GetActivePage());
          ASSERT_NE(pPage, nullptr) << "the line page comes first";
          auto* pThickness = pItem<CRLineThick>(*pPage, CRDrawPrefLine::kIdThickness);
          EXPECT_EQ(pThickness->nGetThickness(), 2);
          pThickness->vSetThickness(4);
          auto* pType = pItem<QComboBox>(*pPage, CRDrawPrefLine::kIdLineType);
          ASSERT_GT(pType->count(), 1);
          EXPECT_EQ(pType->currentIndex(), 0);
          pType->setCurrentIndex(1);
        },
        nButton);
    CRDrawPref sheet(m_doc, CString("Drawing preferences"));
    EXPECT_EQ(sheet.nDoModal(1), nButton);
    EXPECT_EQ(m_doc.nGetCommonShort(kCommonShortLineThickness), nButton == IDOK ? 4 : 2);
    EXPECT_EQ(m_doc.nGetCommonShort(kCommonShortLineType), nButton == IDOK ? 1 : 0);
  }
}

}  // namespace

// With another project current, the sheet shows and writes the project it was
// opened for: its line types on the line page and on the polygon template's
// page, its hoist template, its undo step and its changed mark.
TEST_F(DrawPrefTest, TheSheetWorksOnItsOwnProjectWhileAnotherIsCurrent) {
  const CRCurrentDocScope current(&m_doc);  // the other project is the active one
  m_doc.pGetLineTypeAr()->vSetDefaults();
  m_doc.pGetHoistLineSettings()->sNamePattern = "H%";
  m_doc.SetModifiedFlag(FALSE);
  CVogDoc own;
  own.pGetLineTypeAr()->vSetDefaults();
  CRLineTypeEdit edit(own);
  edit.nNew(-1);
  edit.nNew(-1);
  edit.vCommit();
  const int nOwnTypes = own.pGetLineTypeAr()->GetSize();
  ASSERT_NE(nOwnTypes, m_doc.pGetLineTypeAr()->GetSize());
  own.pGetHoistLineSettings()->sNamePattern = "H%";
  const int nUndo = m_doc.m_pData->m_Undo.nGetCount();
  vThen([nOwnTypes](CDialog& d) {
    auto& sheet = static_cast<CRDrawPref&>(d);
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      auto& page = static_cast<CRPropPage&>(*sheet.GetPage(i));
      sheet.SetActivePage(i);
      if (qobject_cast<CRDrawPrefLine*>(&page))
        EXPECT_EQ(pItem<QComboBox>(page, CRDrawPrefLine::kIdLineType)->count(), nOwnTypes) << "line page";
      if (qobject_cast<CRDrawPrefPolygon*>(&page))
        EXPECT_EQ(pItem<QComboBox>(page, CRPolygonStylePage::kIdLineType)->count(), nOwnTypes) << "polygon page";
      if (qobject_cast<CRHoistLoadPref*>(&page)) pItem<QLineEdit>(page, CRHoistLoadPref::kIdName)->setText("L%");
    }
  });
  CRDrawPref sheet(own, CString("Drawing preferences"));
  EXPECT_EQ(sheet.nDoModal(-1), IDOK);
  EXPECT_EQ(own.pGetHoistLineSettings()->sNamePattern, "L%");
  EXPECT_TRUE(own.IsModified());
  EXPECT_EQ(m_doc.pGetHoistLineSettings()->sNamePattern, "H%") << "the current project is untouched";
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_doc.m_pData->m_Undo.nGetCount(), nUndo) << "no undo step on the current project";
}
