/*
 * Builds the display settings sheet and moves its values between the controls and the settings
 * behind them. Pages edit copies held in members or list rows, and OK writes them back, so Cancel
 * drops the edits. The show, colour and joist pages reach their own storage, while
 * bEditDisplaySettings fills the level, snap and grid values before the modal run and stores them
 * after it. Change flags gathered by the pages then decide whether the project is recalculated and
 * the view redrawn. The sheet's nMode selects plan or 3-D pages when it first opens.
 */
#include "views/draw_alt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "document/common.h"
#include "document/numbered_settings.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/grid.h"
#include "model/pick_snap.h"
#include "model/show_mode.h"
#include "platform/ini.h"
#include "platform/qt/ddx.h"
#include "util/format.h"
#include "views/page_controls.h"
#include "views/vogview.h"
#include "widgets/menus.h"
#include "widgets/parsed_edit.h"

namespace {

QString ToQ(const CString& s) { return sPageText(s); }
QCheckBox* pAddCheck(QWidget* pPage, int nId, const char* pszText) { return pAddPageCheck(pPage, nId, pszText); }
void vEnable(const QWidget* pPage, int nId, bool bEnable) { vEnablePageControl(pPage, nId, bEnable); }
bool bChecked(const QWidget* pPage, int nId) { return bPageControlChecked(pPage, nId); }

// The show page's check boxes: control id, display item, label.
constexpr CRShowItemCheck kShowChecks[CRShowPage::kBoundItems] = {
    {1044, 0, "Help geometry"},
    {1043, 1, "Wall outer lines"},
    {1042, 2, "Wall support lines"},
    {1045, 3, "Wall reference lines"},
    {1082, 4, "Dimension lines"},
    {1046, 5, "Truss direction"},
    {1049, 6, "Trusses"},
    {1052, 7, "Roof surfaces"},
    {1098, 8, "Truss centre lines"},
    {1104, 9, "Slope arrows"},
    {1133, 10, "Truss marks"},
    {1171, 11, "Truss c/c bands"},
    {1170, 12, "Roof planes"},
    {1181, 13, "Texts"},
    {1084, 15, "Wall openings"},
    {1106, 16, "Roof pitch"},
    {1086, 17, "Wall end details"},
    {1221, 18, "Roof surfaces dashed"},
    {1353, 26, "All layers"},
    {1399, 28, "Support marks"},
    {1404, 29, "Recalculate on change"},
    {1421, 31, "Truss pass 5"},
    {1443, 32, "Metal work"},
    {1446, 33, "Top chord joints"},
    {1447, 34, "Bottom chord joints"},
    {1448, 35, "Top chord splices"},
    {1449, 36, "Bottom chord splices"},
    {1472, 38, "Braces"},
    {1481, 39, "All brace types"},
    {1490, 40, "Openings"},
    {1509, 41, "Virtual roof planes"},
    {1527, 42, "Truss details"},
    {1550, 43, "Truss end pieces"},
    {1578, 44, "Drawing objects"},
    {1605, 45, "Own style of type 2"},
    {1628, 46, "All group marks"},
    {1642, 47, "Chord outlines"},
    {1718, 48, "Centre lines of 2/2"},
    {1719, 49, "Centre lines of 5"},
    {1794, 50, "Module lines"},
    {1779, 51, "Ceilings"},
    {1436, 52, "Full truss marks"},
    {1797, 53, "Colour by kind"},
    {1921, 54, "Background"},
    {1930, 55, "Trusses standard"},
    {1931, 56, "Trusses as outlines"},
    {2104, 60, "Load areas"},
    {2115, 61, "Load-area data"},
    {2173, 62, "3-D drawing objects"},
    {2174, 63, "Crossing marks"},
};

// Controls that need item 6 (trusses) on.
constexpr int kNeedTrusses[] = {1098, 1133, 1171, 1399, 1446, 1447, 1448, 1449, 1550, 1605, 1642, 1718, 1719, 1797};
// Controls that show their item but cannot change it.
constexpr int kAlwaysDisabled[] = {1404, 1421, 1527};

// The snap page's controls.
constexpr int kSnapChecks[4] = {1020, 1019, 1018, 1105};
constexpr int kIdHelpGeometry = 1516;
constexpr int kIdNoBox = 1021;
constexpr int kIdPercent = 1017;
constexpr int kIdPercentLabel = 1034;
constexpr int kIdGridOn = 1151;
constexpr int kIdGridLines = 1716;
constexpr int kIdOriginX = 1637, kIdOriginY = 1638, kIdSpacingX = 1639, kIdSpacingY = 1640;
constexpr int kIdMajorX = 1635, kIdMajorY = 1636;
constexpr int kIdAngle = 1090;

// The sheet's page is remembered for the whole program run.
short g_nLastPage = 0;

// The platform's colour chooser with the table's custom colours.
bool bChooseColorOnScreen(COLORREF& color, COLORREF* pCustom) {
  // Qt keeps one set of custom colours for the whole program, so the table's colours are loaded
  // into it before the dialog opens.
  for (int i = 0; i < kCustomColorCount; ++i)
    QColorDialog::setCustomColor(i, QColor(GetRValue(pCustom[i]), GetGValue(pCustom[i]), GetBValue(pCustom[i])));
  const QColor chosen = QColorDialog::getColor(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
  // Copied back before the result is tested, so custom colours defined in the dialog are kept even
  // when it is cancelled.
  for (int i = 0; i < kCustomColorCount; ++i) {
    const QColor c = QColorDialog::customColor(i);
    pCustom[i] = RGB(c.red(), c.green(), c.blue());
  }
  // getColor returns an invalid colour on Cancel; color then keeps its old value.
  if (!chosen.isValid()) return false;
  color = RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

// Another chooser installed (tests), else the platform's.
CRShowColor::FnChooseColor& ColorChooser() {
  // Empty until vSetColorChooser fills it; vChooseColor tests for that and falls back to
  // bChooseColorOnScreen.
  static CRShowColor::FnChooseColor fn;
  return fn;
}

}  // namespace

// Returns a reference so that callers can also assign to it. The value starts as on and lasts for
// the program run; it is not stored with the project.
int& nHelpGeometryFlag() {
  static int s_nHelp = 1;
  return s_nHelp;
}

// --- CRShowVarPage ---------------------------------------------------------------

CRShowVarPage::CRShowVarPage(CRShowMode* pShowMode, UINT nIDTemplate)
    : CRPropPage(nIDTemplate), m_pShowMode(pShowMode) {}

// Keeps the address of the caller's int, which must therefore live as long as the page. A control
// id of 0 binds an item that has no check box.
void CRShowVarPage::vBindItem(int nItem, int* pMember, int nControlId) {
  m_bindings.emplace_back(nItem, pMember, nControlId);
}

// anItems must have room for nCount values and must outlive the page, as their addresses are
// bound. The boxes fill three columns row by row: index 7 lands in row 2, column 1. onClick hangs
// on clicked, which Qt sends for user clicks but not for setChecked, so loading the page does not
// run it.
void CRShowVarPage::vAddItemChecks(QGridLayout* pGrid, const CRShowItemCheck* pChecks, int nCount, int* anItems,
                                   const std::function<void()>& onClick) {
  for (int i = 0; i < nCount; ++i) {
    const CRShowItemCheck& c = pChecks[i];
    QCheckBox* pCheck = pAddPageCheck(this, c.nControl, c.pszLabel);
    pGrid->addWidget(pCheck, i / 3, i % 3);
    vBindItem(c.nItem, &anItems[i], c.nControl);
    connect(pCheck, &QCheckBox::clicked, this, onClick);
  }
}

// Within the group the button ids are the level values 0 to 2, so checkedId can be stored as the
// level directly; the control ids count separately from nIdFirst.
QButtonGroup* CRShowVarPage::pAddLevelChoice(QBoxLayout* pLayout, int nIdFirst) {
  auto* pLevels = new QGroupBox("Level shown", this);
  auto* pLevelLayout = new QHBoxLayout(pLevels);
  auto* pChoice = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    auto* pRadio = new QRadioButton(k == 0 ? "All" : QString("Level %1").arg(k), pLevels);
    vSetDlgCtrlId(pRadio, nIdFirst + k);
    pChoice->addButton(pRadio, k);
    pLevelLayout->addWidget(pRadio);
  }
  pLayout->addWidget(pLevels);
  return pChoice;
}

void CRShowVarPage::vLoadItems() {
  for (auto& [nItem, pMember, nControl] : m_bindings) *pMember = m_pShowMode->bIsOn(nItem);
}

// Writes only the items that differ from the show mode, so OK without an edit leaves bChanged
// alone. A box switched on and off again counts as unchanged, too.
void CRShowVarPage::vStoreItems() {
  for (auto& [nItem, pMember, nControl] : m_bindings) {
    if (*pMember == m_pShowMode->bIsOn(nItem)) continue;
    m_pShowMode->vSetValue(nItem, static_cast<short>(*pMember));
    bChanged = true;
  }
}

// An item without a control keeps the value vLoadItems gave it, and so is not altered on OK.
void CRShowVarPage::DoDataExchange(CDataExchange* pDX) {
  for (auto& [nItem, pMember, nControl] : m_bindings)
    if (nControl) DDX_Check(pDX, nControl, *pMember);
}

// The members are loaded before the base call, which shows them in the controls; the other way
// round the boxes would show stale values.
BOOL CRShowVarPage::OnInitDialog() {
  vLoadItems();
  return CRPropPage::OnInitDialog();
}

// The controls must be read into the members first, since vStoreItems compares the members with
// the show mode.
void CRShowVarPage::OnOK() {
  UpdateData(TRUE);
  vStoreItems();
  CRPropPage::OnOK();
}

// --- CRShowPage ------------------------------------------------------------------

CRShowPage::CRShowPage(CRShowMode* pShowMode, CRCommon* pCommon)
    : CRShowVarPage(pShowMode, kTemplate), m_pCommon(pCommon) {
  vSetCaption("Show");
  auto* pLayout = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  pLayout->addLayout(pGrid);
  vAddItemChecks(pGrid, kShowChecks, kBoundItems, m_anItems, [this]() { vUpdateEnabling(); });
  // Stands apart from the bound items because its setting belongs to the project's common
  // settings, not to the show mode. It takes the grid cell that follows the last bound item.
  QCheckBox* pGroupMarks = pAddCheck(this, kIdGroupMarks, "Group marks");
  pGrid->addWidget(pGroupMarks, kBoundItems / 3, kBoundItems % 3);
  m_pLevel = pAddLevelChoice(pLayout, kIdLevelFirst);
  auto* pSymbolRow = new QHBoxLayout;
  pSymbolRow->addWidget(new QLabel("Symbol size", this));
  m_pSymbol = new QSlider(Qt::Horizontal, this);
  vSetDlgCtrlId(m_pSymbol, kIdSymbolSlider);
  m_pSymbol->setRange(-20, 20);
  m_pSymbol->setTickInterval(10);
  m_pSymbol->setPageStep(10);
  m_pSymbol->setTickPosition(QSlider::TicksBelow);
  // actionTriggered comes from user actions only, so the setValue in OnInitDialog does not mark
  // the page as changed. Moving the slider and then back still does.
  connect(m_pSymbol, &QSlider::actionTriggered, this, [this]() { bChanged = true; });
  pSymbolRow->addWidget(m_pSymbol);
  pLayout->addLayout(pSymbolRow);
}

void CRShowPage::DoDataExchange(CDataExchange* pDX) {
  CRShowVarPage::DoDataExchange(pDX);
  DDX_Check(pDX, kIdGroupMarks, m_bGroupMarks);
  if (pDX->m_bSaveAndValidate) {
    // checkedId is -1 when no radio button is checked; that is stored as level 0, All.
    m_nLevel = static_cast<short>(std::max(0, m_pLevel->checkedId()));
  } else if (QAbstractButton* pButton = m_pLevel->button(m_nLevel)) {
    pButton->setChecked(true);
  }
}

BOOL CRShowPage::OnInitDialog() {
  // Without common settings both members keep their initial values. They are read before the base
  // call, which passes m_bGroupMarks on to its check box.
  if (m_pCommon) {
    m_bGroupMarks = m_pCommon->bGetBool(kCommonBoolGroupMarkSpacingMode) ? 1 : 0;
    m_bFullMarksAllowed = m_pCommon->nGetShort(kCommonShortSharedMarks) != 0 ? 1 : 0;
  }
  CRShowVarPage::OnInitDialog();
  // The slider takes no part in the data exchange, so it is set here and read back in OnOK.
  m_pSymbol->setValue(m_pShowMode->nGetValue(SHOW_SYMBOL_SIZE));
  vUpdateEnabling();
  return TRUE;
}

// Works from the check boxes as they stand on screen, not from the members, so it can follow a
// click before anything is stored. Disabling a box does not uncheck it: its value is still stored
// on OK and returns to use when its parent item is switched on.
void CRShowPage::vUpdateEnabling() {
  const bool bTrusses = bChecked(this, 1049);
  for (int nControl : kNeedTrusses) vEnable(this, nControl, bTrusses);
  // Either of the two truss displays is enough for the direction, symbol size and level controls,
  // while the controls in kNeedTrusses depend on item 6 alone.
  const bool bAnyTrusses = bTrusses || bChecked(this, 1930);
  vEnable(this, 1046, bAnyTrusses);
  m_pSymbol->setEnabled(bAnyTrusses);
  for (QAbstractButton* pButton : m_pLevel->buttons()) pButton->setEnabled(bAnyTrusses);
  // Marks need trusses as well: with truss marks checked but trusses off, the three mark options
  // below are disabled.
  const bool bMarks = bTrusses && bChecked(this, 1133);
  vEnable(this, 1628, bMarks);
  vEnable(this, kIdGroupMarks, bMarks);
  // Full marks also depend on a project setting, read once when the page opens.
  vEnable(this, 1436, bMarks && m_bFullMarksAllowed);
  const bool bRoofs = bChecked(this, 1052) || bChecked(this, 1779) || bChecked(this, 1509);
  for (int nControl : {1104, 1106, 1221}) vEnable(this, nControl, bRoofs);
  vEnable(this, 1481, bChecked(this, 1472));
  vEnable(this, 1931, bChecked(this, 1930));
  vEnable(this, 2115, bChecked(this, 2104));
  vEnable(this, 2174, bChecked(this, 2173));
  // Done last, so that no rule above can leave one of these enabled.
  for (int nControl : kAlwaysDisabled) vEnable(this, nControl, false);
}

// The base call comes first because it reads the check boxes, m_bGroupMarks among them, which is
// compared below. The symbol size is stored in any case; its change was already noted by the
// slider.
void CRShowPage::OnOK() {
  CRShowVarPage::OnOK();
  m_pShowMode->vSetValue(SHOW_SYMBOL_SIZE, static_cast<short>(m_pSymbol->value()));
  // Compared as on or off, so a stored value other than 1 still equals a checked box.
  if (m_pCommon && (m_pCommon->bGetBool(kCommonBoolGroupMarkSpacingMode) != 0) != (m_bGroupMarks != 0)) {
    // The group marks themselves are rebuilt by the truss marks, which read the setting.
    bChanged = true;
    m_pCommon->vSetBool(kCommonBoolGroupMarkSpacingMode, m_bGroupMarks ? 1 : 0);
  }
}

// --- CRSnapPage ------------------------------------------------------------------

CRSnapPage::CRSnapPage() : CRPropPage(kTemplate) {
  vSetCaption("Snap");
  auto* pLayout = new QFormLayout(this);
  const char* apszSnap[] = {"End points", "Midpoints", "Intersections", "Orthogonal"};
  for (int i = 0; i < 4; ++i) pLayout->addRow(pAddCheck(this, kSnapChecks[i], apszSnap[i]));
  pLayout->addRow(pAddCheck(this, kIdHelpGeometry, "Help geometry"));
  QCheckBox* pNoBox = pAddCheck(this, kIdNoBox, "No pick box");
  pLayout->addRow(pNoBox);
  // Returns the label so that the pick box's label can get a control id and be disabled together
  // with its edit.
  const auto addEdit = [&](int nId, const char* pszLabel) {
    auto* pEdit = new CParsedEdit(this);
    vSetDlgCtrlId(pEdit, nId);
    auto* pLabel = new QLabel(pszLabel, this);
    pLayout->addRow(pLabel, pEdit);
    return pLabel;
  };
  vSetDlgCtrlId(addEdit(kIdPercent, "Pick box (%)"), kIdPercentLabel);
  connect(pNoBox, &QCheckBox::clicked, this, [this](bool bOn) {
    vEnable(this, kIdPercent, !bOn);
    vEnable(this, kIdPercentLabel, !bOn);
  });
  pLayout->addRow(pAddCheck(this, kIdGridOn, "Grid"));
  pLayout->addRow(pAddCheck(this, kIdGridLines, "Grid as lines"));
  addEdit(kIdOriginX, "Origin x");
  addEdit(kIdOriginY, "Origin y");
  addEdit(kIdSpacingX, "Spacing x");
  addEdit(kIdSpacingY, "Spacing y");
  addEdit(kIdMajorX, "Major every x");
  addEdit(kIdMajorY, "Major every y");
  addEdit(kIdAngle, "Angle");
  QCheckBox* pSame = pAddCheck(this, kIdSameSpacing, "Same spacing in both directions");
  pLayout->addRow(pSame);
  connect(pSame, &QCheckBox::clicked, this, [this]() { vApplySameSpacing(); });
  // The edits have to exist by now, as GetDlgItem looks them up. editingFinished fires on Enter or
  // loss of focus, so y is copied from a finished entry rather than at each keystroke.
  for (int nId : {kIdSpacingX, kIdMajorX})
    connect(static_cast<QLineEdit*>(GetDlgItem(nId)), &QLineEdit::editingFinished, this,
            [this]() { vApplySameSpacing(); });
}

// While the box is checked the y edits are disabled and mirror the x texts. Unchecking it only
// enables them again; they keep the copied texts as a starting point.
void CRSnapPage::vApplySameSpacing() {
  const bool bSame = bChecked(this, kIdSameSpacing);
  vEnable(this, kIdSpacingY, !bSame);
  vEnable(this, kIdMajorY, !bSame);
  if (!bSame) return;
  SetDlgItemText(kIdSpacingY, GetDlgItemText(kIdSpacingX));
  SetDlgItemText(kIdMajorY, GetDlgItemText(kIdMajorX));
}

// Bit i goes to entry i: flags 5, binary 101, switch on entries 0 and 2. Bits above the fifth are
// dropped.
void CRSnapPage::vSetSnapFlags(WORD nFlags) {
  for (int i = 0; i < 5; ++i) m_abSnap[i] = (nFlags >> i) & 1;
}

// The reverse of vSetSnapFlags, giving values from 0 to 31.
WORD CRSnapPage::nGetSnapFlags() const {
  WORD n = 0;
  for (int i = 0; i < 5; ++i) n = static_cast<WORD>(n | ((m_abSnap[i] ? 1 : 0) << i));
  return n;
}

// A copy of the grid members by value, so that the state at opening can later be compared with the
// current one.
CRSnapPage::Grid CRSnapPage::GridValues() const {
  return Grid{m_bGridOn,   m_bGridLines, m_dOriginX, m_dOriginY, m_dSpacingX,
              m_dSpacingY, m_nMajorX,    m_nMajorY,  m_dAngle};
}

void CRSnapPage::DoDataExchange(CDataExchange* pDX) {
  // The fifth snap flag has no box on this page and passes through unchanged.
  for (int i = 0; i < 4; ++i) DDX_Check(pDX, kSnapChecks[i], m_abSnap[i]);
  DDX_Check(pDX, kIdHelpGeometry, m_bHelpGeometry);
  DDX_Check(pDX, kIdNoBox, m_nNoBox);
  DDX_Check(pDX, kIdGridOn, m_bGridOn);
  DDX_Check(pDX, kIdGridLines, m_bGridLines);
  // The order matters: the text is unformatted before DDX_Text has to read it as a number, and
  // formatted again after the transfer. Both steps are told the direction of the exchange.
  const auto real = [&](int nId, double& dValue) {
    auto* pEdit = static_cast<CParsedEdit*>(GetDlgItem(nId));
    pEdit->bSubclassEdit(nId, this, PS_REAL);
    pEdit->vUnformatText(pDX->m_bSaveAndValidate);
    DDX_Text(pDX, nId, dValue);
    pEdit->vFormatText(pDX->m_bSaveAndValidate, 2, 0);
  };
  // The range check follows the transfer because it tests the value just read from the edit.
  const auto whole = [&](int nId, int& nValue, int nMin, int nMax) {
    static_cast<CParsedEdit*>(GetDlgItem(nId))->bSubclassEdit(nId, this, PS_UINT);
    DDX_Text(pDX, nId, nValue);
    DDV_MinMaxInt(pDX, nValue, nMin, nMax);
  };
  // The helper needs an int to write to, while the member is a short; the limit of 100 makes the
  // narrowing harmless.
  int nPercent = m_nPercent;
  whole(kIdPercent, nPercent, 0, 100);
  m_nPercent = static_cast<short>(nPercent);
  real(kIdOriginX, m_dOriginX);
  real(kIdOriginY, m_dOriginY);
  real(kIdSpacingX, m_dSpacingX);
  real(kIdSpacingY, m_dSpacingY);
  // The minimum of 1 refuses a major line interval of zero.
  whole(kIdMajorX, m_nMajorX, 1, 32767);
  whole(kIdMajorY, m_nMajorY, 1, 32767);
  real(kIdAngle, m_dAngle);
}

BOOL CRSnapPage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  // Tells bGridChanged that m_gridAtOpen is filled; if this method never ran, there is nothing
  // valid to compare with.
  m_bOpened = true;
  vEnable(this, kIdPercent, m_nNoBox == 0);
  vEnable(this, kIdPercentLabel, m_nNoBox == 0);
  m_gridAtOpen = GridValues();
  // Spacings less than 0.5 apart count as the same: 1200 and 1200.4 check the box, 1200 and 1200.5
  // do not. The y text then takes over the x text, so OK stores 1200 twice and bGridChanged
  // reports a change in the first case.
  if (std::abs(m_dSpacingX - m_dSpacingY) < 0.5 && m_nMajorX == m_nMajorY) {
    vSetCheck(GetDlgItem(kIdSameSpacing), 1);
    vApplySameSpacing();
  }
  return TRUE;
}

