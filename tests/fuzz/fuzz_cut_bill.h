// The body of the cut-bill target: any bytes are read as a design's exchange
// file into the pieces of the cut list. A file the reader takes gives pieces
// of finite, non-negative sizes within the longest member, each counted at
// least once; a refused one gives its reason.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/profile.h"
#include "printing/frame/cut_bill.h"
#include "truss/truss.h"

inline int nFuzzCutBill(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("cut.kbi");
  vForgetProfileEncodings();
  if (!bWriteScratch(path, data, size)) return 0;
  CRTruss truss;
  std::vector<CRCutLine> pieces;
  CString sReason;
  if (bReadCutPieces(nullptr, truss, CString(path.c_str()), pieces, sReason)) {
    if (pieces.empty()) std::abort();
    for (const CRCutLine& p : pieces) {
      for (double d : {p.dThickness, p.dDepth, p.dLength})
        if (!std::isfinite(d) || d < 0 || d > kCutMaxMemberLength) std::abort();
      if (p.nPerTruss < 1) std::abort();
    }
  } else if (sReason.IsEmpty()) {
    std::abort();
  }
  std::remove(path.c_str());
  return 0;
}
