// CRCmdRoofMan (32859) builds one roof plane with a single surface from a
// polygon drawn on the plan: the first two points are the eaves line, the
// next ones the rest of the outline; clicking the first or the last point
// again closes it. Then the pitch and the roof height (typed, or at a
// clicked point) are asked, and the plane joins the project as one undo
// step. The command then starts over for the next roof.
#pragma once

#include <memory>

#include "commands/command.h"
#include "geometry/point_array.h"
#include "model/command_ids.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRRoofPlane;
class CRRoofSurface;

// Catalogue ids of the command's prompts.
enum : UINT {
  IDS_ROOF_MAN_PROMPT_FIRST = IDS_PROMPT_EAVES_FIRST,    // the eaves line's first point
  IDS_ROOF_MAN_PROMPT_SECOND = IDS_PROMPT_EAVES_SECOND,  // the eaves line's second point
  IDS_ROOF_MAN_PROMPT_NEXT = 62524,  // the next outline point, or a click on the first or last to close
  IDS_ROOF_MAN_PROMPT_PITCH = IDS_PROMPT_PITCH,
  IDS_ROOF_MAN_PROMPT_PNT_OR_HEIGHT = IDS_PROMPT_POINT_OR_HEIGHT,
  IDS_ROOF_MAN_PROMPT_HEIGHT = IDS_PROMPT_HEIGHT_AT_POINT,  // the roof height at the clicked point
};

class CRCmdRoofMan : public CRCommand {
  DECLARE_DYNAMIC(CRCmdRoofMan)

 public:
  enum class EStep : short {
    kStart = 0,
    kFirst = 1,
    kSecond = 2,
    kThird = 3,
    kMore = 4,
    kPitch = 5,
    kHeightOrPoint = 6,
    kHeightAtPoint = 7,
    kFinish = 8,
  };
  // A second point this near the first (in x and in y) is refused.
  static constexpr double kMinBase = 5.0;
  // The slope arrow, in model units: half its shaft beside the base line's middle.
  static constexpr double kArrowBack = 500.0;
  static constexpr double kArrowFront = 300.0;
  static constexpr double kArrowTip = 500.0;
  static constexpr double kArrowHalfWidth = 100.0;
  // The point marks, in pixels.
  static constexpr double kMarkRadius = 10.0;

  // The option: the surface's property sheet when a roof is finished.
  static int s_bEditManualSurface;

  explicit CRCmdRoofMan(UINT nID);
  ~CRCmdRoofMan() override;

  void vOnEscape() override;
  void vOnReturn() override;
  void vStepBack() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;

  // The closed outline becomes a plane the command owns, with its surface
  // on the eaves line; false when the outline makes no plane.
  bool bMakePlane();

  CGPointArray m_aPnts;
  CGPoint m_pntBandStart;
  CGPoint m_pntLast;
  CGPoint m_pntHeight;
  CRRoofPlane* m_pPlane = nullptr;
  bool m_bOwnsPlane = false;
  CRRoofSurface* m_pSurface = nullptr;
  double m_dPitch = 0;
  double m_dHeight = 0;

 private:
  void vAsk(UINT nPrompt);
  // The entered point ortho-snapped to the point before it.
  CGPoint pntSnapped() const;
  void vAccept(const CGPoint& p);
  void vDropLast();
  void vDeletePlane();
  void vAskHeight();
  void vFinish();
  void vUpdateViews();
};

// The slope arrow over the eaves line from a to b, in model units: the shaft
// crosses the line's middle at right angles from 500 on its left to 300 on
// its right, and the head reaches 500 to the right, 200 wide.
void vGetSlopeArrow(const CGPoint& a, const CGPoint& b, CGPoint shaft[2], CGPoint head[3]);

void vAddManualRoofCommand(CRCommandTable& table);
