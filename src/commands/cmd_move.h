// The move commands.
//
// CRCmdMove (32774) moves the selection by a base point and a target point
// (absolute entry) or by one typed displacement (relative and polar entry).
// While the target is asked, a band runs from the base point to the cursor
// and the selection follows the cursor as a ghost. A point selection (the
// area selection) is stretched: only its picked points move.
//
// CRCmdMoveAng (32898) moves the selection along the normal of a reference
// object by a distance: typed, or the last one used when the user clicks,
// the click choosing the side.
//
// Both record one undo point just before they change the project, keep undo
// and redo unavailable while they run, and go back to the selection command.
#pragma once

#include <memory>
#include <vector>

#include "commands/command.h"
#include "model/obarray.h"
#include "platform/string_ids.h"

// Catalogue ids of the move prompts.
enum : UINT {
  IDS_MOVE_PROMPT_DISTANCE = IDS_PROMPT_DISTANCE,  // the distance along the direction
  IDS_MOVE_PROMPT_VECTOR = 62234,                  // the displacement, typed as a pair
  IDS_MOVE_PROMPT_BASE = 62235,                    // the base point
  IDS_MOVE_PROMPT_TARGET = 62236,                  // the target point
  IDS_MOVE_PROMPT_SYMBOLS = 62233,                 // the base point of the symbols
};

class CRCmdMove : public CRCommand {
  DECLARE_DYNAMIC(CRCmdMove)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kTarget = 2 };

  // Takes ownership of the selection; the first step runs from the event loop.
  CRCmdMove(UINT nID, UINT nPrevID, CRSelAr* pSel);
  ~CRCmdMove() override;

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }
  void vSetCoordMode(int nMode) override;
  bool bMayPick(CRObject* pObj) override;
  bool bAllowUndo() override { return false; }

  // Moves the selection by dx, dy as one undo step and goes back to the selection command.
  void vApplyMove(double dx, double dy);

  const CRSelAr* pGetSelection() const { return m_pSel.get(); }
  const CGPoint& GetBase() const { return m_pntBase; }

 protected:
  // The document's coordinate entry mode: 0 absolute, 1 relative, 2 polar.
  static int nCoordMode();
  void vAskFirst(int nMode);
  // The ghost of the whole objects, shifted from the base point to the band's end.
  void vDrawSelectionGhost(CDC* pDC, CRDrawContext* pCtx);

  std::unique_ptr<CRSelAr> m_pSel;
  UINT m_nPrevID = 0;
  CGPoint m_pntBase;
  // The objects the ghost draws: the whole selection (empty for a point selection).
  CObArray m_ghost;
};

class CRCmdMoveAng : public CRCmdMove {
  DECLARE_DYNAMIC(CRCmdMoveAng)

 public:
  enum class EStep : short { kAsk = 0, kDistance = 1 };

  CRCmdMoveAng(UINT nID, UINT nPrevID, CRSelAr* pSel);

  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDrawBand() override {}
  void vDo() override;
  void vSetCoordMode(int) override {}
  bool bMayPick(CRObject* pObj) override { return pObj != m_pRef; }
  virtual void vMoveSelection(double dDist);

  // The object farthest along the first object's normal (help circles left
  // out); null when there is none.
  static CRObject* pFindRefObject(const CRSelAr& sel);

  double m_dAngle = 0;
  CRObject* m_pRef = nullptr;
  int m_bSide = 0;
  // The last distance moved, for the whole program run.
  static double s_dLastDist;

 private:
  // The direction is the reference's normal, turned to the side the point lies on.
  void vChooseSide(const CGPoint& pnt);
};

// CRCmdMoveMan (32774 on several texts and dimension lines): the objects are
// moved by their position points with two clicks, following the cursor in
// between; then the symbol drag goes on. The undo point is recorded when the
// command is made and dropped when it ends without moving.
class CRCmdMoveMan : public CRCommand {
  DECLARE_DYNAMIC(CRCmdMoveMan)

 public:
  enum class EStep : short { kAsk = 0, kBase = 1, kTarget = 2 };

  CRCmdMoveMan(UINT nID, UINT nPrevID, CRSelAr* pSel);
  ~CRCmdMoveMan() override;

  void vOnEscape() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vOnMouseMove(UINT nFlags, CPoint point) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }
  bool bMayPick(CRObject* pObj) override { return nFindPtr(m_sel, pObj) < 0; }
  bool bAllowUndo() override { return false; }

  // Every object at its saved point plus the displacement.
  void vPlaceAll(const CGPoint& d, bool bPlace);

  CRSelAr m_sel;
  std::vector<CGPoint> m_saved;
  CGPoint m_pntBase;
  int m_bMoved = 0;

 private:
  void vDrawObjects();
};
