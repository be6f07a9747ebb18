#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTimer>
#include <string>

#include "document/vogdoc.h"
#include "model/grid.h"
#include "model/pick_snap.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "views/draw_alt.h"
#include "views/info_dialog.h"
#include "views/vogview.h"

namespace {

class ViewDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pszGetCatalogueText(57344)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    TestQtApp();
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    vSetAppIniNames(names);
  }
  void TearDown() override { vSetAppIniNames(m_saved); }
  std::string Program() const { return m_folder / "program.ini"; }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
};

TEST_F(ViewDialogTest, InfoDialogRemembersOnlyAConfirmedTick) {
  bWriteIniString("InfoDlg", "Hint", "1", Program().c_str());
  CRInfoDialog ticked("InfoDlg", "Hint");
  EXPECT_EQ(ticked.DoModal(), 0) << "no window once the box was ticked";
  EXPECT_FALSE(ticked.isVisible());

  bWriteIniString("InfoDlg", "Hint", "2", Program().c_str());
  CRInfoDialog other("InfoDlg", "Hint");
  EXPECT_TRUE(other.bWouldShow()) << "only 1 counts as ticked";

  CRInfoDialog cancelled("InfoDlg", "Other");
  cancelled.pGetCheckBox()->setChecked(true);
  cancelled.reject();
  EXPECT_EQ(nGetIniInt("InfoDlg", "Other", -1, Program().c_str()), -1) << "Cancel writes nothing";
  CRInfoDialog confirmed("InfoDlg", "Other");
  confirmed.pGetCheckBox()->setChecked(true);
  confirmed.accept();
  EXPECT_EQ(nGetIniInt("InfoDlg", "Other", -1, Program().c_str()), 1);
  EXPECT_FALSE(CRInfoDialog("InfoDlg", "Other").bWouldShow());
}

// What the user does on the sheet before confirming it.
using Edit = void (*)(CRDrawAlt&);
Edit g_edit = nullptr;
bool RunWith(CRDrawAlt& sheet, int) {
  sheet.m_ShowPage.OnInitDialog();
  sheet.m_SnapPage.OnInitDialog();
  if (g_edit) g_edit(sheet);
  sheet.accept();
  return true;
}

TEST_F(ViewDialogTest, DisplaySheetAppliesOnlyWhatChanged) {
  struct Case {
    const char* name;
    Edit edit;
    bool bMarksChanged;
    short nLevel;
    bool bDimensionLines;
  };
  const Case cases[] = {
      {"no change", [](CRDrawAlt&) {}, false, 0, true},
      {"level only", [](CRDrawAlt& s) { s.m_ShowPage.vSetLevel(2); }, true, 2, true},
      {"a display item", [](CRDrawAlt& s) { s.m_ShowPage.pGetCheck(1082)->setChecked(false); }, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    doc.SetModifiedFlag(false);
    CVogView view(&doc);
    g_edit = c.edit;
    ASSERT_TRUE(bEditDisplaySettings(view, 0, RunWith));
    EXPECT_EQ(doc.m_bChanged != 0, c.bMarksChanged);
    EXPECT_EQ(view.m_ShowMode.nGetValue(37), c.nLevel);
    EXPECT_EQ(view.m_ShowMode.bIsOn(4) != 0, c.bDimensionLines);
  }
  g_edit = nullptr;
}

TEST_F(ViewDialogTest, SnapPageKeepsItsHiddenBitAndEvensTheSpacing) {
  CVogDoc doc;
  doc.m_SnapMode.pAs<CRSnapMode>()->vSetFlags(SNAP_END | SNAP_PERPENDICULAR);
  doc.pGetLayoutGrid()->vSetSpacing(600, 600.4);
  CVogView view(&doc);
  ASSERT_TRUE(bEditDisplaySettings(view, 1, RunWith));
  EXPECT_EQ(doc.m_SnapMode.pAs<CRSnapMode>()->nGetFlags(), SNAP_END | SNAP_PERPENDICULAR);
  double dx = 0, dy = 0;
  doc.pGetLayoutGrid()->vGetSpacing(dx, dy);
  EXPECT_DOUBLE_EQ(dx, 600);
  EXPECT_DOUBLE_EQ(dy, 600) << "the same spacing in both directions starts on";
}

}  // namespace
