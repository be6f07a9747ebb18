#include "wiring/document_parts.h"

#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/text.h"
#include "document/doc_hooks.h"
#include "document/doc_links.h"
#include "document/doc_seams.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "opengl/drawing_object_3d.h"
#include "platform/stdio_file.h"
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
    if (const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
      for (CObject* o : *pPlanes)
        if (o) file.WriteString(static_cast<CRRoofPlane*>(o)->sGetRoofMacro(nLastRoofType));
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
