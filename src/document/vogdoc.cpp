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
#include "platform/ini.h"
#include "platform/paths.h"

IMPLEMENT_DYNCREATE(CVogDoc, CDocument)

// ---------------------------------------------------------------- current document

namespace {

// Deletes the objects of a typed array (which does not own them) and empties it.
void vDeleteTyped(CObArray& array) {
  for (CObject* p : array) vDeleteOwnedObject(p);
  array.RemoveAll();
}

}  // namespace

// CVogDoc is the only project document there is.
CVogDoc* pDocOf(const CRObject& obj) { return static_cast<CVogDoc*>(obj.pGetDoc()); }

CVogDoc* pDocOfFirst(const CObArray& objects) {
  for (CObject* p : objects)
    if (const auto* pObj = dynamic_cast<const CRObject*>(p)) return pDocOf(*pObj);
  return nullptr;
}

// ---------------------------------------------------------------- construction

CRProjectData::CRProjectData(CVogDoc* pDoc) : m_pDoc(pDoc), m_Undo(*pDoc) {}

CRProjectData::~CRProjectData() = default;

CVogDoc::CVogDoc() {
  // A new project reads the program's settings key by key: each settings
  // file is taken from the disk once while it is made.
  const CIniReadScope readScope;
  m_pSelf = this;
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
  if (auto* p = pDocService<CRDocWallServices>()) p->vForgetDocument(*this);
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
  if (const CObArray* pTrusses = d.m_Trusses.pGetObArray()) vDropSecondPairs(*pTrusses);
  d.m_Trusses.vDeleteObjects();
  d.m_BasicTrusses.vDeleteObjects();
  d.m_MLines.vDeleteObjects();
  d.m_Texts.vDeleteObjects();
  vDeleteTyped(d.m_Braces);
  vDeleteTyped(d.m_Openings);
  d.m_Cassettes.vDeleteObjects();

  for (CRDrawingObList* pList : {&m_DrawObjs, &m_DrawObjs2, &m_DroppedObjs})
    while (!pList->IsEmpty()) vDeleteOwnedObject(pList->CObList::RemoveHead());
  if (bAll || m_bFullSave || m_bWithBackground) {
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
  vRaiseModelGeneration();
  const CRDeleteOnceScope deleteOnce;
  vDeleteModelObjects(false);
  if (auto* p = pDocService<CRDocWallServices>()) p->vStoreMacroDefaults(*this);
  if (auto* p = pDocService<CRDocRoofServices>()) p->vStoreMacroDefaults(*this);
  vDeleteRecords();
  delete m_pSelection;
  m_pSelection = new CRSelAr;
  if (auto* p = pDocService<CRDocCacheServices>()) p->vFreeCaches();
  if (auto* p = pDocService<CRDoc3DObjectServices>()) p->vClearSettingsPoints(*this);
  CDocument::DeleteContents();
}

// ---------------------------------------------------------------- framework

bool CVogDoc::IsModified() { return m_bModified; }

void CVogDoc::SetModifiedFlag(bool bModified) {
  m_bModified = bModified;
  vRaiseModelGeneration();
}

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
    case kClassModuleLine:
      static_cast<CObArray&>(m_ModuleLines).Add(pObj);
      break;
    case kClassHoistLoadLine:
      if (CObArray* p = m_HoistLoadLines.pGetObArray()) p->Add(pObj);
      break;
    case kClassRoofSection:
      static_cast<CObArray&>(m_RoofSections).Add(pObj);
      break;
    case kClass3DDrawingObject:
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
  if (pObj) pObj->vSetDoc(this);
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
