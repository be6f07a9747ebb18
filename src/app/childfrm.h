// The frames of the document windows. Every document window is split in two:
// the list form (the tree of the project's objects) on the left and the
// drawing view on the right. CVogChildFrame is their common base; CChildFrame
// is the frame of the plan window with the plan view CVogView.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/types.h"

class CArchive;
class CObArray;
class CObject;
class CRListFormFace;
class CRShowMode;
class CVogDoc;
class CVogView;
class QSplitter;
class QTreeWidget;

class CVogChildFrame : public QWidget {
  Q_OBJECT

 public:
  CVogChildFrame(CVogDoc* pDoc, QWidget* pParent);
  ~CVogChildFrame() override;

  CVogDoc* GetActiveDocument() const { return m_pDoc; }
  QWidget* pGetListForm() const;
  QWidget* pGetView() const;
  // The list form's face; null while the window shows the empty placeholder.
  CRListFormFace* pGetListFormFace() const { return m_pListFace.get(); }
  // The document's changes handed to the list form; nothing without one.
  virtual void vSelectInList(const CObArray& objects);
  virtual void vUpdateInList(CObject* pObject);
  virtual void vRemoveFromList(CObject* pObject);
  void vReplaceInList(const CObArray& oldObjects, const CObArray& newObjects);
  // The tree built anew for the window's document.
  void vUpdateList();
  // The list form takes the document's changes as a view of it: built anew
  // with the document's selection shown.
  void vOnUpdateList();
  virtual void vRedrawView() {}
  virtual void vSaveListWidth();
  virtual int bGetShowMode(int) const { return 0; }
  virtual short nGetShowMode(int) const { return 0; }
  virtual void vSetShowMode(int, short) {}
  virtual CRShowMode* pGetShowMode() { return nullptr; }
  // Hides the list column, or shows it at its current, remembered or default width.
  void vSetListHidden(bool bHide);
  // Command 32951: shows or hides the list column.
  void OnToggleList();
  bool bIsListShown() const;
  // The current layer, stored with the project for the active plan window.
  void vSerializeLayer(CArchive& ar);

  int m_nCurrentLayer = 0;
  int m_nRememberedListWidth = 0;

 protected:
  void vSetListWidth(int nWidth);
  int nListWidth() const;

  CVogDoc* m_pDoc;
  QSplitter* m_pSplitter = nullptr;
  std::unique_ptr<CRListFormFace> m_pListFace;
  QTreeWidget* m_pPlaceholder = nullptr;
};

enum : UINT {
  // The display settings of the active plan view, on their second page.
  ID_DISPLAY_SETTINGS_PAGE1 = 33233,
  // The main frame's switch of the project's floor mode between roof (0) and floor (1).
  ID_TOGGLE_FLOOR_MODE = 33349,
};

class CChildFrame : public CVogChildFrame {
  Q_OBJECT

 public:
  // With another plan window of the same document the new view copies its state.
  CChildFrame(CVogDoc* pDoc, QWidget* pParent, CChildFrame* pCurrentFrame = nullptr);

  CVogView* GetView() const { return m_pView; }
  void vRedrawView() override;
  int bGetShowMode(int n) const override;
  short nGetShowMode(int n) const override;
  void vSetShowMode(int n, short nValue) override;
  CRShowMode* pGetShowMode() override;

  // Handles a command of the plan window; false for ids it does not know.
  // Every command that reaches the frame is first written to the event
  // history (what a crash log shows of the last steps); then it is handled.
  void vNoteCommand(UINT nID);
  bool bOnCommand(UINT nID);
  // Whether a display toggle's item is checked, and whether it is enabled.
  bool bIsChecked(UINT nID) const;
  bool bIsEnabled(UINT nID) const;
  // Whether the command toggles one display item (its menu item carries a check mark).
  static bool bIsDisplayToggle(UINT nID);
  // Whether bOnCommand handles the id.
  static bool bRoutes(UINT nID);

  // The layer sheet on the project's table (start page -1: the one it last
  // showed): one undo step on OK, none on Cancel. True on OK.
  bool OnLayers(int nStartPage);
  // The window's current layer: shown, the drawing and the list follow.
  void vOnLayerChosen(int nLayer);

 signals:
  void viewActivated(CChildFrame* pFrame);
  // The window is about to close (the project's objects are still there).
  void aboutToClose(CChildFrame* pFrame);

 protected:
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  void vToggleDisplay(UINT nID, int nItem);
  void vAfterLayerChange();

  CVogView* m_pView = nullptr;
};
