#pragma once

// The trace dump's kinds that need the model libraries.
void vInstallTraceServices();
