#include "annotation/groupmark.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "annotation/annotation_services.h"
#include "annotation/draw_object.h"
#include "annotation/movers.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/spacing.h"
#include "marks/truss_order.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/text_font.h"
#include "platform/archive.h"
#include "truss/truss_kind.h"
#include "util/format.h"

IMPLEMENT_SERIAL(CRGroupmark, CRObject, 0)

namespace {

// The project setting that gives a new group mark its orientation.
constexpr int kCommonGroupmarkOrientation = 309;
// Label formats: with the spacing, and without.
constexpr UINT kIdsLabelSpacing = 62023;
constexpr UINT kIdsLabel = 64346;
// Directions equal within this many degrees (or 180 and 360 apart).
constexpr double kSameDir = 0.005;
constexpr double kParallelDir = 0.1;
// Point-buffer kinds: the mark line, and the label's middle line.
constexpr short kKindMarkLine = 19;
constexpr short kKindLabel = 20;
// Sizes of the end symbols and the gap between the label box and the line (model units).
constexpr double kTickLength = 200.0;
constexpr double kLabelGap = 100.0;

bool bSameDirection(double a, double b, double dTol) {
  const double d = std::fabs(std::fmod(std::fabs(a - b), 360.0));
  return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

CRTruss* Truss(CObject* p) { return static_cast<CRTruss*>(p); }

bool bLayerShown(CVogDoc* pDoc, const CRTruss& truss) {
  const CRLayers* pLayers = pDoc ? pDoc->pGetLayers() : nullptr;
  return !pLayers || pLayers->bIsVisible(truss.nGetLayer(), 0);
}

// Same mark (no case), direction, kind and layer visibility.
bool bSameKind(CVogDoc* pDoc, const CRTruss& a, const CRTruss& b) {
  return a.m_sMark.CompareNoCase(b.m_sMark) == 0 && bSameDirection(a.dGetAngle(), b.dGetAngle(), kSameDir) &&
         a.GetKind().nGetMain() == b.GetKind().nGetMain() && a.GetKind().nGetSub() == b.GetKind().nGetSub() &&
         bLayerShown(pDoc, a) == bLayerShown(pDoc, b);
}

bool bSpacingMode(const CVogDoc* pDoc) { return pDoc && pDoc->bGetCommonBool(kCommonBoolGroupMarkSpacingMode) != 0; }

double dCommonReach(const CVogDoc* pDoc) {
  return pDoc ? std::fabs(pDoc->dGetCommonDouble(kCommonRealGroupMarkReach)) : 0.0;
}

// The smallest distance from the line's segment to the middles of the outer
// lines of the parallel trusses whose feet lie on it; the default without one.
double dNearestParallelDistance(const CGLine& line, const CObArray& trusses, double dDefault) {
  double dBest = std::numeric_limits<double>::max();
  bool bFound = false;
  const double dir = line.dGetDirection();
  for (CObject* p : trusses) {
    const CRTruss* t = Truss(p);
    if (!bSameDirection(t->dGetAngle(), dir, kParallelDir)) continue;
    const CGLine outer = t->lnGetOuterLineOrAxis();
    const CGPoint mid((outer.m_pntStart.x + outer.m_pntEnd.x) / 2, (outer.m_pntStart.y + outer.m_pntEnd.y) / 2);
    CGPoint foot;
    if (!bPerpFoot(line.m_pntStart, line.m_pntEnd, mid, foot)) continue;
    dBest = std::min(dBest, dDistToLine(line.m_pntStart, line.m_pntEnd, mid));
    bFound = true;
  }
  return bFound ? dBest : dDefault;
}

double dGroupSpacing(CVogDoc* pDoc, const CObArray& trusses) { return dGetTrussSpacing(pDoc, trusses); }

}  // namespace

CRGroupmark::CRGroupmark() = default;

CRGroupmark::CRGroupmark(CVogDoc* pDoc) {
  vSetDoc(pDoc);
  if (pDoc) m_nOrientation = pDoc->nGetCommonShort(kCommonGroupmarkOrientation);
}

CRGroupmark::~CRGroupmark() {
  for (CObject* p : m_aTrusses)
    if (auto* pTruss = static_cast<CRTruss*>(p); pTruss && pTruss->pGetGroupmark() == this) pTruss->vForgetGroupmark();
}

void CRGroupmark::vAddTruss(CRTruss* pTruss) {
  if (!pTruss) return;
  // A truss belongs to one group mark: the one it had lets it go first.
  if (auto* pOld = dynamic_cast<CRGroupmark*>(pTruss->pGetGroupmark()); pOld && pOld != this) {
    pOld->vRemoveTruss(pTruss);
    pTruss->vForgetGroupmark();
  }
  pTruss->vSetGroupmark(this);
  if (m_aTrusses.Find(pTruss) < 0) m_aTrusses.Add(pTruss);
}

void CRGroupmark::vRemoveTruss(CRTruss* pTruss) {
  const int i = m_aTrusses.Find(pTruss);
  if (i >= 0) m_aTrusses.RemoveAt(i);
}

void CRGroupmark::vTakeAll(CRGroupmark& other) {
  while (other.m_aTrusses.GetSize() > 0) {
    auto* pTruss = static_cast<CRTruss*>(other.m_aTrusses.GetAt(other.m_aTrusses.GetSize() - 1));
    other.m_aTrusses.RemoveAt(other.m_aTrusses.GetSize() - 1);
    pTruss->vForgetGroupmark();
    vAddTruss(pTruss);
  }
}

int CRGroupmark::nGetTrussCount() const {
  int n = 0;
  for (CObject* p : m_aTrusses) n += static_cast<CRTruss*>(p)->nGetCount();
  return n;
}

void CRGroupmark::Serialize(CArchive& ar) {
  CVogDoc* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (ar.IsStoring()) {
    ar << m_aTrusses.GetSize();
    for (CObject* p : m_aTrusses) ar << (pTrusses ? pTrusses->Find(p) : -1);
    m_pntLabelOffset.Serialize(ar);
    ar << m_dLineOffset;
    // Written in both directions from its version on, so that every version
    // read can be written.
    if (ar.nGetVersion() >= kVerGroupmarkOrientation) ar << static_cast<short>(m_nOrientation);
    return;
  }
  // A file without the orientation gives the default of the project read into.
  if (pDoc) m_nOrientation = pDoc->nGetCommonShort(kCommonGroupmarkOrientation);
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRGroupmark: %d trusses", nCount));
  ar.CheckCount(static_cast<ULONGLONG>(nCount), 4);
  for (int i = 0; i < nCount; ++i) {
    int nIndex = -1;
    ar >> nIndex;
    if (pTrusses && nIndex >= 0 && nIndex < pTrusses->GetSize()) vAddTruss(pTrusses->pGetTruss(nIndex));
  }
  m_pntLabelOffset.Serialize(ar);
  ar >> m_dLineOffset;
  if (ar.nGetVersion() >= kVerGroupmarkOrientation) {
    short n = 0;
    ar >> n;
    if (n >= 0 && n <= 3) m_nOrientation = n;
  }
}

// ------------------------------------------------------------ gathering

bool CRGroupmark::bIsAdjacent(const CRTruss& truss, double dReach) const {
  const CGPoint p = truss.pntGetSideEnd(-1, 0, 1);
  const CGPoint q = truss.pntGetSideEnd(-1, 1, 1);
  const CGPoint pq((p.x + q.x) / 2, (p.y + q.y) / 2);
  for (CObject* o : m_aTrusses) {
    const CRTruss* g = Truss(o);
    if (g->GetKind().bIsInfillPost()) continue;
    const CGPoint r = g->pntGetSideEnd(-1, 0, 1);
    const CGPoint s = g->pntGetSideEnd(-1, 1, 1);
    const CGPoint rs((r.x + s.x) / 2, (r.y + s.y) / 2);
    CGPoint foot;
    const bool bOver = bPerpFoot(p, q, rs, foot) || bPerpFoot(r, s, pq, foot);
    if (bOver && dDistToLine(p, q, r) < dReach) return true;
  }
  return false;
}

void CRGroupmark::vCollect(CObArray& candidates) {
  if (m_aTrusses.GetSize() == 0) {
    if (candidates.GetSize() == 0) return;
    CRTruss* pFirst = Truss(candidates[0]);
    candidates.RemoveAt(0);
    vAddTruss(pFirst);
  }
  const CRTruss& ref = *Truss(m_aTrusses[0]);
  CVogDoc* pDoc = pDocOf(*this);
  const bool bSpacing = bSpacingMode(pDoc);
  double dReach = dCommonReach(pDoc);
  if (bSpacing) {
    if (m_aTrusses.GetSize() == 1)
      dReach = std::min(dReach, dNearestParallelDistance(ref.lnGetOuterLineOrAxis(), candidates, dReach));
    else
      dReach = dGroupSpacing(pDoc, m_aTrusses);
  }
  dReach += 1.0;
  for (bool bAdded = true; bAdded;) {
    bAdded = false;
    for (int i = candidates.GetSize() - 1; i >= 0; --i) {
      CRTruss* c = Truss(candidates[i]);
      if (!bSameKind(pDoc, ref, *c) || !bIsAdjacent(*c, dReach)) continue;
      if (bSpacing &&
          std::fabs(dNearestParallelDistance(c->lnGetOuterLineOrAxis(), m_aTrusses, dReach) - dReach) >= 1.5)
        continue;
      candidates.RemoveAt(i);
      vAddTruss(c);
      bAdded = true;
    }
  }
}

void CRGroupmark::vRecollect(CObArray& trusses) {
  if (m_aTrusses.GetSize() == 0) return;
  CObArray old;
  old.Copy(m_aTrusses);
  CRTruss* pFirst = Truss(m_aTrusses[0]);
  m_aTrusses.RemoveAll();
  CObArray candidates;
  for (int i = 1; i < old.GetSize(); ++i) candidates.Add(old[i]);
  m_aTrusses.Add(pFirst);
  vCollect(candidates);
  for (CObject* p : candidates)
    if (Truss(p)->pGetGroupmark() == this) Truss(p)->vForgetGroupmark();
  CObArray free;
  for (CObject* p : trusses)
    if (!Truss(p)->pGetGroupmark()) free.Add(p);
  vCollect(free);
}

bool CRGroupmark::bMerge(CRGroupmark& other) {
  if (m_aTrusses.GetSize() == 0) {
    vTakeAll(other);
    return true;
  }
  if (other.m_aTrusses.GetSize() == 0) return true;
  CVogDoc* pDoc = pDocOf(*this);
  if (!bSameKind(pDoc, *Truss(m_aTrusses[0]), *Truss(other.m_aTrusses[0]))) return false;
  const bool bSpacing = bSpacingMode(pDoc);
  if (bSpacing && std::fabs(dGroupSpacing(pDoc, m_aTrusses) - dGroupSpacing(pDoc, other.m_aTrusses)) >= 0.5)
    return false;
  const double dReach = (bSpacing ? dGroupSpacing(pDoc, m_aTrusses) : dCommonReach(pDoc)) + 1.0;
  for (CObject* p : m_aTrusses) {
    const CRTruss& t = *Truss(p);
    if (!other.bIsAdjacent(t, dReach)) continue;
    if (bSpacing &&
        std::fabs(dNearestParallelDistance(t.lnGetOuterLineOrAxis(), other.m_aTrusses, dReach) - dReach) >= 1.5)
      continue;
    vTakeAll(other);
    return true;
  }
  return false;
}

bool CRGroupmark::bKeep() const {
  CVogDoc* pDoc = pDocOf(*this);
  return m_aTrusses.GetSize() >= (pDoc ? pDoc->nGetCommonShort(kCommonShortGroupMarkCount) : 0);
}

void vRebuildGroupmarks(CVogDoc& doc) {
  CRGroupmarkTypedAr& marks = doc.m_pData->m_Groupmarks;
  // The project's marks belong to it, whichever way they came into its list.
  for (int i = 0; i < marks.GetSize(); ++i) marks[i]->vSetDoc(&doc);
  const auto vDeleteAt = [&marks](int i) {
    CRGroupmark* p = marks[i];
    marks.RemoveAt(i);
    delete p;
  };
  if (doc.nGetCommonShort(kCommonShortGroupMarksOn) == 0) {
    while (marks.GetSize() > 0) vDeleteAt(marks.GetSize() - 1);
    return;
  }
  CObArray trusses;
  if (CRTrussAr* pTrusses = doc.pGetTrussAr()) trusses.Copy(*pTrusses);
  const auto vFree = [&trusses](CObArray& out) {
    out.RemoveAll();
    for (CObject* p : trusses)
      if (!Truss(p)->pGetGroupmark()) out.Add(p);
  };
  // A mark never keeps a truss the project no longer holds (its pointer is not followed).
  for (int i = 0; i < marks.GetSize(); ++i)
    for (int j = marks[i]->m_aTrusses.GetSize() - 1; j >= 0; --j)
      if (trusses.Find(marks[i]->m_aTrusses[j]) < 0) marks[i]->m_aTrusses.RemoveAt(j);
  for (int i = 0; i < marks.GetSize(); ++i) marks[i]->vRecollect(trusses);
  CObArray free;
  vFree(free);
  while (free.GetSize() > 0) {
    auto* p = new CRGroupmark(&doc);
    p->vCollect(free);
    marks.Add(p);
  }
  for (bool bMerged = true; bMerged;) {
    bMerged = false;
    for (int i = 0; i < marks.GetSize() && !bMerged; ++i)
      for (int j = marks.GetSize() - 1; j > i; --j)
        if (marks[i]->bMerge(*marks[j])) {
          vDeleteAt(j);
          bMerged = true;
        }
  }
  bool bDeleted = false;
  for (int i = marks.GetSize() - 1; i >= 0; --i)
    if (!marks[i]->bKeep() || marks[i]->m_aTrusses.GetSize() == 0) {
      vDeleteAt(i);
      bDeleted = true;
    }
  if (!bDeleted) return;
  for (int i = 0; i < marks.GetSize(); ++i) {
    vFree(free);
    marks[i]->vCollect(free);
  }
}

// ------------------------------------------------------------ geometry

bool CRGroupmark::bGetEndTrusses(CRTruss*& pFirst, CRTruss*& pLast) const {
  pFirst = pLast = nullptr;
  if (m_aTrusses.GetSize() == 0) return false;
  const CRTruss* ref = Truss(m_aTrusses[0]);
  const auto mid = [](const CRTruss* t) {
    return CGPoint((t->m_pntEnd[0].x + t->m_pntEnd[1].x) / 2, (t->m_pntEnd[0].y + t->m_pntEnd[1].y) / 2);
  };
  const CGPoint centre = mid(ref);
  double dMin = std::numeric_limits<double>::max();
  double dMax = -dMin;
  for (CObject* p : m_aTrusses) {
    CGPoint turned;
    vRotateAbout(centre, mid(Truss(p)), -(ref->dGetAngle() - 90.0), turned);
    if (turned.x < dMin) {
      dMin = turned.x;
      pFirst = Truss(p);
    }
    if (turned.x > dMax) {
      dMax = turned.x;
      pLast = Truss(p);
    }
  }
  return pFirst && pLast;
}

void CRGroupmark::vGetMarkLine(CRTruss* pFirst, CRTruss* pLast, CGPoint& start, CGPoint& end) const {
  if ((!pFirst || !pLast) && !bGetEndTrusses(pFirst, pLast)) {
    start = end = CGPoint();
    return;
  }
  const CRTruss* t = pFirst->dGetOverallLength() < pLast->dGetOverallLength() ? pFirst : pLast;
  const double dAxis = t->m_pntEnd[0].dDist2D(t->m_pntEnd[1]);
  CGPoint m((t->m_pntEnd[0].x + t->m_pntEnd[1].x) / 2, (t->m_pntEnd[0].y + t->m_pntEnd[1].y) / 2);
  if (t->GetKind().nGetMain() == kMainTypeBeam && t->GetKind().nGetSub() == 2)
    vPolarPntZ(m, dAxis / 6.0, t->dGetAngle(), m);
  const double a = pFirst->dGetAngle();
  bIntersectDir(pFirst->pntGetSideEnd(-1, 0, 1), a, m, a + 90.0, start);
  bIntersectDir(pLast->pntGetSideEnd(-1, 0, 1), a, m, a + 90.0, end);
  const double l = pLast->pntGetSideEnd(-1, 0, 1).dDist2D(pLast->pntGetSideEnd(-1, 1, 1));
  const double dir = dGetDirection(start, end) + 90.0;
  vPolarPntZ(start, 0.05 * l + m_dLineOffset, dir, start);
  vPolarPntZ(end, 0.05 * l + m_dLineOffset, dir, end);
}

namespace {

double dLineDirection(const CRGroupmark& mark) {
  CGPoint s;
  CGPoint e;
  mark.vGetMarkLine(nullptr, nullptr, s, e);
  return dGetDirection(s, e);
}

CGPoint Turned(const CGPoint& v, double dAngle) {
  CGPoint out;
  vRotateAbout(CGPoint(), v, dAngle, out);
  return out;
}

}  // namespace

CGPoint CRGroupmark::pntGetLineOffset() const {
  CGPoint v;
  vPolarPntZ(CGPoint(), m_dLineOffset, dLineDirection(*this) + 90.0, v);
  return v;
}

void CRGroupmark::vSetLineOffset(const CGPoint& vector) {
  // The component across the line, measured without the present offset.
  const double a = (dLineDirection(*this) + 90.0) * M_PI / 180.0;
  m_dLineOffset = vector.x * std::cos(a) + vector.y * std::sin(a);
}

CGPoint CRGroupmark::pntGetLabelOffset() const { return Turned(m_pntLabelOffset, dLineDirection(*this)); }

void CRGroupmark::vSetLabelOffset(const CGPoint& vector) { m_pntLabelOffset = Turned(vector, -dLineDirection(*this)); }

double CRGroupmark::dLabelAngle(double dLineDir) const {
  switch (m_nOrientation) {
    case 1:
      return 90.0;
    case 2:
      return dUprightAngle(dLineDir + 90.0);
    case 3:
      return dUprightAngle(dLineDir);
    default:
      return 0.0;
  }
}

CString CRGroupmark::sGetLabel() const {
  if (m_aTrusses.GetSize() == 0) return CString();
  const CString& sMark = Truss(m_aTrusses[0])->m_sMark;
  CVogDoc* pDoc = pDocOf(*this);
  if (bSpacingMode(pDoc))
    return CString::Formatted(sLoadString(kIdsLabelSpacing).c_str(), nGetTrussCount(), sMark.c_str(),
                              static_cast<int>(std::lround(dGroupSpacing(pDoc, m_aTrusses))));
  return CString::Formatted(sLoadString(kIdsLabel).c_str(), nGetTrussCount(), sMark.c_str());
}

int CRGroupmark::nProperties(CObArray* pSel) {
  // Only the group marks of a selection are edited.
  CObArray marks;
  if (pSel)
    for (CObject* p : *pSel)
      if (dynamic_cast<CRGroupmark*>(p)) marks.Add(p);
  return nRunAnnotationDialog(ERAnnotationDialog::groupmark, marks.GetSize() > 0 ? &marks : nullptr, this);
}

bool CRGroupmark::bAcceptsPnt(const CGPoint& pnt) const {
  if (m_aTrusses.GetSize() == 0) return false;
  CGPoint s;
  CGPoint e;
  vGetMarkLine(nullptr, nullptr, s, e);
  CGPoint foot;
  return bPerpFoot(s, e, pnt, foot);
}

CGPoint CRGroupmark::pntAlignLine(const CGPoint& pnt, CRPntBuffer* pBuffer) const {
  if (bAcceptsPnt(pnt) || !pBuffer) return pnt;
  const double dir = dLineDirection(*this);
  double dBest = std::numeric_limits<double>::max();
  CGPoint best = pnt;
  for (int i = 0; i < pBuffer->nGetCount(); ++i) {
    const CRPntBufItem& item = pBuffer->GetItem(i);
    if (item.nKind != kKindMarkLine || !item.pObject || item.pObject == this) continue;
    if (!bSameDirection(dGetDirection(item.P1, item.P2), dir, kSameDir)) continue;
    CGPoint foot;
    if (!bPerpFoot(item.P1, item.P2, pnt, foot)) continue;
    const double d = foot.dDist2D(pnt);
    if (d < dBest) {
      dBest = d;
      best = CGPoint(foot.x, foot.y, pnt.z);
    }
  }
  return best;
}

// ------------------------------------------------------------ drawing

void CRGroupmark::vDrawLabelBox(CDC&, CRDrawContext& ctx, const CGPoint& offset, bool bFill) const {
  if (m_aLabelBox.GetSize() < 4) return;
  CGPoint corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = m_aLabelBox[i] + offset;
  if (bFill) {
    ctx.vDrawPolygon(corners, 4);
    return;
  }
  ctx.nDrawOutline(corners, 4);
}

void CRGroupmark::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  if (m_aTrusses.GetSize() == 0) return;
  CRDrawContext& ctx = *pCtx;
  CDC& dc = *pDC;
  const CRTruss& first = *Truss(m_aTrusses[0]);
  if (!ctx.bLayerVisible(first.nGetLayer())) return;
  CRTruss* pA = nullptr;
  CRTruss* pB = nullptr;
  if (!bGetEndTrusses(pA, pB)) return;
  CGPoint s;
  CGPoint e;
  vGetMarkLine(pA, pB, s, e);
  const double a = dGetDirection(s, e);

