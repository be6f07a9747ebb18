/*
 * Signs a project by copying the current user's pictures into its folder and putting their keys,
 * name and initials in the signature block. vCheckSignatures drives the automatic path:
 * bProjectChanged compares a fresh sum over the model with the one in the block, and a difference
 * leads to bSignProject and then to fresh texts. bSignProject gets each picture key from
 * bCopyPicture, which asks bFindSignFile for an earlier copy first. The INI list and the files in
 * the folder must agree, so both are consulted before a key is reused. SignatureRows and
 * sMarkSortKey stand apart and build the rows of the signatures dialog.
 */
#include "services/project/signing.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "bracing/brace.h"
#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "services/project/users.h"
#include "services/records/sign_block.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSignSection = "Sign";
constexpr short kSettingDesignerText = 12;
constexpr short kSigningReviewerText = 13;

// A real cut toward zero; what no integer holds counts as 0 rather than
// overflowing.
uint32_t nTrunc(double d) {
  // The test comes before the cast because converting a real that int32_t cannot hold is
  // undefined. A negative wraps: -2.7 is cut to -2 and becomes 4294967294, which added to an
  // unsigned sum takes 2 away.
  if (!std::isfinite(d) || std::fabs(d) >= 2147483647.0) return 0;
  return static_cast<uint32_t>(static_cast<int32_t>(std::trunc(d)));
}

uint32_t nSum3(const CGPoint& p) { return nTrunc(p.x + p.y + p.z); }

// The exchange service decides the path when there is one; otherwise it is built from the project
// folder, with a separator added only if the folder lacks one. Empty means the project has no
// folder yet, and callers must test for that.
CString sGeneralKbi(CVogDoc& doc) {
  if (auto* pExchange = pDocService<CRDocExchangeServices>()) return pExchange->sGetGeneralKbiPath(doc);
  const CString sDir = doc.sGetProjectDir();
  if (sDir.IsEmpty()) return CString();
  return sDir + (sDir.Right(1) == "/" || sDir.Right(1) == "\\" ? "" : "/") + "general.kbi";
}

// Pads to three digits without cutting longer numbers: 7 gives "US007", 1000 gives "US1000".
CString sKeyName(int i) { return CString::Formatted("US%03i", i); }

// The copy's file name is the bare key, without the extension of the original picture.
fs::path CopyPath(CVogDoc& doc, const CString& sKey) {
  return fs::path(sNativePath(doc.sGetProjectDir()).str()) / sKey.str();
}

bool bSigningExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// The project's copy of a picture: an existing one, or a new copy under the
// lowest free key. False when the picture cannot be copied.
bool bCopyPicture(CVogDoc& doc, const CString& sKbi, const CString& sPicture, CString& sKey) {
  sKey.Empty();
  // A user without this picture signs without it.
  if (sPicture.IsEmpty()) return true;
  // Must run before the search for a free key, since it may delete a stale key that the search can
  // then take again.
  if (bFindSignFile(doc, sPicture, sKey)) return true;
  int i = 1;
  while (!sGetIniString(kSignSection, sKeyName(i), "", sKbi).IsEmpty()) ++i;
  std::error_code ec;
  // A file may lie under a key the INI does not list, so overwriting is allowed. Failure comes
  // back in ec instead of as an exception.
  fs::copy_file(fs::path(sNativePath(sPicture).str()), CopyPath(doc, sKeyName(i)), fs::copy_options::overwrite_existing,
                ec);
  if (ec) return false;
  // Written only after the copy succeeded, so a failed copy leaves no key pointing at nothing.
  bWriteIniString(kSignSection, sKeyName(i), sPicture, sKbi);
  // MaxCount is the upper end of the search in bFindSignFile and is only ever raised. With US001
  // and US003 taken, the new key is US002 and MaxCount stays 3.
  if (nGetIniInt(kSignSection, "MaxCount", 0, sKbi) < i) bWriteIniInt(kSignSection, "MaxCount", i, sKbi);
  sKey = sKeyName(i);
  return true;
}

void vResetTexts(CRSignBlock& block) {
  vGetSettingString(1, kSettingDesignerText, block.m_sDesignerText);
  vGetSettingString(1, kSigningReviewerText, block.m_sReviewerText);
}

}  // namespace

