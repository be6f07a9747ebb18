// Installs what the roof library offers the rest of the program: the points
// and planes of roof-surface references and roof heights for walls. Idempotent.
#pragma once

void vInstallRoof();
