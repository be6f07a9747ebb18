#include "commands/build_tools.h"

#include "commands/command_table.h"
#include "model/command_ids.h"
#include "platform/resources.h"

namespace {

CString sCatalogue(UINT nID) {
  const char* psz = pszGetCatalogueText(nID);
  return psz ? CString(psz) : CString();
}

}  // namespace

CString sBuildToolReason(UINT nID) {
  if (nID == ID_BUILD_BEAM_MACRO) return sCatalogue(IDS_TOOL_WAITS_TRUSS_MACROS);
  return sCatalogue(IDS_TOOL_NO_COMMAND);
}

void vAddBuildTools(CRCommandTable& table) {
  // One range entry only: a command added later for an id of the range has
  // an entry of its own, which is found before the range.
  table.vAddRange(
      ID_BUILD_FIRST, ID_BUILD_LAST, [](const CRInputEvent&) {}, [](UINT) { return false; });
  table.vSetReason(ID_BUILD_LAST, &sBuildToolReason);
}
