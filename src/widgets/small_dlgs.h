// Small dialogs that several parts of the program open: a warning that can be
// silenced, the import settings of the design program's project files, the
// camera snapshot settings, the three dialogs of the file deletion command,
// the number dialogs of the 3-D view and the timing commands, and two truss
// settings dialogs.
#pragma once

#include <functional>

#include "geometry/rect.h"
#include "model/command_ids.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "widgets/dlg_help.h"

class CParsedEdit;
class CRCommon;
class CVogDoc;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

inline constexpr UINT kIdsChamferCaption = IDS_WARNING;
inline constexpr UINT kIdsChamferMessage = 64445;
inline constexpr UINT kIdsUnsafeDeleteFolder = 65137;
inline constexpr UINT kIdsDoNotShowAgain = 65138;
inline constexpr UINT kIdsYesToAll = 65139;

// A warning with an icon and a "do not show again" box. The process-wide
// switch (on at start) lets batch runs silence every warning.
class CRChamferWarningDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 458;
  static constexpr int kIdSilence = 1454;
  static constexpr int kIdMessage = 1180;
  static constexpr int kIdIcon = 1267;

  explicit CRChamferWarningDlg(int nIconKind, QWidget* pParent = nullptr);
  // IDOK at once, nothing shown, while the switch is off.
  int DoModal() override;
  static void vEnable(bool bEnable);
  static bool bIsEnabled();
  // The text shown: the message (or the message string) as a format with the argument.
  CString sGetShownText() const;

  UINT m_nCaptionId = kIdsChamferCaption;
  UINT m_nMessageId = kIdsChamferMessage;
  CString m_sMessage;
  CString m_sArgument;
  int m_nSilence = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  int m_nIconKind;
  QLabel* m_pIcon;
  QLabel* m_pMessage;
};

// The three choices of the design-project import, kept as common settings
// 273, 274 and 275 of the project importing (none: kept nowhere).
struct CRKbpImpSettings {
  int m_nA = 0;
  int m_nB = 0;
  int m_nC = 0;  // the choice not to be asked again
  CVogDoc* m_pDoc = nullptr;
  void vLoad();
  void vStore() const;
};

class CRKbpImpSettingsDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 3026;
  static constexpr UINT kIdsKbpKeepMarks = 59401;
  static constexpr UINT kIdsKbpSendList = 59402;
  static constexpr UINT kIdsKbpDoNotAsk = 59403;
  CRKbpImpSettingsDlg(CRKbpImpSettings* pSettings, const CString& fileName, QWidget* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  CRKbpImpSettings* m_pSettings;
  CString m_sFileName;
};

// The scale the plan views propose for a snapshot of an area in an
// orientation (CVogView::nGetCameraScale). Without it the dialog keeps its scale.
class CRCameraScaleServices {
 public:
  static constexpr const char* kServiceName = "snapshot dialog <- plan views";
  virtual ~CRCameraScaleServices() = default;
  virtual int nProposeScale(const CGRect& area, int nOrientation) = 0;
};

class CRCameraDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 326;
  static constexpr int kIdPortrait = 1260;
  static constexpr int kIdLandscape = 1261;
  static constexpr int kIdScale = 1145;
  static constexpr int kIdOutputPrinter = 1455;
  static constexpr int kIdOutputFile = 2085;
  static constexpr UINT kCmdCamera = ID_CAMERA;
  // Texts of the controls.
  static constexpr UINT kIdsOrientation = 65527;
  static constexpr UINT kIdsPortrait = 65528;
  static constexpr UINT kIdsLandscape = 65529;
  static constexpr UINT kIdsScale = IDS_SCALE_PREFIX;
  static constexpr UINT kIdsOutput = IDS_OUTPUT;
  static constexpr UINT kIdsOutputPrinter = 65532;
  static constexpr UINT kIdsOutputFile = 65533;

  explicit CRCameraDlg(QWidget* pParent = nullptr);
  BOOL OnCommand(int nId) override;

  CGRect m_area;
  int m_nOrientation = 0;
  int m_nScale = 5;
  int m_nOutput = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  void vProposeScale();
  void vUpdateOutput();
};

// The deletion command's choice: the project's temporary folder (1) or every
// file below a typed folder (0).
class CRDelDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 229;
  static constexpr int kIdPath = 1000;
  static constexpr int kIdConfirm = 1036;
  static constexpr int kIdTemp = 1026;
  static constexpr int kIdFolder = 1027;

  explicit CRDelDlg(QWidget* pParent = nullptr);
  BOOL OnCommand(int nId) override;
  // A folder whose files may be deleted: not empty, absolute, and not the
  // root of a drive or of the file system.
  static bool bIsDeletableFolder(const CString& folder);

  CString m_sPath;
  int m_nConfirm = 1;
  int m_nMode = 1;
  int m_nChoice = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};

// Asked per file: Yes, Yes to all, No, or Cancel (stop).
class CRConfDelDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 279;
  static constexpr int kIdFile = 1227;
  static constexpr int kIdSecond = 1229;
  static constexpr int kIdYesToAll = 1223;
  static constexpr int kIdNo = 1225;

  explicit CRConfDelDlg(QWidget* pParent = nullptr);
  BOOL OnCommand(int nId) override;

  CString m_sFile;
  CString m_sSecond;
  int m_nSingleFile = 1;
  int m_nAnswer = 1;
  int m_nAll = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
};

// The modeless progress box of the deletion; Cancel only asks the command to stop.
class CRDelProc : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 280;
  static constexpr int kIdText = 1229;
  CRDelProc();
  BOOL Create();
  void vSetText(const CString& text);
  bool m_bCancelRequested = false;

 protected:
  void OnCancel() override;
};

// The elevation angle of the 3-D view in whole degrees.
class CRElevationDlg : public CDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 347;
  static constexpr int kIdAngle = 1309;
  explicit CRElevationDlg(QWidget* pParent = nullptr);
  int m_nAngle = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Repetition counts of the timing commands (0 to 32767).
class CRRedrawDlg : public CDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 244;
  static constexpr int kIdCount = 1059;
  explicit CRRedrawDlg(QWidget* pParent = nullptr);
  int m_nCount = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CRUpdateDlg : public CDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 272;
  static constexpr int kIdCount = 1061;
  static constexpr int kIdKind = 1183;
  explicit CRUpdateDlg(QWidget* pParent = nullptr);
  int m_nCount = 1;
  int m_nKind = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CREqualCantDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 502;
  static constexpr int kIdFirst = 1400;
  static constexpr int kIdSecond = 1496;
  static constexpr UINT kMenu = 288;
  static constexpr UINT kCommand = ID_EQUAL_CANTILEVER;
  explicit CREqualCantDlg(QWidget* pParent = nullptr);
  CString m_sFirst;
  double m_dSecond = 0.0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CParsedEdit* m_pFirst;
  CParsedEdit* m_pSecond;
};

class CRSmallSpanDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 992;
  static constexpr int kIdFirst = 1143;
  static constexpr int kIdSecond = 1091;
  static constexpr int kIdCheck = 1151;
  explicit CRSmallSpanDlg(CRCommon* pCommon, QWidget* pParent = nullptr);
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vUpdateEnabled();

  CRCommon* m_pCommon;
  CParsedEdit* m_pFirst;
  CParsedEdit* m_pSecond;
  QCheckBox* m_pCheck;
};
