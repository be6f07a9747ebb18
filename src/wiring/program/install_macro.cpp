#include "wiring/program/install_macro.h"

#include "app/macro_shell.h"
#include "services/macro/macro_services.h"

namespace {

template <class I>
CRHookState State(const char* pszAwaits) {
  const CRServiceState s = ServiceState<I>(pszAwaits);
  return {s.pszName, s.bInstalled, s.pszAwaits};
}

}  // namespace

void vInstallMacroServices() {
  static CRAppMacroShell s_shell;
  TRService<CRMacroShellServices>::Set(&s_shell);
}

std::vector<CRHookState> MacroServiceStates() {
  return {
      State<CRMacroShellServices>(nullptr),
      State<CRMacroMarkServices>(CRMacroMarkServices::kAwaits),
      State<CRMacroDesignDataServices>(CRMacroDesignDataServices::kAwaits),
      State<CRMacroProjectDataServices>(CRMacroProjectDataServices::kAwaits),
      State<CRMacroTrussMacroServices>(CRMacroTrussMacroServices::kAwaits),
  };
}
