// Stored paths handed to the standard library's file system: sNativePath
// (platform/paths.h) first, so backslashes and drive letters are mapped.
#pragma once

#include <filesystem>

#include "platform/tstring.h"

std::filesystem::path NativeFsPath(const CString& stored);
