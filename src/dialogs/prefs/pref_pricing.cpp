/*
 * One dialog edits pricing either as project defaults or for a set of trusses, with m_bDefaults
 * choosing the mode. The constructors collect pointers to the pricing entries, OnInitDialog groups
 * them by category and shows one grid row for each category that has entries, and a hidden order
 * key ties the row to its category. Where the entries of a row differ, the cell shows an
 * indeterminate check or stays empty. What was first shown is remembered, and OnOK writes only
 * cells that now show something else. In truss mode the pricing entries changed are those of all
 * trusses sharing a mark with an edited one.
 */
#include "dialogs/prefs/pref_pricing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "commands/command_host.h"
#include "dialogs/prefs/page_helpers.h"
#include "dialogs/records/quote_treatments.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "printing/records/pricing.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "widgets/spread.h"

using namespace prefpage;

namespace {

constexpr UINT kIdsPricingFirstChoice = IDS_UNTREATED;  // treatment number -1
constexpr UINT kIdsPricingSecondChoice = 64382;         // treatment number 0
constexpr UINT kIdsPricingHeaders = 64749;
constexpr UINT kIdsPricingSendQuestion = 64750;
constexpr UINT kIdsPricingSaveQuestion = 64751;
constexpr UINT kIdsPricingLabels = 60738;         // "|"-separated labels of the page
constexpr UINT kIdsPricingTreatmentNote = 60734;  // "%d": a treatment the list does not hold
constexpr UINT kIdsPricingNotNumber = 60735;      // why a value is refused

// The columns' relative widths: on/off, name, value, order key (hidden).
constexpr float kPricingColShares[4] = {0.2f, 0.51f, 0.23f, 0.2f};

// Values of a category within this of the first agree.
constexpr double kPricingTolerance = 0.01;

// Null when the truss has no loads, or when its pricing object is missing or of another type;
// TrussEntries then returns an empty list.
CRPricingTable* pPricingTableOf(const CRTruss& truss) {
  const CRTrussLoads* pLoads = truss.pGetLoads();
  return pLoads ? dynamic_cast<CRPricingTable*>(pLoads->m_Pricing.pGet()) : nullptr;
}

bool bPricingListed(const std::vector<CRTruss*>& v, const CRTruss* p) {
  return std::find(v.begin(), v.end(), p) != v.end();
}

// The category's order in the grid: category 8 lists between 2 and 3.
int nPricingOrderKey(int nCategory) { return nCategory == 8 ? 250 : nCategory * 100; }
// And back: the category of a row's order cell.
int nPricingOrderCategory(const CString& sOrder) {
  // 250 has to be tested before the division, which would turn it into category 2. Otherwise "300"
  // gives 3 and "000" gives 0.
  const long nOrder = lTextToLong(sOrder.c_str());
  return nOrder == 250 ? 8 : static_cast<int>(nOrder / 100);
}

// The check cell's state: 0, 1 or 2 (indeterminate).
int nPricingCheckState(const CString& s) { return s.IsEmpty() ? 0 : std::clamp<int>(lTextToLong(s.c_str()), 0, 2); }

}  // namespace

CRTrussPricingDlg::CRTrussPricingDlg(CVogDoc& doc, CRPricingTable& project)
    : CRPrefNoApply(kTemplate), m_bDefaults(true), m_doc(doc) {
  // The dialog keeps pointers into the project's table, so the table must outlive it and must not
  // gain or lose entries while it is open.
  for (CRPricing& e : project.m_aEntries) m_arEntries.push_back(&e);
  vBuild();
}

CRTrussPricingDlg::CRTrussPricingDlg(CVogDoc& doc, const std::vector<CRTruss*>& edited,
                                     const std::vector<CRTruss*>& all, const std::vector<CRTruss*>* pSameMark)
    : CRPrefNoApply(kTemplate),
      m_bDefaults(false),
      m_doc(doc),
      m_arEditedTrusses(edited),
      m_arAllTrusses(all),
      m_pSameMark(pSameMark) {
  // Only the edited trusses feed the display; OnOK collects its own, wider list by mark.
  for (const CRTruss* t : m_arEditedTrusses)
    for (CRPricing* e : TrussEntries(*t)) m_arEntries.push_back(e);
  vBuild();
}

