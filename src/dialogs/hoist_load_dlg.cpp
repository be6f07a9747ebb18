/*
 * Edits hoist load lines by a round trip through a CRHoistLineEdit, whose empty members mean
 * undetermined. Opening the dialog condenses the selection into one such record and shows it; OK
 * reads the controls into a fresh record and applies that to the selected lines and their chains.
 * In between, the handlers for kind, equal intensities and share decide which fields are open. On
 * opening, the kind handler runs before the share handler, since it opens boxes that the latter
 * may close again. Two service functions at the end start this dialog and the load area one.
 */
#include "dialogs/hoist_load_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "dialogs/hoist_load_strings.h"
#include "dialogs/load_area_dlg.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "platform/qt/dialog.h"
#include "widgets/colour_btn.h"
#include "widgets/control_utils.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// An empty value clears the selection, and TakeIndex turns a cleared selection back into an empty
// value, so a combo left blank because the lines differ stays undetermined on OK.
void vShowIndex(QComboBox* pCombo, std::optional<int> n) { pCombo->setCurrentIndex(n ? *n : -1); }

std::optional<int> TakeIndex(const QComboBox* pCombo) {
  const int n = pCombo->currentIndex();
  return n >= 0 ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

CRHoistLoadDlg::CRHoistLoadDlg(const CObArray& lines, const CObArray& projectLines, QWidget* pParent)
    : CRPrintColorDlg(kTemplate, pParent),
      m_pThickness(new CRLineThick(this)),
      m_pName(new QLineEdit(this)),
      m_pTextAlong(new QComboBox(this)),
      m_pTextAcross(new QComboBox(this)),
      m_pSide(new QComboBox(this)),
      m_pKind(new QComboBox(this)),
      m_pFullShareStart(new QCheckBox(Text(hoiststr::kFullShare, "Full share at the start"), this)),
      m_pFullShareEnd(new QCheckBox(Text(hoiststr::kFullShare, "Full share at the end"), this)),
      m_pSameIntensity(new QCheckBox(Text(hoiststr::kSameIntensity, "End as start"), this)) {
  m_lines.Append(lines);
  m_projectLines.Append(projectLines);
  // Only entries that really are CRHoistLoadLine objects get into m_selected, through which the
  // values are shown and written. m_lines keeps all entries for the drawing attributes and the
  // document lookup.
  for (CObject* p : m_lines)
    if (auto* pLine = dynamic_cast<CRHoistLoadLine*>(p)) m_selected.push_back(pLine);
  vBuild();
}

// Searches the fields made in vBuild. An id that is not in its list gives null, and the callers
// use the result directly, so a new number field has to join that list first.
CParsedEdit* CRHoistLoadDlg::pNumber(int nId) {
  for (auto& [n, p] : m_numbers)
    if (n == nId) return p;
  return nullptr;
}

void CRHoistLoadDlg::vBuild() {
  m_pName->setMaxLength(8);
  vSetDlgCtrlId(m_pName, kIdName);
  vSetDlgCtrlId(m_pTextAlong, kIdTextAlong);
  vSetDlgCtrlId(m_pTextAcross, kIdTextAcross);
  vSetDlgCtrlId(m_pSide, kIdSide);
  vSetDlgCtrlId(m_pKind, kIdKind);
  vSetDlgCtrlId(m_pThickness, kIdThickness);
  vSetDlgCtrlId(m_pFullShareStart, kIdFullShareStart);
  vSetDlgCtrlId(m_pFullShareEnd, kIdFullShareEnd);
  vSetDlgCtrlId(m_pSameIntensity, kIdSameIntensity);
  auto* pLineType = new CRLineType(this);
  vSetDlgCtrlId(pLineType, kIdLineType);
  auto* pEditTypes = dlgutil::pEditorButton(this, kIdEditLineTypes);
  // These fields must exist before the rows and connections below, which fetch them through
  // pNumber.
  for (int nId : {kIdShare, kIdSpacing, kIdStartX, kIdStartY, kIdEndX, kIdEndY, kIdIntensityStart, kIdIntensityEnd,
                  kIdPointLoad1, kIdPointLoad2}) {
    auto* p = new CParsedEdit(this);
    p->vSetStyle(nId == kIdStartX || nId == kIdStartY || nId == kIdEndX || nId == kIdEndY ? PS_REAL : PS_UREAL);
    vSetDlgCtrlId(p, nId);
    m_numbers.emplace_back(nId, p);
  }
  vFillChoiceCombos(m_pTextAlong, m_pTextAcross);
  dlgutil::vAddCatalogueItems(m_pSide, hoiststr::kSides, "Side 0|Side 1");
  dlgutil::vAddCatalogueItems(m_pKind, hoiststr::kKinds, "Line load|Point loads|Line and point loads");

  auto* pGrid = new QGridLayout;
  dlgutil::CRFormRows row(pGrid, this);
  row(hoiststr::kName, "Name:", m_pName);
  row(hoiststr::kLabelPlaces, "Label:", m_pTextAlong, m_pTextAcross);
  row(hoiststr::kKind, "Kind:", m_pKind, m_pSide);
  row(dlgstr::kLineType, "Line type:", pLineType, m_pThickness, pEditTypes);
  row(hoiststr::kStart, "Start x, y:", pNumber(kIdStartX), pNumber(kIdStartY));
  row(hoiststr::kEnd, "End x, y:", pNumber(kIdEndX), pNumber(kIdEndY));
  row(hoiststr::kIntensity, "Intensity start, end:", pNumber(kIdIntensityStart), pNumber(kIdIntensityEnd),
      m_pSameIntensity);
  row(hoiststr::kPointLoads, "Point loads:", pNumber(kIdPointLoad1), pNumber(kIdPointLoad2));
  row(hoiststr::kShare, "Share:", pNumber(kIdShare), m_pFullShareStart, m_pFullShareEnd);
  row(hoiststr::kSpacing, "Spacing:", pNumber(kIdSpacing));
  pGrid->addWidget(m_pOwnColour, row.nRow, 0);
  pGrid->addWidget(m_pColourButton, row.nRow, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());

  // currentIndexChanged and textChanged also fire when code changes the control, so the kind and
  // share handlers can already run while OnInitDialog fills the fields. clicked fires for the user
  // only, so ticking the intensity box from code copies nothing by itself.
  connect(m_pKind, &QComboBox::currentIndexChanged, this, [this](int) { OnKindChange(); });
  connect(m_pSameIntensity, &QCheckBox::clicked, this, [this](bool) { OnSameIntensity(); });
  connect(m_pFullShareStart, &QCheckBox::clicked, this, [this](bool) { OnSameIntensity(); });
  connect(pNumber(kIdShare), &QLineEdit::textChanged, this, [this](const QString&) { OnShareChange(); });
}

BOOL CRHoistLoadDlg::OnInitDialog() {
  vCollectDrawAttrs(m_lines, m_aPrintColors);
  CRPrintColorDlg::OnInitDialog();
  setWindowTitle(Text(hoiststr::kCaption, "Hoist load"));
  m_lineType.vAttach(this, pDocOfFirst(m_lines), kIdLineType, kIdEditLineTypes);
  // The units have to be set before the values are shown below, because the number displayed
  // depends on the field's unit.
  if (CVogDoc* pDoc = pDocOfFirst(m_lines))
    for (int nId : {kIdIntensityStart, kIdIntensityEnd, kIdPointLoad1, kIdPointLoad2})
      pNumber(nId)->vSetUnit(pDoc->pGetUnit(), 0);
  const CRHoistLineEdit e = SharedHoistValues(m_selected);
  m_pName->setText(e.sName ? ToQ(*e.sName) : QString());
  vShowIndex(m_pTextAlong, e.nTextAlong ? std::optional<int>(*e.nTextAlong) : std::nullopt);
  vShowIndex(m_pTextAcross, e.nTextAcross ? std::optional<int>(*e.nTextAcross) : std::nullopt);
  vShowIndex(m_pSide, e.nSide);
  vShowIndex(m_pKind, e.nKind);
  m_lineType.vSetCurSel(e.nLineType.value_or(-1));
  vShowThickness(m_pThickness, e.nThickness.value_or(-1));
  const auto show = [&](int nId, const std::optional<double>& v, int nDec) {
    if (v)
      pNumber(nId)->vSetValue(*v, nDec);
    else
      pNumber(nId)->vSetText(CString(), nDec);
  };
  show(kIdShare, e.dShare, 3);
  show(kIdSpacing, e.dSpacing, 1);
  show(kIdStartX, e.dStartX, 1);
  show(kIdStartY, e.dStartY, 1);
  show(kIdEndX, e.dEndX, 1);
  show(kIdEndY, e.dEndY, 1);
  show(kIdIntensityStart, e.dIntensityStart, 3);
  show(kIdIntensityEnd, e.dIntensityEnd, 3);
  show(kIdPointLoad1, e.dPointLoad1, 3);
  show(kIdPointLoad2, e.dPointLoad2, 3);
  dlgutil::vShowShared(m_pFullShareStart, e.bFullShareStart);
  dlgutil::vShowShared(m_pFullShareEnd, e.bFullShareEnd);
  // The shown texts are compared, not the stored values, so two intensities left blank for want of
  // agreement also tick the box.
  m_pSameIntensity->setChecked(pNumber(kIdIntensityStart)->text() == pNumber(kIdIntensityEnd)->text());
  // Called explicitly because setting the combo to the index it already has emits no signal: a
  // filled combo stands at 0, so kind 0 would otherwise leave the fields unadjusted. OnShareChange
  // follows, as this call reopens the full-share boxes whatever the share is.
  OnKindChange();
  OnShareChange();
  return TRUE;
}

// Index 0 closes the point load fields and 1 closes the intensities. Index 2 and a blank combo
// (-1) pass both tests, so lines of differing kinds keep every field open.
void CRHoistLoadDlg::OnKindChange() {
  const int nKind = m_pKind->currentIndex();
  for (int nId : {kIdIntensityStart, kIdIntensityEnd}) pNumber(nId)->setEnabled(nKind != 1);
  m_pSameIntensity->setEnabled(nKind != 1);
  for (int nId : {kIdShare, kIdSpacing, kIdPointLoad1, kIdPointLoad2}) pNumber(nId)->setEnabled(nKind != 0);
  m_pFullShareStart->setEnabled(nKind != 0);
  m_pFullShareEnd->setEnabled(nKind != 0);
  // The loop above opened the end intensity without regard to the box, so the box's rule is
  // applied again.
  OnSameIntensity();
}

void CRHoistLoadDlg::OnSameIntensity() {
  const bool bSame = m_pSameIntensity->isChecked();
  pNumber(kIdIntensityEnd)->setEnabled(!bSame && m_pKind->currentIndex() != 1);
  if (bSame) pNumber(kIdIntensityEnd)->setText(pNumber(kIdIntensityStart)->text());
}

void CRHoistLoadDlg::OnShareChange() {
  // For line loads OnKindChange has closed the full-share boxes; going on would reopen them for
  // any share other than 1.
  if (m_pKind->currentIndex() == 0) return;
  // Reading the field through the parsed edit rewrites its text, which would
  // call this again: the shown text is read as it is.
  bool bOk = false;
  // A decimal comma is accepted: "0,5" reads as 0.5 and leaves the boxes open, "1,0" reads as 1
  // and closes them. Blank or unreadable text fails the conversion and also leaves them open.
  const double d = pNumber(kIdShare)->text().replace(',', '.').toDouble(&bOk);
  const bool bOne = bOk && d == 1;
  m_pFullShareStart->setEnabled(!bOne);
  m_pFullShareEnd->setEnabled(!bOne);
}

CRHoistLineEdit CRHoistLoadDlg::TakeControls() {
  CRHoistLineEdit e;
  // An empty name counts as undetermined, so clearing the field keeps the lines' names instead of
  // erasing them.
  if (!m_pName->text().isEmpty()) e.sName = FromQ(m_pName->text());
  if (const auto n = TakeIndex(m_pTextAlong)) e.nTextAlong = static_cast<short>(*n);
  if (const auto n = TakeIndex(m_pTextAcross)) e.nTextAcross = static_cast<short>(*n);
  e.nSide = TakeIndex(m_pSide);
  e.nKind = TakeIndex(m_pKind);
  if (const int n = m_lineType.nGetCurSel(); n >= 0) e.nLineType = n;
  if (const int n = m_pThickness->nGetThickness(); n >= 0) e.nThickness = n;
  const auto take = [&](int nId) { return dlgutil::FieldValue(pNumber(nId)); };
  e.dShare = take(kIdShare);
  e.dSpacing = take(kIdSpacing);
  e.dStartX = take(kIdStartX);
  e.dStartY = take(kIdStartY);
  e.dIntensityStart = take(kIdIntensityStart);
  e.bFullShareStart = dlgutil::Determined(m_pFullShareStart);
  e.dEndX = take(kIdEndX);
  e.dEndY = take(kIdEndY);
  e.dIntensityEnd = take(kIdIntensityEnd);
  e.bFullShareEnd = dlgutil::Determined(m_pFullShareEnd);
  e.dPointLoad1 = take(kIdPointLoad1);
  e.dPointLoad2 = take(kIdPointLoad2);
  return e;
}

void CRHoistLoadDlg::OnOK() {
  // Typing a new start intensity does not update the end field while the box is ticked, so the
  // copy is made once more before the controls are read.
  if (m_pSameIntensity->isChecked()) pNumber(kIdIntensityEnd)->setText(pNumber(kIdIntensityStart)->text());
  vApplyHoistEdit(TakeControls(), m_selected, m_projectLines);
  // The print colour goes to every line of the chains.
  m_aPrintColors.clear();
  // The list filled on opening covers the edited lines only and is rebuilt here. The chains are
  // looked up after the edit, so they follow the names just written; if none is found, the edited
  // lines stand in. The base class's OnOK comes last because it works with the finished list.
  CObArray chains;
  for (CRHoistLoadLine* p : vChainsOf(m_selected, m_projectLines)) chains.Add(p);
  if (chains.IsEmpty()) chains.Append(m_lines);
  vCollectDrawAttrs(chains, m_aPrintColors);
  CRPrintColorDlg::OnOK();
}

int CRHoistLoadDialogs::nRunHoistLoadDialog(CObArray& lines) {
  // The chains run through the other lines of the lines' own project.
  CObArray projectLines;
  // Without a document or a hoist line array the list stays empty, and the dialog still opens on
  // the given lines.
  if (CVogDoc* pDoc = pDocOfFirst(lines))
    if (CRHoistLoadLineAr* pAll = pDoc->pGetHoistLoadLineAr()) projectLines.Append(*pAll);
  CRHoistLoadDlg dlg(lines, projectLines, QApplication::activeWindow());
  return dlg.DoModal();
}

int CRHoistLoadDialogs::nRunLoadAreaSheet(CObArray& areas) {
  CRLoadAreaDlg dlg(areas, false, QApplication::activeWindow());
  return dlg.DoModal();
}
