#include "marks/support_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/truss_frame.h"
#include "marks/design_supports.h"
#include "model/common_settings.h"
#include "truss/truss.h"

namespace {

// Beyond this size coordinates leave too little precision for the cells:
// such a project is walked whole.
constexpr double kSupportGridLargest = 1e8;
// A truss whose box spans more cells than this is tested by every search
// instead of being entered in each cell.
constexpr long long kSupportGridSpan = 64;
// Trusses appended after the grid was made are tested one by one until
// there are more than this plus an eighth of those in the grid.
constexpr int kSupportGridTail = 64;

// The scopes open on this thread, innermost last. Each holds the index of
// its own project for as long as its operation lasts.
thread_local std::vector<CRSupportSearchScope*> t_supportScopes;

}  // namespace

void CRPlanBox::vAdd(const CGPoint& p) {
  if (bEmpty) {
    x0 = x1 = p.x;
    y0 = y1 = p.y;
    bEmpty = false;
    return;
  }
  // A coordinate that is no number makes the box unusable, never smaller.
  if (!(p.x >= x0)) x0 = std::isnan(p.x) ? p.x : std::min(x0, p.x);
  if (!(p.x <= x1)) x1 = std::isnan(p.x) ? p.x : std::max(x1, p.x);
  if (!(p.y >= y0)) y0 = std::isnan(p.y) ? p.y : std::min(y0, p.y);
  if (!(p.y <= y1)) y1 = std::isnan(p.y) ? p.y : std::max(y1, p.y);
}

void CRPlanBox::vGrow(double d) {
  x0 -= d;
  y0 -= d;
  x1 += d;
  y1 += d;
}

bool CRPlanBox::bSameAs(const CRPlanBox& o) const {
  // NaN corners compare unequal, so an unusable box is always new.
  return bEmpty == o.bEmpty && x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
}

bool CRPlanBox::bUsable() const {
  for (const double v : {x0, y0, x1, y1})
    if (!std::isfinite(v) || std::fabs(v) > kSupportGridLargest) return false;
  return !bEmpty;
}

CRPlanBox boxGetPlanShape(const CRTruss& u) {
  CRPlanBox box;
  for (int e = 0; e < 2; ++e) {
    box.vAdd(u.m_pntEnd[e]);
    box.vAdd(pntGetOuterEnd(u, e));
    box.vAdd(pntGetOuterEndOnSide(u, e, -1));
    box.vAdd(u.pntGetSideEndLinked(-1, e, 1));
    for (const int nSide : {0, 2}) {
      box.vAdd(u.pntGetOutlineSideEnd(e, nSide));
      box.vAdd(u.pntGetSideEnd(-1, e, nSide));
    }
  }
  CGPoint rect[4];
  u.vGetEnclosingRect(rect);
  for (const CGPoint& p : rect) box.vAdd(p);
  // A post beside a truss counts within its thickness of the truss's line.
  const double dThickness = u.dGetThickness();
  box.vGrow(std::isnan(dThickness) ? dThickness : std::max(dThickness, 0.0));
  return box;
}

class CRSupportSearchScope::CIndex {
 public:
  explicit CIndex(CVogDoc& doc) : m_doc(doc) {}

