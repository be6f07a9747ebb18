/*
 * Runs the roof height calculators, which share one base dialog and differ in where the thickness
 * comes from and which formula dHeight applies. A derived OnInitDialog must set its values before
 * calling the base, which copies the members into the fields. From then on the fields lead: every
 * edit reads them all back into the members, calls dHeight and stores the formatted result in
 * m_sResult. The absolute calculator also keeps its distance and base height in the project on OK.
 */
#include "dialogs/roof_height_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "roof/roof_height.h"
#include "util/format.h"

using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The project's last distance and base height of the absolute calculator.
constexpr int kCommonAbsDistance = 34;
constexpr int kCommonAbsBase = 35;

QString Formatted(double d) {
  CString s;
  vFormatNumber(d, s, 2, 0);
  return ToQ(s);
}

double dField(const QLineEdit* p) { return p->text().trimmed().toDouble(); }

}  // namespace

// Builds the controls for both calculators. The labels of distance and base height are members
// because the derived dialog may have to hide them with their fields.
CRRoofHeightBaseDlg::CRRoofHeightBaseDlg(UINT nTemplate, QWidget* pParent)
    : CRDialog(nTemplate, pParent),
      m_pPitch(new QLineEdit(this)),
      m_pDistance(new QLineEdit(this)),
      m_pThickness(new QLineEdit(this)),
      m_pBase(new QLineEdit(this)),
      m_pResult(new QLineEdit(this)),
      m_pDistanceLabel(new QLabel(Text(IDS_ROOF_HEIGHT_DISTANCE, "Distance:"), this)),
      m_pBaseLabel(new QLabel(Text(IDS_ROOF_HEIGHT_BASE, "Base height:"), this)) {
  vSetDlgCtrlId(m_pPitch, kIdPitch);
  vSetDlgCtrlId(m_pDistance, kIdDistance);
  vSetDlgCtrlId(m_pThickness, kIdThickness);
  vSetDlgCtrlId(m_pBase, kIdBase);
  vSetDlgCtrlId(m_pResult, kIdResult);
  m_pResult->setReadOnly(true);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(Text(IDS_ROOF_HEIGHT_PITCH, "Pitch:"), this), 0, 0);
  pGrid->addWidget(m_pPitch, 0, 1);
  pGrid->addWidget(m_pDistanceLabel, 1, 0);
  pGrid->addWidget(m_pDistance, 1, 1);
  pGrid->addWidget(new QLabel(Text(IDS_ROOF_HEIGHT_THICKNESS, "Thickness:"), this), 2, 0);
  pGrid->addWidget(m_pThickness, 2, 1);
  pGrid->addWidget(m_pBaseLabel, 3, 0);
  pGrid->addWidget(m_pBase, 3, 1);
  pGrid->addWidget(new QLabel(Text(IDS_ROOF_HEIGHT_RESULT, "Height:"), this), 4, 0);
  pGrid->addWidget(m_pResult, 4, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());
  // Only the four inputs are connected. The result field is left out, as vCompute writes it
  // itself.
  for (QLineEdit* p : {m_pPitch, m_pDistance, m_pThickness, m_pBase})
    connect(p, &QLineEdit::textChanged, this, [this] { vCompute(); });
}

BOOL CRRoofHeightBaseDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  // Without the blockers the first setText would run vCompute, which reads all four fields back:
  // distance, thickness and base would become 0 from their still empty fields before being shown.
  const QSignalBlocker b1(m_pPitch), b2(m_pDistance), b3(m_pThickness), b4(m_pBase);
  m_pPitch->setText(Formatted(m_dPitch));
  m_pDistance->setText(Formatted(m_dDistance));
  m_pThickness->setText(Formatted(m_dThickness));
  m_pBase->setText(Formatted(m_dBase));
  // The blocked signals computed nothing, so the first result is made here. It also reads the
  // members back from the formatted texts, so from now on they hold the values as displayed.
  vCompute();
  return TRUE;
}

void CRRoofHeightBaseDlg::vReadFields() {
  m_dPitch = dField(m_pPitch);
  // A hidden field counts as 0 whatever its text. isHidden is the right test here: while the
  // dialog itself is not yet on screen, its fields are not visible either, but only those hidden
  // on purpose are hidden.
  m_dDistance = m_pDistance->isHidden() ? 0.0 : dField(m_pDistance);
  m_dThickness = dField(m_pThickness);
  m_dBase = m_pBase->isHidden() ? 0.0 : dField(m_pBase);
}

