/*
 * Carries the shared work of the truss sheet's pages: deciding whether the edited trusses agree on
 * a value, showing it, and reading the control back as a value or as nothing. The show functions
 * blank a control when the trusses disagree, and the matching read functions return nothing for
 * such a control, so a page that writes only returned values leaves mixed values alone. Controls
 * are found by id through GetDlgItem, and a missing one is skipped. Trusses come from the
 * CRTrussSheetData set by vAttach or vSetDefaultsMode, so one of these must run before Doc() is
 * used.
 */
#include "dialogs/truss_sheet/truss_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <cstdlib>

#include "dialogs/dlg_util.h"
#include "dialogs/prefs/pref_sheet.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"
#include "platform/qt/property_sheet.h"
#include "truss/truss.h"
#include "widgets/parsed_edit.h"

namespace {

// The identity test's selection: the trusses, not owned.
class CTrussPageSelection {
 public:
  explicit CTrussPageSelection(const std::vector<CRTruss*>& trusses) {
    for (CRTruss* t : trusses) m_a.Add(t);
  }
  ~CTrussPageSelection() { m_a.RemoveAll(); }
  const CObArray& Get() const { return m_a; }

 private:
  CObArray m_a;
};

// The text a number field holds, unrounded where the field keeps the raw text.
CString TrussPageFieldText(QWidget* pControl) {
  if (auto* pParsed = dynamic_cast<CParsedEdit*>(pControl)) {
    // The raw text replaces the shown text only while the field still shows its own formatting of
    // it. Once the user types something else the two differ, and the typed text counts.
    CString s = pParsed->sGetText();
    // The field may show its value rounded while the raw text is kept.
    if (!pParsed->sGetRawText().IsEmpty() && s == pParsed->sGetFormattedText()) s = pParsed->sGetRawText();
    return s;
  }
  if (auto* pEdit = dynamic_cast<QLineEdit*>(pControl)) return dlgutil::FromQ(pEdit->text());
  return sGetDlgItemText(pControl);
}

// Accepts a comma as the decimal sign and demands that the whole text be one finite number. " 2,5
// " gives 2.5, while "12a" and "1,234.5" fail, the latter because it turns into "1.234.5" and
// strtod stops at the second point. On failure dValue keeps its old value.
bool bTrussPageParse(const CString& sText, double& dValue) {
  std::string s = sText.c_str();
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t nStart = 0;
  while (nStart < s.size() && (s[nStart] == ' ' || s[nStart] == '\t')) ++nStart;
  s = s.substr(nStart);
  if (s.empty()) return false;
  for (char& c : s)
    if (c == ',') c = '.';
  char* pEnd = nullptr;
  const double d = std::strtod(s.c_str(), &pEnd);
  if (pEnd == s.c_str() || *pEnd != '\0' || !std::isfinite(d)) return false;
  dValue = d;
  return true;
}

}  // namespace

int CRTrussSheetData::nGetSharedAttic() const {
  if (m_arTrusses.empty()) return -1;
  const CTrussPageSelection sel(m_arTrusses);
  return m_arTrusses.front()->bIdentical(61, sel.Get()) ? m_arTrusses.front()->m_nAttic : -1;
}

std::vector<CRTruss*> CRTrussSheetData::WriteSet() const {
  std::vector<CRTruss*> all = m_arTrusses;
  all.insert(all.end(), m_arSameMark.begin(), m_arSameMark.end());
  return all;
}

LRESULT CRTrussSheetData::nQuerySiblings(const CRTrussPage* pSender, UINT nCode, LPARAM lParam) const {
  for (CRTrussPage* p : m_pages) {
    // Null slots are skipped, and the pages outside CRTrussPage are asked only after those in
    // m_pages have answered 0.
    if (!p || p == pSender) continue;
    if (const LRESULT r = p->OnQuerySiblings(nCode, lParam)) return r;
  }
  for (const auto& fnQuery : m_otherQueryPages)
    if (const LRESULT r = fnQuery(nCode, lParam)) return r;
  return 0;
}

CRTrussPage::CRTrussPage(UINT nTemplate, UINT nCaption) : CRPropPage(nTemplate, nCaption) {}

