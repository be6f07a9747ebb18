// Module lines: labelled grid lines of the building. A module line is a
// plain line whose ends can carry a label bubble (a circle with a short text
// such as A or 12); the project keeps one settings record for them (label
// font and size, which ends carry labels, which direction gets letters,
// ordering, first letter and number, line type and thickness of new lines).
#pragma once

#include "annotation/line.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CRModuleLineSettings;
class CVogDoc;

// Module lines store their automatic-labelling flag from this version on.
inline constexpr int kVerModuleLineAutoLabel = 307;

class CRModuleLine : public CRLine {
  DECLARE_SERIAL(CRModuleLine)

 public:
  // A module line stays in the foreground.
  bool bKindOffers(UINT nCmd) const override;
  // Loading: the line's defaults, label "A", no bubbles, automatic labelling
  // off (a line of a file older than 307 keeps the label it has).
  CRModuleLine() = default;
  CRModuleLine(const CRModuleLine& other) = default;
  // A new line between two points: line type, thickness and automatic flag
  // from the project's settings, label "A", bubbles at the ends the settings
  // give its direction.
  CRModuleLine(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end);

  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // The module-line dialog on the module lines of the selection, or on this
  // one alone; after OK the project's module lines are labelled anew.
  int nProperties(CObArray* pSel) override;
  // The line, then a bubble at each end that carries one.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;

  // Within 45 degrees of the settings' main angle, whichever way the line runs.
  bool bInMainDirection(const CRModuleLineSettings& settings) const;
  bool bInCrossDirection(const CRModuleLineSettings& settings) const { return !bInMainDirection(settings); }
  // The bubble flags from the settings' label ends of the line's family.
  void vSetLabelEnds(const CRModuleLineSettings& settings);
  // The label bubble at the end point p.
  void vDrawLabel(CDC& dc, CRDrawContext& ctx, const CRModuleLineSettings& settings, const CGPoint& p);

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

// Label generators: each answers the current label and moves on.
class CRStringGenerator {
 public:
  virtual ~CRStringGenerator() = default;
  virtual CString sNext() = 0;
};

// 1, 2, 3 ... from a first number (0 when the text holds none).
class CRGenNumbers : public CRStringGenerator {
 public:
  explicit CRGenNumbers(const CString& sFirst);
  CString sNext() override;

  int m_nCounter = 0;
};

// Spreadsheet columns: A .. Z, AA, AB ... from a first label (A when empty).
// The code holds the letters as base-27 digits 1 to 26; no digit is ever 0.
class CRGenSpreadCols : public CRStringGenerator {
 public:
  explicit CRGenSpreadCols(const CString& sFirst);
  CString sNext() override;
  void vAdvance();

  int m_nCode = 1;
};

// The first label of the generator not among the used ones; after 100 tries
// the 100th is taken whatever it is.
CString sNextFreeLabel(CRStringGenerator& generator, const CStringArray& used);
// A new line's label: the next free one of its family among the project's module lines.
void vAssignModuleLineLabel(CRModuleLine& line, CVogDoc& doc);
// Every automatically labelled module line of the project labelled anew in
// the order of its position (nothing when automatic labelling is off).
void vRenumberModuleLines(CVogDoc& doc);
