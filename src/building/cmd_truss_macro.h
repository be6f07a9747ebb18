// CRCmdTrussPlane (32839) lays a truss macro on roof surfaces: the user
// chooses the macro in the truss-macro dialog, then clicks roof surfaces, and
// the macro lays its trusses on each one clicked. When a surface does not
// suit the macro, or through the function button, the macro's defining
// points are entered by hand: the command builds temporary roof planes from
// them at the height of a chosen surface, lays the trusses on them and takes
// the planes away again. Each build is one undo step; new attic trusses may
// get intermediate beams.
#pragma once

#include <memory>
#include <vector>

#include "commands/command.h"
#include "geometry/point.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRFloat;
class CRRoofSurface;
class CRTrussMacroBas;
class CVogDoc;

enum : UINT {
  IDS_TRUSS_PLANE_PROMPT_SURFACE = 62534,             // click a roof surface
  IDS_TRUSS_PLANE_PROMPT_POINT = IDS_PROMPT_POINT_N,  // point %d
  IDS_TRUSS_PLANE_ASK_POINTS = 64545,                 // enter the macro's points by hand?
  IDS_TRUSS_PLANE_NO_SURFACE = 64695,                 // no roof surface at the point
};

class CRCmdTrussPlane : public CRCommand {
  DECLARE_DYNAMIC(CRCmdTrussPlane)

 public:
  enum class EStep : short {
    kDialog = 0,
    kSurface = 1,
    kManualSurface = 10,
    kManualSurfaceGiven = 11,
    kAskPoint = 12,
    kPointGiven = 13,
    kBuildFromPoints = 14,
  };

  explicit CRCmdTrussPlane(UINT nID);
  ~CRCmdTrussPlane() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vOnFunction() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  // The target surface of the entered points is the project's: an undo drops
  // it (and the macro's surface), and the points start over on a surface
  // clicked anew; it may not be deleted while held.
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override;
  void vAfterReload() override;
  UINT nGetMessageID(UINT nID) const override;

  // Builds on the macro's surface: 1 on success (also a macro that made
  // nothing without being bound to), 0 on failure.
  int nBuild();
  // Temporary planes from the entered points, the trusses on them, the planes taken away.
  void vBuildFromPoints();
  // Offers point entry (asked unless forced); nothing without manual points or from step 10 on.
  void vStartPointEntry(bool bForced);

  // Members, in order.
  std::unique_ptr<CRTrussMacroBas> m_pMacro;
  bool m_bFirstBuild = true;
  int m_nPntCount = 0;
  std::vector<CGPoint> m_apntPoints;
  std::unique_ptr<CRFloat> m_wndPicture;
  CRRoofSurface* m_pTargetSurface = nullptr;

 private:
  void vAskSurface();
  void vAskPoint();
  void vClosePicture();
  void vOnSurfaceClicked(const CGPoint& pnt);
  CRRoofSurface* pSurfaceAt(const CGPoint& pnt) const;
  CVogDoc* pDoc() const;
};

void vAddTrussMacroCommand(CRCommandTable& table);
