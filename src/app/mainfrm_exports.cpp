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
#include <cstdio>

#include "app/childfrm.h"
#include "app/doc_frames.h"
#include "app/dropped_files.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "bracing/cassette.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "model/show_mode.h"
#include "opengl/offscreen.h"
#include "opengl/renderer.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "util/pathutil.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"

namespace {

// The filter of the export dialog: one entry per format it writes.
constexpr UINT kIdsExportFilter = 64616;
// "The file %s could not be written."
constexpr UINT kIdsFileNotWritten = IDS_FILE_NOT_WRITTEN;

// The path is put into its native form for the message, so callers may pass the stored form with
// backslashes, as the quick polygon export does.
void vReportUnwritten(const CString& sPath) {
  CString sText;
  sText.Format(kIdsFileNotWritten, sNativePath(sPath));
  nMessageBoxText(sText, MB_OK | MB_ICONERROR);
}

}  // namespace

// Works by swapping the document's selection pointer for an empty local one, redrawing, copying
// the image and swapping back. Between the two swaps the document points at a local variable, so a
// new early return in that stretch must put the old pointer back first.
bool bExportPlanPicture(CVogView& view, const CString& sPath) {
  CVogDoc* pDoc = view.GetDocument();
  if (!pDoc) return false;
  // The picture shows the plan as it is, without the marks of the selection.
  CRSelAr* pSelection = pDoc->m_pSelection;
  CRSelAr none;
  pDoc->m_pSelection = &none;
  view.vRedraw();
  // The deep copy keeps the unmarked picture; the second redraw below would otherwise be free to
  // paint the marks into shared pixels.
  const QImage picture = view.GetPicture().copy();
  pDoc->m_pSelection = pSelection;
  view.vRedraw();
  // A null picture ends here without touching the file. The format is named outright, so the
  // file's extension has no say in it.
  return !picture.isNull() && picture.save(QString::fromUtf8(sNativePath(sPath).c_str()), "PNG");
}

// The extension is compared without its dot and in lower case: "Plan.DXF" gives "dxf" and so
// EExportKind::dxf, while a path without an extension falls through to none.
EExportKind eExportKindOf(const CString& sPath) {
  CString sExt = sGetExtension(sPath);
  sExt.MakeLower();
  if (sExt == "dxf") return EExportKind::dxf;
  if (sExt == "png") return EExportKind::picture;
  if (sExt == "vgi") return EExportKind::macroText;
  if (sExt == "vgv") return EExportKind::viewerPackage;
  if (sExt == "vge") return EExportKind::polygons;
  return EExportKind::none;
}

// Hands the path to the one writer that fits its extension. A new format needs an enum value, a
// line in eExportKindOf and a case here.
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
      // This writer reports failure by an exception. It is shown and turned into false here, so it
      // does not leave the command handler, which still has to restore the wait cursor.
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
    case EExportKind::polygons:
      return bExportVge(frame, sPath);
    case EExportKind::none:
      break;
  }
  return false;
}

// The extension must bring its own dot. A separator is added only where the folder lacks one:
// folder "C:\Jobs", project "House" and ".vge" give "C:\Jobs\House.vge". An empty folder stays
// empty, so the result is then the bare file name and not a path from the root.
CString sQuickExportPath(const CVogDoc& doc, const char* pszExtension) {
  CString sFolder = doc.sGetProjectDir();
  if (!sFolder.IsEmpty() && sFolder.Right(1) != "\\" && sFolder.Right(1) != "/") sFolder += "\\";
  return sFolder + doc.sGetProjectName() + pszExtension;
}

CString sQuickDxfPath(const CVogDoc& doc) { return sQuickExportPath(doc, ".dxf"); }

namespace {

// The selection holds cassettes and nothing else.
bool bOnlyCassettesSelected(const CVogDoc* pDoc) {
  const CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
  // Without this test an empty selection would pass the loop below and count as cassettes only.
  if (!pSel || pSel->GetSize() == 0) return false;
  for (int i = 0; i < pSel->GetSize(); ++i)
    if (pSel->nGetItemCode(i) != kClassCassette) return false;
  return true;
}

}  // namespace

// Runs in a fixed order: collect the cassettes, empty the selection, switch the setting off,
// recalculate, write one file per cassette, put the setting back and redraw. A failed file does
// not stop the others; its path goes into the result, so an empty result means that no write
// failed.
std::vector<CString> vExportCassettesDxf(CVogDoc& doc) {
  CObArray cassettes;
  // The list has to be taken before the selection is emptied on the next line, because it is
  // filled from that selection.
  if (doc.m_pSelection) doc.m_pSelection->vGetByCode(kClassCassette, &cassettes);
  if (doc.m_pSelection) doc.m_pSelection->vDeselectAll();
  // The old value is kept so that the project gets its own setting back, whether it was on or off.
  const short nSaved = doc.nGetCommonShort(kCommonShortGroupMarksOn);
  doc.vSetCommonShort(kCommonShortGroupMarksOn, 0);
  doc.vRecalc(kRecalcGroupmarks);
  doc.vRecalc(kRecalcGroupmarks);
  std::vector<CString> unwritten;
  CString sFolder = doc.sGetProjectDir();
  if (!sFolder.IsEmpty() && sFolder.Right(1) != "\\" && sFolder.Right(1) != "/") sFolder += "\\";
  for (CObject* p : cassettes) {
    const auto* pCassette = dynamic_cast<const CRCassette*>(p);
    if (!pCassette) continue;
    // The name comes from the project file: one that is no plain file name
    // would write outside the project folder, so it is not written at all.
    const CString sPath = sNativePath(sFolder + pCassette->m_sName + ".dxf");
    CObArray one;
    // The writer takes a list of objects, so a list of one gives each cassette a drawing to
    // itself.
    one.Add(p);
    // The name is tested first, and the short circuit keeps the writer from being called for a
    // name that fails. Both kinds of failure are listed with the path the file would have had.
    if (!bIsPlainName(pCassette->m_sName) || !doc.vExportObjectsDxf(one, sPath)) unwritten.push_back(sPath);
  }
  doc.vSetCommonShort(kCommonShortGroupMarksOn, nSaved);
  vUpdateAllViews(doc);
  return unwritten;
}

