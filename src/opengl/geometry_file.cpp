/*
 * Turns the text of a geometry exchange file into polygons and draws those marked for drawing with
 * immediate-mode OpenGL. The file is loaded whole and its size checked, then a line reader hands
 * the text to a section loop, which looks up each header and lets the polygon reader run up to the
 * next one. One read state travels through these steps: it carries the output and a reason, and a
 * reason that is no longer empty ends all the loops. A refusal while parsing therefore clears the
 * polygons gathered so far.
 */
#include "opengl/geometry_file.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "document/vogdoc.h"
#include "platform/paths.h"
#include "util/pathutil.h"

namespace {

// The lines of the text one after the other; an empty text at the end.
class CRGeometryLines {
 public:
  explicit CRGeometryLines(const std::string& text) : m_text(text) {}
  bool bAtEnd() const { return m_nPos >= m_text.size(); }
  // The number of the line sNext returned last, counted from 1; 0 before the first call.
  int nLineNumber() const { return m_nLine; }
  std::string sNext() {
    if (bAtEnd()) return std::string();
    size_t nEnd = m_text.find('\n', m_nPos);
    if (nEnd == std::string::npos) nEnd = m_text.size();
    std::string s = m_text.substr(m_nPos, nEnd - m_nPos);
    // After a last line without a newline this is one past the size, which is why bAtEnd compares
    // with >=.
    m_nPos = nEnd + 1;
    ++m_nLine;
    // The file is read in binary mode, so a CR before the newline is still there.
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
  }

