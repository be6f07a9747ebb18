/*
 * Works out from load-transfer trees in which order trusses are designed and which designs have to
 * be repeated. vGetDesignOrder grows a tree for each truss, peels the leaves off step by step
 * through CRLoadTransOrder, and reduces the result to one entry per mark. Peeling uses the trees
 * up, so vRepeatPass runs before it, on clones, and the trees are built again for the later check
 * of repeated marks. The work is done on truss pointers; design names are taken when the results
 * are handed out.
 */
#include "wiring/design_order.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "document/vogdoc.h"
#include "exchange/design_job.h"
#include "loads/transfer_tree.h"
#include "marks/link_marks.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "truss/truss.h"

namespace {

using Tree = std::unique_ptr<CRLoadTransTree>;
using Trees = std::vector<Tree>;
using Getter = CString (*)(const CRTruss&);

// The two ways of naming a node: vGetDesignOrder peels by mark, vRepeatPass by design name.
CString sMarkOf(const CRTruss& t) { return t.m_sMark; }
CString sDesignOf(const CRTruss& t) { return t.sGetDesignName(); }

// Ignores case, unlike nLastOfMarkExact: W1 and w1 are one mark here and two there. Both pointers
// must be non-null.
bool bSameMark(const CRTruss* a, const CRTruss* b) { return a->m_sMark.CompareNoCase(b->m_sMark) == 0; }

void vAddUnique(CStringArray& list, const CString& s) {
  for (const CString& e : list)
    if (e.Compare(s) == 0) return;
  list.Add(s);
}

// The tree operations with one way of naming a node's truss.
class CRLoadTransOrder {
 public:
  CRLoadTransOrder(CVogDoc& doc, Getter getter) : m_doc(doc), m_getter(getter) {}

  // Nodes without a truss share the empty name, so DistinctLeaves keeps one of them at most.
  CString sName(const CRLoadTransTree* pNode) const {
    return pNode->pGetTruss() ? m_getter(*pNode->pGetTruss()) : CString();
  }

  // The pointers are borrowed from the trees and must not be used after their node has been
  // removed.
  static std::vector<const CRLoadTransTree*> Leaves(const Trees& trees) {
    std::vector<const CRLoadTransTree*> out;
    for (const Tree& t : trees) t->vCollectLeaves(out);
    return out;
  }

  // The first leaf of each name (names compared exactly).
  std::vector<const CRLoadTransTree*> DistinctLeaves(const Trees& trees) const {
    std::vector<const CRLoadTransTree*> out;
    std::vector<CString> seen;
    for (const CRLoadTransTree* p : Leaves(trees)) {
      const CString s = sName(p);
      if (std::any_of(seen.begin(), seen.end(), [&](const CString& e) { return e.Compare(s) == 0; })) continue;
      seen.push_back(s);
      out.push_back(p);
    }
    return out;
  }

  // The leaves are gathered before anything is removed. A parent that becomes a leaf through a
  // removal is therefore not looked at in this call, even if it has the same name; it waits for
  // the next one.
  bool bRemoveLeavesNamed(Trees& trees, const CString& sName_) const {
    bool bRemoved = false;
    for (const CRLoadTransTree* p : Leaves(trees)) {
      if (sName(p).CompareNoCase(sName_) != 0) continue;
      bRemoved = true;
      // A leaf that is also the root is a whole tree, so its owning entry in trees has to go; it
      // has no parent to detach from.
      if (p->bIsRoot()) {
        trees.erase(std::remove_if(trees.begin(), trees.end(), [p](const Tree& t) { return t.get() == p; }),
                    trees.end());
      } else {
        // The node is ours: the trees are owned here, the leaves only read.
        const_cast<CRLoadTransTree*>(p)->vDetach();
      }
    }
    return bRemoved;
  }

  static bool bIsInnerName(const Trees& trees, const CString& sDesignName) {
    return std::any_of(trees.begin(), trees.end(), [&](const Tree& t) { return t->bCarriesDesign(sDesignName); });
  }

  static bool bLeafOrRepeat(const Trees& trees, const CString& sMark) {
    return std::any_of(trees.begin(), trees.end(), [&](const Tree& t) { return t->bMarkRepeats(sMark); });
  }

