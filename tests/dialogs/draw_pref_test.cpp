// The drawing-preference sheet over the project's template objects: OK
// writes the pages into the templates and marks the project changed; Cancel
// leaves every template as it was and drops the undo step. The roving page
// keeps a field left empty.
#include <QLineEdit>

#include "dialogs/draw_pref.h"
#include "dialogs/hoist_prefs.h"
#include "dialogs_support.h"
#include "document/project_data.h"
#include "document/undo.h"
#include "loads/hoist_line.h"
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
    CRDrawPref sheet(CString("Drawing preferences"));
    EXPECT_EQ(sheet.nDoModal(-1), nButton);
  }
};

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

}  // namespace
