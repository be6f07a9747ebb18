// Installs what the walls library offers the rest of the program: the record
// of the wall-macro values and the point of a wall reference. Idempotent.
#pragma once

void vInstallWalls();