  // The places in the truss list of the trusses whose plan shape boxes meet
  // the box, ascending.
  void vFind(const CRPlanBox& box, std::vector<int>& out) {
    vRefresh();
    out.clear();
    const int nSeen = static_cast<int>(m_trusses.size());
    if (m_bWalkAll || !box.bUsable()) {
      for (int i = 0; i < nSeen; ++i)
        if (m_trusses[i]) out.push_back(i);
      return;
    }
    ++m_nQuery;
    const auto vTake = [&](int i) {
      if (m_stamps[i] == m_nQuery) return;
      m_stamps[i] = m_nQuery;
      if (m_boxes[i].bMeets(box)) out.push_back(i);
    };
    if (m_nx > 0) {
      const int cx0 = std::clamp(static_cast<int>(std::floor((box.x0 - m_x0) / m_dCell)), 0, m_nx - 1);
      const int cx1 = std::clamp(static_cast<int>(std::floor((box.x1 - m_x0) / m_dCell)), 0, m_nx - 1);
      const int cy0 = std::clamp(static_cast<int>(std::floor((box.y0 - m_y0) / m_dCell)), 0, m_ny - 1);
      const int cy1 = std::clamp(static_cast<int>(std::floor((box.y1 - m_y0) / m_dCell)), 0, m_ny - 1);
      if (static_cast<long long>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > m_nGridded) {
        for (int i = 0; i < m_nGridded; ++i)
          if (m_trusses[i]) vTake(i);
      } else {
        for (int cy = cy0; cy <= cy1; ++cy)
          for (int cx = cx0; cx <= cx1; ++cx) {
            const int k = cy * m_nx + cx;
            for (int j = m_starts[k]; j < m_starts[k + 1]; ++j) vTake(m_items[j]);
          }
        for (const int i : m_wide) vTake(i);
      }
      // A truss that moved may sit in other cells now: its new box decides.
      for (const int i : m_moved) vTake(i);
    }
    for (int i = m_nGridded; i < nSeen; ++i)
      if (m_trusses[i]) vTake(i);
    std::sort(out.begin(), out.end());
  }

  // The place of the object in the truss list, -1 when it is not there.
  int nPlaceOf(const CObject* o) {
    vRefresh();
    const auto it = m_places.find(o);
    return it == m_places.end() ? -1 : it->second;
  }

  CRTruss* pAt(int i) const { return m_trusses[i]; }

  // The truss's box made again; one that changed is tested by every search.
  void vNoteChanged(const CRTruss& t) {
    // While the list is entered (a box being made may make an outline) the
    // box entered is the new one.
    if (m_bRefreshing || m_nGridded < 0) return;
    const auto it = m_places.find(&t);
    if (it == m_places.end()) return;
    const int i = it->second;
    const CRPlanBox box = boxGetPlanShape(t);
    if (box.bSameAs(m_boxes[i])) return;
    m_boxes[i] = box;
    if (!box.bUsable()) m_bWalkAll = true;
    if (i < m_nGridded && !m_bMoved[i]) {
      m_bMoved[i] = 1;
      m_moved.push_back(i);
    }
  }

 private:
  bool bSnapshotValid(const CRTrussAr& all) const {
    const int n = static_cast<int>(m_trusses.size());
    if (m_nGridded < 0 || all.GetSize() < n) return false;
    return n == 0 || (all.GetAt(0) == m_pFirst && all.GetAt(n - 1) == m_pLast);
  }

  void vRefresh() {
    const CRTrussAr* pAll = m_doc.pGetTrussAr();
    const int nAll = pAll ? pAll->GetSize() : 0;
    const int nLoose = nAll - m_nGridded + static_cast<int>(m_moved.size());
    if (!pAll || !bSnapshotValid(*pAll)) {
      vClear();
    } else if (nLoose > kSupportGridTail + m_nGridded / 8) {
      vClear();
    }
    m_bRefreshing = true;
    // Trusses not seen yet are entered in the tail.
    for (int i = static_cast<int>(m_trusses.size()); i < nAll; ++i) {
      CObject* o = pAll->GetAt(i);
      auto* t = dynamic_cast<CRTruss*>(o);
      m_trusses.push_back(t);
      m_boxes.push_back(t ? boxGetPlanShape(*t) : CRPlanBox());
      m_stamps.push_back(0);
      m_bMoved.push_back(0);
      m_places.emplace(o, i);
      if (t && !m_boxes.back().bUsable()) m_bWalkAll = true;
    }
    if (nAll > 0) {
      m_pFirst = pAll->GetAt(0);
      m_pLast = pAll->GetAt(nAll - 1);
    }
    if (m_nGridded < 0) vBuild();
    m_bRefreshing = false;
  }

