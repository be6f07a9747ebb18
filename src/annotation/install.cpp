#include "annotation/install.h"

#include "annotation/arc.h"
#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "document/doc_hooks.h"
#include "document/doc_links.h"
#include "document/doc_seams.h"
#include "document/vogdoc.h"
#include "model/extents.h"

namespace {

void vArcPoint(const CRIDArc& ref, CGPoint& pnt) {
  if (const auto* p = dynamic_cast<const CRArc*>(ref.pGetObj())) p->vGetPoint(ref.m_nPoint, pnt);
}

void vRectangleCorner(const CRIDRectangle& ref, CGPoint& pnt) {
  if (const auto* p = dynamic_cast<const CRRectangle*>(ref.pGetObj())) pnt = p->vGetCorner(ref.m_nCorner);
}

bool bMLineBoundTo(const CRObject* pMLine, const CRObAr& set) {
  const auto* p = dynamic_cast<const CRMLine*>(pMLine);
  return p && p->bRefersTo(set, TRUE);
}

}  // namespace

void vInstallAnnotation() {
  vInstallDocument();  // the records below stand in the document
  CRDocHooks& hooks = CRDocHooks::Get();
  hooks.pfnGetLineType = &bGetDocLineTypeValues;
  CRIDArc::s_pfnGetPnt = &vArcPoint;
  CRIDRectangle::s_pfnGetPnt = &vRectangleCorner;
  pfnSetMLineBoundTest(&bMLineBoundTo);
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