std::vector<CRPricing*> CRTrussPricingDlg::TrussEntries(const CRTruss& truss) {
  std::vector<CRPricing*> out;
  CRPricingTable* pTable = pPricingTableOf(truss);
  if (!pTable) return out;
  // Categories that do not apply to the truss are passed over even if the table has an entry for
  // them. OnOK uses this same function, so such entries are never written either.
  for (int c = 0; c < kCategories; ++c)
    if (truss.bPricingApplies(c))
      if (CRPricing* e = pTable->pGetEntry(c)) out.push_back(e);
  return out;
}

CString CRTrussPricingDlg::sValueText(double d) {
  // Three decimals, then trailing zeros and a bare point are cut: 12.5 gives "12.500" and then
  // "12.5", 100 gives "100.000" and then "100". The point stops the loop, so zeros of the whole
  // part survive. OnOK compares these texts, so differences beyond the third decimal do not count
  // as an edit.
  std::string t = CString::Formatted("%.3f", d).str();
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  // A tiny negative such as -0.0001 is printed as "-0.000" and would end up as "-0".
  if (t == "-0") t = "0";
  return CString(t.c_str());
}

void CRTrussPricingDlg::vBuild() {
  vSetCaption("Pricing");
  // Treatment, transport cost, its unit, "RedPress", its unit, save button, note.
  const CStringArray t = Labels(kIdsPricingLabels, 7);
  auto* pMain = new QVBoxLayout(this);
  m_pGrid = pNewControl<CGSpread>(this, kIdGrid);
  // The filter lets eventFilter fit the column widths whenever the grid is shown or resized.
  m_pGrid->installEventFilter(this);
  pMain->addWidget(m_pGrid, 1);
  auto* pForm = new QFormLayout;
  m_pTreatment = pNewControl<QComboBox>(this, kIdTreatment);
  pForm->addRow(QText(t[0]), m_pTreatment);
  m_pTreatmentNote = new QLabel(this);
  m_pTreatmentNote->setVisible(false);
  pForm->addRow(m_pTreatmentNote);
  m_pTransportOn = pNewControl<QCheckBox>(this, kIdTransportOn, t[1]);
  m_pTransportCost = pNewField(this, kIdTransportCost, PS_REAL);
  auto* pTransportRow = new QHBoxLayout;
  pTransportRow->addWidget(m_pTransportOn);
  pTransportRow->addWidget(m_pTransportCost);
  pTransportRow->addWidget(pNewControl<QLabel>(this, kIdTransportUnit, t[2]));
  pForm->addRow(pNewControl<QLabel>(this, kIdTransportLabel, CString()), pTransportRow);
  m_pRedPressOn = pNewControl<QCheckBox>(this, kIdRedPressOn, t[3]);
  m_pRedPressOn->setTristate(true);
  m_pRedPress = pNewField(this, kIdRedPress, PS_REAL);
  auto* pRedPressRow = new QHBoxLayout;
  pRedPressRow->addWidget(m_pRedPressOn);
  pRedPressRow->addWidget(m_pRedPress);
  pRedPressRow->addWidget(pNewControl<QLabel>(this, kIdRedPressUnit, t[4]));
  pForm->addRow(pNewControl<QLabel>(this, kIdRedPressLabel, CString()), pRedPressRow);
  pMain->addLayout(pForm);
  auto* pSave = pNewControl<QPushButton>(this, kIdSaveDefaults, t[5]);
  pMain->addWidget(pSave, 0, Qt::AlignLeft);
  connect(m_pTransportOn, &QCheckBox::stateChanged, this, [this](int) { vUpdateTransport(); });
  connect(m_pRedPressOn, &QCheckBox::stateChanged, this, [this](int) { vUpdateRedPress(); });
  connect(pSave, &QPushButton::clicked, this, [this] { OnSaveDefaults(); });
  connect(&m_pGrid->Model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to) {
            // Only single-cell changes in the value column are reformatted. Model indexes count
            // from 0 while the grid's rows and columns count from 1, hence the additions. The text
            // vReformatValue writes back is already in its final form, so a second notification
            // ends there.
            if (from == to && from.isValid() && from.column() + 1 == kColValue) vReformatValue(from.row() + 1);
          });
}

