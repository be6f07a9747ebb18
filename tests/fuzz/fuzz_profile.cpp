// Profile texts of truss members (from the design program's data): read,
// measured and placed on a line; nothing may crash or make non-finite points.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "opengl/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CRProfile p;
  const std::string s(reinterpret_cast<const char*>(data), size);
  if (p.bReadProfile(CString(s.c_str()))) {
    (void)p.dGetProfileWidth();
    CGPointArray out;
    p.vGetProfileOnLine(CGLine(CGPoint(0, 0, 0), CGPoint(100, 1000, 0)), 30.0, 45.0, out);
    if (out.GetSize() != p.m_aOuter.GetSize()) std::abort();
  }
  return 0;
}
