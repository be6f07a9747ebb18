#include "wiring/document_services.h"

#include "wiring/doc_record_accessors.h"
#include "wiring/trace_services.h"

#include <memory>

#include "annotation/group.h"
#include "annotation/groupmark.h"
#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/module_line.h"
#include "annotation/text.h"
#include "dialogs/codes/code_data_exchange.h"
#include "dialogs/codes/code_services.h"
#include "document/doc_frames.h"
#include "document/doc_links.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/record_slot.h"
#include "document/trace_dump.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "model/common_settings.h"
#include "model/units.h"
#include "opengl/drawing_object_3d.h"
#include "platform/stdio_file.h"
#include "roof/plane_macro.h"
#include "roof/roof_level_queries.h"
#include "roof/roof_plane.h"
#include "roof/roof_provides.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"
#include "util/host.h"
#include "util/instr.h"
#include "walls/macro_manager.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"

namespace {

// ------------------------------------------------------------ walls

class CRWallsForDocument : public CRDocWallServices {
 public:
  void vUpdateWalls(CVogDoc& doc) override {
    // Walls left empty by a damaged read are skipped by the walls' own update.
    if (CRWallAr* pWalls = doc.pGetWallAr()) ::vUpdateWalls(*pWalls);
  }
  void vUpdateWallRanges(CVogDoc& doc) override {
    if (CRWallAr* pWalls = doc.pGetWallAr())
      for (CObject* o : *pWalls)
        if (o) static_cast<CRWall*>(o)->vComputePlaneHeights();
  }
  void vStoreMacroDefaults(CVogDoc& doc) override { vResetWallMacros(&doc); }
  void vForgetDocument(const CVogDoc& doc) override { ::vForgetDocument(&doc); }
  void vWriteWallMacros(CVogDoc& doc, CStdioFile& file) override {
    if (const CObArray* pTypes = doc.pGetWallTypeAr())
      for (CObject* o : *pTypes)
        if (o) file.WriteString(static_cast<CRWallType*>(o)->sGetMacroText());
    if (const CRWallAr* pWalls = doc.pGetWallAr())
      for (CObject* o : *pWalls)
        if (o) file.WriteString(static_cast<CRWall*>(o)->sGetMacroText());
  }
};

// ------------------------------------------------------------ roof

class CRRoofForDocument : public CRDocRoofServices {
 public:
  void vUpdateRoofSurfaces(CVogDoc& doc) override {
    if (CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr()) pPlanes->vRecutSurfaces();
  }
  void vStoreMacroDefaults(CVogDoc& doc) override { CRPlaneMacroValues::vResetMacroDefaults(&doc); }
  void vWriteRoofMacros(CVogDoc& doc, CStdioFile& file) override {
    // A roof type line only when the type changes.
    int nLastRoofType = 0;
    // The walls are written first: the reader then holds the top of the last
    // wall's end as its wall height.
    double dWallHeight = doc.dGetCommonDouble(kCommonRealWallHeight);
    if (const CRWallAr* pWalls = doc.pGetWallAr())
      for (CObject* o : *pWalls)
        if (o) dWallHeight = static_cast<CRWall*>(o)->dGetHeight(1, 1);
    if (const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
      for (CObject* o : *pPlanes)
        if (o) file.WriteString(static_cast<CRRoofPlane*>(o)->sGetRoofMacro(nLastRoofType, dWallHeight));
  }
};

// ------------------------------------------------------------ trusses

class CRTrussesForDocument : public CRDocTrussServices {
 public:
  bool bGetTrussFacts(CObject* pObject, CRTrussFacts& facts) override {
    const auto* pTruss = dynamic_cast<const CRTruss*>(pObject);
    if (!pTruss) return false;
    facts.sMark = pTruss->m_sMark;
    facts.sDesignName = pTruss->m_sDesignName;
    facts.nMainType = pTruss->m_nMainType;
    facts.nSubType = pTruss->m_nSubType;
    facts.nGroup = pTruss->m_nGroup;
    // The special-handling flag is the truss's value stored from version 429.
    facts.bSpecialFlag = pTruss->m_bPageFlag != 0;
    facts.pGroupmark = pTruss->pGetGroupmark();
    return true;
  }
  bool bTrussHasKbiFile(CVogDoc& doc, CObject* pObject) override {
    const auto* pTruss = dynamic_cast<const CRTruss*>(pObject);
    return pTruss && pTruss->bHasKbiFile(&doc);
  }
  void vClearSpecialFlag(CObject* pObject) override {
    if (auto* pTruss = dynamic_cast<CRTruss*>(pObject)) pTruss->m_bPageFlag = 0;
  }
  void vReadDesignStatuses(CVogDoc& doc) override {
    if (const CObArray* pAll = doc.pRefillAllTrusses())
      for (CObject* p : *pAll)
        if (auto* pTruss = dynamic_cast<CRTruss*>(p)) pTruss->iReadDesignStatus(&doc);
  }
  void vSetSteelBeamPlateUsed(CVogDoc& doc) override {
    if (auto* pPlate = doc.m_pData->m_SteelBeamPlate.pAs<CRSteelBeamPlate>()) pPlate->m_bUsed = true;
  }
  void vDrawTrussProfile(CDC* pDC, CRDrawContext& ctx, CObject* pObject, CGPoint& origin) override {
    if (const auto* pTruss = dynamic_cast<const CRTruss*>(pObject)) pTruss->vDrawProfile(pDC, ctx, origin);
  }
  CObject* pGetLoadLineTruss(CObject* pLine) override {
    const auto* pRoving = dynamic_cast<const CRRovingLoadLine*>(pLine);
    return pRoving ? pRoving->pGetTruss() : nullptr;
  }
  bool bIsTransferFree(CObject* pTruss, const CObArray& trusses) override {
    const auto* pT = dynamic_cast<const CRTruss*>(pTruss);
    return pT && pT->bIsTransferFree(trusses);
  }
};

// ------------------------------------------------------------ roof queries

class CRRoofQueriesForDocument final : public CRDocRoofQueryServices {
 public:
  void vCollectLimitLines(CVogDoc& doc, CObArray& lines) override {
    if (const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
      for (CObject* o : *pPlanes)
        if (const auto* pPlane = dynamic_cast<CRRoofPlane*>(o)) pPlane->vGetLimitLines(lines);
  }
  void vCollectSurfacesOfType(CVogDoc& doc, int nType, CObArray& surfaces) override {
    ::vCollectSurfacesOfType(doc, nType, surfaces);
  }
  void vCollectTextureNames(CVogDoc& doc, CStringArray& names) override { vCollectRoofAndWallTextures(doc, names); }
};

// ------------------------------------------------------------ design status

// Each distinct text once, compared without regard to case.
bool bAddOnce(CStringArray& list, const CString& s) {
  if (s.IsEmpty()) return false;
  for (const CString& n : list)
    if (n.CompareNoCase(s) == 0) return false;
  list.Add(s);
  return true;
}

class CRTrussDesignForDocument final : public CRDocTrussDesignServices {
 public:
  // Per mark its design name's exchange file, and its mark's when that is another.
  void vCollectDesignFiles(CVogDoc& doc, CStringArray& files) override {
    CStringArray marks;
    vForTrusses(doc, [&](CRTruss& t) {
      if (!bAddOnce(marks, t.m_sMark)) return;
      bAddOnce(files, t.sGetKbiPath(&doc));
      bAddOnce(files, t.sGetKbiPathOfMark(&doc));
    });
  }
  void vCollectPdfNames(CVogDoc& doc, CStringArray& designNames, CStringArray& marks) override {
    vForTrusses(doc, [&](CRTruss& t) {
      if (!t.bHasDesignStatus()) return;
      if (bAddOnce(designNames, t.sGetDesignName())) marks.Add(t.m_sMark);
    });
  }
  void vCheckKbiFiles(CVogDoc& doc) override {
    if (CRTrussAr* pTrusses = doc.pGetTrussAr()) pTrusses->vCheckKbiFiles(&doc);
  }
  // Every truss that carries a design status reads it again. The conversion
  // of older statuses needs to know which kinds of truss the design code
  // affects; until the trusses' kinds tell that, no status is converted.
  void vDesignStatuses(CVogDoc& doc, bool /*bConvert*/) override {
    vForTrusses(doc, [&](CRTruss& t) {
      if (t.bHasDesignStatus()) t.iReadDesignStatus(&doc);
    });
  }
  void vUpdateByMark(CVogDoc& doc) override {
    if (CRTrussAr* pTrusses = doc.pGetTrussAr()) pTrusses->vUpdateByMark();
  }

