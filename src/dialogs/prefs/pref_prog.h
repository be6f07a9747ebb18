// CRPrefProg: the program-settings page of the program preference sheet:
// undo (on/off and how many steps), numbered backup copies, autosave and the
// release whose file format projects are saved in.
//
// The undo values belong to the project's undo stack; backups and autosave
// to the main frame, which keeps them in the numbered settings 5/50 .. 5/56 of
// the program INI; the save-in version is the program INI's "SaveInVersion".
// The page itself never writes: its opener loads the values before the sheet
// runs (vLoadValues) and hands them back after OK (vApplyValues).
#pragma once

#include <vector>

#include "platform/service.h"
#include "widgets/prop_sheet.h"

class CParsedEdit;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLabel;

enum : UINT {
  IDS_PREF_PROG_CURRENT_VERSION = 65110,  // the version list's first entry (the current release)
  IDS_PREF_PROG_SAVE_VERSION = 65111,     // "%s": projects are now saved for that release
  IDS_PREF_PROG_CAPTION = 60500,          // the page's tab title
  IDS_PREF_PROG_LABELS = 60501,           // the controls' texts, "|"-separated
  IDS_PREF_SETTING_DAMAGED = IDS_STORED_SETTING_DAMAGED,
};

// The six values the page exchanges with the program, in the page's order.
struct CRProgValues {
  int bUndo = 1;
  int nUndoSteps = 10;
  int bBackups = 1;
  int bAutosave = 1;
  int nAutosaveMinutes = 3;
  int nBackups = 5;
};

// Where the values live while the program runs: the main frame keeps the
// backup and autosave values (and writes all six numbered settings when they
// are stored); the application knows every open project. Installed by the
// program's root; without it the values go straight to the numbered settings
// and the given project, and no other project learns of a new save-in version.
class CRProgSettingsLink {
 public:
  static constexpr const char* kServiceName = "program-settings page <- main frame";
  virtual ~CRProgSettingsLink() = default;
  virtual void vLoad(CRProgValues& values, CVogDoc* pDoc) = 0;
  virtual void vStore(const CRProgValues& values, CVogDoc* pDoc) = 0;
  virtual void vGetDocuments(std::vector<CVogDoc*>& docs) = 0;
};

// The program INI's save-in version (a version key); a value that is no whole
// number or names no release reads as 0 (the current release) and is told once.
int nGetSaveInVersion();
// Writes the key and lets every open project (and pDoc) take it for its next saves.
void vSetSaveInVersion(int nKey, CVogDoc* pDoc = nullptr);
// With an older release chosen, tells the user which one.
void vShowSaveInVersion();

class CRPrefProg : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 259;
  static constexpr int kIdUndo = 1036;
  static constexpr int kIdUndoSteps = 1000;
  static constexpr int kIdBackups = 1039;
  static constexpr int kIdBackupCount = 1002;
  static constexpr int kIdAutosave = 1040;
  static constexpr int kIdAutosaveMinutes = 1001;
  static constexpr int kIdVersion = 1780;
  static constexpr int kIdArchiveLink = 1272;
  // The ranges the page accepts.
  static constexpr int kMaxAutosaveMinutes = 60;
  static constexpr int kMaxBackups = 99;
  static constexpr int kMaxUndoSteps = 32767;  // the undo stack counts in 16 bits

  CRPrefProg();

  // Before the sheet runs: the values of the program and the project pDoc.
  // A stored value outside the page's range reads as its default and is told once.
  void vLoadValues(CVogDoc* pDoc);
  // After OK: the values to the program, the save-in version to the INI and
  // every open project, and the notice of an older release.
  void vApplyValues(CVogDoc* pDoc);

  BOOL OnInitDialog() override;

  CRProgValues m_values;
  int m_nVersion = 0;
  std::vector<int> m_arVersions;

  QCheckBox* m_pUndo;
  CParsedEdit* m_pUndoSteps;
  QCheckBox* m_pBackups;
  CParsedEdit* m_pBackupCount;
  QCheckBox* m_pAutosave;
  CParsedEdit* m_pAutosaveMinutes;
  QComboBox* m_pVersion;
  QLabel* m_pArchiveLink;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void vUpdateEnabling();
};