  // One step of peeling the leaves off; true when something was removed.
  bool bPeel(Trees& trees, bool bTakeInLoop, std::vector<CRTruss*>& out) const {
    const std::vector<const CRLoadTransTree*> distinct = DistinctLeaves(trees);
    // Trusses are kept rather than nodes, because the removals below can destroy the nodes that
    // distinct points to.
    std::vector<CRTruss*> free;
    for (const CRLoadTransTree* p : distinct)
      if (CRTruss* t = p->pGetTruss(); t && !bIsInnerName(trees, t->sGetDesignName())) free.push_back(t);
    // A leaf is free when its design is not an inner name of any tree. With the trees A holding B,
    // and B alone, B is put out first and cut from both trees; that leaves A as a leaf, so the
    // next step puts out A.
    if (!free.empty()) {
      out.insert(out.end(), free.begin(), free.end());
      bool bRemoved = false;
      // The call stands left of the || so that it runs for every truss, also once bRemoved is
      // true.
      for (const CRTruss* t : free) bRemoved = bRemoveLeavesNamed(trees, m_getter(*t)) || bRemoved;
      return bRemoved;
    }
    // A loop of load transfer: the first leaf whose mark ends the loop decides.
    for (const CRLoadTransTree* p : distinct) {
      if (!p->pGetTruss()) continue;
      const CString sMark = p->pGetTruss()->m_sMark;
      if (!bLeafOrRepeat(trees, sMark)) continue;
      // The truss is looked up before the removal, while the leaf that names it still exists.
      CRTruss* pTaken = nullptr;
      for (const CRLoadTransTree* q : Leaves(trees))
        if (q->pGetTruss() && q->pGetTruss()->m_sMark.CompareNoCase(sMark) == 0) {
          pTaken = q->pGetTruss();
          break;
        }
      const bool bRemoved = bRemoveLeavesNamed(trees, sMark);
      // With bTakeInLoop off the leaf is cut without being put out, which merely opens the loop;
      // its truss can still come out later from a node further up.
      if (bTakeInLoop && pTaken) out.push_back(pTaken);
      return bRemoved;
    }
    return false;
  }

  // This ends because each step that answers true has removed at least one node. Trees can be left
  // over when no leaf is free and none ends a loop.
  void vPeelAll(Trees& trees, bool bTakeInLoop, std::vector<CRTruss*>& out) const {
    while (bPeel(trees, bTakeInLoop, out)) {
    }
  }

  // Leaves the design program has designed with their loads go, by mark.
  bool bRemoveFinished(Trees& trees) const {
    std::vector<CRTruss*> finished;
    for (const CRLoadTransTree* p : DistinctLeaves(trees))
      if (p->pGetTruss() && nGetLoadTransOk(m_doc, *p->pGetTruss()) == 1) finished.push_back(p->pGetTruss());
    bool bRemoved = false;
    for (const CRTruss* t : finished) bRemoved = bRemoveLeavesNamed(trees, t->m_sMark) || bRemoved;
    return bRemoved;
  }

 private:
  CVogDoc& m_doc;
  Getter m_getter;
};

// Answers the list's size for a mark that is absent, so absent marks rank behind all present ones
// when vRepeatPass looks for the earliest.
size_t nMarkPosition(const std::vector<CRTruss*>& list, const CRTruss* t) {
  for (size_t i = 0; i < list.size(); ++i)
    if (bSameMark(list[i], t)) return i;
  return list.size();
}

int nMarkCount(const std::vector<CRTruss*>& list, const CRTruss* t) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [t](const CRTruss* p) { return bSameMark(p, t); }));
}

