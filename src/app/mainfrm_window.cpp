// The main frame's window, project and maintenance commands: arranging the
// document windows, the plan and 3-D windows side by side, the command-entry
// option, the layout grid, the trusses refreshed from the design program's
// files and the floor mode.
#include <algorithm>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QUrl>

#include "app/childfrm.h"
#include "app/doc_frames.h"
#include "app/doc_questions.h"
#include "app/kbp_import_shell.h"
#include "app/kbw_link.h"
#include "app/mainfrm.h"
#include "app/print_preview.h"
#include "app/project_commands.h"
#include "app/vogapp.h"
#include "document/common.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/change_set.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/grid.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "services/project/project_archive.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "views/view3d.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"
#include "widgets/widget_link.h"
#include "widgets/window_utils.h"

namespace {

constexpr int kRecalcLoadsKind = 5;
// The design program's command that takes the marks whose quantity changed.
constexpr int kKbwChangedMarks = 14;
// Why the print items are greyed while the printing is not part of the program.
constexpr UINT kIdsPrintingLater = IDS_PRINTING_LATER;
// The maker's home page, and what is said when no browser opens it.
constexpr const char* kHomePageAddress = "https://tegvald.example/";
constexpr UINT kIdsNoBrowser = 65482;

// Every view of every document fits the drawing into its window again.
void vFitAllViews() { vSendToAllViews(true, kMsgCommand, ID_ZOOM_EXTENTS, 0); }

// The visible, enabled document windows in their order of creation.
QList<QMdiSubWindow*> ArrangedWindows(QMdiArea* pArea) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* pWindow : pArea->subWindowList(QMdiArea::CreationOrder))
    if (pWindow->isVisible() && pWindow->isEnabled() && !pWindow->isMinimized()) windows.append(pWindow);
  return windows;
}

// The document a plan or 3-D window shows; null for other windows.
CVogDoc* pDocumentOfWindow(QMdiSubWindow* pWindow) {
  if (!pWindow) return nullptr;
  if (auto* pPlan = qobject_cast<CVogChildFrame*>(pWindow->widget())) return pPlan->GetActiveDocument();
  if (auto* p3D = qobject_cast<CRThreeDFrame*>(pWindow->widget())) return p3D->GetActiveDocument();
  return nullptr;
}

}  // namespace

CR3DView* CMainFrame::pOpen3DView(bool bVisible) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CChildFrame* pFrame = pGetActiveChildFrame();
  CVogDoc* pDoc = pFrame ? pFrame->GetActiveDocument() : nullptr;
  if (!pDoc) {
    QApplication::restoreOverrideCursor();
    QMessageBox::information(this, windowTitle(), QString::fromUtf8(pszGetCatalogueText(kIdNoProjectForView)));
    return nullptr;
  }
  // The project's 3-D window, when it has one, comes to the front.
  for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
    auto* p3D = qobject_cast<CRThreeDFrame*>(pWindow->widget());
    if (!p3D || p3D->GetActiveDocument() != pDoc) continue;
    if (bVisible) pWindow->show();
    m_pMdiArea->setActiveSubWindow(pWindow);
    pWindow->raise();
    QApplication::restoreOverrideCursor();
    return p3D->GetView();
  }
  auto* p3D = static_cast<CRThreeDFrame*>(pNew3DWindow(pDoc, pFrame->pGetShowMode(), pFrame->m_nCurrentLayer, nullptr));
  QMdiSubWindow* pWindow = m_pMdiArea->addSubWindow(p3D);
  pWindow->resize(m_pMdiArea->size() * 3 / 4);
  if (bVisible) pWindow->show();
  QApplication::restoreOverrideCursor();
  return p3D->GetView();
}

