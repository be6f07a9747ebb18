// Picking trusses out of an array or the current project: by kind, design
// name, id, layer and length, by what the active plan window shows, and by
// the scope code that printing and the list use (0 every truss, 1 the shown
// ones, 2 the selected ones, 3 one group; only trusses with an exchange file).
//
// Results are appended to the output arrays; null entries are skipped. A
// negative sub-type matches every sub-type.
#pragma once

#include "model/obarray.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CRLayers;
class CRTruss;
class CVogDoc;

// Scope codes of vGetTrussesInScope.
enum ETrussScope : short { kScopeAll = 0, kScopeShown = 1, kScopeSelected = 2, kScopeGroup = 3 };

void pGetTrussesOfType(const CObArray& trusses, short nMain, short nSub, CObArray& out);
// The index of the last truss of the kind; -1 when none.
int nFindLastOfType(const CObArray& trusses, short nMain, short nSub);
// Only -1 is the sub-type wildcard here.
void vRemoveTrussesOfType(CObArray& trusses, short nMain, short nSub);
// The first truss of each design name (compared with case).
void vGetOneTrussPerVariant(const CObArray& trusses, CObArray& out);
// The trusses whose plan length is within 1 of the reference's.
void vGetTrussesOfSameLength(const CObArray& trusses, const CRTruss& reference, CObArray& out);
CRTruss* pFindTrussById(const CObArray& trusses, int nId);
// Clears the output, then the document's trusses on the layer.
bool bGetTrussesOnLayer(CVogDoc& doc, int nLayer, CObArray& out);
// Drops every entry that is not in the document's truss array.
void vKeepDocumentTrusses(CVogDoc& doc, CObArray& objects);
// Whether the document's active window shows the object (its layer).
bool bIsShownInActiveWindow(CVogDoc& doc, CObject* pObject);
// Appends the objects of the input the active window shows, in order.
void vFilterVisible(CVogDoc& doc, const CObArray& objects, CObArray& out);
// The document's trusses with a design file in the scope (selected, shown, of the group, all), and their marks.
void vGetTrussesInScope(CVogDoc& doc, short nScope, CObArray& out, short nGroup);
void vGetMarksInScope(CVogDoc& doc, short nScope, CStringArray& marks, short nGroup);
// Some trusses of the mark are shown and others not (display item 26 off).
bool bMarkHasMixedVisibility(CVogDoc* pDoc, const CString& sMark);
// The trusses of the mark do not all carry the first one's sub-group text
// (compared exactly); false without a document or for fewer than two trusses.
bool bMarkHasMixedSubGroups(CVogDoc* pDoc, const CString& sMark);
// Main type 8, 10 or 11, or main type 5 with sub-type 15 to 18.
bool bIsFloorType(short nMain, short nSub);
// The type index names a floor type of the project's formats.
bool bIsFloorTypeIndex(CVogDoc& doc, int nTypeIndex);
// Whether new trusses of the type are offered (the project's formats, else
// the workstation's, also without a project).
bool bIsTrussTypeActive(CVogDoc* pDoc, short nGroup, short nEntry);
