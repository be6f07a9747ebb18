// What the trusses ask of the truss-mark lists: their group marks, the
// quantities of old projects by mark, and the label and colour the mark
// formats give each kind of truss; and what the placement edges of a truss
// look up around it (the truss met at an end, the roof surfaces beside it).
#pragma once

void vInstallTrussMarkServices();
