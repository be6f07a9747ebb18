// The hip parameters of the exchange files from the truss library: the
// truss's layout policy, its ridge position, the hip definition item of its
// row and the rafter angle of the roof beside it.
#pragma once

#include "exchange/hip_params.h"

// Fills the values as the exchange writes them (see CRHipValues).
void vGetHipValues(CVogDoc& doc, const CRTruss& truss, CRHipValues& out);
// Installs them for the exchange. Idempotent.
void vInstallHipValueServices();
