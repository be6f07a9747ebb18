// The printing's page frames: the 3-D picture's printout draws the frame of
// its print kind, and the project notes take the frame's field values.
#pragma once

void vInstallPrintingServices();
