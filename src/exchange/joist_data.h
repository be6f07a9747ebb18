// The first dimension entry of a joist as the design program leaves it in the
// joist's exchange file: its height, quality and profile texts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "geometry/point_array.h"

#include "platform/tstring.h"

// Keys "height", "quality" and "profile". The map is emptied first; false,
// with the map empty, when the file names no dimension entry.
bool bReadJoistData(const CString& sKbiPath, std::map<std::string, CString>& data);

// One outline polygon of a designed truss's members, in the truss's own plane
// (x along the truss, y the height, z 0), with the polygon's kind.
class CRTrussPolygon : public CGPointArray {
 public:
  int m_nKind = 0;
  bool bHasKind1To4() const { return m_nKind >= 1 && m_nKind <= 4; }
};

// Appends the member outlines of section "Geo_KBW", list "Poly" (items
// "<unused>,n,x1,y1,..,xn,yn,<unused>,kind"), each then replaced by its
// cambered outline of list "Camb" ("polygon number from 1,n,x1,y1,.."). Short
// or unreadable items and camber items naming no read polygon are skipped.
void vReadTrussPolygons(const CString& sKbiPath, std::vector<CRTrussPolygon>& out);