// With the box checked the x values win, so both directions end up with exactly the same numbers
// whatever the y members held.
void CRSnapPage::OnOK() {
  if (bChecked(this, kIdSameSpacing)) {
    m_dSpacingY = m_dSpacingX;
    m_nMajorY = m_nMajorX;
  }
  CRPropPage::OnOK();
}

bool CRSnapPage::bGridChanged() const { return m_bOpened && !(GridValues() == m_gridAtOpen); }

// --- CRShowColor -----------------------------------------------------------------

void CRShowColor::vSetColorChooser(FnChooseColor fn) { ColorChooser() = std::move(fn); }

CRShowColor::CRShowColor() : CRPropPage(kTemplate) {
  vSetCaption("Colours");
  auto* pLayout = new QVBoxLayout(this);
  m_pList = new QTreeWidget(this);
  vSetDlgCtrlId(m_pList, kIdList);
  m_pList->setRootIsDecorated(false);
  m_pList->setColumnCount(2);
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  pLayout->addWidget(m_pList);
  auto* pButtons = new QHBoxLayout;
  for (const auto& [nId, pszText] :
       {std::pair{kIdReset, "Reset"}, {kIdResetAll, "Reset all"}, {kIdChoose, "Colour..."}}) {
    auto* pButton = new QPushButton(pszText, this);
    vSetDlgCtrlId(pButton, nId);
    // A structured binding cannot be captured by a lambda in C++17, hence the plain copy.
    const int nButton = nId;
    connect(pButton, &QPushButton::clicked, this, [this, nButton]() { vOnButton(nButton); });
    pButtons->addWidget(pButton);
  }
  pButtons->addStretch();
  pLayout->addLayout(pButtons);
  pLayout->addWidget(pAddCheck(this, kIdOption, "Inverted colours"));
  vBindOption(kIdOption, 0);
  connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this]() { vOnSelectionChanged(); });
  connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this]() { vChooseColor(); });
}