void CMainFrame::vAddWindowCommands() {
  const auto withWindow = [this](UINT) { return m_pMdiArea->activeSubWindow() || m_pMdiArea->currentSubWindow(); };
  const auto withDocument = [this](UINT) { return pGetActiveDocument() != nullptr; };
  m_commands.vAdd(
      ID_WINDOW_NEW,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return;
        CChildFrame* pNew = m_pApp->pOpenNewWindow(pDoc);
        if (pNew) pNew->bOnCommand(ID_ZOOM_EXTENTS);
      },
      withDocument);
  m_commands.vAdd(
      ID_WINDOW_TILE_VERT,
      [this](const CRInputEvent&) {
        vTile(false);
        vFitAllViews();
      },
      withWindow);
  m_commands.vAdd(
      ID_WINDOW_SIDE_BY_SIDE, [this](const CRInputEvent&) { vSideBySide(); }, withWindow);
  m_commands.vAdd(
      ID_TOGGLE_TOOL_ENTRY_OPTION,
      [this](const CRInputEvent&) {
        m_nToolEntryOption = nGetSetting(kSettingTypeMainFrame, kSettingToolEntryOption) != 0 ? 0 : 1;
        vSetSetting(kSettingTypeMainFrame, kSettingToolEntryOption, m_nToolEntryOption);
        for (CChildFrame* pFrame : GetChildFrames()) pFrame->vRedrawView();
      },
      [](UINT) { return true; }, [](UINT) { return nGetSetting(kSettingTypeMainFrame, kSettingToolEntryOption) != 0; });
  m_commands.vAdd(
      ID_TOGGLE_LAYOUT_GRID,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        CRLayoutGrid* pGrid = pDoc ? pDoc->pGetLayoutGrid() : nullptr;
        if (!pGrid) return;
        pGrid->vSetOn(!pGrid->bIsOn());
        pDoc->vSetChanged();
        vUpdateAllViews(*pDoc);
      },
      withDocument,
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        return pDoc && pDoc->pGetLayoutGrid() && pDoc->pGetLayoutGrid()->bIsOn();
      });
  m_commands.vAdd(
      ID_REFRESH_FROM_DESIGN_FILES,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return;
        vRefreshTrussesFromDesignFiles(*pDoc);
      },
      withDocument);
  m_commands.vAdd(
      ID_SEND_CHANGED_MARKS,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) vSendChangedMarks(*pDoc);
      },
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return false;
        CStringArray marks;
        vListChangedMarks(*pDoc, marks);
        return !marks.IsEmpty();
      });
  m_commands.vAdd(
      ID_ARCHIVE_PROJECT, [this](const CRInputEvent&) { bArchiveActiveProject(); }, withDocument);
  m_commands.vAdd(
      ID_SAVE_AS_NEW_PROJECT, [this](const CRInputEvent&) { bSaveAsNewProject(); }, withDocument);
  m_commands.vAdd(ID_DELETE_TMP_FOLDERS, [this](const CRInputEvent&) { vDeleteTmpFolders(); });
  // The browser decides how its window shows; a desktop without one is told.
  for (UINT nID : {UINT(ID_HOME_PAGE), UINT(ID_HOME_PAGE_2), UINT(ID_HOME_PAGE_3)})
    m_commands.vAdd(nID, [](const CRInputEvent&) {
      if (QDesktopServices::openUrl(QUrl(QString::fromUtf8(kHomePageAddress)))) return;
      CString sText = sLoadString(kIdsNoBrowser);
      sText.Replace("%s", kHomePageAddress);
      nMessageBoxText(sText, MB_OK | MB_ICONWARNING);
    });
  m_commands.vAdd(
      ID_IMPORT_KBP_FILES,
      [this](const CRInputEvent&) {
        CStringArray paths;
        if (CVogDoc* pDoc = pGetActiveDocument(); pDoc && sAskKbpFiles(*pDoc, paths))
          bImportKbpFiles(*pDoc, std::vector<CString>(paths.begin(), paths.end()));
      },
      withDocument);
  // The separate programs: the DXF converter and the design program's input tool.
  m_commands.vAdd(ID_CONVERT_DXF, [this](const CRInputEvent&) { OnConvertDxf(); });
  m_commands.vAdd(ID_IMPORT_FORMATS, [this](const CRInputEvent&) { OnImportFormats(); });
  m_commands.vAdd(
      ID_INPUT_TOOL, [this](const CRInputEvent&) { OnInputTool(); }, [this](UINT) { return bCanStartInputTool(); });
  m_commands.vAddRange(
      ID_FLOOR_MODE_FIRST, ID_FLOOR_MODE_LAST,
      [this](const CRInputEvent& ev) {
        CVogDoc* pDoc = pGetActiveDocument();
        const int nMode = static_cast<int>(ev.nID) - static_cast<int>(ID_FLOOR_MODE_BASE);
        if (!pDoc || pDoc->nGetCommonShort(kCommonShortFloorMode) == nMode) return;
        // The switch is saved with the project: a change is one to keep.
        pDoc->vSetCommonShort(kCommonShortFloorMode, nMode);
        pDoc->vSetChanged();
      },
      withDocument,
      [this](UINT nID) {
        CVogDoc* pDoc = pGetActiveDocument();
        return pDoc && pDoc->nGetCommonShort(kCommonShortFloorMode) ==
                           static_cast<int>(nID) - static_cast<int>(ID_FLOOR_MODE_BASE);
      });
  // Floor mode on when it is off (or any other mode), off when it is on, as the two commands of the switch do.
  m_commands.vAdd(
      ID_TOGGLE_FLOOR_MODE,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return;
        const bool bFloor = pDoc->nGetCommonShort(kCommonShortFloorMode) == 1;
        m_commands.bRun(CRInputEvent::Command(bFloor ? ID_FLOOR_MODE_BASE : ID_FLOOR_MODE_BASE + 1));
      },
      withDocument,
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        return pDoc && pDoc->nGetCommonShort(kCommonShortFloorMode) == 1;
      });
}

