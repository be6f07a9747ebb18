/*
 * Edits one or several braces in one dialog and offers a small calculator for their rotation.
 * OnInitDialog shows the values that the braces share and leaves the others blank; OnOK gathers
 * what is filled in into a CRBraceEdit, and vApplyBraceEdit carries it to the braces. In between,
 * the check boxes open and close the fields they govern, and each change of a coordinate
 * recomputes the ordered length. The CRBracingDialogs methods at the end run the dialogs modally
 * over the active window and return DoModal's answer.
 */
#include "dialogs/brace_dlg.h"

#include "dialogs/cassette_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "bracing/brace.h"
#include "bracing/brace_edit.h"
#include "bracing/brace_settings.h"
#include "dialogs/bracing_strings.h"
#include "dialogs/bracing_types_dlg.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "util/format.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The order matters: entries 0 to 2 are the start point and 3 to 5 the end point, and the loops
// below reach the end with 3 + i.
constexpr int kCoordIds[6] = {CRBraceDlg::kIdStartX, CRBraceDlg::kIdStartY, CRBraceDlg::kIdStartZ,
                              CRBraceDlg::kIdEndX,   CRBraceDlg::kIdEndY,   CRBraceDlg::kIdEndZ};

// A field's text read as a decimal number; false when empty or unreadable.
bool bReadNumber(const QLineEdit* p, double& d) {
  bool bOk = false;
  // A decimal comma is accepted too: " 12,5 " reads as 12.5. The variable d is overwritten even
  // when reading fails, so callers check the answer before using it.
  d = p->text().trimmed().replace(',', '.').toDouble(&bOk);
  return bOk;
}

}  // namespace

// ---------------------------------------------------------------- brace dialog

CRBraceDlg::CRBraceDlg(const std::vector<CRBrace*>& braces, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_braces(braces),
      m_pLineThickness(new CRLineThick(this)),
      m_pName(new QLineEdit(this)),
      m_pChordPlane(new QComboBox(this)),
      m_pStartBound(new QCheckBox(Text(bracestr::kStartBound, "Start follows its joint"), this)),
      m_pEndBound(new QCheckBox(Text(bracestr::kEndBound, "End follows its joint"), this)),
      m_pAutoRotation(new QCheckBox(Text(bracestr::kAutoRotation, "Automatic rotation"), this)),
      m_pOrderedLength(new QLineEdit(this)),
      m_pRoofSlope(new QLabel(this)) {
  vBuild();
}

// Looks a number field up by its control id. Callers use the result without a null check, so each
// id they pass has to be in the list that vBuild creates.
CParsedEdit* CRBraceDlg::pNumber(int nId) const {
  for (const auto& [n, p] : m_numbers)
    if (n == nId) return p;
  return nullptr;
}

void CRBraceDlg::vBuild() {
  vSetDlgCtrlId(m_pName, kIdName);
  vSetDlgCtrlId(m_pLineThickness, kIdLineThickness);
  vSetDlgCtrlId(m_pChordPlane, kIdChordPlane);
  vSetDlgCtrlId(m_pStartBound, kIdStartBound);
  vSetDlgCtrlId(m_pEndBound, kIdEndBound);
  vSetDlgCtrlId(m_pAutoRotation, kIdAutoRotation);
  vSetDlgCtrlId(m_pOrderedLength, kIdOrderedLength);
  vSetDlgCtrlId(m_pRoofSlope, kIdRoofSlope);
  m_pOrderedLength->setReadOnly(true);
  auto* pLineType = new CRLineType(this);
  vSetDlgCtrlId(pLineType, kIdLineType);
  // These fields must exist before the rows and connections below, which fetch them through
  // pNumber.
  for (int nId : {kIdWidth, kIdThickness, kIdStartX, kIdStartY, kIdStartZ, kIdEndX, kIdEndY, kIdEndZ, kIdRotation}) {
    auto* p = new CParsedEdit(this);
    p->vSetStyle(PS_REAL);
    vSetDlgCtrlId(p, nId);
    m_numbers.emplace_back(nId, p);
  }
  auto* pCalculator = pAddButton(kIdCalculator, FromQ(Text(bracestr::kCalculator, "Calculator...")), this);
  vSetDlgCtrlId(pCalculator, kIdCalculator);

  auto* pGrid = new QGridLayout;
  dlgutil::CRFormRows row(pGrid, this);
  row(bracestr::kName, "Name:", m_pName);
  row(bracestr::kLineType, "Line type:", pLineType, m_pLineThickness);
  row(bracestr::kWidth, "Width:", pNumber(kIdWidth));
  row(bracestr::kThickness, "Thickness:", pNumber(kIdThickness));
  row(bracestr::kChordPlane, "Chord plane:", m_pChordPlane);
  row(bracestr::kStart, "Start x, y, z:", pNumber(kIdStartX), pNumber(kIdStartY), pNumber(kIdStartZ));
  // The check boxes have no caption column, so they are placed directly; advancing row.nRow keeps
  // the next row from landing on the same grid line.
  pGrid->addWidget(m_pStartBound, row.nRow++, 1, 1, 3);
  row(bracestr::kEnd, "End x, y, z:", pNumber(kIdEndX), pNumber(kIdEndY), pNumber(kIdEndZ));
  pGrid->addWidget(m_pEndBound, row.nRow++, 1, 1, 3);
  pGrid->addWidget(m_pAutoRotation, row.nRow++, 1, 1, 3);
  row(bracestr::kRotation, "Rotation:", pNumber(kIdRotation), pCalculator);
  row(bracestr::kOrderedLength, "Ordered length:", m_pOrderedLength);
  pGrid->addWidget(m_pRoofSlope, row.nRow++, 0, 1, 4);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());

  // The clicked signal comes from the user and not from setting the state in code, which is why
  // OnInitDialog calls these handlers itself.
  connect(m_pStartBound, &QCheckBox::clicked, this, [this](bool) { OnStartBound(); });
  connect(m_pEndBound, &QCheckBox::clicked, this, [this](bool) { OnEndBound(); });
  connect(m_pAutoRotation, &QCheckBox::clicked, this, [this](bool) { OnAutoRotation(); });
  // Unlike clicked, textChanged also fires when code sets the text, so OnCoordChange already runs
  // while the dialog is being filled and must cope with fields that are still empty.
  for (int nId : kCoordIds)
    connect(pNumber(nId), &QLineEdit::textChanged, this, [this](const QString&) { OnCoordChange(); });
}

