/*
 * Lets the user edit joist depth and end settings, either on a set of trusses or as the project's
 * defaults, through one set of controls. The constructor builds the controls of both modes;
 * OnInitDialog hides those of the other mode, loads the values and runs the rules that keep
 * dependent controls in step. The same rules run again when the user clicks or selects. On
 * closing, bCanClose checks the input before OnOK stores the edits. The depth button leaves this
 * path: it changes the project's joists at once, and m_depthsBefore holds what OnCancel needs to
 * undo that and OnOK to reset design statuses.
 */
#include "dialogs/truss_sheet/truss_kronfelt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "dialogs/dlg_util.h"
#include "dialogs/records/truss_sheet_values.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"

namespace {

// Each depth in inches is both the label and the item data, and the data is the number kept in
// m_nJoistHeight. A stored depth that is not in this list therefore finds no item and the combo
// shows no selection.
constexpr int kJoistDepths[] = {8, 10, 12, 14, 16};

// Fills a combo from its catalogue block; the fallback texts when the catalogue lacks it.
void vFillJoistCombo(QComboBox* pCombo, UINT nBlock, std::initializer_list<const char*> fallback, bool bTextData) {
  pCombo->clear();
  vFillComboFromStrings(nBlock, pCombo, true, bTextData, false);
  if (pCombo->count() > 0) return;
  int n = 0;
  for (const char* psz : fallback) {
    CString s(psz);
    int nData = n;
    if (bTextData) {
      // With text data, "Left|1" becomes the label "Left" with data 1. An item without a bar keeps
      // its whole text and its position as data.
      const int nBar = s.Find("|");
      if (nBar >= 0) {
        nData = static_cast<int>(lTextToLong(s.Mid(nBar + 1).c_str()));
        s = s.Left(nBar);
      }
    }
    pCombo->addItem(dlgutil::ToQ(s), nData);
    ++n;
  }
}

// Gives nothing when the text does not read as a number, so each caller decides what an empty
// field means. The fraction is cut off: 14.9 counts as 14 and passes a limit of 14.
std::optional<int> JoistWholeNumber(const QLineEdit* pEdit) {
  const CRFieldNumber n = ReadFieldNumber(dlgutil::FromQ(pEdit->text()));
  return n.eState == CRFieldNumber::kNumber ? std::optional<int>(static_cast<int>(n.dValue)) : std::nullopt;
}

// Only shows the message; the caller puts the limit into the field. The limit comes as text so
// that it can carry a unit.
void vTellJoistClamp(const char* pszLimit) {
  const CString sText = CString::Formatted(
      dlgutil::FromQ(dlgutil::Text(CRTrussKronfelt::kClampMessage, "The value is limited to %s.")).c_str(), pszLimit);
  nMessageBoxText(sText, MB_ICONINFORMATION);
}

}  // namespace

// Any index outside 0 to 3, including the -1 of a combo without a selection, gives code 1.
int CRTrussKronfelt::nEndTypeCode(int nIndex) {
  static constexpr int kCodes[4] = {0, 1, 3, 5};
  return nIndex >= 0 && nIndex < 4 ? kCodes[nIndex] : 1;
}

// Not an exact inverse of nEndTypeCode: codes 3 and 4 share index 2, and index 2 goes back to 3. A
// stored 4 would turn into 3 if it were written back unchanged, so OnOK compares indexes before it
// writes.
int CRTrussKronfelt::nEndTypeIndex(int nCode) {
  if (nCode == 0) return 0;
  if (nCode == 3 || nCode == 4) return 2;
  if (nCode == 5) return 3;
  return 1;
}

