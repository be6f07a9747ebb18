// CRObject: the base of every object the project document holds and draws.
//
// Its virtual operations are the one contract that the document, the
// commands, the views and the selections use on any model object. The base
// answers almost all of them with "nothing to do", "no" or "none", so a
// subclass overrides only what applies to it.
//
// What every subclass honours:
//  - One numbering of its points serves vGetPnt, vMovePnt, vRotatePnt,
//    vSelectPntsInRect and vSelectNearestPnt; the point selection stores
//    indices of this numbering.
//  - While m_aMarkedPnts is not empty, vMove moves only the points that
//    coincide in plan (CGPoint::bSame2D) with a marked point.
//  - pCopy returns an object that is in no document; after copying a set of
//    objects the caller calls vReplaceRefs (old set, new set) on every copy.
//  - A subclass that stores its layer stores it as 16 bits.
//
// CRObject has no run-time class record of its own: asked for its class it
// answers with CObject's. Only its subclasses are stored.
#pragma once

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CDC;
class CDocument;
class CGViewTransform;
class CObArray;
class CRDrawContext;
class CRIndex;
class CRPrintColor;
class CRSelAr;
class CStdioFile;
// Classes of later subsystems that the contract names only by pointer or reference.
class CGMoveObject;      // drag handlers of the annotation objects
class CGScaleTransform;  // scaling transformation of the scale command
class CRTruss;           // the truss object

class CRObject : public CObject {
 public:
  CRObject() = default;
  ~CRObject() override = default;

  // The record model classes name as their base, so that a reader can ask for
  // "a model object" before creating one. It is never registered (no file can
  // name it), and an object of a class without a record of its own still
  // reports CObject's.
  static const CRuntimeClass* GetThisClass();

  // Document membership and properties. A CDocument* is the project document.
  // Adding makes pDoc the object's document; removing leaves it in none. The
  // kinds put themselves into (and take themselves out of) the document's
  // collections in vOnAdd / vOnRemove.
  void vRemove(CDocument* pDoc);
  void vAdd(CDocument* pDoc);
  // Adds to the document's alternative collection; the base's vOnAddAlt does what vAdd does.
  void vAddAlt(CDocument* pDoc);
  // The project the object belongs to: the document it was added to or read
  // from; for a copy not yet added, its original's. Null for an object made
  // outside any project.
  CDocument* pGetDoc() const { return m_pDoc; }
  // Makes pDoc the object's project without adding it to any collection: for
  // an object a command builds before it adds it, and for the reader.
  void vSetDoc(CDocument* pDoc) { m_pDoc = pDoc; }
  void vTakeArchiveDocument(CDocument* pDoc) override { m_pDoc = pDoc; }
  // Opens the property dialog for the selection (for the object itself when null); the dialog's result.
  virtual int nProperties(CObArray* pSel);

  // Moving.
  virtual void vBeginMove();
  virtual void vEndMove();
  virtual void vMovePnt(int nPnt, double dx, double dy);
  virtual void vMove(double dx, double dy);
  virtual void vMoveDir(double dAngle, double dDist);
  virtual void vGetExtent(CGExtent& extent) const;
  virtual void vOffset(double dAngle, double dDist);
  virtual bool bHasCollinearNeighbour() const;

  // Rotating and mirroring (degrees, counter-clockwise).
  virtual void vBeginRotate();
  virtual void vEndRotate();
  virtual void vRotatePnt(int nPnt, const CGPoint& centre, double dAngle);
  virtual void vRotate(const CGPoint& centre, double dAngle);
  virtual void vMirror(const CGPoint& pnt, double dAngle);

  // Copying and deleting.
  virtual CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const;
  virtual void vReplaceRefs(CObArray* pOld, CObArray* pNew);
  // Removes the object from the document and destroys it. Non-zero exactly
  // when the object was destroyed; the caller must not use it then.
  virtual int nDelete(CDocument* pDoc);
  virtual bool bCanDelete() const;

  // Selection filter, heights, transformation.
  virtual void vFilterSel(UINT nCmd, CRSelAr* pSel);
  virtual void vMoveHeight(double dz, CObArray* pSel, BOOL bAll);
  virtual bool bExceedsHalfHeight(double dz) const;
  virtual void vTransform(const CGScaleTransform& transform);

  // Points.
  virtual void vSelectPntsInRect(const CGRect& rect);
  virtual void vSelectNearestPnt(const CGPoint& pnt);
  // Erases the marks of m_aMarkedPnts on the active plan view and empties it.
  virtual void vUnmarkPnts();
  // A yellow circle 20 pixels in radius around the point.
  virtual void vDrawMark(CDC* pDC, CRDrawContext* pCtx, const CGPoint& pnt);
  virtual void vGetPnt(int nPnt, CGPoint& pnt) const;