// The windows one under the other (bStacked) or side by side, each taking an
// equal share of the client area; the last one takes what a division leaves.
void CMainFrame::vTile(bool bStacked) {
  QMdiArea* pArea = m_pMdiArea;
  const QList<QMdiSubWindow*> windows = ArrangedWindows(pArea);
  if (windows.isEmpty()) return;
  const QRect area = pArea->viewport()->rect();
  const int n = static_cast<int>(windows.size());
  const int nTotal = bStacked ? area.height() : area.width();
  const int nShare = nTotal / n;
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* pWindow = windows[i];
    pWindow->showNormal();
    const int nStart = i * nShare;
    const int nSize = i == n - 1 ? nTotal - nStart : nShare;
    pWindow->setGeometry(bStacked ? QRect(0, nStart, area.width(), nSize) : QRect(nStart, 0, nSize, area.height()));
  }
}

void CMainFrame::vRefreshTrussesFromDesignFiles(CVogDoc& doc) {
  CRTrussAr* pTrusses = doc.pGetAllTrusses();
  if (!pTrusses) return;
  // First every status, then the results: a result read may look at the
  // statuses of the other trusses of its mark.
  for (int i = 0; i < pTrusses->GetSize(); ++i) pTrusses->pGetTruss(i)->iReadDesignStatus(&doc);
  for (int i = 0; i < pTrusses->GetSize(); ++i) pTrusses->pGetTruss(i)->vReadKbi(&doc, true, 0);
  doc.SetModifiedFlag(true);
  doc.vRecalc(kRecalcLoadsKind);
  vUpdateAllViews(doc);
}

