// CRPlate: a connector plate that the design program placed on a joint of a
// designed truss, read from its line in the truss's exchange file. Plates are
// never stored in the project file.
#pragma once

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

class CRPlate : public CObject {
 public:
  CRPlate() = default;
  ~CRPlate() override = default;

  // Stores the line (and the cambered line, with the camber text in place of
  // the position's x and z), then parses it.
  bool bSetLine(const CString& sLine, const CString& sCamber, bool bCambered);
  // False for fewer than 9 fields (the fields then keep their values).
  bool bParse(bool bCambered);
  // "%-10s %3i x %3i" of name, width and length; type 4 adds " x %3i" of the depth.
  CString sGetSizeText() const;
  // The order of plates in lists: type, name, width, length, depth.
  int nCompare(const CRPlate& other) const;
  // Whether the plate stays undrawn: on a jack or hip whose end lies beyond
  // the roof (corners past its overall length and above the roof there), or
  // within the cut range of an opening that trims its truss (method 2).
  // Corners in the truss's design frame (x along, z up).
  bool bHidden(CVogDoc* pDoc, const CRTruss* pTruss, const CGPointArray& corners) const;

  CString m_sName;
  CGPoint m_pntPos;  // x along the truss, z the height, y across
  double m_dAngle = 0;
  int m_nLength = 0;
  int m_nWidth = 0;
  int m_nDepth = 0;
  int m_nType = 0;
  int m_nTimber = 0;
  int m_nPlacement = 0;  // 0 both faces, -1 front, 1 back, 2 edges, 3 one member
  int m_nFold = 0;       // type 3: where the middle strip begins
  CString m_sLine;
  CString m_sCamberLine;
};
