// The design order by load transfer: trusses that carry others are designed
// after the trusses they carry, because the design program needs the carried
// trusses' reactions first. Trusses that take part in a loop of load transfer
// are listed to be designed again.
//
// It walks the load-transfer trees of the loads (who hands load to whom) and
// names trusses by mark or by design name, so it lives above both.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

// The trusses (extended by one truss per variant of their marks when marks
// are linked into variants) in design order: their design names are appended
// to the order list, and the design names to design again to the repeat list.
void vGetDesignOrder(CVogDoc& doc, std::vector<CRTruss*>& trusses, CStringArray& order, CStringArray& repeat);
// The designs that must be designed again together with the trusses: only the
// repeat list of the design order. Nothing for an empty list.
void vGetDesignDependents(CVogDoc& doc, const std::vector<CRTruss*>& trusses, CStringArray& dependents);

// The "OK" acknowledgement of the design program in the truss's exchange file
// (section "Load_Trans"), 0 without one.
int nGetLoadTransOk(CVogDoc& doc, const CRTruss& truss);

// Installs the design order for the design jobs. Idempotent.
void vInstallDesignOrderServices();
