/*
 * Splits four tri-state boxes of an owner dialog into start and end boxes and joins them again on
 * OK. vAttach must run before the dialog opens, since OnInitDialog combines the owner's check
 * states with the option states loaded there. OnOK turns each pair back into off, on or
 * indeterminate and remembers which end was meant. The owner is reached only through
 * CRtmCornerOwner and may be null, in which case all boxes start unticked.
 */
#include "dialogs/tm_corner_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"

using dlgutil::Text;

namespace {

struct CPair {
  // Control ids: the owner's box, then the two boxes of this dialog that stand for it.
  int nOwner;
  int nStart;
  int nEnd;
  int nSetting;  // the project's common 16-bit setting holding the option
};

// In the order of the option states.
constexpr CPair kPairs[4] = {
    {CRtmCornerDlg::kOwnerCorner, CRtmCornerDlg::kStartCorner, CRtmCornerDlg::kEndCorner, 141},
    {CRtmCornerDlg::kOwnerSecond, CRtmCornerDlg::kStartSecond, CRtmCornerDlg::kEndSecond, 43},
    {CRtmCornerDlg::kOwnerThird, CRtmCornerDlg::kStartThird, CRtmCornerDlg::kEndThird, 67},
    {CRtmCornerDlg::kOwnerFourth, CRtmCornerDlg::kStartFourth, CRtmCornerDlg::kEndFourth, 68},
};
// The order in which OK hands the pairs back.
constexpr int kOkOrder[4] = {0, 2, 3, 1};

constexpr int kChecked = 1;
constexpr int kIndeterminate = 2;

// Catalogue texts of the dialog.
constexpr UINT kTmCornerDlgIdsCaption = 59952;
constexpr UINT kIdsStart = 59953;
constexpr UINT kIdsEnd = 59954;

}  // namespace

CRtmCornerDlg::CRtmCornerDlg(QWidget* pParent) : CDialog(kTemplate, pParent) {
  setWindowTitle(Text(kTmCornerDlgIdsCaption, "Corner options"));
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(Text(kIdsStart, "Start"), this), 0, 1);
  pGrid->addWidget(new QLabel(Text(kIdsEnd, "End"), this), 0, 2);
  const char* const names[4] = {"Corner", "Option 2", "Option 3", "Option 4"};
  for (int i = 0; i < 4; ++i) {
    pGrid->addWidget(new QLabel(names[i], this), i + 1, 0);
    for (int k = 0; k < 2; ++k) {
      auto* p = new QCheckBox(this);
      const int nId = k == 0 ? kPairs[i].nStart : kPairs[i].nEnd;
      vSetDlgCtrlId(p, nId);
      connect(p, &QCheckBox::clicked, this, [this, nId] { OnCommand(nId); });
      pGrid->addWidget(p, i + 1, k + 1);
    }
  }
  pGrid->addLayout(pOkCancelRow(), 5, 0, 1, 3);
}

// Without a document the states become 0, which is neither kStartOnly nor kEndOnly.
void CRtmCornerDlg::vAttach(CRtmCornerOwner* pOwner, const CVogDoc* pDoc) {
  m_pOwner = pOwner;
  for (size_t i = 0; i < 4; ++i) m_nState[i] = pDoc ? pDoc->nGetCommonShort(kPairs[i].nSetting) : 0;
}

QCheckBox* CRtmCornerDlg::pBox(int nId) const { return qobject_cast<QCheckBox*>(GetDlgItem(nId)); }

bool CRtmCornerDlg::bIsChecked(int nId) const {
  const QCheckBox* p = pBox(nId);
  return p && p->isChecked();
}

void CRtmCornerDlg::vSetChecked(int nId, bool b) {
  if (QCheckBox* p = pBox(nId)) p->setChecked(b);
}

bool CRtmCornerDlg::bIsEnabled(int nId) const {
  const QCheckBox* p = pBox(nId);
  return p && p->isEnabled();
}

// The third and fourth pairs depend on the second, each end by itself: with only the second start
// box ticked, their start boxes are enabled and their end boxes disabled. Disabling leaves the
// ticks as they are.
void CRtmCornerDlg::vFollowSecond() {
  const bool bStart = bIsChecked(kStartSecond);
  const bool bEnd = bIsChecked(kEndSecond);
  for (const int nId : {kStartThird, kStartFourth})
    if (QCheckBox* p = pBox(nId)) p->setEnabled(bStart);
  for (const int nId : {kEndThird, kEndFourth})
    if (QCheckBox* p = pBox(nId)) p->setEnabled(bEnd);
}

BOOL CRtmCornerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (size_t i = 0; i < 4; ++i) {
    const int nCheck = m_pOwner ? m_pOwner->nGetCheck(kPairs[i].nOwner) : 0;
    bool bStart = nCheck == kChecked;
    bool bEnd = nCheck == kChecked;
    // Indeterminate means one end: state 2 ticks the start box, 3 the end box, and another value
    // neither.
    if (nCheck == kIndeterminate) {
      bStart = m_nState[i] == kStartOnly;
      bEnd = m_nState[i] == kEndOnly;
    }
    vSetChecked(kPairs[i].nStart, bStart);
    vSetChecked(kPairs[i].nEnd, bEnd);
  }
  vFollowSecond();
  return TRUE;
}

// Ticks set by code do not emit clicked and so do not come here, which is why OnInitDialog calls
// vFollowSecond itself.
BOOL CRtmCornerDlg::OnCommand(int nId) {
  if (nId == kStartSecond || nId == kEndSecond) {
    vFollowSecond();
    return TRUE;
  }
  return CDialog::OnCommand(nId);
}

void CRtmCornerDlg::OnOK() {
  // The second pair comes last, so the owner's third and fourth boxes already have their new
  // states when they are enabled or disabled.
  for (const int i : kOkOrder) {
    const CPair& pair = kPairs[i];
    const bool bStart = bIsChecked(pair.nStart);
    const bool bEnd = bIsChecked(pair.nEnd);
    if (m_pOwner) m_pOwner->vSetCheck(pair.nOwner, bStart && bEnd ? kChecked : (bStart || bEnd ? kIndeterminate : 0));
    // Only a pair with exactly one tick changes its state; both or neither keep the old one, as
    // the owner's box then says enough.
    if (bStart != bEnd) m_nState[static_cast<size_t>(i)] = bStart ? kStartOnly : kEndOnly;
    if (pair.nOwner == kOwnerSecond && m_pOwner) {
      const bool bAny = bStart || bEnd;
      m_pOwner->vEnable(kOwnerThird, bAny);
      m_pOwner->vEnable(kOwnerFourth, bAny);
    }
  }
  CDialog::OnOK();
}
