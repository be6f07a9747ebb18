/*
 * Runs property sheets whose controls follow the window size, and pages that tie check boxes to
 * option flags. On opening, a sheet lets its base class build the window first, then adds anchors,
 * the saved size and the shared button captions. OK passes through CGPropBase::OnCommand, which
 * notes the current page, asks the pages for consent and calls the hook before the base class
 * acts. The captions are shared by all sheets of the process, while the last page lives in a
 * variable owned by the caller.
 */
#include "widgets/prop_sheet.h"

#include <QAbstractButton>
#include <QResizeEvent>
#include <QTabWidget>

#include "util/format.h"
#include "widgets/widget_link.h"

namespace {
// A static inside a function is built on first use, so a sheet may ask for the text at any time,
// whatever the start-up order of other statics.
CString& SharedCancelText() {
  static CString text;
  return text;
}
CString& SharedApplyText() {
  static CString text;
  return text;
}
}  // namespace

// --- CResizablePropertySheet ------------------------------------------------

CResizablePropertySheet::CResizablePropertySheet(const CString& caption, QWidget* pParent, UINT iSelectPage)
    : CPropertySheet(caption, pParent, iSelectPage) {}

CResizablePropertySheet::CResizablePropertySheet(UINT nIDCaption, QWidget* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage) {}

BOOL CResizablePropertySheet::OnInitDialog() {
  // Asked before the base class runs, so that the anchors are registered once even if this method
  // is called again on the same sheet.
  const bool bFirst = pGetTabControl() == nullptr;
  CPropertySheet::OnInitDialog();
  if (bFirst) {
    // The layout places the children for the size the sheet has now, not the
    // one it had before it was fitted to its pages.
    if (layout()) {
      layout()->activate();
      layout()->setGeometry(rect());
    }
    m_initialClient = CSize(width(), height());
    // The standard buttons move with the bottom-right corner, the tab control stretches.
    for (int nId :
         {kIdSheetApply, 12323, 12324, 12325, static_cast<int>(IDOK), kIdSheetHelp, static_cast<int>(IDCANCEL)}) {
      m_resizer.vAddItem(GetDlgItem(nId), kAnchorRight | kAnchorBottom, this);
    }
    m_resizer.vAddItem(GetDlgItem(kIdSheetTab), kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom, this);
    for (int nId : {12326, 12327})
      m_resizer.vAddItem(GetDlgItem(nId), kAnchorLeft | kAnchorRight | kAnchorBottom, this);
    // The sheet is laid out by hand from here on, so the anchors rule.
    if (layout()) layout()->setEnabled(false);
    // The opening size is also the minimum, so anchored controls are never squeezed below the
    // places they were given here.
    setMinimumSize(m_initialClient.cx, m_initialClient.cy);
  }
  setSizeGripEnabled(m_bResizable);
  // Restoring comes after the anchors are registered, so that a resize it causes moves the
  // controls from their opening places. A sheet without a name neither restores nor saves.
  if (!m_sName.IsEmpty()) vRestoreSizeAndPosition();
  return TRUE;
}

void CResizablePropertySheet::vRestoreSizeAndPosition() { eRestoreSizeAndPosition(this, m_sName); }

// The :: reaches the free function; an unqualified call would find this method, which takes no
// arguments.
void CResizablePropertySheet::vSaveSizeAndPosition() { ::vSaveSizeAndPosition(this, m_sName); }

void CResizablePropertySheet::OnDestroy() {
  if (!m_sName.IsEmpty()) vSaveSizeAndPosition();
}

void CResizablePropertySheet::resizeEvent(QResizeEvent* pEvent) {
  CPropertySheet::resizeEvent(pEvent);
  m_resizer.vResize(this);
}

// --- CGPropBase ---------------------------------------------------------------

CGPropBase::CGPropBase(const CString& caption, QWidget* pParent, UINT iSelectPage)
    : CResizablePropertySheet(caption, pParent, iSelectPage) {}

CGPropBase::CGPropBase(UINT nIDCaption, QWidget* pParent, UINT iSelectPage)
    : CResizablePropertySheet(nIDCaption, pParent, iSelectPage) {}

void CGPropBase::vSetCancelText(const CString& text) { SharedCancelText() = text; }
void CGPropBase::vSetApplyText(const CString& text) { SharedApplyText() = text; }
const CString& CGPropBase::sGetCancelText() { return SharedCancelText(); }
const CString& CGPropBase::sGetApplyText() { return SharedApplyText(); }

// Call vSetLastPageVariable first: DoModal prefers the variable to the start page. With
// vSetStartPage(2) and only then a variable holding 0, the sheet opens on page 0.
void CGPropBase::vSetStartPage(int nPage) {
  if (m_pnLastPage)
    *m_pnLastPage = static_cast<short>(nPage);
  else
    vSetStartPageIndex(nPage);
}

int CGPropBase::nAddPage(CRPropPage* pPage, int nPageId) {
  AddPage(pPage);
  // The new page is taken to be the last one, so the third page added gets index 2. Using an id
  // twice makes it find the later page.
  const int nIndex = GetPageCount() - 1;
  m_pageIndexById[nPageId] = nIndex;
  return nIndex;
}

void CGPropBase::vSetStartPageById(int nPageId) {
  const auto it = m_pageIndexById.find(nPageId);
  if (it != m_pageIndexById.end()) vSetStartPage(it->second);
}

int CGPropBase::DoModal() {
  // The variable is read only now, so a value written to it after the sheet was constructed still
  // counts.
  if (m_pnLastPage) vSetStartPageIndex(*m_pnLastPage);
  return CResizablePropertySheet::DoModal();
}

