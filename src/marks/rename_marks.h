// Renaming marks with everything stored under them, and applying the result
// of an identical-truss search.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;
class CRFindMatching;
class CRMatchAr;
class CRTrussLinks;
class CVogDoc;

// Renames old mark i to new mark i (lists of equal length): the trusses'
// marks, the "VERSION" entries of the project's "general.kbi" and the design
// files of each mark move with it, through temporary marks so that marks may
// be exchanged. Asks first when a mark's trusses have design files and when
// files of an unused new mark exist; false when the user declined (nothing
// changed) or a new mark cannot name a file in the project folder.
bool bCheckTrussFiles(CVogDoc& doc, const CStringArray& oldMarks, const CStringArray& newMarks);
// The marks with the prefix whose number is the freed mark's or above move
// down by one, for each freed mark from the last.
void vCloseMarkGaps(CVogDoc& doc, const CStringArray& freed);
// Offers to delete the design files of freed marks that have a project file.
void vAskDeleteFreedDesignFiles(CVogDoc& doc, const CStringArray& freed);
// The finder's matches applied: each matched truss takes the mark it equals;
// of the marks the matched trusses had, those no truss carries any more offer
// to drop their design files, and the marks above them close up.
void vApplyMatchesFreeingMarks(CVogDoc& doc, CRFindMatching& finder, const CRMatchAr& matches);
// Appends each mark shifted by the step (its number part moved by nStep).
void vShiftMarks(const CStringArray& marks, int nStep, CStringArray& out);
// The truss lists of every window on the document are built anew.
void vUpdateListViews(CVogDoc& doc);
// Matches the trusses among the others without asking: matched trusses take
// the mark they equal, the marks that fell free lose their files (asked), the
// marks above them close up and the truss lists are built anew.
void vApplyTrussMatching(CVogDoc& doc, const CObArray& trusses, const CObArray& others);
