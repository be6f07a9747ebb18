/*
 * Condenses a selection of braces into one set of optional values and writes such a set back. A
 * value is filled in only where the whole selection agrees with its first brace, and only filled
 * values are written, so properties that differ within the selection survive an edit untouched.
 * Two further functions give the roof slope common to a selection and an angle computed from two
 * others. Nothing is kept between calls, and the brace pointers must not be null.
 */
#include "bracing/brace_edit.h"

#include <cmath>

#include "bracing/brace.h"
#include "geometry/plane.h"

namespace {

// A difference equal to the tolerance still counts as agreement. The first brace's value then
// stands for the selection, so writing it back also levels out such small differences.
constexpr double kCoordTol = 0.1;
constexpr double kRotationTol = 0.01;
constexpr double kSlopeTol = 0.1;

// Relies on the six coordinate fields being numbered in sequence, start x, y, z and then end x, y,
// z. The end's y is 4 past the start's x: it lies beyond the start's z, so the end point is
// chosen, and 4 % 3 = 1 picks y.
double dCoord(const CRBrace& b, int nField) {
  const CGPoint& p = nField <= kBraceFieldStartZ ? b.m_pntStart : b.m_pntEnd;
  switch ((nField - kBraceFieldStartX) % 3) {
    case 0:
      return p.x;
    case 1:
      return p.y;
    default:
      return p.z;
  }
}

bool bFieldEqual(int nField, const CRBrace& a, const CRBrace& b) {
  switch (nField) {
    case kBraceFieldName:
      return a.m_sName == b.m_sName;
    case kBraceFieldLineType:
      return a.m_nLineType == b.m_nLineType;
    case kBraceFieldStartX:
    case kBraceFieldStartY:
    case kBraceFieldStartZ:
    case kBraceFieldEndX:
    case kBraceFieldEndY:
    case kBraceFieldEndZ:
      return std::fabs(dCoord(a, nField) - dCoord(b, nField)) <= kCoordTol;
    case kBraceFieldStartBound:
      return a.m_bBound[0] == b.m_bBound[0];
    case kBraceFieldEndBound:
      return a.m_bBound[1] == b.m_bBound[1];
    case kBraceFieldWidth:
      return std::fabs(a.m_dWidth - b.m_dWidth) <= kCoordTol;
    case kBraceFieldThickness:
      return std::fabs(a.m_dThickness - b.m_dThickness) <= kCoordTol;
    case kBraceFieldChordPlane:
      return a.m_nChordPlane == b.m_nChordPlane;
    case kBraceFieldLineThickness:
      return a.m_nLineThickness == b.m_nLineThickness;
    // A field without a comparison counts as equal, so it never reports disagreement.
    default:
      return true;
  }
}

}  // namespace

// Each brace is compared with the first one only, not with its neighbours. Widths 100, 100.08 and
// 99.92 agree, though the last two differ by 0.16. An empty or single selection agrees on
// everything.
bool bBracesAgree(int nField, const std::vector<CRBrace*>& braces) {
  if (braces.size() < 2) return true;
  for (size_t i = 1; i < braces.size(); ++i)
    if (!bFieldEqual(nField, *braces[0], *braces[i])) return false;
  return true;
}

