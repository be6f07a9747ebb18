// Installs what the roof library offers the rest of the program: the points
// and planes of roof-surface references, roof heights for walls, and the walls'
// roof heights after the roof planes were read. Idempotent.
#pragma once

void vInstallRoof();
