// The info pane on the sample house: the object under the mouse told in the
// plan, the 3-D view and the truss list alike, nothing while a command has
// switched the info off, and the menu item that shows and hides the pane.
#include <gtest/gtest.h>

#include <QAction>
#include <string>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/command_host.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "views/info_settings.h"
#include "views/view_services.h"
#include "widgets/status_bar.h"

namespace {

// Shows and hides the info pane.
constexpr UINT kIdShowObjectInfo = 33050;

std::string S(const CString& s) { return s.c_str(); }

class InfoPaneTest : public apptest::SampleProgramTest {
 protected:
  std::string Pane() const { return S(m_pFrame->pGetStatusBar()->sGetPaneText(1)); }
  CRTruss* FirstTruss() const { return m_pDoc->pGetTrussAr()->pGetTruss(0); }
  bool Checked(UINT nID) {
    m_pFrame->vOnCommand(ID_REFRESH_VIEW);
    QAction* pAction = m_pFrame->pGetCommandAction(nID);
    return pAction && pAction->isChecked();
  }
};

TEST_F(InfoPaneTest, ThePlanTheListAndThe3DViewTellTheObjectUnderTheMouse) {
  ASSERT_GT(m_pDoc->pGetTrussAr()->GetSize(), 0);
  CRTruss* pTruss = FirstTruss();
  const std::string mark = S(pTruss->m_sMark);
  ASSERT_FALSE(mark.empty());

  // The plan's commands and the list ask through the command host.
  const CRCommandHost& host = GetCommandHost();
  ASSERT_TRUE(host.m_fnShowObjectInfo);
  host.m_fnShowObjectInfo(pTruss, kClassTruss);
  EXPECT_EQ(Pane().rfind(mark, 0), 0u) << Pane();
  host.m_fnShowObjectInfo(nullptr, 0);
  EXPECT_EQ(Pane(), "") << "nothing under the mouse empties the pane";

  // The 3-D view's hovered truss.
  CR3DViewInfoServices* p3D = TRService<CR3DViewInfoServices>::Get();
  ASSERT_NE(p3D, nullptr);
  p3D->vShowObjectInfo(pTruss);
  EXPECT_EQ(Pane().rfind(mark, 0), 0u) << Pane();
  p3D->vShowObjectInfo(nullptr);
  EXPECT_EQ(Pane(), "");

  // A command that switched the info off: the pane stays empty.
  m_pFrame->vEnableObjectInfo(false);
  host.m_fnShowObjectInfo(pTruss, kClassTruss);
  EXPECT_EQ(Pane(), "");
  m_pFrame->vEnableObjectInfo(true);
}

TEST_F(InfoPaneTest, TheMenuItemShowsAndHidesThePaneAndIsTickedWhileItShows) {
  CRStatusBar* pBar = m_pFrame->pGetStatusBar();
  const bool bShown = pBar->bIsInfoVisible();
  EXPECT_EQ(Checked(kIdShowObjectInfo), bShown);
  m_pFrame->vOnCommand(kIdShowObjectInfo);
  EXPECT_EQ(pBar->bIsInfoVisible(), !bShown);
  EXPECT_EQ(Checked(kIdShowObjectInfo), !bShown);
  m_pFrame->vOnCommand(kIdShowObjectInfo);
  EXPECT_EQ(pBar->bIsInfoVisible(), bShown);
}

}  // namespace
