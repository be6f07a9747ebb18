// Braces in the 3-D view: each brace a timber or steel solid on its axis,
// pitched with it, rolled flat into its roof or chord plane and shifted onto
// the face of the chords; in the dump its "$Brace" lines first.
#pragma once

class CRBrace;
class CRRenderer;

// Modes: 1 the axis as a line only, 2 dump then draw, any other draw.
void vRenderBrace3D(CRBrace& brace, CRRenderer& r, bool bFilled, bool bEdges, int nMode, bool bAllTypes,
                    int nChordFilter);
// The scene's brace pass: the selected braces when some are selected, else
// all, on the layers the view shows.
void vRenderBraces3D(CRRenderer& r, int nType);
