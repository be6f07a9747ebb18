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
// A total shared out over trusses by their plies: whole rounds of plies from
// the largest ply number down, the rest one by one. Count overrides of a list
// of more than one truss are the shares themselves.
std::vector<int> QuantityShares(const CObArray& trusses, int nTotal);
// Appends the trusses of a group (a basic truss counts in every group).
void vGetTrussesOfGroup(const CObArray& trusses, short nGroup, CObArray& out);
// Trusses whose quantity is tied to the plan take their mark's count.
void vUpdateLockedQuantities(CVogDoc& doc, const CObArray& trusses);
// The quantity of the trusses of one mark in one group; -1 for a negative quantity.
int nGetGroupQuantity(CVogDoc& doc, const CObArray& trusses);
// The total quantity of trusses of one mark over the groups in use.
int nGetTotalQuantity(CVogDoc& doc, const CObArray& trusses);
