/*
 * Records drawn segments, arcs, circles and marks with the object each belongs to, and finds from
 * them what lies near a point, in a rectangle or across a line. The adding methods fill entries up
 * to m_nUsed; the snap and pick methods refresh the pick box and call bFindNearest with different
 * flags. Each search first loads g_query, which the window and candidate helpers read. The winner
 * is remembered by index for vPerpSnap and, after structural searches, vGetSnapDetail. vClear
 * starts a new filling but keeps the memory, so that vAppendKept can take over unchanged runs
 * without copying.
 */
#include "model/point_buffer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "geometry/circle.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/document_link.h"
#include "model/draw_link.h"
#include "model/grid.h"
#include "model/object.h"
#include "model/pick_snap.h"
#include "platform/exceptions.h"

namespace {

constexpr int kInitialEntries = 1000;
constexpr int kGrowEntries = 500;

// Every field written once: a drawing of a million segments writes its
// entries at memory speed.
inline void vFillEntry(CRPntBufItem& e, short nShape, short nKind, CRObject* pObject, const CGPoint& p1,
                       const CGPoint& p2) {
  e.nShape = nShape;
  e.nKind = nKind;
  e.nUsed = 1;
  e.pObject = pObject;
  e.P1 = p1;
  e.P2 = p2;
  // Entries are reused after vClear, so an old centre and radius must be wiped; vAddArc and
  // vAddCircle set theirs after this call.
  e.centre = CGPoint();
  e.radius = 0.0;
}

// Candidates whose distances differ by less than this are equally near.
constexpr double kTie = 0.0045;

// The query of the search in progress, shared by every buffer (searches never overlap).
struct CRQuery {
  CGPoint pnt;
  WORD nSnapFlags = SNAP_END | SNAP_INTERSECTION;
  double left = 0, right = 0, top = 0, bottom = 0;
  // While set, the four edges have no meaning and bInWindow accepts every entry; vShrinkWindow
  // ends this state at the first candidate.
  bool bUnbounded = true;
};
CRQuery g_query;

bool bIsStructural(short nKind) {
  switch (nKind) {
    case 1:
    case 2:
    case 5:
    case 10:
    case 12:
    case 14:
    case 18:
    case 21:
    case 25:
    case 26:
    case 31:
      return true;
    default:
      return false;
  }
}

bool bIsPickOnly(short nKind) { return nKind == 9 || nKind == 15 || nKind == 19 || nKind == 29; }

bool bIsLine(short nShape) { return nShape == CRPntBufItem::kSegment || nShape == CRPntBufItem::kMark; }

double dDistOf(const CGPoint& a, const CGPoint& b) { return dDistXY(a.x, a.y, b.x, b.y); }

// The snap word of the document; a new document's without one.
WORD nDocSnapFlags(CDocument* pDoc) {
  const CRSnapMode* pSnap = pGetDocSnapMode(pDoc);
  return pSnap ? pSnap->nGetFlags() : CRSnapMode().nGetFlags();
}

// The box depends on the view's height, so it is computed anew before each windowed search.
// bFindNearest leaves this to its callers.
void vRefreshPickBox(CDocument* pDoc) {
  if (CRPickMode* pPick = pGetDocPickMode(pDoc)) pPick->vUpdatePickBox();
}

bool bGetDocPickBox(CDocument* pDoc, int& dx, int& dy) {
  const CRPickMode* pPick = pGetDocPickMode(pDoc);
  return pPick != nullptr && pPick->bGetPickBox(dx, dy);
}

// Loads the search state. A box of 100 around (500, 300) gives a window from 400 to 600 in x and
// 200 to 400 in y; without a box the window is unbounded.
void vSetQuery(CDocument* pDoc, const CGPoint& q) {
  g_query.pnt = q;
  g_query.nSnapFlags = nDocSnapFlags(pDoc);
  int dx = 0, dy = 0;
  if (bGetDocPickBox(pDoc, dx, dy)) {
    g_query.left = q.x - dx;
    g_query.right = q.x + dx;
    g_query.bottom = q.y - dy;
    g_query.top = q.y + dy;
    g_query.bUnbounded = false;
  } else {
    g_query.bUnbounded = true;
  }
}

void vShrinkWindow(double d) {
  const double c = d + 0.001;
  const CGPoint& q = g_query.pnt;
  if (g_query.bUnbounded || std::fabs(g_query.left - q.x) > c) {
    g_query.left = q.x - c;
    g_query.right = q.x + c;
    g_query.bottom = q.y - c;
    g_query.top = q.y + c;
    g_query.bUnbounded = false;
  }
}

bool bPntInWindow(const CGPoint& p) {
  return p.x >= g_query.left && p.x <= g_query.right && p.y >= g_query.bottom && p.y <= g_query.top;
}

// An entry passes when one of its defining points lies in the window or its outline crosses a
// window side. The side tests catch a long segment that passes through with both ends outside.
bool bInWindow(const CRPntBufItem& e) {
  if (g_query.bUnbounded) return true;
  if (e.nShape == CRPntBufItem::kCircle) {
    if (bPntInWindow(e.centre)) return true;
  } else if (bPntInWindow(e.P2) || bPntInWindow(e.P1)) {
    return true;
  }
  const CGPoint corners[4] = {CGPoint(g_query.left, g_query.top), CGPoint(g_query.right, g_query.top),
                              CGPoint(g_query.right, g_query.bottom), CGPoint(g_query.left, g_query.bottom)};
  // A cheap rejection before the side tests. Only lines may use it, since an arc can bulge beyond
  // the box of its end points.
  if (bIsLine(e.nShape)) {
    const bool bOverlaps = std::min(e.P1.x, e.P2.x) <= g_query.right && std::max(e.P1.x, e.P2.x) >= g_query.left &&
                           std::min(e.P1.y, e.P2.y) <= g_query.top && std::max(e.P1.y, e.P2.y) >= g_query.bottom;
    if (!bOverlaps) return false;
  }
  for (int i = 0; i < 4; ++i) {
    const CGPoint& a = corners[i];
    const CGPoint& b = corners[(i + 1) % 4];
    CGPoint first, second;
    switch (e.nShape) {
      case CRPntBufItem::kArc:
        if (nSegArc(a, b, e.centre, e.P1, e.P2, first, second) > 0) return true;
        break;
      case CRPntBufItem::kCircle:
        if (nSegCircle(a, b, e.centre, e.radius, first, second) > 0) return true;
        break;
      default:
        if (bSegIntersect(e.P1, e.P2, a, b, first)) return true;
        break;
    }
  }
  return false;
}

// The height of an entry above x, measured along its two points.
double dHeightAt(const CRPntBufItem& e, const CGPoint& x) {
  if (e.nKind == 17) return 0.0;
  const double len = dDistOf(e.P1, e.P2);
  if (len < 1e-9) return 0.0;
  // With P1 at height 0, P2 at 3000 and 6000 between them, a point 2000 from P1 gets 2000 * 3000 /
  // 6000 = 1000.
  return e.P1.z + dDistOf(e.P1, x) * (e.P2.z - e.P1.z) / len;
}

bool bIsEndOf(const CGPoint& x, const CRPntBufItem& e) {
  return (std::fabs(x.x - e.P1.x) < 0.001 && std::fabs(x.y - e.P1.y) < 0.001) ||
         (std::fabs(x.x - e.P2.x) < 0.001 && std::fabs(x.y - e.P2.y) < 0.001);
}

// Up to two crossings of two entries.
int nIntersect(const CRPntBufItem& a, const CRPntBufItem& b, CGPoint& first, CGPoint& second) {
  const short sa = a.nShape;
  const short sb = b.nShape;
  if (sa < 1 || sa > 4 || sb < 1 || sb > 4) return 0;
  if (bIsLine(sa) && bIsLine(sb)) {
    if (bParallelSegs(a.P1, a.P2, b.P1, b.P2, 0.005)) return 0;
    return bSegIntersect(a.P1, a.P2, b.P1, b.P2, first) ? 1 : 0;
  }
  if (bIsLine(sa)) {
    return sb == CRPntBufItem::kArc ? nSegArc(a.P1, a.P2, b.centre, b.P1, b.P2, first, second)
                                    : nSegCircle(a.P1, a.P2, b.centre, b.radius, first, second);
  }
  if (bIsLine(sb)) {
    return sa == CRPntBufItem::kArc ? nSegArc(b.P1, b.P2, a.centre, a.P1, a.P2, first, second)
                                    : nSegCircle(b.P1, b.P2, a.centre, a.radius, first, second);
  }
  if (sa == CRPntBufItem::kArc && sb == CRPntBufItem::kArc) {
    return nArcArc(a.centre, a.P1, a.P2, b.centre, b.P1, b.P2, first, second);
  }
  if (sa == CRPntBufItem::kArc) return nArcCircle(a.centre, a.P1, a.P2, b.centre, b.radius, first, second);
  if (sb == CRPntBufItem::kArc) return nArcCircle(b.centre, b.P1, b.P2, a.centre, a.radius, first, second);
  return nCircleCircle(a.centre, a.radius, b.centre, b.radius, first, second);
}

// The arc's middle: on its circle, half its counter-clockwise sweep from the start.
CGPoint vArcMid(const CRPntBufItem& e) {
  const double a1 = dGetDirection(e.centre, e.P1);
  const double a2 = dGetDirection(e.centre, e.P2);
  // The sweep is normalised before halving so that arcs across 0 degrees work: from 350 to 30 the
  // difference of -320 becomes 40, and the middle lies at 370, the same direction as 10.
  const double mid = a1 + dNormAngle360(a2 - a1) / 2.0;
  const double r = dDistOf(e.centre, e.P1);
  return CGPoint(e.centre.x + r * std::cos(dDegToRad(mid)), e.centre.y + r * std::sin(dDegToRad(mid)),
                 (e.P1.z + e.P2.z) / 2.0);
}

// The entry's own snap candidate: its distance, or -1 for none.
double dSnapDistance(const CRPntBufItem& e, int nFlags, CGPoint& cand, short& nHow) {
  // Tries up to three candidates in turn: the nearer end (a circle's centre), the nearest point on
  // the shape, the midpoint. A later one replaces an earlier one only when strictly nearer, and d
  // stays -1 until one exists.
  const CGPoint& q = g_query.pnt;
  const WORD snap = g_query.nSnapFlags;
  double d = -1.0;
  if ((nFlags & PNTBUF_SNAP) && (snap & SNAP_END) && e.nKind != 6) {
    if (e.nShape == CRPntBufItem::kCircle) {
      cand = e.centre;
    } else {
      cand = dDistOf(e.P1, q) < dDistOf(e.P2, q) ? e.P1 : e.P2;
    }
    d = dDistOf(cand, q);
    nHow = SNAPHOW_END;
  }
  // The nearest point counts in every pick, so that a line can be picked anywhere along its
  // length, and in searches without a window. Plain snapping uses it only with the perpendicular
  // switch on.
  if (((nFlags & PNTBUF_SNAP) && (snap & SNAP_PERPENDICULAR)) || !(nFlags & PNTBUF_WINDOW) || (nFlags & PNTBUF_PICK)) {
    CGPoint nearest;
    bool bHas = false;
    switch (e.nShape) {
      case CRPntBufItem::kArc:
        bHas = bProjectOntoArc(q, e.centre, e.P1, e.P2, nearest);
        break;
      case CRPntBufItem::kCircle:
        vPntOnCircle(q, e.centre, e.radius, nearest);
        bHas = true;
        break;
      default:
        bHas = bPerpFoot(e.P1, e.P2, q, nearest);
        break;
    }
    if (bHas) {
      nearest.z = e.P1.z;
      const double dn = dDistOf(nearest, q);
      if (d < 0 || dn < d) {
        cand = nearest;
        d = dn;
        nHow = SNAPHOW_NEAREST;
      }
    }
  }
  if ((nFlags & PNTBUF_SNAP) && (snap & SNAP_MID) && e.nKind != 6 &&
      (e.nShape == CRPntBufItem::kSegment || e.nShape == CRPntBufItem::kArc)) {
    const CGPoint mid = e.nShape == CRPntBufItem::kSegment ? e.P1.vGetMid(e.P2) : vArcMid(e);
    const double dm = dDistOf(mid, q);
    if (d < 0 || dm < d) {
      cand = mid;
      d = dm;
      nHow = SNAPHOW_MID;
    }
  }
  return d;
}

void vAddUnique(std::vector<CObject*>& list, CObject* p) {
  if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

}  // namespace

CRPntBuffer::CRPntBuffer() : m_entries(kInitialEntries) {}

// The kind list, kept runs and last search result are not taken over, so kinds have to be added
// again before a search by kind list.
CRPntBuffer::CRPntBuffer(const CRPntBuffer& other)
    : m_entries(other.m_entries),
      m_nUsed(other.m_nUsed),
      m_pfnFilter(other.m_pfnFilter),
      m_nFilterUser(other.m_nFilterUser),
      m_pDoc(other.m_pDoc) {}

// The returned reference holds only until the next addition, since growing the vector can move its
// entries.
CRPntBufItem& CRPntBuffer::NewEntry(short nShape, short nKind, CRObject* pObject, const CGPoint& p1,
                                    const CGPoint& p2) {
  // One spare entry is always allocated.
  if (m_nUsed + 1 >= static_cast<int>(m_entries.size())) m_entries.resize(m_entries.size() + kGrowEntries);
  CRPntBufItem& e = m_entries[static_cast<size_t>(m_nUsed++)];
  vFillEntry(e, nShape, nKind, pObject, p1, p2);
  return e;
}

void CRPntBuffer::vAddSeg(short nKind, CRObject* pObject, const CGPoint& a, const CGPoint& b) {
  // Segments are kept with the smaller x first.
  const bool bSwap = b.x < a.x;
  NewEntry(CRPntBufItem::kSegment, nKind, pObject, bSwap ? b : a, bSwap ? a : b);
}

// The last side closes the polygon, so nCount points give nCount sides. With 990 entries used and
// 20 sides, the size must exceed 1010 and grows from 1000 to 1500.
void CRPntBuffer::vAddPolygon(short nKind, CRObject* pObject, const CGPoint* pPoints, int nCount) {
  if (nCount <= 0) return;
  // Room made once for all the sides, in the blocks NewEntry grows by (and
  // with the spare entry it keeps).
  size_t nSize = m_entries.size();
  while (nSize <= static_cast<size_t>(m_nUsed) + static_cast<size_t>(nCount)) nSize += kGrowEntries;
  if (nSize != m_entries.size()) m_entries.resize(nSize);
  CRPntBufItem* pEntry = m_entries.data() + m_nUsed;
  for (int i = 0; i < nCount; ++i, ++pEntry) {
    const CGPoint& a = pPoints[i];
    const CGPoint& b = pPoints[i + 1 < nCount ? i + 1 : 0];
    const bool bSwap = b.x < a.x;
    vFillEntry(*pEntry, CRPntBufItem::kSegment, nKind, pObject, bSwap ? b : a, bSwap ? a : b);
  }
  m_nUsed += nCount;
}

void CRPntBuffer::vAddKind4(short nKind, CRObject* pObject, const CGPoint& a, const CGPoint& b) {
  NewEntry(CRPntBufItem::kMark, nKind, pObject, a, b);
}

// The order of start and end matters: the arc runs counter-clockwise from the first to the second,
// so swapping them would describe the rest of the circle.
void CRPntBuffer::vAddArc(short nKind, CRObject* pObject, const CGPoint& start, const CGPoint& end,
                          const CGPoint& centre, double radius) {
  CRPntBufItem& e = NewEntry(CRPntBufItem::kArc, nKind, pObject, start, end);
  e.centre = centre;
  e.radius = radius;
}

void CRPntBuffer::vAddCircle(short nKind, CRObject* pObject, const CGPoint& centre, double radius) {
  CRPntBufItem& e = NewEntry(CRPntBufItem::kCircle, nKind, pObject, centre, centre);
  e.centre = centre;
  e.radius = radius;
}

// pItems must not point into this buffer, because the resize may move the entries; ItemsFrom
// returns a copy that can be passed.
void CRPntBuffer::vAppend(const CRPntBufItem* pItems, int nCount) {
  if (nCount <= 0) return;
  // One spare entry is always allocated, as NewEntry keeps it.
  const size_t nNeeded = static_cast<size_t>(m_nUsed) + static_cast<size_t>(nCount) + 1;
  if (nNeeded > m_entries.size()) m_entries.resize(nNeeded + kGrowEntries);
  std::copy(pItems, pItems + nCount, m_entries.begin() + m_nUsed);
  m_nUsed += nCount;
}

// Works like vAppend, but skips the copy when the same run still lies in place from the last
// filling. Equal stamp, count and nFirst at the same position are taken as equal entries without
// comparing them, so changed content needs a new stamp. A run of 50 recorded at 200 last time is
// accepted at 200 by raising m_nUsed to 250; if this filling stands at 201 instead, the entries
// are copied.
void CRPntBuffer::vAppendKept(const CRPntBufItem* pItems, int nCount, std::uint64_t nStamp, int nFirst) {
  if (nCount <= 0) return;
  while (m_nNextLastRun < m_lastKeptRuns.size() && m_lastKeptRuns[m_nNextLastRun].nAt < m_nUsed) ++m_nNextLastRun;
  // Besides the match, nothing from m_nUsed on may have been written in this filling, and the
  // strict less-than keeps the spare entry.
  const bool bInPlace =
      nStamp != 0 && m_nWritten <= m_nUsed && m_nNextLastRun < m_lastKeptRuns.size() &&
      static_cast<size_t>(m_nUsed) + static_cast<size_t>(nCount) < m_entries.size() && [&] {
        const CKeptRun& run = m_lastKeptRuns[m_nNextLastRun];
        return run.nAt == m_nUsed && run.nCount == nCount && run.nStamp == nStamp && run.nFirst == nFirst;
      }();
  const int nAt = m_nUsed;
  if (bInPlace)
    m_nUsed += nCount;
  else
    vAppend(pItems, nCount);
  if (nStamp != 0) m_keptRuns.push_back({nAt, nCount, nStamp, nFirst});
}

void CRPntBuffer::vNameKept(int nFirst, std::uint64_t nStamp) {
  if (nStamp == 0 || nFirst < 0 || nFirst >= m_nUsed) return;
  // Runs of this filling are in their order: one named here lies after them.
  while (!m_keptRuns.empty() && m_keptRuns.back().nAt + m_keptRuns.back().nCount > nFirst) m_keptRuns.pop_back();
  m_keptRuns.push_back({nFirst, m_nUsed - nFirst, nStamp, 0});
}

// The first stamp is 1, which leaves 0 free to mean not kept. The counter serves all buffers, and
// relaxed ordering is enough because only uniqueness matters.
std::uint64_t CRPntBuffer::NewKeptStamp() {
  static std::atomic<std::uint64_t> s_nLast{0};
  return s_nLast.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::vector<CRPntBufItem> CRPntBuffer::ItemsFrom(int nFirst) const {
  const int nStart = std::clamp(nFirst, 0, m_nUsed);
  return std::vector<CRPntBufItem>(m_entries.begin() + nStart, m_entries.begin() + m_nUsed);
}

void CRPntBuffer::vClear() {
  // The entries stay allocated for the next pass, which records into memory
  // it has touched before. Nothing reads an entry past the count, and a new
  // entry is written whole, so the old ones are left as they are.
  m_nUsed = 0;
  m_nWritten = 0;
  // The runs of the filling that ends here become those vAppendKept compares against; their
  // entries are still in memory.
  m_lastKeptRuns.swap(m_keptRuns);
  m_keptRuns.clear();
  m_nNextLastRun = 0;
  m_nLastFound = -1;
  vResetSnapDetail();
}

bool CRPntBuffer::bRemoveLast() {
  if (m_nUsed > 0) {
    // Remembers how far this filling has written. After one of 10 entries is removed, m_nWritten
    // is 10 and the count 9, so vAppendKept copies rather than reuse the cleared slot.
    m_nWritten = std::max(m_nWritten, m_nUsed);
    --m_nUsed;
    // A run the count steps back into will be written over.
    while (!m_keptRuns.empty() && m_keptRuns.back().nAt + m_keptRuns.back().nCount > m_nUsed) m_keptRuns.pop_back();
    CRPntBufItem& e = m_entries[static_cast<size_t>(m_nUsed)];
    e.nShape = CRPntBufItem::kCleared;
    e.nUsed = 0;
    e.pObject = nullptr;
    if (m_nLastFound >= m_nUsed) m_nLastFound = -1;
    if (m_nSnapEntry >= m_nUsed || m_nSnapPartner >= m_nUsed) vResetSnapDetail();
  }
  return true;
}

void CRPntBuffer::vAddKind(WORD nKind) { m_kinds.Add(nKind); }

void CRPntBuffer::vClearKinds() { m_kinds.RemoveAll(); }

// A null filter accepts every entry. A filter runs in the middle of a search and must not start
// another on any buffer, because that would overwrite the shared g_query.
void CRPntBuffer::vSetFilter(Filter pfnFilter, int nUser) {
  m_pfnFilter = pfnFilter;
  m_nFilterUser = nUser;
}

const CRPntBufItem& CRPntBuffer::GetItem(int i) const {
  if (i < 0 || i >= m_nUsed) throw CInvalidArgException(CString::Formatted("point buffer entry %d of %d", i, m_nUsed));
  return m_entries[static_cast<size_t>(i)];
}

void CRPntBuffer::vResetSnapDetail() {
  m_nSnapHow = SNAPHOW_NONE;
  m_nSnapEntry = -1;
  m_nSnapPartner = -1;
  m_pntSnap = CGPoint();
  m_dSnapDist = 0.0;
}

bool CRPntBuffer::bInKindList(short nKind) const {
  for (const WORD k : m_kinds) {
    if (k == static_cast<WORD>(nKind)) return true;
  }
  return false;
}

// An empty list passes nothing. A 0 in first place passes every kind but 19 and 28, whatever
// follows it in the list.
bool CRPntBuffer::bPassesKindList(short nKind) const {
  if (m_kinds.IsEmpty()) return false;
  if (m_kinds[0] == 0) return nKind != 19 && nKind != 28;
  return bInKindList(nKind);
}

bool CRPntBuffer::bAccepts(const CRPntBufItem& e, int nFlags) const {
  if ((nFlags & PNTBUF_WINDOW) && !bInWindow(e)) return false;
  if (e.nShape < CRPntBufItem::kSegment || e.nShape > CRPntBufItem::kMark) return false;
  if ((nFlags & PNTBUF_NO_7_20_28) && e.nKind == 7) return false;
  if ((nFlags & PNTBUF_STRUCTURAL) && !bIsStructural(e.nKind)) return false;
  if ((nFlags & PNTBUF_KIND_LIST) && !bPassesKindList(e.nKind)) return false;
  if (nFlags & PNTBUF_PICK) {
    if (e.nKind == 27 || e.nKind == 33) return false;
    if ((e.nKind == 19 || e.nKind == 28) && !bInKindList(e.nKind)) return false;
  }
  if (m_pfnFilter != nullptr && !m_pfnFilter(e, m_nFilterUser)) return false;
  if (!(nFlags & PNTBUF_PICK) && bIsPickOnly(e.nKind)) return false;
  if ((nFlags & PNTBUF_NO_7_20_28) && (e.nKind == 20 || e.nKind == 28)) return false;
  return true;
}

// Takes the best candidate of each accepted entry and keeps the nearest of all; the outputs are
// written only on success. With intersections on, each entry is also paired with those after it,
// so the work can grow with the square of the count, which the shrinking window holds down.
bool CRPntBuffer::bFindNearest(const CGPoint& q, CGPoint& p1, CGPoint& p2, CGPoint& pnt, CRObject*& pObject,
                               int nFlags) {
  if (m_nUsed == 0) return false;
  vSetQuery(m_pDoc, q);
  const bool bIntersections = (nFlags & PNTBUF_SNAP) && (g_query.nSnapFlags & SNAP_INTERSECTION);

  int nBest = -1;
  double dBest = 0.0;
  CGPoint pntBest;
  short nBestHow = SNAPHOW_NONE;

  for (int i = 0; i < m_nUsed; ++i) {
    const CRPntBufItem& e = m_entries[static_cast<size_t>(i)];
    if (!bAccepts(e, nFlags)) continue;
    CGPoint cand;
    short nHow = SNAPHOW_NONE;
    int nPartner = -1;
    double d = dSnapDistance(e, nFlags, cand, nHow);

    if (bIntersections) {
      for (int j = i + 1; j < m_nUsed; ++j) {
        const CRPntBufItem& e2 = m_entries[static_cast<size_t>(j)];
        if (!bAccepts(e2, nFlags)) continue;
        CGPoint crossings[2];
        const int n = nIntersect(e, e2, crossings[0], crossings[1]);
        for (int k = 0; k < n; ++k) {
          CGPoint x = crossings[k];
          const double dx = dDistOf(x, q);
          // An equal distance still passes, so a crossing beats the entry's own candidate at the
          // same distance. Without an own candidate the first crossing is taken.
          if (d >= 0 && dx > d) continue;
          if (bIsEndOf(x, e) || bIsEndOf(x, e2)) continue;
          const bool bFlat = e.nKind == 6 || e.nKind == 17;
          const bool bFlat2 = e2.nKind == 6 || e2.nKind == 17;
          const double h = dHeightAt(e, x);
          const double h2 = dHeightAt(e2, x);
          // Kinds 6 and 17 lend no height, so the crossing takes the other entry's. Otherwise the
          // higher counts: 2500 and 3000 give 3000.
          if (bFlat) {
            x.z = h2;
          } else {
            x.z = (bFlat2 || h > h2) ? h : h2;
          }
          cand = x;
          d = dx;
          nHow = SNAPHOW_INTERSECTION;
          nPartner = j;
          if (nFlags & PNTBUF_WINDOW) vShrinkWindow(dx);
        }
      }
    }
    if (d < 0) continue;

    bool bReplace = false;
    // Against a best of 10.000, a candidate at 9.995 wins outright, one at 10.003 is a tie for the
    // rules below, and one at 10.006 loses.
    if (nBest < 0 || dBest - d >= kTie) {
      bReplace = true;
    } else if (std::fabs(d - dBest) < kTie) {
      const short nBestKind = m_entries[static_cast<size_t>(nBest)].nKind;
      if (nFlags & PNTBUF_PICK) {
        // In a pick the earlier entry keeps a tie, unless it is of kind 6 or 27, or is a 12
        // meeting a 13. Elsewhere the later entry takes it, except that a structural crossing does
        // not displace an end or midpoint.
        bReplace = nBestKind == 6 || nBestKind == 27 || (nBestKind == 12 && e.nKind == 13);
      } else if ((nFlags & PNTBUF_STRUCTURAL) && nHow == SNAPHOW_INTERSECTION &&
                 (nBestHow == SNAPHOW_END || nBestHow == SNAPHOW_MID)) {
        bReplace = false;
      } else {
        bReplace = true;
      }
    }
    if (!bReplace) continue;
    nBest = i;
    dBest = d;
    pntBest = cand;
    nBestHow = nHow;
    m_nLastFound = i;
    if (nFlags & PNTBUF_WINDOW) vShrinkWindow(d);
    // Other searches leave the snap detail as it was, while m_nLastFound moves with every search
    // that finds something.
    if (nFlags & PNTBUF_STRUCTURAL) {
      m_nSnapHow = nHow;
      m_nSnapEntry = i;
      m_nSnapPartner = nHow == SNAPHOW_INTERSECTION ? nPartner : -1;
      m_pntSnap = cand;
      m_dSnapDist = d;
    }
  }
  if (nBest < 0) return false;
  const CRPntBufItem& best = m_entries[static_cast<size_t>(nBest)];
  p1 = best.P1;
  p2 = best.P2;
  pnt = pntBest;
  pObject = best.pObject;
  return true;
}

// The grid supplies a point when no entry is found and otherwise wins only when strictly nearer. q
// and snapped must be separate variables, since distances to q are still taken after snapped is
// written.
bool CRPntBuffer::bSnapPnt(const CGPoint& q, CGPoint& snapped) {
  vRefreshPickBox(m_pDoc);
  CGPoint p1, p2;
  CRObject* pObject = nullptr;
  bool bFound = bFindNearest(q, p1, p2, snapped, pObject, PNTBUF_SNAP | PNTBUF_WINDOW | PNTBUF_NO_7_20_28);
  const CRLayoutGrid* pGrid = pGetDocLayoutGrid(m_pDoc);
  if (pGrid == nullptr || !pGrid->bIsOn()) return bFound;
  const CGPoint grid = pGrid->pntSnap(q);
  if (!bFound) {
    snapped = grid;
    bFound = true;
  } else if (dDistOf(grid, q) < dDistOf(snapped, q)) {
    snapped = grid;
  }
  int dx = 0, dy = 0;
  // With a box of 100, a grid point 120 away in x is refused, although snapped already holds it.
  if (bGetDocPickBox(m_pDoc, dx, dy) && (std::fabs(snapped.x - q.x) > dx || std::fabs(snapped.y - q.y) > dy))
    return false;
  return bFound;
}

bool CRPntBuffer::bSnapStructural(CGPoint& pnt, short& nHow) {
  vRefreshPickBox(m_pDoc);
  CGPoint p1, p2, found;
  CRObject* pObject = nullptr;
  if (!bFindNearest(pnt, p1, p2, found, pObject, PNTBUF_SNAP | PNTBUF_WINDOW | PNTBUF_NO_7_20_28 | PNTBUF_STRUCTURAL)) {
    return false;
  }
  pnt = found;
  nHow = m_nSnapHow;
  return true;
}

bool CRPntBuffer::bSnapToKinds(const CGPoint& q, CGPoint& snapped) {
  vRefreshPickBox(m_pDoc);
  CGPoint p1, p2;
  CRObject* pObject = nullptr;
  return bFindNearest(q, p1, p2, snapped, pObject,
                      PNTBUF_SNAP | PNTBUF_WINDOW | PNTBUF_PICK | PNTBUF_NO_7_20_28 | PNTBUF_KIND_LIST);
}

// Without the snap and window flags the whole buffer is searched, however far away, and only the
// nearest point on each shape counts. The pick box plays no part and needs no refresh.
bool CRPntBuffer::bNearestSegment(const CGPoint& q, CGPoint& p1, CGPoint& p2) {
  CGPoint pnt;
  CRObject* pObject = nullptr;
  return bFindNearest(q, p1, p2, pnt, pObject, PNTBUF_NO_7_20_28);
}

bool CRPntBuffer::bFindObjAt(const CGPoint& q, CRObject*& pObject, short& nClassCode) {
  vRefreshPickBox(m_pDoc);
  CGPoint p1, p2, pnt;
  pObject = nullptr;
  if (!bFindNearest(q, p1, p2, pnt, pObject, PNTBUF_SNAP | PNTBUF_WINDOW | PNTBUF_PICK | PNTBUF_KIND_LIST)) {
    return false;
  }
  nClassCode = nGetClassCode(pObject);
  return nClassCode != 0;
}

bool CRPntBuffer::bPickObjAt(const CGPoint& q, bool bAnywhere, CRObject*& pObject, short& nClassCode) {
  vRefreshPickBox(m_pDoc);
  CRPickMode* pPick = pGetDocPickMode(m_pDoc);
  short nMode = 0, nPercent = 0;
  int nNoBox = 0;
  if (pPick) {
    pPick->vGet(nMode, nPercent, nNoBox);
    // The flag is replaced for this one search: 1 lifts the box, 0 applies it even if the document
    // has it switched off. The old settings go back before either return.
    pPick->vSet(nMode, nPercent, bAnywhere ? 1 : 0);
  }
  CGPoint p1, p2, pnt;
  pObject = nullptr;
  const bool bFound = bFindNearest(q, p1, p2, pnt, pObject, PNTBUF_SNAP | PNTBUF_WINDOW | PNTBUF_PICK);
  if (pPick) pPick->vSet(nMode, nPercent, nNoBox);
  if (!bFound || pObject == nullptr) {
    nClassCode = 0;
    return false;
  }
  nClassCode = nGetClassCode(pObject);
  return true;
}

// Distance and point are filled in every case. Without an entry pObject becomes null and the rest
// stays as passed in; the partner's outputs are written only for a crossing, so the caller has to
// preset them.
void CRPntBuffer::vGetSnapDetail(double& dDist, CGPoint& pnt, CGPoint& p1, CGPoint& p2, CRObject*& pObject,
                                 CGPoint& partnerP1, CGPoint& partnerP2, CRObject*& pPartner) const {
  dDist = m_dSnapDist;
  pnt = m_pntSnap;
  if (m_nSnapEntry < 0 || m_nSnapEntry >= m_nUsed) {
    pObject = nullptr;
    return;
  }
  const CRPntBufItem& e = m_entries[static_cast<size_t>(m_nSnapEntry)];
  p1 = e.P1;
  p2 = e.P2;
  pObject = e.pObject;
  if (m_nSnapHow == SNAPHOW_INTERSECTION && m_nSnapPartner >= 0 && m_nSnapPartner < m_nUsed) {
    const CRPntBufItem& partner = m_entries[static_cast<size_t>(m_nSnapPartner)];
    partnerP1 = partner.P1;
    partnerP2 = partner.P2;
    pPartner = partner.pObject;
  }
}

void CRPntBuffer::vPerpSnap(const CGPoint& from, const CGPoint& q, CGPoint& r) const {
  r = q;
  if (!(nDocSnapFlags(m_pDoc) & SNAP_PERPENDICULAR)) return;
  // Needs a search before it: after vClear, or once the found entry is removed, the index is -1
  // and r stays q.
  if (m_nLastFound < 0 || m_nLastFound >= m_nUsed) return;
  const CRPntBufItem& e = m_entries[static_cast<size_t>(m_nLastFound)];
  bPerpFoot(e.P1, e.P2, from, r);
}

bool CRPntBuffer::bObjectsAtEnd(const CGPoint& pnt, bool bUseKindList, CObArray& objects) const {
  for (int i = 0; i < m_nUsed; ++i) {
    const CRPntBufItem& e = m_entries[static_cast<size_t>(i)];
    if (e.nShape != CRPntBufItem::kSegment || e.pObject == nullptr) continue;
    if (!bIsEndOf(pnt, e)) continue;
    if (bUseKindList && !bPassesKindList(e.nKind)) continue;
    if (m_pfnFilter != nullptr && !m_pfnFilter(e, m_nFilterUser)) continue;
    if (objects.Find(e.pObject) < 0) objects.Add(e.pObject);
  }
  return !objects.IsEmpty();
}

// Looks at segments only, without consulting the kind list or filter; an object crossed on several
// sides is added once.
void CRPntBuffer::vCollectCrossing(const CGLine& line, CObArray& objects) const {
  for (int i = 0; i < m_nUsed; ++i) {
    const CRPntBufItem& e = m_entries[static_cast<size_t>(i)];
    if (e.nShape != CRPntBufItem::kSegment || e.pObject == nullptr) continue;
    CGPoint x;
    if (CGLine(e.P1, e.P2).bCrossing(line, x) && objects.Find(e.pObject) < 0) objects.Add(e.pObject);
  }
}

// In mode 1 one entry of class 1 to 4 is enough to take its object. In other modes each entry
// examined must be of class 1: an object with three such sides and one of class 2 lands in both
// lists and is dropped. Toggling waits until the entries are all seen, so that a second side
// cannot undo the first: selected objects leave the selection and go to removed, others join it
// and go to added.
bool CRPntBuffer::bSelectInRect(int nMode, const CGRect& rect, CObArray& selection, CObArray& removed, CObArray& added,
                                bool bUseKindList) const {
  std::vector<CObject*> taken;
  std::vector<CObject*> partial;
  bool bAny = false;
  for (int i = 0; i < m_nUsed; ++i) {
    const CRPntBufItem& e = m_entries[static_cast<size_t>(i)];
    if (e.pObject == nullptr) continue;
    if (e.nKind == 19 || e.nKind == 28) continue;
    if (bUseKindList && !bPassesKindList(e.nKind)) continue;
    if (m_pfnFilter != nullptr && !m_pfnFilter(e, m_nFilterUser)) continue;
    CObject* pObject = e.pObject;
    if (nMode == 1 && std::find(taken.begin(), taken.end(), pObject) != taken.end()) continue;
    const int nClass =
        nClassifyInRect(e.nShape, false, rect.left, rect.top, rect.right, rect.bottom, e.P1, e.P2, e.centre, e.radius);
    if (nMode == 1) {
      if (nClass >= 1 && nClass <= 4) {
        taken.push_back(pObject);
        bAny = true;
      }
    } else if (nClass == 1) {
      vAddUnique(taken, pObject);
      bAny = true;
    } else {
      vAddUnique(partial, pObject);
    }
  }
  if (nMode != 1) {
    std::erase_if(taken, [&](CObject* p) { return std::find(partial.begin(), partial.end(), p) != partial.end(); });
  }
  for (CObject* pObject : taken) {
    const int nAt = selection.Find(pObject);
    if (nAt >= 0) {
      selection.RemoveAt(nAt);
      removed.Add(pObject);
    } else {
      selection.Add(pObject);
      added.Add(pObject);
    }
  }
  return bAny;
}

bool CRPntBuffer::bObjectsInRect(int nMode, const CGRect& rect, CObArray& selection) const {
  CObArray removed, added;
  return bSelectInRect(nMode, rect, selection, removed, added, false);
}

bool CRPntBuffer::bGetExtent(CGRect& extent) const {
  bool bAny = false;
  double left = 0, right = 0, top = 0, bottom = 0;
  const auto include = [&](double x, double y) {
    // The first point sets all four limits, so the zeros they start with never enter the extent.
    if (!bAny || x < left) left = x;
    if (!bAny || x > right) right = x;
    if (!bAny || y > top) top = y;
    if (!bAny || y < bottom) bottom = y;
    bAny = true;
  };
  for (int i = 0; i < m_nUsed; ++i) {
    const CRPntBufItem& e = m_entries[static_cast<size_t>(i)];
    if (e.nKind == 6 || e.nKind == 17 || e.nKind == 27) continue;
    switch (e.nShape) {
      case CRPntBufItem::kSegment:
      case CRPntBufItem::kMark:
        include(e.P1.x, e.P1.y);
        include(e.P2.x, e.P2.y);
        break;
      case CRPntBufItem::kCircle:
        include(e.centre.x - e.radius, e.centre.y - e.radius);
        include(e.centre.x + e.radius, e.centre.y + e.radius);
        break;
      case CRPntBufItem::kArc: {
        const double a1 = dGetDirection(e.centre, e.P1);
        const double a2 = dGetDirection(e.centre, e.P2);
        const double r = e.radius;
        // Each call pairs two extremes into a corner of the arc's bounding box, which need not lie
        // on the arc. A quarter from 0 to 90 degrees around (0, 0) with radius 10 gives (0, 0) and
        // (10, 10).
        include(e.centre.x + r * std::cos(dDegToRad(dLeftmostOfArc(a1, a2))),
                e.centre.y + r * std::sin(dDegToRad(dLowestOfArc(a1, a2))));
        include(e.centre.x + r * std::cos(dDegToRad(dRightmostOfArc(a1, a2))),
                e.centre.y + r * std::sin(dDegToRad(dHighestOfArc(a1, a2))));
        break;
      }
      default:
        break;
    }
  }
  if (!bAny) return false;
  extent = CGRect(left, top, right, bottom);
  return true;
}

void CRPntBuffer::vRotateAll(const CGPoint& centre, double dAngle) {
  // The stamps describe the entries before the turn; if kept, they would let vAppendKept take
  // rotated entries for the original ones.
  m_keptRuns.clear();
  m_lastKeptRuns.clear();
  for (int i = 0; i < m_nUsed; ++i) {
    CRPntBufItem& e = m_entries[static_cast<size_t>(i)];
    for (CGPoint* p : {&e.P1, &e.P2, &e.centre}) {
      CGPoint r = *p;
      vRotateAbout(centre, *p, dAngle, r);
      *p = r;
    }
  }
}

void vOrthoSnap(CDocument* pDoc, const CGPoint& a, const CGPoint& q, CGPoint& r) {
  r = q;
  if (!(nDocSnapFlags(pDoc) & SNAP_ORTHO)) return;
  const double dir = dGetDirection(a, q);
  // Steep directions align vertically, others horizontally, exactly 45 degrees included. From a =
  // (0, 0), q = (30, 100) lies at about 73 degrees and becomes (0, 100).
  if ((dir > 45.0 && dir < 135.0) || (dir > 225.0 && dir < 315.0)) {
    r.x = a.x;
  } else {
    r.y = a.y;
  }
}
