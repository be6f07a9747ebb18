/*
 * Loads a project's drawing settings into a preference page, checks them when the page is about to
 * close and writes them back on OK. Until OnInitDialog sets m_bInitialised, closing is allowed
 * unchecked and OK does nothing. bCanClose compares the old and new number of sets and leaves its
 * decision in m_bMoveTrusses, m_bIntoLastSet, m_nOldSets and m_nNewSets; OnOK acts on these, so it
 * relies on bCanClose having run before it. OnOK stores the set settings first, because
 * vUpdateSetQuantities reads them from the document.
 */
#include "dialogs/prefs/pref_draw.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>
#include <string>

#include "commands/insert_menus.h"
#include "dialogs/prefs/page_helpers.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "widgets/spread.h"

using namespace prefpage;

namespace {

constexpr int kTextIds[CRPrefDraw::kTextCount] = {1000, 1001, 1002, 1003, 1147, 1148, 1149};
constexpr short kMinSets = 2;
constexpr const char* kCellSeparator = "||";

// The whole number of a text, spaces around it allowed; false for anything else.
bool bWholeNumber(const CString& sText, long long& nValue) {
  std::string s = sText.str();
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
  const char* pBegin = s.data() + (s[0] == '+' ? 1 : 0);
  const auto [pEnd, ec] = std::from_chars(pBegin, s.data() + s.size(), nValue);
  // The parse must use up the whole text: "12.5" stops at the point and fails although nValue
  // already holds 12, so callers must look at the result before the number.
  return ec == std::errc() && pEnd == s.data() + s.size() && pBegin != pEnd;
}

CRTruss* pTruss(CObject* p) { return dynamic_cast<CRTruss*>(p); }

}  // namespace

// Works mark by mark, with the first truss of a mark doing the count. With sets on, a truss
// changes only if it is locked and its set number lies in 1 to nSets: with three sets, locked
// trusses of set 2 get the count for set 2, while one in set 4 keeps its quantity.
void vUpdateSetQuantities(CVogDoc& doc, const CObArray& trusses) {
  CStringArray marks;
  vGetMarks(trusses, marks);
  const bool bSetsOn = doc.nGetCommonShort(kCommonShortGroupsInUse) != 0;
  const int nSets = doc.nGetCommonShort(kCommonShortGroupCount);
  for (int m = 0; m < marks.GetSize(); ++m) {
    CObArray ofMark;
    vGetTrussesByMark(trusses, marks[m], ofMark);
    if (ofMark.GetSize() == 0) continue;
    CRTruss* pFirst = pTruss(ofMark[0]);
    if (!pFirst) continue;
    if (bSetsOn) {
      for (int j = 1; j <= nSets; ++j)
        for (CObject* o : ofMark)
          if (CRTruss* t = pTruss(o); t && t->bQuantityLocked() && t->m_nGroup == j)
            t->m_nQuantity = pFirst->nCountSameMark(true, true, j);
    } else if (pFirst->bQuantityLocked()) {
      // 0 in place of a set number gives the total of the mark. Only the first truss's lock is
      // tested here; the others take the total too.
      const int nTotal = pFirst->nCountSameMark(true, true, 0);
      for (CObject* o : ofMark)
        if (CRTruss* t = pTruss(o)) t->m_nQuantity = nTotal;
    }
  }
}

