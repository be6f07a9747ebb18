// Property sheet and page bases of the program.
//
// CResizablePropertySheet: keeps its pages and standard buttons in place when
//   resized, never gets smaller than it opened, and remembers its size and
//   position under its name exactly like a dialog (dlg_help.h).
// CGPropBase: remembers the page it was left on in a caller's variable, lets
//   every page veto OK (CRPropPage::bCanClose), offers OK and Cancel hooks,
//   finds pages by an id of the caller's choosing, and can rename its Cancel
//   and Apply buttons (texts shared by all sheets of the run).
// CRPropertySheet: the application's sheet: no Apply and no Help button, the
//   application's Cancel and Apply texts, and the page remembered on Cancel too.
// CRPropPage: check boxes bound to option flags (read on opening, written on
//   OK; an indeterminate box changes nothing), anchored controls, the veto on
//   OK, and message 1123 as in the dialogs.
//
// Every page added to a CGPropBase is a CRPropPage.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/qt/property_sheet.h"
#include "widgets/dlg_help.h"

class CResizablePropertySheet : public CPropertySheet {
  Q_OBJECT

 public:
  explicit CResizablePropertySheet(const CString& caption, QWidget* pParent = nullptr, UINT iSelectPage = 0);
  explicit CResizablePropertySheet(UINT nIDCaption, QWidget* pParent = nullptr, UINT iSelectPage = 0);

  void vSetName(const CString& name) { m_sName = name; }
  // A sizing border with a grip; set before the sheet opens.
  void vSetResizable(bool bResizable) { m_bResizable = bResizable; }
  void vRestoreSizeAndPosition();
  virtual void vSaveSizeAndPosition();
  CDlgItemResizer& Resizer() { return m_resizer; }
  // The client size the sheet opened with (its smallest size).
  CSize InitialClientSize() const { return m_initialClient; }

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;
  void resizeEvent(QResizeEvent* pEvent) override;

  CString m_sName;
  bool m_bResizable = false;

 private:
  CDlgItemResizer m_resizer;
  CSize m_initialClient;
};

class CRPropPage;

class CGPropBase : public CResizablePropertySheet {
  Q_OBJECT

 public:
  explicit CGPropBase(const CString& caption, QWidget* pParent = nullptr, UINT iSelectPage = 0);
  explicit CGPropBase(UINT nIDCaption, QWidget* pParent = nullptr, UINT iSelectPage = 0);

  static void vSetCancelText(const CString& text);
  static void vSetApplyText(const CString& text);
  static const CString& sGetCancelText();
  static const CString& sGetApplyText();

  // Where the sheet keeps the index of the page it was left on (lives for the run).
  void vSetLastPageVariable(short* pnLastPage) { m_pnLastPage = pnLastPage; }
  void vSetRememberOnCancel(bool bRemember) { m_bRememberOnCancel = bRemember; }
  // With a last page variable the index goes there, else it becomes the start page.
  void vSetStartPage(int nPage);
  // Adds the page; answers its index, which the id then finds.
  int nAddPage(CRPropPage* pPage, int nPageId);
  // Unknown ids change nothing.
  void vSetStartPageById(int nPageId);

  int DoModal() override;
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  virtual void vOnSheetOK() {}
  virtual void vOnSheetCancel() {}

 private:
  std::map<int, int> m_pageIndexById;
  short* m_pnLastPage = nullptr;
  bool m_bRememberOnCancel = false;
};

class CRPropertySheet : public CGPropBase {
  Q_OBJECT

 public:
  explicit CRPropertySheet(const CString& caption, QWidget* pParent = nullptr, UINT iSelectPage = 0);
  explicit CRPropertySheet(UINT nIDCaption, QWidget* pParent = nullptr, UINT iSelectPage = 0);

 private:
  void vSetUp();
};

// Catalogue texts of the application's Cancel and Apply buttons.
inline constexpr UINT kIdsSheetCancel = 62208;
inline constexpr UINT kIdsSheetApply = 62941;

class CRPropPage : public CPropertyPage {
  Q_OBJECT

 public:
  explicit CRPropPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);

  // The check box of that id shows and sets option flag nOption.
  void vBindOption(int nControlId, int nOption);
  void vAnchorItem(int nControlId, int nFlags);
  // FALSE keeps the sheet open; a page that refuses tells the user why.
  virtual BOOL bCanClose() { return TRUE; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  LRESULT OnUserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  std::vector<std::pair<int, int>> m_boundOptions;
  CDlgItemResizer m_resizer;
};

// Radio buttons mapped to values.
class CGRadioMap {
 public:
  void vAddButton(int nControlId, int nValue) { m_values[nControlId] = nValue; }
  // Checks the first existing button of that value; other buttons stay as they are.
  void vSetChecked(const QWidget* pDialog, int nValue) const;
  // The value of the first checked button in id order; false (value untouched) when none is.
  bool bGetChecked(const QWidget* pDialog, int& nValue) const;

 private:
  std::map<int, int> m_values;
};