void CRTrussPage::vSetDefaultsMode(const CRTrussPrefContext& context) {
  m_prefContext = context;
  // Without a document the context is kept but no data is made, so bDefaults() stays false.
  if (!context.pDoc) return;
  // The page's own data holds the document and no trusses. Trusses() is therefore empty and the
  // agreement tests answer false. m_pData points into m_pOwnData, which must live as long as the
  // page uses it.
  m_pOwnData = std::make_unique<CRTrussSheetData>(*context.pDoc);
  m_pData = m_pOwnData.get();
}

bool CRTrussPage::bAllTrussesDesignedAndSelected() const {
  if (!m_pData) return true;
  CVogDoc& doc = m_pData->m_doc;
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  const int nTrusses = pTrusses ? static_cast<int>(pTrusses->GetSize()) : 0;
  int nDesigned = 0;
  if (doc.m_pSelection)
    for (CObject* o : *doc.m_pSelection)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && t->bHasDesignStatus()) ++nDesigned;
  // Compares counts: with 3 trusses in the project and 2 designed ones selected the answer is
  // false. A project without trusses gives 0 == 0 and answers true.
  return nTrusses == nDesigned;
}

void CRTrussPage::vEnableApplyToAll(bool bEnable) {
  // The sheet need not be the direct parent, so the search climbs to the nearest CPropertySheet
  // and ends there, whether or not it has the button.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* pSheet = qobject_cast<CPropertySheet*>(w)) {
      if (QWidget* pButton = pSheet->GetDlgItem(kIdApplyToAll)) pButton->setEnabled(bEnable);
      return;
    }
}

CRTrussPage::~CRTrussPage() = default;

// Unlike Trusses(), SameMark() and WriteSet(), this needs attached data; callers check pData()
// first.
CVogDoc& CRTrussPage::Doc() const { return m_pData->m_doc; }

const std::vector<CRTruss*>& CRTrussPage::Trusses() const {
  // The function returns a reference, so an unattached page needs an empty list that outlives the
  // call.
  static const std::vector<CRTruss*> kNone;
  return m_pData ? m_pData->m_arTrusses : kNone;
}

const std::vector<CRTruss*>& CRTrussPage::SameMark() const {
  static const std::vector<CRTruss*> kNone;
  return m_pData ? m_pData->m_arSameMark : kNone;
}

std::vector<CRTruss*> CRTrussPage::WriteSet() const { return m_pData ? m_pData->WriteSet() : std::vector<CRTruss*>(); }

LRESULT CRTrussPage::QuerySiblings(UINT nCode, LPARAM lParam) {
  return m_pData ? m_pData->nQuerySiblings(this, nCode, lParam) : 0;
}

bool CRTrussPage::bChanged(int nControlId) const {
  for (int n : m_changed)
    if (n == nControlId) return true;
  return false;
}

bool CRTrussPage::bAgree(int nMode) const {
  const auto& trusses = Trusses();
  // No trusses means no agreement, which also keeps front() from being called on an empty list.
  if (trusses.empty()) return false;
  const CTrussPageSelection sel(trusses);
  return trusses.front()->bIdentical(nMode, sel.Get());
}

bool CRTrussPage::bAllSame(const std::function<double(const CRTruss&)>& value, double dTolerance) const {
  const auto& trusses = Trusses();
  if (trusses.empty()) return false;
  // Each truss is compared with the first, not with its neighbours: at a tolerance of 0.1 the
  // values 10, 10.09 and 9.91 agree although the last two lie 0.18 apart.
  const double dFirst = value(*trusses.front());
  for (const CRTruss* t : trusses)
    if (std::fabs(value(*t) - dFirst) > dTolerance) return false;
  return true;
}

bool CRTrussPage::bAllSameText(const std::function<CString(const CRTruss&)>& value) const {
  const auto& trusses = Trusses();
  if (trusses.empty()) return false;
  const CString sFirst = value(*trusses.front());
  for (const CRTruss* t : trusses)
    if (value(*t) != sFirst) return false;
  return true;
}

void CRTrussPage::vShowNumber(int nControlId, bool bAgree, double dValue, const char* pszFormat) {
  QWidget* pControl = GetDlgItem(nControlId);
  if (!pControl) return;
  const CString sText = bAgree ? CString::Formatted(pszFormat, dValue) : CString();
  if (auto* pParsed = dynamic_cast<CParsedEdit*>(pControl))
    pParsed->vSetText(sText, 6);
  else
    vSetDlgItemText(pControl, sText);
}

