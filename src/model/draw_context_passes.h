// CRLaterPassLists: what the first truss pass of a paint learns about the
// later ones. A paint walks every truss in each of its truss passes, and in
// several of them most trusses draw nothing (the detail, the ladders, the
// markers); the walk itself, reaching thousands of trusses spread through
// memory, was most of those passes' time. While the first pass draws, each
// object drawn names the later passes in which it may draw anything; those
// passes then visit only the objects named for them, in the same order.
//
// The lists live for one paint and are made again by the next one, so no
// change of a truss or of the settings between paints can leave them stale.
// An object that names nothing is put in every list: only objects that know
// the rule of their own drawing leave a pass out.
#pragma once

#include <vector>

class CDC;
class CRDrawContext;
class CRObject;

// Told of each object a walk of an array draws (vDrawEach, the later passes'
// lists), around its drawing: what a pass drew can then be kept object by
// object. A walk inside an object's drawing tells it too; a listener that
// wants the walk's own objects only counts the depth.
class CRDrawWalkMarks {
 public:
  virtual ~CRDrawWalkMarks() = default;
  virtual void vBegin(const CRObject* pObject) = 0;
  virtual void vEnd() = 0;
};

class CRLaterPassLists {
 public:
  // The passes that keep a list: a bit for each pass number (1 << pass).
  explicit CRLaterPassLists(unsigned nKeptPasses) : m_nKept(nKeptPasses) {}

  // The walk of the first pass: pObject is drawn between the two calls.
  // A walk inside an object's drawing leaves the lists alone.
  void vBegin(CRObject* pObject);
  void vEnd();
  // Called by the object being drawn: the later passes (bits as above) in
  // which it may draw anything, generous where unsure. In the others it
  // draws nothing, but may leave its object and pens in the context: of the
  // objects left out of a list, the pass still draws the last one.
  void vNote(const CRObject* pObject, unsigned nPasses);
  // Called by an object the first pass leaves out, as every later pass does:
  // it is in no list and touches nothing of the context.
  void vNoteLeftOut(const CRObject* pObject);

  // Whether the pass keeps a list, and the objects to visit in it.
  bool bKeeps(int nPass) const { return nPass >= 0 && nPass < kMaxPasses && (m_nKept >> nPass & 1u); }
  const std::vector<CRObject*>& Objects(int nPass) const { return m_lists[nPass]; }
  // The pass drawn over the objects listed for it, those flagged to be left
  // out of the paint (the selection) left out. The context is then left as
  // the walk of every object would have left it.
  void vDraw(int nPass, CDC* pDC, CRDrawContext* pCtx, short nMode) const;

  static constexpr int kMaxPasses = 16;

 private:
  unsigned m_nKept;
  std::vector<CRObject*> m_lists[kMaxPasses];
  CRObject* m_pCurrent = nullptr;
  int m_nDepth = 0;
  unsigned m_nNoted = 0;
  bool m_bNoted = false;
  bool m_bLeftOut = false;
  // The last object drawn and not left out, and the passes it is listed for.
  CRObject* m_pLast = nullptr;
  unsigned m_nLastPasses = 0;
};