BOOL CRShowColor::OnInitDialog() {
  const CString sTitles = sLoadString(kIdsColumns);
  // One string holds both column titles, split at the bar. Without a bar the whole string becomes
  // the first title and the second stays empty.
  const int nBar = sTitles.Find('|');
  m_pList->setHeaderLabels(
      {ToQ(nBar < 0 ? sTitles : sTitles.Left(nBar)), ToQ(nBar < 0 ? CString() : sTitles.Mid(nBar + 1))});
  m_pList->clear();
  for (int nRow = 0; nRow < kColorCount; ++nRow) {
    // The row order differs from the colour numbering, so each row carries its colour number as
    // item data; code that needs the colour must ask nGetRowColor rather than use the row.
    const int nColor = nGetColorOrder(nRow);
    auto* pItem = new QTreeWidgetItem(m_pList, {ToQ(sLoadString(kIdsColumns + nColor)), QString()});
    pItem->setData(0, Qt::UserRole, nColor);
    pItem->setTextAlignment(1, Qt::AlignCenter);
    vSetRowValue(nRow, nGetColor(nColor, false, -1));
  }
  // The floor of 300 keeps the columns readable if the list has no real width yet. A width of 400
  // gives columns of 276 and 96 pixels.
  const int nWidth = std::max(m_pList->viewport()->width(), 300);
  m_pList->setColumnWidth(0, static_cast<int>(nWidth * 0.69));
  m_pList->setColumnWidth(1, static_cast<int>(nWidth * 0.24));
  CRPropPage::OnInitDialog();
  // No row is selected at the start; vOnSelectionChanged enables the two buttons once one is.
  vEnable(this, kIdReset, false);
  vEnable(this, kIdChoose, false);
  vUpdateResetAll();
  return TRUE;
}

