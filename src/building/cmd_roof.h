// The roof commands that build planes side by side:
//
// CRCmdRoof (32841) draws a roof plane's outline: every side is a limit line;
// after each side its pitch is asked, and a sloped side gets a roof surface
// on it. When the chain closes, the roof height is asked (typed, or at a
// clicked point), the plane is levelled to it and joins the project as one
// undo step. A start at the open end of a plane's chain continues that plane,
// which is levelled at the closing point without asking.
//
// CRCmdSurf (32849) adds one surface to a closed plane: the first click on
// its limit lines starts the surface's base line, the second ends it.
#pragma once

#include "commands/temp_tools.h"
#include "geometry/point.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRPlaneLimitLine;
class CRRoofPlane;
class CRRoofSurface;

// Catalogue ids of the commands' prompts.
enum : UINT {
  IDS_ROOF_PROMPT_POINT = IDS_PROMPT_START_POINT,  // the next point of the outline
  IDS_SURF_PROMPT_START = IDS_PROMPT_EAVES_FIRST,
  IDS_SURF_PROMPT_END = IDS_PROMPT_EAVES_SECOND,
  IDS_ROOF_PROMPT_PITCH = IDS_PROMPT_PITCH,
  IDS_ROOF_PROMPT_PNT_OR_HEIGHT = IDS_PROMPT_POINT_OR_HEIGHT,
  IDS_ROOF_PROMPT_HEIGHT = IDS_PROMPT_HEIGHT_AT_POINT,
};

class CRCmdRoof : public CRCmdPnts {
  DECLARE_DYNAMIC(CRCmdRoof)

 public:
  enum class EStep : short {
    kStart = 0,
    kFirst = 1,
    kAskNext = 2,
    kNext = 3,
    kPitch = 4,
    kSide = 5,
    kHeightOrPoint = 6,
    kHeightAtPoint = 7,
  };
  // The option: the property sheet of the finished plane's surfaces.
  static int s_bEditRoofSurfaces;

  explicit CRCmdRoof(UINT nID);
  ~CRCmdRoof() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;

  // The plane with an open chain end at the point continues, else a new one.
  void vStartPlane(const CGPoint& p);
  void vFinishPlane();
  // A new plane is deleted; an existing one loses the run's surfaces and lines.
  void vDropPlane();
  bool bHasSurface() const;

  CRRoofPlane* m_pPlane = nullptr;
  bool m_bNewPlane = false;
  // The new plane was cut once in the project to show its surfaces.
  bool m_bShownInProject = false;
  CRObAr m_aLines;
  CRObAr m_aSurfaces;  // one per new line; null for a vertical side
  CGPoint m_pntLast;
  CGPoint m_pntNew;
  double m_dPitch = 0;
  double m_dHeight = 0;
  int m_nSavedItem12 = 0;

 private:
  void vAsk(UINT nPrompt, short nKind);
  void vAskHeight();
  // The last surface entry taken off the plane and deleted.
  void vDropLastSurface();
  // The last line removed from the plane and deleted; a new plane that loses
  // its only line is replaced by an empty one.
  void vDropLastLine();
  void vUpdateViews();
};

class CRCmdSurf : public CRCommand {
  DECLARE_DYNAMIC(CRCmdSurf)

 public:
  enum class EStep : short { kStart = 0, kFirst = 1, kSecond = 2 };
  // The option: the surface's property sheet before it is finished.
  static int s_bEditNewSurface;
  // A base line shorter than this in x and in y is refused.
  static constexpr double kMinBase = 5.0;

  explicit CRCmdSurf(UINT nID);

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;

  // The click moved to the nearest limit-line point in the pick box, or to
  // the view's snap point.
  CGPoint pntSnapToLimit(const CGPoint& click) const;

  CRRoofPlane* m_pPlane = nullptr;
  CRRoofSurface* m_pSurface = nullptr;
  int m_nSavedItem12 = 0;

 private:
  void vAsk(UINT nPrompt, short nKind);
  void vDropSurface();
};

// The nearest point of the plane's limit lines to a point: the nearest end,
// middle or foot on a line. False without lines.
bool bNearestLimitPnt(const CRRoofPlane& plane, const CGPoint& p, CGPoint& out);
// Ends the plane's last surface at the point: refused when the point is on
// none of its limit lines or within 5 (in x and in y) of the base-line
// start; otherwise both base heights follow from the plane.
bool bSetSurfaceEnd(CRRoofPlane& plane, CRRoofSurface& surface, const CGPoint& p);

void vAddRoofCommands(CRCommandTable& table);
