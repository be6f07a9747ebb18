// Dimension blocks of macro files: a dimension line (a chain of lengths), an
// angle and a height mark described by plan positions. A block is parsed
// while the file is read; after every other object of the run exists, each
// position finds the run's object that lies there and binds a measure point
// to it, so the dimension follows that object later.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;
class CRMLine;
class CRMPoint;
class CVogDoc;

// A named variable of a block: the name and the member it writes.
template <class T>
class CRVarList {
 public:
  struct MemberVar {
    const char* pszName;
    T* pMember;
  };
  void vAdd(const char* pszName, T* pMember) { m_vars.push_back({pszName, pMember}); }
  // Sets the variable of that name (any case); false when there is none. A
  // value that is no number raises CRMacroLineError.
  bool bSet(const CString& sName, const CString& sValue);
  void vClear() { m_vars.clear(); }

 private:
  std::vector<MemberVar> m_vars;
};

class CRDimensionParser {
 public:
  enum EKind { kLine = 0, kAngle = 1, kZLevel = 2 };

  // A plan position and the kinds of object it may bind to: 0 every object
  // with referenceable points, 1 walls, 2 roof surfaces, 3 trusses, 5 lines,
  // rectangles and polygons, others none.
  struct MPoint {
    double x = 0.0;
    double y = 0.0;
    short nKind1 = 0;
    short nKind2 = 0;
  };

  // The defaults: scale 1, text height and leg length from common reals 5 and 6.
  CRDimensionParser(CVogDoc* pDoc, int nKind);
  CRDimensionParser(const CRDimensionParser&) = delete;
  CRDimensionParser& operator=(const CRDimensionParser&) = delete;

  // The end keyword of the kind, compared with case.
  bool bIsEnd(const CString& sLine) const;
  static const char* pszEndKeyword(int nKind);
  // One line of the block (blanks removed): a variable, "LOCATION" or a
  // position (a name beginning with "POS"). An unknown name or a bad value
  // raises CRMacroLineError.
  void vReadLine(const CString& sLine);

  // The dimension line against the objects (each group replaced by its
  // members); null when it cannot be built.
  CRMLine* pBuild(const CObArray& objects);
  CRMLine* pBuildLine(const CObArray& objects);
  CRMLine* pBuildAngle(const CObArray& objects);
  CRMLine* pBuildZLevel(const CObArray& objects);

  // What the block read.
  int nGetKind() const { return m_nKind; }
  const std::vector<MPoint>& GetPositions() const { return m_positions; }
  const CGPoint& GetLocation() const { return m_location; }

  double m_dScale = 1.0;
  double m_dParallelAngle = 0.0;
  double m_dTextHeight = 0.0;
  double m_dStrutLength = 0.0;
  int m_nProgressive = 0;
  int m_nGroup = 0;
  int m_nDirection = 0;

 private:
  // The measure point of one position, or null.
  CRMPoint* pBind(const MPoint& pos, const CObArray& objects) const;
  CRMPoint* pBindKinds(double x, double y, int nKind1, int nKind2, const CObArray& objects) const;
  // Scale, text height and leg length of every kind.
  void vApplyCommon(CRMLine& line) const;

  CVogDoc* m_pDoc;
  int m_nKind;
  CGPoint m_location;
  std::vector<MPoint> m_positions;
  CRVarList<double> m_reals;
  CRVarList<int> m_ints;
};

// Whether an object is of a position's kind.
bool bIsOfDimensionKind(const CObject* pObj, int nKind);
