// The services of the trusses' members, plates and their drawing (the 3-D
// solids of designed trusses), as the composition root installs them.
#pragma once

// Idempotent.
void vInstallTrussMemberServices();

// The annotations' measure points of truss points. Idempotent.
void vInstallTrussMeasureServices();
