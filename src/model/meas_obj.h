// Measurable objects and persistent references.
//
// A reference (CRID) names one point of a measurable object (CRMeasObj): a
// wall's corner, a truss end, a line's end, a polygon vertex, a circle's
// centre. It follows the object when it moves, survives saving and loading,
// is redirected when a group of objects is copied (vReplaceRef), and becomes
// unbound, never dangling, when the object is destroyed.
//
// A reference is unbound (no object) or bound: object set and listed in the
// object's m_aRefs. Every way of binding (the binding constructors, pCopy,
// reading, vReplaceRef) also lists the reference with its object, so that the
// object's destructor can unbind it; a reference that is destroyed leaves the
// list of its object.
//
// CRIndex is a second, simpler reference: an object named by the document
// array it is in and its position there.
#pragma once

#include "geometry/line.h"
#include "geometry/point.h"
#include "model/obarray.h"
#include "model/object.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/object.h"

class CRMeasObj;

// The reference base. It has no run-time class record of its own; each kind is
// stored under its own class name.
class CRID : public CObject {
 public:
  CRID() = default;
  CRID& operator=(const CRID&) = delete;
  // Leaves the reference list of its object.
  ~CRID() override;

  // The referenced point now. Requires a bound reference (test bIsValid
  // first); an unbound one raises CInvalidArgException.
  virtual CGPoint& vGetPnt(CGPoint& pnt) const = 0;
  // Bound.
  virtual bool bIsValid() const;
  // A new reference of the same kind to the same object and point, bound and
  // listed like this one; the base answers null.
  virtual CRID* pCopy() const;
  // After the set pOld was copied into pNew (element i of pNew is the copy of
  // element i of pOld): the reference leaves its object and binds to the copy
  // of it, or becomes unbound when its object is not in pOld.
  virtual void vReplaceRef(CObArray* pOld, CObArray* pNew);
  virtual void vTrace() const;
  // Adjusts the reference after its object's ends were exchanged; the truss reference does.
  virtual int nReverse();

  CRMeasObj* pGetObj() const { return m_pObj; }
  // Stores the pointer without touching any reference list (the measurable
  // object's destructor uses it to unbind).
  void vSetObj(CRMeasObj* pObj) { m_pObj = pObj; }

 protected:
  // A copy refers to the same object and is listed with it.
  CRID(const CRID& other) : CObject(other) { vBind(other.m_pObj); }
  // Leaves the current object's list, then binds to pObj and joins its list.
  void vBind(CRMeasObj* pObj);
  // The object, or CInvalidArgException when unbound.
  CRMeasObj& rGetBoundObj() const;

  CRMeasObj* m_pObj = nullptr;
};

// The references bound to a measurable object; never owned.
// Nearly every object has none, so an empty list costs one pointer.
class CRIDAr : public CSparseArray<CRID*> {
 public:
  CRID* pGetRef(int i) const { return GetAt(i); }
};

// A CRObject whose points can be referenced persistently. Stores nothing itself.
class CRMeasObj : public CRObject {
  DECLARE_SERIAL(CRMeasObj)

 public:
  CRMeasObj() = default;
  // Unbinds every reference still bound to the object.
  ~CRMeasObj() override;

  // A new reference of the class's own kind, bound to this object, for the
  // point that coincides with pnt (0.5 in plan); null when none does.
  virtual CRID* pGetID(const CGPoint& pnt);
  // The edge through pnt, when there is one.
  virtual bool bGetSegment(const CGPoint& pnt, CGLine& line) const;
  // Walls, trusses and roof surfaces.
  virtual bool bIsBuildingPart() const;

  // Lists the reference unless it is listed already.
  void vAddRef(CRID* pRef);
  // Takes the reference off the list; its former position, -1 when it was not listed.
  int vRemoveRef(CRID* pRef);

  // The references bound to this object.
  CRIDAr m_aRefs;

 protected:
  // A copy is bound to no reference.
  CRMeasObj(const CRMeasObj& other) : CRObject(other) {}
  CRMeasObj& operator=(const CRMeasObj& other) {
    CRObject::operator=(other);
    return *this;
  }
};

// --------------------------------------------------------------------------
// The kinds of reference. Some point at classes that later libraries build
// (walls, trusses, arcs, rectangles, cassettes, openings, roof surfaces); the
// operations they need of those classes are reached through the interfaces of
// model/model_services.h, which the composition root installs. An operation
// whose interface is not installed raises CNotSupportedException.

// A point of a wall (CRWall).
class CRIDWall : public CRID {
  DECLARE_SERIAL(CRIDWall)

