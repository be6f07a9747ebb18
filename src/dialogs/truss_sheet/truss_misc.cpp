/*
 * Fills a property page with the ladder, overhang, room, splice, match-group and related settings
 * of the edited trusses, and hands the edits back on OK. Settings travel as optionals in
 * CRMiscValues, where an empty one stands for "no single value" and shows as a blank field or a
 * combo with no selection. The constructor builds the controls and their handlers; OnInitDialog
 * then fills them and settles what is enabled and visible. On closing, bCanClose checks the typed
 * text, after which OnOK passes EditedValues to vApplyMiscValues. A page that was never opened is
 * neither checked nor applied.
 */
#include "dialogs/truss_sheet/truss_misc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include "dialogs/codes/code_files.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "marks/layout_policies.h"
#include "model/common_settings.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"

namespace {

// Upper bound of the policy numbers tried, not the length of the list: a number for which
// pCreatePolicy returns null gets no entry.
constexpr int kMiscPolicies = 5;

QComboBox* MiscCombo(QWidget* pPage, int nId) {
  auto* p = new QComboBox(pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

// An empty optional becomes empty text, so the field does not show a 0 that OK could then write.
void vShowMiscReal(CParsedEdit* pEdit, const std::optional<double>& value) {
  pEdit->vSetText(value ? CString::Formatted("%f", *value) : CString(), 2);
  pEdit->vFormatText(0, 2, 0);
}

void vShowMiscInt(CParsedEdit* pEdit, const std::optional<int>& value) {
  pEdit->vSetText(value ? CString::Formatted("%d", *value) : CString(), 0);
}

// Selects by item data, not by position. Both an empty value and a value with no matching item end
// at index -1, because findData returns -1 on a miss, and MiscData then reads that back as empty.
void vSelectMiscData(QComboBox* pCombo, const std::optional<int>& value) {
  pCombo->setCurrentIndex(value ? pCombo->findData(*value) : -1);
}

// The test is on the index and not on the data, since -1 is a real data value: it belongs to the
// "None" entry of the splice list.
std::optional<int> MiscData(const QComboBox* pCombo) {
  return pCombo->currentIndex() >= 0 ? std::optional<int>(pCombo->currentData().toInt()) : std::nullopt;
}

// Any state other than kNumber turns into an empty optional, so bad text is not reported here.
// Refusing it is the job of bCanClose, which has to run before the values are applied.
std::optional<double> MiscNumber(const CParsedEdit* pEdit) {
  const CRFieldNumber n = ReadFieldNumber(pEdit->sGetText());
  return n.eState == CRFieldNumber::kNumber ? std::optional<double>(n.dValue) : std::nullopt;
}

std::optional<int> MiscInteger(const CParsedEdit* pEdit) {
  const CRFieldNumber n = ReadFieldInteger(pEdit->sGetText());
  return n.eState == CRFieldNumber::kNumber ? std::optional<int>(static_cast<int>(n.dValue)) : std::nullopt;
}

// Without a document or without its truss array the result is an empty list, so callers need no
// null check of their own.
CRTrussList MiscAllTrusses(CVogDoc* pDoc) {
  CRTrussList all;
  if (CRTrussAr* pAll = pDoc ? pDoc->pGetAllTrusses() : nullptr)
    for (int i = 0; i < pAll->GetSize(); ++i) all.push_back(pAll->pGetTruss(i));
  return all;
}

// An id that finds no control is skipped silently.
void vShowMiscControl(QWidget* pPage, int nId, bool bShow) {
  if (QWidget* p = pGetDlgItem(pPage, nId)) p->setVisible(bShow);
}

}  // namespace

CRTrussMisc::CRTrussMisc() : CRTrussPage(kTemplate) {
  vSetCaption("Misc");
  auto* pForm = new QFormLayout(this);
  m_pLadder = dlgutil::pCheckBox(this, kIdLadder, 0, "Ladder");
  m_pCountEntry = dlgutil::pCheckBox(this, kIdCountEntry, 0, "Type the ladder count");
  m_pLadderCount = dlgutil::pNumberField(this, kIdLadderCount, PS_DIGITS | PS_MINUS);
  m_pLadderWidth = dlgutil::pNumberField(this, kIdLadderWidth, PS_UREAL);
  m_pPolicy = MiscCombo(this, kIdPolicy);
  auto* pOverhangLabel = new QLabel(QString("Overhang"), this);
  vSetDlgCtrlId(pOverhangLabel, kIdOverhangLabel);
  m_pOverhangActive = dlgutil::pCheckBox(this, kIdOverhangActive, 0, "Overhang active");
  m_pExtendsEnds = dlgutil::pCheckBox(this, kIdExtendsEnds, 0, "Extend the ends");
  m_pEndExtends[0] = dlgutil::pCheckBox(this, kIdEndExtends[0], 0, "End 1 extends");
  m_pEndExtends[1] = dlgutil::pCheckBox(this, kIdEndExtends[1], 0, "End 2 extends");
  m_pRoom = dlgutil::pCheckBox(this, kIdRoom, 0, "Attic room");
  m_pRoomMode = dlgutil::pCheckBox(this, kIdRoomMode, 0, "Room given by its strut");
  m_pRoomWidth = dlgutil::pNumberField(this, kIdRoomWidth, PS_UREAL);
  m_pRoomHeight = dlgutil::pNumberField(this, kIdRoomHeight, PS_UREAL);
  m_pRoomStrut = dlgutil::pNumberField(this, kIdRoomStrut, PS_UREAL);
  m_pOuterSupport = MiscCombo(this, kIdOuterSupport);
  m_pParts = dlgutil::pNumberField(this, kIdParts, PS_DIGITS | PS_MINUS);
  m_pSarking = dlgutil::pCheckBox(this, kIdSarking, 0, "Sarking");
  m_pSplice = MiscCombo(this, kIdSplice);
  m_pSplicePin = MiscCombo(this, kIdSplicePin);
  m_pMatchGroup = MiscCombo(this, kIdMatchGroup);
  m_pMatchCheck = dlgutil::pCheckBox(this, kIdMatchCheck, 0, "Check the match");
  m_pMarkFlag = dlgutil::pCheckBox(this, kIdMarkFlag, 0, "Mark flag");
  m_pAtticEnd[0] = MiscCombo(this, kIdAtticEnd[0]);
  m_pAtticEnd[1] = MiscCombo(this, kIdAtticEnd[1]);
  m_pHorWeb = dlgutil::pNumberField(this, kIdHorWeb, PS_DIGITS | PS_MINUS);

  // These labels get a control id because they are later shown or hidden together with their
  // field, which is done by id lookup. Labels given to addRow as plain text have no such id.
  const auto label = [this](int nId, const char* psz) {
    auto* p = new QLabel(QString(psz), this);
    vSetDlgCtrlId(p, nId);
    return p;
  };
  pForm->addRow(m_pLadder, m_pCountEntry);
  pForm->addRow(QString("Ladder count"), m_pLadderCount);
  pForm->addRow(QString("Ladder width"), m_pLadderWidth);
  pForm->addRow(QString("Placement policy"), m_pPolicy);
  pForm->addRow(pOverhangLabel, m_pOverhangActive);
  pForm->addRow(m_pExtendsEnds);
  pForm->addRow(m_pEndExtends[0], m_pEndExtends[1]);
  pForm->addRow(m_pRoom, m_pRoomMode);
  pForm->addRow(label(kIdRoomWidthLabel, "Room width"), m_pRoomWidth);
  pForm->addRow(QString("Room height"), m_pRoomHeight);
  pForm->addRow(label(kIdRoomStrutLabel, "Room strut"), m_pRoomStrut);
  pForm->addRow(QString("Outer support"), m_pOuterSupport);
  pForm->addRow(QString("Parts"), m_pParts);
  pForm->addRow(m_pSarking);
  pForm->addRow(QString("Splice"), m_pSplice);
  pForm->addRow(label(kIdSplicePinLabel, "Splice pin"), m_pSplicePin);
  pForm->addRow(label(kIdMatchGroupLabel, "Match group"), m_pMatchGroup);
  pForm->addRow(m_pMatchCheck, m_pMarkFlag);
  pForm->addRow(QString("Attic end 1"), m_pAtticEnd[0]);
  pForm->addRow(QString("Attic end 2"), m_pAtticEnd[1]);
  pForm->addRow(label(kIdHorWebLabel, "Horizontal web"), m_pHorWeb);

  // stateChanged also fires when code sets the box, hence the m_bFilling test in the handler.
  connect(m_pLadder, &QCheckBox::stateChanged, this, [this](int) { vOnLadderToggled(); });
  connect(m_pCountEntry, &QCheckBox::stateChanged, this,
          [this](int) { m_pLadderCount->setEnabled(m_pCountEntry->checkState() == Qt::Checked); });
  for (QCheckBox* p : {m_pOverhangActive, m_pExtendsEnds})
    connect(p, &QCheckBox::stateChanged, this, [this](int) { vUpdateOverhangChain(); });
  for (QCheckBox* p : {m_pRoom, m_pRoomMode})
    connect(p, &QCheckBox::stateChanged, this, [this](int) {
      vUpdateRoomControls();
      vUpdateRoomMode(this);
    });
}

// Loads the lists before selecting in them, since a value can only be found among items already
// added. The enabling and visibility passes come last because they read the box states set here.
BOOL CRTrussMisc::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  m_bFilling = true;
  if (pData()) m_nSharedAttic = pData()->nGetSharedAttic();
  const CRTrussList& trusses = Trusses();
  CVogDoc* pDoc = pData() ? &Doc() : nullptr;
  const int nCode = pDoc ? pDoc->m_nDesignCode : 0;
  const CRMiscValues v = MiscValuesOf(trusses, bIsUkOrSaCode(nCode));

  dlgutil::vShowShared(m_pLadder, v.bLadder);
  dlgutil::vShowShared(m_pCountEntry, v.bCountEntry);
  vShowMiscInt(m_pLadderCount, v.nLadderCount);
  vShowMiscReal(m_pLadderWidth, v.dLadderWidth);

  m_pPolicy->clear();
  // The policy number is stored as item data because skipped numbers shift positions: if number 2
  // gave no policy, number 3 would sit at index 2 but still read back as 3.
  for (int n = 0; n < kMiscPolicies; ++n)
    if (const std::unique_ptr<CRPolicy> p = pCreatePolicy(pDoc, n)) m_pPolicy->addItem(dlgutil::ToQ(p->sGetName()), n);
  // One hip truss among the edited ones is enough to enable the policy choice; with no trusses it
  // stays disabled.
  bool bAnyHip = false;
  for (const CRTruss* t : trusses) bAnyHip = bAnyHip || bIsHipKind(*t);
  m_pPolicy->setEnabled(bAnyHip);
  vSelectMiscData(m_pPolicy, v.nPolicy);

  dlgutil::vShowShared(m_pOverhangActive, v.bOverhangActive);
  dlgutil::vShowShared(m_pExtendsEnds, v.bExtendsEnds);
  for (int e = 0; e < 2; ++e) dlgutil::vShowShared(m_pEndExtends[e], v.bEndExtends[e]);
  dlgutil::vShowShared(m_pRoom, v.bRoom);
  dlgutil::vShowShared(m_pRoomMode, v.bRoomMode);
  vShowMiscReal(m_pRoomWidth, v.dRoomWidth);
  vShowMiscReal(m_pRoomHeight, v.dRoomHeight);
  vShowMiscReal(m_pRoomStrut, v.dRoomStrut);

  m_pOuterSupport->clear();
  for (int n = 0; n < kOuterSupportChoices; ++n)
    m_pOuterSupport->addItem(dlgutil::Text(kOuterSupportTexts + static_cast<UINT>(n), "Support"), n);
  vSelectMiscData(m_pOuterSupport, v.nOuterSupport);
  m_pOuterSupport->setEnabled(!pDoc || pDoc->nGetCommonShort(kCommonShortHoistLoadsUpdate) != 0);

  vShowMiscInt(m_pParts, v.nParts);
  dlgutil::vShowShared(m_pSarking, v.bSarking);

  m_pSplice->clear();
  // "None" must stay at index 0 with data -1, because the loop below numbers the strings from
  // there: the string at index 1 gets 0, the one at index 2 gets 1. A value of -1 therefore
  // selects "None", while an empty value selects nothing.
  m_pSplice->addItem(dlgutil::Text(kNoneText, "None"), -1);
  vFillComboFromStrings(kSpliceTexts, m_pSplice, false, false, false);
  for (int i = 1; i < m_pSplice->count(); ++i) m_pSplice->setItemData(i, i - 1);
  vSelectMiscData(m_pSplice, v.nSplice);

  CDWordArray pins;
  vGetSplicePinTypes(pData() ? &Doc() : nullptr, pins);
  m_pSplicePin->clear();
  m_pSplicePin->addItem(dlgutil::Text(kNoneText, "None"), 0);
  // The pin type serves both as offset from the first text id and as item data, so the list may
  // hold any subset of types in any order. "None" has the data 0 here, unlike the -1 of the splice
  // list.
  for (int i = 0; i < pins.GetSize(); ++i) {
    const int nPin = static_cast<int>(pins[i]);
    m_pSplicePin->addItem(dlgutil::Text(kSplicePinTexts + static_cast<UINT>(nPin), "Pin"), nPin);
  }
  // With no pin types to offer, the combo and its label disappear together.
  m_pSplicePin->setVisible(pins.GetSize() > 0);
  vShowMiscControl(this, kIdSplicePinLabel, pins.GetSize() > 0);
  vSelectMiscData(m_pSplicePin, v.nSplicePin);

  m_pMatchGroup->clear();
  // The highest group is taken over all the project's trusses, not just the edited ones, so the
  // number offered as new does not collide with a group used elsewhere. With a highest group of 3
  // the items carry 0 for none, 1 to 3 for the groups and 4 for the new one.
  const int nHighest = nHighestMatchGroup(MiscAllTrusses(pDoc));
  m_pMatchGroup->addItem(dlgutil::Text(kNoneText, "None"), 0);
  for (int g = 1; g <= nHighest; ++g)
    m_pMatchGroup->addItem(
        dlgutil::ToQ(CString::Formatted(dlgutil::FromQ(dlgutil::Text(kMatchGroupText, "Group %d")).c_str(), g)), g);
  m_pMatchGroup->addItem(dlgutil::Text(kNewMatchGroupText, "New group"), nHighest + 1);
  vSelectMiscData(m_pMatchGroup, v.nMatchGroup);
  dlgutil::vShowShared(m_pMatchCheck, v.bMatchCheck);

  dlgutil::vShowShared(m_pMarkFlag, v.bMarkFlag);
  m_pMarkFlag->setEnabled(bMarksUniquePerGroup(trusses, pDoc ? pDoc->nGetCommonShort(kCommonShortGroupsInUse) : 0));

  for (int e = 0; e < 2; ++e) {
    m_pAtticEnd[e]->clear();
    vFillComboFromStrings(kAtticEndTexts, m_pAtticEnd[e], true, false, false);
    // Here the value is the list position itself. A value at or beyond the item count leaves the
    // combo without a selection.
    m_pAtticEnd[e]->setCurrentIndex(v.nAtticEnd[e] && *v.nAtticEnd[e] < m_pAtticEnd[e]->count() ? *v.nAtticEnd[e] : -1);
  }
  vShowMiscInt(m_pHorWeb, v.nHorWeb);

  // The update methods are called outright below because a box whose state did not change during
  // filling sent no signal, so its handler has not run.
  m_bFilling = false;
  vUpdateOverhangChain();
  vUpdateRoomControls();
  vShowByContext();
  vUpdateRoomMode(this);
  m_pLadderCount->setEnabled(m_pCountEntry->checkState() == Qt::Checked);
  return FALSE;
}

// Decides by design code and by the kinds of the edited trusses. A null pData() counts as code 0.
void CRTrussMisc::vShowByContext() {
  const CRTrussList& trusses = Trusses();
  const int nCode = pData() ? Doc().m_nDesignCode : 0;
  const bool bOverhang = bIsUkOrSaCode(nCode);
  for (QWidget* p : std::initializer_list<QWidget*>{GetDlgItem(kIdOverhangLabel), m_pOverhangActive, m_pExtendsEnds,
                                                    m_pEndExtends[0], m_pEndExtends[1]})
    if (p) p->setVisible(bOverhang);
  m_pSarking->setVisible(bIsUkCode(nCode));
  bool bAnyBasic = false;
  // Starting from the list being non-empty keeps an empty selection from passing as "all ladders",
  // which the loop alone would leave true.
  bool bAllMain6 = !trusses.empty();
  bool bAtticTruss = false;
  bool bWindBrace = false;
  for (const CRTruss* t : trusses) {
    bAnyBasic = bAnyBasic || t->bIsBasic();
    bAllMain6 = bAllMain6 && t->m_nMainType == kMainTypeLadder;
    bAtticTruss = bAtticTruss || (t->m_nMainType == kMainTypeCommon && t->bIsAtticTruss());
    bWindBrace = bWindBrace || (t->m_nMainType == kMainTypeWindBrace && t->m_nSubType == 1);
  }
  // The match controls need shared marks to be on in the project, or no data at all, and not one
  // basic truss among those edited.
  const bool bMatching = !pData() || Doc().nGetCommonShort(kCommonShortSharedMarks) != 0;
  for (QWidget* p : std::initializer_list<QWidget*>{m_pMatchCheck, m_pMatchGroup, GetDlgItem(kIdMatchGroupLabel)})
    if (p) p->setVisible(bMatching && !bAnyBasic);
  m_pOuterSupport->setVisible(!bAnyBasic);
  if (bAllMain6)
    for (QWidget* p : std::initializer_list<QWidget*>{m_pLadder, m_pLadderCount, m_pCountEntry, m_pLadderWidth})
      p->setEnabled(false);
  for (QComboBox* p : m_pAtticEnd) p->setEnabled(bAtticTruss);
  m_pHorWeb->setVisible(bWindBrace);
  vShowMiscControl(this, kIdHorWebLabel, bWindBrace);
}

// Each box opens the next: the active box enables the extension box, and both together enable the
// two end boxes. A partly checked box counts as on, so trusses that differ can still be edited.
// Disabling leaves the check states as they are.
void CRTrussMisc::vUpdateOverhangChain() {
  const bool bActive = m_pOverhangActive->checkState() != Qt::Unchecked;
  m_pExtendsEnds->setEnabled(bActive);
  const bool bBoth = bActive && m_pExtendsEnds->checkState() != Qt::Unchecked;
  for (QCheckBox* p : m_pEndExtends) p->setEnabled(bBoth);
}

void CRTrussMisc::vUpdateRoomControls() {
  const bool bAttic = m_nSharedAttic != 0;
  m_pRoom->setEnabled(bAttic);
  // The attic condition is repeated because a disabled room box keeps its check mark and would
  // otherwise leave the room fields enabled.
  const bool bRoom = bAttic && m_pRoom->checkState() != Qt::Unchecked;
  for (QWidget* p : std::initializer_list<QWidget*>{m_pRoomMode, m_pRoomWidth, m_pRoomHeight, m_pRoomStrut})
    p->setEnabled(bRoom);
}

// Swaps the strut field and the width field, each with its label, so one of the pair is shown at a
// time; the height is left alone. Controls are looked up by id in the given window, and a window
// without the mode box is left unchanged. What is hidden here also matters to bCanClose, which
// passes over hidden number fields.
void CRTrussMisc::vUpdateRoomMode(QWidget* pWindow) {
  auto* pMode = qobject_cast<QCheckBox*>(pGetDlgItem(pWindow, kIdRoomMode));
  if (!pMode) return;
  const bool bStrut = pMode->checkState() != Qt::Unchecked;
  vShowMiscControl(pWindow, kIdRoomStrut, bStrut);
  vShowMiscControl(pWindow, kIdRoomStrutLabel, bStrut);
  vShowMiscControl(pWindow, kIdRoomWidth, !bStrut);
  vShowMiscControl(pWindow, kIdRoomWidthLabel, !bStrut);
}

// The value is kept even while the page is unopened, but the controls are touched only once it has
// been opened.
void CRTrussMisc::vNotify(int nEvent, int nValue) {
  if (nEvent == kPageEventAttic) m_nSharedAttic = nValue;
  if (bWasOpened()) vUpdateRoomControls();
}

// Replaces the typed count with one worked out from the old count, the trusses and the new box
// state. A field that holds no whole number counts as 0.
void CRTrussMisc::vOnLadderToggled() {
  if (m_bFilling) return;
  const std::optional<int> nCount = MiscInteger(m_pLadderCount);
  const int nNew = nLadderCountAfterToggle(nCount.value_or(0), Trusses(), m_pLadder->checkState() != Qt::Unchecked);
  m_pLadderCount->vSetText(CString::Formatted("%d", nNew), 0);
}

// Collects the controls without checking them. A combo with no selection, or text that is no
// number, leaves its optional empty.
CRMiscValues CRTrussMisc::EditedValues() const {
  CRMiscValues v;
  v.bLadder = dlgutil::Determined(m_pLadder);
  v.bCountEntry = dlgutil::Determined(m_pCountEntry);
  v.nLadderCount = MiscInteger(m_pLadderCount);
  v.dLadderWidth = MiscNumber(m_pLadderWidth);
  v.nPolicy = MiscData(m_pPolicy);
  v.bOverhangActive = dlgutil::Determined(m_pOverhangActive);
  // Under a code without end extension the switch keeps what is stored.
  if (pData() && bIsUkOrSaCode(Doc().m_nDesignCode)) v.bExtendsEnds = dlgutil::Determined(m_pExtendsEnds);
  for (int e = 0; e < 2; ++e) v.bEndExtends[e] = dlgutil::Determined(m_pEndExtends[e]);
  v.bRoom = dlgutil::Determined(m_pRoom);
  v.bRoomMode = dlgutil::Determined(m_pRoomMode);
  v.dRoomWidth = MiscNumber(m_pRoomWidth);
  v.dRoomHeight = MiscNumber(m_pRoomHeight);
  v.dRoomStrut = MiscNumber(m_pRoomStrut);
  v.nOuterSupport = MiscData(m_pOuterSupport);
  v.nParts = MiscInteger(m_pParts);
  v.bSarking = dlgutil::Determined(m_pSarking);
  v.nSplice = MiscData(m_pSplice);
  v.nSplicePin = MiscData(m_pSplicePin);
  v.nMatchGroup = MiscData(m_pMatchGroup);
  v.bMatchCheck = dlgutil::Determined(m_pMatchCheck);
  v.bMarkFlag = dlgutil::Determined(m_pMarkFlag);
  // Read by position, matching how OnInitDialog selects these two lists.
  for (int e = 0; e < 2; ++e)
    if (m_pAtticEnd[e]->currentIndex() >= 0) v.nAtticEnd[e] = m_pAtticEnd[e]->currentIndex();
  v.nHorWeb = MiscInteger(m_pHorWeb);
  return v;
}

BOOL CRTrussMisc::bCanClose() {
  if (!bWasOpened()) return TRUE;
  vClearRefusal();
  // A field the room mode hides is left unwritten rather than refused.
  for (int nId : {kIdLadderWidth, kIdRoomWidth, kIdRoomHeight, kIdRoomStrut})
    if (!GetDlgItem(nId)->isHidden() &&
        ReadFieldNumber(static_cast<CParsedEdit*>(GetDlgItem(nId))->sGetText()).bRefused())
      return bRefuse(nId, "This is no number.");
  // The first bad field ends the check, so a single field is refused at a time.
  for (int nId : {kIdLadderCount, kIdParts, kIdHorWeb})
    if (ReadFieldInteger(static_cast<CParsedEdit*>(GetDlgItem(nId))->sGetText()).bRefused())
      return bRefuse(nId, "This is no whole number.");
  return TRUE;
}

// Without data the project part keeps its initial state. The base class's OnOK runs in every case,
// even when the page was never opened.
void CRTrussMisc::OnOK() {
  if (bWasOpened()) {
    CRMiscProject project;
    if (pData()) {
      project.allTrusses = MiscAllTrusses(&Doc());
      project.bGroupsInUse = Doc().nGetCommonShort(kCommonShortGroupsInUse) > 0;
    }
    vApplyMiscValues(EditedValues(), Trusses(), SameMark(), project);
  }
  CRTrussPage::OnOK();
}
