// The system-information report for support: an INI-format text file with the
// project's folder, the operating system, the file systems, the screen,
// memory, processor and the user's rights, followed by module lists (every
// file of the program's and the design program's folders with its date,
// attributes and size).
#pragma once

#include <vector>

#include "platform/tstring.h"

// What only the caller knows: the project's folder (empty without a project),
// the screen (0 when there is none) and the folders to list, each entry
// possibly several folders separated by ";".
struct CRSystemReportInput {
  CString sProjectFolder;
  int nScreenWidth = 0;
  int nScreenHeight = 0;
  int nScreenDpi = 0;
  std::vector<CString> arFolders;
};

// Deletes the file, then writes the sections and the module lists.
void vWriteSystemReport(const CString& sPath, const CRSystemReportInput& input);

// One line of a module list: "  " + "%Y-%m-%d %H:%M" + " " + four attribute
// characters + " " + the size right-aligned in 10 + " bytes " + the relative
// path left-aligned in 20 + " " + the version (always empty here: files carry
// no version resource).
CString sModuleLine(long long nTime, bool bReadOnly, bool bHidden, unsigned long long nSize, const CString& sRelative);

// Appends "\r\n[<folder>]\r\n" and a line per file of the folder (and, with
// bRecurse, of its sub-folders, depth first after the files of their parent)
// to the output file, which must exist.
void vListModules(const CString& sFolder, const CString& sOutput, bool bRecurse);
