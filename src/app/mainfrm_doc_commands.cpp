// The main frame's commands on the project's background objects, on its time
// cases and on the selection's layers, drawing order and load areas.
#include <vector>

#include "annotation/annotation_services.h"
#include "annotation/help_geometry.h"
#include "annotation/rectangle.h"
#include "app/clipboard_paste.h"
#include "app/doc_commands.h"
#include "app/frame_links.h"
#include "app/kbw_link.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "commands/clipboard.h"
#include "commands/engine.h"
#include "dialogs/choose_color_dlg.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "model/object_queries.h"
#include "platform/messages.h"
#include "platform/qt/clipboard.h"
#include "platform/service.h"
#include "services/macro/macro_handover.h"
#include "truss/truss.h"
#include "util/format.h"
#include "walls/wall.h"

namespace {

// The design program's command that tells it the project's current time case.
constexpr int kKbwCmdTimeCase = 41;
// Why the background's commands are greyed.
constexpr UINT kIdsNoBackground = 65460;
// Why deleting the help geometry is greyed.
constexpr UINT kIdsNoHelpGeometry = 65464;
// A chosen file holds no picture the program reads.
constexpr UINT kIdsNoPicture = 65463;

// A time-case command: its step, and whether the step is a jump kind.
struct CRTimeCaseStep {
  // The meaning of nStep depends on bJump. Without a jump it is a signed distance, 1 forward or -1
  // back; with a jump it is a code that vJumpTimeCase interprets. The value 1 occurs in both
  // roles, so the two fields must be read together.
  UINT nID;
  int nStep;
  bool bJump;
};
// vAddDocumentCommands registers one command per row, so a new row is enough to add a command
// here.
constexpr CRTimeCaseStep kTimeCaseSteps[] = {
    {ID_TIME_CASE_NEXT, 1, false}, {ID_TIME_CASE_PREVIOUS, -1, false}, {ID_TIME_CASE_NONE, 2, true},
    {ID_TIME_CASE_LAST, 3, true},  {ID_TIME_CASE_TENTH_BACK, 0, true}, {ID_TIME_CASE_TENTH_ON, 1, true},
};

// The kinds of objects the background takes. Dimension lines stay: each of
// their points refers to a wall, truss or drawing object of the plan, and the
// project file reads the background before those, so a background dimension
// line could not find what it measures and the project would not open again.
bool bGoesToBackground(short nCode) {
  // A kind that is not listed falls to the default and stays in the plan, so a new drawing kind
  // has to be added here before it can be moved.
  switch (nCode) {
    case kClassLine:
    case kClassText:
    case kClassCircle:
    case kClassRectangle:
    case kClassArc:
    case kClassGroupObject:
    case kClassPolygon:
      return true;
    default:
      return false;
  }
}

// Without a registered frame link this does nothing, so the commands below can change a document
// that has no views to refresh.
void vRedrawAll(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

}  // namespace

// The document steps first and the design program is told afterwards, because the message carries
// the number read back from the document. A document without time cases is left alone and nothing
// is sent.
void CMainFrame::vStepTimeCase(int nStep, bool bJump) {
  CVogDoc* pDoc = pGetActiveDocument();
  if (!pDoc || !pDoc->bHasTimeCases()) return;
  if (bJump)
    pDoc->vJumpTimeCase(nStep);
  else
    pDoc->vStepTimeCase(nStep);
  // The design program shows the loads of the same time case.
  if (const std::unique_ptr<CRKbwWindow> pWindow = pFindKbwWindow(1, 0)) {
    // The window handle object lives for this block alone, and when no window is found the step
    // still counts in the document. The text is the project's path, a bar and the number, so it
    // ends in "|3" when time case 3 is current.
    CString sText;
    sText.Format("%s|%d", pDoc->GetPathName().c_str(), pDoc->nGetCurTimeCase());
    vSendToKbw(pWindow.get(), kKbwCmdTimeCase, sText, false);
  }
}

// Returns true when at least one object moved. With a line and a wall selected, the line moves and
// the wall stays in the plan; with the wall alone nothing moves and no undo step is made, though
// the selection has been deselected by then.
bool CMainFrame::bMoveSelectionToBackground(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  // The objects are copied out before vDeselectAll, since the selection is their source. The
  // command engine's kind filter limits which of them are taken.
  CObArray selected;
  pSelection->vGetByCode(GetCommandEngine().m_nKindFilter, &selected);
  pSelection->vDeselectAll();
  // Only drawing objects have a background to go to: a wall or truss would be
  // left in its array on a background layer.
  CObArray objects;
  for (CObject* p : selected)
    if (bGoesToBackground(nGetClassCode(p))) objects.Add(p);
  if (objects.IsEmpty()) return false;
  // The move takes objects out of the editable arrays: one undo step brings them back.
  doc.vAddUndo(ID_MOVE_TO_BACKGROUND, 0);
  doc.vMoveToBackground(objects);
  vFillLayers();
  return true;
}

// One flag picks both the undo command and the order value: true gives ID_DRAW_TO_BACK with 1,
// false gives ID_DRAW_TO_FRONT with 0. The two choices must stay in step.
bool CMainFrame::bSetSelectionDrawOrder(CVogDoc& doc, bool bToBottom) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  CObArray objects;
  pSelection->vGetByCode(GetCommandEngine().m_nKindFilter, &objects);
  if (objects.IsEmpty()) return false;
  doc.vAddUndo(bToBottom ? ID_DRAW_TO_BACK : ID_DRAW_TO_FRONT, 0);
  // Remembers whether a truss was among the objects, so the loads are recalculated once after the
  // loop and not per truss. Three lines cause no recalculation; a line and two trusses cause one.
  bool bTruss = false;
  for (CObject* p : objects) {
    doc.vSetDrawOrder(p, bToBottom ? 1 : 0);
    bTruss = bTruss || nGetClassCode(p) == kClassTruss;
  }
  doc.vSetChanged();
  if (bTruss) doc.vRecalc(kRecalcLoads);
  pSelection->vRemoveAll();
  vRedrawAll(doc);
  doc.vUpdateExtents();
  return true;
}

