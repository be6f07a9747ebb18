// Taking paths apart and putting them together, the path placeholders of the
// settings, and the program's folders from the INI files.
//
// The text functions work on the stored form of a path (backslashes, maybe a
// drive letter, as INI and project files hold it) and never look at the disk.
// The folder is everything before the last backslash; the extension everything
// after the last point of the whole text. Functions that touch the file system
// convert to the native form themselves.
#pragma once

#include "platform/paths.h"  // sQuoteIfBlank
#include "platform/tstring.h"

class CDocument;

// Path texts.
// The text after the last point (trailing double quotes trimmed); empty without a point.
CString sGetExtension(const CString& path);
CString sStripExtension(const CString& path);
// The text before the last backslash; empty without one.
CString sGetPathDir(const CString& path);
// The text up to and including the last backslash; empty without one.
CString sGetPathDirSlash(const CString& path);
CString sGetFileName(const CString& path, BOOL bWithoutExtension = FALSE);
// "C:\a\b\" and "C:\a\b" both give "b".
CString sGetLastPathPart(const CString& path);
BOOL bEndsWithNoCase(const CString& text, const CString& end);
// "C:\p\House.vgp" gives "C:\p\", "House" and "vgp"; a point in a folder name is no extension.
void vSplitPath(const CString& path, CString& folder, CString& name, CString& extension);
// A drive-absolute path as it is; otherwise base, one backslash, path.
CString sCombinePath(const CString& base, const CString& path);
// Completes a project (kind 0) or template (kind 1) name with the default
// folder and extension; a project lies in a folder of its own name.
CString sCompleteProjectPath(int nKind, const CString& fileName);
BOOL bSameFolder(const CString& folder1, const CString& folder2);
// "%p"/"%P" the project folder, "%f"/"%F" the project name, "%j"/"%J" the
// projects folder, of the given project.
CString sExpandPathMacros(const CString& text, CDocument* pDoc);
// Whether a name (a truss mark, a design name) can be used as one file name:
// not empty, no separator, no ".." and no drive.
BOOL bIsPlainName(const CString& name);

// Folders and files.
CString sGetProjectsFolder();
// [Directories] key of the setup INI, else of the program INI.
CString sGetDirectorySetting(const CString& key);
CString sGetArchiveDir();
CString sGetArchiveDumpDir();
void vSetArchiveDumpDir(const CString& folder);
// Where a new viewer package of the project goes ([Viewer] "OutputPath" and
// "OutputFile" of the program INI, or of the INI given, with their
// placeholders), ending in ".vgv".
CString sGetViewerOutputPath(CDocument* pDoc);
CString sGetViewerOutputPath(CDocument* pDoc, const CString& iniPath);
// The hand-over INI of the converter and macro runs.
CString sGetConvIniPath();
// The folder of the shared INI files, where the setup INI lives (the Windows
// folder's place on this platform), stored form without a trailing backslash.
CString sGetWindowsFolder();
// The last-write time (seconds since 1970) of the first file matching the path
// ("*" and "?" allowed in its last part); status 0, or -1 and time 0 when none matches.
LONGLONG ftGetLastWriteTime(const CString& path, int& nStatus);
// -1 when the first file is older or either is missing, 1 when it is newer,
// 0 when the two are within two seconds of each other.
int nCompareFileTimes(const CString& path1, const CString& path2);
// TRUE only for an existing folder (its name matched without regard to case); no cache.
BOOL bDirExists(const CString& path);
// Without the flag, or for an absolute path, the name as it is; with it, the
// name in the shared INI folder.
CString sResolveIniPath(const CString& name, BOOL bResolve);