CRPrefDraw::CRPrefDraw(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_DRAW_CAPTION));
  // Seven project texts, insert, multiplier, sets on, set count, the three label choices.
  const CStringArray t = Labels(IDS_PREF_DRAW_LABELS, 14);
  auto* pLayout = new QFormLayout(this);
  std::vector<QLineEdit*> targets;
  for (int i = 0; i < kTextCount; ++i) {
    m_apText[i] = pNewControl<QLineEdit>(this, kTextIds[i]);
    targets.push_back(m_apText[i]);
    pLayout->addRow(QText(t[i]), m_apText[i]);
  }
  m_pInsert = pNewControl<CRInsButton>(this, kIdInsert);
  m_pInsert->setText(QText(t[7]));
  m_pInsert->vSetText(kInsertText);
  m_pInsert->vSetTargets(targets);
  pLayout->addRow(m_pInsert);
  m_pMultiplier = pNewControl<QLineEdit>(this, kIdMultiplier);
  pLayout->addRow(QText(t[8]), m_pMultiplier);
  m_pSetsOn = pNewControl<QCheckBox>(this, kIdSetsOn, t[9]);
  pLayout->addRow(m_pSetsOn);
  m_pSetCount = pNewField(this, kIdSetCount, PS_DIGITS);
  m_pSetCount->installEventFilter(this);
  pLayout->addRow(QText(t[10]), m_pSetCount);
  m_pTable = pNewControl<CGSpread>(this, kIdTable);
  pLayout->addRow(m_pTable);
  // A parent of their own makes the three radio buttons exclude one another, as Qt groups them by
  // parent.
  auto* pLabels = new QWidget(this);
  auto* pRow = new QHBoxLayout(pLabels);
  pRow->setContentsMargins(0, 0, 0, 0);
  const int anIds[3] = {kIdLabelsNone, kIdLabelsNumbers, kIdLabelsLetters};
  for (int i = 0; i < 3; ++i) {
    m_apLabels[i] = pNewControl<QRadioButton>(pLabels, anIds[i], t[11 + i]);
    pRow->addWidget(m_apLabels[i]);
    // A new choice toggles two buttons, one off and one on; testing bOn relabels the rows once.
    connect(m_apLabels[i], &QRadioButton::toggled, this, [this](bool bOn) {
      if (bOn) vApplyRowLabels();
    });
  }
  pLayout->addRow(pLabels);
}

bool CRPrefDraw::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pSetCount && pEvent->type() == QEvent::FocusOut) OnSetCountLeft();
  return CRPropPage::eventFilter(pWatched, pEvent);
}

BOOL CRPrefDraw::OnInitDialog() {
  CRPropPage::OnInitDialog();
  for (int i = 0; i < kTextCount; ++i) m_apText[i]->setText(QText(m_doc.sGetProjectText(i)));
  m_pMultiplier->setText(QText(CString::Formatted("%d", m_doc.nGetCommonShort(kCommonShortQuantityMultiplier))));
  m_pSetsOn->setChecked(m_doc.nGetCommonShort(kCommonShortGroupsInUse) != 0);
  m_pSetCount->setText(QText(CString::Formatted("%d", m_doc.nGetCommonShort(kCommonShortGroupCount))));

  static const CGSpreadCol cols[3] = {
      {0.58f, kSpreadEditLeft, 256}, {0.13f, kSpreadEditLeft, 10}, {0.2f, kSpreadEditLeft, 10}};
  m_pTable->vSetMaxRows(kTableRows);
  m_pTable->vSetupColumns(cols, 3, sLoadString(IDS_DRAW_TABLE_HEADERS), TRUE);
  const CStringArray& rows = m_doc.m_asDrawPageTexts;
  // Column 0 is for the row label, so the texts start at column 1: a row stored as "a||b||c" fills
  // columns 1 to 3.
  for (int r = 0; r < rows.GetSize() && r < kTableRows; ++r) {
    CStringArray cells;
    vSplitString(rows[r], kCellSeparator, cells);
    for (int c = 0; c < cells.GetSize() && c < 3; ++c) m_pTable->Model().vSetText(c + 1, r + 1, cells[c]);
  }
  const int nMode = m_doc.m_nDrawPageMode;
  for (int i = 0; i < 3; ++i) m_apLabels[i]->setChecked(i == nMode);
  // Must come before the call, as vApplyRowLabels returns at once without it; the toggles fired by
  // setChecked above were ignored for that reason.
  m_bInitialised = 1;
  vApplyRowLabels();
  return TRUE;
}

int CRPrefDraw::nGetLabelMode() const {
  if (m_apLabels[1]->isChecked()) return 1;
  if (m_apLabels[2]->isChecked()) return 2;
  return 0;
}

void CRPrefDraw::vApplyRowLabels() {
  if (!m_bInitialised) return;
  const int nMode = nGetLabelMode();
  m_pTable->verticalHeader()->setVisible(nMode != 0);
  // In mode 2, row 1 gives character 65, A, and row 26 gives 90, Z; a larger kTableRows would run
  // past the letters.
  for (int r = 1; r <= kTableRows; ++r)
    m_pTable->Model().vSetText(0, r,
                               nMode == 1   ? CString::Formatted("%d", r)
                               : nMode == 2 ? CString::Formatted("%c", 64 + r)
                                            : CString());
}

