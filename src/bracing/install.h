// What the bracing library gives the model below it: the references to
// cassette corners. (What the document asks of the braces, infill sections,
// bracing settings and battens, the composition root gives it:
// wiring/records_truss.cpp.)
#pragma once

void vInstallBracing();