void CRTrussPage::vShowText(int nControlId, bool bAgree, const CString& sValue) {
  if (QWidget* pControl = GetDlgItem(nControlId)) vSetDlgItemText(pControl, bAgree ? sValue : CString());
}

void CRTrussPage::vShowCheck(int nControlId, bool bAgree, bool bValue) {
  if (auto* pBox = dynamic_cast<QCheckBox*>(GetDlgItem(nControlId)))
    dlgutil::vShowShared(pBox, bAgree ? std::optional<bool>(bValue) : std::nullopt);
}

void CRTrussPage::vShowCombo(int nControlId, bool bAgree, int nValue, bool bByData) {
  auto* pCombo = dynamic_cast<QComboBox*>(GetDlgItem(nControlId));
  if (!pCombo) return;
  int nIndex = -1;
  // A value without an entry, or an index outside the list, ends as -1 like a disagreement.
  // GetCombo then returns nothing, so the unmatched value is not overwritten.
  if (bAgree) nIndex = bByData ? pCombo->findData(nValue) : (nValue >= 0 && nValue < pCombo->count() ? nValue : -1);
  pCombo->setCurrentIndex(nIndex);
}

std::optional<double> CRTrussPage::GetNumber(int nControlId) const {
  QWidget* pControl = GetDlgItem(nControlId);
  if (!pControl) return std::nullopt;
  double d = 0;
  // Blank and unreadable text both come back as nothing, so a page has to ask bIsBadNumber first
  // if it wants to refuse the latter.
  if (!bTrussPageParse(TrussPageFieldText(pControl), d)) return std::nullopt;
  return d;
}

bool CRTrussPage::bIsBadNumber(int nControlId) const {
  QWidget* pControl = GetDlgItem(nControlId);
  if (!pControl) return false;
  const CString sText = TrussPageFieldText(pControl);
  double d = 0;
  bool bBlank = true;
  for (char c : std::string(sText.c_str()))
    if (c != ' ' && c != '\t') bBlank = false;
  return !bBlank && !bTrussPageParse(sText, d);
}

std::optional<CString> CRTrussPage::GetText(int nControlId) const {
  QWidget* pControl = GetDlgItem(nControlId);
  if (!pControl) return std::nullopt;
  // An emptied field reads as "not edited" here. A page that lets the user erase a text must read
  // the control itself, as the plan page does for its sub-group.
  CString s = sGetDlgItemText(pControl);
  if (s.IsEmpty()) return std::nullopt;
  return s;
}

std::optional<bool> CRTrussPage::GetCheck(int nControlId) const {
  auto* pBox = dynamic_cast<QCheckBox*>(GetDlgItem(nControlId));
  if (!pBox) return std::nullopt;
  return dlgutil::Determined(pBox);
}

std::optional<int> CRTrussPage::GetCombo(int nControlId, bool bByData) const {
  auto* pCombo = dynamic_cast<QComboBox*>(GetDlgItem(nControlId));
  if (!pCombo || pCombo->currentIndex() < 0) return std::nullopt;
  return bByData ? pCombo->currentData().toInt() : pCombo->currentIndex();
}

BOOL CRTrussPage::bRefuse(int nControlId, const CString& sWhy) {
  m_sRefusal = sWhy;
  m_nRefusedControl = nControlId;
  if (QWidget* pControl = GetDlgItem(nControlId)) {
    pControl->setToolTip(dlgutil::ToQ(sWhy));
    pControl->setStyleSheet(QStringLiteral("background-color: #ffd0d0;"));
    // The field is marked even when the page stands without a sheet. Inside one, the page is
    // brought to the front before its field takes the focus.
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(window())) {
      const int n = pSheet->GetPageIndex(this);
      if (n >= 0 && pSheet->GetActiveIndex() != n) pSheet->SetActivePage(n);
    }
    pControl->setFocus();
  }
  return FALSE;
}

void CRTrussPage::vClearRefusal() {
  // One refused control is remembered, so this has to run before the next round of checks;
  // otherwise the earlier field would keep its colour and tip after a different one is refused.
  if (QWidget* pControl = GetDlgItem(m_nRefusedControl)) {
    pControl->setToolTip(QString());
    pControl->setStyleSheet(QString());
  }
  m_sRefusal.Empty();
  m_nRefusedControl = 0;
}
