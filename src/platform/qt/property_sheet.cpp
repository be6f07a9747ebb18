/*
 * Runs a tabbed dialog whose pages are initialised only when first shown. Pages added before the
 * dialog initialises wait in m_pages and get their tabs in OnInitDialog; later ones get a tab at
 * once. A tab change passes through vOnTabChanged, where the old page may refuse to be left or the
 * new one to be opened, and m_nShownPage records the page last accepted. OK, Apply and Cancel
 * notify only initialised pages, through OnCommand.
 */
#include "platform/qt/property_sheet.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/resources.h"

namespace {
QString SheetToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }

CString sCatalogue(UINT nId) {
  const char* psz = nId ? pszGetCatalogueText(nId) : nullptr;
  return psz ? CString(psz) : CString();
}

}  // namespace

// --- CPropertyPage ---------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : m_nIDTemplate(nIDTemplate), m_sCaption(sCatalogue(nIDCaption)) {}

CPropertyPage::~CPropertyPage() = default;

BOOL CPropertyPage::bInitialize() {
  if (m_bInitialized) return TRUE;
  // Set before the call, so a page activated from within its own OnInitDialog is not initialised
  // twice.
  m_bInitialized = true;
  return OnInitDialog();
}

BOOL CPropertyPage::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnSetActive() {
  bInitialize();
  return TRUE;
}

// A FALSE from the data exchange keeps the sheet on this page and stops OK or Apply.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

void CPropertyPage::DoDataExchange(CDataExchange*) {}

BOOL CPropertyPage::UpdateData(BOOL bSaveAndValidate) {
  return bRunDataExchange(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

LRESULT CPropertyPage::OnUserMessage(UINT, WPARAM, LPARAM) { return 0; }

void CPropertyPage::vPostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  vPostToWindow(this, [this, nMessage, wParam, lParam] { OnUserMessage(nMessage, wParam, lParam); });
}

// --- CPropertySheet --------------------------------------------------------

CPropertySheet::CPropertySheet(const CString& caption, QWidget* pParent, UINT iSelectPage)
    : CDialog(0, pParent), m_nStartPage(static_cast<int>(iSelectPage)) {
  SetWindowText(caption);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, QWidget* pParent, UINT iSelectPage)
    : CPropertySheet(sCatalogue(nIDCaption), pParent, iSelectPage) {}

CPropertySheet::~CPropertySheet() {
  // The pages belong to the caller: take them out before Qt deletes the children.
  for (const QPointer<CPropertyPage>& pPage : m_pages) {
    // A page destroyed earlier has left a null QPointer and is skipped.
    if (pPage) pPage->setParent(nullptr);
  }
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  m_pages.emplace_back(pPage);
  if (m_pTab) m_pTab->addTab(pPage, SheetToQ(pPage->sGetCaption()));
}

// Null for an index out of range, and also for a page that has since been destroyed.
CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  if (nPage < 0 || nPage >= GetPageCount()) return nullptr;
  return m_pages[static_cast<size_t>(nPage)].data();
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const {
  for (int i = 0; i < GetPageCount(); ++i) {
    if (m_pages[static_cast<size_t>(i)].data() == pPage) return i;
  }
  return -1;
}

int CPropertySheet::GetActiveIndex() const { return m_pTab ? m_nShownPage : m_nStartPage; }

BOOL CPropertySheet::OnInitDialog() {
  if (m_pTab) {
    // Run again: the pages initialise anew, as new windows would.
    for (const QPointer<CPropertyPage>& pPage : m_pages) {
      if (pPage) pPage->vForgetInitialization();
    }
    vShowStartPage();
    return TRUE;
  }
  m_pTab = new QTabWidget(this);
  vSetDlgCtrlId(m_pTab, kIdSheetTab);
  for (const QPointer<CPropertyPage>& pPage : m_pages) {
    if (pPage) m_pTab->addTab(pPage, SheetToQ(pPage->sGetCaption()));
  }
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pTab, 1);
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch(1);
  pButtons->addWidget(pAddButton(IDOK, sButtonText(kIdsButtonOk)));
  pButtons->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel)));
  if (m_bHasApply) pButtons->addWidget(pAddButton(kIdSheetApply, sButtonText(kIdsButtonApply)));
  if (m_bHasHelp) pButtons->addWidget(pAddButton(kIdSheetHelp, sButtonText(kIdsButtonHelp)));
  pLayout->addLayout(pButtons);
  vShowStartPage();
  // Connected last, because adding the first tab already emits currentChanged, which must not
  // count as a page switch.
  connect(m_pTab, &QTabWidget::currentChanged, this, [this](int nIndex) { vOnTabChanged(nIndex); });
  adjustSize();
  return TRUE;
}

