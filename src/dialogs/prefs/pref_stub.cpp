/*
 * Runs the truss preference page for stub ends, horns and end supports, moving its values between
 * the controls and the document's common settings. The constructor builds empty controls,
 * OnInitDialog fills them and marks the page as initialised, and OnOK writes nothing without that
 * mark. vApplyRules decides which dependent fields can be edited, partly from the trusses already
 * in the project. A changed cut length also recalculates the loads.
 */
#include "dialogs/prefs/pref_stub.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <cstdlib>

#include "dialogs/prefs/page_helpers.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "truss/truss.h"
#include "widgets/control_utils.h"

using namespace prefpage;

namespace {

// Numbers of common settings. The prefix tells which accessors take them: kReal numbers go to the
// double ones, kShort numbers to the short ones.
enum : int {
  kRealHornToWall = 46,
  kRealHornToGirder = 47,
  kShortEnd1 = 98,
  kShortEnd2 = 99,
  kShortStubCutLength = 97,
  kShortReduction = 234,
  kRealTolerance = 80,
};

// The list's entries from a string block, the stored index selected (none when outside).
void vFillIndexCombo(QComboBox* pCombo, UINT nBlock, int nIndex) {
  pCombo->clear();
  vFillComboFromStrings(nBlock, pCombo, true, false, false);
  // Set explicitly even for no selection, since a QComboBox selects its first entry by itself when
  // filled. With five entries, a stored 7 gives -1, and OnOK then leaves the 7 in place instead of
  // replacing it with 0.
  pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

}  // namespace

CRPrefStub::CRPrefStub(CVogDoc& doc) : CRPrefNoApply(kTemplate), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_STUB_CAPTION));
  // Horn to wall, horn to girder, end 1, end 2, cut length, support type,
  // reduction, tolerance, raised-tie support, wedge length.
  const CStringArray t = Labels(IDS_PREF_STUB_LABELS, 10);
  auto* pLayout = new QFormLayout(this);
  m_pHornToWall = pNewField(this, kIdHornToWall, PS_REAL);
  m_pHornToGirder = pNewField(this, kIdHornToGirder, PS_REAL);
  pLayout->addRow(QText(t[0]), m_pHornToWall);
  pLayout->addRow(QText(t[1]), m_pHornToGirder);
  m_pEnd1 = pNewControl<QComboBox>(this, kIdEnd1);
  m_pEnd2 = pNewControl<QComboBox>(this, kIdEnd2);
  m_pCutLength = pNewControl<QComboBox>(this, kIdCutLength);
  m_pSupportType = pNewControl<QComboBox>(this, kIdSupportType);
  pLayout->addRow(QText(t[2]), m_pEnd1);
  pLayout->addRow(QText(t[3]), m_pEnd2);
  pLayout->addRow(QText(t[4]), m_pCutLength);
  pLayout->addRow(QText(t[5]), m_pSupportType);
  m_pReduction = pNewControl<QCheckBox>(this, kIdReduction, t[6]);
  pLayout->addRow(m_pReduction);
  m_pTolerance = pNewField(this, kIdTolerance, PS_REAL);
  pLayout->addRow(QText(t[7]), m_pTolerance);
  m_pRaisedSupport = pNewControl<QComboBox>(this, kIdRaisedSupport);
  pLayout->addRow(QText(t[8]), m_pRaisedSupport);
  m_pWedgeLength = pNewField(this, kIdWedgeLength, PS_REAL);
  pLayout->addRow(QText(t[9]), m_pWedgeLength);
  // clicked reports only the user's action, not setChecked, so loading the page does not trigger
  // it. currentIndexChanged also fires when code fills the list; both are connected last, when
  // every control that vApplyRules touches exists.
  connect(m_pReduction, &QCheckBox::clicked, this, [this](bool) { vApplyRules(); });
  connect(m_pRaisedSupport, &QComboBox::currentIndexChanged, this, [this](int) { vApplyRules(); });
}

