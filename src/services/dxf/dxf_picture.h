// The DXF picture reader: the lines and polylines of an ASCII DXF drawing,
// kept as a picture that is drawn, scaled to fit, into a rectangle of a device
// context. It is not an importer: nothing reaches a project, and only "LINE"
// and "POLYLINE"/"VERTEX"/"SEQEND" entities survive the reading. Arcs, texts,
// lightweight polylines and block contents are passed over ("INSERT" draws
// nothing), so hostile block nesting costs nothing.
//
// A file that cannot be opened, or that is refused, leaves the picture empty;
// the refusal says why (sGetError). Refused are files larger than
// kMaxDxfFileBytes, pictures of more than kMaxDxfPoints points and entities
// together, and coordinates
// that are not finite or lie beyond kMaxDxfCoordinate. A truncated file keeps
// the entities completed before its end. A header box that is not set (its
// minimum above its maximum) or out of range is not taken. Lines are read
// whole at any length.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CDC;
class CGViewTransform;

inline constexpr size_t kMaxDxfFileBytes = size_t{256} << 20;
inline constexpr size_t kMaxDxfPoints = size_t{1} << 20;
inline constexpr double kMaxDxfCoordinate = 1e12;

class CREntities {
 public:
  virtual ~CREntities() = default;
  virtual void vDraw(CDC& dc, const CGViewTransform& vt, int nMode, const CGPoint& pntRef) const;
};

class CRDxfLine : public CREntities {
 public:
  CRDxfLine(const CGPoint& pntStart, const CGPoint& pntEnd) : m_pntStart(pntStart), m_pntEnd(pntEnd) {}
  void vDraw(CDC& dc, const CGViewTransform& vt, int nMode, const CGPoint& pntRef) const override;

  CGPoint m_pntStart;
  CGPoint m_pntEnd;
};

// Drawn with at least two vertices; the last one is not joined to the first.
class CRPolyLine : public CREntities {
 public:
  void vDraw(CDC& dc, const CGViewTransform& vt, int nMode, const CGPoint& pntRef) const override;

  CGPointArray m_arPoints;
};

class CRDxfObj : public CObject {
 public:
  CRDxfObj();
  CRDxfObj(const CRDxfObj&) = delete;
  CRDxfObj& operator=(const CRDxfObj&) = delete;
  ~CRDxfObj() override;

  // Reads the file; false (picture empty, sGetError saying why) when it cannot
  // be opened or is refused.
  bool bReadFile(const CString& sFileName);
  // The same over bytes in memory.
  bool bReadText(std::string_view text);
  // Fits the extents into a device rectangle.
  void vFitInto(int nLeft, int nTop, int nRight, int nBottom);
  // Draws every entity in file order through vt, which is set to the fitted
  // scale, the model centre as origin and the device centre as offset.
  void vDraw(CDC& dc, CGViewTransform& vt, int nMode) const;

  const CString& sGetError() const { return m_sError; }
  int nGetEntityCount() const { return static_cast<int>(m_arEntities.size()); }
  const CREntities* pGetEntity(int i) const { return m_arEntities.at(static_cast<size_t>(i)).get(); }

  double m_dScale = 0.0;
  CGRect m_rcExtents;
  CGPoint m_pntModelCentre;
  int m_nDevLeft = 0;
  int m_nDevTop = 0;
  int m_nDevRight = 0;
  int m_nDevBottom = 0;
  int m_nDevCentreX = 0;
  int m_nDevCentreY = 0;
  std::vector<std::unique_ptr<CREntities>> m_arEntities;
  CString m_sName;

 private:
  void vClear();

  CString m_sError;
};
