// The symbol-drag commands: press on a symbol of the plan, drag it, release
// it somewhere else; then the next symbol, until Esc before a press.
//
// CRCmdMoveSymb (33045) drags texts, dimension lines and truss mark labels
// and metal-work marks through the mover their object makes; started by the
// move command on one selected text or dimension line, it drags that object
// at the first press wherever it is. CRCmdMoveTrussmark (33002) drags truss
// mark labels only. A release within 9 pixels of the press is a click: it
// puts a label back at its default place. Each drop is one undo step; Esc
// during a drag puts the symbol back and drops the undo point.
#pragma once

#include <memory>

#include "annotation/annotation_services.h"
#include "commands/command.h"

class CGMoveObject;
class CRCommandTable;
class CRRoofSurface;
class CRSelAr;

enum : UINT {
  ID_MOVE_SYMBOL = 33045,
  ID_MOVE_TRUSS_MARK = 33002,
  ID_MOVE_SURFACE_ARROW = 32883,
  IDS_SYMBOL_PROMPT = 62986,     // press on a symbol and drag it
  IDS_TRUSSMARK_PROMPT = 64345,  // press on a truss mark and drag it
};

class CRCmdMoveSymb : public CRCommand {
  DECLARE_DYNAMIC(CRCmdMoveSymb)

 public:
  enum class EStep : short { kAsk = 0, kPress = 1, kRelease = 2 };

  // The first object of the selection (deleted here) is dragged at the first press.
  CRCmdMoveSymb(UINT nID, CRSelAr* pSel);
  ~CRCmdMoveSymb() override;

  void vOnEscape() override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }
  bool bAllowUndo() override { return !m_pMover; }
  // An undo reads the project anew: the object handed over is gone with it.
  void vBeforeReload() override { m_pPreset = nullptr; }
  bool bMayPick(CRObject* pObj) override;

  // The mover of the symbol at the point, or null.
  virtual CGMoveObject* pFindMover(const CGPoint& pnt);

  int m_bButtonHeld = 0;
  std::unique_ptr<CGMoveObject> m_pMover;
  CRObject* m_pPreset = nullptr;

 protected:
  UINT m_nPrompt = IDS_SYMBOL_PROMPT;
};

class CRCmdMoveTrussmark : public CRCmdMoveSymb {
  DECLARE_DYNAMIC(CRCmdMoveTrussmark)

 public:
  explicit CRCmdMoveTrussmark(UINT nID);
  CGMoveObject* pFindMover(const CGPoint& pnt) override;
};

// CRCmdMoveArr (32883) drags the arrows of roof surfaces: the arrow nearest
// the press follows the cursor; a release fewer than 10 pixels from the
// press puts it back at its own place. Each drop is one undo step.
class CRCmdMoveArr : public CRCommand {
  DECLARE_DYNAMIC(CRCmdMoveArr)

 public:
  enum class EStep : short { kAsk = 0, kPress = 1, kRelease = 2 };

  explicit CRCmdMoveArr(UINT nID);

  void vOnEscape() override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }
  bool bMayPick(CRObject* pObj) override;
  bool bAllowUndo() override { return !m_bButtonHeld; }
  // An undo reads the project anew; the surface held is gone with it.
  void vBeforeReload() override { m_pSurface = nullptr; }

  CRRoofSurface* m_pSurface = nullptr;
  int m_bButtonHeld = 0;
  CGPoint m_pntSaved;
  // Which arrow is dragged: 0 the pitch arrow, 1 the slope arrow.
  static int s_nArrow;

 private:
  CGPoint& ArrowOffset();
};

// Commands 33045, 33002 and 32883 (a running one goes on).
void vAddSymbolCommands(CRCommandTable& table);

// The keys the movers ask for while a symbol is dragged: the command host's.
class CRCommandKeysForMovers final : public CRAnnotationKeyServices {
 public:
  bool bIsCtrlDown() override;
};