// Gives -1 when nothing is selected, which callers have to test before asking for the row's data.
int CRShowColor::nGetSelectedRow() const {
  const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
  return selected.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(selected.front());
}

// A row that does not exist is ignored and the selection stays as it was.
void CRShowColor::vSelectRow(int nRow) {
  if (QTreeWidgetItem* pItem = m_pList->topLevelItem(nRow)) m_pList->setCurrentItem(pItem);
}

// The row must exist: neither this nor nGetRowValue checks the item it gets.
int CRShowColor::nGetRowColor(int nRow) const { return m_pList->topLevelItem(nRow)->data(0, Qt::UserRole).toInt(); }

COLORREF CRShowColor::nGetRowValue(int nRow) const {
  return m_pList->topLevelItem(nRow)->data(1, Qt::UserRole).toUInt();
}

// Keeps the stored value, the swatch and its text in step, so row colours should be changed only
// through here. A COLORREF has red in its lowest byte while the text is in #rrggbb form: 0x0000FF
// shows as #ff0000. Dark swatches get white text, such as RGB(0, 0, 128) with a lightness of 64.
void CRShowColor::vSetRowValue(int nRow, COLORREF value) {
  QTreeWidgetItem* pItem = m_pList->topLevelItem(nRow);
  pItem->setData(1, Qt::UserRole, static_cast<uint>(value));
  const QColor color(GetRValue(value), GetGValue(value), GetBValue(value));
  pItem->setBackground(1, color);
  pItem->setText(1, color.name());
  pItem->setForeground(1, color.lightness() < 128 ? Qt::white : Qt::black);
}

