/*
 * Brings design-program project files into the document: each accepted file is copied to the
 * project under its mark and gets a new truss. The run loads the settings once, passes over files
 * of another design code and imports the others one by one, gathering the trusses in a shared
 * record. After the last file it writes the mark files, notifies the design program and refreshes
 * the views. From the single import, false ends the run, while true lets it go on even if that
 * file was left out.
 */
#include "marks/kbp_import.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "exchange/design_job.h"
#include "exchange/formats.h"
#include "marks/design_files.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "platform/messages.h"
#include "platform/native_fs.h"
#include "platform/string_ids.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/stringlist.h"

namespace {

namespace fs = std::filesystem;

// Header of a design-program project file.
constexpr int kFirstVersionWithCode = 142;
// The block read is longer than the text used: the text is cut off at byte 39, but all 45 bytes
// must be present or the read fails.
constexpr int kCodeBlockSize = 45;
constexpr int kCodeTextSize = 39;

// Commands the import sends to the design program.
constexpr int kKbwCodeImported = 44;

// Parts of the exchange files written for the imported marks (all of them).
constexpr int kAllKbiParts = 0;

// Only the last extension is dropped, so "A.1.kbp" gives the mark "A.1".
CString sFileStem(const CString& sPath) {
  const fs::path p = NativeFsPath(sPath);
  return CString(p.stem().string().c_str());
}

CString sFileName(const CString& sPath) { return CString(NativeFsPath(sPath).filename().string().c_str()); }

// Two paths of one file, compared as the stored paths are: without regard to case.
bool bSamePath(const CString& a, const CString& b) {
  // Normalising works on the text alone, so "a/./b" equals "a/b", but links on the disk are not
  // followed.
  const CString sA(NativeFsPath(a).lexically_normal().string().c_str());
  const CString sB(NativeFsPath(b).lexically_normal().string().c_str());
  return sA.CompareNoCase(sB) == 0;
}

bool bCopyReplacing(const CString& sFrom, const CString& sTo) {
  // The error code makes a failed file operation come back as false instead of throwing.
  std::error_code ec;
  const fs::path from = NativeFsPath(sFrom);
  if (!fs::is_regular_file(from, ec)) return false;
  fs::copy_file(from, NativeFsPath(sTo), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void vReportCopyFailed(const CString& sPath) {
  nMessageBoxText(sLoadString(IDS_FILE_COPY_FAILED) + "'" + sPath + "'", MB_OK | MB_ICONWARNING);
}

}  // namespace

void CRKbpImportRecord::vLoad(const CVogDoc& doc) {
  bKeepFileMarks = doc.nGetCommonShort(kCommonShortKeepFileMarks) != 0;
  bKeepSecondList = doc.nGetCommonShort(kCommonShortKeepSecondList) != 0;
  bDoNotAsk = doc.nGetCommonShort(kCommonShortDoNotAsk) != 0;
}

bool bReadKbpDesignCode(const CString& sPath, int& nCode) {
  nCode = -1;
  // Binary mode keeps the bytes as stored; text mode could translate line ends on Windows and
  // shift the header.
  std::ifstream in(NativeFsPath(sPath), std::ios::binary);
  if (!in) return false;
  unsigned char version[2];
  if (!in.read(reinterpret_cast<char*>(version), sizeof version)) return false;
  // The version is a signed 16-bit number with the low byte first: bytes 8E 00 give 142, the first
  // version accepted, while FF FF gives -1 and is refused.
  const auto nVersion = static_cast<int16_t>(version[0] | (version[1] << 8));
  if (nVersion < kFirstVersionWithCode) return false;
  char block[kCodeBlockSize];
  if (!in.read(block, sizeof block)) return false;
  block[kCodeTextSize] = '\0';
  const CString sText(block);
  if (sText.GetLength() < 2) return false;
  // The code is named by the last two characters of the text. Without the service the code stays
  // -1, which counts as not read.
  if (auto* pCodes = pDocService<CRDocDesignCodeServices>()) nCode = pCodes->nCodeFromName(sText.Right(2));
  return nCode != -1;
}

bool bImportKbpFile(CVogDoc& doc, const CString& sPath, CRKbpImportRecord& record, bool& bUndoPending,
                    CRKbpImportShell& shell) {
  CString sMark = sFileStem(sPath);
  doc.pRefillAllTrusses();
  if (!record.bDoNotAsk && !shell.bAskSettings(doc, record, sFileName(sPath))) return false;

  bool bKeepMark = false;
  if (record.bKeepFileMarks) {
    if (pFindTrussByMark(sMark, *doc.pGetAllTrusses())) {
      // Cancel ends the whole run and No passes over this file only; any other answer goes on to a
      // new mark, because bKeepMark is still false.
      switch (
          nMessageBoxText(sLoadFormat(IDS_KBP_IMPORT_MARK_TAKEN, sMark.c_str()), MB_YESNOCANCEL | MB_ICONINFORMATION)) {
        case IDCANCEL:
          return false;
        case IDNO:
          return true;
        default:
          break;
      }
    } else {
      bKeepMark = true;
    }
  }
  // A new mark is free among all trusses, list-only ones included: the
  // trusses this run imported before have their files under their marks.
  if (!bKeepMark) {
    doc.pRefillAllTrusses();
    if (CRFormats* pFormats = doc.pGetFormats())
      pFormats->sMakeMark(pFormats->nGetTypeIndex(kMainTypeCommon, 0), *doc.pGetAllTrusses(), sMark, &doc);
  }

  // Only the project folder takes the copy; a project not yet saved has none.
  const CString sTarget = sGetKbpPath(doc, sMark);
  // A file that already lies at its target is not copied onto itself. The copy comes before the
  // truss is made, so a failure leaves no truss without a file, and the run continues.
  if (sTarget.IsEmpty() || (!bSamePath(sPath, sTarget) && !bCopyReplacing(sPath, sTarget))) {
    vReportCopyFailed(sPath);
    return true;
  }

  auto* pTruss = new CRBasicTruss(&doc, CRTrussKind(kMainTypeCommon, 0));
  // The mark must be set before the design name, which is derived from it.
  pTruss->iSetMark(sMark);
  pTruss->vDesignNameFromMark();
  pTruss->vSetLayer(shell.nCurrentLayer(doc));
  pTruss->vClearDesignData();
  // The undo step is opened just before the first truss is added, so a run that adds nothing
  // leaves none, and later files join the same step.
  if (bUndoPending) {
    doc.vAddUndo(0, 0);
    bUndoPending = false;
  }
  pTruss->vAdd(&doc);
  record.imported.push_back(pTruss);
  if (record.bKeepSecondList) record.second.push_back(pTruss);
  return true;
}

bool bImportKbpFiles(CVogDoc& doc, const std::vector<CString>& paths, CRKbpImportShell& shell) {
  bool bUndoPending = true;
  bool bOtherCode = false;
  CRKbpImportRecord record;
  record.vLoad(doc);
  for (const CString& sPath : paths) {
    int nCode = -1;
    // Only a code that was read and differs keeps a file out; a file whose code cannot be read is
    // imported.
    if (bReadKbpDesignCode(sPath, nCode) && nCode != doc.m_nDesignCode) {
      bOtherCode = true;
      continue;
    }
    if (!bImportKbpFile(doc, sPath, record, bUndoPending, shell)) return false;
  }
  for (CRTruss* pTruss : record.imported) vWriteMarkFiles(&doc, pTruss, kAllKbiParts);
  if (!record.second.empty()) {
    CStringArray names;
    for (CRTruss* pTruss : record.second) {
      shell.vShowStatus(pTruss->m_sMark);
      names.Add(pTruss->sGetDesignName());
    }
    // All names go out in one message, for example "A1|A2".
    shell.bSendToKbw(kKbwCodeImported, sJoinStrings(names, "|"));
  }
  // A cleared flag means that at least one truss was added; otherwise the document is not marked
  // as changed.
  if (!bUndoPending) {
    doc.vSetChanged();
    if (auto* pFrames = pDocService<CRDocFrameLink>()) pFrames->vUpdateAllViews(doc);
  }
  // The notice appears once per run, however many files were passed over.
  if (bOtherCode) nMessageBox(IDS_KBP_IMPORT_OTHER_CODE, MB_OK | MB_ICONINFORMATION);
  return true;
}
