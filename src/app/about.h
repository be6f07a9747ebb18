// CAboutDlg: the about box (command 57664). Its caption is the command's menu
// text, its face the about picture with the version line and the program's
// title, and it names the program file and the program INI, each a link that
// opens it.
#pragma once

#include "model/command_ids.h"
#include "platform/qt/dialog.h"

class CAboutDlg : public CDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 100;
  static constexpr UINT kIdCommand = ID_APP_ABOUT;
  static constexpr UINT kIdMainMenu = 129;
  // The link controls: the program file and the program INI.
  static constexpr int kIdProgramFile = 1272;
  static constexpr int kIdIniFile = 1276;

  CAboutDlg(const CString& sIniPath, QWidget* pParent = nullptr);

  // The path a link control shows (and opens).
  CString sGetLinkPath(int nId) const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(int nId) override;
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  CString m_sIniPath;
};

// The program file's path as the about box shows it: the whole path without
// a trailing separator, its letters as they are (a case-sensitive file system
// finds no lowered name); the program's folder when the path is unknown.
CString sAboutProgramPath(const CString& sFilePath, const CString& sFolder);
