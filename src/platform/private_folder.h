// Folders of this user alone, in places other users may write to as well.
//
// The temporary folder is shared by every user of the machine. Another user
// may plant a symbolic link or a folder of their own under a name this program
// uses there, hoping that the program writes or deletes through it. So a
// folder this program works in there is private: a real folder (never a
// link), owned by this user, closed to everybody else (mode 0700). Whatever
// does not meet that is refused and left alone, never written into, followed
// or removed. Each refusal is reported (platform/reports.h).
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/tstring.h"

// True when the path names a private folder of this user (not through a link).
bool bIsPrivateFolder(const CString& sPath);

// How a folder of this user that others may enter is taken. refuse: it is not
// used (where a stranger's entry inside could pass for one of ours, such as a
// socket). narrow: it is closed to others (mode 0700), for users who look at
// every entry inside before they use it.
enum class EOpenFolder { refuse, narrow };

// Makes the path a private folder: created with mode 0700 when missing
// (its parent must exist). A link, a file or another user's folder is refused
// (false, sWhy says why) and left as it is; so is a folder of ours that others
// may enter, unless eOpen narrows it.
bool bMakePrivateFolder(const CString& sPath, CString& sWhy, EOpenFolder eOpen = EOpenFolder::refuse);

// A private folder of the program under the temporary folder, for the whole
// run: "<temp>/<name>" when that is (or can be made) private, else
// "<temp>/<name>-<uid>", else a new "<temp>/<name>-<uid>-XXXXXX" of this
// process. Native, with a trailing '/'; empty only when not even a new folder
// can be made. Every refused candidate is reported once.
CString sGetPrivateTempFolder(const CString& sName, EOpenFolder eOpen = EOpenFolder::refuse);

// Which folder a private folder is, so that it is removed only while the same
// folder stands under its name.
struct CGFolderIdentity {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const CGFolderIdentity&) const = default;
};

// Makes a new private folder `sName` inside the private folder sParent. An
// earlier folder of that name (one of this user's, a real folder) is removed
// first with everything in it, links inside removed and never followed;
// anything else of that name (a link, a file, another user's folder) is left
// alone and the call fails. The parent is entered without following a link.
bool bMakeFreshPrivateFolder(const CString& sParent, const std::string& sName, CGFolderIdentity& identity,
                             CString& sWhy);
// Removes the folder sName of sParent with everything in it, but only while it
// is still the folder `identity` names; links inside are removed, not followed.
// True when it is gone.
bool bRemovePrivateFolder(const CString& sParent, const std::string& sName, const CGFolderIdentity& identity);

// Removes the entry `sName` of the open folder dirfd with everything below it,
// never following a link (a link itself is removed). True when it is gone.
bool bRemoveTreeAt(int dirfd, const std::string& sName);
