// What the loads library gives the libraries below it: the wind settings'
// travel through the common settings, the project's metal-work record, and the
// load areas' steps after the trusses are read.
#pragma once

void vInstallLoads();
