// CVgvQuickRefDlg: the quick reference, an HTML page shown at start and by
// command 3118. Its check box says whether it shows at start ([General]
// "ShowQuickRef" of "ZuzUdezuv.ini", by that bare name); closing it with its
// close button or Escape keeps the box's state, the page's own "ButtonOK"
// closes without writing.
#pragma once

#include "widgets/dlg_help.h"

class QTextBrowser;

class CVgvQuickRefDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 1001;
  static constexpr int kIdPrint = 1242;
  static constexpr int kIdShowAtStart = 2184;
  static constexpr int kIdPanel = 1479;
  // The page, beside the string catalogue.
  static constexpr const char* kPageFile = "quickref.html";

  explicit CVgvQuickRefDlg(QWidget* pParent = nullptr);

  // Whether the quick reference shows at start.
  static bool bShowAtStart();
  // A link of the page: "ButtonOK" and "ButtonCancel" end the dialog, other
  // links open outside the program.
  void vOnPageLink(const QString& sTarget);
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;

 private:
  void vPrint();

  QTextBrowser* m_pPage = nullptr;
};

// The page's file: beside the catalogue ($TEGVALD_CATALOGUE), else beside the program.
CString sQuickRefPageFile();
