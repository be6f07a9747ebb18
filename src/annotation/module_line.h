// Module lines: labelled grid lines of the building. A module line is a
// plain line whose ends can carry a label bubble (a circle with a short text
// such as A or 12); the project keeps one settings record for them (label
// font and size, which ends carry labels, which direction gets letters,
// ordering, first letter and number, line type and thickness of new lines).
#pragma once

#include "annotation/line.h"
#include "platform/tstring.h"

// Module lines store their automatic-labelling flag from this version on.
inline constexpr int kVerModuleLineAutoLabel = 307;

class CRModuleLine : public CRLine {
  DECLARE_SERIAL(CRModuleLine)

 public:
  // Loading: the line's defaults, label "A", no bubbles, automatic labelling
  // off (a line of a file older than 307 keeps the label it has).
  CRModuleLine() = default;
  CRModuleLine(const CRModuleLine& other) = default;

  // The line's record, label, bubble flags (32-bit each), automatic flag (307 on).
  void Serialize(CArchive& ar) override;

  CString m_sLabel = "A";
  BOOL m_bLabelStart = FALSE;
  BOOL m_bLabelEnd = FALSE;
  BOOL m_bAutoLabel = FALSE;
};

// The project's module-line settings, stored from file version 306 on; no
// gates of its own.
class CRModuleLineSettings : public CObject {
  DECLARE_SERIAL(CRModuleLineSettings)

 public:
  CRModuleLineSettings() = default;
  CRModuleLineSettings(const CRModuleLineSettings&) = default;
  CRModuleLineSettings& operator=(const CRModuleLineSettings&) = default;

  // The four switches (32-bit each), the two label-end choices, text height,
  // font, main angle, line type, thickness, first letter, first number.
  void Serialize(CArchive& ar) override;
  void vSerialize(CArchive& ar) { Serialize(ar); }

  BOOL bAutoLabel = TRUE;
  double dTextHeight = 2.5;  // millimetres on the drawing
  CString sFontName = "Arial";
  int nMainLabelEnds = 1;   // 0 none, 1 left end, 2 right end, 3 both
  int nCrossLabelEnds = 1;  // 0 none, 1 upper end, 2 lower end, 3 both
  BOOL bMainLetters = TRUE;
  double dMainAngle = 0;  // degrees
  int nLineType = 0;
  int nThickness = 1;
  BOOL bMainAscending = TRUE;
  BOOL bCrossAscending = TRUE;
  CString sFirstLetter = "A";
  CString sFirstNumber = "1";
};
