// The fixed-pitch lists of trusses for a plan text (the text dialog's
// tables), a grid printout's text cell and a page frame's field: the member
// stock list (the sections of the members of main type 5 with the stock
// lengths they are cut from), the truss count list (one line per mark with
// its pieces and plies), the joist list (one line per mark of the joists with
// quantity, section, height, profile, quality and length) and the scab list
// (the trusses that carry scabs). Design results come from the trusses'
// exchange files and their dimension records.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;
class CRTruss;

// The piece counts of the truss count list: count and plies, for marks whose
// pieces are all of one ply and for the others.
inline constexpr UINT kIdsCountListSinglePly = 61940;
inline constexpr UINT kIdsCountListPlies = 61941;

// Section lines of the trusses of main type 5 per sub-type, each with the
// stock lengths they are cut from (the stock column left empty with bWithoutStock).
CString sGetMemberStockList(CVogDoc& doc, const CObArray& trusses, bool bWithoutStock);
// One line per mark with its piece counts; with sizes also thickness, height and length.
CString sGetTrussCountList(CVogDoc& doc, const CObArray& trusses, bool bWithSizes);
// One line per mark of the plain joists (main type 2 sub-type 0 without a
// profile, and main type 1) or the profiled ones (main type 2 sub-type 0 with
// a profile, and sub-type 1); the page-frame variant switches to a
// fixed-pitch font and back.
CString sGetJoistList(CVogDoc& doc, const CObArray& trusses, bool bProfiled, bool bWithLength, bool bForFrame);
// The design names of the trusses that carry scabs, in the truss list's
// order when one is given, after the heading (empty without a plan view).
CString sGetScabList(CVogDoc& doc, const CObArray& trusses, const CStringArray* pListOrder, bool bWithHeading);

// Whether the member stock lists have a line to show.
bool bAnyOfMainType5(const CObArray& trusses);
// Whether every truss of the set is of main type 5 (true for none).
bool bAllOfMainType5(const CObArray& trusses);
// Whether the joist list of the kind (plain or profiled) has a line to show.
bool bHasJoistListEntries(CVogDoc& doc, const CObArray& trusses, bool bWithProfile);
// The trusses a joist list (profiled or not) has a line for, in list order before sorting.
void vGetJoistListCandidates(CVogDoc& doc, const CObArray& trusses, bool bProfiled, CObArray& out);

// The members' scab test: some member, neither of kind 15 nor 20 nor of
// section code 7, lies more than 1 off the truss plane at its first outline point.
bool bTrussHasScab(CVogDoc& doc, const CRTruss& truss);

// Stock texts of a truss's exchange file: the stock lengths of its member
// ("(a+b)" when cut from several), and those of the pieces of one dimension kind.
CString sGetStockText(CVogDoc& doc, const CRTruss& truss);
CString sGetStockTextOfKind(CVogDoc& doc, const CRTruss& truss, int nKind);
// Orders stock texts by their total length, single lengths before combined
// ones of the same total.
void vSortStockTexts(CStringArray& texts);
