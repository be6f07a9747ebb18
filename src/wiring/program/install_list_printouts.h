// The printouts of lists and parts the program draws or hands to the design
// program beside the plan: the grid printout and the cassette printout.
#pragma once

void vInstallListPrintouts();
