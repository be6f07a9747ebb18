/*
 * Keeps references and the objects they name tied together in both directions: constructors,
 * copies, reading and vReplaceRef all bind through vBind, which updates the object's list along
 * with the pointer. A point is worked out on demand, either from the bound object itself or by a
 * service looked up at that moment. Serialize stores a reference as a position in a document array
 * or as an object in the archive, depending on the kind and, for lines, on the file version. Where
 * positions are used, the document's array must be filled before the reference is read.
 */
#include "model/meas_obj.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/circle.h"
#include "model/document_link.h"
#include "model/model_services.h"
#include "model/version_gates.h"
#include "platform/exceptions.h"
#include "util/log.h"

// The schema number is 1 throughout; differences in layout are handled inside Serialize by the
// archive's version.
IMPLEMENT_SERIAL(CRMeasObj, CRObject, 1)
IMPLEMENT_SERIAL(CRIDWall, CObject, 1)
IMPLEMENT_SERIAL(CRIDTruss, CObject, 1)
IMPLEMENT_SERIAL(CRIDLine, CObject, 1)
IMPLEMENT_SERIAL(CRIDArc, CObject, 1)
IMPLEMENT_SERIAL(CRIDCircle, CObject, 1)
IMPLEMENT_SERIAL(CRIDRectangle, CObject, 1)
IMPLEMENT_SERIAL(CRIDPolygon, CObject, 1)
IMPLEMENT_SERIAL(CRIDCassette, CObject, 1)
IMPLEMENT_SERIAL(CRIDOpening, CObject, 1)
IMPLEMENT_SERIAL(CRIDRoofSurface, CObject, 1)
IMPLEMENT_SERIAL(CRIndex, CObject, 1)

namespace {

// A position in a stored document array that names no object.
constexpr WORD kNoPosition = 0xFFFF;

// The interface of the library that builds the referred class; raises
// CNotSupportedException naming the class while that library is not installed.
template <class I>
I& Require(const char* pszClass) {
  // The service is looked up on each call, so a library has to be installed before the first
  // operation that needs it, not before a reference is created or bound.
  I* pService = TRService<I>::Get();
  if (!pService) throw CNotSupportedException(CString::Formatted("%s is not part of the program", pszClass));
  return *pService;
}

// The stored position of pObj in the document's array of that kind; 0xFFFF
// when the reference is unbound or its object is not in the array.
WORD wPositionOf(CArchive& ar, ERDocArray eArray, const CObject* pObj) {
  // An unbound reference is a normal case and gets the marker, as does an object that the array
  // does not hold.
  if (!pObj) return kNoPosition;
  const CObArray* pArray = pGetDocArray(ar.m_pDocument, eArray);
  if (!pArray) return kNoPosition;
  const int nPos = pArray->Find(pObj);
  if (nPos < 0) return kNoPosition;
  // Position 65535 equals the marker and would read back as unbound, so 65534 is the highest
  // position that can be stored.
  if (nPos >= kNoPosition)
    ar.Fail(CArchiveException::genericException,
            CString::Formatted("object position %d cannot be stored in 16 bits", nPos));
  return static_cast<WORD>(nPos);
}

// The measurable object at a stored position; raises CInvalidArgException for
// a position outside the array or an element that cannot be referenced.
CRMeasObj* pObjectAt(CArchive& ar, ERDocArray eArray, WORD wPos) {
  const CObArray* pArray = pGetDocArray(ar.m_pDocument, eArray);
  // A missing array counts as empty, so any position then fails the range test below instead of
  // reaching the null pointer.
  const int nCount = pArray ? pArray->GetSize() : 0;
  if (wPos >= nCount)
    throw CInvalidArgException(CString::Formatted("stored position %d outside 0..%d", wPos, nCount - 1));
  // The cast gives null both for an empty element and for an object of another class; the two
  // cases raise the same exception.
  CRMeasObj* pObj = dynamic_cast<CRMeasObj*>(pArray->GetAt(wPos));
  if (!pObj) throw CInvalidArgException(CString::Formatted("the object at position %d cannot be referenced", wPos));
  return pObj;
}

}  // namespace

// ------------------------------------------------------------------ CRMeasObj

