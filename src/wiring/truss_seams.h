// The trusses' answers to the libraries below them that draw, measure and
// place by trusses (layers and display items of the active plan view, truss
// faces, the 3-D drawing objects' crossings, member profiles).
#pragma once

#include <vector>

#include "geometry/point_array.h"

class CRTruss;

// Idempotent.
void vInstallTrussSeams();

// The segment p-q passes through the triangle a, b, c (its border included);
// a segment lying in the triangle's plane does not.
bool bSegmentMeetsTriangle(const CGPoint& p, const CGPoint& q, const CGPoint& a, const CGPoint& b, const CGPoint& c);
// Two triangles of three points each meet: an edge of one passes through the other.
bool bTrianglesMeet(const CGPoint* s, const CGPoint* t);
// The members of an upright truss (tilt 0 within 0.1) as outlines in the
// model, standing in the truss's vertical plane; none for a tilted truss or
// one without members.
void vGetUprightMemberOutlines(const CRTruss& truss, std::vector<CGPointArray>& out);
