// The outlines the design program writes into a truss's exchange file
// (section "Geo_Vog"), in the truss's own plane: x along the truss, z the
// height, y 0. Both readers only append; the caller empties the array.
#pragma once

#include "geometry/point_array.h"
#include "platform/tstring.h"

// Two points per surface line "Surf_%d" = "a,b,c,d": (a, 0, b) and (c, 0, d).
void vReadSurfaceOutline(const CString& sPath, CGPointArray& out);
// Two points per support "Sup_%d" = "k,h,x,w": (x, 0, h) and (x + w, 0, h).
void vReadSupportOutline(const CString& sPath, CGPointArray& out);
