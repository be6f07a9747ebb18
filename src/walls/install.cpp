#include "walls/install.h"

#include "document/doc_hooks.h"
#include "document/doc_links.h"
#include "document/doc_seams.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "model/meas_obj.h"
#include "platform/stdio_file.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"

void vInstallWalls() {
  vInstallDocument();  // the records below stand in the document
  CRRecordFactory::vRegister("CRWallMacroDlg", []() -> CObject* { return new CRWallMacroValues; });
  CRIDWall::s_pfnGetPnt = [](const CRIDWall& ref, CGPoint& pnt) {
    pnt = static_cast<CRWall*>(ref.pGetObj())->vGetCornerPnt(ref.m_nSide, ref.m_nCorner, ref.m_nLayer);
  };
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
