// The cross-section drawing of a roof section: the walls, roof surfaces and
// trusses of the project cut by the vertical plane through the section line,
// drawn in section coordinates (x the distance along the line from its start,
// y the height), clipped to the band between the line's ends and to the
// section's height limits, and written as a DXF file.
#pragma once

#include <vector>

#include "annotation/roof_section.h"
#include "geometry/line.h"
#include "geometry/point_array.h"
#include "platform/string_ids.h"
#include "roof/roof_surface.h"
#include "truss/truss_section.h"

class CDC;
class CDxfWriter;
class CObArray;
class CRDrawContext;
class CRTruss;
class CVogDoc;

// Catalogue texts naming the section drawing's DXF layers, and the title.
enum : UINT {
  IDS_SECTION_LAYER_WALLS = IDS_DXF_WALL_LAYERS,
  IDS_SECTION_LAYER_SURFACES = IDS_DXF_ROOF,
  IDS_SECTION_LAYER_TRUSSES = IDS_DXF_TRUSS,
  IDS_SECTION_LAYER_TRUSS_CUTS = 65160,
  IDS_SECTION_LAYER_TITLE = 65166,
  IDS_SECTION_DXF_FILTER = IDS_FILTER_DXF,
  IDS_SECTION_DXF_LANGUAGE = IDS_LANGUAGE_CODE,
};

// The closed outline's edges: point i to i + 1, the last back to the first.
void vPolygonToLines(const CGPointArray& pnts, std::vector<CGLine>& lines);
// Lines wholly left of x = 0 or right of x = dLength go; the others are cut
// at those two x (y interpolated, z kept).
void vClipLinesToLength(std::vector<CGLine>& lines, double dLength);
// Lines wholly beyond a height limit go; the others are cut at it.
void vClipLimitLines(std::vector<CGLine>& lines, const CRSectionLimits& limits);

class CRSectionView : public CRSectionDrawer, public CRSectionSegments {
 public:
  // The section line is taken at height 0. The context writes the drawing
  // (DXF mode) into the writer, which also receives the layers with their
  // colours; texts take their alignment from the device context.
  CRSectionView(const CGLine& section, CRDrawContext& ctx, CDC& dc, const CRSectionLimits& limits, CDxfWriter* pWriter);

  CGLine lnGetSectionLine() const override { return m_section; }
  // x: the distance of the point's foot along the line from its start;
  // y: the point's height.
  CGPoint pntToSection(const CGPoint& plan) const override;
  // Edges cut to the band 0..Ls, then to the limits; edges already drawn are
  // not drawn again.
  void vDrawPolygon(const CGPointArray& pnts) override;
  // Each line as vDrawSegment; lines already drawn are dropped from the list.
  void vDrawLines(std::vector<CGLine>& lines) override;
  void vDrawText(const CGPoint& at, double dHeightMm, unsigned nAlign, const CString& sText) override;

  // The DXF layer named by the catalogue text, with the colour number.
  void vSetLayer(UINT nStringId, int nColour);
  // A segment after the limit test and clipping.
  void vDrawSegment(const CGPoint& a, const CGPoint& b) override;
  UINT nSetTextAlign(UINT nAlign);
  // A truss to be drawn whole: not of main type 4, and parallel or at right
  // angles to the section line.
  bool bShowsTruss(const CRTruss& truss) const;

  // The passes of the drawing, in the order they are drawn.
  void vDrawWalls(CVogDoc& doc);
  void vDrawSurfaces(CVogDoc& doc);
  void vDrawTrusses(CVogDoc& doc, const CObArray& trusses);
  void vDrawTitle(const CString& sName, const CGPoint& at);

  double dLength() const { return m_section.dLength2D(); }
  int nGetDrawnCount() const { return static_cast<int>(m_drawn.size()); }

 private:
  bool bDrawnBefore(const CGLine& line) const;

  CGLine m_section;
  CRDrawContext& m_ctx;
  CDC& m_dc;
  CDxfWriter* m_pWriter;
  CRSectionLimits m_limits;
  std::vector<CGLine> m_drawn;
};

// The stretches (plan points, in pairs, ordered along the line) where the
// infinite line through the section crosses a closed plan outline.
void vLineStretches(const CGLine& section, const CGPoint* pOutline, int nCount, CGPointArray& out);
// The DXF program's arguments: the file, the language, no background, and
// the program's and the setup's INI names when the command line named them.
void vDxfProgramArgs(const CString& sFile, CStringArray& args);