// Asks for load areas by their own class code and not by the engine's kind filter, so the command
// reaches selected load areas whatever that filter is set to.
bool CMainFrame::bClearExcludedTrusses(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  CObArray areas;
  pSelection->vGetByCode(kClassLoadArea, &areas);
  if (areas.IsEmpty()) return false;
  doc.vAddUndo(ID_LOAD_AREA_CLEAR_EXCLUDED, 0);
  for (CObject* p : areas)
    if (auto* pArea = dynamic_cast<CRLoadArea*>(p)) pArea->vClearExcluded();
  // Recalculating before the redraw lets the views show the loads that follow from the cleared
  // exclusions.
  doc.vRecalc(kRecalcLoads);
  doc.vSetChanged();
  pSelection->vDeselectAll();
  vRedrawAll(doc);
  return true;
}

// Returns whether the dialog changed a colour. If no selected object has a print colour, it
// returns before the dialog opens and leaves the selection as it was.
bool CMainFrame::bChooseSelectionPrintColour(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  CObArray objects;
  pSelection->vGetByCode(GetCommandEngine().m_nKindFilter, &objects);
  // These pointers lead to the colours of the project's own objects and are not owned here. The
  // objects must therefore stay alive until the dialog has returned.
  std::vector<CRPrintColor*> colours;
  for (CObject* p : objects)
    if (auto* pObject = dynamic_cast<CRObject*>(p))
      if (CRPrintColor* pColour = pObject->pPrintColor()) colours.push_back(pColour);
  if (colours.empty()) return false;
  // The undo step has to come before the dialog, which is handed the objects' own colours to work
  // on.
  doc.vAddUndo(ID_PRINT_COLOUR, 0);
  const bool bChanged = bChoosePrintColors(colours);
  // When nothing was changed the step recorded above is dropped again, otherwise the user would
  // get an undo that has no visible effect.
  if (bChanged)
    doc.vSetChanged();
  else
    doc.vDropUndo();
  pSelection->vRemoveAll();
  vRedrawAll(doc);
  return bChanged;
}

bool CMainFrame::bJoinSelection(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  vEnableObjectInfo(false);
  CObArray objects;
  pSelection->vGetByCode(GetCommandEngine().m_nKindFilter, &objects);
  pSelection->vDeselectAll();
  // Joining works on this separate array, so deselecting beforehand loses nothing. Objects that
  // refuse bCanJoin are left out, and if none remain the command ends without an undo step.
  CObArray joinable;
  for (CObject* p : objects)
    if (auto* pObject = dynamic_cast<CRObject*>(p); pObject && pObject->bCanJoin()) joinable.Add(pObject);
  if (joinable.IsEmpty()) return false;
  doc.vAddUndo(ID_JOIN, 0);
  vJoinAll(joinable);
  doc.vSetChanged();
  // A join asks for the full recalculation, where the other commands here that recalculate ask for
  // the loads alone.
  doc.vRecalc(kRecalcAll);
  vRedrawAll(doc);
  return true;
}

