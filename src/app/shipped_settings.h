#pragma once

#include "platform/tstring.h"

// The settings files that come with the program (design codes, page frames and
// the like, in "../data/settings/" beside the program) are put into the
// settings folder of the project defaults when they are not there yet, as an
// installation would. Files already in the folder are the user's and are never
// replaced. Answers how many files were put there.
int nSeedShippedSettings();
// The same from a given folder into a given settings folder (stored or native).
int nSeedSettingsFrom(const CString& sShipped, const CString& sSettingsFolder);
