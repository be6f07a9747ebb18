/*
 * Turns a macro file into objects of a document, with a way back if the reading fails. The reader
 * fills an array of loose objects and a list of truss parsers; the objects may then be moved
 * towards the origin, are added to the document beside any existing building, and the parsers run
 * last because they build at the same offset. The transaction has to be opened before the reader
 * starts, since its snapshot is what a rollback returns to. Until placement the array holds the
 * objects, and a rollback deletes them from there.
 */
#include "services/macro/macro_run.h"

#include <algorithm>

#include "document/recalc.h"
#include "document/undo.h"
#include "document/vogdoc.h"
#include "model/extents.h"
#include "model/obarray.h"
#include "model/object.h"
#include "platform/messages.h"
#include "services/macro/macro_services.h"
#include "services/macro/macro_truss.h"
#include "util/format.h"

namespace {

// Room left between the drawing and objects placed beside it.
constexpr double kPlacementGap = 1000.0;

}  // namespace

// ---------------------------------------------------------------- transaction

CRMacroTransaction::CRMacroTransaction(CVogDoc& doc)
    : m_doc(doc),
      m_bUndoEnabled(doc.pGetUndo()->bIsEnabled()),
      m_nTCDepth(CRMacroReader::s_nTCDepth),
      m_nBCDepth(CRMacroReader::s_nBCDepth) {
  // The snapshot is the way back, whatever the user's undo setting.
  doc.pGetUndo()->vSetEnabled(1);
  // The user's undo setting was read in the initializer list, before it was overwritten above;
  // vCommit and vRollBack both put it back.
  doc.vAddUndo(kMacroUndoCommand, 0);
}

// Leaving the scope undecided keeps the run's changes. bRunMacroFile relies on this when a file
// yields no objects and it returns early.
CRMacroTransaction::~CRMacroTransaction() {
  if (m_bOpen) vCommit();
}

void CRMacroTransaction::vRollBack(CObArray& objects, CRTrussMacroParserAr& parsers) {
  if (!m_bOpen) return;
  m_bOpen = false;
  vDeleteRunObjects(objects);
  parsers.clear();
  m_doc.pGetUndo()->vUndoAndDrop();
  m_doc.pGetUndo()->vSetEnabled(m_bUndoEnabled);
  // The chord depths are static members of the reader and not part of the document, so undoing the
  // snapshot would not bring them back. A commit leaves them as the run set them.
  CRMacroReader::s_nTCDepth = m_nTCDepth;
  CRMacroReader::s_nBCDepth = m_nBCDepth;
}

void CRMacroTransaction::vCommit() {
  // Makes a second call harmless, such as the destructor's after an explicit commit or a rollback.
  if (!m_bOpen) return;
  m_bOpen = false;
  // Without undo the snapshot only served the way back.
  if (!m_bUndoEnabled) m_doc.vDropUndo();
  m_doc.pGetUndo()->vSetEnabled(m_bUndoEnabled);
}

void vDeleteRunObjects(CObArray& objects) {
  for (CObject* p : objects) delete p;
  // Emptied at once, so the caller is not left with pointers to deleted objects.
  objects.RemoveAll();
}

// ---------------------------------------------------------------- running

bool bRunMacroKeep(CVogDoc& doc, const CString& sFile, CObArray& objects, CRTrussMacroParserAr& parsers,
                   CRMacroRunResult& result, CRMacroTransaction& transaction) {
  CRMacroReader reader(doc);
  reader.vRun(sFile, objects, parsers);
  // The mode, warnings and notes are copied before the failure test, so the caller can show them
  // for a failed run too.
  result.nImportMode = reader.m_nImportMode;
  result.asWarnings.RemoveAll();
  result.asWarnings.Append(reader.GetWarnings());
  result.lineNotes = reader.GetLineNotes();
  if (reader.bFailed()) {
    result.bOk = false;
    result.error = reader.GetError();
    transaction.vRollBack(objects, parsers);
    return false;
  }
  result.bOk = true;
  if (auto* pShell = TRService<CRMacroShellServices>::Get()) {
    for (int nItem : reader.GetShowItems()) pShell->vShowItem(doc, nItem);
    if (reader.bLayersAdded()) pShell->vLayersAdded(doc);
  }
  return true;
}