void CRTrussPricingDlg::vGroup(const std::vector<CRPricing*>& entries) {
  // Clearing first lets OnOK regroup with its wider list. Null entries and types outside the range
  // are dropped, which keeps the array index valid.
  for (auto& v : m_arByCategory) v.clear();
  for (CRPricing* e : entries)
    if (e && e->nType >= 0 && e->nType < kCategories) m_arByCategory[e->nType].push_back(e);
}

int CRTrussPricingDlg::nRowOf(int nCategory) const {
  // The text must be formatted exactly as OnInitDialog writes it: category 8 looks for "250",
  // category 0 for "000". The result is 0, which is no row, when the category is not shown.
  const CString sKey = CString::Formatted("%03i", nPricingOrderKey(nCategory));
  for (int r = 1; r <= m_pGrid->Model().nGetMaxRows(); ++r)
    if (m_pGrid->Model().sGetText(kColOrder, r) == sKey) return r;
  return 0;
}

BOOL CRTrussPricingDlg::OnInitDialog() {
  CRPrefNoApply::OnInitDialog();
  static const CGSpreadCol cols[4] = {{kPricingColShares[0], kSpreadEditLeft, 0},
                                      {kPricingColShares[1], kSpreadEditLeft, 0},
                                      {kPricingColShares[2], kSpreadNumEditRight, 20},
                                      {kPricingColShares[3], kSpreadEditLeft, 3}};
  vGroup(m_arEntries);
  std::vector<int> shown;
  for (int c = 0; c < kCategories; ++c)
    if (!m_arByCategory[c].empty()) shown.push_back(c);
  // The rows in order-key order: the grid has exactly these rows.
  std::sort(shown.begin(), shown.end(), [](int a, int b) { return nPricingOrderKey(a) < nPricingOrderKey(b); });
  m_pGrid->vSetMaxRows(static_cast<int>(shown.size()));
  m_pGrid->vSetupColumns(cols, 4, sLoadString(kIdsPricingHeaders), TRUE);
  // The hidden key is the only link from a row back to its category; OnOK and OnSaveDefaults both
  // read it.
  m_pGrid->vShowCol(kColOrder, false);
  CGSpreadModel& m = m_pGrid->Model();
  m.vSetCellType(kColName, kSpreadAll, CGSpreadCellType::Text(0));
  for (size_t i = 0; i < shown.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const int c = shown[i];
    const std::vector<CRPricing*>& v = m_arByCategory[c];
    m.vSetText(kColOrder, r, CString::Formatted("%03i", nPricingOrderKey(c)));
    m.vSetLock(kColName, r, true);
    // Every category in shown has at least one entry, so front() is valid here and below.
    const bool bSameOn = std::all_of(v.begin(), v.end(), [&v](const CRPricing* e) { return e->bOn == v.front()->bOn; });
    m_pGrid->vSetCheckCell(kColOn, r, bSameOn ? FALSE : TRUE);
    m_pGrid->vSetCheck(kColOn, r, bSameOn ? (v.front()->bOn ? 1 : 0) : 2);
    // The empty text for a mixed category matches neither "0" nor "1", so whichever state the user
    // picks counts as a change in OnOK.
    m_asFirstOn[c] = bSameOn ? CString::Formatted("%i", v.front()->bOn ? 1 : 0) : CString();
    m.vSetText(kColName, r, v.front()->sGetCaption());
    // All entries are measured against the first: 5 and 5.008 agree and show as "5", while 5 and
    // 5.02 leave the cell empty.
    const bool bSameValue = std::all_of(v.begin(), v.end(), [&v](const CRPricing* e) {
      return std::fabs(e->dValue - v.front()->dValue) <= kPricingTolerance;
    });
    m_asFirstValue[c] = bSameValue ? sValueText(v.front()->dValue) : CString();
    m.vSetText(kColValue, r, m_asFirstValue[c]);
  }

  if (m_bDefaults) {
    m_pTransportOn->setChecked(m_doc.nGetCommonShort(kCommonShortPricingTransportOn) != 0);
    m_pTransportCost->vSetValue(m_doc.dGetCommonDouble(kCommonRealPricingTransportCost), 2);
    // Called directly because stateChanged is silent when setChecked leaves the state as it was; a
    // box that stays unchecked would otherwise leave the cost field enabled.
    vUpdateTransport();
    for (int nId : {int(kIdRedPressLabel), int(kIdRedPressUnit), int(kIdRedPressOn), int(kIdRedPress)})
      if (QWidget* p = GetDlgItem(nId)) p->setVisible(false);
  } else {
    // Transport cost and the save button belong to the project defaults alone. bCanClose relies on
    // this hiding to skip the field that is not in use.
    for (int nId : {int(kIdTransportOn), int(kIdTransportCost), int(kIdTransportLabel), int(kIdTransportUnit),
                    int(kIdSaveDefaults)})
      if (QWidget* p = GetDlgItem(nId)) p->setVisible(false);
  }

  // The treatment: the project's default, or the trusses' shared number.
  int nTreat = -1;
  bool bKnown = true;
  if (m_bDefaults) {
    nTreat = m_doc.nGetCommonShort(kCommonShortDefaultTreatment);
  } else {
    const auto& v = m_arEditedTrusses;
    m_bTreatmentsAgree = !v.empty() && std::all_of(v.begin(), v.end(), [&v](const CRTruss* t) {
      return t->m_nTreat == v.front()->m_nTreat;
    });
    // Agreement needs its own flag because -1, used below for differing trusses, is also the
    // number of the list's first choice.
    bKnown = m_bTreatmentsAgree;
    nTreat = bKnown ? v.front()->m_nTreat : -1;
    m_nFirstTreatment = static_cast<short>(nTreat);
  }
  // In defaults mode the configuration can come from a callback, so the list follows a choice not
  // yet stored in the project; without one the project's stored number is used.
  vBuildTreatments(m_bDefaults && m_getDesignConfig ? m_getDesignConfig()
                                                    : m_doc.nGetCommonShort(kCommonShortClientConfig));
  // The list has to be filled first, since the number is turned into an index and checked against
  // the item count.
  vSelectTreatment(bKnown, nTreat);

  if (!m_bDefaults) {
    const auto& v = m_arEditedTrusses;
    // This comparison is exact, without the tolerance used for the grid values.
    const bool bSameValue = !v.empty() && std::all_of(v.begin(), v.end(), [&v](const CRTruss* t) {
      return t->m_dRedPress == v.front()->m_dRedPress;
    });
    m_dFirstRedPress = bSameValue ? v.front()->m_dRedPress : -1;
    if (bSameValue)
      m_pRedPress->vSetValue(m_dFirstRedPress, 2);
    else
      m_pRedPress->clear();
    const bool bSameOn = !v.empty() && std::all_of(v.begin(), v.end(), [&v](const CRTruss* t) {
      return t->m_nRedPress == v.front()->m_nRedPress;
    });
    // 2 stands for differing trusses, so either definite state chosen later differs from it and
    // counts as a change.
    m_nFirstRedPressOn = bSameOn ? (v.front()->m_nRedPress != 0 ? 1 : 0) : 2;
    // The third state is offered only when the trusses differ; with agreeing trusses the user can
    // only switch between on and off.
    m_pRedPressOn->setTristate(!bSameOn);
    m_pRedPressOn->setCheckState(bSameOn ? (m_nFirstRedPressOn ? Qt::Checked : Qt::Unchecked) : Qt::PartiallyChecked);
    vUpdateRedPress();
  }
  return TRUE;
}

