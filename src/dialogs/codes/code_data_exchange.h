// The design codes' side of the design exchange's code section: the wind
// calculator's check and inputs, the code's building types and the truss's
// design-code record (CRCodeData::bExchange).
#pragma once

// Installs it (the composition root calls it once, with the other design-code services).
void vInstallCodeExchangeServices();
