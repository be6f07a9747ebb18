// What the trusses ask for their bearing points: the height of the truss that
// carries an end, from the truss library's ceiling height.
#pragma once

void vInstallTrussBearingHeightServices();
