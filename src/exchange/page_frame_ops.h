// What the page-frame templates of printed pages ask while they lay out a
// title block: the project's signature texts, and points and rectangles kept
// inside a bounding rectangle. Rectangles are left, top, right, bottom with
// top the larger vertical value.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

// Text 0 (the constructor's line) or 1 (the reviewer's line) of the signature
// list; a text the list does not hold is empty.
CString sGetSignText(const CStringArray& texts, int nIndex);
// The text of signer n (text 2 + n of the list); empty when the list has none.
CString sGetSignerText(const CStringArray& texts, int n);

// Moves the point inside the rectangle: right, top, left, bottom in this
// order, so for a rectangle turned inside out the later tests win.
void vClampPointToRect(int nLeft, int nTop, int nRight, int nBottom, int& x, int& y);
// Shrinks the rectangle to its overlap with the given one; rectangles that do
// not overlap give one turned inside out (left > right or bottom > top).
void vClipRectToRect(int nLeft, int nTop, int nRight, int nBottom, int rect[4]);
