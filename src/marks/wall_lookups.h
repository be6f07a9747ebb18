// Plan lookups on walls for the truss library and the loads: chains of
// walls joined end to end, the outer wall that runs parallel beside a line,
// and the face of a truss that looks towards a point.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "model/obarray.h"
#include "walls/wall.h"

class CGLine;
class CRTruss;
class CVogDoc;

// The walls in chains: each chain starts with the first wall not yet taken,
// then the walls reached through its end-0 joins (link type 2), then those
// through its end-1 joins; a ring stops when it comes back. Every wall lands
// in exactly one chain.
void vGetWallChains(const CObArray& walls, std::vector<std::vector<CRWall*>>& chains);
// The same chains as wall arrays, appended behind those the list holds.
void vAppendWallChains(const CObArray& walls, std::vector<CRWallAr>& chains);
// Of the outer walls parallel to the direction (also reversed) that the line
// through P square to the direction cuts, on the side of the line through P
// given by bPositive (or through P itself), the nearest to P: appended with
// its distance. Nothing is appended when none qualifies.
void vFindParallelOuterWall(const CObArray& walls, const CGPoint& p, double dDirection, bool bPositive,
                            std::vector<CRWall*>& found, std::vector<double>& distances);
// The outer wall beside the line A-B on the side, from samples at a quarter,
// half and three quarters of its length: with three answers the odd one out
// is left aside; null when none.
CRWall* pFindOuterWallAlong(CVogDoc& doc, const CGPoint& a, const CGPoint& b, bool bPositive);

// The truss's face line from end 0 to end 1 on the side of the point: the
// outer face of its last ply when the point lies left of the truss line,
// else that of ply 0.
CGLine lnGetFaceLineTowards(const CRTruss& truss, const CGPoint& pnt);