void CRRoofHeightBaseDlg::vCompute() {
  vReadFields();
  // dHeight works on the members, so the fields must have been read first. The caller later gets
  // this same formatted text, not the unrounded number.
  const QString s = Formatted(dHeight());
  m_pResult->setText(s);
  m_pResult->selectAll();
  m_sResult = dlgutil::FromQ(s);
}

void CRRoofHeightBaseDlg::OnOK() {
  vCompute();
  CRDialog::OnOK();
}

// The setting number serves as dimension kind in mode 0, so the project supplies the thickness.
// The two values must be set before DoModal, which fills the fields from them; on Cancel sResult
// stays as it was.
bool bAskSurfaceHeight(const CVogDoc* pDoc, int nSetting, double dValue1, double dValue2, CString& sResult) {
  CRRoofHeightDlg dlg(pDoc, nSetting, 0);
  dlg.m_dDistance = dValue1;
  dlg.m_dBase = dValue2;
  if (dlg.DoModal() != IDOK) return false;
  sResult = dlg.m_sResult;
  return true;
}

CRRoofHeightDlg::CRRoofHeightDlg(const CVogDoc* pDoc, int nDimKind, int nMode, QWidget* pParent)
    : CRRoofHeightBaseDlg(kTemplate, pParent), m_pDoc(pDoc), m_nMode(nMode), m_nDimKind(nDimKind) {
  setWindowTitle(Text(IDS_ROOF_HEIGHT_CAPTION, "Roof height"));
}

BOOL CRRoofHeightDlg::OnInitDialog() {
  if (m_nMode == 0) {
    // The cast is needed because the document is held as const here; the dimensions are only read.
    // Without a document or its dimensions the thickness starts at 0.
    const CRDimensions* pDims = m_pDoc ? const_cast<CVogDoc*>(m_pDoc)->pGetDimensions() : nullptr;
    m_dThickness = pDims ? pDims->nGetValue(m_nDimKind) : 0;
  } else {
    setWindowTitle(Text(IDS_ROOF_HEIGHT_THICKNESS_ONLY, "Height from pitch and thickness"));
    // Hiding has to come before the base call, whose first computation then takes distance and
    // base height as 0.
    m_pDistance->hide();
    m_pDistanceLabel->hide();
    m_pBase->hide();
    m_pBaseLabel->hide();
  }
  return CRRoofHeightBaseDlg::OnInitDialog();
}

double CRRoofHeightDlg::dHeight() const { return dRoofHeightRelative(m_dPitch, m_dDistance, m_dThickness, m_dBase); }

// The stored values are loaded on construction, so a caller can still replace them before the
// dialog runs. Without a document both start at 0.
CRRoofHeightAbsDlg::CRRoofHeightAbsDlg(CVogDoc* pDoc, QWidget* pParent)
    : CRRoofHeightBaseDlg(kTemplate, pParent), m_pDoc(pDoc) {
  setWindowTitle(Text(IDS_ROOF_HEIGHT_ABS_CAPTION, "Absolute roof height"));
  if (m_pDoc) {
    m_dDistance = m_pDoc->dGetCommonDouble(kCommonAbsDistance);
    m_dBase = m_pDoc->dGetCommonDouble(kCommonAbsBase);
  }
}

BOOL CRRoofHeightAbsDlg::OnInitDialog() {
  const CRDimensions* pDims = m_pDoc ? m_pDoc->pGetDimensions() : nullptr;
  // Thickness is not remembered from the last use but taken afresh from dimension kind 0.
  m_dThickness = pDims ? pDims->nGetValue(0) : 0;
  return CRRoofHeightBaseDlg::OnInitDialog();
}

// Pitch and thickness are not kept, and Cancel stores nothing. The fields are read first so that
// the project gets what is typed now.
void CRRoofHeightAbsDlg::OnOK() {
  vReadFields();
  if (m_pDoc) {
    m_pDoc->vSetCommonDouble(kCommonAbsDistance, m_dDistance);
    m_pDoc->vSetCommonDouble(kCommonAbsBase, m_dBase);
  }
  CRRoofHeightBaseDlg::OnOK();
}

double CRRoofHeightAbsDlg::dHeight() const { return dRoofHeightAbsolute(m_dPitch, m_dDistance, m_dThickness, m_dBase); }
