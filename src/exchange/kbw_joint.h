// The joints of a designed truss as the design program lists them in the
// truss's exchange file ("Jnt_No", "Jnt_%d" of the designed-geometry
// section): where members meet, on which chord, and where longitudinal
// bracing attaches. The plan view draws them across the truss and records
// them for snapping; infill sections take attachment points from them.
//
// Positions are millimetres along the truss from the design program's origin
// of the truss, heights millimetres above the base point; directions are
// degrees.
#pragma once

#include <memory>
#include <vector>

#include "geometry/point.h"
#include "platform/tstring.h"

class CDC;
class CRDrawContext;
class CRTruss;

class CRKbwJoint {
 public:
  // Fills the record from one key value: at least 7 comma-separated fields,
  // at most 11 are taken; false (and the record untouched) with fewer than 7.
  // A field that is no finite number counts 0.
  bool bParse(const CString& sText);

  // Types 12, 13 and 16 mark splices rather than nodes.
  bool bIsSpecial() const { return m_nType == 12 || m_nType == 13 || m_nType == 16; }
  bool bOnSide1() const { return m_nSide == 1 || m_nSide == 3; }
  bool bOnSide2() const { return m_nSide == 2 || m_nSide == 3; }
  bool bIsPlain() const { return m_nSide >= 1 && m_nSide <= 3 && !bIsSpecial(); }
  bool bIsBraced() const { return m_nBraceFlag == 1; }
  // Within 1 of the range.
  bool bInRange(double dFrom, double dTo) const { return dFrom - 1 <= m_dPos && m_dPos <= dTo + 1; }
  // Side 1 needs b1, side 2 needs b2, side 3 either; any other side is shown.
  bool bIsShownFor(bool b1, bool b2) const;
  // Types 7 and 8, in either order.
  bool bIsPairedType(const CRKbwJoint& other) const;

  int nGetType() const { return m_nType; }
  int nGetSide() const { return m_nSide; }
  bool bIsActive() const { return m_nActive != 0; }
  double dGetPos() const { return m_dPos; }
  double dGetHeight() const { return m_dHeight; }
  double dGetBraceValue() const { return m_dBraceValue; }

  // Points from a base point along a direction (plan), at the base's height
  // plus the joint's: the joint itself, its second point, its bracing point.
  CGPoint pntGetPoint(const CGPoint& base, double dDir) const;
  CGPoint pntGetSecondPoint(const CGPoint& base, double dDir) const;
  CGPoint pntGetBracePoint(const CGPoint& base, double dDir) const;
  // Like pntGetPoint, but a side-2 joint that shares its place (within 0.1)
  // with an earlier joint of the array is moved 0.01 along the truss.
  CGPoint pntGetDrawPoint(const CGPoint& base, double dDir, const std::vector<std::unique_ptr<CRKbwJoint>>& all) const;

  // Draws the joint for one kind (2: the top chord's pass, 1: the bottom
  // chord's) at the base point of a ply, w the ply's thickness.
  void vDraw(CDC* pDC, CRDrawContext& ctx, int nKind, const std::vector<std::unique_ptr<CRKbwJoint>>& all,
             const CGPoint& base, double dDir, double w) const;

 private:
  int m_nType = 0;
  double m_dSecondPos = 0;
  double m_dSecondHeight = 0;
  int m_nSide = 0;
  double m_dPos = 0;
  double m_dHeight = 0;
  int m_nActive = 0;
  int m_nBraceFlag = 0;
  double m_dBracePos = 0;
  double m_dBraceHeight = 0;
  double m_dBraceValue = 0;
};

using CRKbwJointAr = std::vector<std::unique_ptr<CRKbwJoint>>;

// Appends the joints of an exchange file to the array, in key order. A
// missing file or section gives none; keys that are missing or hold fewer
// than 7 fields are skipped. A file that is not fit to read (kbi_check.h) or
// announces more joints than a file can hold gives none, and the reason goes
// to the log.
void vReadKbwJoints(const CString& sPath, CRKbwJointAr& joints);

// Attachment points for infill sections (kind 0 to 3), of the active joints
// that qualify for the kind: joints of type 14 go to the second list.
void vCollectJointPoints(const CRKbwJointAr& joints, int nKind, const CGPoint& base, double dDir,
                         std::vector<CGPoint>& points, std::vector<CGPoint>& points14);

// A filled sector of a circle from one direction counter-clockwise to
// another: points on the arc (one per 50 of arc length, at least 20) and the centre.
void vDrawSector(CRDrawContext& ctx, const CGPoint& centre, double r, double dStart, double dEnd);

// The joints of a designed truss drawn on each of its plies (the top chord's
// pass, then the bottom chord's), those within the truss's reach only.
void vDrawTrussJoints(const CRTruss& truss, CDC* pDC, CRDrawContext& ctx);