void CMainFrame::vSideBySide() {
  QMdiSubWindow* pActive = m_pMdiArea->activeSubWindow();
  if (!pActive) pActive = m_pMdiArea->currentSubWindow();
  CVogDoc* pDoc = pActive ? pDocumentOfWindow(pActive) : nullptr;
  if (!pDoc) {
    QMessageBox::information(this, windowTitle(), QString::fromUtf8(pszGetCatalogueText(kIdNoProjectForView)));
    return;
  }
  const bool bActiveIsPlan = qobject_cast<CChildFrame*>(pActive->widget()) != nullptr;
  // A window of the other kind, else one made for it.
  QMdiSubWindow* pOther = nullptr;
  for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (pWindow == pActive || pDocumentOfWindow(pWindow) != pDoc) continue;
    if ((qobject_cast<CChildFrame*>(pWindow->widget()) != nullptr) != bActiveIsPlan) {
      pOther = pWindow;
      break;
    }
  }
  if (!pOther) {
    vOnCommand(bActiveIsPlan ? static_cast<UINT>(ID_SHOW_3D_VIEW) : static_cast<UINT>(ID_WINDOW_NEW));
    QMdiSubWindow* pNow = m_pMdiArea->activeSubWindow();
    if (!pNow) pNow = m_pMdiArea->currentSubWindow();
    if (!pNow || pNow == pActive) {
      // The new window may not be active yet: the last one made is it.
      const QList<QMdiSubWindow*> all = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
      if (all.isEmpty() || all.back() == pActive) return;
      pNow = all.back();
    }
    pOther = pNow;
  }
  QMdiSubWindow* pPlan = bActiveIsPlan ? pActive : pOther;
  QMdiSubWindow* p3D = bActiveIsPlan ? pOther : pActive;
  if (auto* pFrame = qobject_cast<CVogChildFrame*>(p3D->widget())) pFrame->vSetListHidden(true);
  pPlan->showNormal();
  p3D->showNormal();
  const QRect area = m_pMdiArea->viewport()->rect();
  const int nLeft = area.width() / 2;
  pPlan->setGeometry(QRect(0, 0, nLeft, area.height()));
  p3D->setGeometry(QRect(nLeft, 0, area.width() - nLeft, area.height()));
  m_pMdiArea->setActiveSubWindow(pPlan);
  pPlan->update();
  p3D->update();
  pDoc->vUpdateExtents();
  vFitAllViews();
}

