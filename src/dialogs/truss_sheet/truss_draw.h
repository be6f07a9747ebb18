// CRTrussDraw: the drawing-texts page of the truss property sheet: the seven
// text lines the design program prints on the truss drawing, the production
// date and the switch of the drawing texts. A text is written on OK only when
// the user changed it from what the page showed, to the selected trusses and
// the other trusses of their marks; a text the trusses differ on shows empty
// and stays each truss's own unless typed.
#pragma once

#include <array>

#include "dialogs/records/truss_draw_values.h"
#include "dialogs/truss_sheet/truss_page.h"

class QCheckBox;
class QLineEdit;

class CRTrussDraw : public CRTrussPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 266;
  static constexpr int kIdLine[kDrawTextLines] = {1701, 1702, 1703, 1704, 1705, 1706, 1707};
  static constexpr int kIdProdDate = 1708;
  static constexpr int kIdDrawTexts = 1709;

  CRTrussDraw();

  BOOL OnInitDialog() override;
  void OnOK() override;

  // What the controls hold now, in the form of the shown texts.
  CRDrawTexts EditedTexts() const;
  // The text lines follow the switch: enabled while on, disabled while off,
  // left alone while indeterminate.
  void vUpdateLines();

  std::array<QLineEdit*, kDrawTextLines + 1> m_pTexts;  // the lines, then the production date
  QCheckBox* m_pDrawTexts;
  bool m_bPrefMode = false;  // the project's defaults are edited by the truss preferences, not here

 private:
  CRDrawTexts m_start;
};
