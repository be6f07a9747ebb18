// The names of a folder's entries, for finding a file whose name differs
// from the one asked for only in case. Reading a folder costs as much as
// the folder is large; an operation over many files (writing or reading
// back the exchange files of every truss) would read the same folder again
// for every name that is not there exactly. While an operation holds a
// CRFolderNamesScope, each folder is read once and its names are kept:
// what the program itself writes into or removes from the folder is noted
// in them, and a folder changed since (its modification time or identity
// differs) is read again. Without a scope every look-up reads the folder.
#pragma once

#include <optional>
#include <string>

class CString;

class CRFolderNamesScope {
 public:
  CRFolderNamesScope();
  ~CRFolderNamesScope();
  CRFolderNamesScope(const CRFolderNamesScope&) = delete;
  CRFolderNamesScope& operator=(const CRFolderNamesScope&) = delete;
};

// The name of the entry of `folder` ("" for the current one) that equals
// `name` without regard to case; the smallest in byte order when several
// do, so the answer does not depend on the directory's order.
std::optional<std::string> FolderEntryNoCase(const std::string& folder, const CString& name);

// Whether the entry a path names is known to be missing without asking the
// disk for it: an operation's scope holds its folder's names, the folder has
// not changed since (one status of the folder), and no name equals the
// path's without regard to case. A name looked for again and again (a file
// the project lacks, asked for every truss) then costs no look-up of its
// own. False whenever that is not known (no scope, folder not read yet).
bool bKnownMissing(const std::string& path);

// The program made (bPresent) or removed an entry `name` of `folder`.
void vNoteFolderEntry(const std::string& folder, const std::string& name, bool bPresent);

// The same for the entry a path names.
void vNotePathEntry(const std::string& path, bool bPresent);

// How often a folder's entries have been read since the program started:
// a measure of the look-ups' work.
unsigned long long nFolderReads();
