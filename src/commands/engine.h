// CRCommandEngine: the main frame's command machinery, the program's one
// command host (commands/command_host.h). It installs commands (the current
// one is deleted when another takes its place), takes them aside for the
// temporary tools and the undo reload, brings the selection command back
// (32814), follows the plan views' activation, and routes the events and
// ids of its command table: every command file adds the ids it answers, with
// their menu state, beside the command (vAdd...Commands), and the engine only
// looks them up.
//
// Inputs never run a step themselves: they post an event, and it reaches the
// engine from the event loop after the input's handler has returned. The main
// frame hands every command id to bOnEvent first; tests drain the queue with
// nProcessPosted.
#pragma once

#include <exception>
#include <functional>

#include "commands/command_host.h"
#include "commands/command_table.h"

class CRInput;
class CVogDoc;
class CVogView;

class CRCommandEngine : public CRCommandHost {
 public:
  CRCommandEngine();
  ~CRCommandEngine() override;

  // CMainFrame::vSetCommand: deletes the previous command, makes the new one
  // current (null: an inert command), binds it to the active plan view,
  // switches its marker on when that view's input asks for a point.
  void vSetCommand(CRCommand* pCommand) override;
  // For the temporary tools and the undo reload: the current command is
  // replaced without being deleted; the caller keeps the one answered.
  CRCommand* pSwapCommand(CRCommand* pCommand) override;
  // Starts a command for a menu id: a single command (bRestarting false) that
  // is already current goes on; otherwise the current one is terminated, the
  // new one made (its constructor runs while the old one is still current)
  // and installed.
  void vStartCommand(UINT nID, bool bRestarting, const std::function<CRCommand*()>& fnCreate) override;
  // Command 32814: the current command ends, the selection is emptied, and a
  // fresh selection command is installed when a plan view is active.
  void vCancelCommand() override;
  void vEndTempTool() override;

  // Routing: true when the id is one of the engine's and was handled. Every
  // command message clears the menu-closed flag.
  //
  // An exception that leaves a step (or a command's start) ends that command
  // instead of the program: the command is terminated and the selection
  // command takes over; what the step recorded on the undo stack is taken
  // back (the project is read back as before the step), and the user is told
  // what went wrong and whether the change was taken back. Only the
  // outermost event answers for a fault: one routed from inside a step
  // passes its exception on to it.
  bool bOnEvent(const CRInputEvent& ev) override;
  bool bOnCommand(UINT nID) { return bOnEvent(CRInputEvent::Command(nID)); }
  // Menu state of the engine's ids; bHandlesUpdate tells which ids it answers.
  const CRCommandTable& Commands() const { return m_table; }
  bool bHandlesUpdate(UINT nID) const { return m_table.bHandles(nID); }
  // The fault of a step: the command ended, the step's undo points taken
  // back in the document it began in (by its undo stack's mark), the user told.
  void vEndFaultedCommand(const std::exception_ptr& pFault, CVogDoc* pDoc, const void* pUndoMark);
  bool bIsEnabled(UINT nID) const { return m_table.bIsEnabled(nID); }
  bool bIsChecked(UINT nID) const { return m_table.bIsChecked(nID); }
  // The libraries above the engine add the commands they start (an id of
  // its own is found before the ranges already there).
  CRCommandTable& ExtendCommands() { return m_table; }

  // The main window closes: vOnClose, the command deleted, an inert one installed.
  void vOnClose();
  // Undo and redo reload the document: the command and its input are set
  // aside before and put back after.
  void vBeforeReload();
  void vAfterReload();
  // A plan view lost the activation; another plan view became active.
  void vOnViewDeactivated();
  void vOnViewActivated(CVogView* pView);

 private:
  CRCommandTable m_table;
  int m_nEventDepth = 0;
  CRCommand* m_pReloadCommand = nullptr;
  CRInput* m_pReloadInput = nullptr;
  CVogView* m_pReloadView = nullptr;
};

// The program's one engine.
CRCommandEngine& GetCommandEngine();
// The roof-area analysis after command 33231 has gone back to the selection
// command: looks up the document's roof areas by roof shape again and rebuilds
// its truss areas, recording an undo point (CRLooker). Waits for the roof
// areas' lookers and the truss-area run; until installed the command only
// goes back to the selection command.
using FnRoofAreaAnalysis = void (*)(CVogDoc* pDoc);
FnRoofAreaAnalysis pSetRoofAreaAnalysisHook(FnRoofAreaAnalysis fn);
