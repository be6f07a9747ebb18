/*
 * Shows what a list of plate records has in common and writes the page's values back to all of
 * them. SharedPlateValues condenses the records into optionals, OnInitDialog puts these into the
 * controls, and on OK EditedValues reads the controls into the same structure for
 * vApplyPlateValues. An empty optional means "differs" on the way in and "leave alone" on the way
 * out. The page works directly on the records through pointers, so they must outlive it.
 */
#include "dialogs/truss_steel_beam_plate_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <cmath>
#include <utility>

#include "dialogs/dlg_util.h"
#include "platform/qt/ddx.h"
#include "truss/steel_beam_plate.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

namespace {

// The value every record gives within the tolerance of the first (exact with 0).
template <class T>
std::optional<T> Agreed(const std::vector<CRSteelBeamPlate*>& plates, T CRSteelBeamPlate::*field, double dTolerance) {
  // An empty list has no common value; the test also protects front(), which needs an element.
  if (plates.empty()) return std::nullopt;
  const T first = plates.front()->*field;
  // Each record is measured against the first, not against the others: 100, 100.08 and 99.95 agree
  // on 100 at tolerance 0.1, although the last two are 0.13 apart.
  for (const CRSteelBeamPlate* p : plates)
    if (std::fabs(static_cast<double>(p->*field) - static_cast<double>(first)) > dTolerance) return std::nullopt;
  return first;
}

void vShowValue(CParsedEdit* pEdit, std::optional<double> value) {
  if (value)
    pEdit->vSetValue(*value, 1);
  else
    pEdit->vSetText(CString(), 1);
}

// An infinite or NaN result counts as no value, so it cannot reach the records.
std::optional<double> EditValue(CParsedEdit* pEdit) {
  double d = 0;
  return pEdit->bGetValue(d) && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

}  // namespace

CRSharedPlateValues SharedPlateValues(const std::vector<CRSteelBeamPlate*>& plates) {
  CRSharedPlateValues v;
  v.bUsed = Agreed(plates, &CRSteelBeamPlate::m_bUsed, 0);
  v.nPosition = Agreed(plates, &CRSteelBeamPlate::m_nPosition, 0);
  v.dHeight = Agreed(plates, &CRSteelBeamPlate::m_dHeight, 0.1);
  v.dWidth = Agreed(plates, &CRSteelBeamPlate::m_dWidth, 0.1);
  v.dOffset = Agreed(plates, &CRSteelBeamPlate::m_dOffset, 0.1);
  return v;
}

void vApplyPlateValues(const CRSharedPlateValues& v, const std::vector<CRSteelBeamPlate*>& plates) {
  for (CRSteelBeamPlate* p : plates) {
    // A value shown as common is written too: heights 100 and 100.08 appear as 100, and applying
    // 100 makes both records equal.
    if (v.bUsed) p->m_bUsed = *v.bUsed;
    if (v.dHeight) p->m_dHeight = *v.dHeight;
    if (v.dWidth) p->m_dWidth = *v.dWidth;
    if (v.dOffset) p->m_dOffset = *v.dOffset;
    if (v.nPosition) p->m_nPosition = *v.nPosition;
  }
}

CRSteelBeamPlatePropPage::CRSteelBeamPlatePropPage(std::vector<CRSteelBeamPlate*> plates)
    : CRPropPage(kTemplate),
      m_pUsed(new QCheckBox(QString("Timber plate on the beam"), this)),
      m_pPosition(new QComboBox(this)),
      m_pPicture(new CGPicture(this)),
      m_pHeight(new CParsedEdit(this)),
      m_pWidth(new CParsedEdit(this)),
      m_pOffset(new CParsedEdit(this)),
      m_aPlates(std::move(plates)) {
  vSetDlgCtrlId(m_pUsed, kIdUsed);
  vSetDlgCtrlId(m_pPosition, kIdPosition);
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  vSetDlgCtrlId(m_pHeight, kIdHeight);
  vSetDlgCtrlId(m_pWidth, kIdWidth);
  vSetDlgCtrlId(m_pOffset, kIdOffset);
  for (CParsedEdit* p : {m_pHeight, m_pWidth, m_pOffset}) p->vSetStyle(PS_REAL);
  // The list is filled before the signals are connected, so filling it does not trigger the
  // picture update.
  vFillComboFromStrings(kPositionTexts, m_pPosition, true, false, false);

  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(m_pUsed);
  pLayout->addRow(QString("Position"), m_pPosition);
  pLayout->addRow(m_pPicture);
  pLayout->addRow(QString("Height"), m_pHeight);
  pLayout->addRow(QString("Width"), m_pWidth);
  pLayout->addRow(QString("Offset"), m_pOffset);

  connect(m_pUsed, &QCheckBox::stateChanged, this, [this](int) { vUpdateEnabling(); });
  connect(m_pPosition, &QComboBox::currentIndexChanged, this, [this](int) { vShowPositionPicture(); });
}

BOOL CRSteelBeamPlatePropPage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  if (m_aPlates.empty()) return TRUE;
  const CRSharedPlateValues v = SharedPlateValues(m_aPlates);
  dlgutil::vShowShared(m_pUsed, v.bUsed);
  // A position beyond the list, like one the records disagree on, leaves the combo without a
  // selection.
  m_pPosition->setCurrentIndex(v.nPosition && *v.nPosition < m_pPosition->count() ? *v.nPosition : -1);
  vShowPositionPicture();
  vShowValue(m_pHeight, v.dHeight);
  vShowValue(m_pWidth, v.dWidth);
  vShowValue(m_pOffset, v.dOffset);
  // Called explicitly because the signals come only on a change: a box that was already clear and
  // stays clear emits none.
  vUpdateEnabling();
  return TRUE;
}

void CRSteelBeamPlatePropPage::vUpdateEnabling() {
  // A mixed box counts as set, so the other values can still be edited when only some records use
  // the plate.
  const bool bEnable = m_pUsed->checkState() != Qt::Unchecked;
  for (QWidget* p : std::initializer_list<QWidget*>{m_pPosition, m_pPicture, m_pHeight, m_pWidth, m_pOffset})
    p->setEnabled(bEnable);
}

void CRSteelBeamPlatePropPage::vShowPositionPicture() {
  const int n = m_pPosition->currentIndex();
  // Position 2, for instance, loads picture 3070. With no selection the previous picture stays.
  if (n >= 0) m_pPicture->vSetBitmap(kPositionPictures + static_cast<UINT>(n));
}

CRSharedPlateValues CRSteelBeamPlatePropPage::EditedValues() {
  CRSharedPlateValues v;
  v.bUsed = dlgutil::Determined(m_pUsed);
  v.dHeight = EditValue(m_pHeight);
  v.dWidth = EditValue(m_pWidth);
  v.dOffset = EditValue(m_pOffset);
  // The list index is the stored position, counted from 0; no selection leaves each record its
  // own.
  if (m_pPosition->currentIndex() >= 0) v.nPosition = m_pPosition->currentIndex();
  return v;
}

void CRSteelBeamPlatePropPage::OnOK() {
  vApplyPlateValues(EditedValues(), m_aPlates);
  CRPropPage::OnOK();
}
