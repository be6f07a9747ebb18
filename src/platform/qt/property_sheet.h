// Property sheets and pages in the framework's manner: a sheet is a dialog
// with a tab control (id 12320) that shows one page at a time and the
// buttons OK (1), Cancel (2), Apply (12321) and Help (9).
//
// A page is initialised (OnInitDialog) when it is first shown; leaving it
// exchanges its data (OnKillActive) and a refused value keeps it in front.
// OK exchanges the active page, runs OnOK of every page that was shown and
// ends the sheet with IDOK; Cancel runs their OnCancel and ends with IDCANCEL.
//
// The sheet never owns its pages: the caller (usually the derived sheet, as
// members) keeps them, and they may be destroyed before or after the sheet.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/qt/dialog.h"

class QTabWidget;

inline constexpr int kIdSheetTab = 12320;
inline constexpr int kIdSheetApply = 12321;
inline constexpr int kIdSheetHelp = 9;

class CPropertyPage : public QWidget {
  Q_OBJECT

 public:
  explicit CPropertyPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  UINT nGetTemplateId() const { return m_nIDTemplate; }
  CString sGetCaption() const { return m_sCaption; }
  void vSetCaption(const CString& caption) { m_sCaption = caption; }

  // Runs OnInitDialog unless it ran already.
  BOOL bInitialize();
  bool bIsInitialized() const { return m_bInitialized; }
  // The sheet runs again: the page initialises anew when next shown.
  void vForgetInitialization() { m_bInitialized = false; }

  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  QWidget* GetDlgItem(int nId) const { return pGetDlgItem(this, nId); }
  CString GetDlgItemText(int nId) const { return sGetDlgItemText(GetDlgItem(nId)); }
  void SetDlgItemText(int nId, const CString& text) { vSetDlgItemText(GetDlgItem(nId), text); }

  virtual BOOL OnInitDialog();
  // The page comes to the front; FALSE keeps it from showing.
  virtual BOOL OnSetActive();
  // The page is left; FALSE (a value was refused) keeps it in front.
  virtual BOOL OnKillActive();
  virtual void OnOK() {}
  virtual void OnCancel() {}

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual LRESULT OnUserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
  void vPostMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);

 private:
  UINT m_nIDTemplate;
  CString m_sCaption;
  bool m_bInitialized = false;
};

class CPropertySheet : public CDialog {
  Q_OBJECT

 public:
  explicit CPropertySheet(const CString& caption, QWidget* pParent = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(UINT nIDCaption, QWidget* pParent = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* pPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // nullptr for a page destroyed by its owner or an index out of range.
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(const CPropertyPage* pPage) const;
  int GetActiveIndex() const;
  CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
  // Brings the page to the front (the active page is left first); FALSE when refused.
  BOOL SetActivePage(int nPage);
  // The page the sheet opens on.
  void vSetStartPageIndex(int nPage) { m_nStartPage = nPage; }
  int nGetStartPageIndex() const { return m_nStartPage; }
  QTabWidget* pGetTabControl() const { return m_pTab; }

  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  // Which standard buttons the sheet has; set before it is initialised.
  bool m_bHasApply = true;
  bool m_bHasHelp = false;

 private:
  void vOnTabChanged(int nIndex);
  void vShowStartPage();

  std::vector<QPointer<CPropertyPage>> m_pages;
  QTabWidget* m_pTab = nullptr;
  int m_nStartPage = 0;
  int m_nShownPage = -1;
  bool m_bSwitching = false;
};
