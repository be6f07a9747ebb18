// A truss macro: a parametric generator that places a set of trusses on a
// roof surface from a few values. The truss-macro manager's catalogue makes
// the concrete ones; this class is what the manager, the truss-area run and
// the plane macros' guide steps rely on of every one of them. The program's
// catalogue holds no concrete macro yet.
#pragma once

#include "platform/collections.h"
#include "platform/object.h"

class CRRoofSurface;
class CVogDoc;

class CRTrussMacroBas : public CObject {
 public:
  CRTrussMacroBas() = default;
  ~CRTrussMacroBas() override = default;
  CRTrussMacroBas(const CRTrussMacroBas&) = delete;
  CRTrussMacroBas& operator=(const CRTrussMacroBas&) = delete;

  // The catalogue text id of the macro's name: its identity in the remembered
  // choices and the first choices of the program INI.
  virtual int nGetNameId() const = 0;
  // True when the macro can be placed on the roof surface.
  virtual bool bAcceptsSurface(const CRRoofSurface& surface) const = 0;
  // Creates the trusses on the surface given; the number created, 0 when none.
  virtual int nCreate(CObject* pContext) = 0;
  // After a successful create, before the created trusses are collected.
  virtual void vAfterCreate() {}
  // After the created trusses were collected.
  virtual void vFinishCreate() {}
  // Sets the macro's stored settings to the project's defaults.
  virtual void vSetDefaults(CVogDoc* pDoc) = 0;
  // A new truss spacing: the macro writes it into its own entries of the
  // document's truss-macro values.
  virtual void vSetStoredValue(double dValue) = 0;
  // The truss-area run went back over the step in which the macro was offered.
  virtual void vOnStepUndone() {}
  // The truss-area run in which the macro was offered completed.
  virtual void vOnRunCompleted() {}

  // The roof-area type the macro fills (its macro set): the key of the
  // remembered choice and of the INI's first choice.
  int nGetAreaType() const { return m_nSet; }
  // The macro's kind: macros of one kind share their stored values.
  int nGetMacroNumber() const { return m_nKind; }
  bool bGetFirstFlag() const { return m_bFirstFlag; }
  bool bGetSecondFlag() const { return m_bSecondFlag; }
  CVogDoc* pGetDoc() const { return m_pDoc; }

  // The roof surface the macro is placed on.
  void vSetSurface(CRRoofSurface* pSurface) { m_pSurface = pSurface; }
  CRRoofSurface* pGetSurface() const { return m_pSurface; }
  // The trusses the last placement created, without the empty entries.
  void vGetCreatedTrusses(CObArray& out) const;

 protected:
  CRTrussMacroBas(CVogDoc* pDoc, int nKind, int nSet, bool bFirstFlag, bool bSecondFlag)
      : m_nKind(nKind), m_nSet(nSet), m_pDoc(pDoc), m_bFirstFlag(bFirstFlag), m_bSecondFlag(bSecondFlag) {}

  CRRoofSurface* m_pSurface = nullptr;
  // Entries may be null: a truss the macro made and removed again.
  CObArray m_aCreated;
  int m_nKind = 0;
  int m_nSet = 0;
  CVogDoc* m_pDoc = nullptr;
  bool m_bFirstFlag = false;
  bool m_bSecondFlag = false;
};
