// Marks as prefix, number and suffix (T12a: T, 12, a): splitting, stepping
// a number or a letter with carry, and whether a renaming of marks is allowed.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;

// The number is the mark's last run of decimal digits, the suffix what
// follows it and the prefix what precedes it; a mark without digits takes
// its last character as the number.
void vSplitLitt(const CString& sMark, CString& sPrefix, CString& sNumber, CString& sSuffix);
bool bHasDigit(const CString& sText);
// A number part's next value: the integer plus one, or the last letter
// advanced (z to a, Z to A, without carry); an empty part stays empty.
CString sNextNumber(const CString& sNumber);
// Integer below 2, or empty, or a last letter a or A.
bool bIsFirstNumber(const CString& sNumber);
// The mark with its number moved by the step (T09 + 1 = T10), or its last
// letter moved with carry when it has no digit (Az + 1 = Ba).
CString sShiftLitt(const CString& sMark, int nStep);
// Adds the step to the character at the position; a letter that runs past its
// alphabet wraps and carries one into the position before it, and a carry past
// the first character puts a new first letter in front.
void vAddToLetters(CString& sText, int nStep, int nPos);
// How many entries equal the text without regard to case.
short nCountText(const CString& sText, const CStringArray& texts);
// Whether old marks may become the new marks (index by index) among the
// trusses: no old mark twice, and a new mark already carried by a truss must
// itself be one of the old marks and be given only once.
bool bValidRenaming(const CStringArray& oldMarks, const CStringArray& newMarks, const CObArray& trusses);
