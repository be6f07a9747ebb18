// The special-kind pages in the running program: a wall panel of the sample
// edited through Properties is one step that Undo takes back, and View >
// Wall-panel preferences opens the truss preferences on the wall-panel page.
#include <gtest/gtest.h>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "dialogs/prefs/truss_pref.h"
#include "dialogs/truss_sheet/truss_wallpanel.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/qt/dialog.h"
#include "platform/qt/property_sheet.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/parsed_edit.h"

namespace {

class SpecialPagesProgramTest : public apptest::SampleProgramTest {
 protected:
  // Returns the first truss with the mark, or null. The tests look the truss up again after each
  // command instead of relying on a pointer taken before it.
  CRTruss* TrussMarked(const char* pszMark) const {
    CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
    for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i)
      if (auto* t = static_cast<CRTruss*>(pTrusses->GetAt(i)); t->m_sMark == pszMark) return t;
    return nullptr;
  }
  // The wall panel's height field of the sheet, made the active page; null when absent.
  static CParsedEdit* PanelHeight(CDialog& dlg) {
    // The cast is unchecked, so the caller must pass a property sheet.
    auto& sheet = static_cast<CPropertySheet&>(dlg);
    for (int i = 0; i < sheet.GetPageCount(); ++i)
      if (auto* p = dynamic_cast<CRTrussWallPanel*>(sheet.GetPage(i))) {
        sheet.SetActivePage(i);
        return qobject_cast<CParsedEdit*>(p->GetDlgItem(CRTrussWallPanel::kIdHeight));
      }
    return nullptr;
  }
};

TEST_F(SpecialPagesProgramTest, AWallPanelEditedThroughPropertiesIsOneUndoStep) {
  CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
  ASSERT_TRUE(pTrusses && pTrusses->GetSize() > 0) << "the sample has trusses";
  auto* pPanel = static_cast<CRTruss*>(pTrusses->GetAt(0));
  // These fields are written directly, not through a command, so the undo below takes back only
  // the height and the truss is still found as W9.
  pPanel->m_nMainType = kMainTypeWallPanel;
  pPanel->m_nSubType = 0;
  pPanel->m_sMark = "W9";
  pPanel->m_dPanelHeight = 2400;
  m_pDoc->m_pSelection->Add(pPanel);
  GetCommandEngine().m_nKindFilter = kClassTruss;
  CRScriptedDialogs dialogs;
  bool bPage = false;
  dialogs.vQueue([&bPage](CDialog& dlg) {
    CParsedEdit* pHeight = PanelHeight(dlg);
    // The result is carried out of the callback and asserted after the command; it also stays
    // false if no dialog came up at all.
    bPage = pHeight != nullptr;
    if (pHeight) pHeight->setText("2750");
    // Sent even when the page is absent, so that the dialog closes and the test can report the
    // failure.
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_PROPERTIES);
  ASSERT_TRUE(bPage) << "a wall panel's sheet has the wall-panel page";
  ASSERT_NE(TrussMarked("W9"), nullptr);
  EXPECT_EQ(TrussMarked("W9")->m_dPanelHeight, 2750);
  EXPECT_TRUE(m_pDoc->IsModified());
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  ASSERT_NE(TrussMarked("W9"), nullptr);
  EXPECT_EQ(TrussMarked("W9")->m_dPanelHeight, 2400);
}

TEST_F(SpecialPagesProgramTest, WallPanelPreferencesOpenOnTheirPage) {
  const double dBefore = m_pDoc->dGetCommonDouble(kCommonRealLastPanelHeight);
  struct Case {
    int nButton;
    double dAfter;
  };
  // Cancel has to run first: it expects the height read at the start, and the OK case replaces
  // that with 2650.
  for (const Case& c : {Case{IDCANCEL, dBefore}, Case{IDOK, 2650}}) {
    SCOPED_TRACE(c.nButton);
    CRScriptedDialogs dialogs;
    bool bOnPage = false;
    dialogs.vQueue([&bOnPage, &c](CDialog& dlg) {
      auto& sheet = static_cast<CPropertySheet&>(dlg);
      // Read before PanelHeight is called, since that makes the wall-panel page active itself and
      // the check would then prove nothing.
      bOnPage = dynamic_cast<CRTrussWallPanel*>(sheet.GetActivePage()) != nullptr;
      // The height is typed in the Cancel case too, which shows that a cancelled sheet drops what
      // was entered.
      if (CParsedEdit* pHeight = PanelHeight(dlg)) pHeight->setText("2650");
      dlg.OnCommand(c.nButton);
    });
    // Taken anew for each case, because Cancel must leave the flag as it was, whether set or not,
    // while OK must leave it set.
    const bool bModifiedBefore = m_pDoc->IsModified();
    m_pFrame->vOnCommand(ID_TRUSS_PREFS_WALL_PANEL);
    EXPECT_TRUE(bOnPage);
    EXPECT_EQ(m_pDoc->dGetCommonDouble(kCommonRealLastPanelHeight), c.dAfter);
    // Only a sheet not cancelled changes the project.
    EXPECT_EQ(m_pDoc->IsModified(), bModifiedBefore || c.nButton == IDOK);
  }
}

}  // namespace
