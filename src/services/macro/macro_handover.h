// The hand-over file of macro runs from outside ("vog_conv.ini" in the
// folder of numbered setting (0, 7), [Directories] "TextureDir"): programs outside, the paste command and
// the import write the macro files to run into it and then ask the running
// program to run them (the "VOGMACRO" message, or the main frame directly).
//
//   [General] MacroFile       one macro file (the batch list is not read then)
//             AutoPaste       non-zero: place without interaction (read once)
//             ReferencePoint  "x,y": the objects are moved by -(x, y) (read once)
//             DeleteFile      non-zero: the macro file goes after its run
//   [Batch]   Files, File0 .. File<Files-1>
//
// The input tool's "Kbred2.ini" beside it must allow deleting too ([Options]
// "Delete", default 1) and chooses a follow-up command ([Settings] "Automation").
#pragma once

#include "geometry/point.h"
#include "platform/collections.h"
#include "platform/tstring.h"

// The two files of the hand-over (native paths resolved by the INI helpers).
CString sGetHandOverFile();
CString sGetKbredIniFile();

// The macro files a "VOGMACRO" hand-over queues: [General] "MacroFile" alone
// when it is set, else [Batch] "File0" .. "File<n-1>" with n from "Files"
// (at most 4 digits count), empty values included.
CStringArray ReadMacroQueue(const CString& sHandOverFile);
// A file list of the "|" form: every piece (empty ones too), sorted ascending
// with case when there are two or more.
CStringArray SplitMacroFileList(const CString& sList);
// "x,y" (blanks around the pieces allowed) as a reference point; false for
// any other text, which then gives no reference.
bool bParseReferencePoint(const CString& sText, CGPoint& pnt);

// What one run step takes from the hand-over file. AutoPaste and
// ReferencePoint are read and deleted (they apply to one step only).
struct CRMacroStepSettings {
  bool bAutoPaste = false;
  bool bReference = false;
  CGPoint reference;
};
CRMacroStepSettings TakeMacroStepSettings(const CString& sHandOverFile);
// Whether the macro file goes after its run: [General] "DeleteFile" of the
// hand-over file and [Options] "Delete" of the input tool's INI both non-zero.
bool bDeleteMacroAfterRun(const CString& sHandOverFile, const CString& sKbredIni);
// [General] "DeleteFile" back to "0" (after a step, and when the queue is empty).
void vResetDeleteFlag(const CString& sHandOverFile);
// [Settings] "Automation" of the input tool's INI (0 none, 1 and 2 follow-up commands).
int nGetAutomation(const CString& sKbredIni);
// Deletes a macro file after its run: only a regular file (no folder, no link).
bool bDeleteMacroFile(const CString& sFile);

// A hand-over file may steer runs only when it belongs to this user and
// nobody else may write it; false (and a log line) otherwise.
bool bHandOverFileIsSafe(const CString& sHandOverFile);
