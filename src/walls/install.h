// Installs what the walls library offers the rest of the program: the record
// of the wall-macro values, the point of a wall reference, and the defaults of
// the wall macros when a document is cleared. Idempotent.
#pragma once

void vInstallWalls();
