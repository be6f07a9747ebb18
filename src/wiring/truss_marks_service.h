// What the trusses ask of the truss-mark lists: their group marks, the
// quantities of old projects by mark, and the label and colour the mark
// formats give each kind of truss.
#pragma once

void vInstallTrussMarkServices();
