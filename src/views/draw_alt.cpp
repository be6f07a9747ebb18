#include "views/draw_alt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "document/vogdoc.h"
#include "model/grid.h"
#include "model/pick_snap.h"
#include "model/show_mode.h"
#include "views/vogview.h"

namespace {

// The show page's check boxes: control id, display item, label.
struct CRShowCheck {
  int nControl;
  int nItem;
  const char* pszLabel;
};
constexpr CRShowCheck kShowChecks[CRShowPage::kBoundItems] = {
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

}  // namespace

int& nHelpGeometryFlag() {
  static int s_nHelp = 1;
  return s_nHelp;
}

CRShowVarPage::CRShowVarPage(CRShowMode* pShowMode, QWidget* pParent) : QWidget(pParent), m_pShowMode(pShowMode) {}

void CRShowVarPage::vBindItem(int nItem, int* pMember) { m_bindings.emplace_back(nItem, pMember); }

void CRShowVarPage::vLoadItems() {
  for (auto& [nItem, pMember] : m_bindings) *pMember = m_pShowMode->bIsOn(nItem);
}

void CRShowVarPage::vStoreItems() {
  for (auto& [nItem, pMember] : m_bindings) {
    if (*pMember == m_pShowMode->bIsOn(nItem)) continue;
    m_pShowMode->vSetValue(nItem, static_cast<short>(*pMember));
    bChanged = true;
  }
}

CRShowPage::CRShowPage(CRShowMode* pShowMode, QWidget* pParent) : CRShowVarPage(pShowMode, pParent) {
  auto* pLayout = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  pLayout->addLayout(pGrid);
  for (int i = 0; i < kBoundItems; ++i) {
    const CRShowCheck& c = kShowChecks[i];
    auto* pCheck = new QCheckBox(c.pszLabel, this);
    pGrid->addWidget(pCheck, i / 3, i % 3);
    m_checks.emplace_back(c.nControl, pCheck);
    vBindItem(c.nItem, &m_anItems[i]);
    connect(pCheck, &QCheckBox::toggled, this, [this]() { vUpdateEnabling(); });
  }
  auto* pLevels = new QGroupBox("Level shown", this);
  auto* pLevelLayout = new QHBoxLayout(pLevels);
  m_pLevel = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    auto* pRadio = new QRadioButton(k == 0 ? "All" : QString("Level %1").arg(k), pLevels);
    m_pLevel->addButton(pRadio, k);
    pLevelLayout->addWidget(pRadio);
  }
  pLayout->addWidget(pLevels);
  m_pSymbol = new QSlider(Qt::Horizontal, this);
  m_pSymbol->setRange(-20, 20);
  m_pSymbol->setTickInterval(10);
  m_pSymbol->setPageStep(10);
  m_pSymbol->setTickPosition(QSlider::TicksBelow);
  connect(m_pSymbol, &QSlider::sliderMoved, this, [this]() { bChanged = true; });
  pLayout->addWidget(m_pSymbol);
}

QCheckBox* CRShowPage::pGetCheck(int nControlId) const {
  for (const auto& [nId, pCheck] : m_checks)
    if (nId == nControlId) return pCheck;
  return nullptr;
}

void CRShowPage::vSetLevel(int nLevel) {
  if (QAbstractButton* pButton = m_pLevel->button(nLevel)) pButton->setChecked(true);
}

void CRShowPage::OnInitDialog() {
  vLoadItems();
  m_nSymbol = m_pShowMode->nGetValue(59);
  for (size_t i = 0; i < m_checks.size(); ++i) m_checks[i].second->setChecked(m_anItems[i] != 0);
  if (QAbstractButton* pButton = m_pLevel->button(m_nLevel)) pButton->setChecked(true);
  m_pSymbol->setValue(m_nSymbol);
  vUpdateEnabling();
}

void CRShowPage::vUpdateEnabling() {
  const auto on = [this](int nControl) { return pGetCheck(nControl)->isChecked(); };
  const bool bTrusses = on(1049);
  for (int nControl : kNeedTrusses) pGetCheck(nControl)->setEnabled(bTrusses);
  const bool bAnyTrusses = bTrusses || on(1930);
  pGetCheck(1046)->setEnabled(bAnyTrusses);
  m_pSymbol->setEnabled(bAnyTrusses);
  for (QAbstractButton* pButton : m_pLevel->buttons()) pButton->setEnabled(bAnyTrusses);
  pGetCheck(1628)->setEnabled(bTrusses && on(1133));
  const bool bRoofs = on(1052) || on(1779) || on(1509);
  for (int nControl : {1104, 1106, 1221}) pGetCheck(nControl)->setEnabled(bRoofs);
  pGetCheck(1481)->setEnabled(on(1472));
  pGetCheck(1931)->setEnabled(on(1930));
  pGetCheck(2115)->setEnabled(on(2104));
  pGetCheck(2174)->setEnabled(on(2173));
  for (int nControl : kAlwaysDisabled) pGetCheck(nControl)->setEnabled(false);
}

