// The sent-quantity memory's view of the trusses: marks, quantities, design
// statuses, the writer of a mark's exchange files and the design program.
#pragma once

// Idempotent.
void vInstallQuantityLink();
