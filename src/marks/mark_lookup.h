// Finding trusses by their mark, design name and group, listing the distinct
// marks of a set of trusses and sorting marks naturally.
//
// Marks and design names compare without regard to case unless a function
// says otherwise; output arrays are appended to and never cleared. Natural
// order pads every run of digits on its left with "0" to three characters
// and then compares byte by byte with case, so A2 < A10 and upper-case
// letters come before lower-case ones.
#pragma once

#include <string>

#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;
class CRTruss;
class CVogDoc;

// The natural sort key of a mark or design name.
CString sNaturalKey(const CString& sText);
// The text with its case folded as marks compare without regard to case.
std::string sFolded(const CString& sText);

// Appends each truss's mark unless the list holds it already (the first
// spelling is kept). Null entries are skipped.
void vGetMarks(const CObArray& trusses, CStringArray& marks);
void vGetTrussesByMark(const CObArray& trusses, const CString& sMark, CObArray& out);
// Removes every truss of the mark, scanning from the end.
void vRemoveTrussesByMark(CObArray& trusses, const CString& sMark);
// The first truss whose mark (design name with bDesignName) equals the text;
// a group above 0 must match too, 0 or less matches every group.
CRTruss* pFindTrussByMark(const CString& sText, const CObArray& trusses, short nGroup = 0, bool bDesignName = false);
// The first truss of the document with the mark in exactly this group.
CRTruss* pFindTrussByMarkInGroup(CVogDoc& doc, const CString& sMark, short nGroup);
bool bContainsMark(const CObArray& trusses, const CString& sMark);
bool bContainsDesignName(const CObArray& trusses, const CString& sDesignName);
// Exactly one truss of the array has the truss's mark; false for a null truss.
bool bIsOnlyTrussOfMark(const CRTruss* pTruss, const CObArray& trusses);
// Per mark, the summed quantity of its first truss; 0 for a mark no truss carries.
void vGetQuantitiesOfMarks(const CStringArray& marks, const CObArray& trusses, CArray<WORD, WORD>& quantities);
void vSortStringArray(CStringArray& texts);
void vSortTrussesByDesignName(CObArray& trusses);
// Modes of vGetMarksInRange: marks up to the bound, from the bound, or every
// mark with the prefix.
inline constexpr short kMarksUpTo = 1;
inline constexpr short kMarksFrom = 2;
void vGetMarksInRange(const CObArray& trusses, const CString& sPrefix, CStringArray& marks, short nMode,
                      const CString& sBound);
// The distinct design names of the trusses in order of first appearance,
// compared with case.
void vGetVariants(const CObArray& trusses, CStringArray& variants);
// The first truss whose design name equals the text, compared with case.
CRTruss* pFindTrussByVariant(const CObArray& trusses, const CString& sDesignName);
// Appends the trusses whose design name equals the text without regard to case.
void vGetTrussesByVariant(const CObArray& trusses, const CString& sDesignName, CObArray& out);
// An existing mark equal to the text without regard to case, spelled as the
// trusses carry it; the text itself when none is.
CString sGetExistingMark(const CObArray& trusses, const CString& sText);
// Trusses with a design status among the document's selection, and the
// number of distinct marks selected.
// The sub-group texts of the trusses: each non-empty text once, in order,
// compared case-sensitively.
void vGetSubGroups(const CObArray& trusses, CStringArray& texts);
// Appends the trusses whose sub-group text is exactly the text.
void vGetTrussesOfSubGroup(const CObArray& trusses, const CString& sText, CObArray& out);
// Trusses without a sub-group text to the first array, the others to the second.
void vSplitBySubGroup(const CObArray& trusses, CObArray& without, CObArray& with);
int nCountSelectedDesigned(CVogDoc& doc);
int nCountSelectedWithStatus(CVogDoc& doc, short nStatus);
int nCountSelectedMarks(CVogDoc& doc);