void CRShowPage::OnOK() {
  for (size_t i = 0; i < m_checks.size(); ++i) m_anItems[i] = m_checks[i].second->isChecked() ? 1 : 0;
  m_nLevel = static_cast<short>(std::max(0, m_pLevel->checkedId()));
  vStoreItems();
  const short nSymbol = static_cast<short>(m_pSymbol->value());
  if (nSymbol != m_pShowMode->nGetValue(59)) bChanged = true;
  m_pShowMode->vSetValue(59, nSymbol);
}

CRSnapPage::CRSnapPage(QWidget* pParent) : QWidget(pParent) {
  auto* pLayout = new QFormLayout(this);
  const char* apszSnap[] = {"End points", "Midpoints", "Intersections", "Orthogonal"};
  for (int i = 0; i < 4; ++i) {
    m_apSnap[i] = new QCheckBox(apszSnap[i], this);
    pLayout->addRow(m_apSnap[i]);
  }
  m_pHelp = new QCheckBox("Help geometry", this);
  m_pNoBox = new QCheckBox("No pick box", this);
  m_pPercent = new QSpinBox(this);
  m_pPercent->setRange(0, 100);
  connect(m_pNoBox, &QCheckBox::toggled, this, [this](bool b) { m_pPercent->setEnabled(!b); });
  pLayout->addRow(m_pHelp);
  pLayout->addRow(m_pNoBox);
  pLayout->addRow("Pick box (%)", m_pPercent);
  m_pGridOn = new QCheckBox("Grid", this);
  m_pGridLines = new QCheckBox("Grid as lines", this);
  m_pSameSpacing = new QCheckBox("Same spacing in both directions", this);
  pLayout->addRow(m_pGridOn);
  pLayout->addRow(m_pGridLines);
  const char* apszReal[] = {"Origin x", "Origin y", "Spacing x", "Spacing y", "Angle"};
  for (int i = 0; i < 5; ++i) {
    m_apReal[i] = new QDoubleSpinBox(this);
    m_apReal[i]->setDecimals(2);
    m_apReal[i]->setRange(-1e7, 1e7);
    pLayout->addRow(apszReal[i], m_apReal[i]);
  }
  for (int i = 0; i < 2; ++i) {
    m_apMajor[i] = new QSpinBox(this);
    m_apMajor[i]->setRange(1, 1000);
    pLayout->addRow(i == 0 ? "Major every x" : "Major every y", m_apMajor[i]);
  }
  pLayout->addRow(m_pSameSpacing);
  const auto same = [this]() {
    const bool bSame = m_pSameSpacing->isChecked();
    m_apReal[3]->setEnabled(!bSame);
    m_apMajor[1]->setEnabled(!bSame);
    if (!bSame) return;
    m_apReal[3]->setValue(m_apReal[2]->value());
    m_apMajor[1]->setValue(m_apMajor[0]->value());
  };
  connect(m_pSameSpacing, &QCheckBox::toggled, this, same);
  connect(m_apReal[2], &QDoubleSpinBox::editingFinished, this, same);
  connect(m_apMajor[0], &QSpinBox::editingFinished, this, same);
}

void CRSnapPage::vSetSnapFlags(WORD nFlags) {
  for (int i = 0; i < 5; ++i) m_abSnap[i] = (nFlags >> i) & 1;
}

WORD CRSnapPage::nGetSnapFlags() const {
  WORD n = 0;
  for (int i = 0; i < 5; ++i) n = static_cast<WORD>(n | ((m_abSnap[i] ? 1 : 0) << i));
  return n;
}

CRSnapPage::Grid CRSnapPage::GridValues() const {
  return Grid{m_bGridOn,   m_bGridLines, m_dOriginX, m_dOriginY, m_dSpacingX,
              m_dSpacingY, m_nMajorX,    m_nMajorY,  m_dAngle};
}

