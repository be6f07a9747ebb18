// The object section of the project file: the model objects and the last
// project records, gated on the file version v.
//
// The gates of the records are listed in document/version_table.h.

#include <memory>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "util/settingsexchange.h"

namespace {

// Points the document's temporary line array at an old file's lines while the
// section runs, and always back at nothing afterwards. The old lines go to
// the drawing list at the section's end; when reading fails before that,
// nothing else holds them (the line list makes each line itself) and they are
// freed here.
class CROldLinesScope {
 public:
  CROldLinesScope(CVogDoc& doc, CObject* pLines) : m_doc(doc) { m_doc.m_pOldLines = dynamic_cast<CObArray*>(pLines); }
  ~CROldLinesScope() {
    if (CObArray* pLines = m_doc.m_pOldLines) {
      for (CObject* p : *pLines) delete p;
      pLines->RemoveAll();
    }
    m_doc.m_pOldLines = nullptr;
  }
  CROldLinesScope(const CROldLinesScope&) = delete;
  CROldLinesScope& operator=(const CROldLinesScope&) = delete;

 private:
  CVogDoc& m_doc;
};

// The counted records of braces and infill sections when no library reads
// them (a document without the bracing library): an i32 count of 0, and a
// stored record with objects refused by name.
void vSerializeEmptyCounted(CArchive& ar, const char* pszClassName) {
  int count = 0;
  if (ar.IsStoring()) {
    ar << count;
    return;
  }
  ar >> count;
  if (count > 0)
    ar.Fail(CArchiveException::badClass,
            CString::Formatted("the file holds objects of class %s, and no reader of that class is installed",
                               pszClassName));
}

// Copies a list without the objects of class code nCode (0: without the
// objects that have no class code).
void vCopyListExceptCode(const CRDrawingObList& from, CRDrawingObList& to, short nCode) {
  for (POSITION pos = from.GetHeadPosition(); pos; pos = pos->pNext)
    if (nGetClassCode(pos->data) != nCode) to.CObList::AddTail(pos->data);
}

}  // namespace

namespace {
void vSerializeTypedArray(CArchive& ar, CObArray& array, const char* pszClassName);
}  // namespace

void vRemoveClassFromList(short nCode, CRDrawingObList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION cur = pos;
    CObject* p = list.CObList::GetNext(pos);
    if (nGetClassCode(p) == nCode) list.RemoveAt(cur);
  }
}

void vTakeLoadAreasFromList(CRDrawingObList& list, CObArray& destination, const CObArray& exclusion) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION cur = pos;
    CObject* p = list.CObList::GetNext(pos);
    if (nGetClassCode(p) != kClassLoadArea) continue;
    list.RemoveAt(cur);
    if (exclusion.Find(p) < 0) destination.Add(p);
  }
}

void vSerializeObArray(CArchive& ar, CObArray& array, const char* pszClassName) {
  // A failure names the class of the array's objects.
  vSerializeNamed(pszClassName, [&] { vSerializeTypedArray(ar, array, pszClassName); });
}

namespace {
void vSerializeTypedArray(CArchive& ar, CObArray& array, const char* pszClassName) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<ULONGLONG>(array.GetSize()));
    for (CObject* p : array) ar.WriteObject(p);
    return;
  }
  const ULONGLONG count = ar.ReadCount();
  ar.CheckCount(count, 2);
  const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClassName);
  if (count > 0 && !pClass)
    ar.Fail(CArchiveException::badClass,
            CString::Formatted("the file holds objects of class %s, which this program cannot read yet", pszClassName));
  array.RemoveAll();
  for (ULONGLONG i = 0; i < count; ++i) array.Add(ar.ReadObject(pClass));
}
}  // namespace

void CDocObjectSection::vMoveOldLoadAreas() {
  CRProjectData& d = *m_pData;
  vTakeLoadAreasFromList(m_DrawObjs, d.m_LoadAreas1, d.m_LoadAreas);
  vTakeLoadAreasFromList(m_DrawObjs2, d.m_LoadAreas2, d.m_LoadAreas);
  d.m_LoadAreas.RemoveAll();
  d.m_LoadAreas.Append(d.m_LoadAreas1);
  d.m_LoadAreas.Append(d.m_LoadAreas2);
}

