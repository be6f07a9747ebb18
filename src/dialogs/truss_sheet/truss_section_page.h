// CRTrussSection: the truss in elevation. It edits the heights of the two
// ends, whether each end follows the roof line it is linked to, an offset
// added to both typed heights, the tilt and the section offset, and shows one
// edited truss at a time in a preview the user steps through (wrapping at
// both ends). A value the trusses differ on shows empty or indeterminate and
// is left as each truss has it unless edited; a height typed for an end that
// follows its roof line is not written. Only the edited trusses change.
#pragma once

#include "dialogs/truss_sheet/truss_page.h"

class CParsedEdit;
class CRDrawWnd;
class QCheckBox;
class QLabel;
class QScrollBar;

class CRTrussSection : public CRTrussPage {
  Q_OBJECT

 public:
  enum : int {
    kIdHeight0 = 1179,
    kIdHeight1 = 1130,
    kIdFollow0 = 1131,
    kIdFollow1 = 1038,
    kIdTilt = 1090,
    kIdSectionOffset = 1091,
    kIdHeightOffset = 1214,
    kIdStep = 1244,
    kIdHeightLabel = 1193,
    kIdHeight1Label = 1194,
    kIdHeight1Unit = 1195,
    kIdOffsetLabel = 1246,
    kIdOffsetUnit = 1520,
  };
  // The label of the one height of trusses of main type 1.
  static constexpr UINT kIdsSingleHeight = 64448;

  CRTrussSection();

  BOOL OnInitDialog() override;
  BOOL bCanClose() override;
  void OnOK() override;

  // The height fields follow their boxes; the offset field is off when both follow.
  void vUpdateEnabling();
  // -1: the previous edited truss, 1: the next, wrapping; 0 does nothing.
  void OnStep(int nDirection);
  // The preview filled for one truss: roof lines, supports, designed outline, text.
  void vShowTruss(CRTruss& truss);

  CRDrawWnd* m_pPreview;
  CParsedEdit* m_pHeight[2];
  QCheckBox* m_pFollow[2];
  CParsedEdit* m_pTilt;
  CParsedEdit* m_pSectionOffset;
  CParsedEdit* m_pHeightOffset;
  QScrollBar* m_pStep;
  int m_nShown = 0;  // index in the edited trusses of the truss shown
};
