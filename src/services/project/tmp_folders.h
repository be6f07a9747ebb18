// The design program's scratch folders ("tmp") of projects, deleted to free
// the disk: each folder's own files go, then the folder itself when it is
// empty; its subfolders are never touched.
#pragma once

#include <functional>

#include "platform/tstring.h"

inline constexpr unsigned kIdsNoTmpFolders = 63028;
inline constexpr unsigned kIdsDeleteAllTmpFolders = 63029;
inline constexpr unsigned kIdsProjectSavedOn = 64524;

// The project a "tmp" folder belongs to: its parent folder's name in lower
// case, followed by " (" + text 64524 + " " + the project file's date + ")"
// when that folder holds "name.vgp".
CString sTmpFolderProject(const CString& sTmpFolder);

// What deleting a folder came to.
enum class ETmpDelete { done, cancelled, fileNotDeleted };

// Deletes the plain files directly in the folder, calling fnBeforeFile before
// each (false stops the run: cancelled), then removes the folder when it is
// empty. A file that cannot be deleted stops the run; its path is in sFailed
// and the system's error number in nOsError.
ETmpDelete eDeleteTmpFolder(const CString& sFolder, const std::function<bool(const CString&)>& fnBeforeFile,
                            CString& sFailed, int& nOsError);
