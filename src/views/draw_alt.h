// CRDrawAlt: the display-settings sheet. In plan mode it shows the show page
// (the display items of the view's CRShowMode), the snap page (snap flags,
// pick box and drawing grid), the colour page and the joist-product page; in
// 3-D mode the 3-D page, the texture and light pages (both apply at once and
// restore on Cancel) and the joist-product page with its show switch only.
// The caller loads
// the pages, runs the sheet and on OK applies what changed
// (bEditDisplaySettings for the plan view).
#pragma once

#include <functional>
#include <tuple>
#include <vector>

#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/string_ids.h"
#include "platform/types.h"
#include "widgets/prop_sheet.h"

class CRCommon;
class CRShowMode;
class CVogDoc;
class CVogView;
class QBoxLayout;
class QButtonGroup;
class QGridLayout;
class QSlider;
class QTreeWidget;

// The check box of one display item: its control id, the item, its label.
struct CRShowItemCheck {
  int nControl;
  int nItem;
  const char* pszLabel;
};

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
  // A check box for each of the nCount checks, three to a row of pGrid, each
  // bound to its item through anItems[i]; a click on any runs onClick.
  void vAddItemChecks(QGridLayout* pGrid, const CRShowItemCheck* pChecks, int nCount, int* anItems,
                      const std::function<void()>& onClick);
  // The "Level shown" group added to pLayout: the radio buttons All, Level 1
  // and Level 2 with the ids from nIdFirst, as buttons 0 to 2 of the answer.
  QButtonGroup* pAddLevelChoice(QBoxLayout* pLayout, int nIdFirst);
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

// The 3-D page: what the 3-D view shows, the project's 3-D model switches,
// the animation and the hover highlight. The caller loads the roof offset
// (common real 29), the level choice, the pause and the hover flag before
// the run and takes them back after OK.
class CRShow3DPage : public CRShowVarPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 345;
  static constexpr int kBoundItems = 19;
  static constexpr int kIdRoofOffset = 1315;
  static constexpr int kIdLevelFirst = 1468;  // to 1470
  static constexpr int kIdPauseSlider = 1695;
  static constexpr int kIdHover = 1528;
  static constexpr int kIdNoOption10 = 1513;
  static constexpr int kIdOption9 = 1980;
  static constexpr int kIdScaleSlider = 2114;
  static constexpr int kIdStepsSlider = 1526;
  static constexpr int kIdMembersFromDesign = 1357;  // common 16-bit 192
  static constexpr int kIdCamber = 1563;             // common 16-bit 193
  static constexpr int kIdPlates = 1702;             // common 16-bit 194
  static constexpr int kIdSetting277 = 1986;         // common 16-bit 277
  static constexpr int kIdBool1 = 1965;              // common on/off 1
  // The project's common settings the page edits.
  static constexpr int kCommonRoofOffset = 29;

  CRShow3DPage(CRShowMode* pShowMode, CVogDoc* pDoc);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vUpdateEnabling();

  // The slider positions of the scale factors 1/10 ... 1/2, 1, 2 ... 10: the
  // first within 0.001, else 9 (the factor 1); and back (1 outside 0 to 18).
  static int nScaleIndex(double dFactor);
  static double dScaleFactor(int nIndex);
  // The animation pause (ms) as the slider shows it, and back.
  static int nPauseToSlider(int nPause);
  static int nSliderToPause(int nPosition);

  int m_anItems[kBoundItems] = {};
  double m_dRoofOffset = 0;
  short m_nLevel = 0;
  int m_nPause = 250;
  int m_bHover = 0;

 private:
  CVogDoc* m_pDoc;
  QButtonGroup* m_pLevel = nullptr;
  QSlider* m_pScale = nullptr;
  QSlider* m_pSteps = nullptr;
  QSlider* m_pPause = nullptr;
};

