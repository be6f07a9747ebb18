// The lighting of every 3-D picture: one directional light, a global ambient
// level and three front materials (walls, roofs, trusses), kept in section
// "3D" of the program INI. One instance per run.
#pragma once

class CRLightSettings {
 public:
  // The values in the order they are stored and edited.
  float m_fBackground = 0.32f;
  float m_fCompassAngle = 330.0f;
  float m_fLightHeight = 45.0f;
  float m_afLight[4] = {0.7f, 0.9f, 0.0f, 0.0f};
  float m_afWall[4] = {0.7f, 0.7f, 0.0f, 0.0f};
  float m_afRoof[4] = {0.5f, 0.7f, 0.0f, 0.0f};
  float m_afTruss[4] = {0.75f, 0.7f, 0.0f, 0.0f};

  // The INI file the values are read from and written to (the program INI).
  static const char* pszIniFile();

  void vSetDefaults() { *this = CRLightSettings(); }
  void vRead();
  bool vSave() const;
  void vSetLightColours() const;
  // Light 0's position as a direction, inside the head rotation of the camera.
  void vSetLightDirection() const;
  // The direction vSetLightDirection sends (w = 0).
  void vGetLightDirection(float afOut[4]) const;
  static void vSetMaterial(const float afGroup[4]);
  bool operator==(const CRLightSettings& o) const;
};

// The one instance; the first call reads the INI.
CRLightSettings* pGetLightSettings();
