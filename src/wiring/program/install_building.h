// The building commands of the plan join the command engine's table.
#pragma once

// Idempotent.
void vInstallBuildingCommands();
