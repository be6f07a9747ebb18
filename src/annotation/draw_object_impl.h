// Template bodies of annotation/draw_object.h.
#pragma once

#include "model/draw_context.h"
#include "platform/archive.h"
#include "platform/collections.h"

namespace drawobj {

template <class Fn>
void vWipeForEdit(CRDrawContext& ctx, const CRPens& pens, double dDash, Fn&& drawFigure) {
  ctx.nSetRecord(0);
  ctx.vSelectPen(pens.m_white);
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  drawFigure();
  ctx.nSetRecord(1);
  ctx.vSelectPen(pens.m_draw);
  ctx.vSetLineType(LINETYPE_DASHED, dDash, dDash, 0);
}

template <class T>
void vSerializeCounted16(CArchive& ar, CObArray& array) {
  if (ar.IsStoring()) {
    ar << static_cast<short>(array.GetSize());
    for (CObject* p : array) p->Serialize(ar);
    return;
  }
  short n = 0;
  ar >> n;
  if (n <= 0) return;
  ar.CheckCount(static_cast<ULONGLONG>(n), 2);
  // The array does not own its elements, and an array whose reading fails may
  // be dropped by the archive: the elements this read created go with the
  // failure instead of being left behind.
  const int nFirst = array.GetSize();
  try {
    for (short i = 0; i < n; ++i) {
      T* p = new T;
      array.Add(p);
      p->Serialize(ar);
    }
  } catch (...) {
    for (int i = array.GetSize() - 1; i >= nFirst; --i) {
      delete array.GetAt(i);
      array.RemoveAt(i);
    }
    throw;
  }
}

}  // namespace drawobj