void CMainFrame::vAddPrintCommands() {
  // Each opens its printout's dialog, which the printing brings; until then
  // the items are greyed.
  const auto withPrinting = [this](UINT nID) {
    CRPrintEntryServices* pPrint = TRService<CRPrintEntryServices>::Get();
    return pGetActiveDocument() != nullptr && pPrint && pPrint->bHasPrintout(nID);
  };
  const auto run = [this](void (*pfn)(CRPrintEntryServices&, CMainFrame&, CVogDoc&)) {
    return [this, pfn](const CRInputEvent&) {
      CVogDoc* pDoc = pGetActiveDocument();
      CRPrintEntryServices* pPrint = TRService<CRPrintEntryServices>::Get();
      if (pDoc && pPrint) pfn(*pPrint, *this, *pDoc);
    };
  };
  m_commands.vAdd(ID_PRINT_CUT_BILL,
                  run([](CRPrintEntryServices& p, CMainFrame& f, CVogDoc& d) { p.vPrintCutBill(f, d); }), withPrinting);
  m_commands.vAdd(ID_PRINT_TRUSSES,
                  run([](CRPrintEntryServices& p, CMainFrame& f, CVogDoc& d) { p.vPrintTrusses(f, d); }), withPrinting);
  // The mail's "print first": the truss printout with its values; the mail
  // that waited for it comes back once it printed, to be sent with the new
  // PDF files, and is given up when it printed nothing.
  m_commands.vAdd(
      ID_PRINT_TRUSSES_PRESET,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        CRPrintEntryServices* pPrint = TRService<CRPrintEntryServices>::Get();
        const bool bPrinted = pDoc && pPrint && pPrint->bPrintTrussesPreset(*this, *pDoc);
        if (m_pendingMail.bEndPrintFirst() && bPrinted) vPostCommand(ID_MAIL_PROJECT);
      },
      withPrinting);
  m_commands.vAdd(ID_PRINT_PROD,
                  run([](CRPrintEntryServices& p, CMainFrame& f, CVogDoc& d) { p.vPrintProduction(f, d, false); }),
                  withPrinting);
  m_commands.vAdd(ID_PRINT_PROD_VALLEYS,
                  run([](CRPrintEntryServices& p, CMainFrame& f, CVogDoc& d) { p.vPrintProduction(f, d, true); }),
                  withPrinting);
  m_commands.vAdd(
      ID_PRINT_GRID,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        CRListPrintServices* pPrint = TRService<CRListPrintServices>::Get();
        if (!pDoc || !pPrint) return;
        QAction* pAction = pGetCommandAction(ID_PRINT_GRID);
        const CString sCaption(pAction ? pAction->text().remove('&').toUtf8().constData() : "");
        pPrint->vPrintGrid(*this, *pDoc, sCaption);
      },
      [this](UINT) { return pGetActiveDocument() != nullptr && TRService<CRListPrintServices>::bInstalled(); });
  m_commands.vAdd(ID_PRINT_WIZARD,
                  run([](CRPrintEntryServices& p, CMainFrame& f, CVogDoc& d) { p.vPrintWizard(f, d); }), withPrinting);
  // Offered (by the objects' menu) for selected trusses with a drawing file.
  m_commands.vAdd(ID_PRINT_TRUSS_DRAWINGS,
                  run([](CRPrintEntryServices& p, CMainFrame& f, CVogDoc& d) { p.vPrintTrussDrawings(f, d); }),
                  [this, withPrinting](UINT nID) {
                    CVogDoc* pDoc = pGetActiveDocument();
                    return withPrinting(nID) && pDoc->m_pSelection && pDoc->m_pSelection->nCountCode(kClassTruss) > 0;
                  });
  m_commands.vAdd(
      ID_QUOTATION,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        CRQuotationEntryServices* pQuote = TRService<CRQuotationEntryServices>::Get();
        if (!pDoc || !pQuote) return;
        QAction* pAction = pGetCommandAction(ID_QUOTATION);
        const CString sCaption(pAction ? pAction->text().remove('&').toUtf8().constData() : "");
        pQuote->vQuotation(*this, *pDoc, sCaption);
      },
      [this](UINT) { return pGetActiveDocument() != nullptr && TRService<CRQuotationEntryServices>::bInstalled(); });
  m_commands.vAdd(
      ID_PRINT_CASSETTES,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        CRListPrintServices* pPrint = TRService<CRListPrintServices>::Get();
        if (!pDoc || !pPrint || !pDoc->m_pSelection) return;
        CObArray cassettes;
        pDoc->m_pSelection->vGetByCode(kClassCassette, &cassettes);
        pPrint->vPrintCassettes(*this, *pDoc, cassettes);
      },
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        return pDoc && TRService<CRListPrintServices>::bInstalled() && pDoc->m_pSelection &&
               pDoc->m_pSelection->nCountCode(kClassCassette) > 0;
      });
  // While the printing is not there, a greyed print item says so.
  const auto reason = [](UINT nID) {
    CRPrintEntryServices* pPrint = TRService<CRPrintEntryServices>::Get();
    return pPrint && pPrint->bHasPrintout(nID) ? CString() : sLoadString(kIdsPrintingLater);
  };
  const UINT aPrintIds[] = {ID_PRINT_CUT_BILL, ID_PRINT_PROD, ID_PRINT_PROD_VALLEYS, ID_PRINT_TRUSSES, ID_PRINT_WIZARD};
  for (UINT nID : aPrintIds) m_commands.vSetReason(nID, reason);
  for (UINT nID : {static_cast<UINT>(ID_PRINT_GRID), static_cast<UINT>(ID_PRINT_CASSETTES)})
    m_commands.vSetReason(nID, [](UINT) {
      return TRService<CRListPrintServices>::bInstalled() ? CString() : sLoadString(kIdsPrintingLater);
    });
  m_commands.vSetReason(ID_QUOTATION, [](UINT) {
    return TRService<CRQuotationEntryServices>::bInstalled() ? CString() : sLoadString(kIdsPrintingLater);
  });
  m_commands.vSetReason(ID_FILE_PRINT_PREVIEW, [](UINT) {
    return TRService<CRPrintPreviewServices>::bInstalled() ? CString() : sLoadString(kIdsPrintingLater);
  });
}

CString CMainFrame::sArchiveFileName(const CString& sChosen) {
  CString sLower = sChosen;
  sLower.MakeLower();
  if (sLower.Right(4) == ".vgz" || sLower.Right(4) == ".zip") return sChosen;
  return sChosen + ".vgz";
}

