// The design files of trusses in the project folder: the design program's
// project file of a mark (mark + ".KBP"), the exchange files of the mark and
// its design names (".kbi"), the temporary result files ("tmp/" + design name
// + ".dat") and the design program's own data files. These functions find,
// list, move and delete them; they never write their contents.
//
// Every path they touch is built from a mark or a design name inside the
// project's folder (or its "tmp" folder). A mark or design name that is no
// plain file name (empty, a separator, a drive, "..") would name a file
// elsewhere: such a name is refused with a message and nothing is touched.
// A deletion never stops at a file that cannot be removed.
#pragma once

#include "platform/collections.h"
#include "platform/messages.h"
#include "platform/tstring.h"

class CObArray;
class CRTruss;
class CVogDoc;

// The project folder with a trailing separator; empty for a project without one.
CString sGetProjectFolderSlash(const CVogDoc& doc);
// The design program's project file of a mark; empty without a project
// folder or for a mark that is no plain file name.
CString sGetKbpPath(const CVogDoc& doc, const CString& sMark);
// Whether the path names a file directly inside the project folder or its
// "tmp" folder (".." steps and links resolved first).
bool bInsideProjectFolders(const CVogDoc& doc, const CString& sPath);
// A mark or design name that can name a design file; otherwise the user is
// told (the name in the message) and the answer is false.
bool bCheckDesignFileName(const CString& sName);

// Removes the files in order, skipping any that cannot go or lie outside the
// project folders.
void vDeleteFiles(const CVogDoc& doc, const CStringArray& paths);
// Moves a design file to a new path inside the project folders, replacing a
// file there; nothing when the old file is missing or either path lies
// outside. True when the file was moved.
bool bMoveDesignFile(const CVogDoc& doc, const CString& sOld, const CString& sNew);

// Copies a design file to a path inside the project folders, over a file
// there; nothing when the source is missing or either path lies outside.
bool bCopyDesignFile(const CVogDoc& doc, const CString& sFrom, const CString& sTo);

// The exchange files of a truss's mark: the mark's own, then each design name of its trusses.
void vGetKbiPathsOfMark(CVogDoc& doc, const CRTruss& truss, CStringArray& paths);
// The distinct temporary result files of the trusses that carry the truss's mark.
void vGetTmpDatPathsOfMark(CVogDoc& doc, const CRTruss& truss, CStringArray& paths);
// Removes the design files of the truss's mark and remembers its quantity
// under the mark in the project's truss-name table.
void vDeleteDesignFilesOfTruss(CVogDoc& doc, const CRTruss& truss);
// Removes the design files of the truss's mark and its entry in the project's
// truss-name table (its design results are gone, nothing is remembered).
void vRemoveDesignFiles(CVogDoc& doc, const CRTruss& truss);
// Removes the files of a mark whose names no truss uses any more, and the mark's project file.
void vDeleteUnusedDesignFiles(CVogDoc& doc, const CString& sMark);
// The design program's project and exchange files of a folder, "general.kbi" left out.
void vListDesignFiles(const CString& sFolder, CStringArray& paths);
// Offers (Yes/No) to delete the design files of the project folder.
void vOfferDeleteDesignFiles(CVogDoc& doc);
// Deletes the design program's data files of the project (asking first with bAsk).
bool bDeleteDesignDataFiles(CVogDoc& doc, bool bAsk);
// Some truss of the project refers to the file: its exchange file by design
// name or mark, or, when designed, its mark's project file.
bool bIsDesignFileInUse(CVogDoc& doc, const CString& sPath);
// The trusses are deleted or re-marked: for each of their marks that no
// other truss keeps and whose first truss has an exchange file, asks whether
// its files go (Yes, Yes to all, No, Cancel all).
void vDeleteTrussFiles(CVogDoc& doc, const CObArray& trusses);
// Each variant whose exchange file has no supports yet takes the load-transfer
// section of its mark's file; true when any section was copied.
bool bCopyMarkLoadTrans(CVogDoc& doc);
void vResetDesignStatuses(const CObArray& trusses);

// The question of vDeleteTrussFiles has the button kIdYesToAll (platform/messages.h)
// besides Yes, No and Cancel.
