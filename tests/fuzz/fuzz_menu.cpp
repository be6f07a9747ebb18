// The menu file's reader: any bytes read as a menu file. What it accepts
// reads back the same after writing; what it refuses leaves the held menus.
#include "fuzz/fuzz_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return nFuzzMenu(data, size); }
