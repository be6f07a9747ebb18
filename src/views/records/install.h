// Installs the records of this library that a project stores (the 3-D view's bookmarks),
// so that a program that saves or opens projects has them. Idempotent.
#pragma once

void vInstallViewRecords();
