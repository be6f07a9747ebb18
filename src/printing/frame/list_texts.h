// Lists of the project as fixed-pitch column texts, for a plan text (the
// text dialog's tables), a grid printout's text cell and a page frame's
// field: the connector plates of marks, the separate pieces, and the columns
// of the project's note table. Texts for a grid cell are wrapped in
// "<FIXEDFONT>" tags; texts for a page frame switch the font in bracketed
// lines ("[Courier New,<size>]").
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;

// "<tag>" + lead + body + "</tag>".
CString sWrapInTag(const CString& sTag, const CString& sBody, const CString& sLead);

// The three columns of the project's note table for the page frame's fields
// (rows printed upwards, the second and third aligned to their ends); false,
// leaving them unchanged, when the table has no rows.
bool bGetNoteColumns(const CVogDoc& doc, CString& sCol1, CString& sCol2, CString& sCol3);

// The most plates one exchange file may list; a file that claims more is
// read up to here.
inline constexpr int kMaxListedPlates = 10000;

// The connector plates of types 2, 3 and 4 of the marks' exchange files,
// equal plates counted together (a plate on both faces twice) times the
// mark's quantity; wrapped for a grid cell with bFixedFont.
CString sGetPlateList(CVogDoc& doc, const CStringArray& marks, bool bFixedFont);

// One line per separate piece: name, kind, count, sizes and note.
CString sGetPieceList(CVogDoc& doc);