// The trusses to design again because loads go round through them.
void vRepeatPass(CVogDoc& doc, const Trees& trees, CStringArray& repeat) {
  // A path runs from a node carrying its root's mark up to the root.
  std::vector<std::vector<CRTruss*>> paths;
  for (const Tree& tree : trees) {
    std::vector<const CRLoadTransTree*> nodes;
    tree->vCollectByMark(tree->sGetMark(), nodes);
    for (const CRLoadTransTree* n : nodes) {
      // For a tree T1 holding T2 holding T1 again, the inner T1 gives the path T1, T2, T1. A path
      // of the root alone has one entry and is dropped by the size test further down.
      std::vector<CRTruss*> path;
      for (const CRLoadTransTree* p = n; p; p = p->pGetParent()) path.push_back(p->pGetTruss());
      paths.push_back(std::move(path));
    }
  }
  // Each path gets its own clone of the tree, so the caller's trees stay whole for its own
  // peeling.
  Trees copies;
  for (const std::vector<CRTruss*>& path : paths)
    for (const Tree& tree : trees)
      if (tree->pGetTruss() == path.front()) {
        copies.push_back(tree->pClone());
        break;
      }
  const CRLoadTransOrder byDesign(doc, sDesignOf);
  // Repeated because each removal can turn a parent into a leaf that is finished too.
  while (byDesign.bRemoveFinished(copies)) {
  }
  std::vector<CRTruss*> taken;
  byDesign.vPeelAll(copies, true, taken);
  // Holds each design once, at its first place in taken; the loops below append further entries.
  std::vector<CRTruss*> list;
  for (CRTruss* t : taken)
    if (std::none_of(list.begin(), list.end(),
                     [t](const CRTruss* p) { return p->sGetDesignName().CompareNoCase(t->sGetDesignName()) == 0; }))
      list.push_back(t);

  // Paths of the same start merge: what a later path adds before their common tail.
  for (size_t i = 0; i < paths.size(); ++i)
    for (size_t k = paths.size(); k-- > i + 1;) {
      // Example: pi is A B C A and pk is A D C A. Without its start pk leaves D C A; the common
      // tail C A is stripped, D remains and j stands on B. D goes in behind B, giving A B D C A,
      // and pk is erased. Counting k down keeps the indexes still to be visited valid, and erasing
      // behind i leaves the reference pi valid.
      std::vector<CRTruss*>& pi = paths[i];
      const std::vector<CRTruss*>& pk = paths[k];
      if (pi.empty() || pk.empty() || !bSameMark(pi.front(), pk.front())) continue;
      std::vector<CRTruss*> rest(pk.begin() + 1, pk.end());
      std::ptrdiff_t j = static_cast<std::ptrdiff_t>(pi.size()) - 1;
      while (!rest.empty() && j >= 0 && bSameMark(rest.back(), pi[static_cast<size_t>(j)])) {
        rest.pop_back();
        --j;
      }
      // A path that adds nothing, or whose comparison used up all of pi, is not merged and stays a
      // path of its own.
      if (rest.empty() || j < 0) continue;
      pi.insert(pi.begin() + j + 1, rest.begin(), rest.end());
      paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(k));
    }

  for (const std::vector<CRTruss*>& path : paths) {
    // Only closed paths count: the same truss object at both ends, not just the same mark.
    if (path.size() < 2 || path.front() != path.back()) continue;
    // A loop in which no truss has the value 0 needs no repeat; a missing entry reads as 0 too.
    if (std::none_of(path.begin(), path.end(), [&doc](const CRTruss* t) { return nGetLoadTransOk(doc, *t) == 0; }))
      continue;
    // The start is left out as it equals the end, so A B D C A becomes B D C A.
    std::vector<CRTruss*> loop(path.begin() + 1, path.end());
    // The loop is turned to begin with the truss whose mark stands earliest in list; when none is
    // listed, it stays as it is.
    size_t nBest = 0;
    for (size_t i = 1; i < loop.size(); ++i)
      if (nMarkPosition(list, loop[i]) < nMarkPosition(list, loop[nBest])) nBest = i;
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(nBest), loop.end());
    // With list A and loop A B, the first round appends B and the second A and B, giving A B A B.
    // A mark is not put directly behind itself, and one that stands twice is not appended again,
    // which ends the rounds.
    for (bool bAppended = true; bAppended;) {
      bAppended = false;
      for (CRTruss* t : loop)
        if (list.empty() || (nMarkCount(list, t) <= 1 && !bSameMark(list.back(), t))) {
          list.push_back(t);
          bAppended = true;
        }
    }
  }
  // Duplicates stay, so A B A B goes out as four names.
  for (const CRTruss* t : list) repeat.Add(t->sGetDesignName());
}

std::ptrdiff_t nLastOfMarkExact(const std::vector<CRTruss*>& list, const CString& sMark) {
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(list.size()) - 1; i >= 0; --i)
    if (list[static_cast<size_t>(i)]->m_sMark.Compare(sMark) == 0) return i;
  return -1;
}

class CRDesignOrderFromMarks final : public CRDesignOrderServices {
 public:
  // The :: is essential here: an unqualified call would match this member and recurse without end.
  void vGetDesignOrder(CVogDoc& doc, std::vector<CRTruss*>& trusses, CStringArray& order,
                       CStringArray& repeat) override {
    ::vGetDesignOrder(doc, trusses, order, repeat);
  }
};

}  // namespace

// An empty path answers 0, the same as a missing entry. Callers test for 1 and for 0, so any other
// value counts as neither.
int nGetLoadTransOk(CVogDoc& doc, const CRTruss& truss) {
  const CString sPath = truss.sGetKbiPath(&doc);
  return sPath.IsEmpty() ? 0 : nGetIniInt("Load_Trans", "OK", 0, sPath.c_str());
}

