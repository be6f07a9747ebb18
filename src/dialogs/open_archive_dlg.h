// CROpenArchiveDlg: chooses a project archive to open and edits the archive
// settings (section "OpenArchive" of the program INI). The name box lists,
// half a second after each change, the archives whose names begin with what
// was typed; a cut listing ends with a "more" item that lists them all. OK
// resolves the name to an archive (a full path, or "<name>.vgz", else
// "<name>.zip" in the archive folder) and writes the settings; button 1422
// writes the settings only. In settings-only mode the name box, its browse
// button and OK are disabled.
#pragma once

#include "services/project/project_archive.h"
#include "widgets/dlg_help.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;

enum : UINT {
  kIdsOpenArchiveCaption = 60000,
  kIdsOpenArchiveName = 60001,
  kIdsOpenArchiveFolder = 60002,
  kIdsOpenArchiveUnpack = 60003,
  kIdsOpenArchiveBackupOn = 60004,
  kIdsOpenArchiveBackupFolder = 60005,
  kIdsOpenArchiveReplaceBackup = 60006,
  kIdsOpenArchiveDeleteOriginal = 60007,
  kIdsOpenArchiveOnClose = 60008,
  kIdsOpenArchiveDeleteAfter = 60009,
  kIdsOpenArchiveConfirmFolder = 60010,
  kIdsOpenArchiveConfirmName = 60011,
  kIdsOpenArchiveSaveOnly = 60012,
  kIdsOpenArchiveOpen = 60013,
};

class CROpenArchiveDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 3111;
  static constexpr int kIdName = 2132;
  static constexpr int kIdBrowseArchive = 2139;
  static constexpr int kIdArchiveFolder = 1643;
  static constexpr int kIdBrowseArchiveFolder = 1648;
  static constexpr int kIdUnpackFolder = 1644;
  static constexpr int kIdBrowseUnpackFolder = 1649;
  static constexpr int kIdBackupOnOpen = 2133;
  static constexpr int kIdBackupFolder = 2134;
  static constexpr int kIdBrowseBackupFolder = 2135;
  static constexpr int kIdAutoDeleteBackup = 2150;
  static constexpr int kIdDeleteOriginal = 2136;
  static constexpr int kIdArchiveOnClose = 2137;
  static constexpr int kIdDeleteAfter = 2138;
  static constexpr int kIdConfirmFolder = 2188;
  static constexpr int kIdConfirmName = 2189;
  static constexpr int kIdSaveOnly = 1422;
  static constexpr int kIdSeparators[4] = {1916, 1917, 2092, 2168};
  static constexpr int kTimerMs = 500;

  // sIni: the program INI; sProjects: the projects folder; sArchiveDefault:
  // the archive folder when the INI names none.
  CROpenArchiveDlg(bool bSettingsOnly, const CString& sIni, const CString& sProjects, const CString& sArchiveDefault,
                   QWidget* pParent = nullptr);

  BOOL OnCommand(int nId) override;
  // Writes the settings without resolving a name and ends with OK.
  virtual void vSaveOnly();
  // The listing of the name box: limited (at most 101 entries, then the
  // "more" item) or all of them.
  void vListArchives(bool bLimited);
  // The "more" item chosen: everything is listed.
  void vChooseItem(int nIndex);
  // Enables the fields that depend on the backup check and the on-close list.
  void vUpdateControls();
  // The archive file dialog's start folder.
  CString sBrowseStartFolder() const;
  QComboBox* pNameBox() const { return m_pName; }

  CString m_sName;
  CString m_sArchiveFolder;
  CString m_sUnpackFolder;
  CString m_sBackupFolder;
  CString m_sArchivePath;
  bool m_bArchiveFound = false;
  bool m_bSettingsOnly;
  CString m_sTyped;
  int m_nEditSel = 0;
  int m_nLastCount = -1;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRArchiveSettings SettingsFromControls();

  CString m_sIni;
  CString m_sProjects;
  CString m_sArchiveDefault;
  bool m_bFilling = false;
  QComboBox* m_pName;
  QLineEdit* m_pArchiveFolder;
  QLineEdit* m_pUnpackFolder;
  QCheckBox* m_pBackupOnOpen;
  QLineEdit* m_pBackupFolder;
  QCheckBox* m_pAutoDeleteBackup;
  QCheckBox* m_pDeleteOriginal;
  QComboBox* m_pArchiveOnClose;
  QComboBox* m_pDeleteAfter;
  QCheckBox* m_pConfirmFolder;
  QCheckBox* m_pConfirmName;
  QTimer* m_pTimer;
};
