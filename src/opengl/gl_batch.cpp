#include "opengl/gl_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "opengl/gl_draw.h"

namespace {

CRGlBatch* g_pRecording = nullptr;

bool bOn(GLenum n) { return glIsEnabled(n) == GL_TRUE; }

void vSwitch(GLenum n, bool b) {
  if (b)
    glEnable(n);
  else
    glDisable(n);
}

// The inverse transpose of the upper 3 x 3 of a column-major 4 x 4 matrix,
// row-major: what carries normals along with the points.
void vNormalMatrix(const double m[16], double out[9]) {
  const double a = m[0], b = m[4], c = m[8];
  const double d = m[1], e = m[5], f = m[9];
  const double g = m[2], h = m[6], i = m[10];
  const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  const double r = det != 0 ? 1.0 / det : 0.0;
  // Cofactors: the inverse transpose is the cofactor matrix over the determinant.
  out[0] = (e * i - f * h) * r;
  out[1] = -(d * i - f * g) * r;
  out[2] = (d * h - e * g) * r;
  out[3] = -(b * i - c * h) * r;
  out[4] = (a * i - c * g) * r;
  out[5] = -(a * h - b * g) * r;
  out[6] = (b * f - c * e) * r;
  out[7] = -(a * f - c * d) * r;
  out[8] = (a * e - b * d) * r;
}

}  // namespace

CRGlBatch* pGetRecordingBatch() { return g_pRecording; }

void CRGlBatch::vDropDoubleLines(std::vector<CVertex>& aLines) {
  // A solid's edges come once with each face that has them: a side face
  // repeats the edges of the front and back and of its neighbours. Without
  // light and texture a line is only its two ends, in either order.
  using CEnds = std::array<float, 6>;
  std::vector<std::pair<CEnds, size_t>> ends;
  ends.reserve(aLines.size() / 2);
  for (size_t i = 0; i + 1 < aLines.size(); i += 2) {
    CEnds e;
    const float* a = aLines[i].afPos;
    const float* b = aLines[i + 1].afPos;
    const bool bSwap = std::lexicographical_compare(b, b + 3, a, a + 3);
    std::copy(bSwap ? b : a, (bSwap ? b : a) + 3, e.begin());
    std::copy(bSwap ? a : b, (bSwap ? a : b) + 3, e.begin() + 3);
    ends.emplace_back(e, i);
  }
  std::sort(ends.begin(), ends.end());
  std::vector<size_t> keep;
  keep.reserve(ends.size());
  for (size_t k = 0; k < ends.size(); ++k)
    if (k == 0 || ends[k].first != ends[k - 1].first) keep.push_back(ends[k].second);
  // The lines that stay are drawn in the order they came.
  std::sort(keep.begin(), keep.end());
  std::vector<CVertex> out;
  out.reserve(keep.size() * 2);
  for (size_t i : keep) {
    out.push_back(aLines[i]);
    out.push_back(aLines[i + 1]);
  }
  aLines.swap(out);
}

bool CRGlBatch::CState::operator==(const CState& o) const {
  return bLines == o.bLines && nTexture == o.nTexture && bTexture == o.bTexture && bLighting == o.bLighting &&
         bCull == o.bCull && bOffsetFill == o.bOffsetFill && fOffsetFactor == o.fOffsetFactor &&
         fOffsetUnits == o.fOffsetUnits && anPolygonMode[0] == o.anPolygonMode[0] &&
         anPolygonMode[1] == o.anPolygonMode[1] && std::memcmp(afColor, o.afColor, sizeof afColor) == 0;
}

void CRGlBatch::vStart() {
  m_aGroups.clear();
  m_bStopped = false;
  vNewRecentRound();
  double adModelView[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, adModelView);
  if (!bMatInvert(adModelView, m_adBaseInverse)) {
    const double adIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m_adBaseInverse, adIdentity, sizeof adIdentity);
  }
  // Nothing seen yet: the first primitive computes its transforms.
  std::memset(m_adLastModelView, 0, sizeof m_adLastModelView);
  std::memset(m_adLastTexture, 0, sizeof m_adLastTexture);
  g_pRecording = this;
}

