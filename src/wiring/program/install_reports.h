// What the platform layer refuses or falls back from (an INI file that is a
// folder, a stale temporary folder, a planted link) goes to the program's log
// and to standard error, where a start from a terminal shows it at once.
#pragma once

void vInstallPlatformReports();
