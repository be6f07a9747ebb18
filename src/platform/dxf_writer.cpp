/*
 * Drawing calls are collected as entities that point into shared lists of vertices and shapes, and
 * are formatted into DXF group pairs when the file is asked for. An entity stores the table
 * numbers of the layer and line type current when it was added, so table entries must keep their
 * places. Extents are gathered as entities come in, because the header that carries them is
 * written first. vWriteTo walks tables and entities in file order through CGroupWriter, which
 * hands blocks to a sink: a string in GetBytes, a temporary file in bSave.
 */
#include "platform/dxf_writer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/file.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A number as DXF readers take it: fixed point, no exponent, with the fewest
// digits that read back as the same double (so 0.1 stays "0.1" and a computed
// 12345.678901234567 keeps every digit); a whole number keeps one decimal
// ("1000.0") and minus zero is "0.0". Written into the caller's buffer, which
// holds the longest such number (about 330 characters for 5e-324); returns the
// length.
constexpr size_t kNumBuffer = 400;
size_t nFormatNum(double d, char (&buf)[kNumBuffer]) {
  // Infinities and NaN come out as 0.0 too, so a coordinate that is no number cannot put a word
  // where a reader expects digits.
  if (!std::isfinite(d) || d == 0.0) d = 0.0;  // also turns -0.0 into 0.0
  // Two bytes are held back for the ".0" appended below when the text has no point, as for 1000.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 2, d, std::chars_format::fixed);
  if (ec != std::errc()) {
    std::memcpy(buf, "0.0", 3);
    return 3;
  }
  size_t n = static_cast<size_t>(end - buf);
  if (std::memchr(buf, '.', n) == nullptr) {
    buf[n++] = '.';
    buf[n++] = '0';
  }
  return n;
}

// One character in code page 1252, or an empty string when it has none.
std::string sCp1252Char(char32_t c) {
  std::string out;
  // ASCII is the same in code page 1252, so these characters skip the conversion.
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (CString(static_cast<CString::XCHAR>(c)).ToCp1252(out)) return out;
  return std::string();
}

// Texts: control characters (line breaks among them) become blanks; characters
// outside code page 1252 become \U+XXXX.
std::string sEncodeText(const CString& text) {
  std::string out;
  for (const char32_t c : text.ToUtf32()) {
    // Each control character gives one blank, so CR LF gives two.
    if (c < 0x20 || c == 0x7F) {
      out += ' ';
      continue;
    }
    const std::string b = sCp1252Char(c);
    if (!b.empty()) {
      out += b;
    } else if (c <= 0xFFFF) {
      // Four hex digits reach up to U+FFFF, so U+03A9 becomes \U+03A9; a character above that
      // range becomes '?'.
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += '?';
    }
  }
  return out;
}

// Table names: the characters DXF forbids in names, control characters and
// characters outside code page 1252 become '_'; an empty name is "0".
std::string sEncodeName(const CString& name) {
  static const std::u32string kForbidden = U"<>/\\\":;?*|=`,";
  std::string out;
  CString trimmed = name;
  trimmed.Trim();
  for (const char32_t c : trimmed.ToUtf32()) {
    // Replacement can make two names equal: "A/B" and "A:B" both become "A_B" and then share one
    // table entry.
    if (c < 0x20 || c == 0x7F || kForbidden.find(c) != std::u32string::npos) {
      out += '_';
      continue;
    }
    const std::string b = sCp1252Char(c);
    if (b.empty()) {
      out += '_';
    } else {
      out += b;
    }
  }
  if (out.empty()) out.push_back('0');  // an empty name is layer "0"
  return out;
}

// Compares encoded names without regard to ASCII case, so "Walls" matches "WALLS". Bytes from 0x80
// up must be identical, so accented letters that differ in case make different names.
bool bSameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]);
    const unsigned char y = static_cast<unsigned char>(b[i]);
    if (x < 0x80 && y < 0x80) {
      if (std::toupper(x) != std::toupper(y)) return false;
    } else if (x != y) {
      return false;
    }
  }
  return true;
}

// Brings an angle in degrees into one turn from 0. fmod keeps the sign of its argument, hence the
// added turn: -90 becomes 270, and 450 becomes 90.
double dNormAngle(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return a;
}

