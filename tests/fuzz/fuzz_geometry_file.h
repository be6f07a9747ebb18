// The body of the geometry exchange file reader's fuzz target: any bytes are
// read as a geometry file. A refused file holds no polygon and says why; a
// read one holds only finite points. Never a crash.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "opengl/geometry_file.h"

inline int nFuzzGeometryFile(const uint8_t* data, size_t size) {
  CRGeometryFileContents contents;
  CString sReason;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool bRead = bReadGeometryText(text, contents, sReason);
  if (bRead != sReason.IsEmpty()) std::abort();
  if (!bRead && !contents.polygons.empty()) std::abort();
  for (const CRGeometryPolygon& p : contents.polygons)
    for (int i = 0; i < p.points.GetSize(); ++i)
      if (!std::isfinite(p.points[i].x) || !std::isfinite(p.points[i].y) || !std::isfinite(p.points[i].z)) std::abort();
  return 0;
}
