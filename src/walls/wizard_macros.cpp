/*
 * Both macros are filled by a setter and then asked for their outline: the opening builds a
 * rectangle from its stored corner, sizes and angle, and the dormer passes a sign table to
 * vGetOutlineSigned.
 */
#include "walls/wizard_macros.h"

#include "geometry/plane.h"

IMPLEMENT_SERIAL(CROpeningWallMacro, CRWallMacroBas, 1)
IMPLEMENT_SERIAL(CRDormerWallMacro, CRWallMacroBas, 1)

namespace {

// The wizard kinds keep no dimensions in the document.
constexpr int kNoMacroNumber = -1;

}  // namespace

CROpeningWallMacro::CROpeningWallMacro(CVogDoc* pDoc) : CRWallMacroBas(pDoc, kNoMacroNumber, 0) {}

void CROpeningWallMacro::vSetRectangle(const CGPoint& pntCorner, double dWidth, double dLength, double dAngle,
                                       double dTopHeight) {
  m_pntCorner = pntCorner;
  m_dWidth = dWidth;
  m_dLength = dLength;
  m_dRectAngle = dAngle;
  m_dTopHeight = dTopHeight;
}

void CROpeningWallMacro::vGetOutline(CVogDoc*, CGPointArray& out) const {
  vAddRectFromCorner(m_pntCorner, m_dWidth, m_dLength, m_dRectAngle, out);
}

CRDormerWallMacro::CRDormerWallMacro(CVogDoc* pDoc) : CRWallMacroBas(pDoc, kNoMacroNumber, 0) {}

// Records the raw points alone; angle, place and key points change in vPlaceFrontLine.
void CRDormerWallMacro::vSetFrontLine(const CGPoint& pntFirst, const CGPoint& pntSecond) {
  m_pntFirst = pntFirst;
  m_pntSecond = pntSecond;
}

void CRDormerWallMacro::vPlaceFrontLine(const CGPoint& pntRef, const CGPoint& pntFirst, const CGPoint& pntSecond) {
  vSetFrontLine(pntFirst, pntSecond);
  m_pntPlace = pntRef;
  // Must be set before the loop, which turns both points back by this angle so that the front line
  // lies along the frame's x axis.
  m_dAngle = dGetDirection(pntFirst, pntSecond);
  // Cleared so that placing the line again leaves two key points, not four.
  m_aKeyPoints.RemoveAll();
  for (const CGPoint& p : {pntFirst, pntSecond}) {
    CGPoint q;
    vRotateAbout(pntRef, p, -m_dAngle, q);
    // The height is taken from the source point, whatever the rotation puts there.
    q.z = p.z;
    m_aKeyPoints.Add(q);
  }
}

void CRDormerWallMacro::vGetOutline(CVogDoc* pDoc, CGPointArray& out) const {
  // Two points never take the shift onto the wall faces.
  static const int kDormerOutlineSigns[][2] = {{-1, -1}, {1, -1}, {1, 1}};
  vGetOutlineSigned(pDoc, out, kDormerOutlineSigns, 3);
}
