/*
 * Turns the roof code's debug lines into line objects of the document and creates its move arrows.
 * Before a line is added, both drawing lists are searched for an own-colour line with the same
 * ends, which decides the thickness.
 */
#include "wiring/roof_drawing.h"

#include <cmath>

#include "annotation/line.h"
#include "annotation/movers.h"
#include "document/vogdoc.h"

namespace {

constexpr short kThin = 1;
constexpr short kThick = 5;

// The tolerance is per axis and inclusive: x values 10 and 10.5 match, 10 and 10.6 don't.
bool bSameEnds(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) <= 0.5 && std::fabs(a.y - b.y) <= 0.5;
}

bool bOwnColourLineThere(const CRDrawingObList& list, const CGPoint& a, const CGPoint& b) {
  for (POSITION pos = list.GetHeadPosition(); pos; pos = pos->pNext) {
    const auto* l = dynamic_cast<const CRLine*>(list.GetAt(pos));
    if (!l || !l->m_PrintColor.bGetOwnColor()) continue;
    CGPoint s;
    CGPoint e;
    l->vGetPnts(s, e);
    if ((bSameEnds(s, a) && bSameEnds(e, b)) || (bSameEnds(s, b) && bSameEnds(e, a))) return true;
  }
  return false;
}

}  // namespace

void CRAnnotationForRoof::vAddDebugLine(CVogDoc& doc, const CGPoint& a, const CGPoint& b, COLORREF colour) {
  auto* pLine = new CRLine(&doc, a, b);
  pLine->m_nThickness = kThin;
  // Colour 0 skips the search and stays thin. Searching before vAdd keeps the new line from
  // matching itself.
  if (colour != 0 && (bOwnColourLineThere(doc.m_DrawObjs, a, b) || bOwnColourLineThere(doc.m_DrawObjs2, a, b)))
    pLine->m_nThickness = kThick;
  pLine->m_PrintColor.vSetOwnColor(true);
  pLine->m_PrintColor.vSetColor(colour);
  pLine->vAdd(&doc);
}

CGMoveObject* CRAnnotationForRoof::pNewMoveArrow(CRRoofSurface& surface, const CGPoint& pnt) {
  return new CRMoveArrow(surface, pnt);
}
