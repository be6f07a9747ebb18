// The exports of the project windows: the export dialog, whose chosen file's
// extension picks the format, and the quick DXF export into the project folder.
#include "app/mainfrm_exports.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "app/childfrm.h"
#include "app/dropped_files.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "util/pathutil.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"

namespace {

// The filter of the export dialog: one entry per format it writes.
constexpr UINT kIdsExportFilter = 64616;

}  // namespace

bool bExportPlanPicture(CVogView& view, const CString& sPath) {
  CVogDoc* pDoc = view.GetDocument();
  if (!pDoc) return false;
  // The picture shows the plan as it is, without the marks of the selection.
  CRSelAr* pSelection = pDoc->m_pSelection;
  CRSelAr none;
  pDoc->m_pSelection = &none;
  view.vRedraw();
  const QImage picture = view.GetPicture().copy();
  pDoc->m_pSelection = pSelection;
  view.vRedraw();
  return !picture.isNull() && picture.save(QString::fromUtf8(sNativePath(sPath).c_str()), "PNG");
}

EExportKind eExportKindOf(const CString& sPath) {
  CString sExt = sGetExtension(sPath);
  sExt.MakeLower();
  if (sExt == "dxf") return EExportKind::dxf;
  if (sExt == "png") return EExportKind::picture;
  if (sExt == "vgi") return EExportKind::macroText;
  if (sExt == "vgv") return EExportKind::viewerPackage;
  return EExportKind::none;
}

bool bExportTo(CChildFrame& frame, const CString& sChosen) {
  CVogDoc* pDoc = frame.GetActiveDocument();
  if (!pDoc) return false;
  // The dialog answers in the stored form; the writers take the file's own path.
  const CString sPath = sNativePath(sChosen);
  switch (eExportKindOf(sPath)) {
    case EExportKind::dxf:
      pDoc->vExportDxf(sPath);
      return true;
    case EExportKind::picture:
      return bExportPlanPicture(*frame.GetView(), sPath);
    case EExportKind::macroText:
      try {
        pDoc->vExportMacroText(sPath);
      } catch (const CException& e) {
        CString sReason;
        e.GetErrorMessage(sReason);
        nMessageBoxText(sReason, MB_OK | MB_ICONERROR);
        return false;
      }
      return true;
    case EExportKind::viewerPackage:
      return pDoc->vExportViewerPackage(sPath);
    case EExportKind::none:
      break;
  }
  return false;
}

CString sQuickDxfPath(const CVogDoc& doc) {
  CString sFolder = doc.sGetProjectDir();
  if (!sFolder.IsEmpty() && sFolder.Right(1) != "\\" && sFolder.Right(1) != "/") sFolder += "\\";
  return sFolder + doc.sGetProjectName() + ".dxf";
}

void CMainFrame::vAddExportCommands() {
  const auto withWindow = [this](UINT) { return pGetActiveChildFrame() != nullptr; };
  m_commands.vAdd(
      ID_EXPORT_CHOOSE,
      [this](const CRInputEvent&) {
        CChildFrame* pFrame = pGetActiveChildFrame();
        CVogDoc* pDoc = pFrame ? pFrame->GetActiveDocument() : nullptr;
        if (!pDoc) return;
        CString sFilter;
        sFilter.LoadString(kIdsExportFilter);
        CFileDialogEx dialog(kPlacesResource, FALSE, "dxf", pDoc->sGetProjectName(),
                             OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, sFilter, this);
        dialog.m_sInitialDir = sGetPathDirSlash(pDoc->GetPathName());
        if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty()) return;
        const CString sPath = dialog.GetPathName();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        bExportTo(*pFrame, sPath);
        QGuiApplication::restoreOverrideCursor();
      },
      withWindow);
  m_commands.vAdd(
      ID_EXPORT_DXF_QUICK,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) pDoc->vExportDxf(sQuickDxfPath(*pDoc));
      },
      withWindow);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
  if (pEvent->mimeData()->hasUrls()) pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent) {
  std::vector<CString> paths;
  for (const QUrl& url : pEvent->mimeData()->urls())
    if (url.isLocalFile()) paths.emplace_back(url.toLocalFile().toUtf8().constData());
  pEvent->acceptProposedAction();
  vOnDroppedFiles(paths);
}

void CMainFrame::vOnDroppedFiles(const std::vector<CString>& paths) {
  activateWindow();
  vHandleDroppedFiles(paths, pGetActiveDocument(), [this](const CString& sPath) { m_pApp->OpenDocumentFile(sPath); });
}