  // The mark line with an end symbol at each end.
  ctx.vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  const short nOldRecord = ctx.nSetRecord(0);
  ctx.pSetObject(this, nMode);
  ctx.bDrawLine(s, e);
  CRPntBuffer* pBuffer = ctx.GetView().m_pPntBuffer;
  if (pBuffer && nMode != 3) pBuffer->vAddSeg(kKindMarkLine, this, s, e);
  const auto vEndSymbol = [&ctx](const CGPoint& p, double dir) {
    CGPoint l1;
    CGPoint l2;
    vPolarPntZ(p, kTickLength, dir + 15.0, l1);
    vPolarPntZ(p, kTickLength, dir - 15.0, l2);
    ctx.bDrawLine(p, l1);
    ctx.bDrawLine(p, l2);
    CGPoint b1;
    CGPoint b2;
    bIntersectDir(l1, dir, p, dir + 90.0, b1);
    bIntersectDir(l2, dir, p, dir + 90.0, b2);
    ctx.bDrawLine(b1, b2);
  };
  vEndSymbol(s, a);
  vEndSymbol(e, a + 180.0);

  // The label.
  double dMarkHeight = 0;
  for (CObject* p : m_aTrusses) dMarkHeight = std::max(dMarkHeight, Truss(p)->m_dMarkTextHeight);
  const CGViewTransform& transform = ctx.GetTransform();
  const double h0 = dMillimetresToModel(1.5 * (dMarkHeight > 0 ? dMarkHeight : 2.5), transform);
  const double dAngle = dLabelAngle(a);
  const CString sLabel = sGetLabel();
  const CFont font = vCreateTypeFont(dc, transform, h0, dAngle, 0, 0, 2);
  const CFont oldFont = dc.SelectObject(font);
  const CSize extent = dc.GetTextExtent(sLabel);
  double w = dDeviceToWorld(extent.cx, dc, transform);
  const double h = dDeviceToWorld(extent.cy, dc, transform);
  if (nMode == 4) w *= 2.1;
  // The box, turned by the label angle, on the side away from the project's centre.
  const CGPoint m((s.x + e.x) / 2, (s.y + e.y) / 2);
  CVogDoc* pDoc = pDocOf(*this);
  double f = a + 90.0;
  if (pDoc) {
    const CGRect ext = pDoc->rcGetExtents();
    const CGPoint centre((ext.left + ext.right) / 2, (ext.top + ext.bottom) / 2);
    // The label goes to the side of the line the project's middle lies on.
    if (!bIsOnPositiveSide(m, a, centre)) f = a - 90.0;
  }
  CGPoint corners[4] = {CGPoint(m.x - w / 2, m.y + h / 2), CGPoint(m.x + w / 2, m.y + h / 2),
                        CGPoint(m.x + w / 2, m.y - h / 2), CGPoint(m.x - w / 2, m.y - h / 2)};
  double dReach = 0;
  for (CGPoint& c : corners) {
    vRotateAbout(m, c, dAngle, c);
    // How far the corner reaches across the line towards the mark line.
    const double dAcross = -((c.x - m.x) * std::cos(f * M_PI / 180.0) + (c.y - m.y) * std::sin(f * M_PI / 180.0));
    dReach = std::max(dReach, dAcross);
  }
  CGPoint shift;
  vPolarPntZ(CGPoint(), dReach + kLabelGap, f, shift);
  const CGPoint labelOffset = pntGetLabelOffset();
  m_aLabelBox.RemoveAll();
  for (const CGPoint& c : corners) m_aLabelBox.Add(c + shift + labelOffset);