// Creates the controls for both modes, since the mode decides only in OnInitDialog which of them
// stay visible. Values are not loaded here.
CRTrussKronfelt::CRTrussKronfelt() : CRSpecialKindPage(kTemplate) {
  vSetCaption(dlgutil::FromQ(dlgutil::Text(IDS_JOIST_PRODUCTS, "Joist products").left(kTitleLength)));
  auto* pForm = new QFormLayout(this);
  const char* const ends[2] = {"End 1", "End 2"};
  for (int e = 0; e < 2; ++e) {
    m_pEndType[e] = pCombo(pForm, kIdEndType[e], ends[e]);
    m_pRafterEnd[e] = pCombo(pForm, kIdRafterEnd[e], e == 0 ? "Rafter end 1" : "Rafter end 2");
    m_pEndFlag[e] = pCheck(pForm, kIdEndFlag[e], e == 0 ? "Flag at end 1" : "Flag at end 2");
  }
  m_pBothEnds = pCheck(pForm, kIdBothEnds, "Both ends alike");
  m_pFlagsOn = pCheck(pForm, kIdFlagsOn, "End flags");
  m_pDepth = pCombo(pForm, kIdDepth, "Depth");
  // The button goes without its control id: in the preference sheet the
  // sheet's own apply-to-all button carries that id and must stay the one found.
  m_pDepthButton = new QPushButton(QString("Give every joist this depth"), this);
  pForm->addRow(m_pDepthButton);
  m_pEndNum = pCombo(pForm, kIdEndNum, "End numbering");
  pField(pForm, kIdValue252, PS_DIGITS, "Value A");
  pField(pForm, kIdValue256, PS_DIGITS, "Value B");
  pField(pForm, kIdListValue, PS_REAL, "Height of the seventh row");
  m_pSwitch = pCheck(pForm, kIdSwitch, "Give the value in hundredths");
  pField(pForm, kIdMax14, PS_DIGITS, "Value (at most 14)");
  pField(pForm, kIdMin333, PS_DIGITS, "Value (at least 333)");
  pField(pForm, kIdMax4000, PS_DIGITS, "Value (at most 4000)");
  pField(pForm, kIdMax150, PS_DIGITS, "Distance (at most 150 mm)");
  const char* const reals128[3] = {"First value", "Second value", "Third value"};
  for (int i = 0; i < 3; ++i) pField(pForm, kIdReals128[i], PS_DIGITS, reals128[i]);
  m_pFlag310 = pCheck(pForm, kIdFlag310, "Option");
  m_pFlag318 = pCheck(pForm, kIdFlag318, "Cassette values");
  for (int i = 0; i < 3; ++i) pField(pForm, kIdReals141[i], PS_DIGITS, reals128[i]);
  m_pText23 = new QLineEdit(this);
  vSetDlgCtrlId(m_pText23, kIdText23);
  pForm->addRow(QString("Cassette name"), m_pText23);

  // clicked and activated fire on user action only. The rules can therefore call setChecked and
  // setCurrentIndex on these same controls without starting one another again.
  connect(m_pBothEnds, &QCheckBox::clicked, this, [this] { vApplyBothEndsRule(); });
  connect(m_pEndFlag[0], &QCheckBox::clicked, this, [this] { vApplyBothEndsRule(); });
  connect(m_pEndType[0], QOverload<int>::of(&QComboBox::activated), this, [this](int) { vApplyBothEndsRule(); });
  connect(m_pEndType[1], QOverload<int>::of(&QComboBox::activated), this, [this](int) { vApplyEndTypeRule(); });
  connect(m_pSwitch, &QCheckBox::clicked, this, [this] { vApplySwitchRule(); });
  connect(m_pFlag318, &QCheckBox::clicked, this, [this] { vApplyFlag318Rule(); });
  // Both fields lead to the same check, which picks the field to test by the switch and not by
  // which one was left.
  for (int nId : {kIdMax14, kIdMin333})
    connect(static_cast<QLineEdit*>(GetDlgItem(nId)), &QLineEdit::editingFinished, this,
            [this] { vOnLeaveLimitField(); });
  connect(static_cast<QLineEdit*>(GetDlgItem(kIdMax150)), &QLineEdit::editingFinished, this,
          [this] { bCheckMax150(true); });
  connect(m_pDepthButton, &QPushButton::clicked, this, [this] { bApplyDepthToAllJoists(); });
}

