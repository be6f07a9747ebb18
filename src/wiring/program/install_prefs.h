// The preference sheets join the program: the truss preference sheet's
// commands, and the house guide's preference steps.
#pragma once

// Idempotent.
void vInstallPrefs();