BOOL CRPrefStub::OnInitDialog() {
  CRPrefNoApply::OnInitDialog();
  m_pReduction->setChecked(m_doc.nGetCommonShort(kShortReduction) != 0);
  m_pHornToWall->vSetValue(m_doc.dGetCommonDouble(kRealHornToWall), 3);
  m_pHornToGirder->vSetValue(m_doc.dGetCommonDouble(kRealHornToGirder), 3);
  vFillIndexCombo(m_pEnd1, IDS_STUB_END_CHOICES, m_doc.nGetCommonShort(kShortEnd1));
  vFillIndexCombo(m_pEnd2, IDS_STUB_END_CHOICES, m_doc.nGetCommonShort(kShortEnd2));
  m_pCutLength->clear();
  vFillComboFromStrings(IDS_CUT_LENGTHS, m_pCutLength, true, false, false);
  // This setting stores a code, not a list position, so each of the first four entries carries its
  // code as item data for the lookup below and for OnOK.
  for (int i = 0; i < m_pCutLength->count() && i < 4; ++i) m_pCutLength->setItemData(i, kCutLengthCodes[i]);
  // A stored code of no entry selects nothing, and OK then keeps it.
  m_pCutLength->setCurrentIndex(m_pCutLength->findData(static_cast<int>(m_doc.nGetCommonShort(kShortStubCutLength))));
  vFillIndexCombo(m_pSupportType, IDS_END_SUPPORT_TYPES, m_doc.nGetCommonShort(kCommonShortSupportType));
  vFillIndexCombo(m_pRaisedSupport, IDS_RAISED_TIE_SUPPORTS, m_doc.nGetCommonShort(kCommonShortRaisedSupport));
  m_pTolerance->vSetValue(m_doc.dGetCommonDouble(kRealTolerance), 1);
  m_pWedgeLength->vSetValue(m_doc.dGetCommonDouble(kCommonRealWedgeLength), 1);
  vApplyRules();
  m_bInitialised = true;
  return TRUE;
}

// Looks at both cheek values of each truss and stops at the first match. A missing truss list
// counts as no match, and objects that are not a CRTruss are passed over.
bool CRPrefStub::bAnyTrussWithWedgeSupport() {
  if (CRTrussAr* pAll = m_doc.pGetAllTrusses())
    for (CObject* o : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(o);
          t && (t->m_nDormerCheek[0] == kWedgeSupport || t->m_nDormerCheek[1] == kWedgeSupport))
        return true;
  return false;
}

void CRPrefStub::vApplyRules() {
  m_pTolerance->setEnabled(m_pReduction->isChecked());
  // The wedge length stays editable while any truss uses a wedge support, even if the default
  // chosen here is another one. The trusses are searched only when the list itself does not
  // already decide it.
  m_pWedgeLength->setEnabled(m_pRaisedSupport->currentIndex() == kWedgeSupport || bAnyTrussWithWedgeSupport());
}

void CRPrefStub::OnOK() {
  // Before OnInitDialog the fields are empty and the boxes clear; storing them would overwrite the
  // project's settings with zeros. The base class's OnOK is skipped as well.
  if (!m_bInitialised) return;
  // atof takes the number at the start of the text and yields 0 when there is none, so an emptied
  // field stores 0.
  m_doc.vSetCommonDouble(kRealHornToWall, std::atof(m_pHornToWall->sGetText().c_str()));
  m_doc.vSetCommonDouble(kRealHornToGirder, std::atof(m_pHornToGirder->sGetText().c_str()));
  // A list without a selection keeps its value.
  if (m_pEnd1->currentIndex() >= 0) m_doc.vSetCommonShort(kShortEnd1, static_cast<short>(m_pEnd1->currentIndex()));
  if (m_pEnd2->currentIndex() >= 0) m_doc.vSetCommonShort(kShortEnd2, static_cast<short>(m_pEnd2->currentIndex()));
  if (m_pSupportType->currentIndex() >= 0)
    m_doc.vSetCommonShort(kCommonShortSupportType, static_cast<short>(m_pSupportType->currentIndex()));
  if (m_pCutLength->currentIndex() >= 0) {
    const short nCode = static_cast<short>(m_pCutLength->currentData().toInt());
    // The loads are recalculated only when the code differs, and after it is stored. The views are
    // not refreshed here; m_bViewsChanged just records that they need it.
    if (nCode != m_doc.nGetCommonShort(kShortStubCutLength)) {
      m_doc.vSetCommonShort(kShortStubCutLength, nCode);
      m_doc.vRecalc(kRecalcLoads);
      m_bViewsChanged = true;
    }
  }
  if (m_pRaisedSupport->currentIndex() >= 0)
    m_doc.vSetCommonShort(kCommonShortRaisedSupport, static_cast<short>(m_pRaisedSupport->currentIndex()));
  m_doc.vSetCommonShort(kShortReduction, m_pReduction->isChecked() ? 1 : 0);
  // Stored even while the field is disabled, so switching the reduction off does not lose the
  // tolerance.
  m_doc.vSetCommonDouble(kRealTolerance, m_pTolerance->dGetValue());
  m_doc.vSetCommonDouble(kCommonRealWedgeLength, m_pWedgeLength->dGetValue());
  CRPrefNoApply::OnOK();
}