// Builds a renderer of its own from the window's document, show mode, layers and current layer,
// and lets the dump write what that renderer draws.
bool bExportVge(CChildFrame& frame, const CString& sPath) {
  CVogDoc* pDoc = frame.GetActiveDocument();
  if (!pDoc) return false;
  // Qt stacks override cursors, so this pair may run inside the export dialog's own pair. Each set
  // needs exactly one restore, also on any return added later.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Stands in when the window has no show mode. It is declared before the renderer because the
  // renderer is given a pointer to it.
  CRShowMode defaults;
  const CRShowMode* pShow = frame.pGetShowMode() ? frame.pGetShowMode() : &defaults;
  CRRenderer renderer(pDoc, pShow, pDoc->pGetLayers(), frame.m_nCurrentLayer);
  renderer.vComputeExtents();
  const CString sFile = sNativePath(sPath);
  const bool bWritten = bWriteGeometryDump(sFile, renderer);
  // A scene that could not be drawn leaves no half-written file behind.
  if (!bWritten) std::remove(sFile.c_str());
  QGuiApplication::restoreOverrideCursor();
  return bWritten;
}

// Each command is registered with its action and a test that tells whether it is available. The
// actions look up the window or document again and do nothing without one.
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
        dialog.vSetProject(pDoc);
        dialog.m_sInitialDir = sGetPathDirSlash(pDoc->GetPathName());
        // Cancelling and an empty path both end the command before the wait cursor is set, so
        // nothing has to be undone.
        if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty()) return;
        const CString sPath = dialog.GetPathName();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        bExportTo(*pFrame, sPath);
        QGuiApplication::restoreOverrideCursor();
      },
      withWindow);
  m_commands.vAdd(
      ID_EXPORT_VGE_QUICK,
      [this](const CRInputEvent&) {
        CChildFrame* pFrame = pGetActiveChildFrame();
        CVogDoc* pDoc = pFrame ? pFrame->GetActiveDocument() : nullptr;
        if (pDoc && !bExportVge(*pFrame, sQuickExportPath(*pDoc, ".vge")))
          vReportUnwritten(sQuickExportPath(*pDoc, ".vge"));
      },
      withWindow);
  m_commands.vAdd(
      ID_EXPORT_VIEWER_PACKAGE,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) {
          pDoc->vExportViewerPackage(sGetViewerOutputPath(pDoc, m_pApp->sGetIniPath(true)));
        }
      },
      withWindow);
  // Available only while the selection is made up of cassettes alone, although the export itself
  // would pick them out of a mixed selection.
  m_commands.vAdd(
      ID_EXPORT_CASSETTES_DXF,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const std::vector<CString> unwritten = vExportCassettesDxf(*pDoc);
        // The cursor is restored before the messages, so the user does not answer them under a
        // wait cursor.
        QGuiApplication::restoreOverrideCursor();
        for (const CString& sPath : unwritten) vReportUnwritten(sPath);
      },
      [this](UINT) { return bOnlyCassettesSelected(pGetActiveDocument()); });
  m_commands.vAdd(
      ID_EXPORT_DXF_QUICK,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) pDoc->vExportDxf(sQuickDxfPath(*pDoc));
      },
      withWindow);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
  // Qt delivers the drop only if the drag was accepted on entering. The test here is coarse: web
  // addresses pass too and are sorted out in dropEvent.
  if (pEvent->mimeData()->hasUrls()) pEvent->acceptProposedAction();
}

// Keeps the local files as UTF-8 paths and drops other URLs, so the list handed on can be empty.
void CMainFrame::dropEvent(QDropEvent* pEvent) {
  std::vector<CString> paths;
  for (const QUrl& url : pEvent->mimeData()->urls())
    if (url.isLocalFile()) paths.emplace_back(url.toLocalFile().toUtf8().constData());
  pEvent->acceptProposedAction();
  vOnDroppedFiles(paths);
}

void CMainFrame::vOnDroppedFiles(const std::vector<CString>& paths) {
  activateWindow();
  // The two callbacks keep the choice between opening and importing in vHandleDroppedFiles; the
  // frame only supplies the means and the active document, which may be null.
  vHandleDroppedFiles(
      paths, pGetActiveDocument(), [this](const CString& sPath) { m_pApp->OpenDocumentFile(sPath); },
      [this](CVogDoc& doc, const std::vector<CString>& imports) { bImportKbpFiles(doc, imports); });
}