CRBraceEdit SharedBraceValues(const std::vector<CRBrace*>& braces) {
  CRBraceEdit e;
  if (braces.empty()) return e;
  const CRBrace& b = *braces[0];
  if (bBracesAgree(kBraceFieldName, braces)) e.sName = b.m_sName;
  if (bBracesAgree(kBraceFieldLineType, braces)) e.nLineType = b.m_nLineType;
  if (bBracesAgree(kBraceFieldLineThickness, braces)) e.nLineThickness = b.m_nLineThickness;
  if (bBracesAgree(kBraceFieldChordPlane, braces)) e.nChordPlane = b.m_nChordPlane;
  if (bBracesAgree(kBraceFieldWidth, braces)) e.dWidth = b.m_dWidth;
  if (bBracesAgree(kBraceFieldThickness, braces)) e.dThickness = b.m_dThickness;
  for (int i = 0; i < 3; ++i) {
    if (bBracesAgree(kBraceFieldStartX + i, braces)) e.adStart[i] = dCoord(b, kBraceFieldStartX + i);
    if (bBracesAgree(kBraceFieldEndX + i, braces)) e.adEnd[i] = dCoord(b, kBraceFieldEndX + i);
  }
  if (bBracesAgree(kBraceFieldStartBound, braces)) e.bStartBound = b.m_bBound[0];
  if (bBracesAgree(kBraceFieldEndBound, braces)) e.bEndBound = b.m_bBound[1];
  bool bAutoAgree = true;
  bool bRotationAgree = true;
  // Compares what dGetRotation returns rather than the stored m_dRotation, and separately from the
  // automatic flag, so either can be shared without the other.
  const double dRotation = b.dGetRotation();
  for (const CRBrace* p : braces) {
    bAutoAgree = bAutoAgree && p->m_bAutoRotation == b.m_bAutoRotation;
    bRotationAgree = bRotationAgree && std::fabs(p->dGetRotation() - dRotation) <= kRotationTol;
  }
  if (bAutoAgree) e.bAutoRotation = b.m_bAutoRotation;
  if (bRotationAgree) e.dRotation = dRotation;
  return e;
}

void vApplyBraceEdit(const CRBraceEdit& e, bool bNamesAgreed, const std::vector<CRBrace*>& braces) {
  for (CRBrace* p : braces) {
    // An empty name counts as a wish to clear only if the names agreed beforehand. With braces "A"
    // and "B" an empty name changes neither; with two braces "A" it clears both.
    if (e.sName && (bNamesAgreed || !e.sName->IsEmpty())) p->m_sName = *e.sName;
    if (e.nLineType) p->m_nLineType = *e.nLineType;
    if (e.nLineThickness) p->m_nLineThickness = *e.nLineThickness;
    if (e.nChordPlane) p->m_nChordPlane = *e.nChordPlane;
    if (e.dWidth) p->m_dWidth = *e.dWidth;
    if (e.dThickness) p->m_dThickness = *e.dThickness;
    if (e.dRotation) p->m_dRotation = *e.dRotation;
    double* aStart[3] = {&p->m_pntStart.x, &p->m_pntStart.y, &p->m_pntStart.z};
    double* aEnd[3] = {&p->m_pntEnd.x, &p->m_pntEnd.y, &p->m_pntEnd.z};
    // Coordinates are written one by one, so setting just a z changes the end's height and keeps
    // its plan position.
    for (int i = 0; i < 3; ++i) {
      if (e.adStart[i]) *aStart[i] = *e.adStart[i];
      if (e.adEnd[i]) *aEnd[i] = *e.adEnd[i];
    }
    // An end can follow a joint only while it has a truss: a flag set on an
    // end without one would break the rule that a bound end has a truss.
    const std::optional<bool> bound[2] = {e.bStartBound, e.bEndBound};
    for (int i = 0; i < 2; ++i)
      if (bound[i]) {
        // Setting the flag does not move the end onto its joint here. Clearing it keeps the truss
        // and joint, so a later edit can bind the end again.
        if (*bound[i] && p->m_pTruss[i])
          p->m_bBound[i] = true;
        else if (!*bound[i])
          p->m_bBound[i] = false;
      }
    if (e.bAutoRotation) p->m_bAutoRotation = *e.bAutoRotation;
  }
}

// Braces without a roof reference are passed over. Slopes 22, none and 22.05 give 22, while 22 and
// 22.3 give no value, the same answer as when no brace has a reference.
std::optional<double> SharedRoofSlope(const std::vector<CRBrace*>& braces) {
  std::optional<double> first;
  for (const CRBrace* p : braces) {
    double d = 0;
    if (!p->bGetRoofSlope(d)) continue;
    if (!first)
      first = d;
    else if (std::fabs(d - *first) > kSlopeTol)
      return std::nullopt;
  }
  return first;
}

// Arcsine of |sin a| times cos b, in degrees: a = 90 and b = 60 give 30. The sign comes from b
// alone, so b = 120 gives -30. The product stays within -1 to 1, inside the arcsine's range.
double dRotateCalculatorResult(double a, double b) {
  const double x = std::fabs(std::sin(dDegToRad(dReduceAngle(a)))) * std::cos(dDegToRad(dReduceAngle(b)));
  return dAsinDeg(x);
}
