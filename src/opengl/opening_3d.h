// Openings in 3-D: a roof window (an opening through the top chords) lies on
// the roof as a pane in its frame; a hatch through the ceiling and a floor
// opening are outlined at the level of the trusses they pass, with their
// crossing diagonals as the plan draws them. The walls library draws only in
// the plan; the scene's opening pass draws these.
#pragma once

#include "geometry/point_array.h"

class CROpening;
class CRRenderer;
class CVogDoc;

// The opening's four corners in model space: lifted onto the highest roof
// surface over each corner for an opening of the top chords, else at the
// level of the trusses under it (their seat height plus the bottom chords'
// depth; a floor opening at the top of its floor trusses). False without four
// corners.
bool bGetOpeningCorners3D(CVogDoc& doc, const CROpening& opening, CGPointArray& out);

// CROpening in the scene; in the geometry dump under "$Opening".
void vDrawOpening3D(CROpening& opening, CRRenderer& renderer, int nType);