void CRSnapPage::OnInitDialog() {
  m_bOpened = true;
  for (int i = 0; i < 4; ++i) m_apSnap[i]->setChecked(m_abSnap[i] != 0);
  m_pHelp->setChecked(m_bHelpGeometry != 0);
  m_pNoBox->setChecked(m_nNoBox != 0);
  m_pPercent->setValue(m_nPercent);
  m_pPercent->setEnabled(m_nNoBox == 0);
  m_pGridOn->setChecked(m_bGridOn != 0);
  m_pGridLines->setChecked(m_bGridLines != 0);
  const double adReal[] = {m_dOriginX, m_dOriginY, m_dSpacingX, m_dSpacingY, m_dAngle};
  for (int i = 0; i < 5; ++i) m_apReal[i]->setValue(adReal[i]);
  m_apMajor[0]->setValue(m_nMajorX);
  m_apMajor[1]->setValue(m_nMajorY);
  m_gridAtOpen = GridValues();
  m_pSameSpacing->setChecked(std::abs(m_dSpacingX - m_dSpacingY) < 0.5 && m_nMajorX == m_nMajorY);
}

void CRSnapPage::OnOK() {
  for (int i = 0; i < 4; ++i) m_abSnap[i] = m_apSnap[i]->isChecked() ? 1 : 0;
  m_bHelpGeometry = m_pHelp->isChecked() ? 1 : 0;
  m_nNoBox = m_pNoBox->isChecked() ? 1 : 0;
  m_nPercent = static_cast<short>(m_pPercent->value());
  m_bGridOn = m_pGridOn->isChecked() ? 1 : 0;
  m_bGridLines = m_pGridLines->isChecked() ? 1 : 0;
  m_dOriginX = m_apReal[0]->value();
  m_dOriginY = m_apReal[1]->value();
  m_dSpacingX = m_apReal[2]->value();
  m_dSpacingY = m_apReal[3]->value();
  m_dAngle = m_apReal[4]->value();
  m_nMajorX = m_apMajor[0]->value();
  m_nMajorY = m_apMajor[1]->value();
  if (m_pSameSpacing->isChecked()) {
    m_dSpacingY = m_dSpacingX;
    m_nMajorY = m_nMajorX;
  }
}

bool CRSnapPage::bGridChanged() const { return m_bOpened && !(GridValues() == m_gridAtOpen); }

CRDrawAlt::CRDrawAlt(const QString& sCaption, CRShowMode* pShowMode, QWidget* pParent)
    : QDialog(pParent), m_ShowPage(pShowMode), m_SnapPage() {
  setWindowTitle(sCaption);
  auto* pLayout = new QVBoxLayout(this);
  m_pTabs = new QTabWidget(this);
  m_pTabs->addTab(&m_ShowPage, "Show");
  m_pTabs->addTab(&m_SnapPage, "Snap");
  pLayout->addWidget(m_pTabs);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pLayout->addWidget(pButtons);
}

bool CRDrawAlt::bRun(int nStartPage) {
  m_ShowPage.OnInitDialog();
  m_SnapPage.OnInitDialog();
  m_pTabs->setCurrentIndex(nStartPage);
  return exec() == QDialog::Accepted;
}

void CRDrawAlt::accept() {
  m_ShowPage.OnOK();
  m_SnapPage.OnOK();
  QDialog::accept();
}

bool bEditDisplaySettings(CVogView& view, int nStartPage, bool (*fnRun)(CRDrawAlt&, int)) {
  CVogDoc* pDoc = view.GetDocument();
  CRShowMode& show = view.m_ShowMode;
  CRDrawAlt sheet("Display settings", &show, &view);
  const short nOldLevel = show.nGetValue(37);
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
  const short nMode = snap.m_nPickMode, nPercent = snap.m_nPercent;
  const int nNoBox = snap.m_nNoBox;
  const WORD nFlags = snap.nGetSnapFlags();

  const bool bOk = fnRun ? fnRun(sheet, nStartPage) : sheet.bRun(nStartPage);
  if (!bOk) return false;

  if (pGrid) {
    pGrid->vSetOn(snap.m_bGridOn != 0);
    pGrid->vSetLineStyle(snap.m_bGridLines != 0);
    pGrid->vSetOrigin(snap.m_dOriginX, snap.m_dOriginY);
    pGrid->vSetSpacing(snap.m_dSpacingX, snap.m_dSpacingY);
    pGrid->vSetMajorEvery(snap.m_nMajorX, snap.m_nMajorY);
    pGrid->vSetAngle(snap.m_dAngle);
  }
  show.vSetValue(37, sheet.m_ShowPage.m_nLevel);
  const bool bChanged = sheet.m_ShowPage.bChanged || show.nGetValue(37) != nOldLevel;
  if (pDoc && show.bIsOn(29) && bChanged) pDoc->vRecalc(10);
  if (bChanged || snap.bGridChanged()) {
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
  if (pSnap && snap.nGetSnapFlags() != nFlags) {
    pSnap->vSetFlags(snap.nGetSnapFlags());
    if (pDoc) pDoc->vSetChanged();
  }
  nHelpGeometryFlag() = snap.m_bHelpGeometry;
  return true;
}
