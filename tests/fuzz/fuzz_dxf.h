// The body of the DXF picture reader's fuzz target: any bytes are read as a
// drawing, fitted into a rectangle and drawn. A refused drawing is empty and
// says why; a read one draws only inside the rectangle. Never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "services/dxf/dxf_picture.h"

inline int nFuzzDxf(const uint8_t* data, size_t size) {
  CRDxfObj picture;
  const bool bRead = picture.bReadText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!bRead && (picture.nGetEntityCount() != 0 || picture.sGetError().IsEmpty())) std::abort();
  picture.vFitInto(0, 1000, 2000, 0);
  CRecordingDC dc;
  CGViewTransform vt;
  picture.vDraw(dc, vt, 2);
  // Every point lies within the extents, so every drawn point lies within the
  // rectangle (a unit of rounding aside).
  for (const CDCRecord& record : dc.Records()) {
    for (const CPoint& p : record.m_points) {
      if (p.x < -1 || p.x > 2001 || p.y < -1 || p.y > 1001) std::abort();
    }
  }
  return 0;
}
