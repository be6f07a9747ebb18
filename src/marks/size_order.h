// Marks in the order of the size their trusses' exchange files give, for the
// send of marks by kind to the design program.
#pragma once

#include <functional>

#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;
class CRTruss;

// The size value a truss's exchange file gives (as an absolute value); false
// when the file gives none.
using KbiSizeReader = std::function<bool(const CRTruss& truss, double& dSize)>;

// Waits for the key of the exchange file that holds a truss's size, which the
// truss does not read yet: until then no truss gives a size.
bool bGetKbiSize(const CRTruss& truss, double& dSize);

// Orders the marks by the size of their first truss among the trusses (sizes
// within 0.1 count as equal), then by main type, sub-type and mark; a mark
// without a truss or without a size is removed.
void vSortMarksBySize(const CObArray& trusses, CStringArray& marks, const KbiSizeReader& read = bGetKbiSize);
