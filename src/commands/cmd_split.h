// CRCmdSplitObject (33130) splits objects in two: at a clicked point (point
// mode) or wherever a drawn line crosses them (line mode); the function
// button switches the mode. It repeats until Esc. Each split is one undo
// step; a point or line that finds nothing to split changes nothing.
//
// Which classes split, and how, is each object's own business (bCanSplitAt,
// bSplitPntWith, vSplit). Trusses are split by the truss splitter of the
// marks library, reached through a seam until it is installed.
#pragma once

#include <vector>

#include "commands/command.h"
#include "geometry/line.h"
#include "model/obarray.h"

class CRCommandTable;
class CVogDoc;

enum : UINT {
  ID_SPLIT_OBJECTS = 33130,
  IDS_SPLIT_PROMPT_POINT = 64923,  // the split point
  IDS_SPLIT_PROMPT_LINE1 = 64924,  // the split line's first point
  IDS_SPLIT_PROMPT_LINE2 = 64925,  // the split line's second point
};

class CRCmdSplitObject : public CRCommand {
  DECLARE_DYNAMIC(CRCmdSplitObject)

 public:
  enum class EStep : short { kAskPoint = 0, kPoint = 1, kAskLine = 10, kLineStart = 11, kLineEnd = 12 };

  explicit CRCmdSplitObject(UINT nID);

  void vDo() override;
  void vOnReturn() override { vDo(); }
  void vOnEscape() override;
  void vOnFunction() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }

  // The objects the point splits (their own test), and those the line crosses with their split points.
  static void vFindAtPoint(const CGPoint& pnt, CObArray& objects);
  static void vFindAlongLine(const CGLine& line, CObArray& objects, std::vector<CGPoint>& points);
  void vSplitAtPoint(const CGPoint& pnt);
  void vSplitAlongLine(const CGLine& line);

  CGPoint m_pntLineStart;

 private:
  void vAsk(UINT nPrompt, EStep eNext);
  void vSplit(CObArray& objects, const std::vector<CGPoint>& points, const CGPoint* pPoint, const CGLine* pLine);
};

// The trusses of the array whose axis passes through the point, or crosses
// the line, split there (the truss splitter of the truss marks). Waits for the
// truss splitter (vSplitTrussesAt, vSplitTrussesAlong); until installed
// trusses are left whole.
struct CRTrussSplitHooks {
  void (*pfnAt)(CVogDoc* pDoc, CObArray& trusses, const CGPoint& pnt) = nullptr;
  void (*pfnAlong)(CVogDoc* pDoc, CObArray& trusses, const CGLine& line) = nullptr;
};
CRTrussSplitHooks SetTrussSplitHooks(const CRTrussSplitHooks& hooks);
bool bTrussSplitInstalled();

void vAddSplitCommand(CRCommandTable& table);