BOOL CGPropBase::OnInitDialog() {
  CResizablePropertySheet::OnInitDialog();
  // The shared captions, where set, replace the buttons' own.
  if (auto* pCancel = qobject_cast<QAbstractButton*>(GetDlgItem(IDCANCEL)); pCancel && !sGetCancelText().IsEmpty())
    pCancel->setText(QString::fromUtf8(sGetCancelText().c_str()));
  if (auto* pApply = qobject_cast<QAbstractButton*>(GetDlgItem(kIdSheetApply)); pApply && !sGetApplyText().IsEmpty())
    pApply->setText(QString::fromUtf8(sGetApplyText().c_str()));
  return TRUE;
}

BOOL CGPropBase::OnCommand(int nId) {
  if (nId == IDOK) {
    // Stored before the pages are asked, so the variable holds the current page even when one of
    // them refuses.
    if (m_pnLastPage) *m_pnLastPage = static_cast<short>(GetActiveIndex());
    // Pages never shown are asked too.
    for (int i = 0; i < GetPageCount(); ++i) {
      auto* pPage = qobject_cast<CRPropPage*>(GetPage(i));
      // TRUE marks the command as handled without passing it on, which keeps the sheet open. The
      // first refusal ends the loop, so later pages are not asked and the hook does not run.
      if (pPage && !pPage->bCanClose()) return TRUE;
    }
    vOnSheetOK();
    return CResizablePropertySheet::OnCommand(nId);
  }
  if (nId == IDCANCEL) {
    if (m_pnLastPage && m_bRememberOnCancel) *m_pnLastPage = static_cast<short>(GetActiveIndex());
    vOnSheetCancel();
    return CResizablePropertySheet::OnCommand(nId);
  }
  return CResizablePropertySheet::OnCommand(nId);
}

// --- CRPropertySheet ----------------------------------------------------------

CRPropertySheet::CRPropertySheet(const CString& caption, QWidget* pParent, UINT iSelectPage)
    : CGPropBase(caption, pParent, iSelectPage) {
  vSetUp();
}

CRPropertySheet::CRPropertySheet(UINT nIDCaption, QWidget* pParent, UINT iSelectPage)
    : CGPropBase(nIDCaption, pParent, iSelectPage) {
  vSetUp();
}

void CRPropertySheet::vSetUp() {
  m_bHasHelp = false;
  m_bHasApply = false;
  // These two write the shared texts, so a plain CGPropBase sheet opened afterwards shows them
  // too.
  vSetCancelText(sLoadString(kIdsSheetCancel));
  vSetApplyText(sLoadString(kIdsSheetApply));
  vSetRememberOnCancel(true);
}

// --- CRPropPage ---------------------------------------------------------------

CRPropPage::CRPropPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {}

// Only the pair is noted here. Bind before the page is initialised, or the box will not show the
// flag although OnOK would still write it.
void CRPropPage::vBindOption(int nControlId, int nOption) { m_boundOptions.emplace_back(nControlId, nOption); }

// The control is looked up at once, so it must already exist on the page.
void CRPropPage::vAnchorItem(int nControlId, int nFlags) { m_resizer.vAddItem(GetDlgItem(nControlId), nFlags, this); }

BOOL CRPropPage::OnInitDialog() {
  const BOOL bResult = CPropertyPage::OnInitDialog();
  if (bResult) {
    for (const auto& [nControlId, nOption] : m_boundOptions) {
      if (QWidget* pBox = GetDlgItem(nControlId)) vSetCheck(pBox, bWidgetOption(nOption) ? 1 : 0);
    }
  }
  // Posted rather than called, so the handler runs from the message loop after the initialisation
  // now in progress has finished.
  vPostMessage(kMsgInitDone);
  return bResult;
}

void CRPropPage::OnOK() {
  for (const auto& [nControlId, nOption] : m_boundOptions) {
    QWidget* pBox = GetDlgItem(nControlId);
    if (!pBox) continue;
    const int nState = nGetCheck(pBox);
    // State 2, indeterminate, matches neither branch and leaves the flag as it was. A page with
    // states 1, 0 and 2 sets the first flag, clears the second and skips the third.
    if (nState == 1)
      vSetWidgetOption(nOption, true);
    else if (nState == 0)
      vSetWidgetOption(nOption, false);
  }
}

LRESULT CRPropPage::OnUserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  if (nMessage == kMsgInitDone) {
    if (nWidgetTestFlag(kTestFlagShowAllControls) != 0) vShowAllChildren(this);
    return 0;
  }
  return CPropertyPage::OnUserMessage(nMessage, wParam, lParam);
}

void CRPropPage::resizeEvent(QResizeEvent* pEvent) {
  CPropertyPage::resizeEvent(pEvent);
  m_resizer.vResize(this);
}

// --- CGRadioMap ---------------------------------------------------------------

void CGRadioMap::vSetChecked(const QWidget* pDialog, int nValue) const {
  for (const auto& [nControlId, nButtonValue] : m_values) {
    if (nButtonValue != nValue) continue;
    // An id without a control on this dialog is passed over and the search goes on. If ids 10 and
    // 11 both stand for value 1 and only 11 exists, button 11 is checked.
    if (QWidget* pButton = pGetDlgItem(pDialog, nControlId)) {
      vSetCheck(pButton, 1);
      return;
    }
  }
}

bool CGRadioMap::bGetChecked(const QWidget* pDialog, int& nValue) const {
  for (const auto& [nControlId, nButtonValue] : m_values) {
    QWidget* pButton = pGetDlgItem(pDialog, nControlId);
    if (pButton && nGetCheck(pButton) == 1) {
      nValue = nButtonValue;
      return true;
    }
  }
  return false;
}
