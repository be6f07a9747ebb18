// CRNewDlg: the name and folder of a new project and the template it starts
// from. Typing the project name fills the folder name (in lower case) until
// the folder name is edited by hand; the project folder is the base folder
// and the folder name. OK creates the project folder, asks before replacing an
// existing project file, asks for the template and stores the start-up
// choices (input-tool link, imported settings, archiving new projects).
//
// In save-as mode (the project saved as a new project) no template is asked,
// and check 1230 takes the place of the start-up choices.
#pragma once

#include <functional>

#include "platform/string_ids.h"
#include "widgets/dlg_help.h"

class CParsedEdit;
class QCheckBox;
class QLabel;

// Catalogue ids of the new-project dialog.
enum : UINT {
  kIdsNewCaption = 59870,
  kIdsNewProjectName = 59871,
  kIdsNewFolderName = 59872,
  kIdsNewProjectFolder = 59873,
  kIdsNewBrowse = 59874,
  kIdsNewInputTool = 59875,
  kIdsNewImportSettings = 59876,
  kIdsNewAutoArchive = 59877,
  kIdsNewWithDesignFiles = 59878,
  kIdsNameEmpty = 59879,             // "%s": the field's label
  kIdsFolderAbsolute = 59880,        // "%s": the folder name
  kIdsNameDotPart = 59881,           // "%s"
  kIdsNameBadCharacter = 59882,      // "%s"
  kIdsProjectNameSeparator = 59883,  // "%s"
  kIdsFolderNotCreated = 59884,      // "%s": the project folder
  kIdsProjectExists = 62400,         // name, folder, size, year, month, day, hour, minute
  kIdsProjectExistsQuestion = 62401,
  kIdsNameTooLong = 62403,    // "%d": the longest name
  kIdsFolderTooLong = 62404,  // "%d"
  kIdsNameCaption = IDS_PROJECT_NAME,
  kIdsSaveAsNewCaption = 62421,
  kIdsTemplateFilter = IDS_FILTER_TEMPLATES,  // its last three characters are the template extension
  kIdsTemplateDialogFilter = IDS_FILTER_TEMPLATE_FILES,
  kIdsTemplateDialogTitle = IDS_CHOOSE_TEMPLATE_TITLE,
  kIdsInputToolNo = IDS_NO,
  kIdsInputToolYes = IDS_YES,
  kIdsMakeDefaultFolder = 65418,
};

class CRNewDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 242;
  static constexpr int kIdBrowse = 1050;
  static constexpr int kIdProjectName = 1053;
  static constexpr int kIdProjectFolder = 1054;
  static constexpr int kIdFolderName = 1055;
  static constexpr int kIdInputTool = 1142;
  static constexpr int kIdWithDesignFiles = 1230;
  static constexpr int kIdImportSettings = 1928;
  static constexpr int kIdAutoArchive = 2137;

  explicit CRNewDlg(QWidget* pParent = nullptr);
  ~CRNewDlg() override;

  // In: the base folder in m_sProjectFolder, the names empty. Out after OK:
  // the names, the new project's folder, the base folder and the template.
  CString m_sProjectName;
  CString m_sFolderName;
  CString m_sProjectFolder;
  CString m_sBaseFolder;
  CString m_sTemplatePath;
  int m_bWithDesignFiles = 0;
  int m_bImportSettings = 0;
  int m_bAutoArchive = 0;
  // Set by the caller before the run.
  int m_bSaveAsMode = 0;
  int m_bDesignLocked = 0;
  bool m_bHideInputTool = false;  // a program variant without the input tool
  int m_bFolderEdited = 0;
  int m_bMakeDefaultFolder = 0;
  short m_nMaxLength = 260;
  // Brings the window of an open project of that path to the top; true when
  // there was one (the dialog then ends with Cancel).
  std::function<bool(const CString& sPath)> m_fnActivateOpenDocument;

  // The project file the names lead to: folder, "\", name and the project extension.
  CString sGetProjectPath() const;
  void OnChangeProjectName();
  void OnChangeFolderName();
  void OnBrowse();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;

 private:
  // A name's fault told to the user with the focus on its field; false when there is one.
  bool bCheckNames();
  bool bChooseTemplate();
  void vStoreChoices();
  void vSetFolderText(const CString& text);
  void vShowProjectFolder();
  void vFocus(int nId);

  CParsedEdit* m_pProjectName;
  CParsedEdit* m_pFolderName;
  QLabel* m_pProjectFolder;
  QCheckBox* m_pInputTool;
  QCheckBox* m_pImportSettings;
  QCheckBox* m_pAutoArchive;
  QCheckBox* m_pWithDesignFiles;
  bool m_bShowingFolder = false;
};