// The texture page: the picture each textured surface uses, the transparency
// and the two plain colours. It applies every change at once (the 3-D view
// shows it) and gives the values back on Cancel.
class CRShowTexture : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 348;
  static constexpr int kIdTransparency = 1977;
  static constexpr int kIdColour1 = 1480;
  static constexpr int kIdColour1Rule = 1797;
  static constexpr int kIdColour2 = 1995;
  static constexpr int kIdColour2Rule = 1994;
  static constexpr int kCommonColour1On = 272;
  static constexpr int kCommonColour2On = 282;
  // The text item that chooses no picture.
  static constexpr UINT kIdsNoTexture = IDS_NOT_PRINTED;

  struct CBinding {
    int nCombo;
    int nCommonText;
    const char* pszPattern;
  };
  static const CBinding kBindings[12];

  // fnRefresh: the 3-D view takes the live values (reloads its textures).
  CRShowTexture(CVogDoc* pDoc, std::function<void()> fnRefresh);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  // A combo's selection changed: every binding takes its combo's text.
  void vOnComboChanged();
  void vOnTransparency(int nPosition);
  // A click on a colour button or its check box (1 the first pair, 2 the second).
  void vOnColour(int nPair);

  bool bChanged = false;

 private:
  void vRefresh();
  CVogDoc* m_pDoc;
  std::function<void()> m_fnRefresh;
  CString m_asOpen[12];
  int m_nTransparencyOpen = 0, m_nColour1OnOpen = 0, m_nColour2OnOpen = 0;
  COLORREF m_crColour1Open = 0, m_crColour2Open = 0;
  bool m_bOpened = false;
};

// The light page: background level, compass angle and height of the 3-D
// view's light, with two presets. It applies (and saves) the light at the end
// of every drag and preset, and puts the values it opened with back on Cancel.
class CRShowLight : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 589;
  static constexpr int kIdPreset0 = 1026;  // to 1028
  static constexpr int kIdPicture0 = 1048;
  static constexpr int kIdPicture1 = 1051;
  static constexpr int kIdBackground = 1687;
  static constexpr int kIdCompass = 1688;
  static constexpr int kIdHeight = 1091;

  // fnRefresh: the 3-D view draws itself anew.
  explicit CRShowLight(std::function<void()> fnRefresh);

  BOOL OnInitDialog() override;
  // Also the apply step: the sliders into the light settings, which are saved.
  void OnOK() override;
  void OnCancel() override;
  void vOnPreset(int nPreset);
  // The end of a drag of one of the sliders.
  void vOnSliderReleased(int nId);

  int m_nBackground = 0, m_nCompass = 0, m_nHeight = 0;
  int m_nPreset = 2;

 private:
  std::function<void()> m_fnRefresh;
  float m_afOpen[3] = {0, 0, 0};
  QButtonGroup* m_pPresets = nullptr;
};

class CRDrawAlt : public CRPropertySheet {
  Q_OBJECT

 public:
  // The command whose menu text is the plan sheet's caption.
  static constexpr UINT kIdCaptionCommand = ID_DISPLAY_SETTINGS;
  static constexpr UINT kIdsJoistPage = IDS_JOIST_PRODUCTS;

  CRDrawAlt(const CString& caption, CRShowMode* pShowMode, CRCommon* pCommon = nullptr, CVogDoc* pDoc = nullptr,
            std::function<void()> fnRefresh3D = {});
  // Adds the pages of the mode, then runs the sheet.
  int DoModal() override;
  // Opens on that page (-1: the page the last sheet was left on).
  void vOpenOnPage(int nPage);

  int nMode = 0;  // 0 plan, 1 3-D
  CRShowPage m_ShowPage;
  CRSnapPage m_SnapPage;
  CRShowColor m_ColorPage;
  CRShowKronfelt m_KronfeltPage;
  CRShow3DPage m_3DPage;
  CRShowTexture m_TexturePage;
  CRShowLight m_LightPage;

 private:
  bool m_bPagesAdded = false;
};

// The plan view's display settings through the sheet: loads it from the view
// and its document, runs it on the page asked for (-1: the last one) and on OK
// applies what changed. True when the sheet was confirmed.
bool bEditDisplaySettings(CVogView& view, int nStartPage);
// The application's help-geometry flag the snap page shows.
int& nHelpGeometryFlag();

// What the 3-D view hands the sheet and takes back.
struct CR3DDisplayValues {
  int nPause = 250;  // the animation pause, ms
  bool bHover = false;
  bool bChanged = false;  // out: something the picture shows changed
};
// The 3-D view's display settings through the sheet in 3-D mode: loads the
// 3-D page from the project and the values, runs the sheet and on OK stores
// them (the pause also as "AnimatePause" of the program INI). fnRefresh makes
// the view take the live values of the texture and light pages. True on OK.
// The sheet's caption is the display-settings command's unless one is given.
bool bEdit3DDisplaySettings(CRShowMode& show, CVogDoc* pDoc, CR3DDisplayValues& values,
                            const std::function<void()>& fnRefresh, const CString& sCaption = CString());
