// CRCmdMoveMultMLine (32995) drags dimension lines one after another with
// press, drag and release; a line dropped where it cannot lie itself, onto
// another dimension line of (nearly) its own direction, lands on that
// line. Each drop is one undo step; Esc during a drag puts the line back,
// Esc before a press leaves the command. CRCmdMoveMulti is the drag of one
// kind of object; the subclass says which objects it takes.
#pragma once

#include "commands/command.h"

class CRCommandTable;

enum : UINT {
  ID_MOVE_MULTI_MLINE = 32995,
  IDS_MOVE_MULTI_PROMPT = 64164,  // press on a dimension line and drag it
};

class CRCmdMoveMulti : public CRCommand {
  DECLARE_DYNAMIC(CRCmdMoveMulti)

 public:
  enum class EStep : short { kAsk = 0, kPress = 1, kRelease = 2 };

  void vOnEscape() override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }
  bool bAllowUndo() override { return m_pObj == nullptr; }
  // An undo reads the project anew; a line picked is gone with it.
  void vBeforeReload() override { m_pObj = nullptr; }
  bool bMayPick(CRObject* pObj) override { return pObj != m_pObj; }

  // True when an object of the kind this command moves lies at the point.
  virtual bool bFindTarget(const CGPoint& pnt, CRObject*& pObj) = 0;

  // Where the picked object goes for the point the cursor is at.
  CGPoint pntGetDropPnt(const CGPoint& pnt);
  // The picked object's place on the target's line, when their directions
  // agree (the picked one turned at most 1 degree counter-clockwise from it).
  static bool bAlignOnTarget(const CRObject& picked, const CGPoint& pntPicked, const CRObject& target, CGPoint& out);

  CRObject* m_pObj = nullptr;
  CGPoint m_pntSaved;
};

class CRCmdMoveMultMLine : public CRCmdMoveMulti {
  DECLARE_DYNAMIC(CRCmdMoveMultMLine)

 public:
  explicit CRCmdMoveMultMLine(UINT nID);
  bool bFindTarget(const CGPoint& pnt, CRObject*& pObj) override;
};

// Command 32995 (a running one goes on); offered while the project has dimension lines.
void vAddMoveMultiCommand(CRCommandTable& table);
