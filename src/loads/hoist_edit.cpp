/*
 * Reduces a list of hoist lines to the values they share and writes an edited set of values back
 * into lines. An empty optional carries the same meaning both ways: SharedHoistValues leaves one
 * where the lines disagree, and vApplyHoistEdit passes over it, so a mixed property keeps its
 * differing values. Writing works on two lists, the selection itself and the wider one from
 * vChainsOf. The lines are changed in place, and nothing here starts a recalculation.
 */
#include "loads/hoist_edit.h"

#include <algorithm>
#include <cmath>

#include "loads/hoist_line.h"

namespace {

// Compares exactly with ==, which suits names, codes and flags; measured values go through
// AgreedReal instead.
template <class T, class Get>
std::optional<T> Agreed(const std::vector<CRHoistLoadLine*>& lines, Get get) {
  // front() on an empty vector is undefined, so an empty list has to leave here, as undetermined.
  if (lines.empty()) return std::nullopt;
  const T first = get(*lines.front());
  for (const CRHoistLoadLine* p : lines)
    if (!(get(*p) == first)) return std::nullopt;
  return first;
}

// The getter is a plain function pointer, so a lambda passed here must not capture anything.
std::optional<double> AgreedReal(const std::vector<CRHoistLoadLine*>& lines, double (*get)(const CRHoistLoadLine&)) {
  if (lines.empty()) return std::nullopt;
  const double first = get(*lines.front());
  // The tolerance is measured from the first line, not between neighbours: 10.000, 10.008 and
  // 9.993 agree on 10.000 although the last two lie 0.015 apart.
  for (const CRHoistLoadLine* p : lines)
    if (std::fabs(get(*p) - first) > 0.01) return std::nullopt;
  return first;
}

}  // namespace

CRHoistLineEdit SharedHoistValues(const std::vector<CRHoistLoadLine*>& lines) {
  CRHoistLineEdit e;
  e.sName = Agreed<CString>(lines, [](const CRHoistLoadLine& l) { return l.sName; });
  e.nTextAlong = Agreed<short>(lines, [](const CRHoistLoadLine& l) { return l.nTextAlong; });
  e.nTextAcross = Agreed<short>(lines, [](const CRHoistLoadLine& l) { return l.nTextAcross; });
  // The codes are widened to int for the edit structure; vApplyHoistEdit casts them back to the
  // width of the line's field.
  e.nSide = Agreed<int>(lines, [](const CRHoistLoadLine& l) { return static_cast<int>(l.nSide); });
  e.nKind = Agreed<int>(lines, [](const CRHoistLoadLine& l) { return static_cast<int>(l.nKind); });
  e.nLineType = Agreed<int>(lines, [](const CRHoistLoadLine& l) { return static_cast<int>(l.m_nLineType); });
  e.nThickness = Agreed<int>(lines, [](const CRHoistLoadLine& l) { return static_cast<int>(l.m_nThickness); });
  e.dShare = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.dShare; });
  e.dSpacing = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.dGetSpacing(); });
  e.dStartX = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.m_pntStart.x; });
  e.dStartY = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.m_pntStart.y; });
  e.dEndX = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.m_pntEnd.x; });
  e.dEndY = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.m_pntEnd.y; });
  e.dIntensityStart = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.lvStart.d3; });
  e.dIntensityEnd = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.lvEnd.d3; });
  e.bFullShareStart = Agreed<bool>(lines, [](const CRHoistLoadLine& l) { return l.bFullShareStart; });
  e.bFullShareEnd = Agreed<bool>(lines, [](const CRHoistLoadLine& l) { return l.bFullShareEnd; });
  // Both point loads are taken from the start triple; of the end triple just d3 is compared.
  e.dPointLoad1 = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.lvStart.d1; });
  e.dPointLoad2 = AgreedReal(lines, [](const CRHoistLoadLine& l) { return l.lvStart.d2; });
  return e;
}