 public:
  CRIDWall() = default;
  CRIDWall(CRMeasObj* pWall, short nSide, short nCorner, short nLayer);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;

  short m_nSide = 0;    // first selector
  short m_nCorner = 0;  // second selector
  short m_nLayer = 0;   // third selector
};

// A point of a truss (CRTruss): end, corner and ply (0xFFFF / -1: none).
class CRIDTruss : public CRID {
  DECLARE_SERIAL(CRIDTruss)

 public:
  CRIDTruss() = default;
  CRIDTruss(CRMeasObj* pTruss, short nEnd, short nCorner, short nPly);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  CRID* pCopy() const override;
  // End becomes 1 - end; a ply other than -1 becomes (count - ply - 1). Answers the former ply.
  int nReverse() override;
  void Serialize(CArchive& ar) override;

  short m_nEnd = 0;     // first selector: end 0 or 1
  short m_nCorner = 0;  // second selector
  short m_nPly = 0;     // third selector: index into the truss's point list, -1 for none
};

// The start or end of a line (CRLine): index 1 is the start, any other the end.
class CRIDLine : public CRID {
  DECLARE_SERIAL(CRIDLine)

 public:
  CRIDLine() = default;
  CRIDLine(CRMeasObj* pLine, short nEnd);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  // Bound; the check is written to the log.
  bool bIsValid() const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;

  short m_nEnd = 0;
};

// Point 0 or 1 of an arc (CRArc).
class CRIDArc : public CRID {
  DECLARE_SERIAL(CRIDArc)

 public:
  CRIDArc() = default;
  CRIDArc(CRMeasObj* pArc, int nPoint);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;

  int m_nPoint = 0;  // stored as 16 bits
};

// The centre of a circle (CGCircle and its subclasses).
class CRIDCircle : public CRID {
  DECLARE_SERIAL(CRIDCircle)

 public:
  CRIDCircle() = default;
  explicit CRIDCircle(CRMeasObj* pCircle);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;
};

// Corner 0 to 3 of a rectangle or image rectangle (CRRectangle).
class CRIDRectangle : public CRID {
  DECLARE_SERIAL(CRIDRectangle)

 public:
  CRIDRectangle() = default;
  CRIDRectangle(CRMeasObj* pRect, int nCorner);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;

  int m_nCorner = 0;
};

// A vertex of a polygon (CRPolygon): the polygon's point of that index.
class CRIDPolygon : public CRID {
  DECLARE_SERIAL(CRIDPolygon)

 public:
  CRIDPolygon() = default;
  CRIDPolygon(CRMeasObj* pPolygon, int nVertex);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;

  int m_nVertex = 0;
};

// A corner of a cassette's outline (CRCassette).
class CRIDCassette : public CRID {
  DECLARE_SERIAL(CRIDCassette)

 public:
  CRIDCassette() = default;
  CRIDCassette(CRMeasObj* pCassette, int nPoint);
  // An index outside the outline raises CInvalidArgException.
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  // Bound, and the index lies within the cassette's point count.
  bool bIsValid() const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;

  int m_nPoint = 0;
};

// An outline corner of an opening (CROpening); the origin for an index outside the outline.
class CRIDOpening : public CRID {
  DECLARE_SERIAL(CRIDOpening)

 public:
  CRIDOpening() = default;
  CRIDOpening(CRMeasObj* pOpening, short nPoint);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;

  short m_nPoint = 0;
};

// A corner of a roof surface (CRRoofSurface): the first point of its line m_nLine.
class CRIDRoofSurface : public CRID {
  DECLARE_SERIAL(CRIDRoofSurface)

 public:
  CRIDRoofSurface() = default;
  CRIDRoofSurface(CRMeasObj* pSurface, short nLine);
  CGPoint& vGetPnt(CGPoint& pnt) const override;
  CRID* pCopy() const override;
  void Serialize(CArchive& ar) override;

  short m_nLine = 0;
};

// An object named by the document array it is in (m_nType) and its position there.
class CRIndex : public CObject {
  DECLARE_SERIAL(CRIndex)

 public:
  CRIndex() = default;
  CRIndex(CDocument* pDoc, short nType, short nIndex) : m_pDoc(pDoc), m_nType(nType), m_nIndex(nIndex) {}

  // Reading also takes the archive's document as the one named.
  void Serialize(CArchive& ar) override;
  // The object in its document; null without one, for an unknown type or a position outside the array.
  virtual CRObject* pGetObject() const;
  virtual BOOL bIsValid() const;

  CDocument* m_pDoc = nullptr;  // the document whose arrays the positions name; never stored
  short m_nType = -1;
  short m_nIndex = -1;
};