 private:
  template <class F>
  static void vForTrusses(CVogDoc& doc, F&& f) {
    if (CRTrussAr* pTrusses = doc.pGetTrussAr())
      for (CObject* o : *pTrusses)
        if (auto* t = dynamic_cast<CRTruss*>(o)) f(*t);
  }
};

CRRoofQueriesForDocument g_roofQueries;
CRTrussDesignForDocument g_trussDesign;

// ------------------------------------------------------------ annotation

class CRAnnotationForDocument : public CRDocAnnotationServices {
 public:
  void vRemoveInvalidMLines(CVogDoc& doc) override {
    // The empty places a damaged read left go first.
    if (CRMLineAr* pLines = doc.pGetMLineAr()) {
      vRemoveNulls(*pLines);
      pLines->vPurgeMLines();
    }
  }
  void vWriteTextMacros(CVogDoc& doc, CStdioFile& file) override {
    // Every text, with a font line whenever the font changes.
    CRMacroTextWriter writer{file, CString()};
    if (const CObArray* pTexts = doc.m_pData->m_Texts.pGetObArray())
      for (CObject* o : *pTexts)
        if (const auto* p = dynamic_cast<const CRText*>(o)) p->vWriteMacroText(writer);
  }
  bool bGetLineType(CVogDoc& doc, int nIndex, CRLineTypeValues& values) override {
    return bGetDocLineTypeValues(doc, nIndex, values);
  }
  void vNewDocumentDefaults(CVogDoc& doc) override {
    // The nine default line types, which every project older than version
    // 240 also gets, so that drawing objects and line-type pickers have a table.
    if (CRLineTypeAr* pTypes = doc.pGetLineTypeAr()) pTypes->vSetDefaults();
  }
};

// The background commands take a group's members out one by one: a member
// taken out is deleted, and the group stays, even when empty.
class CRGroupsForDocument : public CRDocGroupServices {
 public:
  void vGetMembers(CObject* pGroup, CObArray& members) override {
    auto* pObject = dynamic_cast<CRGroupObject*>(pGroup);
    if (!pObject) return;
    const CRDrawingObList& list = *pObject->pGetMembers();
    for (POSITION pos = list.GetHeadPosition(); pos; pos = pos->pNext) members.Add(pos->data);
  }
  void vRemoveMember(CObject* pGroup, CObject* pMember) override {
    auto* pObject = dynamic_cast<CRGroupObject*>(pGroup);
    if (!pObject) return;
    CRDrawingObList& list = *pObject->pGetMembers();
    POSITION pos = list.Find(pMember);
    if (!pos) return;
    list.RemoveAt(pos);
    vDeleteOwnedObject(pMember);
  }
};

// ------------------------------------------------------------ 3-D drawing objects

class CR3DObjectsForDocument : public CRDoc3DObjectServices {
 public:
  void vUpdate3DObjects(CVogDoc& doc) override { vUpdate3DCrossings(doc); }
  void vClearSettingsPoints(CVogDoc& doc) override {
    if (CR3DDrawingObject* pSettings = doc.pGet3DDrawingObjectSettings()) pSettings->m_aVertices.RemoveAll();
  }
};

class CRGroupmarksForDocument : public CRDocGroupmarkServices {
 public:
  void vRebuildGroupmarks(CVogDoc& doc) override { ::vRebuildGroupmarks(doc); }
};

class CRModuleLinesForDocument : public CRDocModuleLineServices {
 public:
  void vRenumberModuleLines(CVogDoc& doc) override { ::vRenumberModuleLines(doc); }
};

// Clearing a project frees the program-wide integer list the insert-variable
// menu and the print layouts keep (the colour list control keeps no table of
// its own: its custom colours belong to the colour table, which outlives
// every project).
class CRWidgetCachesForDocument : public CRDocCacheServices {
 public:
  void vFreeCaches() override { CRInstr::vReset(); }
};

// The model's height for the wind loads and the settings of older projects:
// the highest level the walls, planes and roof planes reach.
class CRModelHeightForDocument : public CRDocModelHeightServices {
 public:
  double dGetModelTop(CVogDoc& doc) override { return dGetHighestLevel(doc); }
};

// ------------------------------------------------------------ the instances

CRVogDocLink g_docLink;
CRDesignCodesForDocument g_codesForDocument;
CRDesignCodesForTrusses g_codesForTrusses;
CRCodeExchangeServices g_codeExchange;
CRVogDocServices g_docServices;
CRDocDrawLink g_drawLink;
CRWallsForDocument g_walls;
CRRoofForDocument g_roof;
CRTrussesForDocument g_trusses;
CRAnnotationForDocument g_annotation;
CRGroupsForDocument g_groups;
CR3DObjectsForDocument g_3DObjects;
CRModuleLinesForDocument g_moduleLines;
CRGroupmarksForDocument g_groupmarks;
CRModelHeightForDocument g_modelHeight;
CRWidgetCachesForDocument g_widgetCaches;

}  // namespace

void vInstallDocumentServices() {
  TRService<CRDocumentLink>::Set(&g_docLink);
  TRService<CRDocServices>::Set(&g_docServices);
  // The plan views install a drawing link of their own derived from this one.
  if (!TRService<CRDrawLink>::Get()) TRService<CRDrawLink>::Set(&g_drawLink);
  // CRUnit has no dynamic creation of its own.
  CRRecordFactory::vRegister("CRUnit", []() -> CObject* { return new CRUnit; });
  vRegisterDocRecordClasses();
  vInstallTraceServices();
  // The code names and code files, the trusses' code defaults and the code
  // section of the design exchange.
  TRService<CRDocDesignCodeServices>::Set(&g_codesForDocument);
  TRService<CRTrussCodeServices>::Set(&g_codesForTrusses);
  TRService<CRExchangeCodeServices>::Set(&g_codeExchange);
  TRService<CRDocWallServices>::Set(&g_walls);
  TRService<CRDocRoofServices>::Set(&g_roof);
  TRService<CRDocTrussServices>::Set(&g_trusses);
  TRService<CRDocAnnotationServices>::Set(&g_annotation);
  TRService<CRDocGroupServices>::Set(&g_groups);
  TRService<CRDoc3DObjectServices>::Set(&g_3DObjects);
  TRService<CRDocModuleLineServices>::Set(&g_moduleLines);
  TRService<CRDocGroupmarkServices>::Set(&g_groupmarks);
  TRService<CRDocRoofQueryServices>::Set(&g_roofQueries);
  TRService<CRDocTrussDesignServices>::Set(&g_trussDesign);
  TRService<CRDocModelHeightServices>::Set(&g_modelHeight);
  TRService<CRDocCacheServices>::Set(&g_widgetCaches);
  // The truss-mark formats, design records and bracing records:
  // wiring/records_truss.cpp; the print record, the page details and the
  // saved 3-D views: wiring/records_plan.cpp.
}

std::vector<CRServiceState> DocumentServiceStates() {
  return {
      ServiceState<CRDocumentLink>(),
      ServiceState<CRDocServices>(),
      {"record factory CRUnit", std::unique_ptr<CObject>(CRRecordFactory::pCreate("CRUnit")) != nullptr, nullptr},
      {"record factory CRKbpOrder", std::unique_ptr<CObject>(CRRecordFactory::pCreate("CRKbpOrder")) != nullptr,
       nullptr},
      {"record factory CRKbwJointData", std::unique_ptr<CObject>(CRRecordFactory::pCreate("CRKbwJointData")) != nullptr,
       nullptr},
      ServiceState<CRDocWallServices>(),
      ServiceState<CRDocRoofServices>(),
      ServiceState<CRDocTrussServices>(),
      ServiceState<CRDocAnnotationServices>(),
      ServiceState<CRDocGroupServices>(),
      ServiceState<CRDoc3DObjectServices>(),
      ServiceState<CRDocMarkFormatServices>(),
      ServiceState<CRDocDesignRecordServices>(),
      ServiceState<CRDocBracingRecordServices>(),
      ServiceState<CRDocPrintRecordServices>(),
      ServiceState<CRDocDetailServices>(),
      ServiceState<CRDoc3DViewServices>(),
      ServiceState<CRDocShellServices>(kInstalledByProgram),
      ServiceState<CRDocFrameLink>(kInstalledByProgram),
      ServiceState<CRDocDialogServices>(kInstalledByProgram),
      ServiceState<CRDocCommandServices>(kInstalledByProgram),
      ServiceState<CRDocOpeningServices>(),
      ServiceState<CRDocRoofQueryServices>(),
      ServiceState<CRDocTrussGeometryServices>(),
      ServiceState<CRDocTrussDesignServices>(),
      ServiceState<CRDocExchangeServices>(),
      ServiceState<CRDocTrussListServices>(),
      ServiceState<CRDocLoadServices>(),
      ServiceState<CRDocBracingServices>(),
      ServiceState<CRDocObjectExportServices>(),
      ServiceState<CRDocGroupmarkServices>(),
      ServiceState<CRDocModuleLineServices>(),
      ServiceState<CRDocDesignCodeServices>(),
      ServiceState<CRDocModelHeightServices>(),
      ServiceState<CRDocPrintingServices>(),
      ServiceState<CRDocPieceServices>(),
      ServiceState<CRDocProjectServices>(kInstalledByProgram),
      ServiceState<CRDocCacheServices>(),
      ServiceState<CRDocNewProjectServices>(kInstalledByProgram),
      ServiceState<CRDocWallTypeDialog>(kInstalledByProgram),
      ServiceState<CRDocPreviewServices>(kInstalledByProgram),
      ServiceState<CRDocTraceServices>(),
      ServiceState<CRDocTraceShellServices>(kInstalledByProgram),
  };
}

std::vector<CRServiceArrival> DocumentServiceArrivals() {
  return {
      {CRDocTrussGeometryServices::kServiceName, "CRTrussAr::vRefit"},
      {CRDocExchangeServices::kServiceName, "CRKbpOrder::vRebuild"},
      {CRDocLoadServices::kServiceName, "CRHoistLoadLine::vDistribute"},
      {CRDocGroupmarkServices::kServiceName, "CRGroupmark::vCollect"},
      {CRDocModuleLineServices::kServiceName, "vRenumberModuleLines"},
      {CRDocDesignCodeServices::kServiceName, "sGetCodeName"},
  };
}
