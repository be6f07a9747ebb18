// CRDrawAlt: the display-settings sheet. In plan mode it shows the show page
// (the display items of the view's CRShowMode), the snap page (snap flags,
// pick box and drawing grid), the colour page and the joist-product page; in
// 3-D mode the joist-product page with its show switch only. The caller loads
// the pages, runs the sheet and on OK applies what changed
// (bEditDisplaySettings for the plan view).
#pragma once

#include <functional>
#include <tuple>
#include <vector>

#include "model/command_ids.h"
#include "platform/string_ids.h"
#include "platform/types.h"
#include "widgets/prop_sheet.h"

class CRCommon;
class CRShowMode;
class CVogView;
class QButtonGroup;
class QSlider;
class QTreeWidget;

// A page that edits numbered items of a CRShowMode through bound members.
class CRShowVarPage : public CRPropPage {
  Q_OBJECT

 public:
  CRShowVarPage(CRShowMode* pShowMode, UINT nIDTemplate);
  // Loads the bound members from the display settings.
  void vLoadItems();
  // Writes every bound member that differs; sets the changed flag.
  void vStoreItems();

  BOOL OnInitDialog() override;
  void OnOK() override;

  bool bChanged = false;

 protected:
  // The member shows item nItem; with a control id the check box of that id edits it.
  void vBindItem(int nItem, int* pMember, int nControlId = 0);
  void DoDataExchange(CDataExchange* pDX) override;

  CRShowMode* m_pShowMode;

 private:
  std::vector<std::tuple<int, int*, int>> m_bindings;  // item, member, control
};

class CRShowPage : public CRShowVarPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 241;
  static constexpr int kBoundItems = 50;
  static constexpr int kIdSymbolSlider = 1988;
  static constexpr int kIdGroupMarks = 2065;
  // The radio buttons of the item-37 choice (0, 1, 2).
  static constexpr int kIdLevelFirst = 1468;

  // pCommon: the project's common settings (on/off setting 19 and the
  // 16-bit setting 100 the page reads); may be null.
  explicit CRShowPage(CRShowMode* pShowMode, CRCommon* pCommon = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Enables the controls as the on/off items they depend on allow.
  void vUpdateEnabling();

  int m_anItems[kBoundItems] = {};
  short m_nLevel = 0;  // item 37: 0, 1 or 2
  int m_bGroupMarks = 0;
  BYTE m_bFullMarksAllowed = 0;  // common 16-bit setting 100 is not 0

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CRCommon* m_pCommon;
  QButtonGroup* m_pLevel = nullptr;
  QSlider* m_pSymbol = nullptr;
};

class CRSnapPage : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 237;
  static constexpr int kIdSameSpacing = 1328;

  CRSnapPage();

  void vSetSnapFlags(WORD nFlags);
  WORD nGetSnapFlags() const;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Any of the nine grid values differs from when the page opened; a page
  // never opened counts as unchanged.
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

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  struct Grid {
    int bOn, bLines;
    double dOx, dOy, dSx, dSy;
    int nMx, nMy;
    double dAngle;
    bool operator==(const Grid&) const = default;
  };
  Grid GridValues() const;
  void vApplySameSpacing();

  Grid m_gridAtOpen{};
  bool m_bOpened = false;
};

// The colour page: the 37 drawing colours of the colour table and option flag 0.
class CRShowColor : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 403;
  static constexpr int kIdList = 1378;
  static constexpr int kIdReset = 1365;
  static constexpr int kIdResetAll = 1377;
  static constexpr int kIdChoose = 1379;
  static constexpr int kIdOption = 1487;
  // The column titles ("name|value"); the name of colour n is this id + n.
  static constexpr UINT kIdsColumns = 64251;

  // The colour chooser: the initial colour in, the chosen one out; false on Cancel.
  using FnChooseColor = std::function<bool(COLORREF& color, COLORREF* pCustomColors)>;
  static void vSetColorChooser(FnChooseColor fn);

  CRShowColor();

  BOOL OnInitDialog() override;
  void OnOK() override;
  // A click on one of the page's buttons.
  void vOnButton(int nId);
  void vChooseColor();
  void vUpdateResetAll();
  // The selected row (-1 none), and the colour number and value of a row.
  int nGetSelectedRow() const;
  void vSelectRow(int nRow);
  int nGetRowColor(int nRow) const;
  COLORREF nGetRowValue(int nRow) const;

  bool bChanged = false;

 private:
  void vSetRowValue(int nRow, COLORREF value);
  void vOnSelectionChanged();

  QTreeWidget* m_pList = nullptr;
};

// The joist-product page: show-mode item 57, the cassette export switches
// and option flags 15 to 19.
class CRShowKronfelt : public CRShowVarPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3018;
  static constexpr int kIdShow = 1976;
  static constexpr int kIdExportGroup = 2180;
  static constexpr int kIdIncludeDim = 2125;
  static constexpr int kIdIncludeInfo = 2126;
  static constexpr int kIdIncludeProfiles = 2171;
  static constexpr int kIdFirstOption = 2175;  // 2175 to 2179: options 15 to 19

  explicit CRShowKronfelt(CRShowMode* pShowMode);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vUpdateControls();
  void vHideExportControls();

  int m_bShowJoists = 1;
  int m_bIncludeDim = 0;
  int m_bIncludeProfiles = 0;
  int m_bIncludeInfo = 0;
  bool m_bPageChanged = false;
  bool m_b3D = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void vEnableControls();
};

class CRDrawAlt : public CRPropertySheet {
  Q_OBJECT

 public:
  // The command whose menu text is the plan sheet's caption.
  static constexpr UINT kIdCaptionCommand = ID_DISPLAY_SETTINGS;
  static constexpr UINT kIdsJoistPage = IDS_JOIST_PRODUCTS;

  CRDrawAlt(const CString& caption, CRShowMode* pShowMode, CRCommon* pCommon = nullptr);
  // Adds the pages of the mode, then runs the sheet.
  int DoModal() override;
  // Opens on that page (-1: the page the last sheet was left on).
  void vOpenOnPage(int nPage);

  int nMode = 0;  // 0 plan, 1 3-D
  CRShowPage m_ShowPage;
  CRSnapPage m_SnapPage;
  CRShowColor m_ColorPage;
  CRShowKronfelt m_KronfeltPage;

 private:
  bool m_bPagesAdded = false;
};

// The plan view's display settings through the sheet: loads it from the view
// and its document, runs it on the page asked for (-1: the last one) and on OK
// applies what changed. True when the sheet was confirmed.
bool bEditDisplaySettings(CVogView& view, int nStartPage);
// The application's help-geometry flag the snap page shows.
int& nHelpGeometryFlag();