bool CRTrussPricingDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pGrid && (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::Show)) {
    // Widths are shared out among the visible columns only. With the key column hidden the shares
    // add up to 0.94, so the name column gets 0.51 / 0.94, about 54 percent of the viewport.
    double dShown = 0;
    for (int i = 1; i <= 4; ++i)
      if (!m_pGrid->bIsColHidden(i)) dShown += kPricingColShares[i - 1];
    const double dWidth = m_pGrid->dPixelsToWidth(m_pGrid->viewport()->width());
    for (int i = 1; i <= 4 && dShown > 0; ++i)
      if (!m_pGrid->bIsColHidden(i)) m_pGrid->vSetColWidth(i, kPricingColShares[i - 1] / dShown * dWidth);
  }
  // The event is passed on, so the grid still does its own resize and show handling.
  return CRPrefNoApply::eventFilter(pWatched, pEvent);
}

void CRTrussPricingDlg::vUpdateTransport() { m_pTransportCost->setEnabled(m_pTransportOn->isChecked()); }

// Tests for the full check because isChecked is also true for a partially checked box, where no
// single value holds for the trusses.
void CRTrussPricingDlg::vUpdateRedPress() { m_pRedPress->setEnabled(m_pRedPressOn->checkState() == Qt::Checked); }

void CRTrussPricingDlg::vBuildTreatments(int nConfig) {
  // The choice shown is remembered by the number it stands for, so that a
  // shorter or longer list never turns it into another treatment.
  short nChosen = 0;
  // The choice and the note must be read before the list is cleared. isVisibleTo answers for the
  // note's own state even while the page itself is not on screen.
  const bool bChosen = bChosenTreatment(nChosen);
  const bool bHadNote = m_pTreatmentNote->isVisibleTo(this);
  m_pTreatment->clear();
  // The two fixed entries stand for -1 and 0, so the first name from the file, at index 2, is
  // treatment 1.
  m_pTreatment->addItem(QText(sLoadString(kIdsPricingFirstChoice)));
  m_pTreatment->addItem(QText(sLoadString(kIdsPricingSecondChoice)));
  const std::vector<CString> names = ReadQuoteTreatments(sGetQuoteFilePath(m_doc, nConfig));
  for (const CString& s : names) m_pTreatment->addItem(QText(s));
  m_nTreatmentsListed = static_cast<int>(names.size());
  if (bChosen) {
    vSelectTreatment(true, nChosen);
  } else if (bHadNote) {
    // A stored number the old list lacked: the new list may hold it.
    vSelectTreatment(true, m_bDefaults ? m_doc.nGetCommonShort(kCommonShortDefaultTreatment) : m_nFirstTreatment);
  } else {
    // Qt selects the first item added to an empty combo box. Without this reset, trusses with
    // different treatments would appear to have chosen -1, and OK would store it.
    m_pTreatment->setCurrentIndex(-1);
  }
}