  void vClear() {
    m_trusses.clear();
    m_boxes.clear();
    m_stamps.clear();
    m_places.clear();
    m_starts.clear();
    m_items.clear();
    m_wide.clear();
    m_moved.clear();
    m_bMoved.clear();
    m_bWalkAll = false;
    m_nGridded = -1;
    m_nx = m_ny = 0;
  }

  // The grid over every truss seen so far.
  void vBuild() {
    m_nGridded = static_cast<int>(m_trusses.size());
    if (m_bWalkAll) return;
    CRPlanBox all;
    int nTrusses = 0;
    for (int i = 0; i < m_nGridded; ++i)
      if (m_trusses[i]) {
        all.vAdd(CGPoint(m_boxes[i].x0, m_boxes[i].y0));
        all.vAdd(CGPoint(m_boxes[i].x1, m_boxes[i].y1));
        ++nTrusses;
      }
    if (nTrusses == 0) return;
    // About four trusses' boxes to a cell over the project's extent.
    const double dArea = std::max(all.x1 - all.x0, 1.0) * std::max(all.y1 - all.y0, 1.0);
    m_dCell = std::max(2 * std::sqrt(dArea / nTrusses), 1.0);
    m_x0 = all.x0;
    m_y0 = all.y0;
    m_nx = std::max(1, static_cast<int>(std::floor((all.x1 - all.x0) / m_dCell)) + 1);
    m_ny = std::max(1, static_cast<int>(std::floor((all.y1 - all.y0) / m_dCell)) + 1);
    const auto cells = [this](const CRPlanBox& b, int& cx0, int& cx1, int& cy0, int& cy1) {
      cx0 = std::clamp(static_cast<int>(std::floor((b.x0 - m_x0) / m_dCell)), 0, m_nx - 1);
      cx1 = std::clamp(static_cast<int>(std::floor((b.x1 - m_x0) / m_dCell)), 0, m_nx - 1);
      cy0 = std::clamp(static_cast<int>(std::floor((b.y0 - m_y0) / m_dCell)), 0, m_ny - 1);
      cy1 = std::clamp(static_cast<int>(std::floor((b.y1 - m_y0) / m_dCell)), 0, m_ny - 1);
      return static_cast<long long>(cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    };
    m_starts.assign(static_cast<size_t>(m_nx) * m_ny + 1, 0);
    int cx0 = 0, cx1 = 0, cy0 = 0, cy1 = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < m_nGridded; ++i) {
        if (!m_trusses[i]) continue;
        if (cells(m_boxes[i], cx0, cx1, cy0, cy1) > kSupportGridSpan) {
          if (pass == 0) m_wide.push_back(i);
          continue;
        }
        for (int cy = cy0; cy <= cy1; ++cy)
          for (int cx = cx0; cx <= cx1; ++cx) {
            const int k = cy * m_nx + cx;
            if (pass == 0)
              ++m_starts[k + 1];
            else
              m_items[m_fill[k]++] = i;
          }
      }
      if (pass == 0) {
        for (size_t k = 1; k < m_starts.size(); ++k) m_starts[k] += m_starts[k - 1];
        m_items.assign(m_starts.back(), 0);
        m_fill.assign(m_starts.begin(), m_starts.end() - 1);
      }
    }
    m_fill.clear();
  }

  CVogDoc& m_doc;
  // Per place in the truss list: the truss (null for another object), its box.
  std::vector<CRTruss*> m_trusses;
  std::vector<CRPlanBox> m_boxes;
  std::vector<unsigned> m_stamps;
  std::unordered_map<const CObject*, int> m_places;
  const void* m_pFirst = nullptr;
  const void* m_pLast = nullptr;
  // The places before this are in the grid; -1: no grid yet.
  int m_nGridded = -1;
  bool m_bWalkAll = false;
  double m_x0 = 0, m_y0 = 0, m_dCell = 1;
  int m_nx = 0, m_ny = 0;
  // Cell k holds m_items[m_starts[k] .. m_starts[k + 1]).
  std::vector<int> m_starts;
  std::vector<int> m_items;
  std::vector<int> m_fill;
  std::vector<int> m_wide;
  // Gridded trusses whose boxes changed since the grid was made.
  std::vector<int> m_moved;
  std::vector<char> m_bMoved;  // per place: in m_moved
  bool m_bRefreshing = false;
  unsigned m_nQuery = 0;
};

