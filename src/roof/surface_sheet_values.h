// CRSurfaceSheetValues: the values the roof-plane property sheet shows for one
// or more roof surfaces. Each surface offers its values; a value all offered
// surfaces agree on (within its tolerance) is given, one they differ on is
// not, and only given values go back to the surfaces.
//
// Real values keep a separate state; the plane type and the four flags keep
// value and state in one: 0 or 1 is the value, 2 unset, 3 differing, and the
// plane type also 4 (a plane that may not change it).
#pragma once

#include <optional>

class CRSurfaceSheetValues {
 public:
  enum : short { kGiven = 1, kUnset = 2, kDiffering = 3, kFixedPlaneType = 4 };

  // Every state to unset; the height offset stays.
  void vReset();
  void vClearOffset() { m_dHeightOffset = 0; }
  // Merges one surface's values.
  void vOffer(short nPlaneType, double dPitch, double dHeight1, bool bGetHeightP1, double dHeight2, bool bGetHeightP2,
              bool bClip, bool bGetHeightTr, double dTextHeight, double dSymbolSize);
  void vOfferTopOffset(double dTopOffset);

  // Setters make the value given; getters answer it only when it is given.
  void vSetPlaneType(short n) { m_nPlaneType = n; }
  void vSetPlaneAngle(double d) { vGive(m_dPlaneAngle, m_nPlaneAngleState, d); }
  void vSetHeight1(double d) { vGive(m_dHeight1, m_nHeight1State, d); }
  void vSetGetHeightP1(short n) { m_nGetHeightP1 = n; }
  void vSetHeight2(double d) { vGive(m_dHeight2, m_nHeight2State, d); }
  void vSetGetHeightP2(short n) { m_nGetHeightP2 = n; }
  void vSetClipBaseLine(short n) { m_nClipBaseLine = n; }
  void vSetGetHeightTr(short n) { m_nGetHeightTr = n; }
  void vSetTopOffset(double d) { vGive(m_dTopOffset, m_nTopOffsetState, d); }
  void vSetTextHeight(double d) { vGive(m_dTextHeight, m_nTextHeightState, d); }
  void vSetSymbolSize(double d) { vGive(m_dSymbolSize, m_nSymbolSizeState, d); }
  void vSetHeightOffset(double d) { m_dHeightOffset = d; }

  std::optional<bool> PlaneType() const { return Flag(m_nPlaneType); }
  std::optional<double> PlaneAngle() const { return Real(m_dPlaneAngle, m_nPlaneAngleState); }
  std::optional<double> Height1() const { return Real(m_dHeight1, m_nHeight1State); }
  std::optional<bool> GetHeightP1() const { return Flag(m_nGetHeightP1); }
  std::optional<double> Height2() const { return Real(m_dHeight2, m_nHeight2State); }
  std::optional<bool> GetHeightP2() const { return Flag(m_nGetHeightP2); }
  std::optional<bool> ClipBaseLine() const { return Flag(m_nClipBaseLine); }
  std::optional<bool> GetHeightTr() const { return Flag(m_nGetHeightTr); }
  std::optional<double> TopOffset() const { return Real(m_dTopOffset, m_nTopOffsetState); }
  std::optional<double> TextHeight() const { return Real(m_dTextHeight, m_nTextHeightState); }
  std::optional<double> SymbolSize() const { return Real(m_dSymbolSize, m_nSymbolSizeState); }
  double dGetHeightOffset() const { return m_dHeightOffset; }

  // Members in the order of the record, public for the sheet's pages.
  short m_nPlaneType = kUnset;
  double m_dPlaneAngle = 0;
  short m_nPlaneAngleState = kUnset;
  double m_dHeight1 = 0;
  short m_nHeight1State = kUnset;
  short m_nGetHeightP1 = kUnset;
  double m_dHeight2 = 0;
  short m_nHeight2State = kUnset;
  short m_nGetHeightP2 = kUnset;
  short m_nClipBaseLine = kUnset;
  short m_nGetHeightTr = kUnset;
  double m_dTopOffset = 0;
  short m_nTopOffsetState = kUnset;
  double m_dTextHeight = 0;
  short m_nTextHeightState = kUnset;
  double m_dSymbolSize = 0;
  short m_nSymbolSizeState = kUnset;
  double m_dHeightOffset = 0;

 private:
  static void vGive(double& dValue, short& nState, double d) {
    dValue = d;
    nState = kGiven;
  }
  static std::optional<double> Real(double d, short nState) {
    return nState == kGiven ? std::optional<double>(d) : std::nullopt;
  }
  static std::optional<bool> Flag(short n) { return n == 0 || n == 1 ? std::optional<bool>(n == 1) : std::nullopt; }
};
