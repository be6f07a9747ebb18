// The process-wide switch of the chamfer warning: batch work (regression
// runs, design jobs of several trusses) turns it off so that no warning stops
// a run; it is on when the program starts and never saved.
#pragma once

void vSetChamferWarnings(bool bOn);
bool bGetChamferWarnings();
