// The design codes' side of the services the lower libraries wait for: the
// document's code names and code-file path, the trusses' code defaults.
#pragma once

// Installs them (the composition root calls it once).
void vInstallDesignCodeServices();
