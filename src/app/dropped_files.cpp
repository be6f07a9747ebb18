#include "app/dropped_files.h"

#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/pathutil.h"

int nDroppedFileKind(const CString& sPath) {
  CString sExt = sGetExtension(sPath);
  sExt.MakeLower();
  // Viewer packages are what this program opens; projects and templates go
  // the same way, where the file opening refuses them without a word.
  if (sExt == "vgv" || sExt == "vgp" || sExt == "vgt") return kDropOpen;
  if (sExt == "kbp") return kDropDesignProject;
  if (sExt == "vgz" || sExt == "zip") return kDropArchive;
  return kDropOther;
}

namespace {

void vReportNotHandled(const CString& sPath) {
  nMessageBoxText(sLoadFormat(IDS_DROP_NOT_HANDLED, sPath.c_str()), MB_OK | MB_ICONWARNING);
}

}  // namespace

void vHandleDroppedFiles(const std::vector<CString>& paths, CVogDoc* pDoc,
                         const std::function<void(const CString&)>& fnOpen,
                         const std::function<void(CVogDoc&, const std::vector<CString>&)>& fnImport) {
  std::vector<CString> documents, imports, archives;
  for (const CString& sPath : paths) {
    switch (nDroppedFileKind(sPath)) {
      case kDropOpen:
        documents.push_back(sPath);
        break;
      case kDropDesignProject:
        imports.push_back(sPath);
        break;
      case kDropArchive:
        archives.push_back(sPath);
        break;
      default:
        vReportNotHandled(sPath);
        break;
    }
  }
  for (const CString& sPath : documents) fnOpen(sPath);
  CRDropTargets* pTargets = TRService<CRDropTargets>::Get();
  for (const CString& sPath : archives) {
    if (pTargets)
      pTargets->bOpenArchive(sPath);
    else
      vReportNotHandled(sPath);
  }
  // Design files dropped with a project are left alone: the opening runs alone.
  if (imports.empty() || !documents.empty()) return;
  if (!pDoc) {
    nMessageBox(IDS_DROP_NO_PROJECT, MB_OK | MB_ICONINFORMATION);
    return;
  }
  fnImport(*pDoc, imports);
}
