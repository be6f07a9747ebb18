// CRTrussDraw: the drawing-texts page of the truss property sheet: the seven
// text lines the design program prints on the truss drawing, the production
// date and the switch of the drawing texts. A text is written on OK only when
// the user changed it from what the page showed, to the selected trusses and
// the other trusses of their marks; a text the trusses differ on shows empty
// and stays each truss's own unless typed.
//
// In the truss preference sheet (m_bPrefMode) the page edits the project's
// defaults for those texts (project texts 7 to 13, common text 22, common
// 16-bit 11) and the design program's configuration for the project: the
// client configuration of the design code, the output language, two
// configuration switches, the text source, and the local copies of the
// design program's data files.
#pragma once

#include <array>

#include "dialogs/records/truss_draw_values.h"
#include "dialogs/truss_sheet/truss_page.h"
#include "model/common_settings.h"

class CRInsButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

enum : UINT {
  IDS_DRAW_FILL_CONFLICT = 63113,  // lines differ from the project's texts: replace them?
};

class CRTrussDraw : public CRTrussPage, public CRTrussDefaultsPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 266;
  static constexpr int kIdLine[kDrawTextLines] = {1701, 1702, 1703, 1704, 1705, 1706, 1707};
  static constexpr int kIdProdDate = 1708;
  static constexpr int kIdDrawTexts = 1709;
  static constexpr int kIdConfigOn = 1720;
  static constexpr int kIdConfig2 = 1721;
  static constexpr int kIdClientConfig = 1722;
  static constexpr int kIdLanguage = 1723;
  static constexpr int kIdTextSource0 = 1724;  // to 1726
  static constexpr int kIdTextSourceBox = 1727;
  static constexpr int kIdDeleteFiles = 1728;
  static constexpr int kIdFillFromProject = 1729;
  static constexpr int kIdInsertVariable = 1730;
  // The project settings of the preference mode.
  static constexpr int kShortTextSource = 323;
  static constexpr int kBoolTextSource = 27;
  static constexpr int kFirstProjectText = 7;
  // The design program's data files the project folder may hold copies of.
  static constexpr const char* kDataFiles[10] = {"EQF_.dat", "FAB_.dat", "MTLW.dat", "PC__.dat", "PH__.dat",
                                                 "PLMX.dat", "PROF.dat", "PW__.dat", "QUOT.dat", "VIRK.dat"};

  CRTrussDraw();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;
  LRESULT OnQuerySiblings(UINT nCode, LPARAM lParam) override;
  // Preference mode: command 1248 of the truss preference sheet.
  void vApplyToAllTrusses() override;

  // What the controls hold now, in the form of the shown texts.
  CRDrawTexts EditedTexts() const;
  // The text lines follow the switch: enabled while on, disabled while off,
  // left alone while indeterminate.
  void vUpdateLines();
  // Preference mode: the client configurations of the design code, then the languages.
  void vFillClientConfigs(int nCode);
  void vFillLanguages();
  // At least one of the data files is in the project folder.
  bool bHasLocalDataFiles() const;
  void vOnDeleteDataFiles();
  // The project texts into the lines that are empty or differ (asked first when one differs).
  void vOnFillFromProject();

  std::array<QLineEdit*, kDrawTextLines + 1> m_pTexts;  // the lines, then the production date
  QCheckBox* m_pDrawTexts;
  QCheckBox* m_pConfigOn;
  QCheckBox* m_pConfig2;
  QComboBox* m_pClientConfig;
  QComboBox* m_pLanguage;
  std::array<QRadioButton*, 3> m_pTextSource;
  QCheckBox* m_pTextSourceBox;
  QPushButton* m_pDeleteFiles;
  QPushButton* m_pFillFromProject;
  CRInsButton* m_pInsert;  // a "%" into the text line last edited
  QWidget* m_pConfigGroup;
  bool m_bPrefMode = false;  // set by the truss preference sheet before the page is shown
  short m_nClientConfig = 0;
  short m_nTextSource = 0;

 private:
  void vAnnounceConfig();
  CRDrawTexts m_start;
};