  // The box filled white, outlined, and the text in it.
  dc.SetTextColor(RGB(0, 0, 0));
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  const UINT nOldAlign = dc.SetTextAlign(TA_BASELINE | TA_CENTER);
  ctx.vSelectBrush(CBrush(RGB(255, 255, 255)));
  if (nMode == 4) ctx.nSetRecord(1);
  ctx.vSelectPen(CPen(PS_NULL, 1, RGB(255, 255, 255)));
  vDrawLabelBox(dc, ctx, CGPoint(), true);
  ctx.nSetRecord(0);
  if (nMode == 1) {
    ctx.vSelectPen(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
    vDrawLabelBox(dc, ctx, CGPoint(), false);
    ctx.vSelectPen(CPen(PS_DASH, 1, RGB(0, 0, 0)));
  } else {
    ctx.vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  }
  vDrawLabelBox(dc, ctx, CGPoint(), false);
  const CGPoint base((m_aLabelBox[2].x + m_aLabelBox[3].x) / 2, (m_aLabelBox[2].y + m_aLabelBox[3].y) / 2);
  CGPoint at;
  vPolarPntZ(base, 0.2 * h, dAngle + 90.0, at);
  ctx.vDrawText(at, h, dAngle, sLabel);
  dc.SetTextAlign(nOldAlign);
  dc.SetBkMode(nOldBk);
  dc.SelectObject(oldFont);

  // A leader line to a label moved far away.
  if (pDoc && labelOffset.dDist2D(CGPoint()) > pDoc->dGetCommonDouble(kCommonRealLeaderOffset)) {
    CGPoint nearest;
    double dBest = std::numeric_limits<double>::max();
    for (int i = 0; i < 4; ++i) {
      const CGPoint side((m_aLabelBox[i].x + m_aLabelBox[(i + 1) % 4].x) / 2,
                         (m_aLabelBox[i].y + m_aLabelBox[(i + 1) % 4].y) / 2);
      if (side.dDist2D(m) < dBest) {
        dBest = side.dDist2D(m);
        nearest = side;
      }
    }
    ctx.bDrawLine(m, nearest);
  }
  if (pBuffer && nMode != 3) {
    const CGPoint l((m_aLabelBox[0].x + m_aLabelBox[3].x) / 2, (m_aLabelBox[0].y + m_aLabelBox[3].y) / 2);
    const CGPoint r((m_aLabelBox[1].x + m_aLabelBox[2].x) / 2, (m_aLabelBox[1].y + m_aLabelBox[2].y) / 2);
    pBuffer->vAddSeg(kKindLabel, this, l, r);
  }
  ctx.nSetRecord(nOldRecord);
}

CGMoveObject* CRGroupmark::pCreateSymbMover(const CGPoint& pnt) {
  CGPoint s;
  CGPoint e;
  vGetMarkLine(nullptr, nullptr, s, e);
  const double d1 = dDistToSeg(pnt, s, e);
  if (m_aLabelBox.GetSize() < 4) return new CRMoveGroupmarkLine(*this, pnt);
  const CGPoint l((m_aLabelBox[0].x + m_aLabelBox[3].x) / 2, (m_aLabelBox[0].y + m_aLabelBox[3].y) / 2);
  const CGPoint r((m_aLabelBox[1].x + m_aLabelBox[2].x) / 2, (m_aLabelBox[1].y + m_aLabelBox[2].y) / 2);
  const double d2 = dDistToSeg(pnt, l, r);
  if (d2 > d1) return new CRMoveGroupmarkLine(*this, pnt);
  return new CRMoveGroupmarkText(*this);
}
