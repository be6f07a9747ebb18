#include "commands/build_tools.h"

#include "commands/command_table.h"
#include "model/command_ids.h"

void vAddBuildTools(CRCommandTable& table) {
  table.vAddRange(
      ID_BUILD_FIRST, ID_BUILD_LAST, [](const CRInputEvent&) {}, [](UINT) { return false; });
}
