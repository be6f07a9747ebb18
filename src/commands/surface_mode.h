// The roof-surface mode (common setting 208 of the project): new roof
// surfaces take their colour from it. Command 893 sets it to 0, 33303 to 1,
// and 3095 switches it; the first two are offered outside floor mode only.
#pragma once

class CRCommandTable;

void vAddSurfaceModeCommands(CRCommandTable& table);
