#include "document/vogdoc.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/version_table.h"
#include "model/class_codes.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/units.h"
#include "platform/paths.h"

IMPLEMENT_DYNCREATE(CVogDoc, CDocument)

// ---------------------------------------------------------------- current document

namespace {

// Deletes the objects of a typed array (which does not own them) and empties it.
void vDeleteTyped(CObArray& array) {
  for (CObject* p : array) vDeleteOwnedObject(p);
  array.RemoveAll();
}

CVogDoc* g_pScopeDoc = nullptr;

}  // namespace

CVogDoc* pGetCurrentDoc() {
  if (g_pScopeDoc) return g_pScopeDoc;
  CRDocShellServices* pShell = TRService<CRDocShellServices>::Get();
  return pShell ? pShell->pGetActiveDocument() : nullptr;
}

CRCurrentDocScope::CRCurrentDocScope(CVogDoc* pDoc) : m_pPrevious(g_pScopeDoc) {
  if (!g_pScopeDoc) g_pScopeDoc = pDoc ? pDoc : pGetCurrentDoc();
}

CRCurrentDocScope::~CRCurrentDocScope() { g_pScopeDoc = m_pPrevious; }

// ---------------------------------------------------------------- construction

CRProjectData::CRProjectData(CVogDoc* pDoc) : m_pDoc(pDoc), m_Undo(*pDoc) {}

CRProjectData::~CRProjectData() = default;

CVogDoc::CVogDoc() {
  m_pData = new CRProjectData(this);
  m_nVerToLoad = static_cast<short>(kCurrentFileVersion);
  m_nVerLoaded = static_cast<short>(kCurrentFileVersion);
  m_pSelection = new CRSelAr;
  m_asString.RemoveAll();
  for (int i = 0; i < 14; ++i) m_asString.Add(CString());
  m_ptPrintOffset = CPoint(0, 0);
  m_pData->m_Common.vSetDefaults();
  m_pData->m_Undo.vSetEnabled(nGetSetting(5, 54));
  m_pData->m_Undo.vSetMaximum(static_cast<short>(nGetSetting(5, 53)));
  m_Extents = CGRect(-20000, 20000, 20000, -20000);
  m_pData->m_nSaveVersionKey = nGetDefaultSaveKey();
  m_pData->m_nSaveVersionKey2 = m_pData->m_nSaveVersionKey;
  // Records whose defaults depend on the document (dead and live loads,
  // bracing, dimensions, the print record's document defaults, the truss-mark
  // formats of the design code, landscape print settings 1 and 2; the line
  // types): each library sets its own share.
  vSetNewDocumentDefaults();
}

CVogDoc::~CVogDoc() {
  vDeleteObjects(true);
  delete m_pSelection;
  for (CRDoubleArList* pLists : {&m_DblLists1, &m_DblLists3, &m_DblLists2}) {
    for (void* p : *pLists) delete static_cast<CRDoubleAr*>(p);
    pLists->RemoveAll();
  }
  for (const auto& [key, pBlock] : m_pData->m_OwnedPtrs) std::free(pBlock);
  m_pData->m_OwnedPtrs.RemoveAll();
  m_hPreview.clear();
  m_hPreview2.clear();
  vRemoveUnpackFolder();
  delete m_pLockFile;
  delete m_pData;
}

// ---------------------------------------------------------------- contents

void CVogDoc::vDeleteObjects(bool bAll) {
  const CRDeleteOnceScope deleteOnce;
  vDeleteModelObjects(bAll);
  vDeleteRecords();
}

