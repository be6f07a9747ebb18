// The load section of a truss's exchange file: the spacing, the tank load of
// the UK codes, the dead-load and live-load lists and the inner joist and
// gable wind keys. A list still in its default form goes out in its short
// form, one key per default load, and is not read back; once the design
// program has taken it over it travels as a counted list of items.
//
// Items the design program gives back are checked: a count beyond the limit
// of a list, an item with too few fields or a field that is no number is
// skipped (and logged), never taken as a zero.
#pragma once

#include "platform/tstring.h"

class CRDeadLoad;
class CRKbiSession;
class CRLiveLoad;
class CRTruss;
class CVogDoc;

// Key "Factor" of section "Dead" of the project's design-code file is 1.
bool bDeadFactorKey(const CVogDoc* pDoc);
// The design-code file's [Code] "DeadUplift" and [WindLoad] "GableWind" are not 0.
bool bDeadUplift(const CVogDoc* pDoc);
bool bGableWind(const CVogDoc* pDoc);

// The dead-load list's keys in the load section (writing: only an active
// list). Reading replaces the records by the items of the list form; a list
// still in its default form keeps its records (the file holds no items for it).
void vExchangeDeadLoads(CRDeadLoad& list, bool bFactorKey, CRKbiSession* pWrite, const CString& sPath);
// The live-load list's keys; nOldFlag is the flag the design program gave
// for items without one (-1 or 0: none).
void vExchangeLiveLoads(CRLiveLoad& list, int nOldFlag, CRKbiSession* pWrite, const CString& sPath);
// The load section of the truss.
void vExchangeLoads(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath);
