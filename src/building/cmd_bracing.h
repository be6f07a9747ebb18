// CRCmdBracing (33028) places braces by hand: the user picks the brace type
// in the command bar's list, clicks the first end and the second end, and the
// brace is made, tied to the trusses under its ends. While the second end is
// chased the band snaps to the trusses' joints and the status bar shows the
// brace's angle and length. Type 5 makes a row of braces between the two
// points (the count is asked); type 9 in floor projects is placed from the
// nearest wall with one click. The function button switches between joint
// mode (ends snapped to trusses) and free points with typed heights. The
// command repeats until Esc.
#pragma once

#include <memory>
#include <vector>

#include "commands/command.h"
#include "exchange/kbw_joint.h"
#include "platform/string_ids.h"

class CRBrace;
class CRCommandTable;
class CRTruss;
class CRWall;
class CVogDoc;

enum : UINT {
  IDS_BRACING_PROMPT_FIRST = IDS_PROMPT_FIRST_POINT,    // the first point
  IDS_BRACING_PROMPT_SECOND = IDS_PROMPT_SECOND_POINT,  // the second point
  IDS_BRACING_PROMPT_HEIGHT = IDS_PROMPT_ROOF_HEIGHT,   // the height at the point
  IDS_BRACING_PROMPT_COUNT = IDS_PROMPT_ROW_COUNT,      // how many braces in the row
};

// The joints of one truss, as the band snaps to them.
struct CRJointData {
  CRTruss* pTruss = nullptr;
  CRKbwJointAr joints;
  CGPoint pntOrigin;
  double dDir = 0;
};

// Display items 33 (joints of kinds 1 and 3) and 34 (kinds 2 and 3) by brace type.
void vJointItemsFor(int nType, bool& bItem33, bool& bItem34);
// A brace type that fits the project kind: floor projects take floor types
// (anything else becomes 8), other projects the others (a floor type becomes 1).
int nFitBraceType(int nType, bool bFloorProject);
// The joint of the data nearest to the cursor in plan, by the tie rule of
// the type; false when no joint is shown.
bool bNearestJoint(const CRJointData& data, const CGPoint& cursor, int nType, bool bItem33, bool bItem34, CGPoint& out);
// The angle and 3-D length of a brace of the type between the points: the
// slope of the axis for the types whose angle is a slope, else its plan
// direction. False when the points coincide in plan.
bool bBraceAngleAndLength(int nType, const CGPoint& start, const CGPoint& end, double& dAngle, double& dLength);

class CRCmdBracing : public CRCommand {
  DECLARE_DYNAMIC(CRCmdBracing)

 public:
  enum class EStep : short { kStart = 0, kFirst = 1, kSecond = 2, kCount = 3, kFirstHeight = 4, kSecondHeight = 5 };

  explicit CRCmdBracing(UINT nID);
  ~CRCmdBracing() override;

  void vDo() override;
  void vOnEscape() override;
  // A typed height or count ends with Enter.
  void vOnReturn() override;
  void vOnFunction() override;
  void vOnTab(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vOnComboSelect() override;
  void vSetCurPnt(const CGPoint& pnt) override;
  void vShowCoords(const CGPoint& pnt, bool bThree) override;
  void vDrawBand() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_STEP_BACK; }
  bool bMayPick(CRObject* pObj) override;
  bool bNeedsRefresh() override { return m_nStep != static_cast<short>(EStep::kCount); }
  // The trusses under the brace's ends and the joints of every truss are the
  // project's: an undo drops them, the joints are read again from the
  // project as read anew, and a brace half entered starts over. Nor may a
  // truss under a given end be deleted.
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override;
  void vAfterReload() override;

  // The type chosen in the list (the remembered type without a command bar).
  int nGetSelectedType() const;
  void vSelectType(int nType);
  // The band's end: the nearest shown joint of any truss, else the cursor.
  CGPoint pntSnapToJoint(const CGPoint& cursor) const;
  // The brace's end at a clicked point, with the truss under it; false
  // refuses the click. In free mode a typed point is taken as typed.
  bool bResolveEnd(const CGPoint& pnt, bool bTyped, CRTruss*& pTruss, CGPoint& out) const;
  // Type 9: both ends and heights from the wall nearest to the click.
  bool bPlaceWallBrace(const CGPoint& click);

  CGPoint pntFirst;
  CGPoint pntSecond;
  CRTruss* pTruss1 = nullptr;
  CRTruss* pTruss2 = nullptr;
  bool bJointMode = true;
  std::vector<std::unique_ptr<CRJointData>> arJointData;
  CGPoint pntCurrent;
  bool bExtraBrace = false;
  CGPoint pntExtraStart;
  CGPoint pntExtraEnd;

  // For the rest of the program run.
  static int nLastBraceType;
  static int nLastBraceCount;
  static int bPropsAfterCreate;

 private:
  void vBuildJointData();
  void vFillTypeList();
  void vAskPoint(UINT nPrompt);
  void vAskHeight(const CGPoint& pnt);
  void vFinishBrace();
  void vMakeBrace();
  void vMakeBraceRow(int nCount);
  void vPrepareExtraBrace(const CRWall& wall, const CGPoint& click, double dAlong);
  // Sets items 33 and 34 of the active view for the type; true when either changed.
  bool bSetJointItems(int nType);

  int m_nType = 1;
};

void vAddBracingCommand(CRCommandTable& table);
