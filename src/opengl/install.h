#pragma once

// Installs the 3-D drawing of the classes whose libraries draw only in the
// plan (walls) as the scene's hooks, and the 3-D drawing objects with the
// document. Idempotent.
void vInstallOpenGL();
