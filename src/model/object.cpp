/*
 * Supplies the neutral behaviour a model object inherits: most operations do nothing, refuse or
 * return null, and output arguments stay as the caller set them. The real work lies in document
 * membership, where vAdd, vAddAlt and vRemove keep m_pDoc in step with the virtual hooks, and in
 * drawing. Point marks run from m_aMarkedPnts through vDrawMark to vDrawPntMark. The arrow takes
 * its place from vGetMidPnt and its direction from dGetNormalAngle, which reads dGetAngle, so a
 * subclass that overrides those two gets a working arrow.
 */
#include "model/object.h"

#include <cmath>

#include "geometry/plane.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/view_link.h"
#include "platform/dc.h"

const CRuntimeClass* CRObject::GetThisClass() {
  static const CRuntimeClass rc{"CRObject", static_cast<int>(sizeof(CRObject)), kNoSchema, nullptr,
                                &CObject::GetThisClass};
  return &rc;
}

CRObject::CRObject(const CRObject& other)
    : CObject(other), m_bMovesBySymbol(other.m_bMovesBySymbol), m_nLayer(other.m_nLayer), m_pDoc(other.m_pDoc) {}

// Unlike the copy constructor, assignment leaves m_pDoc alone: the target stays in its own project
// and keeps its own marks and excluded flag.
CRObject& CRObject::operator=(const CRObject& other) {
  if (this != &other) {
    m_bMovesBySymbol = other.m_bMovesBySymbol;
    m_nLayer = other.m_nLayer;
  }
  return *this;
}

// The hook runs while m_pDoc is still set, so an override can call pGetDoc. Removing from a
// document other than the object's own leaves m_pDoc unchanged.
void CRObject::vRemove(CDocument* pDoc) {
  vOnRemove(pDoc);
  if (m_pDoc == pDoc) m_pDoc = nullptr;
}

void CRObject::vAdd(CDocument* pDoc) {
  m_pDoc = pDoc;
  vOnAdd(pDoc);
}

void CRObject::vAddAlt(CDocument* pDoc) {
  m_pDoc = pDoc;
  vOnAddAlt(pDoc);
}

void CRObject::vOnRemove(CDocument*) {}
void CRObject::vOnAdd(CDocument*) {}
// Dispatches virtually, so a subclass that overrides only vOnAdd behaves the same under vAddAlt.
void CRObject::vOnAddAlt(CDocument* pDoc) { vOnAdd(pDoc); }
int CRObject::nProperties(CObArray*) { return 0; }

void CRObject::vBeginMove() {}
void CRObject::vEndMove() {}
void CRObject::vMovePnt(int, double, double) {}
void CRObject::vMove(double, double) {}
void CRObject::vMoveDir(double, double) {}
void CRObject::vGetExtent(CGExtent&) const {}
void CRObject::vOffset(double, double) {}
bool CRObject::bHasCollinearNeighbour() const { return false; }

void CRObject::vBeginRotate() {}
void CRObject::vEndRotate() {}
void CRObject::vRotatePnt(int, const CGPoint&, double) {}
void CRObject::vRotate(const CGPoint&, double) {}
void CRObject::vMirror(const CGPoint&, double) {}

CRObject* CRObject::pCopy(CObArray*, CObArray*, CObArray*) const { return nullptr; }
void CRObject::vReplaceRefs(CObArray*, CObArray*) {}

// vRemove must come first, because its virtual hook needs the whole object. The object must have
// been created with new, and nothing after the delete may touch a member. bCanDelete is not
// consulted here.
int CRObject::nDelete(CDocument* pDoc) {
  vRemove(pDoc);
  delete this;
  return 1;
}

bool CRObject::bCanDelete() const { return true; }

void CRObject::vFilterSel(UINT, CRSelAr*) {}
void CRObject::vMoveHeight(double, CObArray*, BOOL) {}
bool CRObject::bExceedsHalfHeight(double) const { return false; }
void CRObject::vTransform(const CGScaleTransform&) {}

void CRObject::vSelectPntsInRect(const CGRect&) {}
void CRObject::vSelectNearestPnt(const CGPoint&) {}

void CRObject::vUnmarkPnts() {
  // The marks were drawn in XOR; drawing them again on the erase context removes them.
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (pLink && !m_aMarkedPnts.IsEmpty()) {
    pLink->bWithEraseDC([this](CDC& dc, const CRDrawView& view) {
      CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
      for (const CGPoint& pnt : m_aMarkedPnts) vDrawMark(&dc, &ctx, pnt);
    });
  }
  // Comes after the drawing, which reads this list. The points are dropped even when there is no
  // view link to erase them on.
  m_aMarkedPnts.RemoveAll();
}

void CRObject::vDrawMark(CDC* pDC, CRDrawContext* pCtx, const CGPoint& pnt) {
  if (pDC && pCtx) vDrawPntMark(*pDC, pCtx->GetTransform(), pnt);
}

void CRObject::vGetPnt(int, CGPoint&) const {}

bool CRObject::bCanAttachTo(short) const { return false; }
void CRObject::vExtendTo(const CGPoint&, double, int) {}