CRMeasObj::~CRMeasObj() {
  // vSetObj is used because vBind would call vRemoveRef and change the list while this loop walks
  // it. With their pointer cleared, references that outlive the object do not reach back to it
  // from their own destructors.
  for (int i = 0; i < m_aRefs.GetSize(); ++i) m_aRefs.pGetRef(i)->vSetObj(nullptr);
  m_aRefs.RemoveAll();
}

// Defaults for objects that offer no reference points, no edges and are no building part; derived
// classes override what they support.
CRID* CRMeasObj::pGetID(const CGPoint&) { return nullptr; }
bool CRMeasObj::bGetSegment(const CGPoint&, CGLine&) const { return false; }
bool CRMeasObj::bIsBuildingPart() const { return false; }

// Adding is idempotent. A second entry for the same reference would survive vRemoveRef, which
// takes off one entry, and would leave the list pointing at a reference that may be destroyed.
void CRMeasObj::vAddRef(CRID* pRef) {
  if (pRef && m_aRefs.Find(pRef) < 0) m_aRefs.Add(pRef);
}

// A reference that is not listed is no error, so callers need not check first.
int CRMeasObj::vRemoveRef(CRID* pRef) {
  const int nPos = m_aRefs.Find(pRef);
  if (nPos >= 0) m_aRefs.RemoveAt(nPos);
  return nPos;
}

// ----------------------------------------------------------------------- CRID

CRID::~CRID() {
  // The pointer is null if the object was destroyed first, since its destructor cleared it;
  // otherwise the object must forget this reference now.
  if (m_pObj) m_pObj->vRemoveRef(this);
}

bool CRID::bIsValid() const { return m_pObj != nullptr; }
// The base cannot create a copy because it is abstract; each kind overrides this with its own copy
// constructor.
CRID* CRID::pCopy() const { return nullptr; }
void CRID::vTrace() const {}
int CRID::nReverse() { return 0; }

void CRID::vReplaceRef(CObArray* pOld, CObArray* pNew) {
  // The position has to be found before the pointer is cleared below. If the object is element 3
  // of pOld, the reference ends up bound to element 3 of pNew. A null pOld counts as not found.
  const int i = (m_pObj && pOld) ? pOld->Find(m_pObj) : -1;
  if (m_pObj) m_pObj->vRemoveRef(this);
  m_pObj = nullptr;
  if (i < 0) return;
  // The reference has already left its object here, so it is unbound when this is raised.
  if (!pNew) throw CInvalidArgException("CRID::vReplaceRef: no array of copies");
  // A copy that is not a measurable object casts to null, which leaves the reference unbound.
  vBind(dynamic_cast<CRMeasObj*>(pNew->GetAt(i)));
}

void CRID::vBind(CRMeasObj* pObj) {
  // Binding to the same object again still makes sure of the listing, because vSetObj can set the
  // pointer without it; vAddRef ignores a reference already listed.
  if (m_pObj == pObj) {
    if (pObj) pObj->vAddRef(this);
    return;
  }
  // The old object's list is left before the pointer changes, as afterwards nothing here would
  // lead back to that object.
  if (m_pObj) m_pObj->vRemoveRef(this);
  m_pObj = pObj;
  if (m_pObj) m_pObj->vAddRef(this);
}

// Gives the vGetPnt methods one common failure for unbound references, so none of them
// dereferences a null pointer.
CRMeasObj& CRID::rGetBoundObj() const {
  if (!m_pObj) throw CInvalidArgException("the point of an unbound reference was asked for");
  return *m_pObj;
}

// ------------------------------------------------------------------- CRIDWall

CRIDWall::CRIDWall(CRMeasObj* pWall, short nSide, short nCorner, short nLayer)
    : m_nSide(nSide), m_nCorner(nCorner), m_nLayer(nLayer) {
  // The base starts out unbound, so this call only joins the wall's list; a null wall leaves the
  // reference unbound.
  vBind(pWall);
}

CGPoint& CRIDWall::vGetPnt(CGPoint& pnt) const {
  // Called for its exception alone: the service receives the reference itself and should not get
  // an unbound one. The same guard precedes the service call for trusses, arcs, rectangles,
  // openings and roof surfaces.
  rGetBoundObj();
  Require<CRModelWallServices>("CRWall").vGetWallPoint(*this, pnt);
  return pnt;
}

