// The services of the trusses' members, plates and their drawing (the 3-D
// solids of designed trusses), as the composition root installs them.
#pragma once

// Idempotent.
void vInstallTrussMemberServices();
// The design joints of trusses, read from their exchange files.
void vInstallTrussJointServices();

// The annotations' measure points of truss points. Idempotent.
void vInstallTrussMeasureServices();
