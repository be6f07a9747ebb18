// The truss library's installation: its classes, record factories, reference
// hooks and document hooks, in one idempotent call.
#pragma once

void vInstallTruss();

// Part of vInstallTruss: ends tied to roof-surface lines (both libraries' hooks).
void vInstallTrussRoofLinks();
