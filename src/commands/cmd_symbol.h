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

// The steps the symbol drags share: the prompt asks for a press; a press on
// something the command can drag grabs it (one undo point, the band from the
// press); its release drops it. Esc while it is held puts it back and drops
// the undo point; Esc before a press leaves.
class CRCmdDragSymbol : public CRCommand {
  DECLARE_DYNAMIC(CRCmdDragSymbol)

 public:
  enum class EStep : short { kAsk = 0, kPress = 1, kRelease = 2 };

  void vDo() override;
  void vOnEscape() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }

  int m_bButtonHeld = 0;

 protected:
  // Grabs what lies at the press point; false when nothing there is dragged.
  virtual bool bGrab(const CGPoint& pnt) = 0;
  // Whether something is held.
  virtual bool bHolding() const = 0;
  // The release at pnt, delta from the press: the thing is dropped there and
  // the drag finished.
  virtual void vDrop(const CGPoint& pnt, const CGPoint& delta) = 0;
  // The drag is given up after the band is gone: the thing is let go, put
  // back where it was with bEscape (and always where the command says so).
  virtual void vLetGo(bool bEscape) = 0;

  UINT m_nPrompt = IDS_SYMBOL_PROMPT;
};

class CRCmdMoveSymb : public CRCmdDragSymbol {
  DECLARE_DYNAMIC(CRCmdMoveSymb)

 public:
  // The first object of the selection (deleted here) is dragged at the first press.
  CRCmdMoveSymb(UINT nID, CRSelAr* pSel);
  ~CRCmdMoveSymb() override;

  void vDrawBand() override;
  bool bAllowUndo() override { return !m_pMover; }
  // An undo reads the project anew: the object handed over is gone with it.
  void vBeforeReload() override { m_pPreset = nullptr; }
  bool bMayPick(CRObject* pObj) override;

  // The mover of the symbol at the point, or null.
  virtual CGMoveObject* pFindMover(const CGPoint& pnt);

  std::unique_ptr<CGMoveObject> m_pMover;
  CRObject* m_pPreset = nullptr;

 protected:
  bool bGrab(const CGPoint& pnt) override;
  bool bHolding() const override { return m_pMover != nullptr; }
  // A release within 9 pixels of the press puts the symbol at its default place.
  void vDrop(const CGPoint& pnt, const CGPoint& delta) override;
  // Only Esc puts the symbol back.
  void vLetGo(bool bEscape) override;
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
class CRCmdMoveArr : public CRCmdDragSymbol {
  DECLARE_DYNAMIC(CRCmdMoveArr)

 public:
  explicit CRCmdMoveArr(UINT nID);

  void vDrawBand() override;
  bool bMayPick(CRObject* pObj) override;
  bool bAllowUndo() override { return !m_bButtonHeld; }
  // An undo reads the project anew; the surface held is gone with it.
  void vBeforeReload() override { m_pSurface = nullptr; }

  CRRoofSurface* m_pSurface = nullptr;
  CGPoint m_pntSaved;
  // Which arrow is dragged: 0 the pitch arrow, 1 the slope arrow.
  static int s_nArrow;

 protected:
  bool bGrab(const CGPoint& pnt) override;
  bool bHolding() const override { return m_pSurface != nullptr; }
  void vDrop(const CGPoint& pnt, const CGPoint& delta) override;
  // The arrow goes back where it was whenever a drag is given up: it would
  // otherwise stay where the last preview put it.
  void vLetGo(bool bEscape) override;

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
