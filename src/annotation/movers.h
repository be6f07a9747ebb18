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

class CObject;
class CRGroupObject;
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

// A text's position: the text itself follows the drag.
class CRMoveText : public CGMoveObject {
 public:
  explicit CRMoveText(CRText& text);
  void vDrawDrag(const CGPoint& delta) override;
  // The text lands where it was dropped, whether or not a preview was drawn there.
  void vDragTo(const CGPoint& delta) override;
  void vRestore() override;
  void vSetDefault() override {}
  CRObject* pGetObject() override;

  CRText* m_pText;
  CGPoint m_pntSaved;
};

// A dimension line's position: it follows the drag and lands on a parallel
// dimension line it is dropped on.
class CRMoveMLine : public CGMoveObject {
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
class CRMoveGroupObject : public CGMoveObject {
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
