// The project the user works on: the shell's notion, for the commands,
// windows and dialogs that act on whatever project is active. The model
// never asks for it (the layer check rejects it there): an object knows its
// own project, and a function of the model is given the one it works on.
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