// Lists the controls that belong to one mode alone. End types, rafter ends and depth serve both
// modes and stand in neither list. A new control for a single mode must be added here, or it will
// show in both.
std::vector<int> CRTrussKronfelt::ModeControls(bool bDefaultsOnly) const {
  if (!bDefaultsOnly) return {kIdEndFlag[0], kIdEndFlag[1], kIdBothEnds};
  return {kIdFlagsOn, kIdEndNum,      kIdValue252,    kIdValue256,    kIdListValue,   kIdSwitch,      kIdMax14,
          kIdMin333,  kIdMax4000,     kIdMax150,      kIdReals128[0], kIdReals128[1], kIdReals128[2], kIdFlag310,
          kIdFlag318, kIdReals141[0], kIdReals141[1], kIdReals141[2], kIdText23};
}

BOOL CRTrussKronfelt::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  // While this is false bCheckMax150 accepts everything, so filling the fields cannot bring up the
  // limit message. It stays false if the page has no project to load from.
  m_bInitialised = false;
  for (int nId : ModeControls(true)) vShowControl(nId, m_bDefaults);
  for (int nId : ModeControls(false)) vShowControl(nId, !m_bDefaults);
  for (QComboBox* p : m_pRafterEnd) vFillJoistCombo(p, kRafterEndTexts, {"Standard", "Short", "Long"}, false);
  const std::initializer_list<const char*> endTypes = {"None", "Standard", "Trimmable", "Extended"};
  for (QComboBox* p : m_pEndType) vFillJoistCombo(p, kEndTypeTexts, endTypes, false);
  m_pDepth->clear();
  for (int n : kJoistDepths) m_pDepth->addItem(QString::asprintf("%2d\"", n), n);
  m_depthsBefore.clear();

  if (m_bDefaults) {
    CVogDoc* pDoc = pProject();
    if (!pDoc) return TRUE;
    for (int e = 0; e < 2; ++e) {
      // The project keeps a code, not a list index, so it is converted here and back in OnOK.
      // Trusses keep the index itself and need no conversion.
      m_pEndType[e]->setCurrentIndex(nEndTypeIndex(pDoc->nGetCommonShort(kCommonEndCode[e])));
      const int nRafter = pDoc->nGetCommonShort(kCommonRafterEnd[e]);
      m_pRafterEnd[e]->setCurrentIndex(nRafter >= 0 && nRafter < m_pRafterEnd[e]->count() ? nRafter : -1);
    }
    dlgutil::vShowShared(m_pFlagsOn, pDoc->nGetCommonShort(kCommonShortKronfeltFlagsOn) != 0);
    vFillJoistCombo(m_pEndNum, kEndNumTexts, {"None|0", "Left|1", "Right|2"}, true);
    // findData gives -1 for a number that no item carries, which leaves the combo without a
    // selection.
    m_pEndNum->setCurrentIndex(m_pEndNum->findData(pDoc->nGetCommonShort(kCommonShortKronfeltEndNum)));
    m_pDepth->setCurrentIndex(m_pDepth->findData(pDoc->nGetCommonShort(kCommonShortKronfeltDepth)));
    const auto showInt = [this](int nId, int n) { SetDlgItemText(nId, CString::Formatted("%d", n)); };
    showInt(kIdValue252, pDoc->nGetCommonShort(kCommon252));
    showInt(kIdValue256, pDoc->nGetCommonShort(kCommon256));
    showInt(kIdMax14, pDoc->nGetCommonShort(kCommonMax14));
    showInt(kIdMin333, pDoc->nGetCommonShort(kCommonMin333));
    showInt(kIdMax4000, pDoc->nGetCommonShort(kCommonMax4000));
    // Without a seventh element the list has nothing for the field to show or store.
    CRDoubleAr* pList = pDoc->pGetDblList1(kRealList);
    const bool bHasElement = pList && pList->GetSize() > kRealListElement;
    vShowReal(kIdListValue, bHasElement ? std::optional<double>((*pList)[kRealListElement]) : std::nullopt, 1);
    vEnableControl(kIdListValue, bHasElement);
    vShowReal(kIdMax150, pDoc->dGetCommonDouble(kCommonMax150), 1);
    for (int i = 0; i < 3; ++i) {
      vShowReal(kIdReals128[i], pDoc->dGetCommonDouble(kCommonReals128[i]), 1);
      vShowReal(kIdReals141[i], pDoc->dGetCommonDouble(kCommonReals141[i]), 1);
    }
    m_pSwitch->setChecked(pDoc->nGetCommonShort(kCommonSwitch) != 0);
    m_pFlag310->setChecked(pDoc->nGetCommonShort(kCommonShortKronfeltFlag310) != 0);
    m_pFlag318->setChecked(pDoc->nGetCommonShort(kCommonShortKronfeltFlag318) != 0);
    m_pText23->setText(dlgutil::ToQ(pDoc->sGetCommonString(kCommonTextCassetteName)));
    vApplyEndTypeRule();
  } else {
    const std::vector<CRTruss*>& trusses = Trusses();
    // The test for an empty list is needed because all_of is true when there is nothing to check.
    m_bAllSub1 = !trusses.empty() && std::all_of(trusses.begin(), trusses.end(), [](const CRTruss* t) {
      return t->m_nMainType == kMainTypeJoist && t->m_nSubType == 1;
    });
    // Sub-type 1 is not offered the fourth end type. With three items left, a truss that still
    // holds index 3 fails the count check below and the combo shows no selection.
    if (m_bAllSub1)
      for (QComboBox* p : m_pEndType) p->removeItem(3);
    for (int e = 0; e < 2; ++e) {
      // Without a common value, or with one beyond the list, the combo is left blank instead of
      // showing one truss's type for all.
      const auto nType = CommonIntOf(trusses, [e](const CRTruss& t) { return t.m_nJoistEnd[e]; });
      m_pEndType[e]->setCurrentIndex(nType && *nType < m_pEndType[e]->count() ? *nType : -1);
      const auto nRafter = CommonIntOf(trusses, [e](const CRTruss& t) { return t.m_nRafterEnd[e]; });
      m_pRafterEnd[e]->setCurrentIndex(nRafter && *nRafter < m_pRafterEnd[e]->count() ? *nRafter : -1);
      m_pEndFlag[e]->setChecked(!trusses.empty() && trusses.front()->m_bJoistFlag[e]);
    }
    // The box is ticked only if the two ends agree in type and flag. The test for an index of at
    // least 0 matters because two blank combos are both at -1 and would otherwise count as alike.
    m_pBothEnds->setChecked(m_pEndType[0]->currentIndex() >= 0 &&
                            m_pEndType[0]->currentIndex() == m_pEndType[1]->currentIndex() &&
                            m_pEndFlag[0]->isChecked() == m_pEndFlag[1]->isChecked());
    const auto nDepth = CommonIntOf(trusses, [](const CRTruss& t) { return t.m_nJoistHeight; });
    m_pDepth->setCurrentIndex(nDepth ? m_pDepth->findData(*nDepth) : -1);
    for (int nId : {1281, 1282, 1283, kIdRafterEnd[0], kIdRafterEnd[1]}) vShowControl(nId, m_bAllSub1);
    // Must follow the loading of types, flags and the box above, since the rule reads all of them.
    vApplyBothEndsRule();
  }
  m_bInitialised = true;
  vApplySwitchRule();
  vApplyFlag318Rule();
  // Comes after the rules because they can change controls themselves, for example set a rafter
  // end to its first item. What is remembered is then the page as the user first sees it.
  vRememberShown();
  return TRUE;
}