// The implicit copy constructor copies the selectors and runs CRID's, which lists the new
// reference with the same object. The caller receives a new object on the heap.
CRID* CRIDWall::pCopy() const { return new CRIDWall(*this); }

void CRIDWall::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    // The position comes before the layer, which newer versions append, so the first three fields
    // have the same layout in all versions.
    ar << m_nSide << m_nCorner << wPositionOf(ar, ERDocArray::walls, m_pObj);
    if (v >= kVerUnitsGirdersWallLayers) ar << m_nLayer;
  } else {
    WORD wPos = kNoPosition;
    ar >> m_nSide >> m_nCorner >> wPos;
    if (v >= kVerUnitsGirdersWallLayers) {
      ar >> m_nLayer;
    } else {
      // Older files hold no layer, so it is derived from the corner: corner 3 gives layer 0,
      // corner 1 gives -1.
      m_nLayer = (m_nCorner == 2 || m_nCorner == 3) ? 0 : -1;
    }
    // The marker is tested first because pObjectAt would raise an exception for it as an ordinary
    // position out of range.
    vBind(wPos == kNoPosition ? nullptr : pObjectAt(ar, ERDocArray::walls, wPos));
  }
}

// ------------------------------------------------------------------ CRIDTruss

CRIDTruss::CRIDTruss(CRMeasObj* pTruss, short nEnd, short nCorner, short nPly)
    : m_nEnd(nEnd), m_nCorner(nCorner), m_nPly(nPly) {
  vBind(pTruss);
}

CGPoint& CRIDTruss::vGetPnt(CGPoint& pnt) const {
  rGetBoundObj();
  Require<CRModelTrussServices>("CRTruss").vGetTrussPoint(*this, pnt);
  return pnt;
}

CRID* CRIDTruss::pCopy() const { return new CRIDTruss(*this); }

// Mirrors the reference so that it names the matching point after the ends were exchanged. With 3
// plies, end 0 and ply 0 become end 1 and ply 2, while ply 1 stays 1. A second call with the same
// count restores the reference.
int CRIDTruss::nReverse() {
  const int nFormer = m_nPly;
  m_nEnd = static_cast<short>(1 - m_nEnd);
  // With ply -1 there is nothing to count, so neither the truss service nor a bound object is
  // needed.
  if (m_nPly != -1) {
    const int nCount = Require<CRModelTrussServices>("CRTruss").nGetPlyCount(rGetBoundObj());
    m_nPly = static_cast<short>(nCount - m_nPly - 1);
  }
  return nFormer;
}

void CRIDTruss::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  // Before 120 the second selector of end 1 was counted from the other side.
  if (ar.IsStoring()) {
    // The corner is converted into a local value, so saving to an old version leaves the reference
    // in memory unchanged. Corner 0 is written as 2, 2 as 0, and 1 stays 1.
    const short nCorner =
        (v < kVerPrintOffsetEndCorners && m_nEnd == 1) ? static_cast<short>(2 - m_nCorner) : m_nCorner;
    ar << m_nEnd << nCorner << wPositionOf(ar, ERDocArray::trusses, m_pObj);
    if (v > 100) ar << m_nPly;  // from 101 on the third selector is stored
  } else {
    WORD wPos = kNoPosition;
    ar >> m_nEnd >> m_nCorner >> wPos;
    // Subtracting from 2 is its own inverse, so reading applies the same step as storing: a stored
    // 2 becomes 0 again. It needs m_nEnd, which must therefore be read first.
    if (v < kVerPrintOffsetEndCorners && m_nEnd == 1) m_nCorner = static_cast<short>(2 - m_nCorner);
    if (v > 100) {
      ar >> m_nPly;
    } else {
      // Files without a ply give index 0, not -1, so nReverse treats such a reference as having a
      // ply.
      m_nPly = 0;
    }
    vBind(wPos == kNoPosition ? nullptr : pObjectAt(ar, ERDocArray::trusses, wPos));
  }
}

// ------------------------------------------------------------------- CRIDLine

CRIDLine::CRIDLine(CRMeasObj* pLine, short nEnd) : m_nEnd(nEnd) { vBind(pLine); }