// The checks run left to right and stop at the first failure: a document, then plain text, then a
// paste stamp in that text. The caller may use sText and tTime after a true result. Enabling and
// pasting share this test, so both accept the same clipboard text.
bool CMainFrame::bClipboardMacroText(CString& sText, int64_t& tTime) const {
  return pGetActiveDocument() && bGetClipboardText(kClipboardPlainText, sText) && bParsePasteStamp(sText, tTime);
}

bool CMainFrame::bCanPasteClipboard() const {
  CString sText;
  int64_t tTime = 0;
  return bClipboardMacroText(sText, tTime);
}

bool CMainFrame::bPasteFromClipboard() {
  CString sText;
  int64_t tClipboard = 0;
  if (!bClipboardMacroText(sText, tClipboard)) return false;
  int64_t tBuffer = 0;
  const CRClipboard& buffer = GetPasteBuffer();
  // An empty buffer is not asked for its time. The flag tells the choice below whether tBuffer
  // holds a real time or just its starting 0.
  const bool bBuffer = !buffer.IsEmpty() && buffer.bGetTime(tBuffer);
  // The first argument can be a plain true because the clipboard text has already passed its test.
  // If the choice falls elsewhere, false is returned and no macro is run.
  if (eChoosePasteSource(true, tClipboard, bBuffer, tBuffer) != EPasteSource::clipboard) return false;
  // Handled also when the macro file could not be made: the older buffer is
  // not what the user copied last.
  bRunPastedMacro(sText, sGetHandOverFile(), [this]() { vStartMacroRun(); });
  return true;
}

// Works on exactly one selected object, which must be a wall that allows the command. All tests
// come before the undo step, so a refusal leaves neither a step nor a changed selection.
bool CMainFrame::bExtendSelectedWall(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->GetSize() != 1) return false;
  auto* pWall = dynamic_cast<CRWall*>(pSelection->pGetItem(0));
  if (!pWall || !pWall->bAllowCommand(ID_EXTEND_WALLS)) return false;
  doc.vAddUndo(ID_EXTEND_WALLS, 0);
  pWall->vLinkFreeEnds();
  pSelection->vRemoveAll();
  doc.vSetChanged();
  vRedrawAll(doc);
  return true;
}

bool CMainFrame::bDeleteHelpGeometry(CVogDoc& doc) {
  // The objects are gathered from the document's arrays first and deleted afterwards, so no array
  // is walked while objects are being taken out of it.
  CObArray help;
  for (CObArray* pArray : std::initializer_list<CObArray*>{doc.pGetHelpLineAr(), doc.pGetSpaceAr()})
    if (pArray) help.Append(*pArray);
  // The circles are added one at a time, unlike the two arrays above, which are appended whole.
  if (CRHelpCircleTypedAr* pCircles = doc.pGetHelpCircleAr())
    for (int i = 0; i < pCircles->GetSize(); ++i) help.Add(pCircles->GetAt(i));
  if (help.IsEmpty()) return false;
  doc.vAddUndo(ID_DELETE_HELP_GEOMETRY, 0);
  // The selection is emptied before the deletion so that it keeps no pointer to an object about to
  // go.
  if (doc.m_pSelection) doc.m_pSelection->vRemoveAll();
  doc.vDeleteObjects(help);
  doc.vSetChanged();
  doc.vUpdateExtents();
  vRedrawAll(doc);
  return true;
}

