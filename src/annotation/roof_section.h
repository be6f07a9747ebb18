// Roof sections: a section line across the plan from which a cross-section
// drawing of the roof is made, shown with an end mark at one or both ends
// labelled with the section's name. The project keeps one settings record for
// sections (line type, thickness, mark style and size, label font and height,
// default height limits and name).
#pragma once

#include "annotation/line.h"
#include "geometry/line.h"
#include "platform/tstring.h"

class CVogDoc;

// A section stores its height limits from this version on.
inline constexpr int kVerSectionLimits = 328;
// Below this version a section carries a list of 32-bit values that is no
// longer used.
inline constexpr int kVerSectionNoOldList = 329;
// The section settings store line type and thickness from this version on.
inline constexpr int kVerSectionSettingsLine = 343;

// The height limits of a section drawing; heights are the y of section
// coordinates.
struct CRSectionLimits {
  BOOL bUpper = FALSE;  // cut at the upper height
  BOOL bLower = FALSE;  // cut at the lower height
  double dUpper = 0;
  double dLower = 0;

  // Both ends strictly above the upper limit, or both strictly below the lower.
  bool bOutside(const CGLine& line) const;
  // An end beyond a limit is moved along the line onto it (z 0); both moves
  // use the line as it was before.
  void vClip(CGLine& line) const;
};

class CRRoofSection : public CRLine {
  DECLARE_SERIAL(CRRoofSection)

 public:
  // A roof section line is not scaled and stays in the foreground.
  bool bKindOffers(UINT nCmd) const override;
  // Loading: the line's defaults, name "A", both marks on, the default
  // settings' mark style, size and limits; reading takes those of the project
  // read into before the stored values.
  CRRoofSection();
  CRRoofSection(const CRRoofSection& other) = default;
  // A new section between two points, made for the project pDoc, which it
  // knows from now on: the project's settings' name, mark style and size and
  // limits (the defaults without a project), both marks on.
  CRRoofSection(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end);
  // The same for no project.
  CRRoofSection(const CGPoint& start, const CGPoint& end);

  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // The section dialog on the sections of the selection, or on this one alone.
  int nProperties(CObArray* pSel) override;

  // The section drawing: the trusses of the array are drawn whole when they
  // lie along or across the section. Outside a project nothing happens.
  // Returns 0.
  int nExport(const CObArray& trusses);
  // How the drawing is handed over: 1, written to a temporary file and opened
  // in the DXF program.
  int nGetExportMode() const { return 1; }
  // Writes the drawing (into a new temporary file when the name is empty)
  // and starts the DXF program on it when one is configured.
  void vShowDxf(CVogDoc& doc, const CString& sFile, const CObArray& trusses);
  // Writes the drawing into the file; false when it could not be written.
  bool bWriteDxf(CVogDoc& doc, const CString& sFile, const CObArray& trusses);
  // Where the title goes: half way along, at the project's common real 3,
  // raised to the lower limit when that is on and higher.
  CGPoint pntTitle(CVogDoc& doc) const;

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

 private:
  // The mark style and size and the limits of the project's section settings; nothing without them.
  void vTakeSettings(CVogDoc* pDoc);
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