CGPoint& CRIDLine::vGetPnt(CGPoint& pnt) const {
  // The line numbers its points 0 (start) and 1 (end).
  rGetBoundObj().vGetPnt(m_nEnd == 1 ? 0 : 1, pnt);
  return pnt;
}

// Each call writes a log entry, which matters where the test runs in a loop.
bool CRIDLine::bIsValid() const {
  const bool bValid = m_pObj != nullptr;
  vWriteLog(1, bValid ? "TRUE" : "FALSE");
  return bValid;
}

CRID* CRIDLine::pCopy() const { return new CRIDLine(*this); }

void CRIDLine::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << m_nEnd;
    if (v >= kVerDrawingObjects) {
      // From this version on the object itself goes through the archive, so the line need not be
      // in the document's array.
      ar.WriteObject(m_pObj);
    } else {  // up to 238 a line was named by its position in the document's line array
      ar << wPositionOf(ar, ERDocArray::lines, m_pObj);
    }
    return;
  }
  ar >> m_nEnd;
  if (v >= kVerDrawingObjects) {
    // CRLine is looked up by name, so this code needs no declaration of it. If no such class is
    // registered, CRMeasObj is the class asked for.
    const CRuntimeClass* pLineClass = CRuntimeClass::FromName("CRLine");
    CObject* pObj = ar.ReadObject(pLineClass ? pLineClass : RUNTIME_CLASS(CRMeasObj));
    // The static_cast checks nothing itself; it relies on the class that was passed to ReadObject.
    vBind(static_cast<CRMeasObj*>(pObj));
    return;
  }
  WORD wPos = kNoPosition;
  ar >> wPos;
  // An old position that names no line leaves the reference unbound.
  const CObArray* pLines = pGetDocArray(ar.m_pDocument, ERDocArray::lines);
  // pObjectAt is not used here, because it raises an exception where this path settles for null.
  CRMeasObj* pLine = nullptr;
  if (pLines && wPos < pLines->GetSize()) pLine = dynamic_cast<CRMeasObj*>(pLines->GetAt(wPos));
  vBind(pLine);
}

// -------------------------------------------------------------------- CRIDArc

CRIDArc::CRIDArc(CRMeasObj* pArc, int nPoint) : m_nPoint(nPoint) { vBind(pArc); }

CGPoint& CRIDArc::vGetPnt(CGPoint& pnt) const {
  rGetBoundObj();
  Require<CRModelAnnotationServices>("CRArc").vGetArcPoint(*this, pnt);
  return pnt;
}

CRID* CRIDArc::pCopy() const { return new CRIDArc(*this); }

void CRIDArc::Serialize(CArchive& ar) {
  // Older versions have no data for arc references. Storing and reading both stop here, which
  // keeps the archive position in step; on reading, the reference keeps the state it had.
  if (ar.nGetVersion() < kVerTiltUnturnedArcPoints) return;
  if (ar.IsStoring()) {
    ar << static_cast<short>(m_nPoint);
    ar.WriteObject(m_pObj);
  } else {
    short nPoint = 0;
    // Read through a short because 16 bits were written; reading straight into the int member
    // would take a different number of bytes.
    ar >> nPoint;
    m_nPoint = nPoint;
    CRMeasObj* pArc = nullptr;
    ar >> pArc;
    vBind(pArc);
  }
}

// ----------------------------------------------------------------- CRIDCircle

CRIDCircle::CRIDCircle(CRMeasObj* pCircle) { vBind(pCircle); }

CGPoint& CRIDCircle::vGetPnt(CGPoint& pnt) const {
  // The circle class is known to the model, so its centre is read directly and no service is
  // needed.
  const CGCircle* pCircle = dynamic_cast<const CGCircle*>(&rGetBoundObj());
  if (!pCircle) throw CInvalidArgException("a circle reference is bound to an object that is no circle");
  pnt = pCircle->m_pntCentre;
  return pnt;
}

CRID* CRIDCircle::pCopy() const { return new CRIDCircle(*this); }

void CRIDCircle::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pObj);
  } else {
    CGCircle* pCircle = nullptr;
    // The pointer type asks the archive for a circle, in line with the cast that vGetPnt depends
    // on.
    ar >> pCircle;
    vBind(pCircle);
  }
}

// -------------------------------------------------------------- CRIDRectangle

