// CRDrawAlt: the display-settings sheet of the plan view. The show page
// switches the display items of the view's CRShowMode; the snap page edits the
// document's snap flags and pick box and the drawing grid. The caller loads the
// pages, runs the sheet and on OK applies what changed (vEditDisplaySettings).
#pragma once

#include <QDialog>
#include <vector>

#include "platform/types.h"

class CRShowMode;
class CVogView;
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSlider;
class QSpinBox;
class QTabWidget;

// A page that edits numbered items of a CRShowMode through bound members.
class CRShowVarPage : public QWidget {
  Q_OBJECT

 public:
  explicit CRShowVarPage(CRShowMode* pShowMode, QWidget* pParent = nullptr);
  // Loads the bound members from the display settings.
  void vLoadItems();
  // Writes every bound member that differs; sets the changed flag.
  void vStoreItems();
  bool bChanged = false;

 protected:
  void vBindItem(int nItem, int* pMember);
  CRShowMode* m_pShowMode;

 private:
  std::vector<std::pair<int, int*>> m_bindings;
};

class CRShowPage : public CRShowVarPage {
  Q_OBJECT

 public:
  static constexpr int kBoundItems = 50;
  explicit CRShowPage(CRShowMode* pShowMode, QWidget* pParent = nullptr);

  void OnInitDialog();
  void OnOK();
  // Enables the controls as the on/off items they depend on allow.
  void vUpdateEnabling();
  QCheckBox* pGetCheck(int nControlId) const;
  // Chooses the level shown (the radio group of item 37).
  void vSetLevel(int nLevel);

  int m_anItems[kBoundItems] = {};
  short m_nLevel = 0;   // item 37: 0, 1 or 2
  short m_nSymbol = 0;  // item 59: -20 to 20

 private:
  std::vector<std::pair<int, QCheckBox*>> m_checks;  // control id, check box
  QButtonGroup* m_pLevel = nullptr;
  QSlider* m_pSymbol = nullptr;
};

class CRSnapPage : public QWidget {
  Q_OBJECT

 public:
  explicit CRSnapPage(QWidget* pParent = nullptr);

  void vSetSnapFlags(WORD nFlags);
  WORD nGetSnapFlags() const;
  void OnInitDialog();
  void OnOK();
  bool bGridChanged() const;

  int m_abSnap[5] = {};
  int m_bHelpGeometry = 1;
  short m_nPickMode = 0;
  int m_nNoBox = 0;
  short m_nPercent = 1;
  int m_bGridOn = 0;
  int m_bGridLines = 0;
  double m_dOriginX = 0, m_dOriginY = 0;
  double m_dSpacingX = 600, m_dSpacingY = 600;
  int m_nMajorX = 1, m_nMajorY = 1;
  double m_dAngle = 0;
  bool m_bOpened = false;

 private:
  struct Grid {
    int bOn, bLines;
    double dOx, dOy, dSx, dSy;
    int nMx, nMy;
    double dAngle;
    bool operator==(const Grid&) const = default;
  };
  Grid GridValues() const;
  Grid m_gridAtOpen{};
  QCheckBox* m_apSnap[4] = {};
  QCheckBox* m_pHelp = nullptr;
  QCheckBox* m_pNoBox = nullptr;
  QSpinBox* m_pPercent = nullptr;
  QCheckBox* m_pGridOn = nullptr;
  QCheckBox* m_pGridLines = nullptr;
  QCheckBox* m_pSameSpacing = nullptr;
  QDoubleSpinBox* m_apReal[5] = {};  // origin x, y, spacing x, y, angle
  QSpinBox* m_apMajor[2] = {};
};

class CRDrawAlt : public QDialog {
  Q_OBJECT

 public:
  CRDrawAlt(const QString& sCaption, CRShowMode* pShowMode, QWidget* pParent = nullptr);
  // Shows the pages from nStartPage; accepted or not.
  bool bRun(int nStartPage);
  void accept() override;

  int nMode = 0;
  CRShowPage m_ShowPage;
  CRSnapPage m_SnapPage;

 private:
  QTabWidget* m_pTabs;
};

// The plan view's display settings through the sheet: loads it from the view
// and its document, runs it with fnRun (the modal run; tests answer it), and on
// OK applies what changed. True when the sheet was confirmed.
bool bEditDisplaySettings(CVogView& view, int nStartPage, bool (*fnRun)(CRDrawAlt&, int) = nullptr);
// The application's help-geometry flag the snap page shows.
int& nHelpGeometryFlag();
