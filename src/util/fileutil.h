// Autosave copies of open projects and the list of them in the program INI,
// and small file utilities: copying with an overwrite question, shortcuts,
// the variable parts of matching file names, and shortening a path for display.
//
// The autosave list: section catalogue text 63121, keys catalogue text 63122
// used as a format with the entry number from 1, values the copies' paths,
// without gaps.
#pragma once

#include "platform/collections.h"
#include "platform/document.h"
#include "platform/tstring.h"

// The autosave copy of a project: its project extension (".vgp", case ignored)
// replaced by ".$$$", else ".$$$" appended.
CString sGetTempName(const CString& projectPath);
// Adds the copy to the autosave list unless it is there (case ignored).
void vAddAutosaveEntry(const CString& copyPath);
// Takes the copy out of the autosave list; the others close up in their order.
void vRemoveAutosaveEntry(const CString& copyPath);
// Removes the copy from the list, forgets it as the last autosave copy and deletes it.
void vDeleteTempFile(const CString& copyPath);
// vDeleteTempFile of the document's autosave copy.
void vDeleteDocTempFile(const CDocument* pDoc);

// Copies, overwriting the target; with bAsk and an existing target, asks first
// (No gives FALSE). FALSE when the copy fails.
BOOL bCopyFileAsk(const CString& sourcePath, const CString& targetPath, BOOL bAsk);
// TRUE when the path contains ".lnk" (case ignored).
BOOL bIsShortcut(const CString& path);
// A shortcut here is a symbolic link: the path becomes its target and the
// answer is TRUE. Anything else leaves the path as it is: FALSE.
BOOL bResolveShortcut(CString& path);
// For a pattern with "*" ("frame*.sec"), appends what stood for the "*" in each
// matching file of folder setting 1 ("01" for "frame01.sec"), in name order.
void vListPatternParts(const CString& pattern, CStringArray& parts);
// Shortens a path to about nMost characters by dropping whole folders from the
// middle ("C:\a\...\d\file.vgp").
void vAbbreviatePath(CString& path, int nMost);
