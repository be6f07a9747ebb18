// Questions about a project's roof and walls as a whole: the most common
// overhang and wall height under a roof plane, and the highest level the
// walls and planes reach.
#pragma once

class CRRoofPlane;
class CVogDoc;

// For each surface of the plane, the wall met square to the middle of its
// base line, on the side the surface lies (see the source), gives the plan
// distance from that middle to the wall's face and the wall's end height. The
// distances and heights are each grouped (values within 1 of each other) and
// the value of the largest group goes out. False, with the outputs unchanged,
// when the document has no walls or no surface finds a wall.
bool bGetOverhangAndWallHeight(CVogDoc& doc, const CRRoofPlane& plane, double& dWallHeight, double& dDistance);
// The highest height reached by the project's walls (their top heights),
// planes and roof planes (their outline corners); 0 when none gives one.
double dGetHighestLevel(CVogDoc& doc);