void CDocObjectSection::vSerializeObjects(CArchive& ar) {
  auto* pExchange = pDocService<CRDocExchangeServices>();
  auto* pBracingRecords = pDocService<CRDocBracingRecordServices>();
  const bool bLoading = ar.IsLoading();
  const int v = ar.nGetVersion();
  CRProjectData& d = *m_pData;

  // Temporary collections of the section; their objects are handed on or stay
  // with the objects that refer to them.
  const std::unique_ptr<CObject> pOldLines(CRRecordFactory::pCreateOrPlaceholder("CRLineAr"));
  const CROldLinesScope oldLinesScope(Doc(), pOldLines.get());
  CObArray oldCircles;

  if (v >= 421) vSerializeBool(ar, d.m_bUseLayers);
  if (v >= kVerTrussIds) {
    if (bLoading)
      ar >> d.m_nNextTrussNo;
    else
      ar << d.m_nNextTrussNo;
  }
  if (v >= kVerDrawingListsFirst) {
    m_DrawObjs.Serialize(ar);
    m_DrawObjs2.Serialize(ar);
    // Storing leaves the lists as they were, so only a read collects again.
    if (bLoading && !m_bInfoOnly) d.vCollectDrawObjects();
  }
  if (v >= 363 && (m_bFullSave || m_bWithBackground)) {
    if (d.m_bKeepBackground || m_bWithBackground) {
      m_BackgroundObjs.Serialize(ar);
    } else {
      // Read into the list of dropped objects (objects read before a failure too).
      CRDrawingObList dropped;
      try {
        dropped.Serialize(ar);
      } catch (...) {
        while (!dropped.IsEmpty()) m_DroppedObjs.AddTail(dropped.RemoveHead());
        throw;
      }
      while (!dropped.IsEmpty()) m_DroppedObjs.AddTail(dropped.RemoveHead());
    }
  }
  if (v >= 424 && (m_bFullSave || m_bWithBackground)) {
    if (d.m_bKeepBackground || m_bWithBackground) {
      d.m_BackgroundMLines.Serialize(ar);
    } else {
      CRRecordSlot dropped("CRMLineAr");
      const auto vKeep = [&] {
        if (CObArray* p = dropped.pGetObArray()) {
          for (CObject* pObj : *p) m_DroppedObjs.CObList::AddTail(pObj);
          p->RemoveAll();
        }
      };
      try {
        dropped.Serialize(ar);
      } catch (...) {
        vKeep();
        throw;
      }
      vKeep();
    }
  }
  if (v >= kVerLoadAreasFirst) {
    vSerializeObArray(ar, d.m_LoadAreas2, "CRLoadArea");
    vSerializeObArray(ar, d.m_LoadAreas1, "CRLoadArea");
  }
  d.m_HelpLines.Serialize(ar);
  d.m_Walls.Serialize(ar);
  m_Planes.Serialize(ar);
  // Writers use 262 and later; the older layouts are written symmetrically all
  // the same, so that every version the reader takes can be produced.
  if (v < 119) {
    d.m_Trusses.Serialize(ar);
    m_RoofPlanes.Serialize(ar);
  } else {
    m_RoofPlanes.Serialize(ar);
    if (bLoading)
      if (auto* pWalls = pDocService<CRDocWallServices>()) pWalls->vUpdateWallRanges(Doc());
    d.m_Trusses.Serialize(ar);
  }
  if (v >= kVerTextList && v < kVerDrawingObjects) pOldLines->Serialize(ar);
  if (v >= kVerTextList) d.m_Texts.Serialize(ar);
  if (v >= 207) vSerializeObArray(ar, d.m_Openings, "CROpening");
  if (v >= kVerDrawingObjects && v < kVerDrawingListsFirst) {
    if (bLoading) {
      m_DrawObjs.Serialize(ar);
      m_DrawObjs2.Serialize(ar);
      d.vCollectDrawObjects();
    } else {
      const short nLeftOut = v < kVerModuleLines ? kClassModuleLine : kClassNone;
      CRDrawingObList first;
      CRDrawingObList second;
      vCopyListExceptCode(m_DrawObjs, first, nLeftOut);
      vCopyListExceptCode(m_DrawObjs2, second, nLeftOut);
      if (v < kVerHoistLoadLines) {
        vRemoveClassFromList(kClassHoistLoadLine, first);
        vRemoveClassFromList(kClassHoistLoadLine, second);
      }
      first.Serialize(ar);
      second.Serialize(ar);
      first.RemoveAll();
      second.RemoveAll();
    }
  }
  d.m_MLines.Serialize(ar);
  m_asString.Serialize(ar);
  if (m_bInfoOnly) return;
  while (m_asString.GetSize() < 14) m_asString.Add(CString());

  if (v >= 130) d.m_Spaces.Serialize(ar);
  if (v >= 142) vSerializeObArray(ar, d.m_HelpCircles, "CRHelpCircle");
  if (v >= 144) d.m_Pieces.Serialize(ar);
  if (v >= kVerTemplateTexts) d.m_PrintSettings[0].Serialize(ar);
  if (v >= 148) vSerializeObArray(ar, m_Details, "CRDetail");
  if (v >= 149) d.m_BasicTrusses.Serialize(ar);
  if (bLoading && pExchange) pExchange->vClearTrussCaches(Doc());
  if (v >= 154) d.m_Bookmarks.Serialize(ar);
  if (v >= 161 && v < kVerDrawingObjects) vSerializeObArray(ar, oldCircles, "CRCircle");
  if (v >= 161) m_asPlmOrder[0].Serialize(ar);
  if (v >= kVerSecondPlmOrder) m_asPlmOrder2[0].Serialize(ar);
  if (v >= 162) {
    d.m_ProdList.Serialize(ar);
    d.m_PrintSettings[1].Serialize(ar);
    d.m_PrintSettings[2].Serialize(ar);
  }
  if (v >= kVerGroupmarks) vSerializeObArray(ar, d.m_Groupmarks, "CRGroupmark");
  if (v >= kVerPlmOrder2) m_asPlmOrder[1].Serialize(ar);
  if (v >= kVerSecondPlmOrder) m_asPlmOrder2[1].Serialize(ar);
  if (v >= kVerTrussLinks) d.m_TrussLinks.Serialize(ar);
  if (v >= 194) {
    if (pBracingRecords)
      pBracingRecords->vSerializeInfills(Doc(), ar);
    else
      vSerializeEmptyCounted(ar, "CRInfillSection");
  }
  if (v >= 196) {
    if (pBracingRecords)
      pBracingRecords->vSerializeBraces(Doc(), ar);
    else
      vSerializeEmptyCounted(ar, "CRBrace");
    if (bLoading && d.m_Braces.GetSize() > 0) Doc().vReloadAllKbiData();
  }
  if (v == 206) vSerializeObArray(ar, d.m_Openings, "CROpening");
  if (bLoading && v < kVerDrawingObjects) {
    if (CObArray* pLines = m_pOldLines) {
      for (CObject* p : *pLines) Doc().vAddToDrawList(static_cast<CRObject*>(p), 2);
      pLines->RemoveAll();
    }
    for (CObject* p : oldCircles) Doc().vAddToDrawList(static_cast<CRObject*>(p), 2);
    oldCircles.RemoveAll();
  }
  if (v >= 245) d.m_TrussPrintConfig.Serialize(ar);
  if (v >= 266) {
    if (bLoading)
      ar >> d.m_sTemplateName;
    else
      ar << d.m_sTemplateName;
  } else if (bLoading) {
    d.m_sTemplateName.Empty();
  }
  if (v >= 302 && v < kVerNotesInSettings) d.m_Notes.Serialize(ar);
  if (v >= 337) m_Signatures.Serialize(ar);
  if (v >= 386) d.m_Cassettes.Serialize(ar);
  if (v >= kVerPrintingTypes && v < kVerPrintingTypesInSettings &&
      !d.m_Common.bGetBool(kCommonBoolPrintingTypesInSettings)) {
    d.m_PrintingTypes.Serialize(ar);
    // Taken over: later saves keep them in the settings section. Saving in an
    // older format leaves the switch as it is, so each such file says where its
    // printing types are.
    if (bLoading) d.m_Common.vSetBool(kCommonBoolPrintingTypesInSettings, 1);
  }
  if (v >= kVerLoadAreaLists && v < kVerLoadAreasFirst) {
    vSerializeObArray(ar, d.m_LoadAreas2, "CRLoadArea");
    if (v >= 449) vSerializeObArray(ar, d.m_LoadAreas1, "CRLoadArea");
    if (bLoading) {
      d.m_LoadAreas.RemoveAll();
      d.m_LoadAreas.Append(d.m_LoadAreas1);
      d.m_LoadAreas.Append(d.m_LoadAreas2);
    }
  }
  if (bLoading && v <= 452) vMoveOldLoadAreas();
  if (v >= kVerPrintSettings34) {
    d.m_PrintSettings[3].Serialize(ar);
    d.m_PrintSettings[4].Serialize(ar);
  }
  if (v >= 466) {
    BYTE b = d.m_bLockPrinting ? 1 : 0;
    if (bLoading)
      ar >> b;
    else
      ar << b;
    d.m_bLockPrinting = b ? 1 : 0;
  }
}