BOOL CRBraceDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  setWindowTitle(Text(bracestr::kCaption, "Brace"));
  // This dialog creates no line-type editor button, hence the button id 0; the picker then serves
  // the list alone.
  m_lineType.vAttach(this, m_braces.empty() ? nullptr : pDocOf(*m_braces.front()), kIdLineType, 0);
  dlgutil::vAddCatalogueItems(m_pChordPlane, bracestr::kChordPlanes,
                              "None|Top chord|Bottom chord|Top and bottom chord");
  m_pChordPlane->setCurrentIndex(-1);
  // Without braces the fields stay blank, and the code below may rely on a first brace.
  if (m_braces.empty()) return TRUE;
  const CRBrace& b = *m_braces[0];
  const CRBraceEdit e = SharedBraceValues(m_braces);
  // OnOK hands over the name text even when it is blank. This flag goes with it, to tell an agreed
  // name from a box left blank because the names differ.
  m_bNamesAgreed = e.sName.has_value();
  m_pName->setText(e.sName ? ToQ(*e.sName) : QString());
  m_lineType.vSetCurSel(e.nLineType.value_or(-1));
  vShowThickness(m_pLineThickness, e.nLineThickness.value_or(-1));
  // A shared width of 45 appears as "45.000000"; a value that the braces do not share leaves the
  // field empty, which OnOK later takes as no value.
  const auto show = [&](int nId, const std::optional<double>& v) {
    pNumber(nId)->setText(v ? ToQ(CString::Formatted("%f", *v)) : QString());
  };
  show(kIdWidth, e.dWidth);
  show(kIdThickness, e.dThickness);
  // An index outside the list is not selected, so the box keeps the empty selection set above.
  if (e.nChordPlane && *e.nChordPlane >= 0 && *e.nChordPlane < m_pChordPlane->count())
    m_pChordPlane->setCurrentIndex(*e.nChordPlane);
  for (int i = 0; i < 3; ++i) {
    show(kCoordIds[i], e.adStart[i]);
    show(kCoordIds[3 + i], e.adEnd[i]);
  }
  // An end without a truss cannot follow a joint.
  dlgutil::vShowShared(m_pStartBound, e.bStartBound);
  if (e.bStartBound) m_pStartBound->setEnabled(b.m_pTruss[0] != nullptr);
  dlgutil::vShowShared(m_pEndBound, e.bEndBound);
  if (e.bEndBound) m_pEndBound->setEnabled(b.m_pTruss[1] != nullptr);
  // Brings the coordinate fields into line with the check boxes just set, since no click has done
  // so.
  OnStartBound();
  OnEndBound();
  dlgutil::vShowShared(m_pAutoRotation, e.bAutoRotation);
  show(kIdRotation, e.dRotation);
  if (const std::optional<double> slope = SharedRoofSlope(m_braces)) {
    const CString sSlope = sFormatNumber(*slope, 1);
    m_pRoofSlope->setText(Text(bracestr::kRoofSlope, "Roof slope: %s°").replace("%s", ToQ(sSlope)));
    m_pRoofSlope->show();
  } else {
    m_pRoofSlope->hide();
  }
  OnCoordChange();
  OnAutoRotation();
  return TRUE;
}

