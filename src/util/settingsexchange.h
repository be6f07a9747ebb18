// Number pairs typed as two numbers with a separator, and the stored form of
// true/false members in the project file.
#pragma once

#include "platform/archive.h"
#include "platform/tstring.h"

// "2;3" gives 2 and 3; ";3" the first default and 3; "2;" or "2" gives 2 and
// the second default; an empty text both defaults. Only the first separator counts.
void vSplitNumberPair(const CString& text, char separator, double dDefault1, double dDefault2, double& dFirst,
                      double& dSecond);

// A true/false member is stored as a 32-bit integer, 1 or 0; any value other
// than 0 reads as true (and is written back as 1).
void vSerializeBool(CArchive& ar, bool& bValue);
void vSerializeBool(CArchive& ar, BOOL& bValue);
void vSerializeBool(CArchive& ar, BYTE& bValue);
