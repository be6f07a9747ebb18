// CRCommandEngine: the main frame's command machinery. It holds the one
// current command and the frame state the commands and inputs share (the
// selection mode, the kind filters, the context-menu point, the menu-closed
// flag), routes the step ids that inputs post (next step, Enter, Esc, step
// back, option, coordinate modes, function button, back to selection), starts
// the selection commands and answers the menu state of those ids.
//
// Inputs never run a step themselves: they post the id, and the id reaches the
// engine from the event loop after the input's handler has returned. The main
// frame hands every command id to bOnCommand first; tests drain the queue with
// nProcessPosted.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/point.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CObArray;
class QObject;
class CRCommand;
class CRInput;
class CRObject;
class CRSelAr;
class CRToolEntry;
class CVogDoc;
class CVogView;

class CRCommandEngine {
 public:
  CRCommandEngine();
  ~CRCommandEngine();
  CRCommandEngine(const CRCommandEngine&) = delete;
  CRCommandEngine& operator=(const CRCommandEngine&) = delete;

  // The current command; never null (an inert command before any other).
  CRCommand* pGetCommand() const { return m_pCommand; }
  // CMainFrame::vSetCommand: deletes the previous command, makes the new one
  // current (null: an inert command), binds it to the active plan view,
  // switches its marker on when that view's input asks for a point.
  void vSetCommand(CRCommand* pCommand);
  // For the temporary tools and the undo reload: the current command is
  // replaced without being deleted; the caller keeps the one answered.
  CRCommand* pSwapCommand(CRCommand* pCommand);

  // Posting. Ids reach the dispatcher in the order posted, each after the
  // handler that posted it has returned.
  void vPostCommand(UINT nID);
  // Runs every posted id now (also those posted meanwhile); answers how many ran.
  int nProcessPosted();
  size_t nPendingCount() const { return m_posted.size(); }
  // The ids posted and not yet run, oldest first.
  const std::deque<UINT>& Posted() const { return m_posted; }
  // Drops every posted id (a window that closes takes its messages with it).
  void vClearPosted() { m_posted.clear(); }
  // Where a posted id goes: the main frame's routing; without one, bOnCommand.
  void vSetDispatcher(std::function<void(UINT)> fnDispatch) { m_fnDispatch = std::move(fnDispatch); }

  // Routing: true when the id is one of the engine's and was handled. Every
  // command message clears the menu-closed flag.
  bool bOnCommand(UINT nID);
  // Control 10 of the command bar with "selection changed".
  void vOnComboSelect();
  // Menu state of the engine's ids; bHandlesUpdate tells which ids it answers.
  bool bHandlesUpdate(UINT nID) const;
  bool bIsEnabled(UINT nID) const;
  bool bIsChecked(UINT nID) const;

  // A pop-up menu closed without a choice: the selection is drawn plainly and
  // emptied and the flag cleared. False when no menu had closed.
  bool bEndClosedMenu();

  // Command 32814: the current command ends, the selection is emptied, and a
  // fresh selection command is installed when a plan view is active.
  void vCancelCommand();
  // Starts a command for a menu id: a single command (bRestarting false) that
  // is already current goes on; otherwise the current one is terminated, the
  // new one made (its constructor runs while the old one is still current)
  // and installed.
  void vStartCommand(UINT nID, bool bRestarting, const std::function<CRCommand*()>& fnCreate);
  // The main window closes: vOnClose, the command deleted, an inert one installed.
  void vOnClose();
  // Undo and redo reload the document: the command and its input are set
  // aside before and put back after.
  void vBeforeReload();
  void vAfterReload();
  // A plan view lost the activation; another plan view became active.
  void vOnViewDeactivated();
  void vOnViewActivated(CVogView* pView);

  // The command bar (null while the main frame has none). Inputs write the
  // prompt field through sGetPrompt/vSetPrompt; without a bar the text is kept here.
  void vSetToolEntry(CRToolEntry* pBar) { m_pToolEntry = pBar; }
  CRToolEntry* pGetToolEntry() const { return m_pToolEntry; }
  CString sGetPrompt() const;
  void vSetPrompt(const CString& sText);
  void vSetTitle(const CString& sMenuText);
  void vShowFunctionButton(bool bShow);