CRIDRectangle::CRIDRectangle(CRMeasObj* pRect, int nCorner) : m_nCorner(nCorner) { vBind(pRect); }

CGPoint& CRIDRectangle::vGetPnt(CGPoint& pnt) const {
  rGetBoundObj();
  Require<CRModelAnnotationServices>("CRRectangle").vGetRectangleCorner(*this, pnt);
  return pnt;
}

CRID* CRIDRectangle::pCopy() const { return new CRIDRectangle(*this); }

void CRIDRectangle::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pObj);
    ar << m_nCorner;
  } else {
    CRMeasObj* pRect = nullptr;
    // The object comes before the index here, as with polygons and cassettes; walls, trusses,
    // openings and arcs write their selectors first.
    ar >> pRect >> m_nCorner;
    vBind(pRect);
  }
}

// ---------------------------------------------------------------- CRIDPolygon

CRIDPolygon::CRIDPolygon(CRMeasObj* pPolygon, int nVertex) : m_nVertex(nVertex) { vBind(pPolygon); }

CGPoint& CRIDPolygon::vGetPnt(CGPoint& pnt) const {
  // The index is passed on unchecked; what happens beyond the last vertex is decided by the
  // polygon's own vGetPnt.
  rGetBoundObj().vGetPnt(m_nVertex, pnt);
  return pnt;
}

CRID* CRIDPolygon::pCopy() const { return new CRIDPolygon(*this); }

void CRIDPolygon::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pObj);
    ar << m_nVertex;
  } else {
    CRMeasObj* pPolygon = nullptr;
    ar >> pPolygon >> m_nVertex;
    vBind(pPolygon);
  }
}

// --------------------------------------------------------------- CRIDCassette

CRIDCassette::CRIDCassette(CRMeasObj* pCassette, int nPoint) : m_nPoint(nPoint) { vBind(pCassette); }

CGPoint& CRIDCassette::vGetPnt(CGPoint& pnt) const {
  const int nCount = Require<CRModelCassetteServices>("CRCassette").nGetCassettePointCount(rGetBoundObj());
  // The count is asked for on each call because the outline may have changed since binding. With 4
  // points, indices 0 to 3 pass and 4 raises the exception; with none, every index does.
  if (m_nPoint < 0 || m_nPoint >= nCount)
    throw CInvalidArgException(CString::Formatted("cassette corner %d outside 0..%d", m_nPoint, nCount - 1));
  Require<CRModelCassetteServices>("CRCassette").vGetCassettePoint(*this, pnt);
  return pnt;
}

bool CRIDCassette::bIsValid() const {
  if (!m_pObj) return false;
  // A bound reference needs the cassette service even for this test, so it can raise
  // CNotSupportedException; an unbound one is answered before that.
  const int nCount = Require<CRModelCassetteServices>("CRCassette").nGetCassettePointCount(*m_pObj);
  return m_nPoint >= 0 && m_nPoint < nCount;
}

CRID* CRIDCassette::pCopy() const { return new CRIDCassette(*this); }

void CRIDCassette::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pObj);
    ar << m_nPoint;
  } else {
    CRMeasObj* pCassette = nullptr;
    ar >> pCassette >> m_nPoint;
    vBind(pCassette);
  }
}

// ---------------------------------------------------------------- CRIDOpening

CRIDOpening::CRIDOpening(CRMeasObj* pOpening, short nPoint) : m_nPoint(nPoint) { vBind(pOpening); }

CGPoint& CRIDOpening::vGetPnt(CGPoint& pnt) const {
  rGetBoundObj();
  Require<CRModelOpeningServices>("CROpening").vGetOpeningPoint(*this, pnt);
  return pnt;
}

CRID* CRIDOpening::pCopy() const { return new CRIDOpening(*this); }

void CRIDOpening::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Openings are named by position in all versions, so there is no version test here.
    ar << m_nPoint << wPositionOf(ar, ERDocArray::openings, m_pObj);
  } else {
    WORD wPos = kNoPosition;
    ar >> m_nPoint >> wPos;
    // An unbound reference is written with 0xFFFF; it reads back unbound.
    vBind(wPos == kNoPosition ? nullptr : pObjectAt(ar, ERDocArray::openings, wPos));
  }
}

