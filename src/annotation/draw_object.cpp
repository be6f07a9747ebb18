/*
 * Holds what the drawing objects share: opening a property dialog through the installed service,
 * joining and leaving the document's lists, and storing layers and flags. The list functions do
 * nothing when the document is not a CVogDoc. The storage helpers handle both directions, so one
 * call serves saving and loading.
 */
#include "annotation/draw_object.h"

#include "document/vogdoc.h"
#include "model/draw_utils.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/stdio_file.h"

int nRunAnnotationDialog(ERAnnotationDialog eDialog, CObArray* pSel, CRObject* pSelf) {
  CRAnnotationDialogServices* pDialogs = TRService<CRAnnotationDialogServices>::Get();
  if (!pDialogs) throw CNotSupportedException("the property dialogs of the annotation objects are not installed");
  CObArray objects;
  // A null selection and an empty one are treated alike: the dialog then gets a list holding just
  // the object itself.
  const bool bForSelection = pSel && pSel->GetSize() > 0;
  if (bForSelection)
    objects.Append(*pSel);
  else
    objects.Add(pSelf);
  return pDialogs->nRunDialog(eDialog, objects, bForSelection);
}

namespace drawobj {

void vRemove(CDocument* pDoc, CRObject* pObj) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  if (!p) return;
  // The first list is searched only after a miss in the second, so one call removes at most one
  // entry.
  if (POSITION pos = p->m_DrawObjs2.Find(pObj))
    p->m_DrawObjs2.RemoveAt(pos);
  else if (POSITION pos1 = p->m_DrawObjs.Find(pObj))
    p->m_DrawObjs.RemoveAt(pos1);
}

void vAdd(CDocument* pDoc, CRObject* pObj) {
  if (auto* p = dynamic_cast<CVogDoc*>(pDoc)) p->vAddToDrawList(pObj, 2);
}

void vAddAlt(CDocument* pDoc, CRObject* pObj) {
  if (auto* p = dynamic_cast<CVogDoc*>(pDoc)) p->m_BackgroundObjs.AddTail(pObj);
}

bool bShown(const CRDrawContext& ctx, const CRObject& obj, int nMode) {
  return nMode == 3 || ctx.bLayerVisible(obj.nGetLayer());
}

CRPens MakePens(int nThickness, int nMode, COLORREF color) {
  const int nWidth = nGetPenWidth(nThickness, nMode);
  // Both pens get the same width, so a wipe with the white one covers a line drawn with the other.
  return CRPens{CPen(PS_SOLID, nWidth, color), CPen(PS_SOLID, nWidth, RGB(255, 255, 255))};
}

void vWriteLineTypeLine(CStdioFile& file, int nLineType, int nThickness) {
  file.WriteString(CString::Formatted("LineType %i, %i\n", nLineType, nGetMacroThickness(nThickness)));
}

void vSerializeLayer16(CArchive& ar, CRObject& obj) {
  if (ar.IsStoring()) {
    // The cast keeps the low 16 bits, so layers from 0 to 65535 come back unchanged.
    ar << static_cast<WORD>(obj.nGetLayer());
  } else {
    WORD n = 0;
    ar >> n;
    obj.vSetLayer(n);
  }
}

void vSerializeLayer32(CArchive& ar, CRObject& obj) {
  if (ar.IsStoring()) {
    ar << obj.nGetLayer();
  } else {
    int n = 0;
    ar >> n;
    obj.vSetLayer(n);
  }
}

void vSerializeBool32(CArchive& ar, BOOL& b) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(b);
  } else {
    int n = 0;
    ar >> n;
    b = n;
  }
}

}  // namespace drawobj