// While the box is ticked, end 2 is locked and copies the type and flag of end 1, so each change
// at end 1 has to pass through here. In defaults mode the box is hidden and only the end-type rule
// applies.
void CRTrussKronfelt::vApplyBothEndsRule() {
  if (!m_bDefaults) {
    const bool bBoth = m_pBothEnds->isChecked();
    m_pEndType[1]->setEnabled(!bBoth);
    m_pEndFlag[1]->setEnabled(!bBoth);
    if (bBoth) {
      m_pEndType[1]->setCurrentIndex(m_pEndType[0]->currentIndex());
      m_pEndFlag[1]->setChecked(m_pEndFlag[0]->isChecked());
    }
  }
  // Runs after the copying because it reads the type of end 2, which may just have changed.
  vApplyEndTypeRule();
}

// An end whose type is index 0 can have neither a flag nor a rafter-end choice. A blank combo (-1)
// is not index 0, so its dependent controls stay enabled.
void CRTrussKronfelt::vApplyEndTypeRule() {
  for (int e = 0; e < 2; ++e) {
    const int nIndex = m_pEndType[e]->currentIndex();
    // Leaves the flag box of end 2 alone while both ends are kept alike; otherwise this line would
    // unlock what vApplyBothEndsRule has just locked.
    if (!m_bDefaults && (e == 0 || !m_pBothEnds->isChecked())) m_pEndFlag[e]->setEnabled(nIndex != 0);
    m_pRafterEnd[e]->setEnabled(nIndex != 0);
    if (nIndex == 0) m_pRafterEnd[e]->setCurrentIndex(0);
  }
}

