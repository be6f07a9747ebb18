// CRPrintColorDlg: base of the drawing objects' property dialogs. It shows the
// edited objects' own print colours (check box 1796 "own colour", indeterminate
// when their flags differ, and colour button 1480, enabled while the box is
// checked) and on OK writes the check state and, when the user chose a colour,
// the colour into every edited print colour.
#pragma once

#include <optional>
#include <vector>

#include "platform/collections.h"
#include "widgets/dlg_help.h"

class CColorBtn;
class CRPrintColor;
class QCheckBox;

// Appends the print colour of every object that has one.
void vCollectDrawAttrs(const CObArray& objects, std::vector<CRPrintColor*>& colors);
// What the check box shows: 0 no own colour, 1 own colour, 2 the flags differ.
int nSharedOwnColourState(const std::vector<CRPrintColor*>& colors);
// What the colour button shows: the colour all of them have, black when they
// differ (no one's colour stands for the others), nNone when there are none.
COLORREF nSharedPrintColour(const std::vector<CRPrintColor*>& colors, COLORREF nNone);
// State 0 or 1 sets every flag (2 leaves them); a chosen colour is set in every one.
void vApplyPrintColors(int nCheck, std::optional<COLORREF> chosen, const std::vector<CRPrintColor*>& colors);

class CRPrintColorDlg : public CRDialog {
  Q_OBJECT

 public:
  CRPrintColorDlg(UINT nIDTemplate, QWidget* pParent = nullptr);

  static constexpr int kIdColourButton = 1480;
  static constexpr int kIdOwnColour = 1796;

  std::vector<CRPrintColor*> m_aPrintColors;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  // The two controls, for the derived dialog's layout.
  QCheckBox* m_pOwnColour;
  CColorBtn* m_pColourButton;
  bool m_bColourChosen = false;
};
