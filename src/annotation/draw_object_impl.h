// Template bodies of annotation/draw_object.h.
#pragma once

#include "model/draw_context.h"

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

}  // namespace drawobj