void CRTrussPricingDlg::vSelectTreatment(bool bKnown, int nNumber) {
  m_pTreatmentNote->setVisible(false);
  if (!bKnown) {
    m_pTreatment->setCurrentIndex(-1);
    return;
  }
  // Index is number plus one. With three names the list has five items: number 3 lands on index 4,
  // the last, while number 4 would need index 5 and gets the note instead.
  const int nIndex = nNumber + 1;
  if (nIndex >= 0 && nIndex < m_pTreatment->count()) {
    m_pTreatment->setCurrentIndex(nIndex);
    return;
  }
  // Not offered: no choice, so that OK keeps the stored number, and a note saying so.
  m_pTreatment->setCurrentIndex(-1);
  CString s = sLoadString(kIdsPricingTreatmentNote);
  s.Replace("%d", CString::Formatted("%d", nNumber));
  m_pTreatmentNote->setText(QText(s));
  m_pTreatmentNote->setVisible(true);
}

bool CRTrussPricingDlg::bChosenTreatment(short& nTreat) const {
  const int n = m_pTreatment->currentIndex();
  // No selection means nothing was decided: nTreat stays untouched and OnOK leaves the stored
  // numbers as they are.
  if (n < 0) return false;
  nTreat = static_cast<short>(n - 1);
  return true;
}

LRESULT CRTrussPricingDlg::OnQuerySiblings(UINT nCode, LPARAM lParam) {
  // Before OnInitDialog there is nothing to rebuild, and the opening works out the configuration
  // for itself.
  if (nCode != kTrussQueryDesignConfig || !bIsInitialized()) return 0;
  // The configuration number travels in the low 16 bits of lParam.
  vBuildTreatments(static_cast<int>(lParam & 0xFFFF));
  return 0;
}