void CRGlBatch::vStop() {
  if (g_pRecording == this) g_pRecording = nullptr;
  m_bStopped = true;
  for (CGroup& g : m_aGroups)
    if (g.state.bLines && !g.state.bLighting && !g.state.bTexture) vDropDoubleLines(g.aVertices);
  m_EndState = ReadState(true);
  GLint n = 0;
  glGetIntegerv(GL_FRONT_FACE, &n);
  m_bEndClockwise = n == GL_CW;
  glGetDoublev(GL_CURRENT_NORMAL, m_adEndNormal);
  glGetDoublev(GL_CURRENT_TEXTURE_COORDS, m_adEndTex);
}

CRGlBatch::CState CRGlBatch::ReadState(bool bAllOffsets) {
  CState s;
  GLint n = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &n);
  s.nTexture = static_cast<unsigned int>(n);
  s.bTexture = bOn(GL_TEXTURE_2D);
  s.bLighting = bOn(GL_LIGHTING);
  s.bCull = bOn(GL_CULL_FACE);
  s.bOffsetFill = bOn(GL_POLYGON_OFFSET_FILL);
  if (s.bOffsetFill || bAllOffsets) {
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.fOffsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &s.fOffsetUnits);
  }
  glGetIntegerv(GL_POLYGON_MODE, s.anPolygonMode);
  glGetFloatv(GL_CURRENT_COLOR, s.afColor);
  return s;
}

bool CRGlBatch::bRecording() const { return g_pRecording == this; }

size_t CRGlBatch::nGetTriangleCount() const {
  size_t n = 0;
  for (const CGroup& g : m_aGroups)
    if (!g.state.bLines) n += g.aVertices.size() / 3;
  return n;
}

size_t CRGlBatch::nGetLineCount() const {
  size_t n = 0;
  for (const CGroup& g : m_aGroups)
    if (g.state.bLines) n += g.aVertices.size() / 2;
  return n;
}

void CRGlBatch::vTakeState() {
  double adModelView[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, adModelView);
  if (std::memcmp(adModelView, m_adLastModelView, sizeof adModelView) != 0) {
    std::memcpy(m_adLastModelView, adModelView, sizeof adModelView);
    vMatMultiply(m_adBaseInverse, adModelView, m_adToBase);
    vNormalMatrix(m_adToBase, m_adNormalToBase);
  }
  double adTexture[16];
  glGetDoublev(GL_TEXTURE_MATRIX, adTexture);
  if (std::memcmp(adTexture, m_adLastTexture, sizeof adTexture) != 0) {
    std::memcpy(m_adLastTexture, adTexture, sizeof adTexture);
    const double adIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_bIdentityTexture = std::memcmp(adTexture, adIdentity, sizeof adIdentity) == 0;
  }
  CState s = ReadState(false);
  s.bLines = m_nMode == GL_LINES || m_nMode == GL_LINE_STRIP || m_nMode == GL_LINE_LOOP;
  // Culling, the polygon mode and the fill offset act on faces only: lines
  // drawn under different ones are one group (a solid's edges are drawn with
  // the polygon mode of its edge pass, a plate's without it).
  if (s.bLines) {
    s.bCull = false;
    s.bOffsetFill = false;
    s.fOffsetFactor = s.fOffsetUnits = 0;
    s.anPolygonMode[0] = s.anPolygonMode[1] = GL_FILL;
  }
  GLint n = 0;
  glGetIntegerv(GL_FRONT_FACE, &n);
  m_bClockwise = n == GL_CW;
  glGetDoublev(GL_CURRENT_NORMAL, m_adNormal);
  double adTex[4];
  glGetDoublev(GL_CURRENT_TEXTURE_COORDS, adTex);
  m_adTex[0] = adTex[0];
  m_adTex[1] = adTex[1];
  // Most primitives continue the group of the one before.
  if (m_nGroup < m_aGroups.size() && m_aGroups[m_nGroup].state == s) return;
  for (m_nGroup = 0; m_nGroup < m_aGroups.size(); ++m_nGroup)
    if (m_aGroups[m_nGroup].state == s) return;
  m_aGroups.push_back(CGroup{s, {}});
}

