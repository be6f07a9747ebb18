// Plugs the property dialogs of the plan annotation objects into the program:
// the objects' "edit properties" operation opens them. Idempotent; called
// once by the program's composition root.
#pragma once

void vInstallDialogs();