void CRShowColor::vOnSelectionChanged() {
  const int nRow = nGetSelectedRow();
  vEnable(this, kIdChoose, nRow >= 0);
  // The row test has to come first, as it keeps row -1 from being looked up. Reset is offered only
  // where the colour differs from its default.
  vEnable(this, kIdReset, nRow >= 0 && nGetRowValue(nRow) != nGetDefaultColor(nGetRowColor(nRow), false));
}

// Has to run after any change of a row's value, since the button depends on the whole list.
void CRShowColor::vUpdateResetAll() {
  bool bAny = false;
  for (int nRow = 0; nRow < m_pList->topLevelItemCount(); ++nRow)
    bAny = bAny || nGetRowValue(nRow) != nGetDefaultColor(nGetRowColor(nRow), false);
  vEnable(this, kIdResetAll, bAny);
}

// Both resets change only the list; the colour table itself is written in OnOK.
void CRShowColor::vOnButton(int nId) {
  const int nSelected = nGetSelectedRow();
  switch (nId) {
    case kIdReset:
      if (nSelected < 0) return;
      vSetRowValue(nSelected, nGetDefaultColor(nGetRowColor(nSelected), false));
      bChanged = true;
      vOnSelectionChanged();
      vUpdateResetAll();
      return;
    case kIdResetAll:
      for (int nRow = 0; nRow < m_pList->topLevelItemCount(); ++nRow) {
        const COLORREF def = nGetDefaultColor(nGetRowColor(nRow), false);
        if (nGetRowValue(nRow) != def) vSetRowValue(nRow, def);
      }
      // The selected row may be among those reset, so its Reset button is worked out anew.
      vOnSelectionChanged();
      vUpdateResetAll();
      bChanged = true;
      return;
    case kIdChoose:
      vChooseColor();
      return;
    default:
      return;
  }
}

