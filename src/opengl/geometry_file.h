// The geometry exchange file (".vge", next to the project file): the 3-D
// scene's polygons as text, written by the geometry dump. The 3-D view can
// show it instead of the live scene.
//
// One record a line: "Version 103" (ignored), a section header "$" + word
// (WALL, TRUSS, TIMBER, PLANE, PLATE, SUPPORT, BRACE in any letter case,
// optionally followed by a blank and more text), "Type %d" (ignored) and
// polygons "Poly 0,0" + ",x, y, z" per point in model millimetres. A section
// runs to the next line that begins with "$". Polygons of PLANE and BRACE
// sections are read but not drawn; those of an unknown section and those
// before the first header are skipped; a polygon line whose value count is
// not a multiple of 3 is skipped.
#pragma once

#include <string>
#include <vector>

#include "geometry/point_array.h"
#include "platform/tstring.h"

class CVogDoc;

struct CRGeometryPolygon {
  CGPointArray points;
  // False for the polygons of PLANE and BRACE sections.
  bool bDrawn = true;
};

struct CRGeometryFileContents {
  std::vector<CRGeometryPolygon> polygons;
  // Polygon lines of a known section whose value count is not a multiple of 3.
  int nSkippedLines = 0;
};

// Files larger than this are refused rather than read at every paint.
inline constexpr size_t kMaxGeometryFileBytes = 64u * 1024u * 1024u;

// Reads the text of a geometry file. A damaged file is refused as a whole,
// with its reason: bytes that are not text (a zero byte), or a coordinate
// that is not a finite number. A number the C library cannot read counts as 0.
bool bReadGeometryText(const std::string& text, CRGeometryFileContents& out, CString& sReason);
// The same from a file (stored path); a missing file is refused with its reason.
bool bReadGeometryFile(const CString& sPath, CRGeometryFileContents& out, CString& sReason);
// The geometry file of a project: its path without the extension, then ".vge".
CString sGeometryFilePath(const CVogDoc& doc);

// Draws the polygons to be drawn in the current colour and material, each as
// one OpenGL polygon with face culling off; no normals, no textures.
void vDrawGeometryPolygons(const CRGeometryFileContents& contents);
// Reads the project's geometry file and draws it with lighting and light 0
// on (off again afterwards, also when nothing could be read). False with the
// reason in *pReason when the file is missing or damaged (nothing is drawn
// then); an empty reason when it was drawn.
void vDrawGeometryFile(const CVogDoc& doc, CString* pReason = nullptr);
