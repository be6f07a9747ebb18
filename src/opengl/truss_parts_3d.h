// The parts a truss carries besides its members and plates, in the 3-D view:
// the gable ladder beside the top chords and the timber plate along the top of
// a steel beam. Both draw in the frame of the truss they belong to.
#pragma once

class CRChord;
class CRLadder;
class CRSteelBeamPlate;
class CRTruss;

// A member's shaped outline (four points or more) as a solid of the
// thickness, without a truss: its texture runs along the member from its
// last point to its first; mode 1 draws its edges only.
void vDrawAlongAxis(const CRChord& chord, double dThickness, int nMode, bool bFaces, bool bEdges);

// The ladder's rafters and noggins beside the truss's top chords (kinds 1 and
// 2, and 3 when horizontal top chords carry it), only when the ladder follows
// the truss. The side flag puts it at +y, else at -y of the chords; mode 2
// announces every piece in the geometry dump.
void vDrawLadder3D(const CRLadder& ladder, const CRTruss& truss, bool bSide, bool bFaces, bool bEdges, int nMode);

// The beam's plate as a solid on the top edge of every member, in the frame of
// one ply; nothing when the plate is not used.
void vDrawSteelBeamPlate3D(const CRSteelBeamPlate& plate, const CRTruss& beam, bool bFaces, bool bEdges);