std::vector<CRHoistLoadLine*> vChainsOf(const std::vector<CRHoistLoadLine*>& selected, const CObArray& projectLines) {
  const auto groups = vGroupHoistLinesByName(projectLines);
  std::vector<CRHoistLoadLine*> out;
  // Keeps the order of first appearance and drops repeats, so selecting two lines of one chain
  // adds that chain once. The search is linear in the lines gathered so far.
  const auto add = [&](CRHoistLoadLine* p) {
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  for (CRHoistLoadLine* pSel : selected) {
    bool bFound = false;
    for (const auto& g : groups)
      for (int i = 0; i < g->GetSize() && !bFound; ++i)
        if (g->pGetLine(i) == pSel) {
          for (int k = 0; k < g->GetSize(); ++k) add(g->pGetLine(k));
          bFound = true;
        }
    // A selected line that none of the groups holds still has to receive the edit.
    if (!bFound) add(pSel);
  }
  return out;
}

void vApplyHoistEdit(const CRHoistLineEdit& e, const std::vector<CRHoistLoadLine*>& selected,
                     const CObArray& projectLines) {
  // The chains must be gathered before the name is written below: groups form by equal names, so a
  // renamed selection would no longer lead to the rest of its old chain.
  const std::vector<CRHoistLoadLine*> chains = vChainsOf(selected, projectLines);
  const auto each = [](const std::vector<CRHoistLoadLine*>& lines, auto fn) {
    for (CRHoistLoadLine* p : lines) fn(*p);
  };
  if (e.sName && !e.sName->IsEmpty()) each(selected, [&](CRHoistLoadLine& l) { l.sName = *e.sName; });
  if (e.nTextAlong) each(selected, [&](CRHoistLoadLine& l) { l.nTextAlong = *e.nTextAlong; });
  if (e.nTextAcross) each(selected, [&](CRHoistLoadLine& l) { l.nTextAcross = *e.nTextAcross; });
  if (e.nSide) each(chains, [&](CRHoistLoadLine& l) { l.nSide = static_cast<WORD>(*e.nSide); });
  if (e.nKind) each(chains, [&](CRHoistLoadLine& l) { l.nKind = static_cast<WORD>(*e.nKind); });
  if (e.nLineType) each(chains, [&](CRHoistLoadLine& l) { l.m_nLineType = static_cast<short>(*e.nLineType); });
  if (e.nThickness) each(chains, [&](CRHoistLoadLine& l) { l.m_nThickness = static_cast<short>(*e.nThickness); });
  if (e.dShare) each(chains, [&](CRHoistLoadLine& l) { l.dShare = *e.dShare; });
  if (e.dSpacing) each(chains, [&](CRHoistLoadLine& l) { l.dSpacing = *e.dSpacing; });
  // x and y are separate optionals: lines starting at (0, 5) and (0, 9) agree on x alone, and each
  // keeps its own y.
  if (e.dStartX) each(selected, [&](CRHoistLoadLine& l) { l.m_pntStart.x = *e.dStartX; });
  if (e.dStartY) each(selected, [&](CRHoistLoadLine& l) { l.m_pntStart.y = *e.dStartY; });
  if (e.dIntensityStart) each(chains, [&](CRHoistLoadLine& l) { l.lvStart.d3 = *e.dIntensityStart; });
  // The condition asks whether a value is present, not whether it is true; a determined false is
  // written too, as is a determined zero among the numbers.
  if (e.bFullShareStart) each(chains, [&](CRHoistLoadLine& l) { l.bFullShareStart = *e.bFullShareStart; });
  if (e.dEndX) each(selected, [&](CRHoistLoadLine& l) { l.m_pntEnd.x = *e.dEndX; });
  if (e.dEndY) each(selected, [&](CRHoistLoadLine& l) { l.m_pntEnd.y = *e.dEndY; });
  if (e.dIntensityEnd) each(chains, [&](CRHoistLoadLine& l) { l.lvEnd.d3 = *e.dIntensityEnd; });
  if (e.bFullShareEnd) each(chains, [&](CRHoistLoadLine& l) { l.bFullShareEnd = *e.bFullShareEnd; });
  if (e.dPointLoad1) each(chains, [&](CRHoistLoadLine& l) { l.lvStart.d1 = *e.dPointLoad1; });
  if (e.dPointLoad2) each(chains, [&](CRHoistLoadLine& l) { l.lvStart.d2 = *e.dPointLoad2; });
}
