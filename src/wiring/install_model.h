// The composition root of the headless libraries: installs, lowest first,
// every service and link that the document and the model subsystems provide
// each other. Programs without windows (the sample generator, batch tools,
// the model tests) call it; the whole program calls vInstallProgram, which
// begins with it. Idempotent.
#pragma once

void vInstallModel();