void CRGlBatch::vOnBegin(unsigned int nMode) {
  m_nMode = nMode;
  m_aPrimitive.clear();
  vTakeState();
}

void CRGlBatch::vOnNormal(double x, double y, double z) {
  m_adNormal[0] = x;
  m_adNormal[1] = y;
  m_adNormal[2] = z;
}

void CRGlBatch::vOnTexCoord(double s, double t) {
  m_adTex[0] = s;
  m_adTex[1] = t;
}

void CRGlBatch::vOnVertex(double x, double y, double z) {
  const double* m = m_adToBase;
  CVertex v;
  v.afPos[0] = static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]);
  v.afPos[1] = static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]);
  v.afPos[2] = static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14]);
  const double* r = m_adNormalToBase;
  const double* nv = m_adNormal;
  for (int k = 0; k < 3; ++k)
    v.afNormal[k] = static_cast<float>(r[k * 3] * nv[0] + r[k * 3 + 1] * nv[1] + r[k * 3 + 2] * nv[2]);
  if (m_bIdentityTexture) {
    v.afTex[0] = static_cast<float>(m_adTex[0]);
    v.afTex[1] = static_cast<float>(m_adTex[1]);
  } else {
    const double* t = m_adLastTexture;
    const double w = t[3] * m_adTex[0] + t[7] * m_adTex[1] + t[15];
    const double q = w != 0 ? 1.0 / w : 1.0;
    v.afTex[0] = static_cast<float>((t[0] * m_adTex[0] + t[4] * m_adTex[1] + t[12]) * q);
    v.afTex[1] = static_cast<float>((t[1] * m_adTex[0] + t[5] * m_adTex[1] + t[13]) * q);
  }
  m_aPrimitive.push_back(v);
}

void CRGlBatch::vNewRecentRound() {
  // A new round leaves every slot's old line behind. Round 0 marks slots
  // never used: the wrap of the counter empties the table instead.
  if (++m_nRecentRound == 0) {
    m_aRecent.clear();
    m_nRecentRound = 1;
  }
  m_nRecentCount = 0;
}

bool CRGlBatch::bRepeatsRecentLine(const CVertex& a, const CVertex& b) {
  constexpr size_t kSlots = 1024;
  if (m_nRecentRound == 0 || m_nRecentCount >= kSlots / 4) vNewRecentRound();
  if (m_aRecent.empty()) m_aRecent.assign(kSlots, CRecentLine{{}, 0, 0});
  // The ends in the order vDropDoubleLines puts them, so that a line is
  // found whichever way round it was drawn.
  CRecentLine line{{}, m_nGroup, m_nRecentRound};
  const bool bSwap = std::lexicographical_compare(b.afPos, b.afPos + 3, a.afPos, a.afPos + 3);
  const CVertex& first = bSwap ? b : a;
  const CVertex& second = bSwap ? a : b;
  std::copy(first.afPos, first.afPos + 3, line.afEnds);
  std::copy(second.afPos, second.afPos + 3, line.afEnds + 3);
  // FNV-1a over the ends' bits: ends that compare equal with other bits
  // (0 and -0) land apart and are left to vStop.
  unsigned long long h = 1469598103934665603ull ^ m_nGroup;
  unsigned char bytes[sizeof line.afEnds];
  std::memcpy(bytes, line.afEnds, sizeof bytes);
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  for (size_t k = 0, i = static_cast<size_t>(h) % kSlots;; ++k, i = (i + 1) % kSlots) {
    CRecentLine& slot = m_aRecent[i];
    if (slot.nRound != m_nRecentRound || k == kSlots) {
      slot = line;
      ++m_nRecentCount;
      return false;
    }
    if (slot.nGroup == m_nGroup && std::equal(line.afEnds, line.afEnds + 6, slot.afEnds)) return true;
  }
}

