// What the automatic design jobs take from the truss library and the
// bracing: masters, infill trusses, identical-truss matching, the change set
// of girders and the writer of a mark's exchange files.
#pragma once

// Installs them for the design jobs. Idempotent.
void vInstallDesignJobServices();
