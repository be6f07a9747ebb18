// The project the user works on: the shell's one decision of which project is
// current. It stays because a menu state or a context menu asked while no
// plan view is active (a 3D or list view has the focus, a test drives the
// commands without windows) still needs a project, and only the shell knows
// which window is in front; the commands reach it through pGetCommandDoc
// alone. Everything else gets its project from its caller, its window or its
// command: the model never asks (the layer check rejects it there), an object
// knows its own project and a function of the model is given the one it
// works on.
#pragma once

class CVogDoc;

// The document set by the innermost active CRCurrentDocScope; else the active
// document of the main frame's active child window (as the shell,
// CRDocShellServices, reports it); else null.
CVogDoc* pGetCurrentDoc();

// Makes a document current for its lifetime. A scope created while another is
// active keeps the current document unchanged; each scope restores on
// destruction the value it found.
class CRCurrentDocScope {
 public:
  explicit CRCurrentDocScope(CVogDoc* pDoc);
  ~CRCurrentDocScope();
  CRCurrentDocScope(const CRCurrentDocScope&) = delete;
  CRCurrentDocScope& operator=(const CRCurrentDocScope&) = delete;

 private:
  CVogDoc* m_pPrevious;
};