// Group pairs formatted straight into a block of memory that goes to the sink
// whenever it is full: a code right-aligned in three columns, then its value,
// each line ended by CR LF. Numbers are formatted in place, no text is built
// on the way.
class CGroupWriter {
 public:
  // The sink is held by reference and must outlive the writer.
  explicit CGroupWriter(const CDxfWriter::Sink& sink) : m_sink(sink) {}
  // Nothing is flushed here: whoever uses the writer must call vFlush after the last pair, or the
  // tail of the file is lost.
  ~CGroupWriter() = default;
  CGroupWriter(const CGroupWriter&) = delete;
  CGroupWriter& operator=(const CGroupWriter&) = delete;

  // Each pair starts with less than a block in the buffer, so a code with a
  // number or a value of up to a block always fits behind it.
  void vPair(int code, std::string_view value) {
    vCode(code);
    if (value.size() > kBlock) {
      // A value longer than a block (a very long text) goes to the sink on its own.
      vFlush();
      m_sink(value);
    } else {
      vPut(value.data(), value.size());
    }
    vEndPair();
  }
  void vPair(int code, int value) {
    vCode(code);
    // Sixteen bytes hold any 32-bit int, whose longest text has 11 characters, so the error code
    // needs no check.
    const auto [end, ec] = std::to_chars(m_buf + m_n, m_buf + m_n + 16, value);
    m_n = static_cast<size_t>(end - m_buf);
    vEndPair();
  }
  void vReal(int code, double value) {
    vCode(code);
    char buf[kNumBuffer];
    vPut(buf, nFormatNum(value, buf));
    vEndPair();
  }
  void vPoint(int code, double x, double y, double z) {
    vReal(code, x);
    vReal(code + 10, y);
    vReal(code + 20, z);
  }
  void vFlush() {
    if (m_n == 0) return;
    m_sink(std::string_view(m_buf, m_n));
    m_n = 0;
  }

 private:
  // The flush threshold, 65536 bytes. The buffer holds two blocks and a little more: less than one
  // block left from earlier pairs, a value of up to one block, and the code and line ends around
  // it.
  static constexpr size_t kBlock = 1 << 16;

  void vEndPair() {
    vPut("\r\n", 2);
    // Checked after each complete pair, which restores the rule that a pair starts with less than
    // a block in the buffer.
    if (m_n >= kBlock) vFlush();
  }
  void vPut(const char* p, size_t n) {
    std::memcpy(m_buf + m_n, p, n);
    m_n += n;
  }
  // Codes of one and two digits are written by hand because they make up nearly all of the file: 8
  // gives two blanks and "8", 70 gives one blank and "70". The general branch pads to three
  // columns and lets longer codes run over.
  void vCode(int code) {
    if (code >= 0 && code < 10) {
      m_buf[m_n++] = ' ';
      m_buf[m_n++] = ' ';
      m_buf[m_n++] = static_cast<char>('0' + code);
    } else if (code >= 10 && code < 100) {
      m_buf[m_n++] = ' ';
      m_buf[m_n++] = static_cast<char>('0' + code / 10);
      m_buf[m_n++] = static_cast<char>('0' + code % 10);
    } else {
      char buf[16];
      const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, code);
      const size_t n = static_cast<size_t>(end - buf);
      for (size_t i = n; i < 3; ++i) m_buf[m_n++] = ' ';
      vPut(buf, n);
    }
    vPut("\r\n", 2);
  }

  const CDxfWriter::Sink& m_sink;
  size_t m_n = 0;
  char m_buf[2 * kBlock + 64];
};

}  // namespace

// Entry 0 of each table is the default that the rest of the class counts on: layer "0", the solid
// line type and the style STANDARD. A new entity starts on layer 0 and line type 0 without any
// call to set them.
CDxfWriter::CDxfWriter() {
  m_layers.push_back(Layer{"0", 7});
  m_lineTypes.push_back(LineType{"CONTINUOUS", {}});
  m_styles.push_back("STANDARD");
}

int CDxfWriter::nGetLayerColour(const CString& sName) const {
  const std::string name = sEncodeName(sName);
  for (const Layer& layer : m_layers)
    if (bSameName(layer.m_name, name)) return layer.m_nColour;
  return -1;
}