  // Attaching and extending.
  virtual bool bCanAttachTo(short nClassCode) const;
  virtual void vExtendTo(const CGPoint& pnt, double dAngle, int nSide);

  // Drawing. nMode 0 normal, 1 being edited, 3 erased (drawn whatever
  // the layer), 100 and above highlighted.
  virtual void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Asks the memory for the lines vDraw of this pass will read, a few
  // objects ahead of their turn (nothing by default): objects of a large
  // plan lie apart in memory, and a pass that reads them one after the
  // other waits on each.
  virtual void vPrefetchDraw(const CRDrawContext&, int) const {}
  // A direction arrow at the middle along dGetNormalAngle (turned by 180 with bReverse).
  virtual void vDrawArrow(CDC* pDC, CRDrawContext* pCtx, BOOL bReverse);

  // Type acceptance and layer.
  virtual bool bAcceptsType(int nMode, short nClassCode) const;
  virtual int nGetLayer() const;
  virtual void vSetLayer(int nLayer);

  // Splitting and joining.
  virtual void vSplit(CDocument* pDoc, const CGPoint& pnt);
  virtual bool bSplitPntWith(const CGLine& line, CGPoint& pnt) const;
  virtual bool bCanSplitAt(const CGPoint& pnt) const;
  virtual bool bCanJoin() const;
  virtual void vJoin();
  virtual void vGetNeighbours(CObArray& neighbours);
  virtual void vRemoveNeighbours(CObArray& neighbours);

  // Symbols, accepted points and trusses made from the object.
  // A new drag handler (owned by the caller) for the symbol picked at the point, or null.
  virtual CGMoveObject* pCreateSymbMover(const CGPoint& pnt);
  virtual bool bAcceptsPnt(const CGPoint& pnt) const;
  virtual void vCreateTruss(CRTruss* pModel, CObArray& out);
  virtual void vCreateTrusses(CObArray& objs, UINT nFlags);

  // Kind and print colour.
  virtual bool bIsDrawObj() const;
  // The base answers bIsDrawObj.
  virtual bool bIsDrawObjOrTruss() const;
  virtual CRPrintColor* pGetPrintColor();
  virtual CRPrintColor* pPrintColor();

  // Reference points and directions.
  virtual void vMoveBy(const CGPoint& delta);
  virtual void vSetRefPnt(const CGPoint& pnt);
  virtual void vGetMidPnt(CGPoint& pnt) const;
  virtual void vPlaceAt(const CGPoint& pnt);
  virtual double dGetAngle() const;
  // dGetAngle folded into 0..180 and turned by a right angle (see object.cpp).
  virtual double dGetNormalAngle() const;
  virtual void vUpdate();

  // Tracing, uses and index.
  virtual void vTrace(int nLevel) const;
  virtual bool bUses(CObject* pObj) const;
  // A new CRIndex (owned by the caller) naming the object's place in the document, or null.
  virtual CRIndex* pCreateIndex() const;
  virtual CString sGetName() const;
  virtual bool bAllowCommand(UINT nCmd) const;
  // Whether the object menus offer a command for objects of this kind: the
  // kind's answer, the same for every object of the class whatever its state
  // (bAllowCommand answers for the object). Every kind has properties, turns,
  // moves along an angle and moves marks up and down the list unless it says
  // otherwise; the other commands that go by kind are for the kinds that say so.
  virtual bool bKindOffers(UINT nCmd) const;
  // One macro-text command per line, each ended by "\n".
  virtual void vWriteMacro(CStdioFile& file) const;

  // The drawing passes of the document skip an excluded object.
  bool bIsExcluded() const { return m_bExcluded != 0; }
  void vSetExcluded(bool bExcluded) { m_bExcluded = bExcluded ? 1 : 0; }

  // Points marked for stretching (see above); one pointer while there are none.
  CSparseArray<CGPoint> m_aMarkedPnts;
  // Set by the classes that the move command moves by dragging their symbol.
  int m_bMovesBySymbol = 0;

 protected:
  virtual void vOnRemove(CDocument* pDoc);
  virtual void vOnAdd(CDocument* pDoc);
  virtual void vOnAddAlt(CDocument* pDoc);

  // A copy takes the layer, the symbol flag and its original's project (it is
  // in none of its collections); marks and the transient excluded flag start
  // afresh.
  CRObject(const CRObject& other);
  CRObject& operator=(const CRObject& other);

  int m_nLayer = 0;
  BYTE m_bExcluded = 0;

 private:
  CDocument* m_pDoc = nullptr;
};

// The mark of a marked or picked point: a circle 20 device units in radius
// around the point, drawn with a solid pure yellow pen 1 unit wide and the null
// brush, which are restored afterwards. Callers choose the raster mode.
void vDrawPntMark(CDC& dc, const CGViewTransform& transform, const CGPoint& pnt);
