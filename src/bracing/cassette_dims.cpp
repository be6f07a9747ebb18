/*
 * Turns a cassette's four-cornered deck outline, its trusses and its braces into dimension lines.
 * nDimensionCassettes picks the cassettes, reads the distance and the options once, and calls
 * vCreateCassetteDimensions for each. That function collects measure points per kind of line and
 * hands them on to pNewDim, which builds the line. For the overall size and the diagonal,
 * CRCassetteSpan first reduces the offered points to the two extremes along a reference line. A
 * dimension without two usable references comes back as null and is left out of the result.
 */
#include "bracing/cassette_dims.h"

#include <cmath>

#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "bracing/brace.h"
#include "bracing/cassette.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/draw_link.h"
#include "model/layers.h"
#include "model/meas_obj.h"
#include "model/show_mode.h"
#include "truss/truss.h"

namespace {

constexpr double kDiagonalDistance = 100;
constexpr short kChainEqualSpacings = 2;
constexpr short kTextAwayFromPoints = 3;
// Display-mode entry that shows cassettes on background layers too.
constexpr int kShowCassettesEverywhere = 26;
constexpr double kSameCorner = 0.5;

// Leaves the edge's midpoint along the normal turned 180 degrees away from the centre, so a
// positive x lands outside the deck.
CGPoint pntAway(const CGLine& edge, const CGPoint& centre, double x) {
  CGPoint out;
  vPolarPnt(edge.vGetMidPnt(), x, edge.dNormalTowards(centre) + 180, out);
  out.z = edge.vGetMidPnt().z;
  return out;
}

// An nType of 0 keeps the type the constructor gave. The points must be set before the side and
// the final update, which work on the finished line. The callers fetch new alignment references
// instead of passing the ones already inside the points.
CRMLine* pNewDim(CVogDoc* pDoc, CObArray& points, const CGPoint& at, CRID* pAlign0, CRID* pAlign1, short nType) {
  auto* pLine = new CRMLine(pDoc);
  if (nType) pLine->m_nType = nType;
  pLine->vSetFromPoints(&points, at, pAlign0, pAlign1);
  pLine->vUpdateSide(kTextAwayFromPoints);
  pLine->vUpdate();
  return pLine;
}

void vDeleteAll(CObArray& points) {
  for (CObject* o : points) delete o;
  points.RemoveAll();
}

// Both corners must resolve to a reference. If only one does, it is deleted here, because no
// measure point has taken it over yet.
CRMLine* pMakeEdgeDim(CRCassette& c, const CGLine& edge, const CGPoint& centre, double x) {
  CRID* r0 = c.pGetID(edge.m_pntStart);
  CRID* r1 = c.pGetID(edge.m_pntEnd);
  if (!r0 || !r1) {
    delete r0;
    delete r1;
    return nullptr;
  }
  CObArray points;
  points.Add(new CRMPointEnd(r0));
  points.Add(new CRMPointEnd(r1));
  return pNewDim(pDocOf(c), points, pntAway(edge, centre, x), c.pGetID(edge.m_pntStart), c.pGetID(edge.m_pntEnd), 0);
}

// A chain needs two points. With fewer, the points are deleted here, since no line will take them,
// so a caller must not use its list again afterwards.
CRMLine* pMakeChainDim(CRCassette& c, CObArray& points, const CGLine& edge, const CGPoint& centre, double x) {
  if (points.GetSize() < 2) {
    vDeleteAll(points);
    return nullptr;
  }
  return pNewDim(pDocOf(c), points, pntAway(edge, centre, x), c.pGetID(edge.m_pntStart), c.pGetID(edge.m_pntEnd),
                 kChainEqualSpacings);
}

void vTrussCorners(const CRTruss& t, CGPoint corners[4]) {
  corners[0] = t.pntGetSideEnd(-1, 0, 0);
  corners[1] = t.pntGetSideEnd(-1, 1, 0);
  corners[2] = t.pntGetSideEnd(-1, 0, 2);
  corners[3] = t.pntGetSideEnd(-1, 1, 2);
}

}  // namespace

CRCassetteDimOptions CRCassetteDimOptions::Current() {
  CRCassetteDimOptions o;
  o.bCentreLines = bGetOptionFlag(kOptionCassetteDimCentreLines);
  o.bDeck = bGetOptionFlag(kOptionCassetteDimDeck);
  o.bSize = bGetOptionFlag(kOptionCassetteDimSize);
  o.bDiagonal = bGetOptionFlag(kOptionCassetteDimDiagonal);
  return o;
}

// A missing reference just makes the list shorter, which is why the chain and span functions count
// the points before they build a line.
void vAddEndPoint(CObArray& points, CRID* pRef) {
  if (pRef) points.Add(new CRMPointEnd(pRef));
}

