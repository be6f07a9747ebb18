// CRChooseColorDlg (template 901): the print-colour command's dialog. It shows
// the own-colour switch and colour of the given print colours (indeterminate
// when their flags differ) and on OK writes them into every one, as its base
// CRPrintColorDlg does for the property dialogs.
#pragma once

#include <vector>

#include "dialogs/print_color_dlg.h"
#include "model/command_ids.h"

class CRChooseColorDlg : public CRPrintColorDlg {
  Q_OBJECT

 public:
  // The records edited (changed in place on OK).
  explicit CRChooseColorDlg(const std::vector<CRPrintColor*>& colors, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 901;
  // Its caption is the menu text of the print-colour command.
  static constexpr UINT kCaptionCommand = ID_PRINT_COLOUR;
  static constexpr UINT kCaptionMenu = 288;

 protected:
  BOOL OnInitDialog() override;
};

// Runs the dialog on the records; true when it ended with OK.
bool bChoosePrintColors(const std::vector<CRPrintColor*>& colors);