// The switch chooses which of two fields is shown: the one limited to at most 14 when off, the one
// limited to at least 333 when on. In property mode the switch is hidden and nothing is done.
void CRTrussKronfelt::vApplySwitchRule() {
  if (m_pSwitch->isHidden() && !m_bDefaults) return;
  const bool bHundredths = m_pSwitch->isChecked();
  vShowControl(1280, !bHundredths);
  vShowControl(kIdMax14, !bHundredths && m_bDefaults);
  vShowControl(1288, bHundredths);
  vShowControl(kIdMin333, bHundredths && m_bDefaults);
}

// The three values stay visible with their contents when the box is off; they just cannot be
// edited.
void CRTrussKronfelt::vApplyFlag318Rule() {
  for (int nId : kIdReals141) vEnableControl(nId, m_pFlag318->isChecked());
}

void CRTrussKronfelt::vOnLeaveLimitField() {
  if (m_pSwitch->isChecked()) {
    // A field without a number counts as 0, so here it is filled with 333. In the other branch 0
    // is within the limit and the field stays as it is. With numbers, 200 becomes 333 here and 20
    // becomes 14 there.
    if (JoistWholeNumber(static_cast<QLineEdit*>(GetDlgItem(kIdMin333))).value_or(0) < 333) {
      vTellJoistClamp("333");
      SetDlgItemText(kIdMin333, "333");
    }
  } else if (JoistWholeNumber(static_cast<QLineEdit*>(GetDlgItem(kIdMax14))).value_or(0) > 14) {
    vTellJoistClamp("14 mm");
    SetDlgItemText(kIdMax14, "14");
  }
}

// Corrects the field as well as testing it: 180 is replaced by 150 and the answer is false, so a
// second call passes. Text that is not a number passes too. bTell is false when the caller gives
// the message itself.
bool CRTrussKronfelt::bCheckMax150(bool bTell) {
  if (!m_bDefaults || !m_bInitialised) return true;
  const auto n = JoistWholeNumber(static_cast<QLineEdit*>(GetDlgItem(kIdMax150)));
  if (!n || *n <= 150) return true;
  SetDlgItemText(kIdMax150, "150");
  if (bTell) vTellJoistClamp("150 mm");
  return false;
}

// A page that was never opened has nothing to check. The general checks of the base page come
// first, and the limit is tested only if they pass.
BOOL CRTrussKronfelt::bCanClose() {
  if (!bWasOpened()) return TRUE;
  if (!CRSpecialKindPage::bCanClose()) return FALSE;
  if (!bCheckMax150(false)) {
    // The field now shows the limit; the user sees it and confirms again.
    const CString sText = CString::Formatted(
        dlgutil::FromQ(dlgutil::Text(kClampMessage, "The value is limited to %s.")).c_str(), "150 mm");
    vTellJoistClamp("150 mm");
    return bRefuse(kIdMax150, sText);
  }
  return TRUE;
}