 private:
  // Held by reference: the text must outlive the reader.
  const std::string& m_text;
  size_t m_nPos = 0;
  int m_nLine = 0;
};

std::vector<std::string> GeometryLineTokens(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

// Both words must end together, so "Polygon" does not match "Poly". The casts to unsigned char are
// needed because toupper is undefined for negative values.
bool bGeometryWordIs(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && b[i] == 0;
}

// An empty sReason means "carry on"; pOut belongs to the caller.
struct CRGeometryReadState {
  CRGeometryFileContents* pOut;
  CString sReason;
};

// The values of a polygon line as x, y, z triples; false (the reason set) for
// a value that is no finite number.
bool bParseGeometryPoints(const std::vector<std::string>& values, int nLine, CGPointArray& points,
                          CRGeometryReadState& state) {
  for (size_t i = 0; i + 2 < values.size(); i += 3) {
    double d[3];
    for (int k = 0; k < 3; ++k) {
      d[k] = std::atof(values[i + k].c_str());
      // Catches "nan" and "inf" as well as numbers too large for a double, such as 1e999.
      if (!std::isfinite(d[k])) {
        state.sReason = CString::Formatted("line %d: a coordinate is not a finite number", nLine);
        return false;
      }
    }
    points.Add(CGPoint(d[0], d[1], d[2]));
  }
  return true;
}

// Reads the polygon lines of a section up to the next header, which it
// returns (empty at the end of the text). A damaged line sets the reason.
std::string sReadGeometryPolygons(CRGeometryLines& lines, bool bDraw, CRGeometryReadState& state) {
  while (!lines.bAtEnd()) {
    std::string s = lines.sNext();
    // The header is already consumed here, so it must be returned or the next section would be
    // lost.
    if (!s.empty() && s[0] == '$') return s;
    std::vector<std::string> tokens = GeometryLineTokens(s);
    if (tokens.empty() || !bGeometryWordIs(tokens[0], "Poly")) continue;
    std::string joined;
    // Joining the tokens removes the blanks after the commas: "0,0,1, 2, 3" becomes "0,0,1,2,3".
    for (size_t i = 1; i < tokens.size(); ++i) joined += tokens[i];
    std::vector<std::string> values;
    size_t nStart = 0;
    while (true) {
      const size_t nComma = joined.find(',', nStart);
      values.push_back(joined.substr(nStart, nComma == std::string::npos ? std::string::npos : nComma - nStart));
      if (nComma == std::string::npos) break;
      nStart = nComma + 1;
    }
    // The two leading values are no coordinates. "Poly 0,0,1,2,3" has five values and leaves
    // three, one point; "Poly 0,0" leaves none and is dropped without being counted; a bare "Poly"
    // keeps its one empty value and counts as skipped.
    if (values.size() > 1) values.erase(values.begin(), values.begin() + 2);
    if (values.size() % 3 != 0) {
      ++state.pOut->nSkippedLines;
      continue;
    }
    CRGeometryPolygon polygon;
    polygon.bDrawn = bDraw;
    // The empty string looks like the end of the text; the reason in the state tells the callers
    // that it is a failure.
    if (!bParseGeometryPoints(values, lines.nLineNumber(), polygon.points, state)) return std::string();
    if (polygon.points.GetSize() > 0) state.pOut->polygons.push_back(std::move(polygon));
  }
  return std::string();
}

// A section header starts the reading of its polygons; the header that ends
// the section is looked at in turn. Any other line is passed over.
void vReadGeometrySection(CRGeometryLines& lines, std::string line, CRGeometryReadState& state) {
  static constexpr struct {
    const char* pszWord;
    bool bDraw;
  } kSections[] = {{"$WALL", true},  {"$TRUSS", true},   {"$TIMBER", true}, {"$PLANE", false},
                   {"$PLATE", true}, {"$SUPPORT", true}, {"$BRACE", false}};
  while (state.sReason.IsEmpty()) {
    const std::vector<std::string> tokens = GeometryLineTokens(line);
    if (tokens.empty()) return;
    const auto* pFound = std::find_if(std::begin(kSections), std::end(kSections),
                                      [&](const auto& k) { return bGeometryWordIs(tokens[0], k.pszWord); });
    // After an unknown header the caller goes on line by line. Its "Poly" lines match no section
    // word either, so they are passed over up to the next known header.
    if (pFound == std::end(kSections)) return;
    line = sReadGeometryPolygons(lines, pFound->bDraw, state);
  }
}

// Culling is off so that the polygon shows from both sides whatever its winding. It is switched on
// afterwards without regard to its earlier state.
void vDrawGeometryPolygon(const CGPointArray& points) {
  glDisable(GL_CULL_FACE);
  glBegin(GL_POLYGON);
  for (int i = 0; i < points.GetSize(); ++i) glVertex3d(points[i].x, points[i].y, points[i].z);
  glEnd();
  glEnable(GL_CULL_FACE);
}

}  // namespace

bool bReadGeometryText(const std::string& text, CRGeometryFileContents& out, CString& sReason) {
  out = CRGeometryFileContents();
  sReason.Empty();
  // Checked here too, since text can arrive without passing through bReadGeometryFile.
  if (text.size() > kMaxGeometryFileBytes) {
    sReason = CString::Formatted("the file is larger than %d MB", static_cast<int>(kMaxGeometryFileBytes >> 20));
    return false;
  }
  if (text.find('\0') != std::string::npos) {
    sReason = "the file holds bytes that are not text";
    return false;
  }
  CRGeometryReadState state{&out, CString()};
  CRGeometryLines lines(text);
  while (!lines.bAtEnd() && state.sReason.IsEmpty()) vReadGeometrySection(lines, lines.sNext(), state);
  if (!state.sReason.IsEmpty()) {
    out = CRGeometryFileContents();
    sReason = state.sReason;
    return false;
  }
  return true;
}

bool bReadGeometryFile(const CString& sPath, CRGeometryFileContents& out, CString& sReason) {
  out = CRGeometryFileContents();
  // Binary mode keeps the byte count equal to the size measured below; with newline translation
  // the read could come up short and fail.
  std::ifstream in(sNativePath(sPath).c_str(), std::ios::binary);
  if (!in) {
    sReason = sPath + ": the file cannot be opened";
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff nSize = in.tellg();
  if (nSize < 0 || static_cast<unsigned long long>(nSize) > kMaxGeometryFileBytes) {
    sReason =
        sPath + CString::Formatted(": the file is larger than %d MB", static_cast<int>(kMaxGeometryFileBytes >> 20));
    return false;
  }
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<size_t>(nSize), '\0');
  in.read(text.data(), nSize);
  // A read of fewer than nSize bytes sets the fail state. An empty file passes and gives no
  // polygons.
  if (!in) {
    sReason = sPath + ": the file cannot be read";
    return false;
  }
  if (!bReadGeometryText(text, out, sReason)) {
    sReason = sPath + ": " + sReason;
    return false;
  }
  return true;
}

CString sGeometryFilePath(const CVogDoc& doc) { return sStripExtension(doc.GetPathName()) + ".vge"; }

void vDrawGeometryPolygons(const CRGeometryFileContents& contents) {
  for (const CRGeometryPolygon& p : contents.polygons)
    if (p.bDrawn) vDrawGeometryPolygon(p.points);
}

// The contents are local, so each call reads and parses the file anew.
void vDrawGeometryFile(const CVogDoc& doc, CString* pReason) {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  CRGeometryFileContents contents;
  CString sReason;
  if (bReadGeometryFile(sGeometryFilePath(doc), contents, sReason)) vDrawGeometryPolygons(contents);
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHTING);
  if (pReason) *pReason = sReason;
}