// Serves both the button and a double click. The chooser starts from the row's colour and
// overwrites it only when it returns true, so Cancel leaves the row and bChanged as they were.
// Both choosers share the program's custom colours.
void CRShowColor::vChooseColor() {
  const int nRow = nGetSelectedRow();
  if (nRow < 0) return;
  COLORREF color = nGetRowValue(nRow);
  const CRShowColor::FnChooseColor& fnChoose = ColorChooser();
  if (!(fnChoose ? fnChoose(color, pGetCustomColors()) : bChooseColorOnScreen(color, pGetCustomColors()))) return;
  // The same colour chosen again still counts as a change: the view is redrawn.
  vSetRowValue(nRow, color);
  bChanged = true;
  vOnSelectionChanged();
  vUpdateResetAll();
}

// Copies the rows into the shared colour table and saves it; until then the edits exist only in
// the list, which is how Cancel discards them.
void CRShowColor::OnOK() {
  CRColorTable* pTable = pGetColorTable();
  for (int nRow = 0; nRow < m_pList->topLevelItemCount(); ++nRow)
    pTable->vSetColor(nGetRowColor(nRow), nGetRowValue(nRow));
  pTable->vSave();
  CRPropPage::OnOK();
}

// --- CRShowKronfelt --------------------------------------------------------------

namespace {
constexpr const char* kExportSection = "Export";
}  // namespace

