// What the document asks of the command engine, installed by the program's
// composition root: the current command is set aside around an undo reload
// and given back after, and it decides whether undo and redo are possible
// now and whether an object may be deleted.
#pragma once

void vInstallCommandServices();
