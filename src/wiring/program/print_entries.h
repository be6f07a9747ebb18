// The printouts behind the main frame's print commands.
#pragma once

void vInstallPrintEntries();
