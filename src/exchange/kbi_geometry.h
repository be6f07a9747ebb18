// The entries of a truss's geometry section that describe how it meets its
// surroundings: the hip diagonals ending on its hip, the fire walls it
// crosses, its overhang angles and chamfer lengths, the openings that cut it,
// the infill values of an infill truss, its top-hat pair, heels and raised
// supports, and the attic truss it refers to. The roof beside a truss and the
// attic trusses of a line are the truss library's, which comes after the
// exchange in the library order: CRExchangeGeometryServices hands them over.
#pragma once

#include "geometry/line.h"
#include "platform/tstring.h"

class CRKbiSession;
class CROpening;
class CRRoofSurface;
class CRTruss;
class CRWall;
class CVogDoc;
class CGPointArray;
class CRDoubleAr;

class CRExchangeGeometryServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- roof beside a truss and attic trusses of a line";
  virtual ~CRExchangeGeometryServices() = default;
  // The lowest roof surface just beside the truss's midpoint; null when none.
  virtual CRRoofSurface* pGetSurfaceBeside(CVogDoc& doc, const CRTruss& truss) = 0;
  // The designed attic truss parallel to the line and nearest to it; null when none.
  virtual const CRTruss* pFindDesignedMasterOfLine(CVogDoc& doc, const CGLine& line) = 0;
};

// Side line n (0, 1, 2) from where it leaves the outline at end 0 to where it
// leaves it at end 1 (an end that reaches its link: its side end point), its
// start moved back by the start extension.
CGLine lnGetSideLine(const CRTruss& truss, int nSide);
// The outer end points at both ends, the start moved back by the start extension.
CGLine lnGetExtendedOuterLine(const CRTruss& truss);
// The index of the last outline point of the end-0 part of the outline.
int nGetOutlineSplit(const CRTruss& truss);

// The chamfer mode of every selected truss switched, in selection order; the
// selection is let go and the project's derived data brought up to date.
// False (nothing done) without a selected truss.
bool bToggleChamferModes(CVogDoc& doc);
// Both ends of the line at the height.
void vSetLineZ(CGLine& line, double dZ);
// An edge of the opening's plan outline runs along the truss: parallel, both
// truss ends within twice its plan width of the edge's line, sharing more than 0.5.
bool bOpeningTouchesTruss(const CROpening& opening, const CRTruss& truss);

// "HipDiagQty": the trusses of this kind linked to the truss at this truss's
// end 1 that lie on the same side of it (this one included); 0 without a truss there.
int nCountHipDiagonals(const CRTruss& truss);
// The centre points at the wall's first end and thicknesses of a fire wall's
// layers (the second only when its type has one); false for other walls.
bool bGetFireLayers(const CRWall& wall, CGPointArray& centres, CRDoubleAr& thicknesses);
// "FireWall_%d" and "FireWall_No" into section s.
void vWriteFireWalls(const CRTruss& truss, CVogDoc& doc, const CString& s, CRKbiSession& w);
// The overhang angle text of outline part k ("0" unless the part is one edge
// and a roof lies beside the truss).
CString sGetOvhAngle(const CRTruss& truss, CVogDoc& doc, int nPart);
// The value of "Ovh".
CString sGetOvh(const CRTruss& truss, CVogDoc& doc);
// The extent along the truss of outline part k.
double dGetChamferLength(const CRTruss& truss, int nPart);
// "InfLoad" of trimmers, then "Open_%d" and "Open_no" into section s.
void vWriteOpenings(const CRTruss& truss, CVogDoc& doc, const CString& s, CRKbiSession& w);
// The infill keys of a main-type-5 truss into section s.
void vWriteInfill(const CRTruss& truss, CVogDoc& doc, const CString& s, CRKbiSession& w);
// "TopHat", "Heel" and "SmallStub" (main type 0), as far as the truss has them.
void vWritePairAndHeels(const CRTruss& truss, const CString& s, CRKbiSession& w);
// "IntRef" and "IntMir" of an attic ceiling member (2, 2).
void vWriteAtticReference(const CRTruss& truss, CVogDoc& doc, const CString& s, CRKbiSession& w);
// "RaiseSup", and "RaiseSupDim" for a raised support of kind 2.
void vWriteRaisedSupport(const CRTruss& truss, CVogDoc& doc, const CString& s, CRKbiSession& w);
