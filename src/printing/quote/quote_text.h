// The quotation as text: the roof lines as the text dialog's table inserts
// them, and the whole quote (truss rows, roof lines, totals and the notes on
// figures that are not the design program's) as the printout lays it out.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CRCalcRoofTable;
class CRCalcTrussTable;
class CVogDoc;

// Captions of the roof-line table: description, quantity, price.
inline constexpr unsigned kIdsQuoListDescription = 64709;
inline constexpr unsigned kIdsQuoListQuantity = 64710;
inline constexpr unsigned kIdsQuoListPrice = 64711;
// The caption of the grand total in the printed quote.
inline constexpr unsigned kIdsQuoGrandTotal = 63039;
inline constexpr unsigned kIdsQuoNotes = 63038;

// Three columns, one line per roof line with a kind: its description (the
// kind's name when it has none), its corrected quantity with the unit, its
// price; wrapped in "FIXEDFONT" tags when asked.
CString sQuoRoofListText(CVogDoc& doc, bool bFixedFont);

// The lines of the printed quote: the truss rows with their totals, the roof
// lines, the sheet's totals with the currency, then the notes.
void vGetQuoteLines(CVogDoc& doc, CStringArray& lines);
// The same from tables as a sheet shows them (its typed figures and roof lines
// before they are stored).
void vGetQuoteLines(CVogDoc& doc, const CRCalcTrussTable& trusses, const CRCalcRoofTable& roof, CStringArray& lines);