// A layer that exists keeps the colour it was created with; nColour counts for a new layer alone.
// The search uses the encoded name, so spellings that encode alike find the same layer.
int CDxfWriter::nSetLayer(const CString& sName, int nColour) {
  const std::string name = sEncodeName(sName);
  for (size_t i = 0; i < m_layers.size(); ++i) {
    if (bSameName(m_layers[i].m_name, name)) {
      m_nCurrentLayer = static_cast<int>(i);
      return m_nCurrentLayer;
    }
  }
  m_layers.push_back(Layer{name, nColour >= 1 && nColour <= 255 ? nColour : 7});
  m_nCurrentLayer = static_cast<int>(m_layers.size()) - 1;
  return m_nCurrentLayer;
}

void CDxfWriter::vSetLineType(const CString& sName, const double* pPattern, int nElements) {
  std::vector<double> pattern;
  double total = 0;
  for (int i = 0; pPattern != nullptr && i < nElements; ++i) {
    pattern.push_back(pPattern[i]);
    total += std::abs(pPattern[i]);
  }
  const std::string base = sEncodeName(sName);
  // Without a usable pattern, or under the solid type's own name, the line type falls back to
  // entry 0, and vWriteTo then writes no line type for the entity.
  if (pattern.empty() || total <= 0 || bSameName(base, "CONTINUOUS")) {
    m_nCurrentLineType = 0;
    return;
  }
  // Counts the entries that belong to this base name, starting after the solid entry. With
  // "DASHED" stored, another pattern of that name gives suffix 2 and "DASHED_2"; asking for the
  // first pattern again finds its old entry. Patterns must match exactly, element by element.
  int nSuffix = 1;
  for (size_t i = 1; i < m_lineTypes.size(); ++i) {
    const std::string& name = m_lineTypes[i].m_name;
    const bool bSameBase = bSameName(name, base) ||
                           (name.size() > base.size() + 1 && bSameName(name.substr(0, base.size() + 1), base + "_"));
    if (!bSameBase) continue;
    if (m_lineTypes[i].m_pattern == pattern) {
      m_nCurrentLineType = static_cast<int>(i);
      return;
    }
    ++nSuffix;
  }
  std::string name = nSuffix == 1 ? base : base + "_" + std::to_string(nSuffix);
  // A table name is taken once, also when a caller named a line type "DASHED_2" itself.
  const auto bTaken = [this](const std::string& s) {
    return std::any_of(m_lineTypes.begin(), m_lineTypes.end(),
                       [&s](const LineType& lt) { return bSameName(lt.m_name, s); });
  };
  while (bTaken(name)) name = base + "_" + std::to_string(++nSuffix);
  m_lineTypes.push_back(LineType{name, pattern});
  m_nCurrentLineType = static_cast<int>(m_lineTypes.size()) - 1;
}

// A point with a coordinate that is not finite is left out whole, so it cannot spoil the header's
// extents. The first accepted point sets both corners; if none comes, the extents stay at zero.
void CDxfWriter::vIncludeExtent(double x, double y, double z) {
  const double p[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(p[i])) return;
  }
  for (int i = 0; i < 3; ++i) {
    if (!m_bHasExtent || p[i] < m_min[i]) m_min[i] = p[i];
    if (!m_bHasExtent || p[i] > m_max[i]) m_max[i] = p[i];
  }
  m_bHasExtent = true;
}

// Takes in both ends of the arc and each quarter-turn point between them, where a circle reaches
// furthest along an axis. For an arc from 350 to 10 the sweep is 10 - 350 + 360 = 20, so it runs
// to 370 and picks up 360, its rightmost point.
void CDxfWriter::vIncludeArcExtent(const Vertex& c, const Shape& s, bool bCircle) {
  const double r = s.m_dRadius;
  const double a1 = dNormAngle(s.m_dStart);
  double sweep = dNormAngle(s.m_dEnd) - a1;
  // Equal start and end angles count as a full turn.
  if (bCircle || sweep <= 0) sweep += 360.0;
  const auto at = [&](double a) {
    vIncludeExtent(c.x + r * std::cos(a * kPi / 180.0), c.y + r * std::sin(a * kPi / 180.0), c.z);
  };
  at(a1);
  at(a1 + sweep);
  // The start lies below 360 and the sweep is at most 360, so two turns of quarter points cover
  // every arc.
  for (double q = 0; q < 720.0; q += 90.0) {
    if (q > a1 && q < a1 + sweep) at(q);
  }
}

