// Two commands on selected roof surfaces that change their pitch:
//
//   CRCmdChangePitch (33006): the selected surfaces take a new pitch while the
//     roof keeps its height at a clicked point: the eaves of every surface of
//     their roof planes move up or down by the same amount;
//   CRCmdMatchHeight (32997): each selected surface keeps its eaves and takes
//     the pitch at which it reaches a given height at a given point (the
//     highest corner all of them share is offered).
#pragma once

#include "commands/command.h"
#include "geometry/point.h"
#include "platform/collections.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CRMenuRules;
class CRRoofSurface;

enum : UINT {
  IDS_PITCH_PROMPT_POINT = IDS_PROMPT_START_POINT,
  IDS_PITCH_PROMPT_PITCH = 64365,
  IDS_MATCH_PROMPT_HEIGHT = IDS_PROMPT_ROOF_HEIGHT,
};

// The plan foot of a point on a surface's base line (eaves).
bool bBaseLineFoot(const CRRoofSurface& surface, const CGPoint& pnt, CGPoint& foot);
// How far the eaves move so that the surface keeps its height at the point
// when its pitch changes to dPitch.
double dHeightChange(const CRRoofSurface& surface, const CGPoint& pnt, double dPitch);
// The highest outline corner that every surface shares (within 0.5 in plan).
bool bHighestCommonCorner(const CObArray& surfaces, CGPoint& out);

class CRCmdChangePitch : public CRCommand {
  DECLARE_DYNAMIC(CRCmdChangePitch)

 public:
  enum class EStep : short { kStart = 0, kPoint = 1, kPitch = 2 };

  CRCmdChangePitch(UINT nID, const CObArray& surfaces);

  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  // The surfaces stay in the project while it asks: none of them may be
  // deleted; an undo reads the project anew without them, and the command ends.
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override { m_Surfaces.RemoveAll(); }
  void vAfterReload() override { vEnd(); }

  CRRoofSurface* pSurfaceAt(const CGPoint& pnt) const;
  // The pitch shared by all surfaces within 0.1 (the first one's).
  bool bSamePitch(double& dPitch) const;
  void vApply(double dPitch);

  // Members, in order.
  CGPoint m_pntRef;
  CObArray m_Surfaces;
};

class CRCmdMatchHeight : public CRCommand {
  DECLARE_DYNAMIC(CRCmdMatchHeight)

 public:
  enum class EStep : short { kStart = 0, kPoint = 1, kHeight = 2 };

  CRCmdMatchHeight(UINT nID, const CObArray& surfaces);

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDo() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_TOGGLE && nID != ID_CMD_STEP_BACK; }
  // As the pitch change: the surfaces are held, and an undo ends the command.
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override { m_Surfaces.RemoveAll(); }
  void vAfterReload() override { vEnd(); }
  void vMatch(double dHeight);

  // Members, in order.
  CGPoint m_pntRef;
  CObArray m_Surfaces;
};

void vAddRoofPitchCommands(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddRoofPitchMenuRules(CRMenuRules& rules);
