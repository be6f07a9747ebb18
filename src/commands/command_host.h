// CRCommandHost: what commands, inputs, the command bar and the context menus
// share of the main frame's command machinery: the current command, the queue
// of posted events, the frame state (selection mode, kind filters, the
// context-menu point, the menu-closed flag), the command bar's fields and the
// status-bar panes, and the keys held.
//
// Posted events reach the current command from the event loop, after the
// handler that posted them has returned: an input never runs a command's step
// itself. The engine above (commands/engine.h) is the one host of the program;
// it installs commands and routes ids, and these operations are open to the
// commands through the host's abstract installation interface.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "commands/input_event.h"
#include "geometry/point.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CObArray;
class QObject;
class CRCommand;
class CRObject;
class CRSelAr;
class CVogDoc;

// What the host and the inputs need of the command bar (CRToolEntry): its
// prompt and title fields, the function button and the combo box.
class CRCommandBar {
 public:
  virtual ~CRCommandBar() = default;
  virtual CString sGetPromptText() const = 0;
  virtual void vSetPromptText(const CString& sText) = 0;
  // The title field: the running command's name.
  virtual void vSetPrompt(const CString& sText) = 0;
  // Shows or hides a button; the function button's requests are counted.
  virtual void vShowButton(UINT nID, bool bHide) = 0;
  virtual void vShowCombo(int nMode, int nWidth, int nHeight) = 0;
  virtual void vAddComboString(const CString& sText) = 0;
  virtual void vSetComboSel(int nIndex) = 0;
  virtual int nGetComboSel() const = 0;
  virtual void vFocusCombo() = 0;
};

class CRCommandHost {
 public:
  CRCommandHost();
  virtual ~CRCommandHost();
  CRCommandHost(const CRCommandHost&) = delete;
  CRCommandHost& operator=(const CRCommandHost&) = delete;

  // The current command; never null (an inert command before any other).
  CRCommand* pGetCommand() const { return m_pCommand; }

  // Installing commands: CMainFrame::vSetCommand (the previous command is
  // deleted, the new one bound to the active plan view), the temporary
  // tools' swap without deleting, the start of a command by its menu id and
  // the way back to the selection command (command 32814).
  virtual void vSetCommand(CRCommand* pCommand) = 0;
  virtual CRCommand* pSwapCommand(CRCommand* pCommand) = 0;
  virtual void vStartCommand(UINT nID, bool bRestarting, const std::function<CRCommand*()>& fnCreate) = 0;
  virtual void vCancelCommand() = 0;
  // A temporary zoom or pan tool ends: the active view's input hands back the
  // command the tool suspended.
  virtual void vEndTempTool() = 0;
  // Routes one event: true when it is one of the engine's ids and was handled.
  virtual bool bOnEvent(const CRInputEvent& ev) = 0;
  // Ends a command against the project whose last window closes: while the
  // command erases what it drew and gives up its objects, pGetCommandDoc
  // answers that project, whichever window is active meanwhile.
  void vTerminateIn(CRCommand& command, CVogDoc& doc);
  // The project a command is being ended against (vTerminateIn); else null.
  CVogDoc* pGetEndingDoc() const { return m_pEndingDoc; }

  // Posting. Events reach the dispatcher in the order posted, each after the
  // handler that posted it has returned.
  void vPostCommand(UINT nID) { vPostEvent(CRInputEvent::Command(nID)); }
  void vPostEvent(const CRInputEvent& ev);
  // Runs one command now, where a posted event would go, before anything
  // posted: a handler that must see the command's work done before it goes
  // on (the paste hands its trusses over while their signature copies lie
  // beside the project) sends it instead of posting it.
  void vSendCommand(UINT nID);
  // Runs every posted event now (also those posted meanwhile); answers how many ran.
  int nProcessPosted();
  size_t nPendingCount() const { return m_posted.size(); }
  // The ids of the events posted and not yet run, oldest first.
  const std::deque<UINT>& Posted() const { return m_postedIds; }
  // Drops every posted event (a window that closes takes its messages with it).
  void vClearPosted();
  // Where a posted event goes: the main frame's routing; without one, bOnEvent.
  void vSetDispatcher(std::function<void(const CRInputEvent&)> fnDispatch) { m_fnDispatch = std::move(fnDispatch); }

  // A pop-up menu closed without a choice: the selection is drawn plainly and
  // emptied and the flag cleared. False when no menu had closed.
  bool bEndClosedMenu();

  // The command bar (null while the main frame has none). Inputs write the
  // prompt field through sGetPrompt/vSetPrompt; without a bar the text is kept here.
  void vSetCommandBar(CRCommandBar* pBar) { m_pBar = pBar; }
  CRCommandBar* pGetCommandBar() const { return m_pBar; }
  CString sGetPrompt() const;
  void vSetPrompt(const CString& sText);
  void vSetTitle(const CString& sMenuText);
  const CString& sGetTitle() const { return m_sTitle; }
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

 protected:
  // Posted events run before the next input event; installed once an application exists.
  void vEnsureInputFilter();

  CRCommand* m_pCommand = nullptr;

 private:
  std::deque<CRInputEvent> m_posted;
  // The same queue's ids, for the menus' and the tests' view of it.
  std::deque<UINT> m_postedIds;
  bool m_bDrainScheduled = false;
  QObject* m_pInputFilter = nullptr;
  CVogDoc* m_pEndingDoc = nullptr;
  std::function<void(const CRInputEvent&)> m_fnDispatch;
  std::function<bool(UINT)> m_fnKeyDown;
  CRCommandBar* m_pBar = nullptr;
  CString m_sPrompt;
  CString m_sTitle;
  CString m_sPanes[4];
};

// The program's one host: the command engine (defined with it).
CRCommandHost& GetCommandHost();
// The project the commands work on: the one a command is being ended against
// (CRCommandHost::vTerminateIn); else the document of the active plan view;
// else the project the shell has made current (shell/current_doc.h: the
// active window's, when the active view is no plan); null without one.
CVogDoc* pGetCommandDoc();
// Replaces the document's selection by a new one it then owns (CVogDoc::vSetSelection).
void vSetDocSelection(CVogDoc* pDoc, CRSelAr* pSelection);
// Marks an undo point for a command before it changes the project.
// Waits for the document's undo (CVogDoc::vAddUndo); until a hook is
// installed nothing is recorded.
using FnAddUndo = void (*)(CVogDoc* pDoc, UINT nID, int nKind);
FnAddUndo pSetAddUndoHook(FnAddUndo fn);
void vAddDocUndo(CVogDoc* pDoc, UINT nID, int nKind);

// Menu-state rules that many commands share; the id is not used.
// A document is there to work on.
bool bHasCommandDoc(UINT nID);
// A document is there and it is not in floor mode (common setting 245 is not 1).
bool bNotFloorMode(UINT nID);
