// The project's current time case in the plan: a blue circle about each of
// its point loads, the circle's size telling the load's share.
#include <algorithm>

#include "loads/time_case.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "platform/dc.h"

namespace {

// The pen is 15 model units wide at the view's scale, so that it thickens as
// the view zooms in like the loads it marks.
constexpr double kTimeCasePenWidth = 15;

}  // namespace

void CRTimeCase::vDraw(CDC* pDC, CRDrawContext& ctx) const {
  CDC& dc = pDC ? *pDC : ctx.GetDC();
  const int nWidth = std::max(1, nWorldToPixels(kTimeCasePenWidth, dc, ctx.GetTransform()));
  ctx.vSelectPen(CPen(PS_SOLID, nWidth, RGB(0, 0, 255)));
  for (const auto& pLoad : m_loads) {
    ctx.vSetLineType(0, 0, 0, 0);
    ctx.vDrawCircle(pLoad->pnt, pLoad->nRadius, false);
  }
}
