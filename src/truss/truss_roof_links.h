// Truss ends tied to roof-surface lines (CRRoofSurfaceLine of the roof
// library): the stored index record of a line and the line's list of trusses.
#pragma once

class CRObject;
class CRTruss;
class CVogDoc;

// The roof-surface line an index record names (plane, surface, line); the
// plane must be one of the document's roof planes. Null when there is none.
CRObject* pRoofLineOfIndex(CVogDoc& doc, const short index[3]);
// The index record of a roof-surface line; -1, -1, -1 when the line is not
// part of the document's roof (or there is no document).
void vIndexOfRoofLine(CVogDoc* pDoc, const CRObject& line, short index[3]);
// The line lists the truss among those standing on it (once).
void vAddTrussToRoofLine(CRObject& line, CRTruss& truss);
