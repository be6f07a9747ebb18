// Giving trusses new marks: a fresh mark shared by a group, one per mark of a
// set of groups, one for a design name; the ladder counts and C/C spacings
// that follow a mark; and trusses computed by another mark's design given a
// mark and design files of their own.
#pragma once

#include <vector>

#include "model/obarray.h"
#include "platform/tstring.h"

class CVogDoc;

// One fresh mark (among the document's truss array) for the first truss's type on every truss.
void vGiveGroupMark(CVogDoc& doc, const CObArray& trusses);
// The trusses of all groups together; each of their marks gets a fresh common one.
void vRenumberMarksOfGroups(CVogDoc& doc, const std::vector<CObArray>& groups);
// The trusses of the design name get one fresh mark, which is returned; empty
// when no truss has the design name.
CString sRenameVariant(const CObArray& trusses, const CString& sDesignName, CVogDoc& doc);
// Before the trusses take the new mark: the ladder counts of the marks they
// leave drop by one per laddered truss (not below 0), and they and the new
// mark's trusses take the new mark's count plus those trusses.
void vMoveLadderCounts(CVogDoc& doc, const CObArray& trusses, const CString& sNewMark);
// Every truss takes the largest C/C value of the array.
void vEqualizeCC(const CObArray& trusses);
// Trusses whose design name is not their mark get, per design name, a fresh
// mark with copies of the design's exchange file and of their old mark's
// project file; a design file no truss uses any more goes. A project that was
// never saved has no folder to copy into: nothing is done.
void vSeparateSharedDesigns(CVogDoc& doc, const CObArray& trusses);
