// The printout of cassettes, one per page: the drawing of one cassette with
// its member trusses, braces and the dimension lines of its trusses, fitted
// into the drawing area of a page. The page frames, the print job and the
// printer belong to the printing, which hands each page's device context and
// drawing area over (the shell's "print cassettes" entry).
#pragma once

#include "platform/types.h"

class CDC;
class CObArray;
class CRCassette;
class CVogDoc;
struct CRDrawView;

// Draws the cassette's contents into the area (logical units of a low-metric
// device context, y up) through the view: its transformation is set for the
// contents and put back afterwards. The project's print scale (1:n) is taken
// when the print record gives one; without it the contents are fitted into
// the area. The project is recalculated for printing around the drawing, with
// common setting 70 off, and the setting put back.
void vPrintCassette(CVogDoc& doc, CRCassette& cassette, CDC& dc, const CRect& area, const CRDrawView& view);
