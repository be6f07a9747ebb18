// What the drawing objects of the plan (lines, arcs, circles, rectangles,
// image rectangles, polygons) share: document membership, the pens of a
// drawing, the layer test, the "LineType" macro line, and the property
// dialogs, which the dialog library above this one serves
// (CRAnnotationDialogServices).
#pragma once

#include "annotation/annotation_services.h"
#include "model/object.h"
#include "platform/dc.h"
#include "platform/types.h"

class CArchive;
class CDocument;
class CObArray;
class CRDrawContext;
class CStdioFile;

// Every object of the selection, or the object alone without one, edited in
// the dialog; raises CNotSupportedException while no dialog is installed.
int nRunAnnotationDialog(ERAnnotationDialog eDialog, CObArray* pSel, CRObject* pSelf);

namespace drawobj {

// Out of the document's second drawing-object list, or out of the first when
// it is not in the second.
void vRemove(CDocument* pDoc, CRObject* pObj);
// Into the document's second drawing-object list (and the project data).
void vAdd(CDocument* pDoc, CRObject* pObj);
// Into the document's third drawing-object list.
void vAddAlt(CDocument* pDoc, CRObject* pObj);

// Drawn in mode 3 whatever the layer, otherwise only on a shown layer.
bool bShown(const CRDrawContext& ctx, const CRObject& obj, int nMode);

// The drawing pen and the white pen of one drawing, both solid.
struct CRPens {
  CPen m_draw;
  CPen m_white;
};
CRPens MakePens(int nThickness, int nMode, COLORREF color);

// The edited look (mode 1): the figure wiped with the white pen in the
// continuous line type, unrecorded, then recording on, the drawing pen and the
// dashed line type of the two lengths for the real drawing.
template <class Fn>
void vWipeForEdit(CRDrawContext& ctx, const CRPens& pens, double dDash, Fn&& drawFigure);

// "LineType %i, %i" with the index and the macro thickness.
void vWriteLineTypeLine(CStdioFile& file, int nLineType, int nThickness);

// A 16-bit layer (read unsigned) and a 32-bit layer.
void vSerializeLayer16(CArchive& ar, CRObject& obj);
void vSerializeLayer32(CArchive& ar, CRObject& obj);
// A 32-bit bool.
void vSerializeBool32(CArchive& ar, BOOL& b);

// An array of objects of one class stored as a 16-bit count and each object's
// own stored form without class information; reading appends new objects.
template <class T>
void vSerializeCounted16(CArchive& ar, CObArray& array);

}  // namespace drawobj

#include "annotation/draw_object_impl.h"
