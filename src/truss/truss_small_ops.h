// Small operations on a truss that the exchange, the marks and the loads
// share: the production texts by number, links to another truss, the attic
// end types and room size, the chamfer side switched by hand, and the items
// of the strongback list.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "platform/tstring.h"

class CGPointArray;
class CRTruss;
class CVogDoc;
class CStringArray;
struct CRStrongbackData;

// The production texts by their numbers 15 to 21; another number reads
// empty and sets nothing.
CString sGetProdText(const CRTruss& truss, int nNumber);
void vSetProdText(CRTruss& truss, int nNumber, const CString& sText);
// A link of either end of the truss is in use and links to the other truss.
bool bLinksTo(const CRTruss& truss, const CRTruss& other);
// The attic end type chosen for an end (kept as the dormer-type pair).
int nGetEndType(const CRTruss& truss, int nEnd);
// The second size of the attic room.
double dGetRoomSize2(const CRTruss& truss);
// The sub-group text: the free text stored with the truss that splits the
// trusses of one mark apart for quantities.
CString sGetSubGroup(const CRTruss& truss);
// The chamfer mode switched by hand: 1 becomes 0, any other value 1; a
// change of side on a truss without the chamfer flag is marked as the user's.
void vToggleChamferMode(CRTruss& truss);
// The value that switch turns (-1 unset, 0, 1).
int nGetToggleValue(const CRTruss& truss);

// The items of the "SB" list (kept with the strongback records' reading and writing): every record as
// "along,height,state" ("%.2f,%.2f,%d").
void vGetStrongbackItems(const std::vector<CRStrongbackData>& records, const CGPoint& origin, double dDirection,
                         CStringArray& items);
// The name of that list.
CString sStrongbackListName();

// The plan outline of the truss's ladder, four points appended: a ladder
// truss (main type 6) by its project ladder record, a truss carrying a ladder
// by its ladder width on the side the ladder lies; nothing for other trusses.
void vGetLadderOutline(const CRTruss& truss, CVogDoc& doc, CGPointArray& out);
// Whether chamfers are switched on for a kind under the project's settings:
// the kinds whose placement edges apply are those chamfered.
bool bChamferApplies(const CRTruss& truss, const CVogDoc* pDoc, short nMain, short nSub);
// The truss has a chamfer and chamfers apply to its kind in the project;
// the text "1" or "0" of it.
bool bChamferOn(const CRTruss& truss, const CVogDoc* pDoc);
CString sChamferOnText(const CRTruss& truss, const CVogDoc* pDoc);
