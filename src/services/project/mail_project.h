// The packages the project mail sends: the project file alone, or the project
// packed with its design files (a ".zip" or ".vgz" archive), and beside it a
// troubleshooting package with the system report, the log and the INI files.
// Everything is built in a temporary folder and handed to the mail program
// (platform/mail.h) as attachments under their display names.
#pragma once

#include <vector>

#include "platform/mail.h"
#include "platform/system_report.h"
#include "platform/tstring.h"

// The mail flags: what the dialog chose, handed to the package builders.
enum : int {
  kMailFileOnly = 1,         // the project file alone
  kMailWithTmp = 2,          // the "tmp" folder packed too
  kMailTroubleshooting = 4,  // a troubleshooting package beside the project
  kMailDesignFolders = 8,    // the design program's folders in that package
  kMailAttachPdf = 16,       // travels with the flags; not read here
  kMailLocalFiles = 32,      // the design program prepares its local files first
  kMailLockTimber = 64,      // timber and plates locked for the receiver
  kMailVgz = 128,            // the archive is a ".vgz" (else ".zip")
};

// The dialog's choices as flags; -1 for an attachment choice outside 0..2 (an
// edited INI), which sends nothing. A viewer mail carries no archive flags.
struct CRMailChoice {
  int nAttachment = 0;
  bool bViewer = false;
  bool bTroubleshooting = false;
  bool bDesignFolders = false;
  bool bAttachPdf = false;
  bool bLocalFiles = false;
  bool bLocalFilesBarred = false;  // the project's common setting 227
  bool bLockTimber = false;
  bool bVgz = true;
};
int nMailFlags(const CRMailChoice& choice);

struct CRProjectMail {
  CString sProjectFolder;  // the project's own folder
  CString sSourceFolder;   // where the project file is taken from (a fresh copy's folder, or the project folder)
  CString sProjectName;    // without extension
  CString sTempFolder;     // where the package is built
  bool bSigned = false;    // a signed project always goes packed
  int nFlags = 0;
};

// The project's attachment: its file alone (flag 1, unsigned), or the package
// holding the project file, the signature pictures "US???", and without flag
// 1 the design files ("*.kbp", "*.kbi", "*.dat", "*.txt"), the backups
// ("*.bak" with flag 4, else only the project's own) and with flag 2 the
// "tmp" folder. False with the reason when the package cannot be written.
bool bBuildProjectMail(const CRProjectMail& mail, CMailAttachmentAr& attachments, CString& sError);

struct CRTroubleshootingMail {
  CString sPackage;                       // the package's path ("debug.zip"); replaced
  CString sTempFolder;                    // where the report and the copies are put together
  CString sLogFile;                       // "VOG.LOG"
  std::vector<CString> arDesignIniFiles;  // the design program's settings files
  CString sProgramIni;                    // goes as "VOG.INI"
  CString sSetupIni;                      // goes as "VogSetup.ini"
  CRSystemReportInput report;             // written as "DEBUG.TXT"
  std::vector<CString> arDesignFolders;   // packed with flag 8, each under its own name
};

// Writes the system report, copies the log and the INI files beside it and
// packs them (what is missing is left out); with kMailDesignFolders the
// design program's folders go in too. Appends the package as
// "troubleshooting.zip". False with the reason when it cannot be written.
bool bBuildTroubleshootingMail(const CRTroubleshootingMail& mail, int nFlags, CMailAttachmentAr& attachments,
                               CString& sError);

class CVogDoc;

// A package could not be built; the detail says which file.
inline constexpr unsigned kIdsMailPackageFailed = 61843;

// The mail text of a viewer package: two lines, each of two texts.
enum : unsigned {
  kIdsViewerMailText = 62012,
  kIdsViewerMailFile = 62001,
  kIdsViewerMailWhere = 62003,
  kIdsViewerMailLink = 62000,
};

// The folders whose files the system report lists: the log, settings and
// program folders of the numbered settings, the design program's own and its
// environment folders ("KBW2" of [ENV] and of every further "ENV..." section).
std::vector<CString> SystemReportFolders();

// The project mail of a document: a modified project goes as a fresh copy
// written into the mail's own temporary folder (the document keeps its path,
// its changes and its autosave); the packages are built there and handed to
// the mail program. The copy is written in the project's chosen older version,
// if any. False with the reason when the packages could not be built; false
// with no reason when the mail program said why itself.
bool bMailProject(CVogDoc& doc, int nFlags, const CRSystemReportInput& report, CString& sError);

// The viewer mail: the project as a viewer package ("<name>.vgv"), with a mail
// text pointing at the viewer when asked. The PDF folder comes with its
// folder macros expanded.
bool bMailViewerPackage(CVogDoc& doc, bool bBackground, bool bLayers, bool bViewerLink, const CString& sPdfFolder,
                        CString& sError);