// The order is choose, try, then change. An empty file name or a rejected file returns before the
// undo step, so the project and the selection stay as they were.
bool CMainFrame::bChangeImagePicture(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->GetSize() != 1) return false;
  auto* pRect = dynamic_cast<CRImageRect*>(pSelection->pGetItem(0));
  CRAnnotationDialogServices* pDialogs = TRService<CRAnnotationDialogServices>::Get();
  if (!pRect || !pDialogs) return false;
  const CString sFile = pDialogs->sAskImageFile(doc);
  if (sFile.IsEmpty()) return false;
  // A file that holds no picture this program reads leaves the old picture.
  CRImageRect probe;
  // The file is first loaded into a temporary rectangle, so a failed load cannot touch the
  // selected one. Both sides must be above zero: a picture of 0 by 40 is refused although it
  // loaded.
  if (!probe.bLoadPicture(sFile) || probe.m_Picture.m_nWidth <= 0 || probe.m_Picture.m_nHeight <= 0) {
    nMessageBoxText(sLoadString(kIdsNoPicture) + "\n" + sFile, MB_OK | MB_ICONWARNING);
    return false;
  }
  doc.vAddUndo(ID_IMAGE_RECT_PICTURE, 0);
  pRect->bLoadPicture(sFile);
  pSelection->vRemoveAll();
  doc.vSetChanged();
  doc.vUpdateExtents();
  vRedrawAll(doc);
  return true;
}

// The undo step is recorded before it is known whether a truss can be turned, so the count decides
// its fate. With three trusses of which one refuses, nTurned is 2 and the step stays; if all
// refuse, it is 0 and the step is dropped.
bool CMainFrame::bTurnSelectedTrusses(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  doc.vAddUndo(ID_TURN_TRUSSES, 0);
  pSelection->vFilterSel(ID_TURN_TRUSSES);
  CObArray trusses;
  pSelection->vGetByCode(kClassTruss, &trusses);
  int nTurned = 0;
  for (CObject* p : trusses)
    if (auto* pTruss = dynamic_cast<CRTruss*>(p); pTruss && pTruss->bAllowCommand(ID_TURN_TRUSSES)) {
      pTruss->vReverse();
      // The members the design program made fit the truss as it stood.
      pTruss->vDeleteMembers();
      ++nTurned;
    }
  // The selection is emptied whether or not a truss was turned.
  pSelection->vRemoveAll();
  if (nTurned == 0) {
    doc.vDropUndo();
    return false;
  }
  doc.vSetChanged();
  vRedrawAll(doc);
  return true;
}

bool CMainFrame::bClearManualCuts(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  CObArray trusses;
  pSelection->vGetByCode(kClassTruss, &trusses);
  // Emptied once the trusses have been copied out, and before the test, so a selection without
  // trusses is cleared too while the project stays unchanged.
  pSelection->vRemoveAll();
  if (trusses.IsEmpty()) return false;
  doc.vAddUndo(ID_CLEAR_MANUAL_CUTS, 0);
  for (CObject* p : trusses)
    if (auto* pTruss = dynamic_cast<CRTruss*>(p)) pTruss->vClearCuts();
  doc.vRecalc(kRecalcLoads);
  doc.vSetChanged();
  vRedrawAll(doc);
  return true;
}