void CVogDoc::vDeleteModelObjects(bool bAll) {
  CRProjectData& d = *m_pData;
  d.m_HelpLines.vDeleteObjects();
  d.m_Spaces.vDeleteObjects();
  vDeleteTyped(d.m_HelpCircles);
  m_WallTypes.vDeleteObjects();
  // The wall types are gone: nothing may point at them.
  m_pWallType = nullptr;
  m_pNewWallType = nullptr;
  d.m_Walls.vDeleteObjects();
  m_Planes.vDeleteObjects();
  m_RoofPlanes.vDeleteObjects();

  vDeleteTyped(d.m_Groupmarks);
  // The map of flagged trusses points at trusses about to go.
  vClearFlaggedTrusses();
  if (auto* p = pDocService<CRDocTrussGeometryServices>()) p->vDropAttached(*this);
  d.m_Trusses.vDeleteObjects();
  d.m_BasicTrusses.vDeleteObjects();
  d.m_MLines.vDeleteObjects();
  d.m_Texts.vDeleteObjects();
  vDeleteTyped(d.m_Braces);
  vDeleteTyped(d.m_Openings);
  d.m_Cassettes.vDeleteObjects();

  for (CRDrawingObList* pList : {&m_DrawObjs, &m_DrawObjs2, &m_DroppedObjs})
    while (!pList->IsEmpty()) vDeleteOwnedObject(pList->CObList::RemoveHead());
  if (bAll || m_bFullSave) {
    while (!m_BackgroundObjs.IsEmpty()) vDeleteOwnedObject(m_BackgroundObjs.CObList::RemoveHead());
    d.m_BackgroundMLines.vDeleteObjects();
  }

  // The derived arrays and the selection pointed at objects just deleted; the
  // derived arrays are rebuilt by the next recalculation.
  if (CObArray* pAll = d.m_AllTrusses.pGetObArray()) pAll->RemoveAll();
  d.m_ModuleLines.RemoveAll();
  d.m_RoofSections.RemoveAll();
  if (CObArray* pHoist = d.m_HoistLoadLines.pGetObArray()) pHoist->RemoveAll();
  d.m_3DObjects.RemoveAll();
  if (m_pSelection) m_pSelection->vRemoveAll();
}

void CVogDoc::vDeleteRecords() {
  CRProjectData& d = *m_pData;
  d.m_QuoRoofs.vDeleteObjects();
  d.m_QuoTrusses.vDeleteObjects();
  d.m_Pieces.vDeleteObjects();
  vDeleteTyped(m_Details);

  d.m_Bookmarks.vDeleteObjects();
  d.m_LineTypes.vDeleteObjects();
  d.m_Notes.vDeleteObjects();
  d.m_Ladders.vDeleteObjects();
  d.m_HoistLoadLines2.vDeleteObjects();
  vDeleteTyped(d.m_LoadAreas1);
  vDeleteTyped(d.m_LoadAreas2);
  d.m_LoadAreas.RemoveAll();
}

void CVogDoc::DeleteContents() {
  const CRDeleteOnceScope deleteOnce;
  vDeleteModelObjects(false);
  {
    CRCurrentDocScope scope(this);
    if (auto* p = pDocService<CRDocWallServices>()) p->vStoreMacroDefaults(*this);
    if (auto* p = pDocService<CRDocRoofServices>()) p->vStoreMacroDefaults(*this);
  }
  vDeleteRecords();
  delete m_pSelection;
  m_pSelection = new CRSelAr;
  if (auto* p = pDocService<CRDocCacheServices>()) p->vFreeCaches();
  if (auto* p = pDocService<CRDoc3DObjectServices>()) p->vClearSettingsPoints(*this);
  CDocument::DeleteContents();
}

// ---------------------------------------------------------------- framework

bool CVogDoc::IsModified() { return m_bModified; }

void CVogDoc::SetModifiedFlag(bool bModified) { m_bModified = bModified; }

void CVogDoc::vSetChanged() {
  m_bChanged = 1;
  SetModifiedFlag(true);
}

void CVogDoc::SetTitle(const CString& title) { vSetTitleEx(title, false); }

void CVogDoc::SetPathName(const CString& path, bool bAddToMRU) {
  const int dot = path.ReverseFind('.');
  CString ext = dot < 0 ? CString() : path.Mid(dot + 1);
  ext.MakeLower();
  if (ext == "vgt") {
    // A template is never a recent project.
    CDocument::SetPathName(path, false);
  } else if (ext == "bak") {
    // A backup opened stands for the project it was made of.
    CDocument::SetPathName(path.Left(path.GetLength() - 3) + "vgp", false);
  } else {
    CDocument::SetPathName(path, bAddToMRU);
  }
}