// m_nFirst is taken before the points are appended, so it is the place of the first one. The
// returned reference stays valid when more entities are added, since a deque does not move its
// elements when it grows at the end.
CDxfWriter::Entity& CDxfWriter::vAddEntity(Entity::Kind kind, std::initializer_list<Vertex> points) {
  Entity& e = m_entities.emplace_back();
  e.m_kind = kind;
  e.m_nLayer = m_nCurrentLayer;
  e.m_nLineType = m_nCurrentLineType;
  e.m_nFirst = m_vertices.size();
  e.m_nCount = static_cast<unsigned>(points.size());
  m_vertices.insert(m_vertices.end(), points);
  return e;
}

// The returned shape lives in a vector, so the next shape added may move it: fill it in at once
// and keep no reference to it.
CDxfWriter::Shape& CDxfWriter::vAddShape(Entity::Kind kind, const Vertex& point) {
  Entity& e = vAddEntity(kind, {point});
  e.m_nShape = m_shapes.size();
  return m_shapes.emplace_back();
}

void CDxfWriter::vLine(double x1, double y1, double z1, double x2, double y2, double z2) {
  vAddEntity(Entity::kLine, {Vertex{x1, y1, z1}, Vertex{x2, y2, z2}});
  vIncludeExtent(x1, y1, z1);
  vIncludeExtent(x2, y2, z2);
}

// The polyline is built aside in m_polyline while its vertices go straight into the shared list.
// They must lie side by side from m_nFirst on, so no other entity may be added before
// vEndPolyline. A polyline still open is ended first, and the layer and line type are fixed here.
void CDxfWriter::vBeginPolyline(int /*nFlags: the context always writes open polylines*/) {
  if (m_bPolylineOpen) vEndPolyline();
  m_polyline = Entity();
  m_polyline.m_kind = Entity::kPolyline;
  m_polyline.m_nLayer = m_nCurrentLayer;
  m_polyline.m_nLineType = m_nCurrentLineType;
  m_polyline.m_nFirst = m_vertices.size();
  m_bPolylineOpen = true;
}

void CDxfWriter::vVertex(double x, double y, double z) {
  if (!m_bPolylineOpen) return;
  m_vertices.push_back(Vertex{x, y, z});
  ++m_polyline.m_nCount;
}

void CDxfWriter::vEndPolyline() {
  if (!m_bPolylineOpen) return;
  m_bPolylineOpen = false;
  if (m_polyline.m_nCount < 2) {
    // Takes back the lone vertex of a dropped polyline, so that the shared list holds no points
    // without an owner.
    m_vertices.resize(m_polyline.m_nFirst);
    return;
  }
  // Extents are taken here rather than in vVertex, so a dropped polyline leaves no trace in them.
  for (size_t i = 0; i < m_polyline.m_nCount; ++i) {
    const Vertex& v = At(m_polyline, i);
    vIncludeExtent(v.x, v.y, v.z);
  }
  m_entities.push_back(m_polyline);
  m_polyline = Entity();
}

void CDxfWriter::vCircle(double x, double y, double z, double radius) {
  Shape& s = vAddShape(Entity::kCircle, Vertex{x, y, z});
  // A negative radius is taken by its size.
  s.m_dRadius = std::abs(radius);
  vIncludeArcExtent(Vertex{x, y, z}, s, true);
}

void CDxfWriter::vArc(double x, double y, double z, double radius, double dStartAngle, double dEndAngle) {
  Shape& s = vAddShape(Entity::kArc, Vertex{x, y, z});
  s.m_dRadius = std::abs(radius);
  s.m_dStart = dNormAngle(dStartAngle);
  s.m_dEnd = dNormAngle(dEndAngle);
  vIncludeArcExtent(Vertex{x, y, z}, s, false);
}

int CDxfWriter::nFindOrAddStyle(const std::string& name) {
  for (size_t i = 0; i < m_styles.size(); ++i) {
    if (bSameName(m_styles[i], name)) return static_cast<int>(i);
  }
  m_styles.push_back(name);
  return static_cast<int>(m_styles.size()) - 1;
}

void CDxfWriter::vText(double x, double y, double z, double height, double angle, int nHorizontal, int nVertical,
                       const CString& sStyle, const CString& sText) {
  const int nStyle = nFindOrAddStyle(sStyle.IsEmpty() ? std::string("STANDARD") : sEncodeName(sStyle));
  Shape& s = vAddShape(Entity::kText, Vertex{x, y, z});
  // Text is put on the solid line type, whatever line type is current.
  m_entities.back().m_nLineType = 0;
  // A height of zero or less, or NaN, becomes 1.0.
  s.m_dHeight = height > 0 ? height : 1.0;
  s.m_dAngle = angle;
  s.m_nHorizontal = std::clamp(nHorizontal, 0, 2);
  s.m_nVertical = std::clamp(nVertical, 0, 3);
  s.m_nStyle = nStyle;
  s.m_text = sEncodeText(sText);
  // The insertion point alone enters the extents, not the width or height of the text.
  vIncludeExtent(x, y, z);
}