void CRTrussPricingDlg::vReformatValue(int nRow) {
  const CString s = m_pGrid->Model().sGetText(kColValue, nRow);
  // An empty cell also stays empty, since OnOK reads it as "keep each entry's own value".
  const double d = dTextToDouble(s.c_str());
  // A text that is no finite number stays for bCanClose to name.
  if (s.IsEmpty() || !std::isfinite(d)) return;
  const CString sShown = sValueText(d);
  // Writing only a differing text, such as "12.5" for "12.50", ends the chain of change
  // notifications.
  if (sShown != s) m_pGrid->Model().vSetText(kColValue, nRow, sShown);
}

BOOL CRTrussPricingDlg::bCanClose() {
  m_sRefusal.Empty();
  // A page that was never opened holds no input and so cannot hold up the sheet.
  if (!bIsInitialized()) return TRUE;
  const CGSpreadModel& m = m_pGrid->Model();
  for (int r = 1; r <= m.nGetMaxRows(); ++r) {
    const CString s = m.sGetText(kColValue, r);
    if (!s.IsEmpty() && !std::isfinite(dTextToDouble(s.c_str()))) {
      m_sRefusal = m.sGetText(kColName, r) + ": " + sLoadString(kIdsPricingNotNumber);
      break;
    }
  }
  for (CParsedEdit* p : {m_pTransportCost, m_pRedPress}) {
    double d = 0;
    // The first reason found is kept. A field hidden in this mode, or one that yields no value, is
    // not checked.
    if (m_sRefusal.IsEmpty() && p->isVisibleTo(this) && p->bGetValue(d) && !std::isfinite(d))
      m_sRefusal = sLoadString(kIdsPricingNotNumber);
  }
  if (m_sRefusal.IsEmpty()) return TRUE;
  nMessageBoxText(m_sRefusal, MB_OK | MB_ICONWARNING);
  return FALSE;
}

