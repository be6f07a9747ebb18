// The quantities the quotation measures on a project: roof lines and areas,
// braces by kind and the ends of floor joists, each kind 1 to 17 as the roof
// lines of the quote show it.
#pragma once

#include "printing/records/quotation.h"

class CVogDoc;

// The project's quantity multiplier: common setting 155 read as a signed
// 16-bit number.
int nGetQuoMultiplier(CVogDoc& doc);

// The raw value of a kind before the multiplier: metres, square metres or a
// count; 0 for a kind outside 1 to 17.
double dMeasureQuoKind(CVogDoc& doc, int nKind);

// Every kind measured, multiplied and formatted: the lengths of roof lines
// and the areas "%.3f", brace lengths "%.2f", counts "%d".
void vMeasureQuoQuantities(CVogDoc& doc, CRQuoQuantities& out);
