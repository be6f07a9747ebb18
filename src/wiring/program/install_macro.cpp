#include "wiring/program/install_macro.h"

#include "app/macro_shell.h"
#include "services/macro/macro_services.h"

namespace {

template <class I>
CRServiceState State(const char* pszAwaits) {
  return ServiceState<I>(pszAwaits);
}

}  // namespace

void vInstallMacroServices() {
  static CRAppMacroShell s_shell;
  TRService<CRMacroShellServices>::Set(&s_shell);
}

std::vector<CRServiceState> MacroServiceStates() {
  return {
      State<CRMacroShellServices>(nullptr),
      State<CRMacroMarkServices>(CRMacroMarkServices::kAwaits),
      State<CRMacroDesignDataServices>(CRMacroDesignDataServices::kAwaits),
      State<CRMacroProjectDataServices>(CRMacroProjectDataServices::kAwaits),
      State<CRMacroTrussMacroServices>(CRMacroTrussMacroServices::kAwaits),
  };
}
