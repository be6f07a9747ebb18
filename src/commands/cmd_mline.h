// The dimension-line commands and the module-line command.
//
// CRCmdMLine (32784) builds dimension lines one after another: clicks toggle
// measure points where they snap, a window toggles the end points of the
// trusses inside it, Enter reads the kind, asks for align points when the
// line needs them, and the line then follows the cursor until a click places
// it. CRCmdEditMeas (32885) adds and removes measure points of one selected
// dimension line the same way and hands the new list to it with Enter.
// CRCmdModuleLine (33131) places a labelled module line by two points.
//
// Every picked point is marked by an XOR marker (a circle with a cross), so
// drawing a marker again erases it.
#pragma once

#include <memory>

#include "commands/command.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "model/obarray.h"

class CRCommandTable;
class CRMenuRules;
class CRMLine;
class CRPntBuffer;
class CRSelAr;
class CVogDoc;

enum : UINT {
  IDS_MLINE_PROMPT_PICK = 62336,    // click or window the measure points
  IDS_MLINE_PROMPT_PLACE = 62337,   // place the dimension line
  IDS_MLINE_PROMPT_ALIGN1 = 62384,  // the first align point
  IDS_MLINE_PROMPT_ALIGN2 = 62385,  // the second align point
};

// The measure-point marker and the align-point marker at a model point on the
// active plan view, in XOR.
void vDrawMark(const CGPoint& pnt);
void vDrawAlignMark(const CGPoint& pnt);

// Removes from the list, from the last to the first, every measure point at
// the plan position of an earlier one (within 0.5); removed points are deleted.
void vRemoveDoubles(CObArray& points);

// The end measure points of the project's trusses inside the rectangle on the face.
void vGetTrussMPointsInRect(CVogDoc& doc, const CGRect& rect, int nFace, CObArray& out);

class CRCmdMLine : public CRCommand {
  DECLARE_DYNAMIC(CRCmdMLine)

 public:
  enum class EStep : short {
    kSetUp = 0,
    kPress = 1,
    kRelease = 2,
    kKind = 3,
    kAskAlign1 = 4,
    kAlign1 = 5,
    kAlign2 = 6,
    kAskPlace = 7,
    kPlace = 8,
  };

  CRCmdMLine();
  ~CRCmdMLine() override;

  void vDo() override;
  void vOnEscape() override;
  void vOnReturn() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vOnMouseMove(UINT nFlags, CPoint point) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;
  bool bMayPick(CRObject*) override { return m_aMarks.GetSize() == 0; }
  bool bAllowUndo() override { return m_aMarks.GetSize() == 0; }
  void vDrawBand() override;

  void vPickAt(const CGPoint& pnt);
  void vPickInRect(const CGPoint& pnt, const CGPoint& corner);
  void vCreate();

  // The option: the dimension-line dialog before the align points (on at start).
  static int s_bOption;

  CRMLine* m_pMLine = nullptr;
  CGPointArray m_aMarks;
  CGPointArray m_aAlignMarks;
  CGPoint m_pntPlace;
  CGPoint m_pntCorner;
  int m_nFace = 1;

 private:
  // The line has measure points: picking the same point twice leaves
  // markers drawn (and erased) but no point, and Enter then does nothing.
  bool bHasPoints() const;
  void vEraseMarks();
  void vDrawLineXor();
  void vRestart() override;
  // The face a window uses: 1 while the view shows truss faces, else the last one picked.
  int nWindowFace() const;
};

class CRCmdEditMeas : public CRCommand {
  DECLARE_DYNAMIC(CRCmdEditMeas)

 public:
  enum class EStep : short { kSetUp = 0, kPress = 1, kRelease = 2 };

  // Takes the selection (one dimension line) and deletes the array.
  CRCmdEditMeas(UINT nID, CRSelAr* pSel);
  ~CRCmdEditMeas() override;

  void vDo() override;
  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_TOGGLE && nID != ID_CMD_STEP_BACK; }
  bool bAllowUndo() override { return false; }
  // The line being edited stays in the project while the command runs.
  bool bMayDelete(CRObject* pObj) override;
  void vDrawBand() override;

  bool bToggleAt(const CGPoint& pnt);
  void vToggleInRect(const CGPoint& pnt, const CGPoint& corner);
  void vApply();

  CRMLine* m_pMLine = nullptr;
  CObArray m_aPoints;
  CObArray m_aAdded;
  CGPoint m_pntCorner;
  int m_nFace = 1;

 private:
  void vDrawPointMarks();
  // Takes a point out of the list (and deletes it when this command made it).
  void vDropPoint(int nIndex);
};

// The module-line command: the line command's two-point form.
class CRCmdModuleLine : public CRCommand {
  DECLARE_DYNAMIC(CRCmdModuleLine)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kNext = 3 };

  CRCmdModuleLine();

  void vDo() override;
  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_STEP_BACK; }

  // Makes the module lines of the entered points and adds them as one undo step.
  void vCreate();

  // The option: the module-line dialog on new lines (on at start).
  static int s_bOption;

  CGPoint m_pntStart;
  CGPoint m_pntFirst;
  CGPointArray m_aPnts;

 private:
  void vRestart() override;
};

// The three commands: the dimension line and module line from their menus,
// the measure-point editing through the edit dispatcher on one dimension line.
void vAddMLineCommands(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddMLineMenuRules(CRMenuRules& rules);