BOOL CRBraceDlg::OnCommand(int nId) {
  if (nId != kIdCalculator) return CRDialog::OnCommand(nId);
  OnCalculator();
  return TRUE;
}

// Opens the start coordinates only for a clearly unchecked box. The partial state, shown when the
// braces differ, closes them just as a checked box does.
void CRBraceDlg::OnStartBound() {
  const bool bOpen = m_pStartBound->checkState() == Qt::Unchecked;
  for (int i = 0; i < 3; ++i) pNumber(kCoordIds[i])->setEnabled(bOpen);
}

void CRBraceDlg::OnEndBound() {
  const bool bOpen = m_pEndBound->checkState() == Qt::Unchecked;
  for (int i = 3; i < 6; ++i) pNumber(kCoordIds[i])->setEnabled(bOpen);
}

// The calculator button follows the rotation field, since its result is written there.
void CRBraceDlg::OnAutoRotation() {
  const bool bOpen = m_pAutoRotation->checkState() == Qt::Unchecked;
  pNumber(kIdRotation)->setEnabled(bOpen);
  if (QWidget* p = GetDlgItem(kIdCalculator)) p->setEnabled(bOpen);
}

void CRBraceDlg::OnCoordChange() {
  // Cleared first, so that an empty or half-typed coordinate leaves no outdated length on show.
  m_pOrderedLength->clear();
  if (m_braces.empty()) return;
  double v[6];
  for (int i = 0; i < 6; ++i)
    if (!bReadNumber(pNumber(kCoordIds[i]), v[i])) return;
  // The straight distance between both ends: from (0, 0, 0) to (3000, 4000, 0) it is 5000. The
  // settings then turn it into the ordered length for the first brace's type.
  const double d =
      std::sqrt((v[3] - v[0]) * (v[3] - v[0]) + (v[4] - v[1]) * (v[4] - v[1]) + (v[5] - v[2]) * (v[5] - v[2]));
  // The ordered length follows the braces' own project's settings.
  CVogDoc* pDoc = pDocOf(*m_braces[0]);
  const CRBraceSettings* pSettings = pDoc ? pDoc->pGetBraceSettings() : nullptr;
  // Default settings step in when the brace has no document or the document has no brace settings.
  const CRBraceSettings defaults;
  const double dOrdered = (pSettings ? *pSettings : defaults).dGetOrderedLength(m_braces[0]->m_nType, d);
  m_pOrderedLength->setText(ToQ(CString::Formatted("%f", dOrdered)));
}

void CRBraceDlg::OnCalculator() {
  CRRotateCalculatorDlg calc(this);
  // Cancelling the calculator leaves the rotation field as it was.
  if (calc.DoModal() != IDOK) return;
  pNumber(kIdRotation)->setText(ToQ(CString::Formatted("%f", calc.dGetResult())));
}

