// CRSendMailDlg: what the project mail sends. The project file alone or
// packed with its files (and the "tmp" folder), in the current or an older
// file version; a troubleshooting package beside it; or, instead, a viewer
// package with the trusses' PDF drawings of a folder. The mail command fills
// the members from section "Mail" of the program INI before the dialog runs
// and writes them back after OK (vReadMailKeys, vWriteMailKeys); the dialog
// itself reads and writes only "AdvancedMethod".
//
// The PDF folder keeps its letter case: on this file system another case
// names another folder.
#pragma once

#include <functional>

#include "platform/string_ids.h"
#include "widgets/dlg_help.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

enum : UINT {
  kIdsMailCaption = 62171,                  // the menu text of the mail command
  kIdsMailPdfCount = IDS_ATTACH_PDF_COUNT,  // "%d", "%d": drawings found, drawings expected
  kIdsMailCurrentVersion = 59891,
  kIdsMailOlderVersion = 59892,
  kIdsMailAttachments = 59893,
  kIdsMailFileOnly = 59894,
  kIdsMailWithFiles = 59895,
  kIdsMailWithTmp = 59896,
  kIdsMailTroubleshooting = 59897,
  kIdsMailDesignFolders = 59898,
  kIdsMailViewer = 59899,
  kIdsMailBackground = 59900,
  kIdsMailLayers = 59901,
  kIdsMailViewerLink = 59902,
  kIdsMailLocalFiles = 59903,
  kIdsMailLockTimber = 59904,
  kIdsMailVgz = 59905,
  kIdsMailLockPrinting = 59906,
  kIdsMailAutomation = 59907,
  kIdsMailPdfFolder = 59908,
  kIdsMailBrowse = 59909,
  kIdsMailDisplaySettings = 59910,
  kIdsMailPrintFirst = 59911,
};

class CRSendMailDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 993;
  static constexpr int kIdCurrentVersion = 1939;
  static constexpr int kIdOlderVersion = 1940;
  static constexpr int kIdVersionName = 1780;
  static constexpr int kIdFileOnly = 1941;
  static constexpr int kIdWithFiles = 1942;
  static constexpr int kIdWithTmp = 1943;
  static constexpr int kIdTroubleshooting = 1944;
  static constexpr int kIdDesignFolders = 1948;
  static constexpr int kIdAttachPdf = 2103;
  static constexpr int kIdPdfFolder = 3081;
  static constexpr int kIdBrowse = 1050;
  static constexpr int kIdViewer = 2053;
  static constexpr int kIdBackground = 2054;
  static constexpr int kIdLayers = 2055;
  static constexpr int kIdViewerLink = 2073;
  static constexpr int kIdLocalFiles = 2108;
  static constexpr int kIdLockTimber = 2109;
  static constexpr int kIdVgz = 2182;
  static constexpr int kIdProjectFlag = 2193;
  static constexpr int kIdAutomation = 2084;
  static constexpr int kIdDisplaySettings = 2071;
  static constexpr int kIdPrintFirst = 1272;
  static constexpr int kIdAttachmentsLabel = 1193;
  static constexpr int kIdPdfLabel = 1194;

  // sIni: the program INI, where "AdvancedMethod" of section "Mail" lives.
  explicit CRSendMailDlg(const CString& sIni, QWidget* pParent = nullptr);
  ~CRSendMailDlg() override;

  // The mail command's keys: section "Mail" and [PDF] "ViewerOutputPath"
  // (sPdfDefault when absent; its folder macros are the caller's to expand).
  void vReadMailKeys(const CString& sIni, const CString& sPdfDefault);
  void vWriteMailKeys(const CString& sIni) const;

  int m_nVersion = 0;  // 0 the current version, 1 an older one
  CString m_sVersionName;
  int m_nAttachment = 0;  // 0 the project file, 1 with its files, 2 with the "tmp" folder too
  int m_bTroubleshooting = 0;
  int m_bDesignFolders = 0;
  int m_bAttachPdf = 0;
  CString m_sPdfFolder;
  int m_bViewer = 0;
  int m_bBackground = 0;
  int m_bLayers = 0;
  int m_bViewerLink = 0;
  int m_bLocalFiles = 0;
  int m_bLockTimberAndPlates = 0;
  int m_bVgz = 1;
  int m_bProjectFlag = 0;  // the project's lock-printing flag
  // The project's 16-bit common setting 227: local design files cannot be sent.
  bool m_bLocalFilesBarred = false;
  // Set when the dialog ended through the print-first link (1272).
  bool m_bPrintFirst = false;

  // Counts the designed trusses whose PDF drawing lies in a folder, and all of them.
  std::function<void(const CString& sFolder, int& nFound, int& nExpected)> m_fnCountPdfs;
  // Edits the display settings the viewer package is saved with; the button is
  // disabled without it.
  std::function<void()> m_fnEditDisplaySettings;
  // Whether a printout can run before the mail; the link is disabled without it.
  bool m_bCanPrintFirst = false;

  // The enabling rules, each applied from the controls' current states.
  void vUpdateVersion();
  void vUpdateAttachment();
  void vUpdateTroubleshooting();
  void vUpdatePdf();
  void vUpdateViewer();
  void vShowPdfCount();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;

 private:
  void vTakeValues();
  void vBrowse();

  CString m_sIni;
  QRadioButton* m_pCurrent;
  QRadioButton* m_pOlder;
  QComboBox* m_pVersionName;
  QLabel* m_pAttachmentsLabel;
  QRadioButton* m_pFileOnly;
  QRadioButton* m_pWithFiles;
  QRadioButton* m_pWithTmp;
  QCheckBox* m_pTroubleshooting;
  QCheckBox* m_pDesignFolders;
  QCheckBox* m_pLocalFiles;
  QCheckBox* m_pLockTimber;
  QCheckBox* m_pVgz;
  QCheckBox* m_pViewer;
  QCheckBox* m_pBackground;
  QCheckBox* m_pLayers;
  QCheckBox* m_pViewerLink;
  QLabel* m_pPdfLabel;
  QCheckBox* m_pAttachPdf;
  QLineEdit* m_pPdfFolder;
  QAbstractButton* m_pBrowse = nullptr;
  QAbstractButton* m_pPrintFirst = nullptr;
  QAbstractButton* m_pDisplaySettings = nullptr;
  QCheckBox* m_pProjectFlag;
  QCheckBox* m_pAutomation;
};

// The dialog's title from the mail command's menu text: without "&", "..."
// and anything after a tab.
CString sMailDialogTitle(const CString& sMenuText);
