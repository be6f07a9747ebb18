// Extents of groups of objects, and the dimension lines bound to a group.
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"

class CDocument;
class CRObAr;
class CRObject;

// Over the objects that give a valid extent (both ranges set): lowers each given
// least-x/least-y output to the extent's lower ends and raises each given
// greatest-x/greatest-y output to its upper ends (the first valid extent sets
// them), and keeps the corner (least x, least y) or (greatest x, greatest y),
// at height 0, nearest to the reference point with its distance. True when at
// least one object had a valid extent; otherwise every output stays as it was.
bool bGetNearestExtentCorner(const CRObAr& objects, const CGPoint& ptRef, CGPoint* pptNearest, double* pdDist,
                             double* pdMinX = nullptr, double* pdMinY = nullptr, double* pdMaxX = nullptr,
                             double* pdMaxY = nullptr);

// The ranges covering the extents of all objects; true when both were set.
bool bGetCommonExtent(const CRObAr& objects, CGMinMax& xRange, CGMinMax& yRange);

// Appends each dimension line of the document that the target does not
// hold yet and whose measure points all refer to the set (the annotation
// library's CRModelAnnotationServices::bMLineBoundTo); answers how many.
// Without dimension lines (or before their class is there) nothing is added.
int nCollectBoundMLines(CDocument& doc, const CRObAr& set, CRObAr& target);
