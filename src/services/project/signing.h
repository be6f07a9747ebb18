// Signing a project: the current user signs as designer (signer 0) or as
// reviewer (signer 1). Each signer's two pictures (the signature and the
// initials) are copied into the project folder under the names "US001",
// "US002", ... and listed in section "Sign" of the project's "general.kbi"
// ("MaxCount" and one key per copy holding the picture's own path), so that a
// picture signed with before is reused while its copy is there.
//
// The project fingerprint, a sum over the walls, roof surfaces, trusses and
// braces with every real cut to an integer, withdraws the signature when the
// project changes: the project is signed again as designer by the current
// user (or, with users not active, the signatures are cleared).
#pragma once

#include <functional>
#include <vector>

#include "platform/tstring.h"

class CObject;
class CVogDoc;

inline constexpr unsigned kIdsSignPictureNotCopied = 65178;
// The design-program run the re-sign command starts.
inline constexpr int kResignTrussBatch = 945;

// The fingerprint of the project as it is now.
int nProjectFingerprint(CVogDoc& doc);
// Computes the fingerprint, stores it in the document and answers whether it
// differs from the one stored before.
bool bProjectChanged(CVogDoc& doc);

// The "US%03i" key of the project's copy of a picture (compared without regard
// to case); a key whose copy has gone is deleted. False when there is none.
bool bFindSignFile(CVogDoc& doc, const CString& sPicture, CString& sKey);

// The current user signs as signer 0 (designer) or 1 (reviewer) with the users
// settings; false with users not active (both signatures cleared) or when a
// picture cannot be copied (message 65178).
bool bSignProject(CVogDoc& doc, int nSigner);

// A changed project is signed again as designer, and both texts of the
// signature block come from the workstation settings again.
void vCheckSignatures(CVogDoc& doc);

// Both signatures cleared and both texts of the signature block from the
// workstation settings again (a project saved as a new project).
void vClearProjectSignatures(CVogDoc& doc);

// The re-sign command: signed as designer, both texts reset, then the main
// frame's design-program run for code 945 (fnRunTrussBatch).
void vResignProject(CVogDoc& doc, const std::function<void(int)>& fnRunTrussBatch);

// One row of the signatures dialog: a mark, its sort key (every run of digits
// padded with "0" to three digits, so that marks sort with their numbers in
// natural order), who designed and who approved the first truss of the mark
// in the design program, and the numbers (floors) the mark stands on.
struct CRSignatureRow {
  CString sMark;
  CString sSortKey;
  CString sDesignedBy;
  CString sApprovedBy;
  CString sNumbers;
};
CString sMarkSortKey(const CString& sMark);
// The distinct marks of the trusses (objects that are no truss are passed
// over), sorted by their marks; nFloors is the project's number of floors.
std::vector<CRSignatureRow> SignatureRows(const std::vector<CObject*>& trusses, int nFloors);
