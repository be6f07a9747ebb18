// The two wall-macro kinds that only the dormer wizards use. They make no
// walls and store nothing; the roof-plane macros recognise them by class code
// (79 the opening's, 82 the dormer's) and take their outline.
#pragma once

#include "walls/wall_macro.h"

class CROpening;

// The UK wizard's rectangle over a new roof opening.
class CROpeningWallMacro : public CRWallMacroBas {
  DECLARE_SERIAL(CROpeningWallMacro)

 public:
  explicit CROpeningWallMacro(CVogDoc* pDoc = nullptr);

  // The rectangle and the dormer's top height of the wizard.
  void vSetRectangle(const CGPoint& pntCorner, double dWidth, double dLength, double dAngle, double dTopHeight);
  // The corner, the corner moved by the width along the angle, that point
  // moved by the length along the angle + 90, the corner moved by the length
  // along the angle + 90.
  void vGetOutline(CVogDoc* pDoc, CGPointArray& out) const override;
  // The point given, unchanged.
  void pntToReference(CGPoint& out, CVogDoc*, const CGPoint& p, double) const override { out = p; }
  bool bMakesWalls() const override { return false; }
  // The dormer's top height.
  double dGetTopHeight() const { return m_dTopHeight; }

  CROpening* m_pOpening = nullptr;  // the wizard's new opening; not owned
  CGPoint m_pntCorner;
  double m_dWidth = 1200;
  double m_dLength = 1200;
  double m_dRectAngle = 0;
  double m_dTopHeight = 0;
};

// The standard wizard's front line of the dormer.
class CRDormerWallMacro : public CRWallMacroBas {
  DECLARE_SERIAL(CRDormerWallMacro)

 public:
  explicit CRDormerWallMacro(CVogDoc* pDoc = nullptr);

  // The two points of the front line.
  void vSetFrontLine(const CGPoint& pntFirst, const CGPoint& pntSecond);
  // The front line placed: the reference point, the direction from the first
  // to the second point, and both points kept in the macro's own frame
  // (turned back by the direction about the reference point).
  void vPlaceFrontLine(const CGPoint& pntRef, const CGPoint& pntFirst, const CGPoint& pntSecond);
  // The two points of the front line in the plan, as wall macro 1 gives its corners.
  void vGetOutline(CVogDoc* pDoc, CGPointArray& out) const override;
  // The point given, unchanged.
  void pntToReference(CGPoint& out, CVogDoc*, const CGPoint& p, double) const override { out = p; }
  bool bMakesWalls() const override { return false; }

  CGPoint m_pntFirst;
  CGPoint m_pntSecond;
};