// Builds the edit from the controls and applies it before the dialog closes. Lists without a
// selection and coordinates that are empty or unreadable stay unset in the edit, so they are not
// mistaken for 0 or for the first entry.
void CRBraceDlg::OnOK() {
  CRBraceEdit e;
  e.sName = FromQ(m_pName->text());
  if (const int n = m_lineType.nGetCurSel(); n >= 0) e.nLineType = n;
  if (const int n = m_pLineThickness->nGetThickness(); n >= 0) e.nLineThickness = n;
  if (const int n = m_pChordPlane->currentIndex(); n >= 0) e.nChordPlane = n;
  const auto take = [&](int nId) { return dlgutil::FieldValue(pNumber(nId)); };
  e.dWidth = take(kIdWidth);
  e.dThickness = take(kIdThickness);
  e.dRotation = take(kIdRotation);
  for (int i = 0; i < 3; ++i) {
    double d = 0;
    if (!pNumber(kCoordIds[i])->text().trimmed().isEmpty() && bReadNumber(pNumber(kCoordIds[i]), d)) e.adStart[i] = d;
    if (!pNumber(kCoordIds[3 + i])->text().trimmed().isEmpty() && bReadNumber(pNumber(kCoordIds[3 + i]), d))
      e.adEnd[i] = d;
  }
  e.bStartBound = dlgutil::Determined(m_pStartBound);
  e.bEndBound = dlgutil::Determined(m_pEndBound);
  e.bAutoRotation = dlgutil::Determined(m_pAutoRotation);
  vApplyBraceEdit(e, m_bNamesAgreed, m_braces);
  CRDialog::OnOK();
}

// ---------------------------------------------------------------- calculator

CRRotateCalculatorDlg::CRRotateCalculatorDlg(QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pA(new QLineEdit(this)), m_pB(new QLineEdit(this)), m_pResult(new QLabel(this)) {
  vSetDlgCtrlId(m_pA, kIdPitch);
  vSetDlgCtrlId(m_pB, kIdAngle);
  vSetDlgCtrlId(m_pResult, kIdResult);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(Text(bracestr::kCalcPitch, "Roof pitch:"), this), 0, 0);
  pGrid->addWidget(m_pA, 0, 1);
  pGrid->addWidget(new QLabel(Text(bracestr::kCalcAngle, "Angle to the fall line:"), this), 1, 0);
  pGrid->addWidget(m_pB, 1, 1);
  pGrid->addWidget(m_pResult, 2, 0, 1, 2);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());
  // Either field refreshes the result line as the user types.
  for (QLineEdit* p : {m_pA, m_pB}) connect(p, &QLineEdit::textChanged, this, [this] { OnChange(); });
}

BOOL CRRotateCalculatorDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  setWindowTitle(Text(bracestr::kCalcCaption, "Rotation calculator"));
  // Without the blockers, filling the first field would run OnChange while the second is still
  // empty. vReadFields would then set m_dB to 0, and the second field would show 0 in place of its
  // starting value. The explicit OnChange below fills the result line instead.
  const QSignalBlocker b1(m_pA), b2(m_pB);
  m_pA->setText(ToQ(sFormatNumber(m_dA, 2)));
  m_pB->setText(ToQ(sFormatNumber(m_dB, 2)));
  OnChange();
  return TRUE;
}

// Copies both fields into m_dA and m_dB, the values that dGetResult works from.
void CRRotateCalculatorDlg::vReadFields() {
  // An unreadable field counts as 0, as a number typed half-way would.
  if (!bReadNumber(m_pA, m_dA)) m_dA = 0;
  if (!bReadNumber(m_pB, m_dB)) m_dB = 0;
}

void CRRotateCalculatorDlg::OnChange() {
  vReadFields();
  m_pResult->setText(Text(bracestr::kCalcResult, "Rotation: %s°").replace("%s", ToQ(sFormatNumber(dGetResult(), 1))));
}

void CRRotateCalculatorDlg::OnOK() {
  // Read once more, so that dGetResult answers for the final text after the dialog has closed, as
  // CRBraceDlg::OnCalculator needs.
  vReadFields();
  CRDialog::OnOK();
}

double CRRotateCalculatorDlg::dGetResult() const { return dRotateCalculatorResult(m_dA, m_dB); }

// The braces are changed in the dialog's OnOK, before this returns, so the caller gets only the
// closing code. The vector must outlive the call.
int CRBracingDialogs::nRunBraceDialog(const std::vector<CRBrace*>& braces) {
  CRBraceDlg dlg(braces, QApplication::activeWindow());
  return dlg.DoModal();
}

// The settings are handed to the dialog, while the document comes in as const.
int CRBracingDialogs::nRunBracingTypes(const CVogDoc& doc, CRBraceSettings& settings) {
  CRBracingTypesDlg dlg(&doc, settings, QApplication::activeWindow());
  return dlg.DoModal();
}

int CRBracingDialogs::nRunCassetteDialog(const std::vector<CRCassette*>& cassettes) {
  CRCassetteDlg dlg(cassettes, QApplication::activeWindow());
  return dlg.DoModal();
}
