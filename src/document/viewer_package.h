// Helpers of the viewer packages that tests and the package export share.
#pragma once

#include "platform/tstring.h"

// Removes the sections "Price", "Price_Ladder" and "Profit" (every one of each
// name) from a design file; true when the file was rewritten and, read back,
// holds none of them.
bool bStripPrices(const CString& sNativeKbi);