void CRTrussPricingDlg::OnOK() {
  // Without OnInitDialog the controls are empty, and writing them would, for one, set the
  // transport cost to 0.
  if (!bIsInitialized()) {
    CRPrefNoApply::OnOK();
    return;
  }
  std::vector<CRPricing*> list;
  std::vector<CRTruss*> marked;  // property mode: every truss of an edited mark
  if (m_bDefaults) {
    m_doc.vSetCommonShort(kCommonShortPricingTransportOn, m_pTransportOn->isChecked() ? 1 : 0);
    double d = 0;
    // An empty field is stored as a cost of 0.
    m_doc.vSetCommonDouble(kCommonRealPricingTransportCost, m_pTransportCost->bGetValue(d) ? d : 0);
    list = m_arEntries;
  } else {
    // Collects each mark of the edited trusses once, ignoring case.
    std::vector<CString> marks;
    for (const CRTruss* t : m_arEditedTrusses)
      if (std::none_of(marks.begin(), marks.end(),
                       [t](const CString& s) { return s.CompareNoCase(t->m_sMark.c_str()) == 0; }))
        marks.push_back(t->m_sMark);
    // Pricing goes by mark: with "T1" edited, a truss marked "t1" gets the same changes even if it
    // was not among the edited ones.
    for (CRTruss* t : m_arAllTrusses)
      if (std::any_of(marks.begin(), marks.end(),
                      [t](const CString& s) { return s.CompareNoCase(t->m_sMark.c_str()) == 0; })) {
        marked.push_back(t);
        for (CRPricing* e : TrussEntries(*t)) list.push_back(e);
      }
  }
  bool bChange = false;
  // The categories now hold the entries to write instead of those first displayed. The rows are
  // still those of the opening, so a category found only in the added trusses has no row and is
  // left alone.
  vGroup(list);
  const CGSpreadModel& m = m_pGrid->Model();
  for (int r = 1; r <= m.nGetMaxRows(); ++r) {
    const int c = nPricingOrderCategory(m.sGetText(kColOrder, r));
    if (c < 0 || c >= kCategories) continue;
    // A cell is written only when it shows something else than it first did:
    // entries that agreed within the tolerance keep their own values.
    const int nState = nPricingCheckState(m.sGetText(kColOn, r));
    // State 2 means still mixed, and each entry keeps its own setting.
    if (nState != 2 && CString::Formatted("%i", nState).CompareNoCase(m_asFirstOn[c].c_str()) != 0) {
      for (CRPricing* e : m_arByCategory[c]) e->bOn = nState == 1;
      bChange = true;
    }
    const CString sValue = m.sGetText(kColValue, r);
    if (!sValue.IsEmpty()) {
      const double d = dTextToDouble(sValue.c_str());
      // If 5 and 5.008 were shown as "5" and the cell still says so, both stay as they are; typing
      // 6 sets both to 6. A cell that began empty differs from any number entered.
      if (sValueText(d) != m_asFirstValue[c]) {
        for (CRPricing* e : m_arByCategory[c]) e->dValue = d;
        bChange = true;
      }
    }
  }
  short nTreat = 0;
  if (bChosenTreatment(nTreat)) {
    if (m_bDefaults) {
      m_doc.vSetCommonShort(kCommonShortDefaultTreatment, nTreat);
    } else {
      for (CRTruss* t : m_arEditedTrusses) t->m_nTreat = nTreat;
      if (m_pSameMark)
        for (CRTruss* t : *m_pSameMark) t->m_nTreat = nTreat;
      // Trusses that disagreed before count as changed whatever number is now chosen.
      if (!m_bTreatmentsAgree || nTreat != m_nFirstTreatment) bChange = true;
    }
  }
  if (!m_bDefaults) {
    // The edited trusses plus those in m_pSameMark, without listing a truss twice; the list is
    // optional and may be null.
    std::vector<CRTruss*> targets = m_arEditedTrusses;
    if (m_pSameMark)
      for (CRTruss* t : *m_pSameMark)
        if (!bPricingListed(targets, t)) targets.push_back(t);
    double d = 0;
    // A field without a value, as left when the trusses differ, keeps each truss's own number.
    // Otherwise all targets are written, and the comparison only decides whether the question
    // below is asked.
    if (m_pRedPress->bGetValue(d)) {
      for (CRTruss* t : targets) t->m_dRedPress = d;
      if (d != m_dFirstRedPress) bChange = true;
    }
    const Qt::CheckState s = m_pRedPressOn->checkState();
    if (s != Qt::PartiallyChecked) {
      const int nOn = s == Qt::Checked ? 1 : 0;
      for (CRTruss* t : targets) t->m_nRedPress = nOn;
      if (nOn != m_nFirstRedPressOn) bChange = true;
    }
    if (bChange) {
      // Set before the question, so it records that the user was asked, whatever the answer.
      m_bAskedToSend = true;
      if (nMessageBox(kIdsPricingSendQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
        GetCommandHost().vPostCommand(ID_SEND_SELECTED_MARKS);
    }
  }
  CRPrefNoApply::OnOK();
}

void CRTrussPricingDlg::OnSaveDefaults() {
  // Works at once from the cells as they now stand, whether or not the dialog is later closed with
  // OK.
  if (nMessageBox(kIdsPricingSaveQuestion, MB_YESNO | MB_ICONQUESTION) == IDNO) return;
  const CString sIni = sGetProgramIni();
  const CGSpreadModel& m = m_pGrid->Model();
  for (int r = 1; r <= m.nGetMaxRows(); ++r) {
    const int c = nPricingOrderCategory(m.sGetText(kColOrder, r));
    if (c < 0 || c >= kCategories) continue;
    const int nState = nPricingCheckState(m.sGetText(kColOn, r));
    const CString sValue = m.sGetText(kColValue, r);
    // An empty value is saved as 0 and a mixed check as off, as the INI line has no form for
    // "differs".
    const double d = sValue.IsEmpty() ? 0 : dTextToDouble(sValue.c_str());
    // The key is the category number, not the order key: category 8 switched on with 12.5 is
    // written as 8=1,12.500000.
    bWriteIniString("PricingDefaults", CString::Formatted("%i", c).c_str(),
                    CString::Formatted("%i,%f", nState == 2 ? 0 : nState, d).c_str(), sIni.c_str());
  }
}