// ---------------------------------------------------------------- accessors

bool CVogDoc::bGetDeleteAll() const { return m_pData->m_bDeleteAll != 0; }
void CVogDoc::vSetDeleteAll(bool b) { m_pData->m_bDeleteAll = b ? 1 : 0; }
int CVogDoc::nGetDeleteAnswer() const { return m_pData->m_nDeleteAnswer; }
void CVogDoc::vSetDeleteAnswer(int n) { m_pData->m_nDeleteAnswer = n; }
CMapStringToPtr* CVogDoc::pGetNameMap() { return &m_pData->m_NameMap; }
CRLayers* CVogDoc::pGetLayers() { return m_pData->m_Layers.pAs<CRLayers>(); }
CRUndoStack* CVogDoc::pGetUndo() { return &m_pData->m_Undo; }
CRUnit* CVogDoc::pGetUnit() { return m_pData->m_Unit.pAs<CRUnit>(); }
CRLayoutGrid* CVogDoc::pGetLayoutGrid() { return &m_pData->m_LayoutGrid; }
CRRoofSectionTypedAr* CVogDoc::pGetRoofSectionAr() { return &m_pData->m_RoofSections; }

CRDoubleAr* CVogDoc::pGetMacroValues(int n) { return pGetDblList1(n); }
CRLoadAreaTypedAr* CVogDoc::pGetLoadAreaAr() { return &m_pData->m_LoadAreas; }
CRCommon* CVogDoc::pGetCommon() { return &m_pData->m_Common; }
CRBraceTypedAr* CVogDoc::pGetBraceAr() { return &m_pData->m_Braces; }
CROpeningTypedAr* CVogDoc::pGetOpeningAr() { return &m_pData->m_Openings; }
CRHelpCircleTypedAr* CVogDoc::pGetHelpCircleAr() { return &m_pData->m_HelpCircles; }
CMapStringToString* CVogDoc::pGetTrussNameMap() { return &m_pData->m_TrussNameMap; }
CString CVogDoc::sGetTemplateName() const { return m_pData->m_sTemplateName; }
void CVogDoc::vSetTemplateName(const CString& sName) { m_pData->m_sTemplateName = sName; }
int CVogDoc::nNextTrussNo() { return m_pData->m_nNextTrussNo++; }
short CVogDoc::nGetLineSetting() const { return m_pData->m_nLineSetting; }
void CVogDoc::vSetLineSetting(short n) { m_pData->m_nLineSetting = n; }
short CVogDoc::nGetLineSetting2() const { return m_pData->m_nLineSetting2; }
void CVogDoc::vSetLineSetting2(short n) { m_pData->m_nLineSetting2 = n; }
bool CVogDoc::bIsSerializing() const { return m_pData->m_bSerializing != 0; }
CRModuleLineTypedAr* CVogDoc::pGetModuleLineAr() { return &m_pData->m_ModuleLines; }
CR3DDrawingObjectTypedAr* CVogDoc::pGet3DDrawingObjectAr() { return &m_pData->m_3DObjects; }
bool CVogDoc::bUseLayers() const { return m_pData->m_bUseLayers != 0; }
void CVogDoc::vClearUndo() { m_pData->m_Undo.vClear(); }

short CVogDoc::nGetCommonShort(int n) const { return m_pData->m_Common.nGetShort(n); }
double CVogDoc::dGetCommonDouble(int n) const { return m_pData->m_Common.dGetDouble(n); }
CString CVogDoc::sGetCommonString(int n) const { return m_pData->m_Common.sGetString(n); }
BYTE CVogDoc::bGetCommonBool(int n) const { return m_pData->m_Common.bGetBool(n); }
void CVogDoc::vSetCommonShort(int n, int nValue) { m_pData->m_Common.vSetShort(n, nValue); }
void CVogDoc::vSetCommonDouble(int n, double dValue) { m_pData->m_Common.vSetDouble(n, dValue); }
void CVogDoc::vSetCommonString(int n, const CString& sValue) { m_pData->m_Common.vSetString(n, sValue); }
void CVogDoc::vSetCommonBool(int n, BYTE bValue) { m_pData->m_Common.vSetBool(n, bValue); }

