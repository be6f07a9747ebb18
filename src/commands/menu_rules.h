// Each command of the object menus answers for itself whether the selection
// lets it act: a rule registered beside the command, asked by the context
// menus with the kind of the selected objects they ask for. The commands
// library adds its own commands' rules; the libraries above it add theirs
// when the program is wired (src/wiring/program/object_menu_rules.cpp).
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "commands/command_table.h"
#include "platform/types.h"

class CRObject;
class CRSelAr;
class CRTruss;
class CVogDoc;

// What the kind classifier asks of objects whose libraries or queries are not
// built yet. Each answers false (or 0) until the library that owns it installs
// its answer; the waiting part is named beside each.
struct CRMenuQueries {
  // Braces: collects a truss it crosses (CRBrace::bCollectCrossedTrusses).
  std::function<bool(CRObject*)> bBraceCollectsTrusses;
  // Trusses: the drawing file exists (CRTruss::sGetPdfPath).
  std::function<bool(CRTruss*)> bTrussHasDrawing;
  // Trusses: clearance value above the real common setting 58 (CRTruss::bGetClearance).
  std::function<bool(CRTruss*, CVogDoc*)> bTrussClearanceAbove;
  // Trusses: design status above 0 and its value (CRTruss::bHasDesignStatus).
  std::function<int(CRTruss*)> nTrussDesignStatus;
  // Trusses: the toggle value of command 33376 (CRTruss::nGetToggleValue).
  std::function<int(CRTruss*)> nTrussToggleValue;
  // The selected trusses hold a run with uneven spacing (CRRunSet, lnGetOuterLine).
  std::function<bool(const std::vector<CRTruss*>&)> bAnyRunUneven;
  // Intermediate beams can be added: the valley-run set holds a run (CRRunSet).
  std::function<bool(const std::vector<CRTruss*>&)> bHasValleyRun;
  // The truss list of the active window has exactly one selected row (list forms).
  std::function<bool()> bListHasOneRow;
  // The marks from the first selected truss's number upward can be lowered (bCanShiftMarks).
  std::function<bool(CRTruss*)> bCanShiftMarks;
  // Draw order of a kind: kept at all; all drawn last; all drawn first.
  std::function<bool(short)> bHasDrawOrder;
  std::function<bool(short, const CRSelAr&)> bAllDrawnLast;
  std::function<bool(short, const CRSelAr&)> bAllDrawnFirst;
  // Cassettes: some selected truss is not held by the cassette's truss list.
  std::function<bool(CRObject*, const std::vector<CRTruss*>&)> bCassetteMissesTruss;
  // Load areas: loads trusses and loaded differs from excluded; has excluded trusses.
  std::function<bool(CRObject*)> bLoadAreaCanExclude;
  std::function<bool(CRObject*)> bLoadAreaHasExcluded;
  // The line kinds that the row and stretch commands take as they take trusses.
  std::function<bool(short)> bIsLineKind;
  // The main frame's layer tool bar is visible.
  std::function<bool()> bLayerBarVisible;
  // The project's time cases (the whitespace menu).
  std::function<int(CVogDoc*)> nTimeCases;
  // How a command's item shows in the main menu now (the main frame answers):
  // the context menus grey what the main menu greys, with its reason. Until
  // it is installed every item shows enabled.
  std::function<CRItemState(UINT)> itemState;
};
CRMenuQueries& GetMenuQueries();

// What a command's rule is asked with: the command, the class code of the
// selected objects it is asked for, the selection, the selected trusses (when
// trusses are asked for), the project and the menus' queries.
struct CRMenuContext {
  UINT nCmd = 0;
  short nCode = 0;
  const CRSelAr& sel;
  const std::vector<CRTruss*>& trusses;
  CVogDoc* pDoc = nullptr;
  const CRMenuQueries& queries;

  bool bOfTrusses() const;
  bool bOfBraces() const;
  int nSelected() const;
  // The kind's own answer for the command (CRObject::bKindOffers).
  bool bKindOffers() const;
  // The selected objects of the kind asked for.
  std::vector<CRObject*> ObjectsOfKind() const;
  bool bAnyOfKind(const std::function<bool(CRObject*)>& fn) const;
  bool bAnyTruss(const std::function<bool(CRTruss*)>& fn) const;
  bool bEveryTruss(const std::function<bool(CRTruss*)>& fn) const;
  // Every selected object's kind offers the command.
  bool bEverySelectedOffers() const;
  // Exactly one object is selected, and it allows the command.
  bool bOneAllowing() const;
};

// A query of the menus asked by a rule: an answer not installed is no.
template <class F, class... Args>
bool bAskMenuQuery(const std::function<F>& fn, Args&&... args) {
  return fn ? static_cast<bool>(fn(std::forward<Args>(args)...)) : false;
}

using FnMenuRule = std::function<bool(const CRMenuContext& ctx)>;

// How the "all kinds" item of a mixed selection's submenu answers for a
// command: as every selected kind answers (group marks aside), as any one
// does, always, never, or when every selected object lies along one angle.
enum class CRAllKinds { kEveryKind, kAnyKind, kAlways, kNever, kSameAngle };

// The rules by command id. A command with no rule is not offered.
class CRMenuRules {
 public:
  // A second rule for an id replaces the first (wiring twice changes nothing).
  void vAdd(UINT nCmd, FnMenuRule fnRule);
  void vAdd(std::initializer_list<UINT> ids, const FnMenuRule& fnRule);
  const FnMenuRule* pFind(UINT nCmd) const;
  // The answer of the "all kinds" item; every kind until a command says otherwise.
  void vSetAllKinds(std::initializer_list<UINT> ids, CRAllKinds eAllKinds);
  CRAllKinds eGetAllKinds(UINT nCmd) const;

 private:
  std::map<UINT, FnMenuRule> m_rules;
  std::map<UINT, CRAllKinds> m_allKinds;
};

// The program's rules: the command engine adds its own commands' rules when
// it is made, the libraries above add theirs when the program is wired.
CRMenuRules& GetMenuRules();
// The rules of the design commands in the truss submenu of a mixed selection,
// asked with the selected trusses; there a command with no rule is offered.
CRMenuRules& GetTrussItemRules();

// The answer of a command offered whenever the generic checks let it through.
bool bMenuRuleOffered(const CRMenuContext& ctx);
// The answer of a command whose kind of object alone decides.
bool bMenuRuleOfKind(const CRMenuContext& ctx);
// The answer of a kind of object for a command, asked by its class code (also
// when no object of the kind is selected); a code of no class answers as any object.
bool bKindOfCodeOffers(short nCode, UINT nCmd);
// All normal angles within a tenth of a degree of the first, across the 360 wrap.
bool bSameNormalAngle(const std::vector<CRObject*>& objects);
