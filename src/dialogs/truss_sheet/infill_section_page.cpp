/*
 * Shows the values that a set of infill sections share and writes what the form then holds back
 * into each of them. The constructor builds the controls, OnInitDialog fills them from
 * m_arSections, bCanClose judges the two spacing fields and OnOK copies the results. An empty
 * field, a combo at index -1 and a partly checked box stand for "no common value"; OnOK skips
 * these, so sections that differ keep their own. The section pointers have to be in place before
 * OnInitDialog runs and must stay valid until OnOK is done.
 */
#include "dialogs/truss_sheet/infill_section_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <cmath>
#include <functional>

#include "bracing/infill.h"
#include "dialogs/dlg_util.h"
#include "platform/qt/ddx.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"

namespace {

// Spacings within this of the first section's agree.
constexpr double kInfillPageTolerance = 0.5;
constexpr UINT kIdsInfillPageLabels = 60739;  // "|"-separated labels of the page

CParsedEdit* pInfillPageField(QWidget* pPage, int nId) {
  auto* p = new CParsedEdit(pPage);
  vSetDlgCtrlId(p, nId);
  p->vSetStyle(PS_REAL);
  return p;
}

template <class T>
T* pInfillPageControl(QWidget* pPage, int nId) {
  auto* p = new T(pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

// True for an empty list too, so callers that go on to read the first section test pFirst
// themselves.
bool bInfillSectionsAgree(const std::vector<CRInfillSection*>& v,
                          const std::function<bool(const CRInfillSection&)>& same) {
  for (const CRInfillSection* s : v)
    if (!same(*s)) return false;
  return true;
}

// The number the field holds; false for an empty field or one that holds no number.
bool bInfillPageNumber(CParsedEdit* p, double& d) {
  CString s = p->sGetText();
  if (s.Trim().IsEmpty()) return false;
  // While the field still shows its formatted text, the raw text behind it is parsed, so the
  // number does not depend on how it is formatted for display. Once the two differ, the shown text
  // counts.
  if (!p->sGetRawText().IsEmpty() && p->sGetText() == p->sGetFormattedText()) s = p->sGetRawText();
  char* pEnd = nullptr;
  std::string t = s.c_str();
  // A decimal comma is read as a point: "12,5" gives 12.5. Thousands separators are not
  // understood: "1,234.5" becomes "1.234.5", parsing stops at the second point and the result is
  // false.
  for (char& c : t)
    if (c == ',') c = '.';
  d = std::strtod(t.c_str(), &pEnd);
  while (pEnd && (*pEnd == ' ' || *pEnd == '\t')) ++pEnd;
  // The whole text has to be used up: "12 in" stops at the "i" and fails. isfinite turns away
  // "inf" and "nan", which strtod accepts. d may have changed even when the answer is false.
  return pEnd != t.c_str() && pEnd && *pEnd == '\0' && std::isfinite(d);
}

}  // namespace

CRSectionPage::CRSectionPage() : CRPropPage(kTemplate) {
  vSetCaption("Infill");
  CStringArray t;
  {
    CString rest = sLoadString(kIdsInfillPageLabels);
    // The loop takes what stands before each bar, and the piece after the last bar is added behind
    // it: "A|B|C" gives A and B here and C afterwards. Padding to seven entries keeps t[0] to t[6]
    // valid when the string is short.
    for (int nBar = rest.Find('|'); nBar >= 0; nBar = rest.Find('|')) {
      t.Add(rest.Left(nBar));
      rest = rest.Mid(nBar + 1);
    }
    t.Add(rest);
    while (t.GetSize() < 7) t.Add(CString());
  }
  auto* pForm = new QFormLayout(this);
  m_pSpacing = pInfillPageField(this, kIdSpacing);
  m_pAtticSpacing = pInfillPageField(this, kIdAtticSpacing);
  m_pFromMiddle = pInfillPageControl<QCheckBox>(this, kIdFromMiddle);
  m_pSupportMembers = pInfillPageControl<QCheckBox>(this, kIdSupportMembers);
  m_pAtticLayout = pInfillPageControl<QComboBox>(this, kIdAtticLayout);
  m_pMemberLayout = pInfillPageControl<QComboBox>(this, kIdMemberLayout);
  m_pPostLayout = pInfillPageControl<QComboBox>(this, kIdPostLayout);
  m_pFromMiddle->setText(dlgutil::ToQ(t[1]));
  m_pSupportMembers->setText(dlgutil::ToQ(t[6]));
  pForm->addRow(dlgutil::ToQ(t[0]), m_pSpacing);
  pForm->addRow(m_pFromMiddle);
  pForm->addRow(dlgutil::ToQ(t[2]), m_pAtticSpacing);
  pForm->addRow(dlgutil::ToQ(t[3]), m_pAtticLayout);
  pForm->addRow(dlgutil::ToQ(t[4]), m_pMemberLayout);
  pForm->addRow(dlgutil::ToQ(t[5]), m_pPostLayout);
  pForm->addRow(m_pSupportMembers);
  // The rule reads these two combos, so a change in either runs it again. The signal also fires
  // when code changes the index, hence the blockers in OnInitDialog.
  for (QComboBox* p : {m_pPostLayout, m_pAtticLayout})
    connect(p, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { vApplyChoiceRule(); });
}

BOOL CRSectionPage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  const std::vector<CRInfillSection*>& v = m_arSections;
  const CRInfillSection* pFirst = v.empty() ? nullptr : v.front();
  {
    // Without the blockers, filling and selecting would run the choice rule on half-filled combos.
    // It is called once at the end instead.
    const QSignalBlocker b1(m_pAtticLayout), b2(m_pPostLayout);
    vFillComboFromStrings(kIdsMemberLayouts, m_pMemberLayout, true, false, false);
    vFillComboFromStrings(IDS_EDGE_DIRECTIONS, m_pPostLayout, true, false, false);
    vFillComboFromStrings(IDS_EDGE_DIRECTIONS, m_pAtticLayout, true, false, false);
    const auto show = [&](QComboBox* pCombo, const std::function<int(const CRInfillSection&)>& value) {
      const bool bSame =
          pFirst && bInfillSectionsAgree(v, [&](const CRInfillSection& s) { return value(s) == value(*pFirst); });
      const int n = bSame ? value(*pFirst) : -1;
      // A stored index beyond the list shows as no choice: with three entries a stored 3 gives -1,
      // and OnOK then leaves the stored 3 alone.
      pCombo->setCurrentIndex(n >= 0 && n < pCombo->count() ? n : -1);
    };
    show(m_pMemberLayout, [](const CRInfillSection& s) { return s.m_nMemberLayout; });
    show(m_pPostLayout, [](const CRInfillSection& s) { return s.m_nPostLayout; });
    show(m_pAtticLayout, [](const CRInfillSection& s) { return s.m_nAtticLayout; });
  }
  // Each section is measured against the first, not against its neighbours. With a first spacing
  // of 24, 24.5 agrees and 24.6 does not, while 23.5 and 24.5 both agree although they lie 1
  // apart.
  const bool bSpacing = pFirst && bInfillSectionsAgree(v, [pFirst](const CRInfillSection& s) {
                          return std::fabs(s.m_dSpacing - pFirst->m_dSpacing) <= kInfillPageTolerance;
                        });
  const bool bAtticSpacing = pFirst && bInfillSectionsAgree(v, [pFirst](const CRInfillSection& s) {
                               return std::fabs(s.m_dAtticSpacing - pFirst->m_dAtticSpacing) <= kInfillPageTolerance;
                             });
  if (bSpacing)
    m_pSpacing->vSetValue(pFirst->m_dSpacing, 3);
  else
    m_pSpacing->clear();
  if (bAtticSpacing)
    m_pAtticSpacing->vSetValue(pFirst->m_dAtticSpacing, 3);
  else
    m_pAtticSpacing->clear();
  const bool bMiddle = pFirst && bInfillSectionsAgree(v, [pFirst](const CRInfillSection& s) {
                         return s.m_bFromMiddle == pFirst->m_bFromMiddle;
                       });
  const bool bSupport = pFirst && bInfillSectionsAgree(v, [pFirst](const CRInfillSection& s) {
                          return s.m_bSupportMembers == pFirst->m_bSupportMembers;
                        });
  dlgutil::vShowShared(m_pFromMiddle, bMiddle ? std::optional<bool>(pFirst->m_bFromMiddle) : std::nullopt);
  dlgutil::vShowShared(m_pSupportMembers, bSupport ? std::optional<bool>(pFirst->m_bSupportMembers) : std::nullopt);
  vApplyChoiceRule();
  return TRUE;
}

void CRSectionPage::vApplyChoiceRule() {
  bool bApplies = false;
  // One matching section brings the rule in for the whole page. With none, the combo's enabled
  // state is left as it is.
  for (const CRInfillSection* s : m_arSections)
    if ((s->m_pTruss && !s->m_pTruss->bHasDesignStatus()) || s->m_bAttic) bApplies = true;
  if (!bApplies) return;
  // One of the two at entry 0 is enough: post 0 with attic 2 enables the member layout, post 1
  // with attic -1 (no common value) disables it.
  m_pMemberLayout->setEnabled(m_pPostLayout->currentIndex() == 0 || m_pAtticLayout->currentIndex() == 0);
}

BOOL CRSectionPage::bCanClose() {
  if (!bIsInitialized()) return TRUE;
  m_sRefusal.Empty();
  for (CParsedEdit* p : {m_pSpacing, m_pAtticSpacing}) {
    // Takes away the mark of an earlier refusal before the field is judged again.
    p->setToolTip(QString());
    p->setStyleSheet(QString());
    CString s = p->sGetText();
    // Empty is a valid answer here: it leaves each section's spacing alone.
    if (s.Trim().IsEmpty()) continue;
    double d = 0;
    if (!bInfillPageNumber(p, d))
      m_sRefusal = "This is no number.";
    else if (d <= 0)
      m_sRefusal = "A spacing is more than 0.";
    // The first bad field ends the check: it is marked, gets the focus and keeps the sheet open.
    if (m_sRefusal.IsEmpty()) continue;
    p->setToolTip(dlgutil::ToQ(m_sRefusal));
    p->setStyleSheet(QStringLiteral("background-color: #ffd0d0;"));
    p->setFocus();
    return FALSE;
  }
  return TRUE;
}

void CRSectionPage::OnOK() {
  // bCanClose lets a page through that was never opened. Its controls were never filled, and
  // without this test their initial state, such as unchecked boxes, would be written to the
  // sections.
  if (bIsInitialized()) {
    const int nMember = m_pMemberLayout->currentIndex();
    const int nPost = m_pPostLayout->currentIndex();
    const int nAttic = m_pAtticLayout->currentIndex();
    double dSpacing = 0, dAtticSpacing = 0;
    const bool bSpacing = bInfillPageNumber(m_pSpacing, dSpacing);
    const bool bAtticSpacing = bInfillPageNumber(m_pAtticSpacing, dAtticSpacing);
    const std::optional<bool> bMiddle = dlgutil::Determined(m_pFromMiddle);
    const std::optional<bool> bSupport = dlgutil::Determined(m_pSupportMembers);
    for (CRInfillSection* s : m_arSections) {
      if (nMember >= 0) s->m_nMemberLayout = nMember;
      if (nPost >= 0) s->m_nPostLayout = nPost;
      if (nAttic >= 0) s->m_nAtticLayout = nAttic;
      if (bSpacing) s->m_dSpacing = dSpacing;
      if (bAtticSpacing) s->m_dAtticSpacing = dAtticSpacing;
      if (bMiddle) s->m_bFromMiddle = *bMiddle;
      if (bSupport) s->m_bSupportMembers = *bSupport;
    }
  }
  CRPropPage::OnOK();
}
