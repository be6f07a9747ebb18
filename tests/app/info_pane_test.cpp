// The info pane on the sample house: the object under the mouse told in the
// plan, the 3-D view and the truss list alike, nothing while a command has
// switched the info off, and the menu item that shows and hides the pane.
#include <gtest/gtest.h>

#include <QAction>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/command_host.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "views/info_settings.h"
#include "views/view_services.h"
#include "views/vogview.h"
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

namespace {

// The plan and the 3-D windows each keep whether the pane shows; the window
// that takes the focus applies its own.
TEST_F(InfoPaneTest, EachKindOfWindowShowsThePaneAsItKeepsIt) {
  CRStatusBar* pBar = m_pFrame->pGetStatusBar();
  pBar->vShowInfoPane(true);
  pBar->vShowInfoPane3D(false);
  EXPECT_EQ(pBar->nGetPaneWidth(1), 0) << "the 3-D setting applied last";
  CVogView* pView = m_pFrame->pGetActiveChildFrame()->GetView();
  pView->vUpdateInfoPane();
  EXPECT_GT(pBar->nGetPaneWidth(1), 0);
  pBar->vShowInfoPane3D(true);
}

}  // namespace

namespace {

// The sample's roof surfaces: their pitch, heights, highest point, height
// over the eaves wall (where the roof finds one: the sample's hips give none)
// and area, in that order.
TEST_F(InfoPaneTest, ARoofSurfaceTellsItsPitchHeightsEavesAndArea) {
  CRInfoSettings settings;
  int nSurfaces = 0;
  for (int i = 0; i < m_pDoc->pGetRoofPlaneAr()->GetSize(); ++i) {
    auto* pPlane = static_cast<CRRoofPlane*>(m_pDoc->pGetRoofPlaneAr()->GetAt(i));
    for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j) {
      CString sText;
      settings.vGetInfoText(pPlane->pGetSurface(j), kClassRoofSurface, sText);
      const std::string text = S(sText);
      ++nSurfaces;
      EXPECT_EQ(text.rfind("35\xc2\xb0, h ", 0), 0u) << text;
      const size_t nEaves = text.find(", above the eaves wall ");
      const size_t nArea = text.find(", area m\xc2\xb2 ");
      ASSERT_NE(nArea, std::string::npos) << text;
      EXPECT_GT(atof(text.c_str() + nArea + std::string(", area m\xc2\xb2 ").size()), 1.0) << text;
      if (nEaves != std::string::npos) EXPECT_LT(nEaves, nArea);
    }
  }
  EXPECT_GT(nSurfaces, 0);
}

// The trusses of the sample stand on its walls under its roof: their
// overhangs beyond the walls are told, each no longer than half the truss,
// in the text "overhangs <a>[/<b>] mm".
TEST_F(InfoPaneTest, TrussesTellTheirOverhangsBeyondTheWalls) {
  CRInfoSettings settings;
  int nTold = 0;
  for (int i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i) {
    CRTruss* pTruss = m_pDoc->pGetTrussAr()->pGetTruss(i);
    const std::string text = S(settings.sGetLineText(pTruss, CRInfoSettings::kTrusses, 12));
    if (text.empty()) continue;
    ++nTold;
    SCOPED_TRACE(text);
    ASSERT_EQ(text.rfind("overhangs ", 0), 0u);
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), " mm");
    const std::string values = text.substr(10, text.size() - 13);
    const size_t nSlash = values.find('/');
    for (const std::string& v :
         {values.substr(0, nSlash), nSlash == std::string::npos ? values : values.substr(nSlash + 1)})
      EXPECT_LE(std::abs(atof(v.c_str())), pTruss->dGetOverallLength() / 2) << v;
  }
  EXPECT_GT(nTold, 0) << "some truss of the sample has an overhang to tell";
}

// A command that switched the info off while it worked (deleting, joining)
// leaves it off only until the program is idle again.
TEST_F(InfoPaneTest, IdleTimeShowsTheInfoAgain) {
  CRTruss* pTruss = FirstTruss();
  const CRCommandHost& host = GetCommandHost();
  m_pFrame->vEnableObjectInfo(false);
  m_app.OnIdle(0);
  host.m_fnShowObjectInfo(pTruss, kClassTruss);
  EXPECT_EQ(Pane(), "") << "a count of 0 is not idle time yet";
  m_app.OnIdle(1);
  host.m_fnShowObjectInfo(pTruss, kClassTruss);
  EXPECT_EQ(Pane().rfind(S(pTruss->m_sMark), 0), 0u) << Pane();
}

}  // namespace
