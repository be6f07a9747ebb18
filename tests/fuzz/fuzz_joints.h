// The body of the joints target: the joints the design program lists in a
// truss's exchange file, read back, their points taken for infill and drawn
// into a recording device. A file the reader takes must give joints whose
// points are finite; none may crash a reader or the drawing.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/kbw_joint.h"
#include "fuzz/fuzz_support.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "platform/profile.h"

inline int nFuzzJoints(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("joints.kbi");
  vForgetProfileEncodings();
  if (!bWriteScratch(path, data, size)) return 0;
  CRKbwJointAr joints;
  vReadKbwJoints(CString(path.c_str()), joints);
  for (const auto& j : joints) {
    const CGPoint p = j->pntGetBracePoint(CGPoint(10, 20, 30), 33);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
  }
  for (int k = 0; k < 4; ++k) {
    std::vector<CGPoint> points;
    std::vector<CGPoint> points14;
    vCollectJointPoints(joints, k, CGPoint(), 45, points, points14);
  }
  CRecordingDC dc;
  CGViewTransform transform;
  CRPntBuffer buffer;
  CRShowMode show;
  for (const int n : {SHOW_RAFTER_JOINTS, SHOW_CEILING_JOINTS, SHOW_RAFTER_SPLICES, SHOW_CEILING_SPLICES})
    show.vSetValue(n, 1);
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pPntBuffer = &buffer;
  view.m_pShowMode = &show;
  CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
  for (const int k : {2, 1})
    for (const auto& j : joints) j->vDraw(&dc, ctx, k, joints, CGPoint(), 30, 45);
  std::remove(path.c_str());
  return 0;
}
