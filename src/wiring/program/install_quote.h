// The quotation in the program: the calculation sheet behind the main frame's
// quotation command, the design program and the desktop behind its export,
// and the roof lines of the text dialog's tables.
#pragma once

void vInstallQuotation();
