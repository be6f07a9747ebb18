#include "wiring/document_parts.h"

#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/text.h"
#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/infill.h"
#include "document/doc_hooks.h"
#include "document/doc_links.h"
#include "document/doc_new.h"
#include "document/doc_seams.h"
#include "document/numbered_settings.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/load_records.h"
#include "loads/metal_work.h"
#include "loads/wind_settings.h"
#include "model/document_link.h"
#include "opengl/drawing_object_3d.h"
#include "platform/archive.h"
#include "platform/ini.h"
#include "platform/stdio_file.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "truss/plm_layout.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"

namespace {

CObject* pNewPlmLayout() { return new CRPlmLayout; }

}  // namespace

void vInstallDocumentPartsOfWalls() {
  vInstallDocument();  // the records below stand in the document
  CRRecordFactory::vRegister("CRWallMacroDlg", []() -> CObject* { return new CRWallMacroValues; });
  CRDocHooks::Get().pfnStoreMacroDefaults = [](CVogDoc& doc) { vResetWallMacros(&doc); };
  // Recalculation: every wall updates itself (walls left empty by a damaged
  // read are skipped by vUpdateWalls).
  CRDocSeams::Get().pfnUpdateWalls = [](CVogDoc& doc) {
    const CRCurrentDocScope scope(&doc);
    if (CRWallAr* pWalls = doc.pGetWallAr()) vUpdateWalls(*pWalls);
  };
  // Macro text: the wall types' lines, then every wall's.
  CRDocSeams::Get().pfnWriteWallMacros = [](CVogDoc& doc, CStdioFile& file) {
    if (const CObArray* pTypes = doc.pGetWallTypeAr())
      for (CObject* o : *pTypes)
        if (o) file.WriteString(static_cast<CRWallType*>(o)->sGetMacroText());
    if (const CRWallAr* pWalls = doc.pGetWallAr())
      for (CObject* o : *pWalls)
        if (o) file.WriteString(static_cast<CRWall*>(o)->sGetMacroText());
  };
}