// Finds the deck corner within 0.5 of the point in x and in y, ignoring height, then returns the
// index of the nearest outline corner. The deck index itself will not do, because vGetDeckOutline
// may start at another corner. With an edge offset of 50, the point (0, -50) matches a deck corner
// there and refers to outline corner (0, 0). The caller receives a new object, or null when
// nothing matches.
CRID* CRCassette::pGetID(const CGPoint& pnt) {
  CGPointArray deck;
  vGetDeckOutline(deck);
  for (int k = 0; k < deck.GetSize(); ++k) {
    if (std::fabs(deck[k].x - pnt.x) > kSameCorner || std::fabs(deck[k].y - pnt.y) > kSameCorner) continue;
    // References count the outline's corners: the one the deck corner grew from.
    int nBest = 0;
    for (int i = 1; i < m_aPoints.GetSize(); ++i)
      if (m_aPoints[i].dDist2D(deck[k]) < m_aPoints[nBest].dDist2D(deck[k])) nBest = i;
    return m_aPoints.GetSize() ? new CRIDCassette(this, nBest) : nullptr;
  }
  return nullptr;
}

void CRCassette::vCreateDimensions(std::vector<CRMLine*>& out) {
  const CVogDoc* pDoc = pDocOf(*this);
  vCreateCassetteDimensions(*this, pDoc ? pDoc->dGetCommonDouble(kCommonRealWallDimDistance) : 0,
                            CRCassetteDimOptions::Current(), out);
}

// The first point sets both extremes. Later ones must be strictly beyond them, so on a tie the
// object offered first stays: positions 200, 0, 200 leave the first 200 as the maximum.
void CRCassetteSpan::vOffer(const CGPoint& pnt, CRMeasObj* pObj) {
  const double d = m_line.dPosOf(pnt);
  if (!m_min.bSet || d < m_min.dPos) m_min = {true, d, pObj, pnt};
  if (!m_max.bSet || d > m_max.dPos) m_max = {true, d, pObj, pnt};
}

// The cassette is recorded as the owner, so the point should be one of its deck corners; otherwise
// pGetID finds no reference for it later.
void CRCassetteSpan::vAddPoint(const CGPoint& pnt) { vOffer(pnt, &m_cassette); }

void CRCassetteSpan::vAddTrusses(const CObArray& trusses) {
  for (CObject* o : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(o)) {
      // All four corners are offered because it depends on the direction of the reference line
      // which of them is outermost.
      CGPoint corners[4];
      vTrussCorners(*t, corners);
      for (const CGPoint& p : corners) vOffer(p, t);
    }
}

void CRCassetteSpan::vAddBraces(const CObArray& braces) {
  for (CObject* o : braces)
    if (auto* b = dynamic_cast<CRBrace*>(o)) {
      vOffer(b->lnGetAxis().m_pntStart, b);
      vOffer(b->lnGetAxis().m_pntEnd, b);
    }
}

void CRCassetteSpan::vGetEnds(CObArray& points) const {
  if (!m_min.bSet || !m_max.bSet) return;
  vAddEndPoint(points, m_min.pObj->pGetID(m_min.pnt));
  vAddEndPoint(points, m_max.pObj->pGetID(m_max.pnt));
}

CRMLine* CRCassetteSpan::pMakeDim(double x) const {
  if (!m_min.bSet || !m_max.bSet) return nullptr;
  CObArray points;
  vGetEnds(points);
  if (points.GetSize() < 2) {
    vDeleteAll(points);
    return nullptr;
  }
  CGPoint at;
  // The line is moved at right angles to the connection of the two extremes, not to the reference
  // line. For (0, 0) and (3000, 4000) with x = 100, the midpoint (1500, 2000) moves to (1420,
  // 2060).
  vPolarPnt(CGLine(m_min.pnt, m_max.pnt).vGetMidPnt(), x, dGetDirection(m_min.pnt, m_max.pnt) + 90, at);
  at.z = CGLine(m_min.pnt, m_max.pnt).vGetMidPnt().z;
  return pNewDim(pDocOf(m_cassette), points, at, m_min.pObj->pGetID(m_min.pnt), m_max.pObj->pGetID(m_max.pnt),
                 kChainEqualSpacings);
}

