// CMainFrame: the multi-document main window. It holds the tool bars, the
// layer tool bar and the status bar, the current command, the autosave timer
// (one tick a minute) and the window placement, and on closing ends the
// current command, records the open projects for the next start and saves its
// placement.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "app/autosave.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CChildFrame;
class CRCommand;
class CVogApp;
class CVogDoc;
class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // The autosave timer's period.
  static constexpr int kAutosaveTimerMs = 60000;

  explicit CMainFrame(CVogApp* pApp);
  ~CMainFrame() override;

  // Adds a document window to the main window and makes it active.
  QMdiSubWindow* pAddChildFrame(CChildFrame* pFrame);
  CChildFrame* pGetActiveChildFrame() const;
  CVogDoc* pGetActiveDocument() const;
  // Every child frame, in creation order.
  std::vector<CChildFrame*> GetChildFrames() const;
  void vActivateFrame(CChildFrame* pFrame);

  CRCommand* pGetCommand() const { return m_pCommand.get(); }
  // Makes a command current; the previous one is told nothing (the command engine's job).
  void vSetCommand(std::unique_ptr<CRCommand> pCommand);

  void vSavePlacement();
  void vRestorePlacement();
  void vSaveOpenDocuments();
  void vOnChildActivate(bool bActivate);
  // The bar layout: shown, loaded and saved under a section name, docked in
  // its default places, and reset (every "BarStatus" section deleted).
  void vShowListedBars();
  void vLoadBarLayout(const char* pszName);
  void vSaveBarLayout(const char* pszName);
  void vDockDefaultBars();
  void OnResetBars();
  // Sends a command to the frame's routing (menus and tool bars use it).
  void vOnCommand(UINT nID);
  // Status-bar pane 0 and pane 1 (object info).
  void vSetMessageText(const CString& sText);
  CString sGetMessageText() const;
  void vEnableObjectInfo(bool bOn);
  // One minute of the autosave timer.
  void vOnAutosaveTimer();
  CRAutosave& GetAutosave() { return m_Autosave; }
  void vRotateBackups(const CString& sPath) { ::vRotateBackups(sPath, m_Autosave.m_nBackupsKept); }
  void vRebuildRecentMenu();
  void vFillLayers();

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;

 private:
  QAction* pAddCommand(QMenu* pMenu, UINT nID, const QString& sText, const QKeySequence& key = {},
                       bool bCheckable = false);
  void vCreateMenus();
  void vCreateBars();
  void vUpdateCommandStates();

  CVogApp* m_pApp;
  QMdiArea* m_pMdiArea = nullptr;
  QToolBar* m_pMainBar = nullptr;
  QToolBar* m_pBar1 = nullptr;
  QToolBar* m_pLayerBar = nullptr;
  QComboBox* m_pLayerCombo = nullptr;
  QLabel* m_pMessagePane = nullptr;
  QLabel* m_pInfoPane = nullptr;
  QMenu* m_pRecentMenu = nullptr;
  std::map<UINT, QAction*> m_actions;
  std::unique_ptr<CRCommand> m_pCommand;
  CRAutosave m_Autosave;
  bool m_bObjectInfo = true;
  bool m_bPlacementRestored = false;
  int m_nTimerId = 0;
};
