// CRCmdWall (32791) draws walls point by point. The walls of one run form a
// chain, joined end to start while it is drawn but kept outside the project
// until it finishes: on an existing wall (its start, its end or along it), on
// the chain's own first wall (a closed loop) or on the last point again.
// Finishing joins the chain to the walls it meets, optionally opens the wall
// property sheet, adds the walls as one undo step, splits the trusses they
// cut and recalculates; then the next chain's start point is asked.
//
// Its point input CRInpWallPnt snaps ortho to the segment's start and offers,
// through the command bar's function button, the drawing options
// (CRWallCmdDlg): a direction to the next wall, an arc, or part of a regular
// polygon.
#pragma once

#include <memory>

#include "commands/command.h"
#include "commands/inputs.h"
#include "geometry/point_array.h"
#include "platform/string_ids.h"
#include "walls/wall.h"

class CRCommandTable;
class CRWallCmdDlg;
class CVogDoc;

// Catalogue ids of the command's prompts.
enum : UINT {
  IDS_WALL_PROMPT_START = IDS_PROMPT_START_POINT,  // the chain's start point
  IDS_WALL_PROMPT_NEXT = IDS_PROMPT_NEXT_POINT,    // the next point
};

// The wall nearest to a point among the active plan view's primitives of
// kinds 1, 2 and 5; null when the nearest object is no wall.
CRWall* pFindWallAt(const CGPoint& pnt);
// The chord of a circle of radius r over a sweep in degrees.
double dChordLength(double r, double dSweep);

class CRInpWallPnt : public CRInpPnt {
 public:
  CRInpWallPnt(UINT nPromptId, short nKind, CRWall* pStartWall, const CGPoint& pntStart, CRWallCmdDlg* pDlg);
  ~CRInpWallPnt() override;

  bool bOnLButtonUp(UINT nFlags, CPoint point) override;
  // The function button: the drawing options.
  void vOnFunction() override;
  // The point or points of the next wall or walls up to the entered point.
  virtual void vGetPoints(const CGPoint& pntEntered, CGPointArray& out);
  // The first crossing ahead of the start point with a wall of the project
  // (the start wall excepted) in the options' direction.
  bool bFindWallInDirection(CGPoint& out) const;
  // The arc and polygon shapes from a to b, without a.
  void vGetShapePnts(const CGPoint& a, const CGPoint& b, CGPointArray& out) const;
  void vGetPolygonPnts(const CGPoint& a, const CGPoint& b, CGPointArray& out) const;

  CGPoint m_pntStart;
  CRWall* m_pStartWall = nullptr;
  bool m_bShaped = false;
  CRWallCmdDlg* m_pDlg;
};

class CRCmdWall : public CRCommand {
  DECLARE_DYNAMIC(CRCmdWall)

 public:
  enum class EStep : short { kRestart = 0, kStart = 1, kAskNext = 2, kNext = 3 };

  explicit CRCmdWall(UINT nID);
  ~CRCmdWall() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;

  const CRWallAr& Chain() const { return m_Chain; }
  CRWallCmdDlg& Options() { return *m_pDlg; }

  // Members, in order.
  short m_nLinkStart = 0;
  short m_nLinkEnd = 0;
  CRWall* m_pLinkStart = nullptr;
  CRWall* m_pLinkEnd = nullptr;
  CGPoint m_pntChainStart;
  CGPoint m_pntSavedInsert;
  CRWallAr m_Chain;

  // Whether the property sheet opens for each finished chain (the command's
  // toggle); one for the program run.
  static int s_bEditNewWalls;

 private:
  CGPoint pntSegmentStart() const;
  void vAddWalls(const CGPoint& s, CRWall* pPrev, const CGPointArray& points);
  void vFinishChain();
  // The chain's walls off the view and out of the command: deleted.
  void vDiscardChain();
  void vDrawChain() const;
  CVogDoc* pDoc() const;

  // The drawing options live as long as the command (the side box keeps its state).
  std::unique_ptr<CRWallCmdDlg> m_pDlg;
};

// The command's id in the table of the program's commands.
void vAddWallCommand(CRCommandTable& table);
