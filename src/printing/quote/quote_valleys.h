// The valley trusses of a quotation in run sets: a run is the valley trusses
// parallel to its first truss that end within 100 of the roof line that truss
// stands on, so that a valley's jack trusses are priced and exported together.
#pragma once

#include <vector>

#include "platform/collections.h"

class CRTruss;
class CVogDoc;

using CRValleySet = std::vector<CRTruss*>;

// The valley trusses (main type 0, sub-type 4) of the list, in order, each in
// one set: runs first, in the order their first trusses come; then each truss
// no run took in a set of its own.
void vBuildQuoteValleySets(CVogDoc& doc, const CObArray& trusses, std::vector<CRValleySet>& sets);
