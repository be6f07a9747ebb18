// The body of the design-file target: a truss's exchange file (".kbi", an INI
// file another program writes) read value by value as the truss reads it,
// and the ladder settings read from it. Every read ends in a value or a
// refusal that keeps the caller's value, never a crash, a non-finite number
// or a text longer than asked for.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/joist_data.h"
#include "fuzz/fuzz_support.h"
#include "platform/profile.h"
#include "truss/chord.h"
#include "truss/kbi_file.h"
#include "truss/plate.h"
#include "truss/truss.h"

inline int nFuzzKbi(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("truss.kbi");
  vForgetProfileEncodings();
  if (!bWriteScratch(path, data, size)) return 0;
  const CRKbiFile kbi{CString(path.c_str())};

  struct IntKey {
    CString section;
    CString key;
    int nDefault;
  };
  const CString sResult = sKbiResultSection();
  const CString sTruss = sKbiTrussSection();
  const IntKey ints[] = {{sResult, sKbiStatusKey(), -1},
                         {sResult, "Fail", -1},
                         {"Dim", "Alt", 0},
                         {sTruss, "Origin", 0},
                         {sTruss, sKbiCheckKey(), 0}};
  for (const IntKey& k : ints) {
    int n = 12345;
    if (!kbi.bReadInt(k.section, k.key, k.nDefault, n) && n != 12345) std::abort();
  }
  for (const char* key : {"Span", "SpanSup", "Family", "Pitch"})
    if (kbi.sReadText(sTruss, key, 80).GetLength() > 80) std::abort();
  double d = 0.5;
  if (kbi.bReadReal("Price", "Weight", 0, d) ? !std::isfinite(d) : d != 0.5) std::abort();

  // The bracing and dimension records read back in their explicit form:
  // every record read came from a key of at most 78 characters.
  {
    CRBracing bracing;
    bracing.vSetDefaultForm(false);
    bracing.vExchange(nullptr, kbi.sGetPath());
    if (bracing.nGetCount() > 0 && !std::isfinite(bracing.GetAt(0).m_dReal)) std::abort();
    CRDimensions dims;
    dims.vSetDefaultForm(false);
    const CRTruss owner;
    dims.vExchange(nullptr, kbi.sGetPath(), nullptr, owner);
    for (const CRDimData& r : dims.Records())
      if (r.m_sText2.GetLength() > 78 || r.m_sText3.GetLength() > 78) std::abort();
  }

  CRLadderValues ladder;
  ladder.dWidth = 45;
  vReadLadderValues(kbi.sGetPath(), kbi.sGetPath(), ladder);
  if (!std::isfinite(ladder.dWidth) || !std::isfinite(ladder.dNoggCtrs)) std::abort();
  if (ladder.dWidth != 45 && std::fabs(ladder.dWidth) < 1) std::abort();

  // The member outlines the wind bracing reads: points as read, finite.
  {
    std::vector<CRTrussPolygon> polys;
    vReadTrussPolygons(kbi.sGetPath(), polys);
    for (const CRTrussPolygon& p : polys)
      for (int i = 0; i < p.GetSize(); ++i)
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y) || p[i].z != 0) std::abort();
  }

  // The members and plates a truss reads back, and what its drawing asks of them.
  {
    CRTruss truss;
    const int nMembers = truss.iReadMembers(nullptr, kbi.sGetPath());
    const int nPlates = truss.iReadPlates(kbi.sGetPath());
    if (nMembers < 0 || nPlates < 0 || truss.m_aChords.size() < static_cast<size_t>(nMembers)) std::abort();
    for (const auto& c : truss.m_aChords) {
      double z = 0;
      c->bGetTopAt(100, z);
      std::vector<CGPointArray> rects;
      c->vGetPlanRects(90, true, rects);
      if (!std::isfinite(c->dGetDepthAcross())) std::abort();
    }
    for (const auto& p : truss.m_aPlates) (void)p->sGetSizeText();
  }

  // A status reset writes into the file and reads back.
  if (kbi.bWriteText(sResult, sKbiStatusKey(), "0")) {
    int n = -7;
    if (!kbi.bReadInt(sResult, sKbiStatusKey(), -1, n) || n != 0) std::abort();
  }
  std::remove(path.c_str());
  return 0;
}
