#include "dialogs/records/install.h"

#include "dialogs/records/truss_macro_values.h"
#include "document/record_slot.h"

void vInstallDialogRecords() {
  // The truss-macro values of the settings section, stored under the dialog's name.
  CRRecordFactory::vRegister("CRTrussMacroDlg", []() -> CObject* { return new CRTrussMacroValues; });
}