void CRObject::vDraw(CDC*, CRDrawContext*, short, int) {}

void CRObject::vDrawArrow(CDC* pDC, CRDrawContext* pCtx, BOOL bReverse) {
  if (!pDC || !pCtx) return;
  const CGViewTransform& transform = pCtx->GetTransform();
  const double dAngle = dGetNormalAngle() + (bReverse ? 180.0 : 0.0);
  CGPoint mid;
  vGetMidPnt(mid);
  // A shaft of 45 pixels and two barbs of 30 pixels at 30 degrees either side.
  const double dShaft = dDeviceToWorld(45, *pDC, transform);
  // Pixel lengths become world lengths, so the arrow keeps its screen size at any zoom. The barbs
  // start from a point 15 pixels along the shaft, which leaves 45 - 15 = 30 pixels to the tip.
  const double dBack = dDeviceToWorld(15, *pDC, transform);
  CGPoint tip = mid;
  vPolarPnt(mid, dShaft, dAngle, tip);
  CGPoint back = mid;
  vPolarPnt(mid, dBack, dAngle, back);
  pDC->MoveTo(transform.vToDevice(mid));
  pDC->LineTo(transform.vToDevice(tip));
  CGPoint barb = back;
  vRotateAbout(tip, back, -30.0, barb);
  pDC->LineTo(transform.vToDevice(barb));
  // The first barb left the pen at its far end, so the second needs a fresh start at the tip.
  pDC->MoveTo(transform.vToDevice(tip));
  vRotateAbout(tip, back, 30.0, barb);
  pDC->LineTo(transform.vToDevice(barb));
}

bool CRObject::bAcceptsType(int, short) const { return false; }
int CRObject::nGetLayer() const { return m_nLayer; }
void CRObject::vSetLayer(int nLayer) { m_nLayer = nLayer; }

void CRObject::vSplit(CDocument*, const CGPoint&) {}
bool CRObject::bSplitPntWith(const CGLine&, CGPoint&) const { return false; }
bool CRObject::bCanSplitAt(const CGPoint&) const { return false; }
bool CRObject::bCanJoin() const { return false; }
void CRObject::vJoin() {}
void CRObject::vGetNeighbours(CObArray&) {}
void CRObject::vRemoveNeighbours(CObArray&) {}

CGMoveObject* CRObject::pCreateSymbMover(const CGPoint&) { return nullptr; }
bool CRObject::bAcceptsPnt(const CGPoint&) const { return true; }
void CRObject::vCreateTruss(CRTruss*, CObArray&) {}
void CRObject::vCreateTrusses(CObArray&, UINT) {}

bool CRObject::bIsDrawObj() const { return false; }
bool CRObject::bIsDrawObjOrTruss() const { return bIsDrawObj(); }
CRPrintColor* CRObject::pGetPrintColor() { return nullptr; }
CRPrintColor* CRObject::pPrintColor() { return nullptr; }

void CRObject::vMoveBy(const CGPoint&) {}
void CRObject::vSetRefPnt(const CGPoint&) {}
void CRObject::vGetMidPnt(CGPoint&) const {}
void CRObject::vPlaceAt(const CGPoint&) {}
double CRObject::dGetAngle() const { return 0.0; }

double CRObject::dGetNormalAngle() const {
  double a = dAngle180(dGetAngle());
  if (a < 0.0) a += 180.0;
  // Makes 180 give 90, just as 0 does; the last line would turn it to 270, the opposite way.
  if (std::fabs(a - 180.0) < 0.01) return 90.0;
  // Steep angles turn back and the others forward: 60 gives -30, 120 gives 30, but 30 gives 120
  // and exactly 45 gives 135.
  if (a > 45.0 && a < 135.0) return a - 90.0;
  return a + 90.0;
}

void CRObject::vUpdate() {}

void CRObject::vTrace(int) const {}
bool CRObject::bUses(CObject*) const { return false; }
CRIndex* CRObject::pCreateIndex() const { return nullptr; }
CString CRObject::sGetName() const { return CString(); }
// Refuses even the commands bKindOffers lists, so a subclass must override this before a selection
// holding it allows any.
bool CRObject::bAllowCommand(UINT) const { return false; }
bool CRObject::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_PROPERTIES:
    case ID_EDIT_ROTATE:
    case ID_EDIT_MOVE_ANGLED:
    case ID_MARKS_DOWN:
    case ID_MARKS_UP:
      return true;
    default:
      return false;
  }
}
void CRObject::vWriteMacro(CStdioFile&) const {}

void vDrawPntMark(CDC& dc, const CGViewTransform& transform, const CGPoint& pnt) {
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, RGB(255, 255, 0)));
  const CBrush oldBrush = dc.SelectObject(CBrush::Null());
  const CPoint pt = transform.vToDevice(pnt);
  // The radius is in device units, so zooming does not change it: a centre at (100, 50) gives the
  // box 80, 30 to 120, 70.
  dc.Ellipse(pt.x - 20, pt.y - 20, pt.x + 20, pt.y + 20);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}
