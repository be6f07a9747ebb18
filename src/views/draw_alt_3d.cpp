// The 3-D pages of the display-settings sheet: what the 3-D view shows and
// the project's 3-D switches, the textures and plain colours, and the light.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/common.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/show_mode.h"
#include "opengl/light_settings.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "truss/truss.h"
#include "util/format.h"
#include "views/draw_alt.h"
#include "views/page_controls.h"
#include "widgets/colour_btn.h"
#include "widgets/combos.h"
#include "widgets/menus.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"
#include "widgets/widget_link.h"

namespace {

// Only sets the slider up; each page connects the signals it needs. The range also bounds later
// loads, since QSlider moves a value outside it to the nearest end: a step count of 30 from the
// INI shows as 20 on the 0 to 20 slider.
QSlider* pShow3DSlider(QWidget* pPage, int nId, int nMin, int nMax, int nTick) {
  auto* pSlider = new QSlider(Qt::Horizontal, pPage);
  vSetDlgCtrlId(pSlider, nId);
  pSlider->setRange(nMin, nMax);
  pSlider->setTickInterval(nTick);
  pSlider->setTickPosition(QSlider::TicksBelow);
  return pSlider;
}

// The 3-D page's check boxes of display items: control, item, label.
constexpr CRShowItemCheck kShow3DChecks[CRShow3DPage::kBoundItems] = {
    {1302, 22, "Walls, style B"},
    {1303, 19, "Walls, style A"},
    {1304, 23, "Roofs, style B"},
    {1305, 20, "Roofs, style A"},
    {1977, 58, "Roofs, style C"},
    {1779, 51, "Ceilings"},
    {1306, 24, "Trusses, style B"},
    {1307, 21, "Trusses, style A"},
    {1308, 25, "Walls"},
    {1043, 1, "Walls by kind"},
    {1049, 6, "Trusses"},
    {1052, 7, "Roof surfaces"},
    {1388, 30, "Walls, style C"},
    {1930, 55, "Trusses standard"},
    {1472, 38, "Braces"},
    {1481, 39, "All brace types"},
    {1509, 41, "Virtual roof planes"},
    {2104, 60, "Load areas"},
    {2173, 62, "3-D drawing objects"},
};

// The scale factors of slider 2114, position by position.
constexpr double kShow3DScales[19] = {
    1.0 / 10, 1.0 / 9, 1.0 / 8, 1.0 / 7, 1.0 / 6, 1.0 / 5, 1.0 / 4, 1.0 / 3, 1.0 / 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Position of the factor 1 in kShow3DScales: nine fractions (0 to 8) stand before it and nine
// whole factors (10 to 18) after it. It has to move with the table if entries are added.
constexpr int kShow3DFactorOne = 9;

// INI section shared by the step count, the hover flag and the animation pause written below.
constexpr const char* kShow3DIniSection = "InfoSettings";
// The common 16-bit settings of the truss parts in 3-D: the members read from
// the design program, the camber, the plates.
constexpr int kShow3DSetting277 = 277;
// The workstation's folder setting of the texture pictures, as the 3-D view reads it.
constexpr short kShow3DTextureFolder = 7;

// Gives the folder with a closing slash so that a file pattern can be appended directly:
// "/data/tex" becomes "/data/tex/" and then "/data/tex/wall*.bmp". An unset folder gives an empty
// string, which the texture page takes as "fill nothing".
CString sShow3DTextureFolder() {
  CString s;
  vGetSettingString(SETTING_FOLDERS, kShow3DTextureFolder, s);
  // Has to come before t.back(), which needs at least one character.
  if (s.IsEmpty()) return s;
  std::string t = sNativePath(s).str();
  if (t.back() != '/') t += '/';
  return CString(t.c_str());
}

}  // namespace

// --- CRShow3DPage ----------------------------------------------------------------

CRShow3DPage::CRShow3DPage(CRShowMode* pShowMode, CVogDoc* pDoc) : CRShowVarPage(pShowMode, kTemplate), m_pDoc(pDoc) {
  // The controls are built here but get their values in OnInitDialog. The display items go through
  // the bindings of the base class; the other switches, the offset, the level and the sliders are
  // loaded and taken back by hand in OnInitDialog and OnOK.
  vSetCaption("3-D");
  auto* pLayout = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  pLayout->addLayout(pGrid);
  vAddItemChecks(pGrid, kShow3DChecks, kBoundItems, m_anItems, [this]() { vUpdateEnabling(); });
  // The first row below the item checks, rounded up: 19 items at three to a row fill rows 0 to 6,
  // so (19 + 2) / 3 = 7 is free.
  int nRow = (kBoundItems + 2) / 3;
  // These switches are no display items of the show mode: they live in the project's common
  // settings, the option flags or the page's own members, so they stay out of kShow3DChecks.
  const std::pair<int, const char*> others[] = {
      {kIdMembersFromDesign, "Members from the design"},
      {kIdCamber, "Camber"},
      {kIdPlates, "Plates"},
      {kIdSetting277, "Truss parts in colour"},
      {kIdBool1, "Roofs over the trusses"},
      {kIdNoOption10, "Animate the views"},
      {kIdOption9, "Smooth lines"},
      {kIdHover, "Highlight the truss under the mouse"},
  };
  int nCol = 0;
  for (const auto& [nId, pszText] : others) {
    pGrid->addWidget(pAddPageCheck(this, nId, pszText), nRow, nCol);
    if (++nCol == 3) nCol = 0, ++nRow;
  }
  // Option 9 is the one switch of this group that is bound; it therefore has no line of its own in
  // OnInitDialog or OnOK.
  vBindOption(kIdOption9, 9);
  auto* pOffsetRow = new QHBoxLayout;
  pOffsetRow->addWidget(new QLabel("Roof offset", this));
  auto* pOffset = new CParsedEdit(this);
  vSetDlgCtrlId(pOffset, kIdRoofOffset);
  pOffsetRow->addWidget(pOffset);
  pLayout->addLayout(pOffsetRow);
  m_pLevel = pAddLevelChoice(pLayout, kIdLevelFirst);
  auto* pSliders = new QGridLayout;
  m_pScale = pShow3DSlider(this, kIdScaleSlider, 0, 18, 9);
  m_pSteps = pShow3DSlider(this, kIdStepsSlider, 0, 20, 10);
  m_pPause = pShow3DSlider(this, kIdPauseSlider, 0, 100, 25);
  pSliders->addWidget(new QLabel("Scale", this), 0, 0);
  pSliders->addWidget(m_pScale, 0, 1);
  pSliders->addWidget(new QLabel("Animation steps", this), 1, 0);
  pSliders->addWidget(m_pSteps, 1, 1);
  pSliders->addWidget(new QLabel("Animation speed", this), 2, 0);
  pSliders->addWidget(m_pPause, 2, 1);
  pLayout->addLayout(pSliders);
}

// Neighbouring factors lie at least 0.011 apart (1/10 and 1/9), so at most one entry is within the
// tolerance. A stored 0.3333 gives position 7 (1/3), while 2.5 matches nothing and gives position
// 9.
int CRShow3DPage::nScaleIndex(double dFactor) {
  for (int i = 0; i < 19; ++i)
    if (std::fabs(kShow3DScales[i] - dFactor) < 0.001) return i;
  return kShow3DFactorOne;
}

// Reads the same table as nScaleIndex, so each position comes back as itself: 12 gives the factor
// 4, and 4 gives 12 again.
double CRShow3DPage::dScaleFactor(int nIndex) { return nIndex >= 0 && nIndex <= 18 ? kShow3DScales[nIndex] : 1.0; }

// A short pause lies to the right, as the slider reads as speed. The three pieces meet at 250 ms
// (position 50) and 500 ms (position 25): 100 ms gives 80, 400 ms gives 35, 600 ms gives 20.
// Integer division rounds to a slider step, so 253 ms gives 75 - 25 = 50, which reads back as 250
// ms. Above 1000 ms the result would be negative and is held at 0.
int CRShow3DPage::nPauseToSlider(int p) {
  const int n = p > 500 ? 50 - p / 20 : p <= 250 ? 100 - p / 5 : 75 - p / 10;
  return std::clamp(n, 0, 1000);
}

// The inverse of nPauseToSlider, with the same three slopes: positions 0 to 25 run from 1000 to
// 500 ms in steps of 20, 26 to 50 from 490 to 250 ms in steps of 10, and 51 to 100 from 245 to 0
// ms in steps of 5. Change both functions together, or a pause drifts each time the sheet is
// confirmed.
int CRShow3DPage::nSliderToPause(int s) { return s > 50 ? 500 - 5 * s : s < 26 ? 1000 - 20 * s : 750 - 10 * s; }

// Expects the caller to have set m_dRoofOffset, m_nLevel, m_nPause and m_bHover; the rest is read
// here from the project, the option flags and the program INI. Without a document the project's
// switches and the scale slider keep their initial state.
BOOL CRShow3DPage::OnInitDialog() {
  CRShowVarPage::OnInitDialog();
  auto* pOffset = static_cast<CParsedEdit*>(GetDlgItem(kIdRoofOffset));
  pOffset->setText(sPageText(CString::Formatted("%f", m_dRoofOffset)));
  pOffset->bSubclassEdit(kIdRoofOffset, this, PS_REAL);
  pOffset->vFormatText(FALSE, 2, 0);
  if (m_pDoc) {
    vSetCheck(GetDlgItem(kIdMembersFromDesign), m_pDoc->nGetCommonShort(kCommonShortShow3DMembers) != 0);
    vSetCheck(GetDlgItem(kIdCamber), m_pDoc->nGetCommonShort(kCommonShortShow3DCamber) != 0);
    vSetCheck(GetDlgItem(kIdSetting277), m_pDoc->nGetCommonShort(kShow3DSetting277) != 0);
    vSetCheck(GetDlgItem(kIdPlates), m_pDoc->nGetCommonShort(kCommonShortShow3DPlates) != 0);
    vSetCheck(GetDlgItem(kIdBool1), m_pDoc->bGetCommonBool(kCommonBoolShow3DOption1) != 0);
    m_pScale->setValue(nScaleIndex(m_pDoc->dGetCommonDouble(kCommonRealLoadAreaScale)));
  }
  // The group's ids are 0 to 2; a level outside them has no button, and nothing is checked here.
  if (QAbstractButton* pButton = m_pLevel->button(m_nLevel)) pButton->setChecked(true);
  // The box says the opposite of option 10: it is checked while the option is off. OnOK turns it
  // round again.
  vSetCheck(GetDlgItem(kIdNoOption10), bWidgetOption(10) ? 0 : 1);
  m_pSteps->setValue(nGetIniInt(kShow3DIniSection, "AnimationSteps", 10, sGetProgramIni().c_str()));
  m_pPause->setValue(nPauseToSlider(m_nPause));
  vSetCheck(GetDlgItem(kIdHover), m_bHover ? 1 : 0);
  // Comes after every check is set, because the enabling is worked out from the boxes as they
  // stand.
  vUpdateEnabling();
  return TRUE;
}

// Looks at the check boxes, not at the stored items, so it follows each click before anything is
// saved. The constructor hands it to the item checks as their click handler.
void CRShow3DPage::vUpdateEnabling() {
  // Either kind of truss display is enough to make the truss styles and the truss part switches
  // meaningful.
  const bool bTrusses = bPageControlChecked(this, 1049) || bPageControlChecked(this, 1930);
  for (int nId : {1306, 1307, kIdMembersFromDesign, kIdPlates, kIdCamber, kIdSetting277})
    vEnablePageControl(this, nId, bTrusses);
  const bool bRoofs =
      bPageControlChecked(this, 1052) || bPageControlChecked(this, 1779) || bPageControlChecked(this, 1509);
  // Control 1977 is the "Roofs, style C" check here; the texture page uses the same number for its
  // transparency slider. The ids are looked up per page, so the two do not meet.
  for (int nId : {1304, 1305, 1977, kIdRoofOffset}) vEnablePageControl(this, nId, bRoofs);
  const bool bWalls = bPageControlChecked(this, 1308);
  for (int nId : {1302, 1303, 1388, 1043}) vEnablePageControl(this, nId, bWalls);
  // "All brace types" only refines "Braces".
  vEnablePageControl(this, 1481, bPageControlChecked(this, 1472));
}

// Writes the project switches, the option flag, the step count and the hover flag itself. The roof
// offset, the level and the pause only go into members, which bEdit3DDisplaySettings stores after
// the run. bChanged is set for what alters the picture, not for the animation or hover values.
void CRShow3DPage::OnOK() {
  // If the field gives no number, the offset loaded by the caller stays.
  if (double d = 0; static_cast<CParsedEdit*>(GetDlgItem(kIdRoofOffset))->bGetValue(d)) m_dRoofOffset = d;
  // checkedId() is -1 when no button is checked; that counts as level 0.
  m_nLevel = static_cast<short>(std::max(0, m_pLevel->checkedId()));
  if (m_pDoc) {
    const BYTE bBool1 = bPageControlChecked(this, kIdBool1) ? 1 : 0;
    if (m_pDoc->bGetCommonBool(kCommonBoolShow3DOption1) != bBool1) {
      m_pDoc->vSetCommonBool(kCommonBoolShow3DOption1, bBool1);
      bChanged = true;
    }
    // The truss parts: members and plates from the design program go when
    // either of their switches changed; the camber the members read from the
    // project's setting when they are built again.
    const auto take = [this](int nSetting, int nControl) {
      // Compares on and off rather than the raw numbers: a stored 2 with the box checked is no
      // change and stays 2. The setting is written only when it differs, and the answer tells the
      // caller whether it did.
      const int nNew = bPageControlChecked(this, nControl) ? 1 : 0;
      const bool bDiffers = (m_pDoc->nGetCommonShort(nSetting) != 0) != (nNew != 0);
      if (bDiffers) m_pDoc->vSetCommonShort(nSetting, nNew);
      return bDiffers;
    };
    // Each switch is taken in a statement of its own. Put straight into the || below, the first
    // change would keep the later ones from being stored.
    const bool bMembers = take(kCommonShortShow3DMembers, kIdMembersFromDesign);
    const bool bCamber = take(kCommonShortShow3DCamber, kIdCamber);
    const bool bPlates = take(kCommonShortShow3DPlates, kIdPlates);
    if ((bMembers || bCamber || bPlates) && m_pDoc->pGetTrussAr()) {
      // The settings are already stored at this point, so the trusses are updated under the new
      // values.
      for (CObject* p : *m_pDoc->pGetTrussAr()) {
        auto* pTruss = static_cast<CRTruss*>(p);
        if (bMembers || bPlates) pTruss->vDeleteMembers();
        pTruss->vUpdate();
      }
      bChanged = true;
    }
    if (take(kShow3DSetting277, kIdSetting277)) bChanged = true;
  }
  vSetWidgetOption(10, !bPageControlChecked(this, kIdNoOption10));
  bWriteIniString(kShow3DIniSection, "AnimationSteps", CString::Formatted("%i", m_pSteps->value()).c_str(),
                  sGetProgramIni().c_str());
  if (m_pDoc) {
    const double dScale = dScaleFactor(m_pScale->value());
    // The same tolerance as in nScaleIndex, so a stored factor that merely differs by rounding,
    // such as 0.3333 against 1/3, is neither rewritten nor reported as a change.
    if (std::fabs(dScale - m_pDoc->dGetCommonDouble(kCommonRealLoadAreaScale)) > 0.001) {
      m_pDoc->vSetCommonDouble(kCommonRealLoadAreaScale, dScale);
      bChanged = true;
    }
  }
  m_bHover = bPageControlChecked(this, kIdHover) ? 1 : 0;
  bWriteIniString(kShow3DIniSection, "HoverHighlight2", CString::Formatted("%i", m_bHover).c_str(),
                  sGetProgramIni().c_str());
  // The pause comes back in slider steps; the caller writes it to the INI.
  m_nPause = nSliderToPause(m_pPause->value());
  CRShowVarPage::OnOK();
}

// --- CRShowTexture ---------------------------------------------------------------

const CRShowTexture::CBinding CRShowTexture::kBindings[12] = {
    {1310, 4, "wall*.bmp"},  {1311, 5, "wall*.bmp"},  {1392, 8, "wall*.bmp"},  {1312, 6, "wall*.bmp"},
    {1313, 7, "roof*.bmp"},  {1778, 16, "ceil*.bmp"}, {1497, 10, "wood*.bmp"}, {1498, 11, "wood*.bmp"},
    {1576, 13, "wall*.bmp"}, {1629, 14, "prof*.bmp"}, {1693, 15, "prof*.bmp"}, {1964, 20, "wood*.bmp"},
};

// Builds the controls and connects them to handlers that write straight into the document. There
// is no OnOK here, as the values are already in place when the sheet is confirmed.
CRShowTexture::CRShowTexture(CVogDoc* pDoc, std::function<void()> fnRefresh)
    : CRPropPage(kTemplate), m_pDoc(pDoc), m_fnRefresh(std::move(fnRefresh)) {
  vSetCaption("Textures");
  auto* pLayout = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  const char* apszNames[12] = {"Outer walls", "Inner walls",   "Gable walls", "Wall ends", "Roof",      "Ceiling",
                               "Top chords",  "Bottom chords", "Openings",    "Profile 1", "Profile 2", "Webs"};
  for (int i = 0; i < 12; ++i) {
    auto* pCombo = new CRImageCombo(this);
    vSetDlgCtrlId(pCombo, kBindings[i].nCombo);
    // Two label and combo pairs to a row: i = 5 (the ceiling) lands in row 2, with its label in
    // column 2 and its combo in column 3. apszNames must keep the order of kBindings.
    pGrid->addWidget(new QLabel(apszNames[i], this), i / 2, (i % 2) * 2);
    pGrid->addWidget(pCombo, i / 2, (i % 2) * 2 + 1);
    // activated comes only from a choice by the user, so filling and selecting in OnInitDialog
    // does not write to the document.
    connect(pCombo, &QComboBox::activated, this, [this]() { vOnComboChanged(); });
  }
  pLayout->addLayout(pGrid);
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(new QLabel("Transparency", this));
  QSlider* pTransparency = pShow3DSlider(this, kIdTransparency, 0, 100, 25);
  // valueChanged also comes from setValue, unlike the combos' activated. Until m_bOpened is set,
  // the signal is the page loading its own value and must not be written back.
  connect(pTransparency, &QSlider::valueChanged, this, [this](int n) {
    if (m_bOpened) vOnTransparency(n);
  });
  pRow->addWidget(pTransparency);
  pLayout->addLayout(pRow);
  for (int nPair : {1, 2}) {
    auto* pColourRow = new QHBoxLayout;
    QCheckBox* pRule = pAddPageCheck(this, nPair == 1 ? kIdColour1Rule : kIdColour2Rule,
                                     nPair == 1 ? "Roofs in a plain colour" : "Ceilings in a plain colour");
    auto* pButton = new CColorBtn(this);
    vSetDlgCtrlId(pButton, nPair == 1 ? kIdColour1 : kIdColour2);
    // The check box and its colour button share one handler, which stores both values whichever
    // was clicked.
    connect(pRule, &QCheckBox::clicked, this, [this, nPair]() { vOnColour(nPair); });
    connect(pButton, &QPushButton::clicked, this, [this, nPair]() { vOnColour(nPair); });
    pColourRow->addWidget(pRule);
    pColourRow->addWidget(pButton);
    pLayout->addLayout(pColourRow);
  }
}

// Fills the combos and keeps the values OnCancel gives back. The order matters: m_bOpened is set
// last, when all opening values are held and the controls show them.
BOOL CRShowTexture::OnInitDialog() {
  CRPropPage::OnInitDialog();
  const CString sFolder = sShow3DTextureFolder();
  const CString sNone = sLoadString(kIdsNoTexture);
  for (int i = 0; i < 12; ++i) {
    const CBinding& b = kBindings[i];
    auto* pCombo = static_cast<CRImageCombo*>(GetDlgItem(b.nCombo));
    pCombo->clear();
    // Only the roof and the ceiling can go without a picture. The item is added before the
    // folder's files, so it stands first.
    if (b.nCombo == 1313 || b.nCombo == 1778) pCombo->nAddTextItem(sNone);
    // Without a texture folder the other ten combos stay empty with no selection, and
    // vOnComboChanged passes over them, leaving their stored names alone.
    if (!sFolder.IsEmpty()) pCombo->nFillFromFolder(sFolder + b.pszPattern);
    m_asOpen[i] = m_pDoc ? m_pDoc->sGetCommonString(b.nCommonText) : CString();
    // Picks the first entry that begins with the stored name, ignoring case: "Roof2" finds
    // "roof2.bmp". An empty name fits the first entry, which for the roof and the ceiling is the
    // no-picture item. With no match the first entry is shown as well.
    int nSelect = 0;
    for (int k = 0; k < pCombo->count(); ++k)
      if (pCombo->itemText(k).startsWith(sPageText(m_asOpen[i]), Qt::CaseInsensitive)) {
        nSelect = k;
        break;
      }
    pCombo->setCurrentIndex(pCombo->count() > 0 ? nSelect : -1);
  }
  if (m_pDoc) {
    m_nTransparencyOpen = m_pDoc->nGetCommonShort(kCommonShortTransparency);
    m_nColour1OnOpen = m_pDoc->nGetCommonShort(kCommonColour1On);
    m_nColour2OnOpen = m_pDoc->nGetCommonShort(kCommonColour2On);
    // The numbers cross over: the first colour pair belongs to m_clrTexture2 and the second to
    // m_clrTexture1. vOnColour and OnCancel use the same crossing, so the three have to be changed
    // together.
    m_crColour1Open = m_pDoc->m_clrTexture2;
    m_crColour2Open = m_pDoc->m_clrTexture1;
  }
  static_cast<QSlider*>(GetDlgItem(kIdTransparency))->setValue(m_nTransparencyOpen);
  vSetCheck(GetDlgItem(kIdColour1Rule), m_nColour1OnOpen != 0);
  vSetCheck(GetDlgItem(kIdColour2Rule), m_nColour2OnOpen != 0);
  static_cast<CColorBtn*>(GetDlgItem(kIdColour1))->m_color = m_crColour1Open;
  static_cast<CColorBtn*>(GetDlgItem(kIdColour2))->m_color = m_crColour2Open;
  m_bOpened = true;
  return TRUE;
}

void CRShowTexture::vRefresh() {
  if (m_fnRefresh) m_fnRefresh();
}

void CRShowTexture::vOnComboChanged() {
  if (!m_pDoc) return;
  const CString sNone = sLoadString(kIdsNoTexture);
  for (int i = 0; i < 12; ++i) {
    const auto* pCombo = static_cast<const QComboBox*>(GetDlgItem(kBindings[i].nCombo));
    // Nothing selected means nothing to store; the project keeps its name for this surface.
    if (pCombo->currentIndex() < 0) continue;
    CString sText(pCombo->currentText().toUtf8().constData());
    if (sText.IsEmpty()) continue;
    // The no-picture item is a text in the user's language, so the project stores an empty name in
    // its place.
    if (sText == sNone) sText.Empty();
    // Measured against the name at opening, not the last choice. The flag is only ever raised
    // here; going back to the old picture does not lower it, but Cancel does.
    if (sText.CompareNoCase(m_asOpen[i].c_str()) != 0) bChanged = true;
    m_pDoc->vSetCommonString(kBindings[i].nCommonText, sText);
  }
  vRefresh();
}

void CRShowTexture::vOnTransparency(int nPosition) {
  if (!m_pDoc) return;
  m_pDoc->vSetCommonShort(kCommonShortTransparency, nPosition);
  vRefresh();
}

void CRShowTexture::vOnColour(int nPair) {
  if (!m_pDoc) return;
  const bool bFirst = nPair == 1;
  m_pDoc->vSetCommonShort(bFirst ? kCommonColour1On : kCommonColour2On,
                          bPageControlChecked(this, bFirst ? kIdColour1Rule : kIdColour2Rule) ? 1 : 0);
  // Takes the button's colour as it stands when the click arrives.
  const COLORREF cr = static_cast<CColorBtn*>(GetDlgItem(bFirst ? kIdColour1 : kIdColour2))->m_color;
  (bFirst ? m_pDoc->m_clrTexture2 : m_pDoc->m_clrTexture1) = cr;
  vRefresh();
}

// Puts all the opening values back before the one refresh, so the view reloads a complete set.
void CRShowTexture::OnCancel() {
  // On a page that was never opened the kept names are still empty and the numbers 0; restoring
  // them would wipe the project's textures.
  if (m_bOpened && m_pDoc) {
    for (int i = 0; i < 12; ++i) m_pDoc->vSetCommonString(kBindings[i].nCommonText, m_asOpen[i]);
    m_pDoc->vSetCommonShort(kCommonShortTransparency, m_nTransparencyOpen);
    m_pDoc->vSetCommonShort(kCommonColour1On, m_nColour1OnOpen);
    m_pDoc->vSetCommonShort(kCommonColour2On, m_nColour2OnOpen);
    m_pDoc->m_clrTexture2 = m_crColour1Open;
    m_pDoc->m_clrTexture1 = m_crColour2Open;
    bChanged = false;
    vRefresh();
  }
  CRPropPage::OnCancel();
}

// --- CRShowLight -----------------------------------------------------------------

CRShowLight::CRShowLight(std::function<void()> fnRefresh) : CRPropPage(kTemplate), m_fnRefresh(std::move(fnRefresh)) {
  vSetCaption("Light");
  const CRLightSettings& light = *pGetLightSettings();
  // The settings hold the background as a fraction and the sliders whole percent: 0.5 is shown as
  // 50. The light height has the opposite sign to the slider, so a stored 45 is slider position
  // -45. OnOK converts both back.
  m_nBackground = static_cast<int>(light.m_fBackground * 100);
  m_nCompass = static_cast<int>(light.m_fCompassAngle);
  m_nHeight = static_cast<int>(-light.m_fLightHeight);
  // The preset is not stored but recognised from angle and height; the background level plays no
  // part. 210 and -45 give preset 0, 330 and -45 preset 1, anything else "Your own".
  m_nPreset = m_nCompass == 210 && m_nHeight == -45 ? 0 : m_nCompass == 330 && m_nHeight == -45 ? 1 : 2;
  auto* pLayout = new QVBoxLayout(this);
  auto* pPresetRow = new QHBoxLayout;
  m_pPresets = new QButtonGroup(this);
  const char* apszPresets[3] = {"From the front left", "From the front right", "Your own"};
  for (int k = 0; k < 3; ++k) {
    auto* pRadio = new QRadioButton(apszPresets[k], this);
    vSetDlgCtrlId(pRadio, kIdPreset0 + k);
    m_pPresets->addButton(pRadio, k);
    pPresetRow->addWidget(pRadio);
    if (k < 2) {
      auto* pPicture = new CGPicture(this);
      vSetDlgCtrlId(pPicture, k == 0 ? kIdPicture0 : kIdPicture1);
      // Checking the button from code does not raise idClicked, so the preset has to be applied
      // here explicitly.
      connect(pPicture, &QPushButton::clicked, this, [this, k]() {
        m_pPresets->button(k)->setChecked(true);
        vOnPreset(k);
      });
      pPresetRow->addWidget(pPicture);
    }
  }
  connect(m_pPresets, &QButtonGroup::idClicked, this, [this](int k) { vOnPreset(k); });
  pLayout->addLayout(pPresetRow);
  auto* pGrid = new QGridLayout;
  const std::tuple<int, const char*, int, int, int> sliders[] = {
      {kIdBackground, "Background light", 0, 100, 10},
      {kIdCompass, "Compass angle", 90, 450, 30},
      {kIdHeight, "Height", -90, 90, 30},
  };
  int nRow = 0;
  for (const auto& [nId, pszText, nMin, nMax, nTick] : sliders) {
    QSlider* pSlider = pShow3DSlider(this, nId, nMin, nMax, nTick);
    const int nSlider = nId;
    // sliderReleased comes once, at the end of a drag, so the settings are not saved and the view
    // not redrawn at every step on the way.
    connect(pSlider, &QSlider::sliderReleased, this, [this, nSlider]() { vOnSliderReleased(nSlider); });
    pGrid->addWidget(new QLabel(pszText, this), nRow, 0);
    pGrid->addWidget(pSlider, nRow++, 1);
  }
  pLayout->addLayout(pGrid);
}

BOOL CRShowLight::OnInitDialog() {
  CRPropPage::OnInitDialog();
  static_cast<CGPicture*>(GetDlgItem(kIdPicture0))->vSetBitmap(590);
  static_cast<CGPicture*>(GetDlgItem(kIdPicture1))->vSetBitmap(591);
  const CRLightSettings& light = *pGetLightSettings();
  // Kept as the original floats rather than the slider values, so Cancel brings back fractions the
  // whole-number sliders cannot show.
  m_afOpen[0] = light.m_fBackground;
  m_afOpen[1] = light.m_fCompassAngle;
  m_afOpen[2] = light.m_fLightHeight;
  static_cast<QSlider*>(GetDlgItem(kIdBackground))->setValue(m_nBackground);
  static_cast<QSlider*>(GetDlgItem(kIdCompass))->setValue(m_nCompass);
  static_cast<QSlider*>(GetDlgItem(kIdHeight))->setValue(m_nHeight);
  if (QAbstractButton* p = m_pPresets->button(m_nPreset)) p->setChecked(true);
  return TRUE;
}

void CRShowLight::vOnPreset(int nPreset) {
  m_nPreset = nPreset;
  // "Your own" only marks the choice; the sliders stay where they are and there is nothing to
  // apply.
  if (nPreset == 2) return;
  // setValue does not raise sliderReleased, so moving the sliders here does not switch the preset
  // to "Your own".
  static_cast<QSlider*>(GetDlgItem(kIdCompass))->setValue(nPreset == 0 ? 210 : 330);
  static_cast<QSlider*>(GetDlgItem(kIdHeight))->setValue(-45);
  OnOK();
  if (m_fnRefresh) m_fnRefresh();
}

void CRShowLight::vOnSliderReleased(int nId) {
  // An angle or height set by hand leaves the preset, even if it happens to equal one; the
  // background belongs to no preset and leaves the choice alone.
  if (nId == kIdCompass || nId == kIdHeight) {
    m_nPreset = 2;
    if (QAbstractButton* p = m_pPresets->button(2)) p->setChecked(true);
  }
  OnOK();
  if (m_fnRefresh) m_fnRefresh();
}

// Runs for each preset and each finished drag as well as for the sheet's OK, so it must stay
// harmless when repeated. It does not redraw the view; the two live handlers do that after calling
// it.
void CRShowLight::OnOK() {
  m_nBackground = static_cast<QSlider*>(GetDlgItem(kIdBackground))->value();
  m_nCompass = static_cast<QSlider*>(GetDlgItem(kIdCompass))->value();
  m_nHeight = static_cast<QSlider*>(GetDlgItem(kIdHeight))->value();
  CRLightSettings& light = *pGetLightSettings();
  light.m_fBackground = static_cast<float>(m_nBackground * 0.01);
  light.m_fCompassAngle = static_cast<float>(m_nCompass);
  light.m_fLightHeight = static_cast<float>(-m_nHeight);
  light.vSave();
  CRPropPage::OnOK();
}

void CRShowLight::OnCancel() {
  // Before the page is initialised m_afOpen holds zeros, which must not reach the shared light
  // settings.
  if (bIsInitialized()) {
    // Back to what the page opened with; a value saved by a live apply stays saved.
    CRLightSettings& light = *pGetLightSettings();
    light.m_fBackground = m_afOpen[0];
    light.m_fCompassAngle = m_afOpen[1];
    light.m_fLightHeight = m_afOpen[2];
    if (m_fnRefresh) m_fnRefresh();
  }
  CRPropPage::OnCancel();
}

// --- the 3-D view's protocol ---------------------------------------------------------

bool bEdit3DDisplaySettings(CRShowMode& show, CVogDoc* pDoc, CR3DDisplayValues& values,
                            const std::function<void()>& fnRefresh, const CString& sCaption) {
  // An empty caption falls back to the menu text of the display-settings command. The document may
  // be null: the offset then starts at 0 and is not stored.
  CRDrawAlt sheet(sCaption.IsEmpty() ? sGetMenuText(CRDrawAlt::kIdCaptionCommand, 0) : sCaption, &show,
                  pDoc ? pDoc->pGetCommon() : nullptr, pDoc, fnRefresh);
  // Must be set before DoModal, which adds the pages according to the mode.
  sheet.nMode = 1;
  CRShow3DPage& page = sheet.m_3DPage;
  // The opening offset and level are kept to tell after the run whether they changed, as the page
  // itself does not report these two.
  const double dOldOffset = pDoc ? pDoc->dGetCommonDouble(CRShow3DPage::kCommonRoofOffset) : 0.0;
  const short nOldLevel = show.nGetValue(SHOW_VIEW_LEVEL);
  page.m_dRoofOffset = dOldOffset;
  page.m_nLevel = nOldLevel;
  page.m_nPause = values.nPause;
  page.m_bHover = values.bHover ? 1 : 0;
  // On Cancel nothing is handed back: values stays as the caller passed it, bChanged included.
  if (sheet.DoModal() != IDOK) return false;
  if (pDoc) pDoc->vSetCommonDouble(CRShow3DPage::kCommonRoofOffset, page.m_dRoofOffset);
  show.vSetValue(SHOW_VIEW_LEVEL, page.m_nLevel);
  values.nPause = page.m_nPause;
  bWriteIniString(kShow3DIniSection, "AnimatePause", CString::Formatted("%i", values.nPause).c_str(),
                  sGetProgramIni().c_str());
  values.bHover = page.m_bHover != 0;
  // The pause and the hover flag do not count, as they alter no picture. An offset difference
  // below 0.01 does not count either: 100 changed to 100.005 is stored above but reported as
  // unchanged.
  values.bChanged = page.bChanged || sheet.m_TexturePage.bChanged || sheet.m_KronfeltPage.m_bPageChanged ||
                    page.m_nLevel != nOldLevel || std::fabs(page.m_dRoofOffset - dOldOffset) >= 0.01;
  return true;
}