// An empty text fails the test as well. Runs when the field loses focus and again from bCanClose,
// for a page closed with the cursor still in the field.
void CRPrefDraw::OnSetCountLeft() {
  long long n = 0;
  if (bWholeNumber(m_pSetCount->sGetText(), n) && n >= kMinSets) return;
  m_pSetCount->setText(QText(CString::Formatted("%d", kMinSets)));
  nMessageBox(IDS_DRAW_SETS_AT_LEAST_TWO, MB_OK | MB_ICONINFORMATION);
}

// A wrong multiplier keeps the page open, while a wrong set count is corrected and closing goes
// on. Nothing is written to the document here.
BOOL CRPrefDraw::bCanClose() {
  if (!m_bInitialised) return TRUE;
  // A multiplier that is no whole number of the range would multiply every
  // truss count by nothing: it is named and refused.
  long long nMultiplier = 0;
  const CString sMultiplier = CText(m_pMultiplier->text());
  if (!bWholeNumber(sMultiplier, nMultiplier) || nMultiplier < 1 || nMultiplier > kMultiplierMax) {
    CString sText;
    sText.Format(IDS_PREF_DRAW_MULTIPLIER_RANGE, sMultiplier.c_str(), 1, kMultiplierMax);
    nMessageBoxText(sText, MB_OK | MB_ICONWARNING);
    m_pMultiplier->setFocus();
    return FALSE;
  }
  OnSetCountLeft();
  m_bMoveTrusses = 0;
  m_nOldSets = m_doc.nGetCommonShort(kCommonShortGroupCount);
  m_nNewSets = static_cast<short>(atoi(m_pSetCount->sGetText().c_str()));
  m_bIntoLastSet = 1;
  // Switching the sets off counts as keeping set 1 only: with 4 sets before, trusses in sets 2 to
  // 4 are examined. Their set numbers will stay.
  if (!m_pSetsOn->isChecked() && m_doc.nGetCommonShort(kCommonShortGroupsInUse) != 0) {
    m_bIntoLastSet = 0;
    m_nNewSets = 1;
  }
  if (m_nNewSets >= m_nOldSets) return TRUE;

  // Keeps the numbers sorted and single: going from 5 sets to 3 with trusses in sets 5, 4 and 5
  // gives the list "4, 5" in the question.
  std::set<int> collected;
  bool bUnlocked = false;
  if (CRTrussAr* pAll = m_doc.pGetAllTrusses())
    for (CObject* o : *pAll) {
      if (auto* pBasic = dynamic_cast<CRBasicTruss*>(o)) {
        for (int j = m_nNewSets + 1; j <= m_nOldSets; ++j)
          if (pBasic->nGetGroupCount(j) > 0) collected.insert(j);
      } else if (CRTruss* t = pTruss(o); t && t->m_nGroup > m_nNewSets) {
        collected.insert(t->m_nGroup);
        if (!t->bQuantityLocked()) bUnlocked = true;
      }
    }
  if (collected.empty()) return TRUE;

  CString sQuestion;
  if (m_bIntoLastSet) {
    CString sSets;
    for (int n : collected) sSets += (sSets.IsEmpty() ? "" : ", ") + CString::Formatted("%d", n);
    sQuestion.Format(IDS_DRAW_MOVE_SETS, sSets.c_str(), static_cast<int>(m_nNewSets));
  }
  // With the sets switched off, only unlocked trusses are a cause to ask. If there are none the
  // text stays empty and the move is set without a question.
  if (bUnlocked) sQuestion += (sQuestion.IsEmpty() ? "" : " ") + sLoadString(IDS_DRAW_UNLOCKED_SETS);
  if (!sQuestion.IsEmpty()) {
    sQuestion += " " + sLoadString(IDS_DRAW_MOVE_CONFIRM);
    if (nMessageBoxText(sQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return FALSE;
  }
  m_bMoveTrusses = 1;
  return TRUE;
}

// The kept list gathers, for each mark, the trusses of removed sets and those already in set
// m_nNewSets, as they share one quantity from now on. A mark without a truss in a removed set is
// left as it is.
void CRPrefDraw::vMoveTrussesOfRemovedSets() {
  CRTrussAr* pAll = m_doc.pGetAllTrusses();
  if (!pAll) return;
  const CObArray all(*pAll);
  CStringArray marks;
  vGetMarks(all, marks);
  for (int m = 0; m < marks.GetSize(); ++m) {
    CObArray ofMark;
    vGetTrussesByMark(all, marks[m], ofMark);
    CObArray kept;
    bool bChanged = false;
    // Every truss of the mark is visited, whatever kind the ones before it are.
    for (CObject* o : ofMark) {
      if (auto* pBasic = dynamic_cast<CRBasicTruss*>(o)) {
        if (!m_bIntoLastSet) continue;
        // Going from 5 sets to 3 with counts of 2, 1 and 4 in sets 3, 4 and 5, set 3 grows to 3
        // and then to 7, and the other two end at 0.
        for (int j = m_nNewSets + 1; j <= m_nOldSets; ++j) {
          const int nCount = pBasic->nGetGroupCount(j);
          if (nCount <= 0) continue;
          pBasic->vSetGroupCount(m_nNewSets, pBasic->nGetGroupCount(m_nNewSets) + nCount);
          pBasic->vSetGroupCount(j, 0);
        }
        continue;
      }
      CRTruss* t = pTruss(o);
      if (!t) continue;
      if (t->m_nGroup > m_nNewSets) {
        // With the sets off the truss keeps its set number but is still gathered, so that it is
        // locked and counted below.
        if (m_bIntoLastSet) t->m_nGroup = m_nNewSets;
        bChanged = true;
        kept.Add(t);
      } else if (t->m_nGroup == m_nNewSets) {
        kept.Add(t);
      }
    }
    if (!bChanged) continue;
    // Locking comes first, because the update passes over unlocked trusses with sets on and tests
    // the first truss with sets off.
    for (CObject* o : kept) pTruss(o)->vLockQuantity(true);
    vUpdateSetQuantities(m_doc, kept);
  }
}

void CRPrefDraw::OnOK() {
  if (!m_bInitialised) return;
  for (int i = 0; i < kTextCount; ++i) m_doc.vSetProjectText(i, CText(m_apText[i]->text()));
  // The cast to short loses nothing, since bCanClose admits only 1 to 32767.
  m_doc.vSetCommonShort(kCommonShortQuantityMultiplier, static_cast<short>(atoi(CText(m_pMultiplier->text()).c_str())));
  const bool bWasOn = m_doc.nGetCommonShort(kCommonShortGroupsInUse) != 0;
  const bool bOn = m_pSetsOn->isChecked();
  m_doc.vSetCommonShort(kCommonShortGroupsInUse, bOn ? 1 : 0);
  // At least 2 is stored even when the sets are switched off, where m_nNewSets is 1.
  m_doc.vSetCommonShort(kCommonShortGroupCount,
                        static_cast<short>(std::max<int>(kMinSets, atoi(m_pSetCount->sGetText().c_str()))));
  if (!bWasOn && bOn)
    if (CRTrussAr* pTrusses = m_doc.pGetTrussAr()) vUpdateSetQuantities(m_doc, *pTrusses);
  if (m_bMoveTrusses) vMoveTrussesOfRemovedSets();

  // Rows after the last one that holds data are not kept; an empty row
  // between filled ones is kept as three empty texts.
  int nLast = 0;
  // With text in rows 1 and 4 only, nLast ends as 4; with an empty table it stays 0 and no row is
  // stored.
  for (int r = 1; r <= kTableRows; ++r)
    for (int c = 1; c <= 3; ++c)
      if (!m_pTable->sGetCellText(c, r).IsEmpty()) nLast = r;
  m_doc.m_asDrawPageTexts.RemoveAll();
  for (int r = 1; r <= nLast; ++r)
    m_doc.m_asDrawPageTexts.Add(m_pTable->sGetCellText(1, r) + kCellSeparator + m_pTable->sGetCellText(2, r) +
                                kCellSeparator + m_pTable->sGetCellText(3, r));
  m_doc.m_nDrawPageMode = nGetLabelMode();
  vApplyRowLabels();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(m_doc);
  CRPropPage::OnOK();
}
