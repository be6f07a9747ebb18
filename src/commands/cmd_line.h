// CRCmdLine draws lines point by point: 32866 a chain, one line per segment,
// finished by entering its last point again (or Enter on an empty text);
// 32869 one line per two points. The segments drawn so far stay on screen
// in XOR and can be snapped to; the lines go into the project together, as
// one undo step, with the project's last line type and thickness. The option
// (32800) opens the line dialog on the new lines before they are added;
// cancelling it adds nothing.
#pragma once

#include <memory>
#include <vector>

#include "commands/command.h"
#include "commands/draw_helpers.h"
#include "geometry/point_array.h"

class CRCommandTable;
class CVogDoc;

enum : UINT {
  ID_DRAW_LINES = 32866,
  ID_DRAW_LINE = 32869,
};

class CRCmdLine : public CRCommand {
  DECLARE_DYNAMIC(CRCmdLine)

 public:
  enum class EStep : short { kAsk = 0, kFirst = 1, kAskNext = 2, kNext = 3 };

  explicit CRCmdLine(UINT nID);

  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vStepBack() override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vDo() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override;

  const CGPointArray& Points() const { return m_aPnts; }

  // The option: the line dialog on new lines (on at start, for the whole run).
  static int s_bOption;

  CGPoint m_pntStart;
  CGPoint m_pntFirst;
  CGPointArray m_aPnts;

 protected:
  // Commands that collect a polyline the same way (hoist load lines) make
  // their own objects of the points and always draw chains.
  virtual bool bChain() const { return m_nID == ID_DRAW_LINES; }
  // Makes the lines of the entered points and adds them to the project; false when cancelled.
  virtual bool bCreateLines();
  // The XOR chain erased (each segment drawn again) and its snap entries removed.
  void vEraseChain();
  // The objects made of the chain go into the project as one undo step: the
  // chain erased, the undo point marked, then each object on nLayer, added.
  template <class TObject>
  void vAddChainObjects(CVogDoc* pDoc, std::vector<std::unique_ptr<TObject>>& objects, int nLayer) {
    vEraseChain();
    vAddUndo();
    for (auto& p : objects) {
      p->vSetLayer(nLayer);
      p.release()->vAdd(pDoc);
    }
  }
  // The segment drawn in XOR and recorded for snapping, as the chain's segments are.
  void vDrawChainSegment(const CGPoint& from, const CGPoint& to);
  // The points erased and forgotten, the insertion point back at the start;
  // the first point is asked again.
  void vRestart() override;
};

// The two line commands (enabled with a document, checked while current).
void vAddLineCommands(CRCommandTable& table);