bool bNearestToOrigin(const CObArray& objects, CGPoint& nearest) {
  // A borrowed view of the objects for the extent search, emptied before it goes out of scope; the
  // objects stay with the caller's array.
  CRObAr set;
  set.Append(objects);
  double dDist = 0.0;
  const bool bFound = bGetNearestExtentCorner(set, CGPoint(), &nearest, &dDist);
  set.RemoveAll();
  return bFound;
}

void vMoveToReference(CObArray& objects, bool bReference, const CGPoint& reference) {
  CGPoint offset = reference;
  if (!bReference) {
    // Without a reference the nearest point is written into offset and takes its place. Objects
    // that report no points are left where they are.
    if (!bNearestToOrigin(objects, offset)) return;
    const double dDist = offset.dDist2D(CGPoint());
    if (dDist < kFarFromOrigin) return;
    // The message shows the distance divided by 1000, so 12000 appears as 12. A given reference
    // point skips this question.
    CString sText;
    sText.Format(IDS_MACRO_MOVE_TO_ORIGIN, dDist / 1000.0);
    if (nMessageBoxText(sText, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  // Begin, move and end are separate passes, so no object ends its move while another still stands
  // at its old place. Moving by minus the offset brings the chosen point to 0,0.
  for (CObject* o : objects)
    if (auto* p = dynamic_cast<CRObject*>(o)) p->vBeginMove();
  for (CObject* o : objects)
    if (auto* p = dynamic_cast<CRObject*>(o)) p->vMove(-offset.x, -offset.y);
  for (CObject* o : objects)
    if (auto* p = dynamic_cast<CRObject*>(o)) p->vEndMove();
}

namespace {

bool bHasBuilding(CVogDoc& doc) {
  // Walls, planes, roof planes and trusses count as a building. A document that holds other
  // objects alone gets no offset when a macro is placed.
  for (const CObArray* p : {static_cast<const CObArray*>(doc.m_pData->m_Walls.pGetObArray()),
                            static_cast<const CObArray*>(doc.m_Planes.pGetObArray()),
                            static_cast<const CObArray*>(doc.m_RoofPlanes.pGetObArray()),
                            static_cast<const CObArray*>(doc.m_pData->m_Trusses.pGetObArray())})
    if (p && p->GetSize() > 0) return true;
  return false;
}

// The right edge of what the document draws.
bool bDrawingRight(CVogDoc& doc, double& dRight) {
  // The shell's own extents are preferred; without a shell, or when it has none to give, the range
  // is worked out from the document's objects.
  if (auto* pShell = TRService<CRMacroShellServices>::Get()) {
    CGRect extents;
    if (pShell->bDrawingExtents(doc, extents)) {
      dRight = extents.right;
      return true;
    }
  }
  CObArray all;
  doc.vGetAllObjects(all);
  CRObAr set;
  set.Append(all);
  CGMinMax xRange;
  CGMinMax yRange;
  const bool bFound = bGetCommonExtent(set, xRange, yRange);
  set.RemoveAll();
  if (!bFound) return false;
  dRight = xRange.m_Max.m_Value;
  return true;
}

}  // namespace

int nPlaceImportedObjects(CVogDoc& doc, CObArray& objects, CRTrussMacroParserAr& parsers) {
  CGPoint offset;
  double dRight = 0.0;
  // A drawing that ends at x = 20000 puts the imported objects 21000 to the right of their own
  // coordinates; y is not shifted.
  if (bHasBuilding(doc) && bDrawingRight(doc, dRight)) offset.x = dRight + kPlacementGap;
  // The casts are unchecked, so the array must hold nothing but CRObject instances.
  for (CObject* o : objects) static_cast<CRObject*>(o)->vBeginMove();
  for (CObject* o : objects) static_cast<CRObject*>(o)->vMove(offset.x, offset.y);
  for (CObject* o : objects) static_cast<CRObject*>(o)->vEndMove();
  for (CObject* o : objects) static_cast<CRObject*>(o)->vAdd(&doc);
  objects.RemoveAll();
  // The roofs are recalculated with the new objects in the document before the truss blocks run;
  // the full recalculation follows once the trusses exist.
  doc.vRecalc(kRecalcRoof);
  doc.vRecalc(kRecalcRoof);
  int nTrusses = 0;
  for (const auto& pParser : parsers) nTrusses += pParser->vRun(offset);
  parsers.clear();
  doc.vSetChanged();
  doc.vRecalc(kRecalcAll);
  if (auto* pShell = TRService<CRMacroShellServices>::Get()) pShell->vAfterPlacement(doc);
  return nTrusses;
}

CString sLineNotesMessage(const CString& sFile, const std::vector<CRMacroError>& notes) {
  if (notes.empty()) return CString();
  CString sList;
  // With 25 notes, 20 are listed and the closing line stands for the other 5.
  const int nListed = std::min(static_cast<int>(notes.size()), kMaxListedMacroLines);
  for (int i = 0; i < nListed; ++i) {
    const CRMacroError& e = notes[static_cast<size_t>(i)];
    const CString sText = e.sLine.GetByteLength() > 60 ? e.sLine.Left(60) + "..." : e.sLine;
    sList += CString::Formatted("line %d: %s\n    %s\n", e.nLine, sText.c_str(), e.sReason.c_str());
  }
  if (static_cast<int>(notes.size()) > nListed) {
    CString sMore;
    sMore.Format(IDS_MACRO_LINES_MORE, static_cast<int>(notes.size()) - nListed);
    sList += sMore;
  }
  CString sText;
  sText.Format(IDS_MACRO_LINES_NOTED, sFile.c_str(), sList.c_str());
  return sText;
}

void vShowLineNotes(const CString& sFile, const std::vector<CRMacroError>& notes) {
  const CString sText = sLineNotesMessage(sFile, notes);
  if (!sText.IsEmpty()) nMessageBoxText(sText, MB_OK | MB_ICONINFORMATION);
}

void vWarnBackgroundImport(CVogDoc& doc) {
  if (doc.nGetCommonShort(kCommonBackgroundWarned) != 0) return;
  CRQuestion question;
  question.sText = sLoadString(IDS_MACRO_BACKGROUND_WARNING);
  question.nIcon = MB_ICONINFORMATION;
  question.buttons = {IDOK};
  question.nDefault = IDOK;
  question.bHasCheck = true;
  nAskQuestion(question);
  // Without the tick nothing is stored, and the next background import shows the note again.
  if (question.nCheck) doc.vSetCommonShort(kCommonBackgroundWarned, 1);
}

bool bRunMacroFile(CVogDoc& doc, const CString& sFile, bool bReference, const CGPoint& reference,
                   CRMacroRunResult& result) {
  CObArray objects;
  CRTrussMacroParserAr parsers;
  CRMacroTransaction transaction(doc);
  // On failure the rollback has already happened inside the call, so there is nothing left to
  // clean up here.
  if (!bRunMacroKeep(doc, sFile, objects, parsers, result, transaction)) return false;
  result.nObjects = objects.GetSize();
  if (objects.GetSize() == 0) return true;
  if (result.nImportMode == 0) vWarnBackgroundImport(doc);
  // Import modes 0 and 1 may move the objects; in other modes they keep the coordinates from the
  // file until placement.
  if (result.nImportMode == 0 || result.nImportMode == 1) vMoveToReference(objects, bReference, reference);
  result.nTrusses = nPlaceImportedObjects(doc, objects, parsers);
  transaction.vCommit();
  return true;
}
