// The plan shapes of a designed truss kept between paints. A paint of a
// large roof asks every truss for its member rectangles and supports in
// every pass; making them merges the members' spans and finds the design
// origin from the cut outline each time. They are kept with the inputs they
// were made from and made again when any input differs. The members' outline
// points, most of those inputs, are compared only when some chord outline
// changed since the last look (chord outlines count their changes).
#include <bit>
#include <cstdint>
#include <cstring>

#include "document/vogdoc.h"
#include "truss/chord.h"
#include "truss/truss.h"

namespace {

// A pointer goes into the key as its bits: converting it to a double's value
// took tens of instructions each, and the key is only compared bit for bit.
double dPointerBits(const void* p) { return std::bit_cast<double>(reinterpret_cast<std::uintptr_t>(p)); }

// The key is written through a pointer into a buffer sized beforehand:
// growing a vector value by value showed as most of the key's time.
struct CKeyWriter {
  double* p;
  void operator()(double d) { *p++ = d; }
  void operator()(const void* q) { *p++ = dPointerBits(q); }
  void operator()(const CGPoint& q) {
    p[0] = q.x;
    p[1] = q.y;
    p[2] = q.z;
    p += 3;
  }
};

// The key compared where it is kept, value by value as it would be written,
// bit for bit: a paint compares every truss's key and finds it the same, and
// writing it out to compare it after was a third of the check.
struct CKeyComparer {
  const double* p;
  std::uint64_t nDiff = 0;
  void operator()(double d) { nDiff |= std::bit_cast<std::uint64_t>(*p++) ^ std::bit_cast<std::uint64_t>(d); }
  void operator()(const void* q) { (*this)(dPointerBits(q)); }
  void operator()(const CGPoint& q) {
    (*this)(q.x);
    (*this)(q.y);
    (*this)(q.z);
  }
};

void vPush(std::vector<double>& key, const CGPoint& p) {
  key.push_back(p.x);
  key.push_back(p.y);
  key.push_back(p.z);
}

// Two keys alike bit for bit (a NaN compares equal to itself here).
bool bSameKey(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Supports of kinds 4 and 5 of a common truss stand where the hips beside
// it put them (the side distances of the design exchange): their places
// come from other trusses and are worked out at every asking.
bool bSupportsPlacedByNeighbours(const CRTruss& t) {
  if (t.m_nMainType != kMainTypeCommon) return false;
  for (const CRSupportResult& r : t.m_aSupports)
    if (r.m_nType == 4 || r.m_nType == 5) return true;
  return false;
}

}  // namespace

bool CRTruss::bPlanKeyInputs(CVogDoc* pDoc, CGPoint* pOutline, int& nOutline, size_t& nSize) const {
  if (!bLoadMembers(pDoc)) return false;
  // The supports are read before the key is taken, so that their first
  // reading does not change the key at once.
  GetSupportResults(pDoc);
  nOutline = nGetOutlinePoints(pOutline);
  // Exactly as many values as vPlanKeyValues hands over: the key is written
  // into a buffer of this size and compared with one of it.
  nSize = 1 + 2 * 9 + 6 + 7 + 3 + 1 + 3 * static_cast<size_t>(nOutline) + 1 + 2 + 5 * m_aSupports.size();
  nSize += m_aChords.size();
  return true;
}

template <class W>
void CRTruss::vPlanKeyValues(CVogDoc* pDoc, const CGPoint* pOutline, int nOutline, W& w) const {
  w(static_cast<const void*>(pDoc));
  for (int n = 0; n < 2; ++n) {
    w(m_pntEnd[n]);
    w(m_dHeight[n]);
    w(m_bEndCutoff[n] ? 1 : 0);
    w(m_pntCutoff[n]);
    w(bEndAtLink(n) ? 1 : 0);
  }
  for (double d : {m_dPlyThickness, m_dRefOffset, m_dTilt, m_dExtraLength, m_dOrigin, m_dDepth}) w(d);
  for (int n : {static_cast<int>(m_nPlies), static_cast<int>(m_nRefLine), static_cast<int>(m_nMainType),
                static_cast<int>(m_nSubType), m_nOrigin, static_cast<int>(m_nDesignStatus), m_bOffsetChordSide ? 1 : 0})
    w(n);
  w(m_pntOrigin);
  w(nOutline);
  for (int i = 0; i < nOutline; ++i) w(pOutline[i]);
  // Which members there are. What each is (kind, thickness, section, pieces
  // and outline points) is compared apart (vPlanOutlineKey), and only after
  // some outline changed: a member's kind and section are set only where its
  // outlines are made anew, and a piece only comes with outline points.
  // Looking into every member of every truss at each paint was most of the
  // key's time (the members lie apart in memory).
  w(static_cast<double>(m_aChords.size()));
  for (const auto& c : m_aChords) w(static_cast<const void*>(c.get()));
  w(m_bSupportsRead ? 1 : 0);
  w(static_cast<double>(m_aSupports.size()));
  for (const CRSupportResult& r : m_aSupports) {
    w(r.m_pntPos);
    w(r.m_nType);
    w(r.m_nSide);
  }
}

void CRTruss::vPlanOutlineKey(std::vector<double>& key) const {
  key.clear();
  const auto vPoly = [&key](const CRChordPolygon& p) {
    key.push_back(p.nGetCount());
    for (const CGPoint& q : p.Points()) vPush(key, q);
  };
  for (const auto& c : m_aChords) {
    key.push_back(c->m_nType);
    key.push_back(c->m_dThickness);
    key.push_back(c->m_nSection);
    key.push_back(static_cast<double>(c->m_aPieces.size()));
    vPoly(c->m_polyDesign);
    vPoly(c->m_polyShape);
    for (const auto& piece : c->m_aPieces) {
      key.push_back(dPointerBits(piece.get()));
      vPoly(*piece);
    }
  }
}

void CRTruss::vPlanQuickKey(double* q) const {
  for (int n = 0; n < 2; ++n) {
    q[4 * n] = m_pntEnd[n].x;
    q[4 * n + 1] = m_pntEnd[n].y;
    q[4 * n + 2] = m_pntEnd[n].z;
    q[4 * n + 3] = m_dHeight[n];
  }
  q[8] = dPointerBits(m_aChords.empty() ? nullptr : m_aChords.front().get());
  q[9] = m_nDesignStatus;
}

bool CRTruss::bCheckPlanCache(CVogDoc* pDoc) const {
  // Within one paint the truss does not change: the key, made from every
  // input, is checked at the first look of the paint only. The few values a
  // drag drawn through one context changes are compared every time.
  double quick[10];
  if (m_nPaintSerial != 0) {
    vPlanQuickKey(quick);
    if (m_PlanCache.nPaint == m_nPaintSerial && std::memcmp(quick, m_PlanCache.quick, sizeof quick) == 0)
      return m_PlanCache.bKept;
  }
  const bool bKept = bCheckPlanKey(pDoc);
  if (m_nPaintSerial != 0) {
    // Reading the members on the first look changes the quick key itself.
    vPlanQuickKey(m_PlanCache.quick);
    m_PlanCache.nPaint = m_nPaintSerial;
    m_PlanCache.bKept = bKept;
  }
  return bKept;
}

bool CRTruss::bCheckPlanKey(CVogDoc* pDoc) const {
  CGPoint outline[6];
  int nOutline = 0;
  size_t nSize = 0;
  if (!bPlanKeyInputs(pDoc, outline, nOutline, nSize)) return false;
  const unsigned long long nRevision = CRChordPolygon::nGetRevision();
  bool bSame = m_PlanCache.key.size() == nSize;
  if (bSame) {
    CKeyComparer c{m_PlanCache.key.data()};
    vPlanKeyValues(pDoc, outline, nOutline, c);
    bSame = c.nDiff == 0;
  }
  if (!bSame) {
    m_PlanCache = CRPlanCache();
    m_PlanCache.key.resize(nSize);
    CKeyWriter w{m_PlanCache.key.data()};
    vPlanKeyValues(pDoc, outline, nOutline, w);
    m_PlanCache.bNeighbourSupports = bSupportsPlacedByNeighbours(*this);
    vPlanOutlineKey(m_PlanCache.outlines);
    m_PlanCache.nOutlineRevision = nRevision;
    return true;
  }
  // A chord outline changed somewhere: this truss's may be among them.
  if (nRevision != m_PlanCache.nOutlineRevision) {
    // One buffer for the outline keys of every truss of a paint (initial-exec:
    // reached from the thread's own block, not looked up through a call).
    [[gnu::tls_model("initial-exec")]] static thread_local std::vector<double> key;
    vPlanOutlineKey(key);
    if (!bSameKey(key, m_PlanCache.outlines)) {
      // The shapes go; the key, and what it alone is made from, stay.
      for (CRPlanCache::CSide& side : m_PlanCache.sides) side = CRPlanCache::CSide();
      m_PlanCache.outlines = key;
    }
    m_PlanCache.nOutlineRevision = nRevision;
  }
  return true;
}

namespace {

// What is kept of a side, handed out while the key holds. A truss whose key
// cannot be checked (its members served by the exchange for the mark, which
// change with files the truss does not see) or whose supports stand where
// other trusses put them makes them afresh at every asking, into the same
// place, and marks them as not kept.
template <class T, class Make>
const std::vector<T>& Kept(bool bKeep, bool& bMade, std::vector<T>& kept, const Make& make) {
  if (!bKeep || !bMade) {
    kept.clear();
    make(kept);
    bMade = bKeep;
  }
  return kept;
}

}  // namespace

const std::vector<CGPointArray>& CRTruss::PlanRects(CVogDoc* pDoc, int nSide) const {
  const bool bKeep = bCheckPlanCache(pDoc);
  CRPlanCache::CSide& side = m_PlanCache.Side(nSide);
  return Kept(bKeep, side.bRects, side.rects,
              [&](std::vector<CGPointArray>& out) { vGetChordRects(pDoc, nSide, out); });
}

const std::vector<CRSupportPos>& CRTruss::PlanSupports(CVogDoc* pDoc, int nSide) const {
  const bool bKeep = bCheckPlanCache(pDoc) && !m_PlanCache.bNeighbourSupports;
  CRPlanCache::CSide& side = m_PlanCache.Side(nSide);
  return Kept(bKeep, side.bSupports, side.supports,
              [&](std::vector<CRSupportPos>& out) { vGetSupportPositions(pDoc, nSide, out); });
}

const std::vector<CGPointArray>& CRTruss::PlanOutlines(CVogDoc* pDoc, int nSide) const {
  const bool bKeep = bCheckPlanCache(pDoc);
  CRPlanCache::CSide& side = m_PlanCache.Side(nSide);
  return Kept(bKeep, side.bOutlines, side.memberOutlines,
              [&](std::vector<CGPointArray>& out) { vGetChordOutlines(pDoc, nSide, out); });
}
