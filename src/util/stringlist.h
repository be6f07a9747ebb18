// Taking texts apart into lists, putting lists together, replacing and finding
// text, and sorting short lists. Settings values (";" or "|" lists), INI lists,
// macro arguments and the printout text lists all go through these. No state.
//
// Comparisons are byte-wise (code-point order) unless a function says case is
// ignored; then both texts are compared lower-cased.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

// Appends the pieces between occurrences of the separator; the rest after the
// last separator is always appended, even when empty ("a;" gives "a" and "").
// An empty separator appends the whole text as one piece.
void vSplitString(const CString& text, const CString& separator, CStringArray& pieces);
// Appends the pieces between separators with blanks (spaces only) trimmed; a
// separator at the very end adds nothing, and a blank text appends nothing.
void vTokenize(const CString& text, char separator, CStringArray& pieces, BOOL bClear);
// Part n (from 0) of a "|"-separated list; empty past its end.
CString sListPart(const CString& sList, int n);
CString sJoinStrings(const CStringArray& items, const CString& separator);
// Removes every occurrence of the character from the end of the text.
void vTrimRightChar(CString& text, CString::XCHAR ch);
// Every occurrence replaced, left to right; the replacement is not searched again.
CString sReplaceText(const CString& text, const CString& find, const CString& replacement);
CString sReplaceFirst(const CString& text, const CString& find, const CString& replacement);
// Every occurrence replaced with case ignored; the rest of the text keeps its case.
CString sReplaceNoCase(const CString& text, const CString& find, const CString& replacement);
// Character index of the first occurrence with case ignored, -1 when there is none.
int nFindNoCase(const CString& text, const CString& find);
// Appends each text of a list of zero-terminated texts ended by an empty one.
void vAddMultiString(const char* pszList, CStringArray& items);
// Reads a number list such as "1,3,5-8" into the array (emptied first); answers the count.
int nParseNumberList(const CString& text, CDWordArray& numbers);
void vSortUIntArray(CDWordArray& numbers);
// Sorts the keys ascending and moves the value of the same index along; arrays
// of different length are left as they are.
void vSortStringPairs(CStringArray& values, CStringArray& keys);
// Orders the strings by their position in the reference; strings missing there
// go with the rank of the last position.
void vSortByReference(CStringArray& items, const CStringArray& reference);
// Index of the first element equal to the pointer, -1 when absent.
int nFindPtrIndex(const CObArray& objects, const CObject* pObject);
