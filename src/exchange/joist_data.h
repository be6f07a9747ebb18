// The first dimension entry of a joist as the design program leaves it in the
// joist's exchange file: its height, quality and profile texts.
#pragma once

#include <map>
#include <string>

#include "platform/tstring.h"

// Keys "height", "quality" and "profile". The map is emptied first; false,
// with the map empty, when the file names no dimension entry.
bool bReadJoistData(const CString& sKbiPath, std::map<std::string, CString>& data);
