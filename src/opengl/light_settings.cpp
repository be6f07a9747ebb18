/*
 * Loads and stores the lighting numbers as text in the INI and turns them into OpenGL light and
 * material calls. pGetLightSettings reads them once over the built-in values. The setters send
 * what they are given or what the object holds at that moment, so a changed value shows only after
 * they are called again.
 */
#include "opengl/light_settings.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "geometry/plane.h"
#include "platform/ini.h"
#include "util/host.h"

namespace {

constexpr const char* kSection = "3D";

void vReadValue(const char* pszKey, float& f) {
  const CString s = sGetIniString(kSection, pszKey, "", CRLightSettings::pszIniFile());
  // A missing or empty key keeps the value already held; text that is not a number reads as 0.
  if (!s.IsEmpty()) f = static_cast<float>(std::atof(s.c_str()));
}

void vReadGroup(const char* pszFormat, float af[4]) {
  for (int i = 0; i < 4; ++i) {
    char key[32];
    // Keys count from 1: "Wall%d" gives Wall1 to Wall4.
    std::snprintf(key, sizeof key, pszFormat, i + 1);
    vReadValue(key, af[i]);
  }
}

bool bWriteValue(const char* pszKey, float f) {
  char text[64];
  // Two decimals are kept, so 0.333 comes back as 0.33.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(f));
  return bWriteIniString(kSection, pszKey, text, CRLightSettings::pszIniFile());
}

bool bWriteGroup(const char* pszFormat, const float af[4]) {
  bool bOk = true;
  for (int i = 0; i < 4; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, pszFormat, i + 1);
    // The write stands before bOk so that one failure does not stop the rest.
    bOk = bWriteValue(key, af[i]) && bOk;
  }
  return bOk;
}

}  // namespace

const char* CRLightSettings::pszIniFile() {
  // Keeps the text alive for the returned pointer, which holds until the next call on the same
  // thread.
  static thread_local CString s_sFile;
  s_sFile = GetAppIniNames().m_sIniPath;
  return s_sFile.c_str();
}

void CRLightSettings::vRead() {
  vReadValue("Background", m_fBackground);
  vReadValue("CompassAngle", m_fCompassAngle);
  vReadValue("LightHeight", m_fLightHeight);
  vReadGroup("Light%d", m_afLight);
  vReadGroup("Wall%d", m_afWall);
  vReadGroup("Roof%d", m_afRoof);
  vReadGroup("Truss%d", m_afTruss);
}

bool CRLightSettings::vSave() const {
  bool bOk = bWriteValue("Background", m_fBackground);
  bOk = bWriteValue("CompassAngle", m_fCompassAngle) && bOk;
  bOk = bWriteValue("LightHeight", m_fLightHeight) && bOk;
  bOk = bWriteGroup("Light%d", m_afLight) && bOk;
  bOk = bWriteGroup("Wall%d", m_afWall) && bOk;
  bOk = bWriteGroup("Roof%d", m_afRoof) && bOk;
  bOk = bWriteGroup("Truss%d", m_afTruss) && bOk;
  return bOk;
}

void CRLightSettings::vSetLightColours() const {
  const GLfloat ambient[4] = {m_fBackground, m_fBackground, m_fBackground, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  const GLfloat a[4] = {m_afLight[0], m_afLight[0], m_afLight[0], 1.0f};
  const GLfloat d[4] = {m_afLight[1], m_afLight[1], m_afLight[1], 1.0f};
  const GLfloat s[4] = {m_afLight[2], m_afLight[2], m_afLight[2], 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, a);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, d);
  glLightfv(GL_LIGHT0, GL_SPECULAR, s);
}

void CRLightSettings::vGetLightDirection(float afOut[4]) const {
  const double c = dReduceAngle(m_fCompassAngle) * 3.14159265359 / 180.0;
  const double h = dReduceAngle(m_fLightHeight) * 3.14159265359 / 180.0;
  // The y axis is up: the defaults 330 and 45 give about (0.87, 0.71, 0.5).
  afOut[0] = static_cast<float>(std::cos(c));
  afOut[1] = static_cast<float>(std::sin(h));
  afOut[2] = static_cast<float>(-std::sin(c));
  afOut[3] = 0.0f;
}

void CRLightSettings::vSetLightDirection() const {
  GLfloat dir[4];
  vGetLightDirection(dir);
  // OpenGL takes the position through the model-view matrix current at this call.
  glLightfv(GL_LIGHT0, GL_POSITION, dir);
}

void CRLightSettings::vSetMaterial(const float af[4]) {
  const GLfloat a[4] = {af[0], af[0], af[0], 1.0f};
  const GLfloat d[4] = {af[1], af[1], af[1], 1.0f};
  const GLfloat s[4] = {af[2], af[2], af[2], 1.0f};
  glMaterialfv(GL_FRONT, GL_AMBIENT, a);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, d);
  glMaterialfv(GL_FRONT, GL_SPECULAR, s);
  // The fourth value is the shininess exponent, which OpenGL accepts from 0 to 128.
  glMaterialf(GL_FRONT, GL_SHININESS, af[3]);
}

// Compares bytes, which fits while the class holds only floats; a member that brings padding would
// break it.
bool CRLightSettings::operator==(const CRLightSettings& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }

CRLightSettings* pGetLightSettings() {
  static CRLightSettings* s_p = [] {
    auto* p = new CRLightSettings;
    p->vRead();
    return p;
  }();
  return s_p;
}