int nProjectFingerprint(CVogDoc& doc) {
  // Unsigned, so that a sum that wraps is still the same sum every time.
  uint32_t nSum = 0;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i) {
      auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
      if (!pWall) continue;
      const CGPoint a = pWall->pntGetEnd(0), b = pWall->pntGetEnd(1);
      nSum += nTrunc(a.x + a.y) + nTrunc(b.x + b.y);
      if (const CRWallType* pType = pWall->pGetWallType()) nSum += nTrunc(pType->dGetWidth());
    }
  if (CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
    for (int i = 0; i < pPlanes->GetSize(); ++i) {
      const CRRoofPlane* pPlane = pPlanes->pGetAt(i);
      if (!pPlane) continue;
      for (int n = 0; n < pPlane->nGetSurfaceCount(); ++n) {
        const CRRoofSurface* pSurface = pPlane->pGetSurface(n);
        if (!pSurface) continue;
        CGLine base;
        pSurface->vGetBaseLine(base);
        // The angle is multiplied by ten so that its first decimal counts: 26.57 adds 265.
        nSum += nSum3(base.m_pntStart) + nSum3(base.m_pntEnd) + nTrunc(10.0 * pSurface->dGetPlaneAngle());
      }
    }
  if (CRTrussAr* pTrusses = doc.pGetAllTrusses())
    for (int i = 0; i < pTrusses->GetSize(); ++i) {
      auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i));
      if (!pTruss) continue;
      CGPoint outline[6];
      // The array holds six points, so a larger count is cut to what was made room for.
      const int nPoints = std::min(6, pTruss->nGetOutlinePoints(outline));
      for (int k = 0; k < nPoints; ++k) nSum += nTrunc(outline[k].x + outline[k].y);
      const CString sName = pTruss->sGetDesignName();
      // Each byte is taken as signed whatever the platform's plain char is, so the sum is the same
      // everywhere: byte 0xE9 adds -23.
      for (int k = 0; k < sName.GetByteLength(); ++k)
        nSum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(sName.c_str()[k])));
    }
  if (CRBraceTypedAr* pBraces = doc.pGetBraceAr())
    for (CObject* o : *pBraces)
      if (auto* pBrace = dynamic_cast<CRBrace*>(o))
        nSum += nSum3(pBrace->m_pntStart) + nSum3(pBrace->m_pntEnd) + static_cast<uint32_t>(pBrace->m_nType);
  return static_cast<int>(nSum);
}

// Asking also stores the new sum, so a second call without a change in between answers false. A
// new block starts at 0, so its first check reports a change unless the sum itself is 0.
bool bProjectChanged(CVogDoc& doc) {
  CRSignBlock* pBlock = pGetSignBlock(doc);
  if (!pBlock) return false;
  const int nNow = nProjectFingerprint(doc);
  const bool bChanged = nNow != pBlock->m_nFingerprint;
  pBlock->m_nFingerprint = nNow;
  return bChanged;
}

// Scans keys 1 to MaxCount and stops at the first that names this picture; gaps read as empty and
// are passed over. sKey is written only on success.
bool bFindSignFile(CVogDoc& doc, const CString& sPicture, CString& sKey) {
  const CString sKbi = sGeneralKbi(doc);
  if (sKbi.IsEmpty() || sPicture.IsEmpty()) return false;
  const int nMax = nGetIniInt(kSignSection, "MaxCount", 0, sKbi);
  for (int i = 1; i <= nMax; ++i) {
    const CString sValue = sGetIniString(kSignSection, sKeyName(i), "", sKbi);
    if (sValue.CompareNoCase(sPicture) != 0) continue;
    if (bSigningExists(CopyPath(doc, sKeyName(i)))) {
      sKey = sKeyName(i);
      return true;
    }
    // Its copy went: the key goes too, and the picture is copied again.
    bWriteIniString(kSignSection, sKeyName(i), nullptr, sKbi);
    return false;
  }
  return false;
}

bool bSignProject(CVogDoc& doc, int nSigner) {
  CRSignBlock* pBlock = pGetSignBlock(doc);
  if (!pBlock || nSigner < 0 || nSigner > 1) return false;
  // Without active users nobody can sign, so existing signatures of both signers are withdrawn as
  // well.
  if (GetUsersSettings().m_nActive == 0) {
    pBlock->vClearSignature(0);
    pBlock->vClearSignature(1);
    return false;
  }
  const CRUser& user = GetCurrentUser();
  const CString sKbi = sGeneralKbi(doc);
  CRSignBlock::CRSigner& signer = pBlock->m_Signers[nSigner];
  CString sKey;
  // sKey comes back empty, with success, for a user who has no such picture; the block then holds
  // an empty key.
  if (sKbi.IsEmpty() || !bCopyPicture(doc, sKbi, user.m_sFileName, sKey)) {
    nMessageBox(kIdsSignPictureNotCopied, MB_OK | MB_ICONWARNING);
    return false;
  }
  signer.sSignaturePicture = sKey;
  if (!bCopyPicture(doc, sKbi, user.m_sFileInitials, sKey)) {
    nMessageBox(kIdsSignPictureNotCopied, MB_OK | MB_ICONWARNING);
    return false;
  }
  signer.sInitialsPicture = sKey;
  // bIsSigned tests this text and the name below, not the picture keys.
  signer.sInitials = user.m_sInitials;
  signer.sName = user.m_sName;
  // A new designer signature voids the reviewer's, while signing as reviewer leaves the designer's
  // in place.
  if (nSigner == 0) pBlock->vClearSignature(1);
  return true;
}

