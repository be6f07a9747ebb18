// What the trusses' 3-D drawing, the roof sections and the floor openings ask
// of the design data: the top height of a truss that stands at its top
// centre, the members of a truss that a section line cuts, and the depth of a
// floor joist.
#pragma once

// Idempotent.
void vInstallTrussDesignViewServices();