std::string CDxfWriter::GetBytes() const {
  std::string bytes;
  vWrite([&bytes](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

void CDxfWriter::vWrite(const Sink& sink) const {
  // The block lives on the heap: 128 KB is too much for a caller's stack.
  const auto w = std::make_unique<CGroupWriter>(sink);
  vWriteTo(*w);
  // Sends the last block, which is usually not full.
  w->vFlush();
}

template <class Writer>
void CDxfWriter::vWriteTo(Writer& w) const {
  w.vPair(0, "SECTION");
  w.vPair(2, "HEADER");
  w.vPair(9, "$ACADVER");
  w.vPair(1, "AC1009");
  w.vPair(9, "$DWGCODEPAGE");
  w.vPair(3, "ANSI_1252");
  w.vPair(9, "$INSBASE");
  w.vPoint(10, 0, 0, 0);
  w.vPair(9, "$EXTMIN");
  // These are zeros when no entity gave a finite point.
  w.vPoint(10, m_min[0], m_min[1], m_min[2]);
  w.vPair(9, "$EXTMAX");
  w.vPoint(10, m_max[0], m_max[1], m_max[2]);
  w.vPair(9, "$LIMMIN");
  w.vReal(10, m_min[0]);
  w.vReal(20, m_min[1]);
  w.vPair(9, "$LIMMAX");
  w.vReal(10, m_max[0]);
  w.vReal(20, m_max[1]);
  w.vPair(0, "ENDSEC");

  w.vPair(0, "SECTION");
  w.vPair(2, "TABLES");

  w.vPair(0, "TABLE");
  w.vPair(2, "LTYPE");
  w.vPair(70, static_cast<int>(m_lineTypes.size()));
  for (const LineType& lt : m_lineTypes) {
    // The pattern's length counts gaps as well as strokes: {12, -3, 0, -3} gives 18. The same
    // signs draw the description: underscores for a stroke, blanks for a gap, a point for a dot.
    double total = 0;
    for (const double d : lt.m_pattern) total += std::abs(d);
    w.vPair(0, "LTYPE");
    w.vPair(2, lt.m_name);
    w.vPair(70, 0);
    std::string description;
    for (const double d : lt.m_pattern) description += d > 0 ? "__ " : (d < 0 ? "  " : ". ");
    w.vPair(3, lt.m_pattern.empty() ? std::string("Solid line") : description);
    w.vPair(72, 65);
    w.vPair(73, static_cast<int>(lt.m_pattern.size()));
    w.vReal(40, total);
    for (const double d : lt.m_pattern) w.vReal(49, d);
  }
  w.vPair(0, "ENDTAB");

  w.vPair(0, "TABLE");
  w.vPair(2, "LAYER");
  w.vPair(70, static_cast<int>(m_layers.size()));
  for (const Layer& layer : m_layers) {
    w.vPair(0, "LAYER");
    w.vPair(2, layer.m_name);
    w.vPair(70, 0);
    w.vPair(62, layer.m_nColour);
    w.vPair(6, "CONTINUOUS");
  }
  w.vPair(0, "ENDTAB");

  w.vPair(0, "TABLE");
  w.vPair(2, "STYLE");
  w.vPair(70, static_cast<int>(m_styles.size()));
  for (const std::string& style : m_styles) {
    w.vPair(0, "STYLE");
    w.vPair(2, style);
    w.vPair(70, 0);
    w.vReal(40, 0.0);
    w.vReal(41, 1.0);
    w.vReal(50, 0.0);
    w.vPair(71, 0);
    w.vReal(42, 2.5);
    // A style other than STANDARD names its font file after itself: "ARIAL" gives "ARIAL.ttf".
    w.vPair(3, bSameName(style, "STANDARD") ? std::string("txt") : style + ".ttf");
    w.vPair(4, "");
  }
  w.vPair(0, "ENDTAB");
  w.vPair(0, "ENDSEC");

  w.vPair(0, "SECTION");
  w.vPair(2, "BLOCKS");
  w.vPair(0, "ENDSEC");

  w.vPair(0, "SECTION");
  w.vPair(2, "ENTITIES");
  for (const Entity& e : m_entities) {
    const auto common = [&](const char* type) {
      w.vPair(0, type);
      w.vPair(8, m_layers[static_cast<size_t>(e.m_nLayer)].m_name);
      // An entity without its own line type takes its layer's, and the layers above are all
      // written as CONTINUOUS, so leaving the pair out draws it solid.
      if (e.m_nLineType != 0) w.vPair(6, m_lineTypes[static_cast<size_t>(e.m_nLineType)].m_name);
    };
    switch (e.m_kind) {
      case Entity::kLine:
        common("LINE");
        w.vPoint(10, At(e, 0).x, At(e, 0).y, At(e, 0).z);
        w.vPoint(11, At(e, 1).x, At(e, 1).y, At(e, 1).z);
        break;
      case Entity::kPolyline: {
        // One vertex off the zero plane makes the whole polyline three-dimensional; the flag must
        // then stand on the polyline and on each of its vertices.
        bool b3d = false;
        for (size_t i = 0; i < e.m_nCount; ++i) b3d = b3d || At(e, i).z != 0.0;
        common("POLYLINE");
        w.vPair(66, 1);
        w.vPoint(10, 0, 0, 0);
        w.vPair(70, b3d ? 8 : 0);
        for (size_t i = 0; i < e.m_nCount; ++i) {
          const Vertex& v = At(e, i);
          w.vPair(0, "VERTEX");
          w.vPair(8, m_layers[static_cast<size_t>(e.m_nLayer)].m_name);
          w.vPoint(10, v.x, v.y, v.z);
          if (b3d) w.vPair(70, 32);
        }
        w.vPair(0, "SEQEND");
        w.vPair(8, m_layers[static_cast<size_t>(e.m_nLayer)].m_name);
        break;
      }
      case Entity::kCircle:
        common("CIRCLE");
        w.vPoint(10, At(e, 0).x, At(e, 0).y, At(e, 0).z);
        w.vReal(40, ShapeOf(e).m_dRadius);
        break;
      case Entity::kArc:
        common("ARC");
        w.vPoint(10, At(e, 0).x, At(e, 0).y, At(e, 0).z);
        w.vReal(40, ShapeOf(e).m_dRadius);
        w.vReal(50, ShapeOf(e).m_dStart);
        w.vReal(51, ShapeOf(e).m_dEnd);
        break;
      case Entity::kText: {
        const Shape& t = ShapeOf(e);
        common("TEXT");
        w.vPoint(10, At(e, 0).x, At(e, 0).y, At(e, 0).z);
        w.vReal(40, t.m_dHeight);
        w.vPair(1, t.m_text);
        if (t.m_dAngle != 0.0) w.vReal(50, t.m_dAngle);
        w.vPair(7, m_styles[static_cast<size_t>(t.m_nStyle)]);
        if (t.m_nHorizontal != 0) w.vPair(72, t.m_nHorizontal);
        // With an alignment other than left on the base line, DXF readers place the text by the
        // second point, so the insertion point is repeated there.
        if (t.m_nHorizontal != 0 || t.m_nVertical != 0) {
          w.vPoint(11, At(e, 0).x, At(e, 0).y, At(e, 0).z);
        }
        if (t.m_nVertical != 0) w.vPair(73, t.m_nVertical);
        break;
      }
    }
  }
  w.vPair(0, "ENDSEC");
  w.vPair(0, "EOF");
}

// The temporary file lies beside the target, so the rename stays within one folder. Until that
// rename the target is not opened, and a failed write leaves it as it was. The inner block ends
// the file's life before the rename.
bool CDxfWriter::bSave(const CString& sPath, CString& sError) const {
  const CString sTemp = sPath + ".tmp~";
  try {
    {
      // Written in pieces as it is formatted: the file is never held whole in memory.
      CFile file(sTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
      vWrite([&file](std::string_view piece) { file.Write(piece.data(), static_cast<UINT>(piece.size())); });
      file.Close();
    }
    CFile::Rename(sTemp, sPath);
  } catch (const CFileException& e) {
    e.GetErrorMessage(sError);
    // Clears away a partly written temporary file; when it was never created, the failed removal
    // does no harm.
    std::remove(sTemp.c_str());
    return false;
  }
  return true;
}