// Writes straight into the project's joists, not only the trusses being edited, and does not wait
// for OK. Joists already at the chosen depth are skipped, so they get no undo entry. Design
// statuses are left for OnOK to reset.
bool CRTrussKronfelt::bApplyDepthToAllJoists() {
  CVogDoc* pDoc = pProject();
  if (!pDoc || m_pDepth->currentIndex() < 0) return false;
  const int nDepth = m_pDepth->currentData().toInt();
  if (CRTrussAr* pAll = pDoc->pGetAllTrusses())
    for (int i = 0; i < pAll->GetSize(); ++i) {
      CRTruss* t = pAll->pGetTruss(i);
      if (!t || t->m_nMainType != kMainTypeJoist || t->m_nJoistHeight == nDepth) continue;
      // The old depth must be noted before it is overwritten. Pressing the button with 12 and then
      // 14 on a joist of 10 adds two entries, 10 and 12.
      m_depthsBefore.emplace_back(t, t->m_nJoistHeight);
      t->m_nJoistHeight = nDepth;
    }
  return true;
}

// Goes through the list from its end so that the oldest depth is written last. With entries 10 and
// 12 for one joist it sets 12, then 10; the other direction would leave it at 12.
void CRTrussKronfelt::OnCancel() {
  // The depth button changed the joists at once: a cancelled sheet gives them back.
  for (auto it = m_depthsBefore.rbegin(); it != m_depthsBefore.rend(); ++it) it->first->m_nJoistHeight = it->second;
  m_depthsBefore.clear();
  CRSpecialKindPage::OnCancel();
}