// Each command gets its handler and, where needed, a test for being enabled and one for its check
// mark. The lambdas ask for the active document when they run and not at registration, because
// another document may be active by then.
void CMainFrame::vAddDocumentCommands() {
  const auto withBackground = [this](UINT) {
    CVogDoc* pDoc = pGetActiveDocument();
    return pDoc && pDoc->OnUpdateBackground();
  };
  // Tests merely that something is selected. Finer conditions, such as the single wall for
  // ID_EXTEND_WALLS, are checked by the command itself, which then returns false.
  const auto withSelection = [this](UINT) {
    CVogDoc* pDoc = pGetActiveDocument();
    return pDoc && pDoc->m_pSelection && !pDoc->m_pSelection->IsEmpty();
  };
  m_commands.vAdd(
      ID_SELECT_BACKGROUND,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument(); pDoc && pDoc->bHasBackground()) {
          pDoc->OnSelectBackground();
        }
      },
      withBackground);
  // Deleting and taking over change the project: each is one undo step, and
  // the project asks to be saved afterwards.
  m_commands.vAdd(
      ID_DELETE_BACKGROUND,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument(); pDoc && pDoc->bHasBackground()) {
          // The undo step must be recorded while the background is still there, or undoing could
          // not bring it back.
          pDoc->vAddUndo(ID_DELETE_BACKGROUND, 0);
          pDoc->OnDeleteBackground();
          pDoc->vSetChanged();
          vFillLayers();
        }
        vUpdateCommandStates();
      },
      withBackground);
  m_commands.vAdd(
      ID_TAKE_OVER_BACKGROUND,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument(); pDoc && pDoc->bHasBackground()) {
          pDoc->vAddUndo(ID_TAKE_OVER_BACKGROUND, 0);
          pDoc->OnTakeOverBackground();
          vFillLayers();
        }
        vUpdateCommandStates();
      },
      withBackground);
  m_commands.vAdd(
      ID_TOGGLE_BACKGROUND,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) pDoc->OnToggleBackground();
      },
      withBackground,
      [this](UINT) {
        // Stays false when no document is open, so the command then shows no check mark.
        bool bChecked = false;
        if (CVogDoc* pDoc = pGetActiveDocument()) pDoc->OnUpdateShowBackground(bChecked);
        return bChecked;
      });
  for (UINT nID : {ID_SELECT_BACKGROUND, ID_DELETE_BACKGROUND, ID_TAKE_OVER_BACKGROUND, ID_TOGGLE_BACKGROUND})
    m_commands.vSetReason(nID, [this](UINT) {
      CVogDoc* pDoc = pGetActiveDocument();
      // The reason is given just for an open document whose background commands are disabled.
      // Without a document the text is empty.
      return pDoc && !pDoc->OnUpdateBackground() ? sLoadString(kIdsNoBackground) : CString();
    });
  m_commands.vAdd(
      ID_MOVE_TO_BACKGROUND,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bMoveSelectionToBackground(*pDoc);
        // Runs whatever the command returned, since a call that moved nothing may still have
        // deselected the objects that the enabled states depend on.
        vUpdateCommandStates();
      },
      withSelection);
  // Each handler captures its own copy of the row, so it keeps its step and jump flag after the
  // loop has moved on.
  for (const CRTimeCaseStep& step : kTimeCaseSteps)
    m_commands.vAdd(
        step.nID, [this, step](const CRInputEvent&) { vStepTimeCase(step.nStep, step.bJump); },
        [this](UINT) {
          CVogDoc* pDoc = pGetActiveDocument();
          return pDoc && pDoc->bHasTimeCases();
        });
  m_commands.vAdd(
      ID_DRAW_TO_FRONT,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bSetSelectionDrawOrder(*pDoc, false);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_DRAW_TO_BACK,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bSetSelectionDrawOrder(*pDoc, true);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_LOAD_AREA_CLEAR_EXCLUDED,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bClearExcludedTrusses(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_PRINT_COLOUR,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bChooseSelectionPrintColour(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_SAVE_AS_TEMPLATE,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) m_pApp->OnSaveAsTemplate(*pDoc);
      },
      [this](UINT) { return pGetActiveDocument() != nullptr; });
  // Has no enabling test, as opening a template does not use the active document.
  m_commands.vAdd(ID_OPEN_TEMPLATE, [this](const CRInputEvent&) { m_pApp->OnOpenTemplate(); });
  m_commands.vAdd(
      ID_EXTEND_WALLS,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bExtendSelectedWall(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_DELETE_HELP_GEOMETRY,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bDeleteHelpGeometry(*pDoc);
        vUpdateCommandStates();
      },
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return false;
        const CRHelpLineAr* pLines = pDoc->pGetHelpLineAr();
        const CRSpaceAr* pSpace = pDoc->pGetSpaceAr();
        const CRHelpCircleTypedAr* pCircles = pDoc->pGetHelpCircleAr();
        // Adds up the same three arrays that bDeleteHelpGeometry collects from, with a missing
        // array counting as 0. No lines, two spaces and no circle array give 2, which enables the
        // command.
        return (pLines ? pLines->GetSize() : 0) + (pSpace ? pSpace->GetSize() : 0) +
                   (pCircles ? pCircles->GetSize() : 0) >
               0;
      });
  m_commands.vSetReason(ID_DELETE_HELP_GEOMETRY, [this](UINT nID) {
    // Asks the command table for the state instead of repeating the sum, so the reason cannot
    // disagree with the test above. With no document open there is no reason text.
    return pGetActiveDocument() && !m_commands.bIsEnabled(nID) ? sLoadString(kIdsNoHelpGeometry) : CString();
  });
  m_commands.vAdd(
      ID_IMAGE_RECT_PICTURE,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bChangeImagePicture(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_TURN_TRUSSES,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bTurnSelectedTrusses(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_CLEAR_MANUAL_CUTS,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bClearManualCuts(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_JOIN,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bJoinSelection(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
}
