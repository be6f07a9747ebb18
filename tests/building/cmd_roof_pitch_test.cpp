// Changing the pitch of a hip roof's surface about a point on its ridge, and
// matching surfaces to a height, on the roof the automatic roof command puts
// on a 10 x 8 m house (45 degrees, 500 overhang).
#include "building/cmd_roof_pitch.h"

#include <cmath>

#include "commands/cmd_symbol.h"
#include "commands/command_host.h"
#include "commands/harness.h"
#include "dialogs/auto_planes_dlg.h"
#include "geometry/polygon.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "platform/qt/dialog.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/program/install_building.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class RoofPitchTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    auto* pType = new CRWallType("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(pType);
    const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    CRWall* w[4];
    for (int i = 0; i < 4; ++i) {
      w[i] = new CRWall;
      w[i]->vSetWallType(pType);
      w[i]->vSetEnd(0, c[i]);
      w[i]->vSetEnd(1, c[(i + 1) % 4]);
      w[i]->nRef = 1;
      w[i]->nDir = 1;
      for (int e = 0; e < 2; ++e) w[i]->vSetHeight(e, 1, 2500);
      Doc().pGetWallAr()->Add(w[i]);
    }
    for (int i = 0; i < 4; ++i) w[i]->vJoinEnds(1, w[(i + 1) % 4]);
    m_dialogs.vQueue([](CDialog& d) {
      auto& dlg = static_cast<CRAutoPlanesDlg&>(d);
      dlg.m_dPitch = 45;
      dlg.m_dEngineValue = 500;
      dlg.UpdateData(FALSE);
      dlg.OnCommand(IDOK);
    });
    Post(ID_CMD_AUTO_PLANES);
    Run();
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_NEXT_STEP, "3000", 3000));
    Run();
    ASSERT_EQ(Doc().pGetRoofPlaneAr()->GetSize(), 1);
    m_pPlane = static_cast<CRRoofPlane*>(Doc().pGetRoofPlaneAr()->GetAt(0));
    ASSERT_EQ(m_pPlane->nGetSurfaceCount(), 4);
    if (!Doc().m_pSelection) vSetDocSelection(&Doc(), new CRSelAr);
  }
  CRRoofSurface* SurfaceAt(const CGPoint& p) {
    for (int i = 0; i < m_pPlane->nGetSurfaceCount(); ++i)
      if (nPntInPoly(p, m_pPlane->pGetSurface(i)->rGetPolygon(), 0.05) > 0) return m_pPlane->pGetSurface(i);
    return nullptr;
  }
  double dHeightAt(const CRRoofSurface& s, const CGPoint& p) {
    CGPoint q = p;
    s.vSetPointHeight(q);
    return q.z;
  }
  void vPoint(double x, double y) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(x, y), CString::Formatted("%g,%g", x, y)));
    Run();
  }
  void vValue(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, CString::Formatted("%g", d), d));
    Run();
  }

  CRRoofPlane* m_pPlane = nullptr;
  CRScriptedDialogs m_dialogs;
};

// 45 to 30 degrees about a point 4000 up the slope from the eaves' foot: the
// point keeps its height, the eaves rise by (1 - tan 30 / tan 45) of the rise.
TEST_F(RoofPitchTest, ANewPitchKeepsTheHeightAtThePoint) {
  CRRoofSurface* pFront = SurfaceAt(CGPoint(5000, 1000));
  CRRoofSurface* pBack = SurfaceAt(CGPoint(5000, 7000));
  ASSERT_NE(pFront, nullptr);
  ASSERT_NE(pBack, nullptr);
  const CGPoint pnt(5000, 3000);
  const double dBefore = dHeightAt(*pFront, pnt);
  const double dEaves = pFront->dGetBaseHeight(0);
  const double dBackEaves = pBack->dGetBaseHeight(0);
  const double dRise = dBefore - dHeightAt(*pFront, CGPoint(5000, -500));
  EXPECT_NEAR(dHeightChange(*pFront, pnt, 30), (1 - std::tan(kPi / 6)) * dRise, 1e-6);

  Sel().Add(pFront);
  Post(ID_CHANGE_PITCH);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdChangePitch*>(Cmd()), nullptr);
  vPoint(20000, 20000);  // outside the surface: ignored
  vPoint(pnt.x, pnt.y);
  vValue(30);
  EXPECT_EQ(dynamic_cast<CRCmdChangePitch*>(Cmd()), nullptr);
  EXPECT_NEAR(pFront->dGetPlaneAngle(), 30, 1e-9);
  EXPECT_NEAR(dHeightAt(*pFront, pnt), dBefore, 1e-6);
  const double d = (1 - std::tan(kPi / 6)) * dRise;
  EXPECT_NEAR(pFront->dGetBaseHeight(0), dEaves + d, 1e-6);
  // The plane's other surfaces move their eaves too but keep their pitch.
  EXPECT_NEAR(pBack->dGetBaseHeight(0), dBackEaves + d, 1e-6);
  EXPECT_NEAR(pBack->dGetPlaneAngle(), 45, 1e-9);
}

