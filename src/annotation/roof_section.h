// Roof sections: a section line across the plan from which a cross-section
// drawing of the roof is made, shown with an end mark at one or both ends
// labelled with the section's name. The project keeps one settings record for
// sections (line type, thickness, mark style and size, label font and height,
// default height limits and name).
#pragma once

#include "annotation/line.h"
#include "platform/tstring.h"

// A section stores its height limits from this version on.
inline constexpr int kVerSectionLimits = 328;
// Below this version a section carries a list of 32-bit values that is no
// longer used.
inline constexpr int kVerSectionNoOldList = 329;
// The section settings store line type and thickness from this version on.
inline constexpr int kVerSectionSettingsLine = 343;

// The height limits of a section drawing.
struct CRSectionLimits {
  BOOL bUpper = FALSE;  // cut at the upper height
  BOOL bLower = FALSE;  // cut at the lower height
  double dUpper = 0;
  double dLower = 0;
};

class CRRoofSection : public CRLine {
  DECLARE_SERIAL(CRRoofSection)

 public:
  // Loading: the line's defaults, name "A", both marks on, the settings' mark
  // style, size and limits of the current project (the defaults without one).
  CRRoofSection();
  CRRoofSection(const CRRoofSection& other) = default;
  // A new section between two points: the settings' name, mark style and
  // size and limits, both marks on.
  CRRoofSection(const CGPoint& start, const CGPoint& end);

  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // The line in the settings' line type and thickness, and a mark with the
  // section's name at each end that carries one, looking to the line's left.
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;

  // The line's record, name, mark style and size, the two mark flags (32-bit
  // each), the unused list (files below 329: a count and that many 32-bit
  // values), the limits (328 on).
  void Serialize(CArchive& ar) override;

  CString m_sName = "A";
  int m_nMarkStyle = 0;
  double m_dMarkSize = 2.5;
  BOOL m_bMarkStart = TRUE;
  BOOL m_bMarkEnd = TRUE;
  CRSectionLimits m_Limits;
};

// The project's section settings, stored from file version 328 on.
class CRRoofSectionSettings : public CObject {
  DECLARE_SERIAL(CRRoofSectionSettings)

 public:
  CRRoofSectionSettings() = default;
  CRRoofSectionSettings(const CRRoofSectionSettings&) = default;
  CRRoofSectionSettings& operator=(const CRRoofSectionSettings&) = default;

  // Text height, font, mark style and size, the two limit switches, the two
  // limits, name, line type and thickness (343 on).
  void Serialize(CArchive& ar) override;
  void vSerialize(CArchive& ar) { Serialize(ar); }

  int nLineType = 0;
  int nThickness = 1;
  double dTextHeight = 2.5;  // millimetres on the drawing
  CString sFontName = "Arial";
  int nMarkStyle = 0;      // 0, 1 or 2
  double dMarkSize = 2.5;  // millimetres on the drawing
  double dUpperLimit = 0;
  double dLowerLimit = 0;
  int bUpperLimit = 0;
  int bLowerLimit = 0;
  CString sName = "A";
};
