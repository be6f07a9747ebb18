// Archiving and restoring whole project folders: CRArchiveProjectsDlg chooses
// the projects (archiving: folders of the projects folder; restoring: ".zip"
// files of the archive folder), CRArchiveConflict asks what to do with a name
// that exists already, and vRunArchiveProjects runs the chosen names with a
// progress window that can cancel.
#pragma once

#include <vector>

#include "platform/string_ids.h"
#include "services/project/archive_projects.h"
#include "services/project/open_preview.h"
#include "widgets/dlg_help.h"

class CRPreviewFrames;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

enum : UINT {
  kIdsArchiveColumnName = 64793,
  kIdsArchiveColumnDate = 64794,
  kIdsArchiveWithTmp = 64780,
  kIdsArchiveDeleteOriginals = 64781,
  kIdsArchiveCheckAll = 64782,
  kIdsArchiveFrom = 64783,
  kIdsArchiveTo = 64784,
  kIdsConflictOverwrite = 64785,
  kIdsConflictSkip = 64786,
  kIdsConflictRename = IDS_USE_ANOTHER_NAME,
  kIdsConflictForAll = 64959,
};

class CRArchiveProjectsDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 583;
  static constexpr int kIdFrom = 1643;
  static constexpr int kIdTo = 1644;
  static constexpr int kIdList = 1645;
  static constexpr int kIdWithTmp = 1646;
  static constexpr int kIdDeleteOriginals = 1647;
  static constexpr int kIdBrowseFrom = 1648;
  static constexpr int kIdBrowseTo = 1649;
  static constexpr int kIdCheckAll = 1659;
  static constexpr int kIdPreview = 1650;

  // The projects and archive folders; bIsOpen tells whether a project folder
  // is that of an open project (which cannot be chosen).
  CRArchiveProjectsDlg(bool bArchiveMode, const CString& sProjects, const CString& sArchive,
                       std::function<bool(const CString&)> bIsOpen, QWidget* pParent = nullptr);

  const std::vector<CString>& pGetChosen() const { return m_lsChosen; }
  // Checks or unchecks an item by name, as a click does; false when it could not be checked.
  bool bCheck(const CString& sName, bool bCheck);
  void vFillList();
  // Archiving: the project folder of the current item previewed (its first picture).
  void vPreviewItem(const CString& sName);
  const CRProjectPreview& GetPreview() const { return m_preview; }

  bool m_bArchiveMode;
  CString m_sFromFolder;
  CString m_sToFolder;
  bool m_bWithTmp = false;
  bool m_bDeleteOriginals = false;

 public:
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vUpdateOk();
  void vOnItemChanged(void* pItem);

  std::function<bool(const CString&)> m_bIsOpen;
  std::vector<CString> m_lsChosen;
  bool m_bFilling = false;
  QLineEdit* m_pFrom;
  QLineEdit* m_pTo;
  QCheckBox* m_pWithTmp;
  QCheckBox* m_pDeleteOriginals;
  QTreeWidget* m_pList;
  CRProjectPreview m_preview;
  CRPreviewFrames* m_pPreviewArea;
};

class CRArchiveConflict : public CDialog {
 public:
  static constexpr UINT kTemplate = 585;
  static constexpr int kIdOverwrite = 1653;
  static constexpr int kIdSkip = 1654;
  static constexpr int kIdRename = 1655;
  static constexpr int kIdNewName = 1656;
  static constexpr int kIdForAll = 1657;
  static constexpr int kIdText = 1658;

  explicit CRArchiveConflict(const CString& sName, QWidget* pParent = nullptr);
  CString sGetNewName() const { return m_sNewName; }
  CRConflictAnswer Answer() const;

  int m_nChoice = 0;
  bool m_bForAll = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vTakeChoice();

  CString m_sName;
  CString m_sNewName;
  QRadioButton* m_pChoices[3];
  QLineEdit* m_pNewName;
  QCheckBox* m_pForAll;
  QLabel* m_pText;
};

// Runs the chosen names with a progress window; answers the number done.
int nRunArchiveProjects(bool bArchiveMode, const CString& sSource, const CString& sTarget,
                        const std::vector<CString>& arNames, bool bDeleteOriginals, bool bWithTmp,
                        QWidget* pParent = nullptr);
