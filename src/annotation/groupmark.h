// Group marks: one annotation over a row of identical trusses, a mark line
// across the row with a label that gives the number of trusses and their
// mark. The document makes, merges and deletes them on recalculation; the
// user drags the line and the label and chooses the label's orientation.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/object.h"
#include "truss/truss.h"

// Group marks store the label orientation from this version on.
inline constexpr int kVerGroupmarkOrientation = 175;

class CRPntBuffer;
class CVogDoc;

class CRGroupmark : public CRObject {
  DECLARE_SERIAL(CRGroupmark)

 public:
  // Loading: no trusses, orientation 0; reading takes the default of the
  // project read into before the stored value.
  CRGroupmark();
  // A new mark of the project pDoc, which it knows from now on: no trusses,
  // the project's default orientation (common short 309), 0 without a project.
  explicit CRGroupmark(CVogDoc* pDoc);
  // Every truss of the group forgets the mark.
  ~CRGroupmark() override;
  CRGroupmark(const CRGroupmark&) = delete;
  CRGroupmark& operator=(const CRGroupmark&) = delete;

  // Group marks live in the document's own array, never in the drawing lists.
  void vOnRemove(CDocument*) override {}
  void vOnAdd(CDocument*) override {}
  // Group marks are not copied and not deleted by a command.
  CRObject* pCopy(CObArray*, CObArray*, CObArray*) const override { return nullptr; }
  int nDelete(CDocument*) override { return 0; }

  // The truss joins the group (linked to it) at the end.
  void vAddTruss(CRTruss* pTruss);
  // Removes one truss when present (the truss keeps its link; the caller
  // that takes it elsewhere re-links it).
  void vRemoveTruss(CRTruss* pTruss);
  // Moves every truss of the other group here, from its last to its first.
  void vTakeAll(CRGroupmark& other);
  // The sum of the ply counts of the trusses.
  int nGetTrussCount() const;
  // Gathers trusses of the reference kind from the candidates (gathered ones
  // leave the candidates); an empty group first takes the first candidate.
  void vCollect(CObArray& candidates);
  // Gathers again from the group's first truss (trusses left out lose the
  // link), then from the document's trusses without a group mark.
  void vRecollect(CObArray& trusses);
  // The other group's trusses taken over when it fits on; true when taken
  // or when it is empty (the caller then deletes it).
  bool bMerge(CRGroupmark& other);
  // A truss of the row lies next to the candidate within the reach.
  bool bIsAdjacent(const CRTruss& truss, double dReach) const;
  // At least the project's smallest group size (common short 71).
  bool bKeep() const;
  // The two end trusses of the row (across the trusses); false without trusses.
  bool bGetEndTrusses(CRTruss*& pFirst, CRTruss*& pLast) const;
  // The mark line's ends for the end trusses (found first when null).
  void vGetMarkLine(CRTruss* pFirst, CRTruss* pLast, CGPoint& start, CGPoint& end) const;
  CGPoint pntGetLineOffset() const;
  void vSetLineOffset(const CGPoint& vector);
  CGPoint pntGetLabelOffset() const;
  void vSetLabelOffset(const CGPoint& vector);
  // The label text: the count and the mark (and the spacing in spacing mode).
  CString sGetLabel() const;
  // The point moved onto a parallel group mark's line nearby, when the point is not on this one.
  CGPoint pntAlignLine(const CGPoint& pnt, CRPntBuffer* pBuffer) const;
  // The label box displaced by the vector: filled, or as an outline.
  void vDrawLabelBox(CDC& dc, CRDrawContext& ctx, const CGPoint& offset, bool bFill) const;

  // The orientation dialog on the group marks of the selection, or on this one.
  int nProperties(CObArray* pSel) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bAcceptsPnt(const CGPoint& pnt) const override;
  CGMoveObject* pCreateSymbMover(const CGPoint& pnt) override;

  int nGetOrientation() const { return m_nOrientation; }
  void vSetOrientation(int n) { m_nOrientation = n; }

  // The truss count and each truss's index in the document's truss array
  // (-1 when not there; reading skips indexes outside the array), the label
  // offset, the line offset, the orientation (16 bits; read from 175 on, a
  // value outside 0 to 3 keeps the default).
  void Serialize(CArchive& ar) override;

  // The label's angle for the mark line's direction by the orientation.
  double dLabelAngle(double dLineDir) const;

  CGPointArray m_aLabelBox;  // computed at each drawing, not stored
  CRTrussAr m_aTrusses;      // first member first; not owned
  CGPoint m_pntLabelOffset;  // in the mark line's frame: x along, y across
  double m_dLineOffset = 0;  // along the trusses
  int m_nOrientation = 0;    // 0 horizontal, 1 vertical, 2 across the line, 3 along it
};

// The document's group marks made, gathered, merged and thinned after a
// recalculation (all deleted while group marks are off, common short 70).
void vRebuildGroupmarks(CVogDoc& doc);
