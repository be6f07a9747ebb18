#include "commands/menu_rules.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/class_codes.h"
#include "model/obarray.h"
#include "model/object.h"
#include "truss/truss.h"

namespace {

// Two normal angles within this many degrees count as the same.
constexpr double kSameNormalAngle = 0.1;

// One object of the class a code stands for: it answers for its whole kind,
// also when no object of the kind is selected (the per-kind items ask so).
// Null for a code of no object class. Kept to the end of the program and
// never destroyed: an object's destructor may reach services gone by then.
const CRObject* pKindOfCode(short nCode) {
  static auto& s_kinds = *new std::map<short, std::unique_ptr<CRObject>>;
  auto it = s_kinds.find(nCode);
  if (it != s_kinds.end()) return it->second.get();
  std::unique_ptr<CRObject> pKind;
  int nCount = 0;
  const CRClassCode* pTable = pGetClassCodeTable(nCount);
  for (int i = 0; i < nCount; ++i) {
    if (pTable[i].m_nCode != nCode) continue;
    if (const CRuntimeClass* pClass = CRuntimeClass::FromName(pTable[i].m_sName.c_str())) {
      std::unique_ptr<CObject> pMade(pClass->CreateObject());
      if (auto* pObject = dynamic_cast<CRObject*>(pMade.get())) {
        pMade.release();
        pKind.reset(pObject);
      }
    }
    break;
  }
  return s_kinds.emplace(nCode, std::move(pKind)).first->second.get();
}

}  // namespace

bool bKindOfCodeOffers(short nCode, UINT nCmd) {
  static const CRObject s_anyKind;
  const CRObject* pKind = pKindOfCode(nCode);
  return (pKind ? pKind : &s_anyKind)->bKindOffers(nCmd);
}

bool bSameNormalAngle(const std::vector<CRObject*>& objects) {
  if (objects.empty()) return true;
  const double dFirst = objects.front()->dGetNormalAngle();
  for (CRObject* p : objects) {
    double d = std::fmod(std::fabs(p->dGetNormalAngle() - dFirst), 360.0);
    if (d > 180.0) d = 360.0 - d;
    if (d > kSameNormalAngle) return false;
  }
  return true;
}

bool bMenuRuleOffered(const CRMenuContext&) { return true; }

bool bMenuRuleOfKind(const CRMenuContext& ctx) { return ctx.bKindOffers(); }

bool CRMenuContext::bOfTrusses() const { return nCode == kClassTruss; }

bool CRMenuContext::bOfBraces() const { return nCode == kClassBrace; }

int CRMenuContext::nSelected() const { return sel.GetSize(); }

bool CRMenuContext::bKindOffers() const { return bKindOfCodeOffers(nCode, nCmd); }

std::vector<CRObject*> CRMenuContext::ObjectsOfKind() const {
  std::vector<CRObject*> objects;
  for (int i = 0; i < sel.GetSize(); ++i)
    if (sel.nGetItemMainCode(i) == nCode) objects.push_back(sel.pGetItem(i));
  return objects;
}

bool CRMenuContext::bAnyOfKind(const std::function<bool(CRObject*)>& fn) const {
  const std::vector<CRObject*> objects = ObjectsOfKind();
  return std::any_of(objects.begin(), objects.end(), fn);
}

bool CRMenuContext::bAnyTruss(const std::function<bool(CRTruss*)>& fn) const {
  return std::any_of(trusses.begin(), trusses.end(), fn);
}

bool CRMenuContext::bEveryTruss(const std::function<bool(CRTruss*)>& fn) const {
  return std::all_of(trusses.begin(), trusses.end(), fn);
}

bool CRMenuContext::bEverySelectedOffers() const {
  for (int i = 0; i < sel.GetSize(); ++i)
    if (!sel.pGetItem(i)->bKindOffers(nCmd)) return false;
  return true;
}

bool CRMenuContext::bOneAllowing() const { return sel.GetSize() == 1 && sel.pGetItem(0)->bAllowCommand(nCmd); }

void CRMenuRules::vAdd(UINT nCmd, FnMenuRule fnRule) { m_rules[nCmd] = std::move(fnRule); }

void CRMenuRules::vAdd(std::initializer_list<UINT> ids, const FnMenuRule& fnRule) {
  for (UINT nCmd : ids) vAdd(nCmd, fnRule);
}

const FnMenuRule* CRMenuRules::pFind(UINT nCmd) const {
  const auto it = m_rules.find(nCmd);
  return it != m_rules.end() && it->second ? &it->second : nullptr;
}

void CRMenuRules::vSetAllKinds(std::initializer_list<UINT> ids, CRAllKinds eAllKinds) {
  for (UINT nCmd : ids) m_allKinds[nCmd] = eAllKinds;
}

CRAllKinds CRMenuRules::eGetAllKinds(UINT nCmd) const {
  const auto it = m_allKinds.find(nCmd);
  return it != m_allKinds.end() ? it->second : CRAllKinds::kEveryKind;
}

// Never destroyed, like the kinds: a rule may be asked while the program ends.
CRMenuRules& GetMenuRules() {
  static auto& s_rules = *new CRMenuRules;
  return s_rules;
}

CRMenuRules& GetTrussItemRules() {
  static auto& s_rules = *new CRMenuRules;
  return s_rules;
}