void vGetDesignOrder(CVogDoc& doc, std::vector<CRTruss*>& trusses, CStringArray& order, CStringArray& repeat) {
  if (trusses.empty()) return;
  if (CRTrussLinks* pLinks = doc.pGetTrussLinks(); pLinks && doc.nGetCommonShort(kCommonShortSharedMarks) != 0) {
    // The loop runs over a copy because variants are appended to trusses, which would invalidate
    // its iterators. The caller's vector grows by these variants.
    const std::vector<CRTruss*> asked = trusses;
    for (CRTruss* t : asked) {
      CObArray variants;
      vGetVariantTrusses(doc, *pLinks, *t, variants, false);
      for (CObject* p : variants)
        if (auto* v = dynamic_cast<CRTruss*>(p); v && std::find(trusses.begin(), trusses.end(), v) == trusses.end())
          trusses.push_back(v);
    }
  }
  // The index covers every truss of the document, so the trees can bring in trusses nobody asked
  // for.
  CObArray all;
  if (CRTrussAr* pAll = doc.pGetTrussAr()) all.Append(*pAll);
  const CRTransferTargets targets = CRTransferTargets::InTrusses();
  const CRTransferIndex index(all, targets);
  const auto vBuild = [&](Trees& trees) {
    for (CRTruss* t : trusses) {
      auto pTree = std::make_unique<CRLoadTransTree>(t);
      vGrowTree(*pTree, index);
      trees.push_back(std::move(pTree));
    }
  };
  Trees trees;
  vBuild(trees);
  CStringArray again;
  // Has to come before the peeling below, which takes the trees apart.
  vRepeatPass(doc, trees, again);

  const CRLoadTransOrder byMark(doc, sMarkOf);
  std::vector<CRTruss*> o;
  byMark.vPeelAll(trees, false, o);

  // Trusses the trees pulled in that were not asked for: the last of each design.
  std::vector<CRTruss*> pulled;
  // Going backwards keeps the remaining indexes valid after an erase, and inserting at the front
  // restores the order of o.
  for (size_t i = o.size(); i-- > 0;) {
    CRTruss* t = o[i];
    if (std::any_of(trusses.begin(), trusses.end(), [t](const CRTruss* r) { return bSameMark(r, t); })) continue;
    o.erase(o.begin() + static_cast<std::ptrdiff_t>(i));
    if (std::none_of(pulled.begin(), pulled.end(),
                     [t](const CRTruss* p) { return p->sGetDesignName().CompareNoCase(t->sGetDesignName()) == 0; }))
      pulled.insert(pulled.begin(), t);
  }

  // vCollectCarriers needs whole trees, and the peeling has cut the earlier ones.
  vBuild(trees);
  // A mark designed twice: the earlier design counts again unless a carrier
  // of the mark comes between the two.
  for (size_t i = 0; i < o.size(); ++i) {
    const CString sMark = o[i]->m_sMark;
    // With o as A, C, A, the first A has i = 0 and j = 2. If C carries A, its position 1 lies
    // between them and A is not repeated; otherwise its design goes into again.
    const std::ptrdiff_t j = nLastOfMarkExact(o, sMark);
    if (j <= static_cast<std::ptrdiff_t>(i)) continue;
    std::vector<CRTruss*> carriers;
    for (const Tree& tree : trees) tree->vCollectCarriers(sMark, carriers);
    const bool bBetween = std::any_of(carriers.begin(), carriers.end(), [&](const CRTruss* c) {
      const std::ptrdiff_t k = nLastOfMarkExact(o, c->m_sMark);
      return k > static_cast<std::ptrdiff_t>(i) && k < j;
    });
    if (!bBetween) vAddUnique(again, o[i]->sGetDesignName());
  }
  // The last truss of each mark stays.
  for (size_t i = o.size(); i-- > 0;)
    for (size_t k = i + 1; k < o.size(); ++k)
      if (bSameMark(o[i], o[k])) {
        // The break is needed because o[i] is now the following entry, which has been handled
        // already. A, C, A becomes C, A.
        o.erase(o.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  // Trusses pulled in are not part of the order; they are reported for repeating unless their load
  // transfer reads 1.
  for (const CRTruss* t : pulled)
    if (nGetLoadTransOk(doc, *t) != 1) vAddUnique(again, t->sGetDesignName());
  for (size_t i = o.size(); i-- > 1;)
    if (o[i]->m_sMark.Compare(o[i - 1]->m_sMark) == 0) o.erase(o.begin() + static_cast<std::ptrdiff_t>(i));

  for (const CRTruss* t : o) order.Add(t->sGetDesignName());
  for (const CString& s : again) repeat.Add(s);
}

void vGetDesignDependents(CVogDoc& doc, const std::vector<CRTruss*>& trusses, CStringArray& dependents) {
  if (trusses.empty()) return;
  // A copy, because vGetDesignOrder may append variants to the vector it is given. The order
  // itself is discarded.
  std::vector<CRTruss*> list = trusses;
  CStringArray order;
  vGetDesignOrder(doc, list, order, dependents);
}

void vInstallDesignOrderServices() { ProvideService<CRDesignOrderServices, CRDesignOrderFromMarks>(); }
