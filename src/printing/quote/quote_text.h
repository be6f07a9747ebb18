// The quotation's roof lines as the text dialog's table inserts them.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;

// Captions of the roof-line table: description, quantity, price.
inline constexpr unsigned kIdsQuoListDescription = 64709;
inline constexpr unsigned kIdsQuoListQuantity = 64710;
inline constexpr unsigned kIdsQuoListPrice = 64711;

// Three columns, one line per roof line with a kind: its description (the
// kind's name when it has none), its corrected quantity with the unit, its
// price; wrapped in "FIXEDFONT" tags when asked.
CString sQuoRoofListText(CVogDoc& doc, bool bFixedFont);