void CPropertySheet::vShowStartPage() {
  int nStart = m_nStartPage;
  // With three pages, a start index of 5 falls back to 0.
  if (nStart < 0 || nStart >= GetPageCount()) nStart = 0;
  // On a repeated run the signal is already connected; the flag keeps vOnTabChanged out of this
  // move.
  m_bSwitching = true;
  m_pTab->setCurrentIndex(nStart);
  m_bSwitching = false;
  m_nShownPage = nStart;
  if (CPropertyPage* pPage = GetPage(nStart)) {
    pPage->bInitialize();
    pPage->OnSetActive();
  }
}

void CPropertySheet::vOnTabChanged(int nIndex) {
  // Once the sheet has ended, its tabs change only as its pages are
  // destroyed: no page is left or opened then.
  if (m_bSwitching || nIndex == m_nShownPage || !bIsOpen()) return;
  CPropertyPage* pOld = GetPage(m_nShownPage);
  CPropertyPage* pNew = GetPage(nIndex);
  // A page that was never initialised has no input to save, so it is not asked.
  bool bRefused = pOld && pOld->bIsInitialized() && !pOld->OnKillActive();
  if (!bRefused && pNew) {
    pNew->bInitialize();
    bRefused = !pNew->OnSetActive();
  }
  if (bRefused) {
    m_bSwitching = true;
    // The tab widget has already moved when the signal arrives. If going from 0 to 2 is refused,
    // m_nShownPage is still 0 and the tab returns there.
    m_pTab->setCurrentIndex(m_nShownPage);
    m_bSwitching = false;
    return;
  }
  m_nShownPage = nIndex;
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  if (!m_pTab) {
    m_nStartPage = nPage;
    return TRUE;
  }
  m_pTab->setCurrentIndex(nPage);
  // setCurrentIndex runs vOnTabChanged before it returns, so m_nShownPage already tells whether
  // the pages accepted the switch.
  return m_nShownPage == nPage ? TRUE : FALSE;
}

BOOL CPropertySheet::OnCommand(int nId) {
  if (nId == IDOK || nId == kIdSheetApply) {
    CPropertyPage* pActive = GetActivePage();
    // TRUE means the command was handled: the sheet stays open and no page receives OnOK.
    if (pActive && pActive->bIsInitialized() && !pActive->OnKillActive()) return TRUE;
    for (const QPointer<CPropertyPage>& pPage : m_pages) {
      // Only the active page is validated above; the others passed OnKillActive when they were
      // left.
      if (pPage && pPage->bIsInitialized()) pPage->OnOK();
    }
    if (nId == IDOK) EndDialog(IDOK);
    return TRUE;
  }
  // Cancel skips OnKillActive, so invalid input cannot hold the sheet open.
  if (nId == IDCANCEL) {
    for (const QPointer<CPropertyPage>& pPage : m_pages) {
      if (pPage && pPage->bIsInitialized()) pPage->OnCancel();
    }
    EndDialog(IDCANCEL);
    return TRUE;
  }
  return CDialog::OnCommand(nId);
}