bool CMainFrame::bArchiveActiveProject() {
  CVogDoc* pDoc = pGetActiveDocument();
  if (!pDoc) return false;
  // What goes into the archive is the project as saved.
  if (!bDocFileSave(*pDoc, this)) return false;
  CString sTarget;
  bool bDefaultPlace = true;
  if (pDoc->m_bArchiveOnClose[0] || pDoc->m_bArchiveOnClose[1]) {
    sTarget = pDoc->m_sArchiveName;
  } else if (
      // No is the default: a run nobody watches never packs into the default place unasked.
      nMessageBox(kIdsPackToDefault, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    bDefaultPlace = false;
    CFileDialogEx dialog(kPlacesArchive, FALSE, "vgz", CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         CString(pszGetCatalogueText(kIdsArchiveFilter)), this);
    dialog.vSetProject(pGetActiveDocument());
    dialog.m_sInitialDir = sGetArchiveDumpDir();
    if (dialog.DoModal() != IDOK) return false;
    sTarget = sArchiveFileName(dialog.GetPathName());
    const int nSlash = std::max(sTarget.ReverseFind('/'), sTarget.ReverseFind('\\'));
    if (nSlash > 0) vSetArchiveDumpDir(sTarget.Left(nSlash));
  }
  const CString sFolder = pDoc->sGetProjectDir();
  const CString sName = pDoc->sGetProjectName();
  // The folder of the open project is never deleted after packing, whatever
  // the archive settings say: the project still works in it.
  return ::bArchiveProject(sFolder, sName, sTarget, true, bDefaultPlace, true, sGetProgramIni(),
                           sGetFolderSetting(FOLDER_PROJECTS), sGetFolderSetting(FOLDER_ARCHIVES));
}

namespace {

// The quantity a mark's truss keeps, as the mark-quantity map stores it; empty
// when the truss keeps none.
CString sKeptQuantity(const CRTruss& truss) {
  const int n = truss.nGetQuantity(true, 0);
  return n < 0 ? CString() : CString::Formatted("%d", n);
}

// The first truss of each distinct mark, in the order of the project's trusses.
std::vector<CRTruss*> FirstOfEachMark(CVogDoc& doc) {
  std::vector<CRTruss*> firsts;
  CRTrussAr* pTrusses = doc.pGetAllTrusses();
  for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i) {
    CRTruss* t = pTrusses->pGetTruss(i);
    if (!t) continue;
    const bool bKnown =
        std::any_of(firsts.begin(), firsts.end(), [t](const CRTruss* p) { return p->m_sMark == t->m_sMark; });
    if (!bKnown) firsts.push_back(t);
  }
  return firsts;
}

}  // namespace

void CMainFrame::vListChangedMarks(CVogDoc& doc, CStringArray& marks) {
  CMapStringToString& quantities = *doc.pGetTrussNameMap();
  for (CRTruss* t : FirstOfEachMark(doc)) {
    CString sStored;
    const CString sKept = sKeptQuantity(*t);
    // A mark the map does not know counts as changed.
    if (quantities.Lookup(t->m_sMark, sStored) && (sKept.IsEmpty() || sKept == sStored)) continue;
    marks.Add(t->m_sMark);
  }
}

void CMainFrame::vSendChangedMarks(CVogDoc& doc) {
  CStringArray marks;
  vListChangedMarks(doc, marks);
  // Each truss of a changed mark goes to the project's change set.
  if (CRTrussChangeSet* pSet = doc.pGetKbwQueue()) {
    CRTrussAr* pTrusses = doc.pGetAllTrusses();
    for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i)
      for (int k = 0; k < marks.GetSize(); ++k)
        if (pTrusses->pGetTruss(i)->m_sMark == marks[k]) pSet->vAddChanged(&doc, pTrusses->pGetTruss(i));
  }
  if (!marks.IsEmpty()) {
    if (const std::unique_ptr<CRKbwWindow> pWindow = pFindKbwWindow(1, 0)) {
      CString sJoined;
      for (int k = 0; k < marks.GetSize(); ++k) {
        if (k > 0) sJoined += "|";
        sJoined += marks[k];
      }
      vSendToKbw(pWindow.get(), kKbwChangedMarks, sJoined, true);
    }
  }
  // The map now holds every mark's present quantity.
  CMapStringToString& quantities = *doc.pGetTrussNameMap();
  for (CRTruss* t : FirstOfEachMark(doc)) quantities[t->m_sMark] = CString::Formatted("%d", t->nGetQuantity(true, 0));
}

bool CMainFrame::bImportKbpFiles(CVogDoc& doc, const std::vector<CString>& paths) {
  CRAppKbpImportShell shell(this);
  return ::bImportKbpFiles(doc, paths, shell);
}
