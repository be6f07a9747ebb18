// Small questions about the trusses of a project that commands and property
// pages ask: whether a set holds anything but main type 5 under a UK design
// code, and whether a designed truss carries a plate of type 2, 3 or 4.
#pragma once

class CObArray;
class CVogDoc;

// False for an empty array. Under a design code other than a UK one, true;
// under a UK code, true only when some truss of the array is not of main type 5.
bool bAnyNonType5(const CVogDoc& doc, const CObArray& trusses);
// True at the first plate of type 2, 3 or 4 in the design exchange files of
// the trusses; a missing file or plate list reads as no plates.
bool bHasPlateOfType2to4(const CVogDoc& doc, const CObArray& trusses);
