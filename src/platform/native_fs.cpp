/*
 * Runs a stored path through sNativePath and wraps the result for std::filesystem.
 */
#include "platform/native_fs.h"

#include "platform/paths.h"

std::filesystem::path NativeFsPath(const CString& stored) { return std::filesystem::path(sNativePath(stored).str()); }
