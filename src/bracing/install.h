// What the bracing library gives the document: the object section's braces
// and infill sections, and the batten records' defaults.
#pragma once

void vInstallBracing();