// The two long sides share the ridge: a height 1000 above the ridge's end
// steepens both; their eaves stay.
TEST_F(RoofPitchTest, MatchedSurfacesReachTheHeightAtThePoint) {
  CRRoofSurface* pFront = SurfaceAt(CGPoint(5000, 1000));
  CRRoofSurface* pBack = SurfaceAt(CGPoint(5000, 7000));
  CObArray both;
  both.Add(pFront);
  both.Add(pBack);
  CGPoint corner;
  ASSERT_TRUE(bHighestCommonCorner(both, corner));
  EXPECT_NEAR(corner.y, 4000, 1e-3);
  const double dEaves = pFront->dGetBaseHeight(0);
  Sel().Add(pFront);
  Sel().Add(pBack);
  Post(ID_MATCH_HEIGHT);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdMatchHeight*>(Cmd()), nullptr);
  vPoint(corner.x, corner.y);
  vValue(corner.z + 1000);
  for (CRRoofSurface* s : {pFront, pBack}) {
    EXPECT_NEAR(dHeightAt(*s, corner), corner.z + 1000, 1e-3);
    EXPECT_GT(s->dGetPlaneAngle(), 45);
  }
  EXPECT_NEAR(pFront->dGetBaseHeight(0), dEaves, 1e-6);
}

// The arrows of a roof surface dragged by press, drag and release (32883): a
// drag moves the pitch arrow by the drag, a release within a few pixels of
// the press puts it back at its own place, Esc during a drag restores it.
TEST_F(RoofPitchTest, ARoofSurfacesArrowIsDraggedAndPutBack) {
  CRRoofSurface* pFront = SurfaceAt(CGPoint(5000, 1000));
  ASSERT_NE(pFront, nullptr);
  ASSERT_GE(pFront->m_aPitchSymbol.GetSize(), 5);
  m_pView->m_ShowMode.vSetValue(SHOW_ROOF_SURFACES, 1);
  m_pView->m_ShowMode.vSetValue(SHOW_ROOF_ARROWS, 1);
  Redraw();
  Post(ID_MOVE_SURFACE_ARROW);
  Run();
  auto* pCmd = dynamic_cast<CRCmdMoveArr*>(Cmd());
  ASSERT_NE(pCmd, nullptr);
  const auto arrowAt = [&]() {
    const CGPoint& a = pFront->m_aPitchSymbol[0];
    const CGPoint& b = pFront->m_aPitchSymbol[4];
    return CGPoint((a.x + b.x) / 2 + pFront->m_pntPitchOffset.x, (a.y + b.y) / 2 + pFront->m_pntPitchOffset.y, 0);
  };
  // A drag of 1000 to the right.
  CGPoint at = arrowAt();
  Press(at);
  Run();
  ASSERT_EQ(pCmd->m_pSurface, pFront);
  EXPECT_FALSE(pCmd->bAllowUndo()) << "no undo while the button is held";
  Move(CGPoint(at.x + 500, at.y), Qt::LeftButton);
  Release(CGPoint(at.x + 1000, at.y));
  Run();
  EXPECT_NEAR(pFront->m_pntPitchOffset.x, 1000, 30);
  EXPECT_NEAR(pFront->m_pntPitchOffset.y, 0, 30);
  EXPECT_EQ(pCmd->nGetStep(), static_cast<short>(CRCmdMoveArr::EStep::kPress));

  // Esc during a drag gives the arrow its offset back.
  Redraw();
  at = arrowAt();
  const CGPoint saved = pFront->m_pntPitchOffset;
  Press(at);
  Run();
  ASSERT_EQ(pCmd->m_pSurface, pFront);
  Move(CGPoint(at.x, at.y + 2000), Qt::LeftButton);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_NEAR(pFront->m_pntPitchOffset.x, saved.x, 1e-9);
  EXPECT_NEAR(pFront->m_pntPitchOffset.y, saved.y, 1e-9);
  Release(CGPoint(at.x, at.y + 2000));
  Run();

  // A click without a drag puts it back at its own place.
  Redraw();
  at = arrowAt();
  Press(at);
  Run();
  Release(at);
  Run();
  EXPECT_EQ(pFront->m_pntPitchOffset.x, 0);
  EXPECT_EQ(pFront->m_pntPitchOffset.y, 0);
  Post(ID_CMD_ESCAPE);
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdMoveArr*>(Cmd()), nullptr) << "Esc before a press leaves";
}

}  // namespace
