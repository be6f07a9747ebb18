// The body of the loads' design-file target: a joist's exchange file read for
// the design program's strongback positions, and a design's exchange file
// read as the source of a take-over (its type and its spacing), and its metal
// work with the marks it puts beside the truss. Every read ends in finite
// points and states 1 to 3, never a crash.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/vogdoc.h"
#include "fuzz/fuzz_support.h"
#include "loads/design_takeover.h"
#include "loads/metal_work.h"
#include "loads/strongbacks.h"
#include "model/document_link.h"
#include "platform/profile.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

inline int nFuzzLoads(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("joist.kbi");
  vForgetProfileEncodings();
  if (!bWriteScratch(path, data, size)) return 0;
  CVogDoc doc;
  CRTruss joist(&doc);
  joist.m_nMainType = 8;
  joist.vSetEnd(0, CGPoint(0, 0));
  joist.vSetEnd(1, CGPoint(5000, 0));
  CRTrussLoads& L = *joist.pGetLoads();
  CRStrongbacks::vAdd(L, CGPoint(1000, 0));
  CRStrongbacks::vRead(joist, path.c_str());
  for (const CRStrongbackData& r : L.m_aStrongbacks) {
    if (r.m_nState < 1 || r.m_nState > 3) std::abort();
    if (!std::isfinite(r.m_pnt.x) || !std::isfinite(r.m_pnt.y) || !std::isfinite(r.m_pnt.z)) std::abort();
  }
  const CRDesignTakeover takeover(doc, "SRC", path.c_str(), "");
  if (std::isnan(takeover.dGetOriginValue())) std::abort();
  CRMetalWorkList works;
  vReadMetalWork(path.c_str(), works);
  for (const auto& m : works) {
    if (!m || m->nShowIn > 3) std::abort();
    double dDist = 9999999;
    int nPiece = 0;
    m->bFindNearest(joist, CGPoint(), dDist, nPiece);
    (void)m->bCheckPosition(joist, works);
  }
  return 0;
}