CRSupportSearchScope::CRSupportSearchScope(CVogDoc& doc) : m_doc(doc) {
  // An inner scope over the same project leaves the search to the outer one.
  for (const CRSupportSearchScope* s : t_supportScopes)
    if (&s->m_doc == &doc) return;
  m_pIndex = std::make_unique<CIndex>(doc);
  t_supportScopes.push_back(this);
}

CRSupportSearchScope::~CRSupportSearchScope() {
  if (!m_pIndex) return;
  t_supportScopes.erase(std::find(t_supportScopes.begin(), t_supportScopes.end(), this));
}

CRSupportSearchScope::CIndex* pSupportIndexOf(CVogDoc& doc) {
  for (CRSupportSearchScope* s : t_supportScopes)
    if (&s->m_doc == &doc) return s->m_pIndex.get();
  return nullptr;
}

namespace {

// vGetCandidateTrusses' rule: another truss, on the truss's layer unless
// common setting 164 lets every layer meet.
bool bSupportCandidateRule(bool bAllLayers, const CRTruss& t, const CRTruss* u) {
  return u && u != &t && (bAllLayers || u->nGetLayer() == t.nGetLayer());
}

// The places of the related objects in the truss list, ascending, each once.
void vRelatedPlaces(CVogDoc& doc, std::initializer_list<const CObject*> related, std::vector<int>& out) {
  for (const CObject* o : related)
    if (const int i = o ? nGetTrussPlace(doc, o) : -1; i >= 0) out.push_back(i);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace

void vGetCandidateTrussesNear(CVogDoc& doc, const CRTruss& t, const CRPlanBox& box,
                              std::initializer_list<const CObject*> related, CObArray& out) {
  CRSupportSearchScope::CIndex* pIndex = pSupportIndexOf(doc);
  if (!pIndex) {
    vGetCandidateTrusses(doc, t, out);
    return;
  }
  std::vector<int> places;
  pIndex->vFind(box, places);
  std::vector<int> linked;
  vRelatedPlaces(doc, related, linked);
  std::vector<int> merged;
  std::set_union(places.begin(), places.end(), linked.begin(), linked.end(), std::back_inserter(merged));
  const bool bAllLayers = doc.nGetCommonShort(kCommonShortAllLayersForTruss) != 0;
  for (const int i : merged)
    if (CRTruss* u = pIndex->pAt(i); bSupportCandidateRule(bAllLayers, t, u)) out.Add(u);
}

void vGetRelatedCandidates(CVogDoc& doc, const CRTruss& t, std::initializer_list<const CObject*> related,
                           CObArray& out) {
  std::vector<int> places;
  vRelatedPlaces(doc, related, places);
  const CRTrussAr* pAll = doc.pGetTrussAr();
  const bool bAllLayers = doc.nGetCommonShort(kCommonShortAllLayersForTruss) != 0;
  for (const int i : places)
    if (auto* u = dynamic_cast<CRTruss*>(pAll->GetAt(i)); bSupportCandidateRule(bAllLayers, t, u)) out.Add(u);
}

bool bSupportSearchOpen(CVogDoc& doc) { return pSupportIndexOf(doc) != nullptr; }

void vNoteTrussShapeChanged(CVogDoc& doc, const CRTruss& t) {
  if (CRSupportSearchScope::CIndex* pIndex = pSupportIndexOf(doc)) pIndex->vNoteChanged(t);
}

int nGetTrussPlace(CVogDoc& doc, const CObject* o) {
  if (CRSupportSearchScope::CIndex* pIndex = pSupportIndexOf(doc)) return pIndex->nPlaceOf(o);
  const CRTrussAr* pAll = doc.pGetTrussAr();
  for (int i = 0; pAll && i < pAll->GetSize(); ++i)
    if (pAll->GetAt(i) == o) return i;
  return -1;
}
