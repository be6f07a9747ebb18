// Quantities of marks: counting the trusses of a mark, sharing a mark's
// quantity out over its trusses by their plies, and the total quantity of a
// set of trusses over the project's groups.
#pragma once

#include <vector>

#include "platform/tstring.h"

class CObArray;
class CRTruss;
class CVogDoc;

// The summed counts (plies, or a basic truss's count) of the mark's trusses;
// a group above 0 counts that group only.
int nSumCountsOfMark(const CObArray& trusses, const CString& sMark, short nGroup);
// The total quantity of one mark handed out over its placed trusses, in
// whole plies where it can, and the pieces that fall to one design. The
// trusses are not owned; one distribution serves one computation.
class CRQuantityDist {
 public:
  // Reads every truss's ply count (a basic truss's count).
  explicit CRQuantityDist(const CObArray* pTrusses);
  // Whole rounds of plies from the largest ply count down, while the total
  // covers a round; the rest to the one-ply trusses one pass at a time, or,
  // without any, min(plies, rest) each. Count overrides of a list of more
  // than one truss are the counts themselves.
  void vDistribute(int nTotal);
  // The counts of the trusses of t's design name (any case); with
  // bSameGroup of t's sub-group only (any case); with bVisibleOnly of the
  // trusses the active window shows only. 0 before the distribution.
  int nSumForDesign(const CRTruss* t, bool bSameGroup, bool bVisibleOnly) const;
  // The count handed to t; 0 for a truss not in the list.
  int nGetCountOf(const CRTruss* t) const;
  const std::vector<int>& Counts() const { return m_counts; }

 private:
  const CObArray* m_pTrusses;
  std::vector<int> m_plies;
  std::vector<int> m_counts;
};

// The counts of a distribution of the total over the trusses.
std::vector<int> QuantityShares(const CObArray& trusses, int nTotal);
// Appends the trusses of a group (a basic truss counts in every group).
void vGetTrussesOfGroup(const CObArray& trusses, short nGroup, CObArray& out);
// Trusses whose quantity is tied to the plan take their mark's count.
void vUpdateLockedQuantities(CVogDoc& doc, const CObArray& trusses);
// The quantity of the trusses of one mark in one group; -1 for a negative quantity.
int nGetGroupQuantity(CVogDoc& doc, const CObArray& trusses);
// The total quantity of trusses of one mark over the groups in use.
int nGetTotalQuantity(CVogDoc& doc, const CObArray& trusses);

// The counts of the mark's trusses (any case) in the document's combined
// list: with bAllLayers every truss, else those the active window shows;
// with a current group (above -1) plain trusses of that group only and basic
// trusses with their count for it (not 0).
int nCountMarkInScope(CVogDoc& doc, const CString& sMark, bool bAllLayers, int nCurrentGroup);

// The part of the truss's mark quantity that falls to its design name (the
// shares of the mark's trusses of that name; with bSameSubGroup only those of
// the truss's sub-group, any case; with bShownOnly only those the active
// window shows); -1 for a negative quantity.
int nGetVariantQuantity(CVogDoc& doc, const CRTruss& truss, bool bSameSubGroup, bool bShownOnly);
// One truss per variant of the truss's mark takes the quantity.
void vSetVariantQuantities(CVogDoc& doc, CRTruss& truss, int nQuantity);
// Before a basic truss's plies change: its count override follows the plies,
// and its variants' quantity changes by as much.
void vScaleCountOverride(CVogDoc& doc, CRTruss& truss, int nNewPlies);
// One array per group 1 to n appended, or one of all trusses for n of 0 or less.
void vSplitByGroups(int nGroups, const CObArray& trusses, std::vector<CObArray>& out);