void vInstallDocumentPartsOfRoof() {
  // The plane-macro values of the settings section, stored under the dialog's name.
  CRRecordFactory::vRegister("CRPlaneMacroDlg", []() -> CObject* { return new CRPlaneMacroValues; });
  // Clearing the contents: the wall macros and then the plane macros store
  // their defaults for a new project.
  CRDocHooks::Get().pfnStoreMacroDefaults = [](CVogDoc& doc) {
    vResetWallMacros(&doc);
    CRPlaneMacroValues::vResetMacroDefaults(&doc);
  };
  CRDocHooks::Get().pfnUpdateWallRanges = [](CVogDoc& doc) {
    const CRCurrentDocScope scope(&doc);
    if (CRWallAr* pWalls = doc.pGetWallAr())
      for (CObject* o : *pWalls)
        if (o) static_cast<CRWall*>(o)->vComputePlaneHeights();
  };
  // Recalculation: the roof planes cut their surfaces again.
  CRDocSeams::Get().pfnUpdateRoofSurfaces = [](CVogDoc& doc) {
    const CRCurrentDocScope scope(&doc);
    if (CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr()) pPlanes->vRecutSurfaces();
  };
  // Macro text: every roof plane's lines (a roof type line only when it changes).
  CRDocSeams::Get().pfnWriteRoofMacros = [](CVogDoc& doc, CStdioFile& file) {
    int nLastRoofType = 0;
    // The walls are written first: the reader then holds the top of the last
    // wall's end as its wall height.
    double dWallHeight = doc.dGetCommonDouble(2);
    if (const CRWallAr* pWalls = doc.pGetWallAr())
      for (CObject* o : *pWalls)
        if (o) dWallHeight = static_cast<CRWall*>(o)->dGetHeight(1, 1);
    if (const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
      for (CObject* o : *pPlanes)
        if (o) file.WriteString(static_cast<CRRoofPlane*>(o)->sGetRoofMacro(nLastRoofType, dWallHeight));
  };
}

void vInstallDocumentPartsOfTruss() {
  // The grid printout's layout stands in the document's slot of that name.
  CRRecordFactory::vRegister("CRPlmData", &pNewPlmLayout);
}

void vInstallDocumentPartsOfAnnotation() {
  vInstallDocument();  // the records below stand in the document
  CRDocHooks& hooks = CRDocHooks::Get();
  hooks.pfnGetLineType = &bGetDocLineTypeValues;
  // Recalculation: dimension lines that no longer validate are deleted (empty
  // places a damaged read left go first).
  CRDocSeams::Get().pfnRemoveInvalidMLines = [](CVogDoc& doc) {
    const CRCurrentDocScope scope(&doc);
    if (CRMLineAr* pLines = doc.pGetMLineAr()) {
      vRemoveNulls(*pLines);
      pLines->vPurgeMLines();
    }
  };
  // Macro text: every text, with a font line whenever the font changes.
  CRDocSeams::Get().pfnWriteTextMacros = [](CVogDoc& doc, CStdioFile& file) {
    CRMacroTextWriter writer{file, CString()};
    if (const CObArray* pTexts = doc.m_pData->m_Texts.pGetObArray())
      for (CObject* o : *pTexts)
        if (const auto* p = dynamic_cast<const CRText*>(o)) p->vWriteMacroText(writer);
  };
}

void vInstallDocumentPartsOfOpenGL() { CRDocSeams::Get().pfnUpdate3DObjects = &vUpdate3DCrossings; }

void vInstallDocumentPartsOfExchange() {
  CRDocHooks& d = CRDocHooks::Get();
  d.pfnDimensionValue = [](CVogDoc& doc, int nKind) {
    const CRDimensions* p = doc.pGetDimensions();
    return p ? p->nGetValue(nKind) : 0;
  };
  d.pfnDeadLoadValue = [](CVogDoc& doc, int nKind) {
    const CRDeadLoad* p = doc.pGetDeadLoad();
    return p ? p->dGetValue(nKind) : 0.0;
  };
  d.pfnDimensionsCodeDefaults = [](CVogDoc& doc) {
    if (CRDimensions* p = doc.pGetDimensions()) p->vAdjustForCode(&doc);
  };
  d.pfnFormatsAfterRead = [](CVogDoc& doc, CArchive& ar) {
    if (CRFormats* p = doc.pGetFormats()) p->vAfterRead(ar.nGetVersion(), &doc, sGetProgramIni());
  };
  d.pfnSetFormatText = [](CVogDoc& doc, int nGroup, int nEntry, const CString& sText) {
    if (CRFormats* p = doc.pGetFormats()) p->vSetPattern(static_cast<short>(nGroup), static_cast<short>(nEntry), sText);
  };
}

void vInstallDocumentPartsOfLoads() {
  CRRecordFactory::vRegister("CRMetalWorkData", []() -> CObject* { return new CRMetalWorkData; });
  CRDocHooks& d = CRDocHooks::Get();
  d.pfnWindToCommon = [](CVogDoc& doc) {
    if (CRWindSettings* p = doc.m_WindCalc.pAs<CRWindSettings>()) p->vExchange(*doc.pGetCommon(), true);
  };
  d.pfnCommonToWind = [](CVogDoc& doc) {
    if (CRWindSettings* p = doc.m_WindCalc.pAs<CRWindSettings>()) p->vExchange(*doc.pGetCommon(), false);
  };
}

void vInstallDocumentPartsOfBracing() {
  CRDocHooks& d = CRDocHooks::Get();
  d.pfnSerializeBraces = [](CVogDoc& doc, CArchive& ar) { vSerializeBraceAr(ar, doc); };
  d.pfnSerializeInfills = [](CVogDoc& doc, CArchive& ar) { vSerializeInfillSections(ar, doc); };
  // A new project's bracing settings, read from its template, checked against its line types.
  CRDocNewHooks::Get().pfnValidateBraceSettings = [](CVogDoc& doc) {
    if (CRBraceSettings* p = doc.pGetBraceSettings()) p->vValidate(&doc, doc.m_nVerToLoad);
  };
  d.pfnBattenDefaults = [](CVogDoc& doc, int nIndex) {
    if (CRBattenData* p = doc.pGetBattenData(nIndex)) p->vSetDefaults(nIndex, &doc);
  };
}
