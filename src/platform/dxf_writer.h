// The DXF writer: an ASCII DXF drawing (release 12 layout, readable by every
// DXF reader) built from layers, line types and entities as the drawing
// context's DXF mode hands them over.
//
// The writer keeps a current layer and a current line type; every entity is
// written on them. Entities are collected first, so that the header can carry
// the drawing's extents ($EXTMIN, $EXTMAX); the file is written at the end:
// HEADER, TABLES (LTYPE, LAYER, STYLE), BLOCKS, ENTITIES, EOF.
//
// Numbers are written in fixed point with the fewest digits that read back as
// the same double, so coordinates keep their full precision.
//
// Names and texts are written in code page 1252 ($DWGCODEPAGE ANSI_1252);
// characters outside it become \U+XXXX in texts and '_' in names. Texts are
// single lines: line breaks and other control characters become blanks, so a
// text can never break the group-code structure of the file.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tstring.h"

// The operations are virtual so that a writer can watch what a pass hands over.
class CDxfWriter {
 public:
  CDxfWriter();
  virtual ~CDxfWriter() = default;

  // Makes the layer current, creating it with the colour (1 to 255; other
  // values give 7) when it is new. An empty name is layer "0". Answers the
  // layer's number in the table (0 for layer "0").
  virtual int nSetLayer(const CString& sName, int nColour);
  // Makes the line type current. Elements: positive lengths are strokes,
  // negative ones gaps, 0 a dot. The same name with another pattern becomes
  // a line type of its own ("DASHED_2" ...); a pattern with no length is drawn solid.
  virtual void vSetLineType(const CString& sName, const double* pPattern, int nElements);
  virtual void vLine(double x1, double y1, double z1, double x2, double y2, double z2);
  // An open polyline from the vertices that follow; one of fewer than two vertices is dropped.
  virtual void vBeginPolyline(int nFlags);
  virtual void vVertex(double x, double y, double z);
  virtual void vEndPolyline();
  virtual void vCircle(double x, double y, double z, double radius);
  // Angles in degrees, counter-clockwise from start to end.
  virtual void vArc(double x, double y, double z, double radius, double dStartAngle, double dEndAngle);
  // Horizontal code 0 left, 1 centred, 2 right; vertical 0 base line, 1 bottom, 2 middle, 3 top.
  // An empty style is "STANDARD".
  virtual void vText(double x, double y, double z, double height, double angle, int nHorizontal, int nVertical,
                     const CString& sStyle, const CString& sText);

  // The colour of a layer the writer has already, -1 for a new one: a caller
  // need not look up the colour of a layer again for every entity.
  int nGetLayerColour(const CString& sName) const;

  int nGetEntityCount() const { return static_cast<int>(m_entities.size()); }
  // Receives the file piece by piece (blocks of about 64 KB), in order.
  using Sink = std::function<void(std::string_view)>;
  // The whole file, handed to the sink as it is formatted: never held whole in memory.
  void vWrite(const Sink& sink) const;
  // The whole file in one text.
  std::string GetBytes() const;
  // Writes the file (through a temporary file that replaces it at the end);
  // false with the reason in sError when it cannot be written.
  bool bSave(const CString& sPath, CString& sError) const;

 private:
  struct Layer {
    std::string m_name;
    int m_nColour = 7;
  };
  struct LineType {
    std::string m_name;
    std::vector<double> m_pattern;
  };
  struct Vertex {
    double x = 0, y = 0, z = 0;
  };
  // What circles, arcs and texts carry beyond their point, kept apart so that
  // the many lines and polylines of a drawing stay small.
  struct Shape {
    double m_dRadius = 0, m_dStart = 0, m_dEnd = 0;  // circles and arcs
    double m_dHeight = 0, m_dAngle = 0;              // texts
    int m_nHorizontal = 0, m_nVertical = 0;
    int m_nStyle = 0;
    std::string m_text;
  };
  struct Entity {
    enum Kind : unsigned char { kLine, kPolyline, kCircle, kArc, kText } m_kind = kLine;
    int m_nLayer = 0;
    int m_nLineType = 0;
    // Its points in the writer's one vertex list (line: 2; polyline: the
    // vertices; circle, arc, text: 1), so that an entity allocates nothing.
    unsigned m_nCount = 0;
    size_t m_nFirst = 0;
    size_t m_nShape = 0;  // circles, arcs and texts: their Shape
  };

  int nFindOrAddStyle(const std::string& name);
  const Vertex& At(const Entity& e, size_t i) const { return m_vertices[e.m_nFirst + i]; }
  Entity& vAddEntity(Entity::Kind kind, std::initializer_list<Vertex> points);
  // Adds a circle, arc or text at the point with a shape of its own.
  Shape& vAddShape(Entity::Kind kind, const Vertex& point);
  const Shape& ShapeOf(const Entity& e) const { return m_shapes[e.m_nShape]; }
  // The whole file into a sink that takes the text piece by piece.
  template <class Writer>
  void vWriteTo(Writer& w) const;
  void vIncludeExtent(double x, double y, double z);
  void vIncludeArcExtent(const Vertex& centre, const Shape& s, bool bCircle);

  std::vector<Layer> m_layers;
  std::vector<LineType> m_lineTypes;
  std::vector<std::string> m_styles;
  // Blocks rather than one growing array: a drawing of a few hundred thousand
  // entities is never copied to grow, and takes no more memory than it fills.
  std::deque<Entity> m_entities;
  std::vector<Shape> m_shapes;
  std::deque<Vertex> m_vertices;
  int m_nCurrentLayer = 0;
  int m_nCurrentLineType = 0;
  bool m_bPolylineOpen = false;
  Entity m_polyline;
  bool m_bHasExtent = false;
  double m_min[3] = {0, 0, 0};
  double m_max[3] = {0, 0, 0};
};
