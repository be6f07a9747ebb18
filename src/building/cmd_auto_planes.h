// CRCmdAutoPlanes (33038) roofs the building automatically: the automatic
// planes are derived from the chosen walls (the selected walls, else all),
// one group of planes per eaves height; each group is shown in the project
// in turn and moved to the roof height the user gives (typed, or at a
// clicked point). Only when every group has its height do the planes stay;
// leaving earlier in any way removes every plane the command made.
#pragma once

#include "commands/command.h"
#include "geometry/point.h"
#include "model/obarray.h"
#include "roof/auto_planes.h"

class CObArray;
class CRCommandTable;
class CRRoofSurface;
class CVogDoc;

class CRCmdAutoPlanes : public CRCommand {
  DECLARE_DYNAMIC(CRCmdAutoPlanes)

 public:
  enum class EStep : short { kShowGroup = 0, kHeightPoint = 1, kHeightValue = 2 };

  // Builds the groups of the walls at once (an undo point first).
  CRCmdAutoPlanes(UINT nID, CObArray& walls, double dEngineValue, double dPitch);
  ~CRCmdAutoPlanes() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vDo() override;
  void vTerminate() override;
  // Removes and deletes every plane the command made.
  void vOnClose() override;
  bool bInUse(UINT nID) const override;

  // Step 0 again; with bRestart the group now shown is not taken again.
  void vRestart(bool bRestart);
  void vShowGroup();
  // The first surface of the first plane of the group shown that has one.
  CRRoofSurface* pGetFirstSurface() const;
  void vAcceptGroup();
  // Every surface of the group moves so that the roof passes through the point.
  void vShiftGroupHeight(const CGPoint& pnt);

  CRAutoPlanes m_Planes;
  CRObAr m_aGroup;
  CRObAr m_aAccepted;
  int m_nGroup = 0;
  CGPoint m_pntHeight;
  bool m_bRestart = false;

 private:
  void vUpdateViews();
};

// The command's id in the table of the program's commands: the dialog first,
// then the command over the selected walls (or all walls).
void vAddAutoPlanesCommand(CRCommandTable& table);
