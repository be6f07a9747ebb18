#include "exchange/crossing_index.h"

#include <algorithm>
#include <cmath>

#include "exchange/truss_frame.h"
#include "platform/collections.h"
#include "truss/truss.h"

namespace {

// Cells of 2 m: a truss's outer line covers a few of them.
constexpr double kCell = 2000;
// A box of more cells than this is not filed cell by cell.
constexpr int64_t kMostCells = 4096;
// Lines meeting within the crossing test's tolerance still share a cell.
constexpr double kPad = 1;

}  // namespace

uint64_t CRCrossingIndex::nKey(int64_t x, int64_t y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

bool CRCrossingIndex::bCellsOf(double xMin, double yMin, double xMax, double yMax, Cells& cells) {
  for (const double d : {xMin, yMin, xMax, yMax})
    if (!std::isfinite(d) || std::fabs(d) > 1e12) return false;
  cells.x0 = static_cast<int64_t>(std::floor((xMin - kPad) / kCell));
  cells.y0 = static_cast<int64_t>(std::floor((yMin - kPad) / kCell));
  cells.x1 = static_cast<int64_t>(std::floor((xMax + kPad) / kCell));
  cells.y1 = static_cast<int64_t>(std::floor((yMax + kPad) / kCell));
  return (cells.x1 - cells.x0 + 1) * (cells.y1 - cells.y0 + 1) <= kMostCells;
}

CRCrossingIndex::CRCrossingIndex(const CObArray& trusses) : m_pArray(&trusses) {
  for (int i = 0; i < trusses.GetSize(); ++i) {
    const auto* t = dynamic_cast<const CRTruss*>(trusses[i]);
    m_objects.push_back(trusses[i]);
    m_trusses.push_back(t);
    m_lines.push_back(t ? CGLine(pntGetOuterEnd(*t, 0), pntGetOuterEnd(*t, 1)) : CGLine());
    if (!t) continue;
    m_positions.emplace(t, i);
    CString sKey = t->sGetDesignName();
    sKey.MakeUpper();
    m_designs[sKey.str()].push_back(i);
    if (t->m_nMainType == kMainTypeWindBrace) m_beams.push_back(i);
    const CGLine& l = m_lines.back();
    Cells c{};
    if (!bCellsOf(std::min(l.m_pntStart.x, l.m_pntEnd.x), std::min(l.m_pntStart.y, l.m_pntEnd.y),
                  std::max(l.m_pntStart.x, l.m_pntEnd.x), std::max(l.m_pntStart.y, l.m_pntEnd.y), c)) {
      m_wide.push_back(i);
      continue;
    }
    for (int64_t x = c.x0; x <= c.x1; ++x)
      for (int64_t y = c.y0; y <= c.y1; ++y) m_cells[nKey(x, y)].push_back(i);
  }
}

int CRCrossingIndex::nFind(const void* pObject) const {
  const auto it = m_positions.find(pObject);
  return it == m_positions.end() ? -1 : it->second;
}

const std::vector<int>& CRCrossingIndex::OfDesign(const CString& sDesignName) const {
  static const std::vector<int> kNone;
  CString sKey = sDesignName;
  sKey.MakeUpper();
  const auto it = m_designs.find(sKey.str());
  return it == m_designs.end() ? kNone : it->second;
}

bool CRCrossingIndex::bBuiltFrom(const CObArray& trusses) const {
  // The same array of the same size, with the same first and last objects:
  // the trusses stand still while a batch writes their files, so one added
  // or removed shows here without comparing every object.
  if (&trusses != m_pArray || trusses.GetSize() != nGetSize()) return false;
  return m_objects.empty() || (trusses[0] == m_objects.front() && trusses[trusses.GetSize() - 1] == m_objects.back());
}

void CRCrossingIndex::vCandidates(const CGLine& line, std::vector<int>& out) const {
  Cells c{};
  const bool bFiled =
      bCellsOf(std::min(line.m_pntStart.x, line.m_pntEnd.x), std::min(line.m_pntStart.y, line.m_pntEnd.y),
               std::max(line.m_pntStart.x, line.m_pntEnd.x), std::max(line.m_pntStart.y, line.m_pntEnd.y), c);
  const size_t nFirst = out.size();
  if (!bFiled) {
    // A line over too many cells: every truss is a candidate.
    for (int i = 0; i < nGetSize(); ++i)
      if (m_trusses[static_cast<size_t>(i)]) out.push_back(i);
    return;
  }
  for (int64_t x = c.x0; x <= c.x1; ++x)
    for (int64_t y = c.y0; y <= c.y1; ++y)
      if (const auto it = m_cells.find(nKey(x, y)); it != m_cells.end())
        out.insert(out.end(), it->second.begin(), it->second.end());
  out.insert(out.end(), m_wide.begin(), m_wide.end());
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(nFirst), out.end());
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(nFirst), out.end()), out.end());
}