// ------------------------------------------------------------ CRIDRoofSurface

CRIDRoofSurface::CRIDRoofSurface(CRMeasObj* pSurface, short nLine) : m_nLine(nLine) { vBind(pSurface); }

CGPoint& CRIDRoofSurface::vGetPnt(CGPoint& pnt) const {
  rGetBoundObj();
  Require<CRModelRoofServices>("CRRoofSurface").vGetSurfacePoint(*this, pnt);
  return pnt;
}

CRID* CRIDRoofSurface::pCopy() const { return new CRIDRoofSurface(*this); }

// A surface is named in two steps, by its plane's position in the document and its own index
// within that plane, since the document array used here holds planes and not surfaces.
void CRIDRoofSurface::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WORD wIndex = kNoPosition;
    WORD wPlane = kNoPosition;
    if (m_pObj) {
      int nIndex = -1;
      const CObject* pPlane = Require<CRModelRoofServices>("CRRoofSurface").pGetPlaneOfSurface(*m_pObj, nIndex);
      wPlane = wPositionOf(ar, ERDocArray::roofPlanes, pPlane);
      // Both numbers must be usable or neither is stored. A valid index beside an unknown plane,
      // or the reverse, would name no surface, so the pair falls back to the marker and reads back
      // unbound.
      if (wPlane != kNoPosition && nIndex >= 0 && nIndex < kNoPosition) {
        wIndex = static_cast<WORD>(nIndex);
      } else {
        wPlane = kNoPosition;
      }
    }
    ar << m_nLine << wIndex << wPlane;
    return;
  }
  WORD wIndex = kNoPosition;
  WORD wPlane = kNoPosition;
  ar >> m_nLine >> wIndex >> wPlane;
  // An unbound reference is written with 0xFFFF; it reads back unbound.
  if (wPlane == kNoPosition) {
    vBind(nullptr);
    return;
  }
  const CObArray* pPlanes = pGetDocArray(ar.m_pDocument, ERDocArray::roofPlanes);
  const int nCount = pPlanes ? pPlanes->GetSize() : 0;
  // A plane position out of range is an error, unlike a surface index out of range, which is
  // tolerated below.
  if (wPlane >= nCount)
    throw CInvalidArgException(CString::Formatted("stored roof plane %d outside 0..%d", wPlane, nCount - 1));
  CObject* pPlane = pPlanes->GetAt(wPlane);
  // A surface index beyond the plane's surfaces leaves the reference unbound.
  vBind(pPlane ? Require<CRModelRoofServices>("CRRoofPlane").pGetSurfaceOfPlane(*pPlane, wIndex) : nullptr);
}

// -------------------------------------------------------------------- CRIndex

void CRIndex::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nType << m_nIndex;
  } else {
    // The document is not in the file; the one being read supplies it, so the index refers to that
    // document's arrays.
    m_pDoc = ar.m_pDocument;
    ar >> m_nType >> m_nIndex;
  }
}

CRObject* CRIndex::pGetObject() const {
  // The array of each type; types 4 and 9 and every other type name none.
  static const std::pair<short, ERDocArray> kTypes[] = {
      {0, ERDocArray::walls},       {1, ERDocArray::trusses},      {2, ERDocArray::mlines},
      {3, ERDocArray::texts},       {5, ERDocArray::helpLines},    {6, ERDocArray::spaceLines},
      {7, ERDocArray::helpCircles}, {8, ERDocArray::basicTrusses}, {10, ERDocArray::braces},
      {11, ERDocArray::openings},
  };
  const auto* pType =
      std::find_if(std::begin(kTypes), std::end(kTypes), [this](const auto& type) { return type.first == m_nType; });
  // A default index has type -1 and ends here. Type 7 with index 2, by contrast, goes on to the
  // third element of the help circle array.
  if (pType == std::end(kTypes)) return nullptr;
  const CObArray* pArray = pGetDocArray(m_pDoc, pType->second);
  if (!pArray || m_nIndex < 0 || m_nIndex >= pArray->GetSize()) return nullptr;
  // An element that is no CRObject gives null, just like a position out of range.
  return dynamic_cast<CRObject*>(pArray->GetAt(m_nIndex));
}

BOOL CRIndex::bIsValid() const { return TRUE; }
