// Another program's macro text on the clipboard: any bytes read for its time
// stamp and reference point.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_clipboard::CheckClipboardText(std::string(reinterpret_cast<const char*>(data), size)).empty()) std::abort();
  return 0;
}