// Settles the joists changed by the depth button first, in either mode, and then stores the page's
// own edits: project values in defaults mode, the trusses otherwise. A page that was never opened
// stores nothing.
void CRTrussKronfelt::OnOK() {
  if (!bWasOpened()) return;
  // The joists the depth button changed lose their design status only now:
  // a cancelled sheet leaves them as they were.
  for (const auto& [pJoist, nBefore] : m_depthsBefore)
    if (pJoist->m_nJoistHeight != nBefore) pJoist->vResetDesignStatus();
  // Once confirmed, these depths must not be taken back by a later OnCancel.
  m_depthsBefore.clear();
  if (m_bDefaults) {
    CVogDoc* pDoc = pProject();
    if (!pDoc) return;
    // Compares list indexes, not codes: a project code of 4 is shown as index 2, and choosing
    // index 2 leaves the 4 in place instead of turning it into 3.
    for (int e = 0; e < 2; ++e)
      if (const auto n = EditedIndex(kIdEndType[e]); n && *n != nEndTypeIndex(pDoc->nGetCommonShort(kCommonEndCode[e])))
        pDoc->vSetCommonShort(kCommonEndCode[e], nEndTypeCode(*n));
    for (int e : {1, 0})
      if (const auto n = EditedIndex(kIdRafterEnd[e])) pDoc->vSetCommonShort(kCommonRafterEnd[e], *n);
    if (const auto b = EditedCheck(kIdFlagsOn)) pDoc->vSetCommonShort(kCommonShortKronfeltFlagsOn, *b ? 1 : 0);
    if (const auto n = EditedData(kIdEndNum)) pDoc->vSetCommonShort(kCommonShortKronfeltEndNum, *n);
    if (const auto n = EditedData(kIdDepth)) pDoc->vSetCommonShort(kCommonShortKronfeltDepth, *n);
    // Zero and negative numbers are not stored; the project keeps its former value.
    if (const auto d = EditedNumber(kIdValue252); d && *d > 0) pDoc->vSetCommonShort(kCommon252, static_cast<int>(*d));
    if (const auto d = EditedNumber(kIdValue256); d && *d > 0) pDoc->vSetCommonShort(kCommon256, static_cast<int>(*d));
    // The list is fetched and measured again before the write, because index 6 exists only when it
    // has at least seven elements.
    if (const auto d = EditedNumber(kIdListValue))
      if (CRDoubleAr* pList = pDoc->pGetDblList1(kRealList); pList && pList->GetSize() > kRealListElement)
        (*pList)[kRealListElement] = *d;
    // The limits are applied again here because vOnLeaveLimitField tests only the field that the
    // switch selects. An entry of 20 is stored as 14, and in the next step 200 as 333.
    if (const auto d = EditedNumber(kIdMax14, 0.0))
      pDoc->vSetCommonShort(kCommonMax14, std::min(static_cast<int>(*d), 14));
    if (const auto d = EditedNumber(kIdMin333, 0.0))
      pDoc->vSetCommonShort(kCommonMin333, std::max(static_cast<int>(*d), 333));
    if (const auto b = EditedCheck(kIdSwitch)) pDoc->vSetCommonShort(kCommonSwitch, *b ? 1 : 0);
    // This limit is applied only on storing, without a message: 4500 is saved as 4000.
    if (const auto d = EditedNumber(kIdMax4000, 0.0))
      pDoc->vSetCommonShort(kCommonMax4000, std::min(static_cast<int>(*d), 4000));
    if (const auto d = EditedNumber(kIdMax150, 0.0)) pDoc->vSetCommonDouble(kCommonMax150, *d);
    for (int i = 0; i < 3; ++i)
      if (const auto d = EditedNumber(kIdReals128[i], 0.0)) pDoc->vSetCommonDouble(kCommonReals128[i], *d);
    if (const auto b = EditedCheck(kIdFlag310)) pDoc->vSetCommonShort(kCommonShortKronfeltFlag310, *b ? 1 : 0);
    for (int i = 0; i < 3; ++i)
      if (const auto d = EditedNumber(kIdReals141[i], 0.0)) pDoc->vSetCommonDouble(kCommonReals141[i], *d);
    if (const auto b = EditedCheck(kIdFlag318)) pDoc->vSetCommonShort(kCommonShortKronfeltFlag318, *b ? 1 : 0);
    if (bEdited(kIdText23)) pDoc->vSetCommonString(kCommonTextCassetteName, dlgutil::FromQ(m_pText23->text()));
    return;
  }
  // From here on the edits go to trusses. An empty optional means that the user did not change the
  // value, so each truss keeps its own and differing trusses are not made alike by accident.
  const std::optional<int> nDepth = EditedData(kIdDepth);
  std::optional<int> nType[2], nRafter[2];
  for (int e = 0; e < 2; ++e) {
    nType[e] = EditedIndex(kIdEndType[e]);
    nRafter[e] = EditedIndex(kIdRafterEnd[e]);
  }
  // An end's flag follows its box and its type: off where the end has no type.
  const bool bFlagEdited[2] = {nType[0] || bEdited(kIdEndFlag[0]), nType[1] || bEdited(kIdEndFlag[1])};
  for (CRTruss* t : WriteSet()) {
    bool bChanged = false;
    // Notes whether any value really differs, so that storing the same number again does not cost
    // a truss its design status.
    const auto set = [&bChanged](int& n, int nNew) {
      bChanged = bChanged || n != nNew;
      n = nNew;
    };
    if (nDepth) set(t->m_nJoistHeight, *nDepth);
    for (int e = 0; e < 2; ++e)
      if (nType[e]) set(t->m_nJoistEnd[e], *nType[e]);
    for (int e : {1, 0})
      if (nRafter[e]) set(t->m_nRafterEnd[e], *nRafter[e]);
    // Has to follow the loop that writes the end types, because the flag is tested against the
    // truss's new type. If an end is set to type 0 while its box is still ticked, the flag is
    // stored as off.
    for (int e = 0; e < 2; ++e) {
      if (!bFlagEdited[e]) continue;
      const bool bFlag = m_pEndFlag[e]->isChecked() && t->m_nJoistEnd[e] != 0;
      bChanged = bChanged || t->m_bJoistFlag[e] != bFlag;
      t->m_bJoistFlag[e] = bFlag;
    }
    // One reset per truss is enough, after all its values are in place.
    if (bChanged) t->vResetDesignStatus();
  }
}