// The new sum is already stored when signing starts, so one change leads to one signing attempt.
// The texts are reset whether or not that attempt succeeded.
void vCheckSignatures(CVogDoc& doc) {
  if (!bProjectChanged(doc)) return;
  bSignProject(doc, 0);
  if (CRSignBlock* pBlock = pGetSignBlock(doc)) vResetTexts(*pBlock);
}

// The stored fingerprint stays as it is; only signers and texts change.
void vClearProjectSignatures(CVogDoc& doc) {
  CRSignBlock* pBlock = pGetSignBlock(doc);
  if (!pBlock) return;
  pBlock->vClearSignature(0);
  pBlock->vClearSignature(1);
  vResetTexts(*pBlock);
}

// Signs without asking or updating the fingerprint. The batch comes last so that it starts with
// the block already renewed; an empty function is skipped because calling it would throw.
void vResignProject(CVogDoc& doc, const std::function<void(int)>& fnRunTrussBatch) {
  bSignProject(doc, 0);
  if (CRSignBlock* pBlock = pGetSignBlock(doc)) vResetTexts(*pBlock);
  if (fnRunTrussBatch) fnRunTrussBatch(kResignTrussBatch);
}

CString sMarkSortKey(const CString& sMark) {
  const std::string mark = sMark.str();
  std::string key;
  for (size_t i = 0; i < mark.size();) {
    // The cast matters: isdigit is undefined for the negative values a plain char can have.
    if (!std::isdigit(static_cast<unsigned char>(mark[i]))) {
      key += mark[i++];
      continue;
    }
    size_t n = i;
    while (n < mark.size() && std::isdigit(static_cast<unsigned char>(mark[n]))) ++n;
    const std::string digits = mark.substr(i, n - i);
    // "A12B3" becomes "A012B003", so T2 (T002) sorts before T10 (T010). Runs of three or more
    // digits stay as they are.
    if (digits.size() < 3) key.append(3 - digits.size(), '0');
    key += digits;
    i = n;
  }
  return CString(key.c_str());
}

// Groups trusses by the exact text of their mark. Rows come out in the byte order of the marks,
// T10 before T2; natural order needs sSortKey.
std::vector<CRSignatureRow> SignatureRows(const std::vector<CObject*>& trusses, int nFloors) {
  std::map<std::string, CRSignatureRow> rows;
  std::map<std::string, std::set<int>> numbers;
  for (CObject* o : trusses) {
    auto* pTruss = dynamic_cast<CRTruss*>(o);
    if (!pTruss) continue;
    const std::string mark = pTruss->m_sMark.str();
    auto [it, bNew] = rows.try_emplace(mark);
    if (bNew) {
      // The first truss of the mark speaks for it.
      it->second.sMark = pTruss->m_sMark;
      it->second.sSortKey = sMarkSortKey(pTruss->m_sMark);
      it->second.sDesignedBy = pTruss->m_sDesignedBy;
      // Left empty when the truss is not approved, even if it carries a name.
      if (pTruss->m_bApproved) it->second.sApprovedBy = pTruss->m_sApprovedBy;
    }
    // Every basic truss of the mark adds its floors, not just the first one. The set drops repeats
    // and sorts: floors 3, 1 and 3 give "1, 3".
    if (auto* pBasic = dynamic_cast<CRBasicTruss*>(pTruss))
      for (int i = 1; i <= nFloors; ++i)
        if (pBasic->nGetGroupCount(i) > 0) numbers[mark].insert(i);
  }
  std::vector<CRSignatureRow> result;
  for (auto& [mark, row] : rows) {
    // A mark without floors gets an empty set here, and so an empty text.
    for (int n : numbers[mark]) {
      if (!row.sNumbers.IsEmpty()) row.sNumbers += ", ";
      row.sNumbers += CString::Formatted("%i", n);
    }
    result.push_back(row);
  }
  return result;
}
