/*
 * Edits a top hat's kind and dimensions, either as project defaults or on the truss pairs the
 * sheet supplies. OnInitDialog merges the pairs into common values and leaves a field blank or
 * both radios clear where they disagree. OnOK writes back only the values the edit helpers return,
 * and resets the design status of both trusses of a pair that changed. The index into
 * kTopHatDimFields is also the index into a pair's m_dR and into kCommonDims, so the three orders
 * must stay aligned.
 */
#include "dialogs/truss_sheet/truss_tophat.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <cmath>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/qt/ddx.h"
#include "truss/truss.h"
#include "truss/truss_pair.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

namespace {

// The fields of the four dimensions, in the pair's order.
constexpr int kTopHatDimFields[4] = {CRTrussTopHat::kIdFirst, CRTrussTopHat::kIdSecond, CRTrussTopHat::kIdThird,
                                     CRTrussTopHat::kIdFourth};

}  // namespace

CRTrussTopHat::CRTrussTopHat() : CRSpecialKindPage(kTemplate) {
  vSetCaption("Top hat");
  auto* pForm = new QFormLayout(this);
  auto* pKinds = new QButtonGroup(this);
  for (int k = 0; k < 2; ++k) {
    m_pKind[k] = new QRadioButton(QString(k == 0 ? "Kind 1" : "Kind 2"), this);
    vSetDlgCtrlId(m_pKind[k], k == 0 ? kIdKind0 : kIdKind1);
    pKinds->addButton(m_pKind[k]);
    // Qt sends clicked for user clicks but not for setChecked, so OnInitDialog has to call
    // vApplyRadioRule itself.
    connect(m_pKind[k], &QRadioButton::clicked, this, [this] { vApplyRadioRule(); });
  }
  pForm->addRow(m_pKind[0], m_pKind[1]);
  m_pPicture = new CGPicture(this);
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  pForm->addRow(m_pPicture);
  const char* const labels[4] = {"First dimension", "Second dimension", "Third dimension", "Fourth dimension"};
  for (int i = 0; i < 4; ++i) m_pDims[i] = pField(pForm, kTopHatDimFields[i], PS_REAL, labels[i]);
  auto* pNote = new QLabel(QString("Used when a new pair is made"), this);
  vSetDlgCtrlId(pNote, kIdDefaultsNote);
  m_pComputed = pField(pForm, kIdComputed, PS_REAL, "Computed value");
  pForm->addRow(pNote);
}

BOOL CRTrussTopHat::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  // Both radios unchecked is a state of its own (the pairs disagree).
  for (QRadioButton* p : m_pKind) p->setAutoExclusive(false);
  // An exclusive group does not let its checked button be cleared. Exclusivity is therefore off
  // while the values are set and comes back on afterwards, so that a click again picks exactly one
  // kind.
  if (QButtonGroup* pGroup = m_pKind[0]->group()) pGroup->setExclusive(false);
  std::optional<int> nKind;
  std::optional<double> dims[4], dComputed;
  if (m_bDefaults) {
    if (CVogDoc* pDoc = pProject()) {
      // Any stored number other than 0 is shown as kind 1.
      nKind = pDoc->nGetCommonShort(kCommonShortTopHatKind) == 0 ? 0 : 1;
      for (int i = 0; i < 4; ++i) dims[i] = pDoc->dGetCommonDouble(kCommonDims[i]);
      dComputed = pDoc->dGetCommonDouble(kCommonRealPartnerHeightLimit);
    }
  } else if (pData()) {
    const std::vector<CRTrussPair*>& pairs = pData()->m_arPairs;
    // Stays empty when the pairs have different codes, which leaves both radios clear below.
    nKind = CommonIntOf(pairs, [](const CRTrussPair& p) { return p.m_nCode; });
    // Small differences do not blank a field: with the tolerance of 0.5, 100.0 and 100.3 agree,
    // 100 and 101 do not.
    for (int i = 0; i < 4; ++i)
      dims[i] = CommonValueOf(
          pairs, [i](const CRTrussPair& p) { return p.m_dR[i]; }, kTolerance);
    dComputed = CommonValueOf(
        pairs, [](const CRTrussPair& p) { return p.m_dHeight; }, kTolerance);
  }
  m_pKind[0]->setChecked(nKind && *nKind == 0);
  m_pKind[1]->setChecked(nKind && *nKind == 1);
  for (int i = 0; i < 4; ++i) vShowReal(kTopHatDimFields[i], dims[i]);
  vShowReal(kIdComputed, dComputed);
  // For existing pairs the value is a result and can only be read; as a project default it can be
  // typed.
  m_pComputed->setEnabled(m_bDefaults);
  vShowControl(kIdDefaultsNote, m_bDefaults);
  if (QButtonGroup* pGroup = m_pKind[0]->group()) pGroup->setExclusive(true);
  vApplyRadioRule();
  vRememberShown();
  return TRUE;
}

// With neither radio checked, the neutral picture is shown and both the third and the fourth field
// are hidden.
void CRTrussTopHat::vApplyRadioRule() {
  const bool b0 = m_pKind[0]->isChecked(), b1 = m_pKind[1]->isChecked();
  m_pPicture->vSetBitmap(b0 ? kPictureKind0 : b1 ? kPictureKind1 : kPictureNoKind);
  vShowControl(kIdThird, b0);
  vShowControl(kIdFourth, b1);
}

void CRTrussTopHat::OnOK() {
  if (!bWasOpened()) return;
  // The result is the control id of the radio, not the kind: 1026 is stored as 0 and 1027 as 1.
  const std::optional<int> nRadio = EditedRadio({kIdKind0, kIdKind1});
  if (m_bDefaults) {
    CVogDoc* pDoc = pProject();
    if (!pDoc) return;
    // An emptied field stores 0.
    if (const auto d = EditedNumber(kIdComputed, 0.0)) pDoc->vSetCommonDouble(kCommonRealPartnerHeightLimit, *d);
    for (int i = 0; i < 4; ++i)
      if (const auto d = EditedNumber(kTopHatDimFields[i], 0.0)) pDoc->vSetCommonDouble(kCommonDims[i], *d);
    if (nRadio) pDoc->vSetCommonShort(kCommonShortTopHatKind, *nRadio == kIdKind0 ? 0 : 1);
    return;
  }
  if (!pData()) return;
  // The computed value is the pair's own; an emptied field keeps each pair's value.
  for (CRTrussPair* pPair : pData()->m_arPairs) {
    bool bChanged = false;
    for (int i = 0; i < 4; ++i)
      if (const auto d = EditedNumber(kTopHatDimFields[i])) {
        // Compared before the new value is stored, as the old one is lost afterwards. A step from
        // 100.0 to 100.3 is stored but does not count as a change.
        bChanged = bChanged || std::fabs(pPair->m_dR[i] - *d) > kTolerance;
        pPair->m_dR[i] = *d;
      }
    if (nRadio) {
      // The old code must be compared before vSetCode replaces it.
      bChanged = bChanged || pPair->m_nCode != (*nRadio == kIdKind0 ? 0 : 1);
      pPair->vSetCode(*nRadio == kIdKind0 ? 0 : 1);
    }
    // Both trusses of the pair send the pair to the design program.
    if (bChanged)
      for (CRTruss* t : {pPair->m_pFirst, pPair->m_pSecond})
        if (t) t->vResetDesignStatus();
  }
}
