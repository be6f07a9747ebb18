// The truss library's installation: its classes, record factories, reference
// hooks and document hooks, in one idempotent call.
#pragma once

void vInstallTruss();