  // Status-bar panes 2 (insertion point) and 3 (cursor coordinates).
  void vSetPaneText(int nPane, const CString& sText);
  CString sGetPaneText(int nPane) const;
  // The object-info option and the object information of pane 1.
  bool m_bObjectInfo = true;
  std::function<void(CRObject*, short)> m_fnShowObjectInfo;

  // Keys held now (VK_MENU, VK_SHIFT, VK_CONTROL); tests replace the source.
  bool bIsKeyDown(UINT nVirtualKey) const;
  void vSetKeySource(std::function<bool(UINT)> fnKeyDown) { m_fnKeyDown = std::move(fnKeyDown); }
  // The main window's size in pixels (the zoom tool's click distance).
  CSize szMainWindow() const;
  std::function<CSize()> m_fnMainWindowSize;
  // Test flag n of the main frame (trace message boxes); 0 without a frame.
  std::function<int(int)> m_fnTestFlag;
  // The list forms of the document's child frames select these objects.
  std::function<void(CVogDoc*, const CObArray&)> m_fnSelectInLists;
  void vSelectInLists(CVogDoc* pDoc);

  // Frame state shared with commands, inputs and context menus.
  short m_nSelMode = 0;               // 0 idle, 1 after 32771, 2 after 32840
  short m_nKindFilter = 0;            // class code chosen for the next command, 0 all
  short m_nNoMenuKind = 0;            // class code the running command marks as not pickable
  short m_nSelClassCode = 0;          // the selection's one class code before a context menu
  BYTE m_bMenuClosed = 0;             // a pop-up menu closed; the next left click only deselects
  CGPoint m_pntContextMenu;           // the right-click point of the last context menu
  std::vector<UINT> m_aItemCommands;  // one entry per top-level position of the menu being filled
  UINT m_nPendingCommand = 0;         // the command a per-kind submenu posts
  UINT m_nRepeatCmd = 0;

 private:
  void vRunStep(UINT nID);
  // Posted ids run before the next input event; installed once an application exists.
  void vEnsureInputFilter();
  void vSetCoordMode(int nMode);
  // The selection command as command 32771 starts it.
  void vStartSelection();
  // Commands 32884 and 33019: everything, or every truss, the active view shows becomes the selection.
  void vSelectAllShown(bool bTrussesOnly);

  CRCommand* m_pCommand;
  CRCommand* m_pReloadCommand = nullptr;
  CRInput* m_pReloadInput = nullptr;
  CVogView* m_pReloadView = nullptr;
  std::deque<UINT> m_posted;
  bool m_bDrainScheduled = false;
  QObject* m_pInputFilter = nullptr;
  std::function<void(UINT)> m_fnDispatch;
  std::function<bool(UINT)> m_fnKeyDown;
  CRToolEntry* m_pToolEntry = nullptr;
  CString m_sPrompt;
  CString m_sTitle;
  CString m_sPanes[4];
  int m_nFunctionUsers = 0;
};

// The program's one engine.
CRCommandEngine& GetCommandEngine();
// The document of the active plan view (pGetCurrentDoc), or null.
CVogDoc* pGetCommandDoc();
// Replaces the document's selection by a new one it then owns (CVogDoc::vSetSelection).
void vSetDocSelection(CVogDoc* pDoc, CRSelAr* pSelection);
// Marks an undo point for a command before it changes the project.
// Waits for the document's undo (CVogDoc::vAddUndo); until a hook is
// installed nothing is recorded.
using FnAddUndo = void (*)(CVogDoc* pDoc, UINT nID, int nKind);
FnAddUndo pSetAddUndoHook(FnAddUndo fn);
void vAddDocUndo(CVogDoc* pDoc, UINT nID, int nKind);
// The roof-area analysis after command 33231 has gone back to the selection
// command: looks up the document's roof areas by roof shape again and rebuilds
// its truss areas, recording an undo point (CRLooker). Waits for the roof
// areas' lookers and the truss-area run; until installed the command only
// goes back to the selection command.
using FnRoofAreaAnalysis = void (*)(CVogDoc* pDoc);
FnRoofAreaAnalysis pSetRoofAreaAnalysisHook(FnRoofAreaAnalysis fn);