CRShowKronfelt::CRShowKronfelt(CRShowMode* pShowMode) : CRShowVarPage(pShowMode, kTemplate) {
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pAddCheck(this, kIdShow, "Show joist products"));
  auto* pGroup = new QLabel("Cassette export", this);
  vSetDlgCtrlId(pGroup, kIdExportGroup);
  pLayout->addWidget(pGroup);
  pLayout->addWidget(pAddCheck(this, kIdIncludeDim, "Include dimensions"));
  pLayout->addWidget(pAddCheck(this, kIdIncludeProfiles, "Include profiles"));
  pLayout->addWidget(pAddCheck(this, kIdIncludeInfo, "Include information"));
  const char* apszOptions[] = {"Joist options", "Option 16", "Option 17", "Option 18", "Option 19"};
  // Box i stands for option 15 + i, so the last of the five, i = 4, is bound to option 19.
  for (int i = 0; i < 5; ++i) {
    pLayout->addWidget(pAddCheck(this, kIdFirstOption + i, apszOptions[i]));
    vBindOption(kIdFirstOption + i, 15 + i);
  }
  pLayout->addStretch();
  vBindItem(57, &m_bShowJoists, kIdShow);
  const CString sIni = sGetProgramIni();
  // These three come from the program's ini file, not from the project; a missing entry reads as
  // 0, off.
  m_bIncludeDim = nGetIniInt(kExportSection, "CassettesIncludeDim", 0, sIni) != 0;
  m_bIncludeProfiles = nGetIniInt(kExportSection, "CassettesIncludeProfiles", 0, sIni) != 0;
  m_bIncludeInfo = nGetIniInt(kExportSection, "CassettesIncludeInfo", 0, sIni) != 0;
  // Must follow the creation of the boxes, because the ids are looked up and cast to check boxes
  // here.
  for (int nId : {kIdShow, kIdIncludeDim, kIdIncludeInfo, 2175, 2176, 2177, 2178, 2179})
    connect(static_cast<QCheckBox*>(GetDlgItem(nId)), &QCheckBox::clicked, this, [this]() { vUpdateControls(); });
}

void CRShowKronfelt::DoDataExchange(CDataExchange* pDX) {
  CRShowVarPage::DoDataExchange(pDX);
  DDX_Check(pDX, kIdIncludeDim, m_bIncludeDim);
  DDX_Check(pDX, kIdIncludeProfiles, m_bIncludeProfiles);
  DDX_Check(pDX, kIdIncludeInfo, m_bIncludeInfo);
}

// The export's dimension and information boxes follow the joist box, and options 16 to 19 follow
// the first option. It changes no flag, so OnInitDialog can call it without marking the page as
// changed.
void CRShowKronfelt::vEnableControls() {
  for (int nId : {kIdIncludeDim, kIdIncludeInfo}) vEnable(this, nId, bChecked(this, kIdShow));
  for (int nId = kIdFirstOption + 1; nId <= kIdFirstOption + 4; ++nId)
    vEnable(this, nId, bChecked(this, kIdFirstOption));
}

// A click marks the page as changed even if a second click restores the old state;
// bEditDisplaySettings then redraws the view.
void CRShowKronfelt::vUpdateControls() {
  m_bPageChanged = true;
  vEnableControls();
}

// Leaves the joist box as the one visible choice. The hidden boxes still take part in the data
// exchange, so OK writes their loaded values back.
void CRShowKronfelt::vHideExportControls() {
  for (int nId : {kIdExportGroup, kIdIncludeDim, kIdIncludeInfo, kIdIncludeProfiles})
    if (QWidget* p = GetDlgItem(nId)) p->hide();
  for (int nId = kIdFirstOption; nId <= kIdFirstOption + 4; ++nId)
    if (QWidget* p = GetDlgItem(nId)) p->hide();
}

BOOL CRShowKronfelt::OnInitDialog() {
  CRShowVarPage::OnInitDialog();
  vEnableControls();
  // m_b3D has to be set before the page opens; CRDrawAlt::DoModal does so when it adds the page.
  if (m_b3D) vHideExportControls();
  return TRUE;
}

// The base call reads the boxes into the members, so it has to come before the ini file is
// written.
void CRShowKronfelt::OnOK() {
  CRShowVarPage::OnOK();
  const CString sIni = sGetProgramIni();
  bWriteIniInt(kExportSection, "CassettesIncludeDim", m_bIncludeDim, sIni);
  bWriteIniInt(kExportSection, "CassettesIncludeProfiles", m_bIncludeProfiles, sIni);
  bWriteIniInt(kExportSection, "CassettesIncludeInfo", m_bIncludeInfo, sIni);
}

// --- CRDrawAlt -------------------------------------------------------------------

CRDrawAlt::CRDrawAlt(const CString& caption, CRShowMode* pShowMode, CRCommon* pCommon, CVogDoc* pDoc,
                     std::function<void()> fnRefresh3D)
    : CRPropertySheet(caption),
      m_ShowPage(pShowMode, pCommon),
      m_KronfeltPage(pShowMode),
      m_3DPage(pShowMode, pDoc),
      m_TexturePage(pDoc, fnRefresh3D),
      m_LightPage(fnRefresh3D) {
  vSetLastPageVariable(&g_nLastPage);
}

// A negative page sets no start page and leaves the choice to the remembered one.
void CRDrawAlt::vOpenOnPage(int nPage) {
  if (nPage >= 0) vSetStartPage(nPage);
}

