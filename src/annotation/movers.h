// Movers: small objects that drag one symbol or label of a plan object (a
// text, a dimension line, a truss's mark label or metal-work mark). The
// object makes its mover for a picked point (CRObject::pCreateSymbMover); the
// symbol-drag commands own it while the mouse is dragged: the mover draws the
// dragged symbol in XOR at every move (drawing twice with the same delta
// erases it), then the drag is applied, the symbol put at its default place,
// or put back where it was.
#pragma once

#include "geometry/point.h"
#include "model/move_object.h"
#include "truss/truss_services.h"

class CDocument;
class CObject;
class CRGroupObject;
class CRPntBuffer;
class CRGroupmark;
class CRMLine;
class CRObject;
class CRRoofSurface;
class CRText;
class CRTruss;

// The mark label of a truss: its offset from the mark anchor.
class CRMoveTrussmark : public CGMoveObject {
 public:
  explicit CRMoveTrussmark(CRTruss& truss);
  // The outline of the label (the design name) around its displaced centre.
  void vDrawDrag(const CGPoint& delta) override;
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override;
  CRObject* pGetObject() override;

  CRTruss* m_pTruss;
  CGPoint m_pntSaved;
};

// A metal-work mark on a truss: its offset. The mark's place on the plan
// belongs to the loads library, so the drag draws no preview of its own.
class CRMoveMetalWork : public CGMoveObject {
 public:
  CRMoveMetalWork(CRTruss& truss, CObject& item, int nIndex);
  void vDrawDrag(const CGPoint&) override {}
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override;
  CRObject* pGetObject() override;

  CObject* m_pItem;
  int m_nIndex;
  CRTruss* m_pTruss;
  CGPoint m_pntSaved;
};

// The movers that line their object up with another one of its kind while
// dragging. The alignment object is the one found last (a text remembers the
// text it lines up with); null until one is found.
class CRMoveSnapObject : public CGMoveObject {
 public:
  CRObject* m_pAlignObj = nullptr;

 protected:
  // Ctrl held: the object goes exactly where it is dropped.
  static bool bFreeDrag();
};

// A text's position: the text itself follows the drag, lining up with the
// horizontal or the vertical through another text's position when it comes
// within the pick distance of it.
class CRMoveText : public CRMoveSnapObject {
 public:
  explicit CRMoveText(CRText& text);
  void vDrawDrag(const CGPoint& delta) override;
  // The text lands on the aligned point of the drop, whether or not a
  // preview was drawn there (with one there it does not move again).
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override {}
  CRObject* pGetObject() override;

  // The point the text goes to for the target (saved position plus delta):
  // with bFree the target; otherwise the nearer of the target's projections
  // onto the horizontal and the vertical through the remembered text (the
  // nearest text of pBuffer when none is remembered), when it lies closer
  // than dPickDist; else the target, and the remembered text is forgotten.
  CGPoint pntAligned(const CGPoint& target, CRPntBuffer* pBuffer, bool bFree, double dPickDist);
  // The length of the project's pick box, or 1000 without a project or when picking has no box.
  static double dTextPickDistance(CDocument* pDoc);

  CRText* m_pText;
  CGPoint m_pntSaved;

 private:
  CGPoint pntDragged(const CGPoint& delta);
};

// A dimension line's position: it follows the drag and lands on a parallel
// dimension line it is dropped on (not with Ctrl held).
class CRMoveMLine : public CRMoveSnapObject {
 public:
  CRMoveMLine(CRMLine& line, const CGPoint& pntPicked);
  void vDrawDrag(const CGPoint& delta) override;
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override {}
  CRObject* pGetObject() override;

  CRMLine* m_pLine;
  CGPoint m_pntPicked;
  CGPoint m_pntSaved;

 private:
  CGPoint pntPlace(const CGPoint& delta) const;
};

// A group mark's line: it moves across the trusses to pass through the
// dragged point, lining up with a parallel group mark's line nearby.
class CRMoveGroupmarkLine : public CGMoveObject {
 public:
  CRMoveGroupmarkLine(CRGroupmark& mark, const CGPoint& pntPicked);
  void vDrawDrag(const CGPoint& delta) override;
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override;
  CRObject* pGetObject() override;

  CRGroupmark* m_pMark;
  CGPoint m_pntSaved;
  CGPoint m_pntPicked;
  CGPoint m_pntLineStart;  // the mark line's start without the saved offset

 private:
  CGPoint pntDragged(const CGPoint& delta) const;
};

// A group mark's label: its offset follows the drag.
class CRMoveGroupmarkText : public CGMoveObject {
 public:
  explicit CRMoveGroupmarkText(CRGroupmark& mark);
  void vDrawDrag(const CGPoint& delta) override;
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override;
  CRObject* pGetObject() override;

  CRGroupmark* m_pMark;
  CGPoint m_pntSaved;
};

// A direction arrow of a roof surface (the pitch arrow, or the slope arrow of
// a sloped base line): its offset follows the drag, the surface drawing the
// arrow alone in XOR.
class CRMoveArrow : public CGMoveObject {
 public:
  // The arrow nearest to the picked point.
  CRMoveArrow(CRRoofSurface& surface, const CGPoint& pntPicked);
  void vDrawDrag(const CGPoint& delta) override;
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override;
  CRObject* pGetObject() override;

  CRRoofSurface* m_pSurface;
  CGPoint m_pntSaved;
  int m_nArrow;  // 0 the pitch arrow, 1 the slope arrow

 private:
  CGPoint& Offset();
};

// A group object: its members follow the drag while it is previewed, so a
// drop leaves them where they are and a cancel moves them back.
class CRMoveGroupObject : public CRMoveSnapObject {
 public:
  CRMoveGroupObject(CRGroupObject& group, const CGPoint& pntPicked);
  void vDrawDrag(const CGPoint& delta) override;
  // The members land where the group was dropped, whether or not a preview
  // was drawn there (with the preview there they do not move again).
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override { vRestore(); }
  CRObject* pGetObject() override;

  CRGroupObject* m_pGroup;
  CGPoint m_pntPicked;
  CGPoint m_pntRef;
  CGPoint m_pntApplied;  // how far the members have been moved so far
};

// The truss movers the truss library asks for.
class CRAnnotationTrussMovers final : public CRTrussMoverServices {
 public:
  CGMoveObject* pNewMoveTrussmark(CRTruss& truss) override { return new CRMoveTrussmark(truss); }
  CGMoveObject* pNewMoveMetalWork(CRTruss& truss, CObject& item, int nIndex) override {
    return new CRMoveMetalWork(truss, item, nIndex);
  }
};