void CRGlBatch::vOnEnd() {
  if (m_nGroup >= m_aGroups.size()) return;
  std::vector<CVertex>& out = m_aGroups[m_nGroup].aVertices;
  const std::vector<CVertex>& p = m_aPrimitive;
  const size_t n = p.size();
  // A face wound the other way round is turned, so that all are drawn with
  // the counter-clockwise front.
  const auto vTriangle = [&](size_t a, size_t b, size_t c) {
    if (m_bClockwise) std::swap(a, c);
    out.push_back(p[a]);
    out.push_back(p[b]);
    out.push_back(p[c]);
  };
  const CState& state = m_aGroups[m_nGroup].state;
  const bool bDropRepeats = state.bLines && !state.bLighting && !state.bTexture;
  const auto vLine = [&](size_t a, size_t b) {
    if (bDropRepeats && bRepeatsRecentLine(p[a], p[b])) return;
    out.push_back(p[a]);
    out.push_back(p[b]);
  };
  switch (m_nMode) {
    case GL_POLYGON:
    case GL_TRIANGLE_FAN:
      for (size_t i = 1; i + 1 < n; ++i) vTriangle(0, i, i + 1);
      break;
    case GL_TRIANGLES:
      for (size_t i = 0; i + 2 < n; i += 3) vTriangle(i, i + 1, i + 2);
      break;
    case GL_TRIANGLE_STRIP:
      for (size_t i = 0; i + 2 < n; ++i)
        if (i % 2 == 0)
          vTriangle(i, i + 1, i + 2);
        else
          vTriangle(i + 1, i, i + 2);
      break;
    case GL_QUADS:
      for (size_t i = 0; i + 3 < n; i += 4) {
        vTriangle(i, i + 1, i + 2);
        vTriangle(i, i + 2, i + 3);
      }
      break;
    case GL_QUAD_STRIP:
      for (size_t i = 0; i + 3 < n; i += 2) {
        vTriangle(i, i + 1, i + 3);
        vTriangle(i, i + 3, i + 2);
      }
      break;
    case GL_LINES:
      for (size_t i = 0; i + 1 < n; i += 2) vLine(i, i + 1);
      break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
      for (size_t i = 0; i + 1 < n; ++i) vLine(i, i + 1);
      if (m_nMode == GL_LINE_LOOP && n > 2) vLine(n - 1, 0);
      break;
    default:
      break;
  }
  m_aPrimitive.clear();
}

void CRGlBatch::vSetState(const CState& s) const {
  glBindTexture(GL_TEXTURE_2D, s.nTexture);
  vSwitch(GL_TEXTURE_2D, s.bTexture);
  vSwitch(GL_LIGHTING, s.bLighting);
  vSwitch(GL_CULL_FACE, s.bCull);
  vSwitch(GL_POLYGON_OFFSET_FILL, s.bOffsetFill);
  if (s.bOffsetFill) glPolygonOffset(s.fOffsetFactor, s.fOffsetUnits);
  glPolygonMode(GL_FRONT, static_cast<GLenum>(s.anPolygonMode[0]));
  glPolygonMode(GL_BACK, static_cast<GLenum>(s.anPolygonMode[1]));
  glColor4fv(s.afColor);
}

void CRGlBatch::vReplay() const {
  glFrontFace(GL_CCW);
  for (const bool bLines : {false, true})
    for (const CGroup& g : m_aGroups) {
      if (g.state.bLines != bLines || g.aVertices.empty()) continue;
      vSetState(g.state);
      // Normals matter only in the light, texture coordinates only with a
      // texture: a vertex without them is less to store and to transform.
      const bool bNormals = g.state.bLighting;
      const bool bTex = g.state.bTexture;
      glBegin(bLines ? GL_LINES : GL_TRIANGLES);
      for (const CVertex& v : g.aVertices) {
        if (bNormals) glNormal3fv(v.afNormal);
        if (bTex) glTexCoord2fv(v.afTex);
        glVertex3fv(v.afPos);
      }
      glEnd();
    }
}

void CRGlBatch::vRestoreEndState() const {
  if (!m_bStopped) return;
  vSetState(m_EndState);
  glFrontFace(m_bEndClockwise ? GL_CW : GL_CCW);
  glNormal3dv(m_adEndNormal);
  glTexCoord4dv(m_adEndTex);
}