int CRDrawAlt::DoModal() {
  // The pages are added at the first run rather than in the constructor, so nMode can still be set
  // in between. A later change of nMode has no effect on the pages. The order gives the page
  // numbers for vOpenOnPage: in mode 0 these are show 0, snap 1, colours 2 and joists 3.
  if (!m_bPagesAdded) {
    m_bPagesAdded = true;
    if (nMode == 0) {
      AddPage(&m_ShowPage);
      AddPage(&m_SnapPage);
      AddPage(&m_ColorPage);
    } else {
      AddPage(&m_3DPage);
      AddPage(&m_TexturePage);
      AddPage(&m_LightPage);
    }
    // The caption is cut to 15 characters.
    m_KronfeltPage.vSetCaption(sLoadString(kIdsJoistPage).Left(15));
    m_KronfeltPage.m_b3D = nMode == 1;
    AddPage(&m_KronfeltPage);
  }
  return CRPropertySheet::DoModal();
}

// Returns false on Cancel, before any of the values below are stored. The view may have no
// document: grid, pick and snap settings are then skipped, while the show mode, the colours and
// the help geometry flag still apply.
bool bEditDisplaySettings(CVogView& view, int nStartPage) {
  CVogDoc* pDoc = view.GetDocument();
  CRShowMode& show = view.m_ShowMode;
  CRDrawAlt sheet(sGetMenuText(CRDrawAlt::kIdCaptionCommand, 0), &show, pDoc ? pDoc->pGetCommon() : nullptr);
  sheet.vOpenOnPage(nStartPage);
  // The level is not among the show page's bound items, so it is carried in and out here, and its
  // change is detected by comparing with this old value.
  const short nOldLevel = show.nGetValue(SHOW_VIEW_LEVEL);
  sheet.m_ShowPage.m_nLevel = nOldLevel;
  CRPickMode* pPick = pDoc ? pDoc->m_PickMode.pAs<CRPickMode>() : nullptr;
  CRSnapMode* pSnap = pDoc ? pDoc->m_SnapMode.pAs<CRSnapMode>() : nullptr;
  CRSnapPage& snap = sheet.m_SnapPage;
  if (pPick) pPick->vGet(snap.m_nPickMode, snap.m_nPercent, snap.m_nNoBox);
  if (pSnap) snap.vSetSnapFlags(pSnap->nGetFlags());
  snap.m_bHelpGeometry = nHelpGeometryFlag();
  CRLayoutGrid* pGrid = pDoc ? pDoc->pGetLayoutGrid() : nullptr;
  if (pGrid) {
    snap.m_bGridOn = pGrid->bIsOn();
    snap.m_bGridLines = pGrid->bIsLineStyle();
    pGrid->vGetOrigin(snap.m_dOriginX, snap.m_dOriginY);
    pGrid->vGetSpacing(snap.m_dSpacingX, snap.m_dSpacingY);
    pGrid->vGetMajorEvery(snap.m_nMajorX, snap.m_nMajorY);
    snap.m_dAngle = pGrid->dGetAngle();
  }
  // Values at opening, for the comparisons after OK. The flags are taken from the page rather than
  // from pSnap, so both sides are cut to the same five bits.
  const short nMode = snap.m_nPickMode, nPercent = snap.m_nPercent;
  const int nNoBox = snap.m_nNoBox;
  const WORD nFlags = snap.nGetSnapFlags();

  if (sheet.DoModal() != IDOK) return false;

  // Written without a comparison; bGridChanged below only decides about the redraw.
  if (pGrid) {
    pGrid->vSetOn(snap.m_bGridOn != 0);
    pGrid->vSetLineStyle(snap.m_bGridLines != 0);
    pGrid->vSetOrigin(snap.m_dOriginX, snap.m_dOriginY);
    pGrid->vSetSpacing(snap.m_dSpacingX, snap.m_dSpacingY);
    pGrid->vSetMajorEvery(snap.m_nMajorX, snap.m_nMajorY);
    pGrid->vSetAngle(snap.m_dAngle);
  }
  show.vSetValue(SHOW_VIEW_LEVEL, sheet.m_ShowPage.m_nLevel);
  const bool bChanged = sheet.m_ShowPage.bChanged || show.nGetValue(SHOW_VIEW_LEVEL) != nOldLevel;
  // Recalculated before the extents are measured, so that they cover the new result. Only changes
  // of the show page or the level lead here; new colours or grid values need no recalculation.
  if (pDoc && show.bIsOn(SHOW_RECALC_ON_CHANGE) && bChanged) pDoc->vRecalc(kRecalcAfterUndo);
  // Pick and snap settings are absent here because a change of them alone does not redraw the
  // view.
  if (bChanged || sheet.m_ColorPage.bChanged || snap.bGridChanged() || sheet.m_KronfeltPage.m_bPageChanged) {
    CGRect extents;
    view.vRecomputeExtents(extents);
    if (pDoc) {
      pDoc->m_Extents = extents;
      pDoc->vSetChanged();
    }
    view.OnUpdate();
  }
  if (pPick && (snap.m_nPickMode != nMode || snap.m_nPercent != nPercent || snap.m_nNoBox != nNoBox))
    pPick->vSet(snap.m_nPickMode, snap.m_nPercent, snap.m_nNoBox);
  // A change of the snap flags marks the project as changed, whereas new pick values above are
  // stored without doing so.
  if (pSnap && snap.nGetSnapFlags() != nFlags) {
    pSnap->vSetFlags(snap.nGetSnapFlags());
    if (pDoc) pDoc->vSetChanged();
  }
  nHelpGeometryFlag() = snap.m_bHelpGeometry;
  return true;
}