void vCreateCassetteDimensions(CRCassette& c, double dist, const CRCassetteDimOptions& options,
                               std::vector<CRMLine*>& out) {
  CGPointArray deck;
  c.vGetDeckOutline(deck);
  // Two neighbouring edges stand for both directions of the deck, so any other number of corners
  // yields no lines at all.
  if (deck.GetSize() != 4) return;
  const CGLine edges[2] = {CGLine(deck[0], deck[1]), CGLine(deck[1], deck[2])};
  const CGPoint centre = CGLine(deck[0], deck[2]).vGetMidPnt();
  const auto keep = [&out](CRMLine* p) {
    if (p) out.push_back(p);
  };
  if (options.bDeck)
    for (const CGLine& e : edges) keep(pMakeEdgeDim(c, e, centre, dist));
  if (options.bCentreLines) {
    // The same points are built twice, because each chain needs its own objects and may delete
    // them.
    CObArray lists[2];
    for (CObArray& list : lists) {
      for (int i = 0; i < c.m_aTrusses.GetSize(); ++i)
        if (auto* t = dynamic_cast<CRTruss*>(c.m_aTrusses.GetAt(i))) {
          const CGLine l = t->lnGetOuterLineOrAxis();
          vAddEndPoint(list, t->pGetID(l.m_pntStart));
          vAddEndPoint(list, t->pGetID(l.m_pntEnd));
        }
      for (int i = 0; i < c.m_aBraces.GetSize(); ++i)
        if (auto* b = dynamic_cast<CRBrace*>(c.m_aBraces.GetAt(i))) {
          vAddEndPoint(list, b->pGetID(b->lnGetAxis().m_pntStart));
          vAddEndPoint(list, b->pGetID(b->lnGetAxis().m_pntEnd));
        }
    }
    // The kinds are staggered so they do not cover each other: with a distance of 1000, centre
    // lines stand 500 outside the edge, the overall size 750 and the deck size 1000.
    keep(pMakeChainDim(c, lists[0], edges[0], centre, 0.5 * dist));
    keep(pMakeChainDim(c, lists[1], edges[1], centre, 0.5 * dist));
  }
  if (options.bDiagonal) {
    CRCassetteSpan span(c, CGLine(deck[0], deck[2]));
    // Members are offered before the deck corners, so where both lie equally far out the dimension
    // refers to the member.
    span.vAddTrusses(c.m_aTrusses);
    span.vAddBraces(c.m_aBraces);
    for (int i = 0; i < deck.GetSize(); ++i) span.vAddPoint(deck[i]);
    keep(span.pMakeDim(kDiagonalDistance));
  }
  if (options.bSize)
    for (const CGLine& e : edges) {
      // Extremes belong to one reference line, so each edge needs a new span. Deck corners are not
      // offered here: this dimension measures the members alone.
      CRCassetteSpan span(c, e);
      span.vAddTrusses(c.m_aTrusses);
      span.vAddBraces(c.m_aBraces);
      CObArray points;
      span.vGetEnds(points);
      keep(pMakeChainDim(c, points, e, centre, 0.75 * dist));
    }
}

int nDimensionCassettes(CVogDoc& doc, const CObArray* pGiven, std::vector<CRMLine*>& out, bool bAdd) {
  CObject* pShow = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(doc, &pShow, &pLayer);
  const int nLayer = pLayer ? *pLayer : 0;
  const auto* pMode = dynamic_cast<CRShowMode*>(pShow);
  const bool bEverywhere = pMode && pMode->nGetValue(kShowCassettesEverywhere) != 0;
  std::vector<CRCassette*> cassettes;
  // A given list is final: if it holds no cassette, neither the selection nor the whole project is
  // tried. A selection without cassettes does fall back to the shown ones.
  if (pGiven) {
    for (CObject* o : *pGiven)
      if (auto* c = dynamic_cast<CRCassette*>(o)) cassettes.push_back(c);
  } else {
    if (CRSelAr* pSel = doc.m_pSelection)
      for (int i = 0; i < pSel->GetSize(); ++i)
        if (auto* c = dynamic_cast<CRCassette*>(pSel->pGetObject(i))) cassettes.push_back(c);
    if (cassettes.empty())
      if (CRCassetteAr* pAll = doc.pGetCassetteAr())
        for (int i = 0; i < pAll->GetSize(); ++i) {
          CRCassette* c = pAll->pGetCassette(i);
          const CRLayers* pLayers = doc.pGetLayers();
          const int n = c ? c->nGetLayer() : 0;
          const bool bShown = !pLayers || (bEverywhere && !pLayers->bIsBackground(n)) || pLayers->bIsVisible(n, nLayer);
          if (c && bShown) cassettes.push_back(c);
        }
  }
  // Returns before the clear, so the caller's vector stays untouched when there is nothing to
  // dimension.
  if (cassettes.empty()) return 0;
  out.clear();
  const double dist = doc.dGetCommonDouble(kCommonRealWallDimDistance);
  const CRCassetteDimOptions options = CRCassetteDimOptions::Current();
  for (CRCassette* c : cassettes) vCreateCassetteDimensions(*c, dist, options, out);
  if (bAdd) {
    // The document's array and the caller's vector then hold the same pointers, so the caller must
    // not delete the lines. Without bAdd they are left to the caller.
    for (CRMLine* p : out) {
      p->vSetLayer(nLayer);
      p->vSetDoc(&doc);
      doc.pGetMLineAr()->Add(p);
    }
    if (doc.m_pSelection) doc.m_pSelection->vRemoveAll();
    doc.vSetChanged();
    doc.vUpdateExtents();
  }
  return static_cast<int>(out.size());
}
