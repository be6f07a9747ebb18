// The body of the treatments target: a quote file read as the pricing page
// reads its treatment list. The list never holds more names than any list
// may, nor a name longer than 255 characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/records/quote_treatments.h"
#include "fuzz/fuzz_support.h"
#include "platform/profile.h"

inline int nFuzzTreatments(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("quote.dat");
  vForgetProfileEncodings();
  if (!bWriteScratch(path, data, size)) return 0;
  const std::vector<CString> names = ReadQuoteTreatments(path.c_str());
  if (names.size() > 999) std::abort();
  for (const CString& s : names)
    if (s.GetLength() > 255) std::abort();
  std::remove(path.c_str());
  return 0;
}