CString CVogDoc::sGetProjectDir() const {
  if (!m_pData->m_sProjectDir.IsEmpty()) return m_pData->m_sProjectDir;
  CString upper = GetPathName();
  upper.MakeUpper();
  if (upper.Find(".VGP") < 0 && upper.Find(".VGV") < 0 && upper.Find(".$$$") < 0) return CString();
  // Stored paths separate with backslashes, native ones with slashes.
  const CString& path = GetPathName();
  const int n = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return n < 0 ? CString() : path.Left(n);
}

CObArray* CVogDoc::pRefillAllTrusses() {
  CObArray* pAll = m_pData->m_AllTrusses.pGetObArray();
  if (!pAll) return nullptr;
  pAll->RemoveAll();
  if (const CObArray* p = m_pData->m_Trusses.pGetObArray()) pAll->Append(*p);
  if (const CObArray* p = m_pData->m_BasicTrusses.pGetObArray()) pAll->Append(*p);
  return pAll;
}

// ---------------------------------------------------------------- derived arrays

void CRProjectData::vAddDrawObject(CRObject* pObj) {
  switch (nGetClassCode(pObj)) {
    case 15:
      static_cast<CObArray&>(m_ModuleLines).Add(pObj);
      break;
    case 16:
      if (CObArray* p = m_HoistLoadLines.pGetObArray()) p->Add(pObj);
      break;
    case 17:
      static_cast<CObArray&>(m_RoofSections).Add(pObj);
      break;
    case 88:
      static_cast<CObArray&>(m_3DObjects).Add(pObj);
      break;
    default:
      break;
  }
}

void CRProjectData::vAddDrawObjects(const CRDrawingObList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos; pos = pos->pNext) vAddDrawObject(static_cast<CRObject*>(pos->data));
}

void CRProjectData::vCollectDrawObjects() {
  if (CObArray* p = m_HoistLoadLines.pGetObArray()) p->RemoveAll();
  m_ModuleLines.RemoveAll();
  m_RoofSections.RemoveAll();
  m_3DObjects.RemoveAll();
  vAddDrawObjects(m_pDoc->m_DrawObjs);
  vAddDrawObjects(m_pDoc->m_DrawObjs2);
}

void CVogDoc::vAddToDrawList(CRObject* pObj, int nKind) {
  if (nKind == 0)
    m_DrawObjs.AddTail(pObj);
  else if (nKind == 1 || nKind == 2)
    m_DrawObjs2.AddTail(pObj);
  m_pData->vAddDrawObject(pObj);
}

// ---------------------------------------------------------------- services of later work

void CVogDoc::vSetNewDocumentDefaults() {
  // The line types first: the bracing settings check their references against
  // them; the dimensions before the battens, which read them.
  if (auto* p = pDocService<CRDocAnnotationServices>()) p->vNewDocumentDefaults(*this);
  if (auto* p = pDocService<CRDocMarkFormatServices>()) p->vNewDocumentDefaults(*this);
  if (auto* p = pDocService<CRDocDesignRecordServices>()) p->vNewDocumentDefaults(*this);
  if (auto* p = pDocService<CRDocBracingRecordServices>()) p->vNewDocumentDefaults(*this);
  if (auto* p = pDocService<CRDocPrintRecordServices>()) p->vNewDocumentDefaults(*this);
}

void CVogDoc::vReloadAllKbiData() {
  if (auto* p = pDocService<CRDocExchangeServices>()) p->vReloadAllKbiData(*this);
}

void CVogDoc::vSetArchiveOnClose(CString sArchivePath) {
  m_bArchiveOnClose[0] = 1;
  m_sArchiveName = std::move(sArchivePath);
}
