#include "marks/find_matching.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/comparators.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "marks/outline_queries.h"
#include "marks/parallel_cut_index.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "truss/truss_small_ops.h"

namespace {

// The design code under which a girder never matches a non-girder.
constexpr short kDesignCodeSA = 15;

using kinds::TrussOf;

}  // namespace

// ---------------------------------------------------------------- the model's inputs

void CRModelMatchInputs::vGetLoadLine(CVogDoc& doc, const CRTruss& truss, CGPointArray& out) {
  if (auto* p = TRService<CRTrussSupportServices>::Get()) p->vGetLoadLine(doc, truss, out, 2);
}

void CRModelMatchInputs::vGetWallCrossings(CVogDoc& doc, const CRTruss& truss, CGPointArray& out) {
  if (auto* p = TRService<CRTrussSupportServices>::Get()) p->vGetWallCrossingsEx(doc, truss, out, 0);
}

void CRModelMatchInputs::vAddEndBearings(CVogDoc& doc, const CRTruss& truss, CGPointArray& supports) {
  truss.vGetBearingPoints(&doc, supports);
}

int CRModelMatchInputs::nGetEndType(const CRTruss& truss, int nEnd) { return ::nGetEndType(truss, nEnd); }

// The match group is the 32-bit value the truss saves from file version 406
// and copies with its definition.
int CRModelMatchInputs::nGetMatchGroup(const CRTruss& truss) { return truss.m_nListRef; }
void CRModelMatchInputs::vSetMatchGroup(CRTruss& truss, int nGroup) { truss.m_nListRef = nGroup; }

// The layout policy number the truss saves from file version 155.
int CRModelMatchInputs::nGetPolicy(const CRTruss& truss) { return truss.m_nSupportOption; }

double CRModelMatchInputs::dRiseOf(CVogDoc& doc, const CRTruss& truss) {
  if (const auto it = m_rises.find(&truss); it != m_rises.end()) return it->second;
  CGPointArray line;
  if (auto* p = TRService<CRTrussSupportServices>::Get()) p->vGetLoadLine(doc, truss, line, 0);
  return m_rises[&truss] = dGetLoadLineRise(line);
}

bool CRModelMatchInputs::bGetStagedRise(CVogDoc& doc, const CRTruss& truss, double& dRise) {
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return false;
  const auto fnRise = [this, &doc](const CRTruss& t) { return dRiseOf(doc, t); };
  // Only the trusses the line across the truss's middle may cut can be its
  // reference: the index offers those, in the list's order.
  if (!m_pCuts || m_pCutsOf != pTrusses) {
    m_pCuts = std::make_shared<CRParallelCutIndex>(*pTrusses);
    m_pCutsOf = pTrusses;
  }
  std::vector<CRTruss*> candidates;
  m_pCuts->vCandidates(truss, candidates);
  const CRTruss* pRef = pFindStagedReferenceAmong(candidates, truss, fnRise);
  if (!pRef) return false;
  dRise = fnRise(*pRef);
  return true;
}

namespace {

bool bMatchParallel(double a, double b) {
  const double d = std::fabs(a - b);
  return d < 0.005 || std::fabs(d - 180) < 0.005 || std::fabs(d - 360) < 0.005;
}

CGPoint pntMatchMid(const CGPoint& a, const CGPoint& b) {
  return CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

}  // namespace

CRTruss* pFindStagedReference(const CObArray& trusses, const CRTruss& truss,
                              const std::function<double(const CRTruss&)>& fnRise) {
  std::vector<CRTruss*> all;
  for (CObject* o : trusses)
    if (CRTruss* c = TrussOf(o)) all.push_back(c);
  return pFindStagedReferenceAmong(all, truss, fnRise);
}

CRTruss* pFindStagedReferenceAmong(const std::vector<CRTruss*>& trusses, const CRTruss& truss,
                                   const std::function<double(const CRTruss&)>& fnRise) {
  if (truss.bIsGirder()) return const_cast<CRTruss*>(&truss);
  const CGPoint m = pntMatchMid(truss.pntGetEnd(0), truss.pntGetEnd(1));
  const double d = truss.dGetAngle() + 90;
  // The parallel trusses the line across the truss's middle cuts, ordered along that line.
  struct Cut {
    CRTruss* pTruss;
    CGPoint pntCut;
    double dKey;
  };
  std::vector<Cut> cuts;
  for (CRTruss* c : trusses) {
    if (!bMatchParallel(c->dGetAngle(), truss.dGetAngle())) continue;
    CGPoint x;
    if (!bCutSegByDir(c->pntGetEnd(0), c->pntGetEnd(1), m, d, x)) continue;
    CGPoint r;
    vRotateAbout(m, c->pntGetEnd(0), -d, r);
    cuts.push_back({c, x, r.x});
  }
  std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.dKey < b.dKey; });
  int nSelf = -1;
  for (size_t i = 0; i < cuts.size(); ++i)
    if (cuts[i].pTruss == &truss) nSelf = static_cast<int>(i);
  if (nSelf < 0) return nullptr;

  const double dRise = fnRise(truss);
  int nGirder = -1;
  double dNearest = 0;
  for (size_t i = 0; i < cuts.size(); ++i) {
    const CRTruss& c = *cuts[i].pTruss;
    if (!c.bIsGirder() || !bIsBeamKind(c) || fnRise(c) > dRise + 5) continue;
    const double dDist = m.dDist2D(cuts[i].pntCut);
    if (nGirder < 0 || dDist < dNearest) {
      nGirder = static_cast<int>(i);
      dNearest = dDist;
    }
  }
  if (nGirder >= 0) {
    // A main truss between them ends the staged set before the girder.
    for (int i = std::min(nGirder, nSelf) + 1; i < std::max(nGirder, nSelf); ++i)
      if (CRTrussKind(cuts[static_cast<size_t>(i)].pTruss).bIs0Sub0()) return nullptr;
    return cuts[static_cast<size_t>(nGirder)].pTruss;
  }

  // The run of neighbours that stand within 1.2 spacings per step of the truss.
  const CGLine outer = truss.lnGetOuterLineOrAxis();
  const double dStep = 1.2 * truss.dGetCC();
  CRTruss* pLowest = nullptr;
  double dLowest = 0;
  for (const int nSide : {-1, 1})
    for (int k = 1;; ++k) {
      const int i = nSelf + nSide * k;
      if (i < 0 || i >= static_cast<int>(cuts.size())) break;
      CRTruss* c = cuts[static_cast<size_t>(i)].pTruss;
      const CGLine line = c->lnGetOuterLineOrAxis();
      if (outer.dDistToLine(pntMatchMid(line.m_pntStart, line.m_pntEnd)) > k * dStep) break;
      const double r = fnRise(*c);
      if (!pLowest || r < dLowest) {
        pLowest = c;
        dLowest = r;
      }
    }
  return pLowest;
}

// ---------------------------------------------------------------- match lists

void CRMatchAr::vRemoveTrusses(const CObArray& trusses) {
  // One look per pair: a confirmation that refuses group after group of a
  // large project walks the pairs once for each.
  const std::unordered_set<const CObject*> listed(trusses.begin(), trusses.end());
  int nKept = 0;
  for (int i = 0; i < GetSize(); ++i)
    if (!listed.contains(GetAt(i).first)) {
      if (nKept != i) ElementAt(nKept) = GetAt(i);
      ++nKept;
    }
  SetSize(nKept);
}

namespace {

// Marks compared with case as CString::Compare compares them: byte for byte
// up to the second text's first null. A text holding a null is compared the
// old way, pair by pair.
bool bMatchTextPlain(const CString& s) { return s.str().find('\0') == std::string::npos; }

}  // namespace

CRMatchGroups::CRMatchGroups(const CRMatchAr& matches) {
  bool bPlain = true;
  for (const auto& [pTruss, sTarget] : matches)
    bPlain = bPlain && bMatchTextPlain(sTarget) && bMatchTextPlain(pTruss->m_sMark);
  if (bPlain) {
    // Groups in the order of their first pair, each pair appended to its
    // group: the pairs are looked up by (target mark, current mark).
    std::unordered_map<std::string, size_t> groupOf;
    for (const auto& [pTruss, sTarget] : matches) {
      std::string sKey = sTarget.str();
      sKey += '\0';
      sKey += pTruss->m_sMark.str();
      const auto [it, bNew] = groupOf.try_emplace(std::move(sKey), m_groups.size());
      if (bNew)
        m_groups.emplace_back(sTarget, std::vector<CRTruss*>{pTruss});
      else
        m_groups[it->second].second.push_back(pTruss);
    }
    return;
  }
  std::vector<bool> taken(static_cast<size_t>(matches.GetSize()), false);
  for (int i = 0; i < matches.GetSize(); ++i) {
    if (taken[static_cast<size_t>(i)]) continue;
    const auto& [pFirst, sTarget] = matches[i];
    std::vector<CRTruss*> group{pFirst};
    for (int j = i + 1; j < matches.GetSize(); ++j) {
      const auto& [pTruss, sMark] = matches[j];
      if (!taken[static_cast<size_t>(j)] && sMark.Compare(sTarget) == 0 &&
          pTruss->m_sMark.Compare(pFirst->m_sMark) == 0) {
        group.push_back(pTruss);
        taken[static_cast<size_t>(j)] = true;
      }
    }
    m_groups.emplace_back(sTarget, std::move(group));
  }
}

void CRMatchGroups::vGetGroup(int i, CObArray& trusses, CString& sMark) const {
  if (i < 0 || i >= nGetCount()) return;
  for (CRTruss* t : m_groups[static_cast<size_t>(i)].second) trusses.Add(t);
  sMark = m_groups[static_cast<size_t>(i)].first;
}

// ---------------------------------------------------------------- the finder

CRFindMatching::CRFindMatching(CVogDoc* pDoc, CRMatchInputs* pInputs) : m_pDoc(pDoc), m_pInputs(pInputs) {
  if (!m_pInputs) {
    m_pOwnInputs = std::make_unique<CRModelMatchInputs>();
    m_pInputs = m_pOwnInputs.get();
  }
  m_comparators.push_back(std::make_unique<CRStdComparator>(pDoc, m_pInputs));
  m_comparators.push_back(std::make_unique<CRMonoComparator>(pDoc, m_pInputs));
  m_comparators.push_back(std::make_unique<CRCeilingComparator>(pDoc, m_pInputs));
  m_comparators.push_back(std::make_unique<CRMainComparator>(pDoc, m_pInputs));
  m_comparators.push_back(std::make_unique<CRMainHipcornerComparator>(pDoc, m_pInputs));
  m_comparators.push_back(std::make_unique<CRStagedHipComparator>(pDoc, m_pInputs));
}

CRFindMatching::~CRFindMatching() = default;

const CRFindMatching::Profiles& CRFindMatching::Prepare(CRTruss* pTruss) {
  const auto it = m_cache.find(pTruss);
  if (it != m_cache.end()) return it->second;
  Profiles& prof = m_cache[pTruss];
  m_pInputs->vGetLoadLine(*m_pDoc, *pTruss, prof.load);
  CGPointArray& sup = prof.supports;
  m_pInputs->vGetWallCrossings(*m_pDoc, *pTruss, sup);
  // With linking on and outer supports only, the first and the last bearing count.
  if (m_pDoc->nGetCommonShort(kCommonShortSharedMarks) != 0 && m_pDoc->nGetCommonShort(kCommonShortIntSup1) != 0 &&
      sup.GetSize() > 4) {
    sup.vSortSegsByX();
    const int n = sup.GetSize();
    CGPointArray outer;
    for (int i : {0, 1, n - 2, n - 1}) outer.Add(sup[i]);
    sup = outer;
  }
  m_pInputs->vAddEndBearings(*m_pDoc, *pTruss, sup);
  return prof;
}

bool CRFindMatching::bMatches(CRTruss& cand, CRTruss& ref) {
  const Profiles& c = Prepare(&cand);
  const Profiles& t = Prepare(&ref);
  // A truss whose load line is unknown has nothing to be compared by: two
  // such trusses are not the same truss just because neither shows a shape.
  if (c.load.IsEmpty() || t.load.IsEmpty()) return false;
  for (auto& pComp : m_comparators) {
    if (!pComp->bAccepts(cand)) continue;
    if (m_pDoc->m_nDesignCode == kDesignCodeSA && cand.bIsGirder() != ref.bIsGirder()) continue;
    if (pComp->bMatch(ref, t.supports, t.load, cand, c.supports, c.load) && pComp->bPreCheck(ref, cand)) return true;
  }
  return false;
}

void CRFindMatching::vFindMatches(const CObArray& candidates, const CObArray& references, CRMatchAr& matches) {
  m_cache.reserve(m_cache.size() + static_cast<size_t>(candidates.GetSize() + references.GetSize()));
  for (CObject* p : candidates)
    if (p) Prepare(TrussOf(p));
  for (CObject* p : references)
    if (p) Prepare(TrussOf(p));
  m_nTests = 0;
  const bool bPlies = m_pDoc->nGetCommonShort(kCommonShortSharedMarks) == 0;

  // The pool, in the candidates' order; a truss leaves it by its flag. Each
  // candidate sits in the bucket of the values every rule needs equal, and
  // within it under the keys of the rules that accept it, so a reference
  // tests only the candidates that could match it.
  struct Entry {
    CRTruss* pTruss;
    bool bIn;
  };
  std::vector<Entry> pool;
  for (CObject* p : candidates)
    if (p) pool.push_back({TrussOf(p), true});
  using Key = std::tuple<int, int, int, int, int>;
  auto KeyOf = [&](CRTruss& t) {
    if (!m_bBucketed) return Key{0, 0, 0, 0, 0};
    return Key{t.m_nMainType, t.m_nSubType, m_pInputs->nGetMatchGroup(t), bPlies ? t.m_nPlies : 0,
               m_cache[&t].supports.GetSize()};
  };
  std::map<Key, std::vector<size_t>> buckets;
  std::unordered_map<std::string, std::vector<size_t>> byMark;
  for (size_t i = 0; i < pool.size(); ++i) {
    buckets[KeyOf(*pool[i].pTruss)].push_back(i);
    byMark[sFolded(pool[i].pTruss->m_sMark)].push_back(i);
  }
  // The references of each mark, in array order.
  std::unordered_map<std::string, CObArray> refsByMark;
  for (CObject* p : references)
    if (p) refsByMark[sFolded(TrussOf(p)->m_sMark)].Add(p);

  // Within a bucket each rule's keys sieve the candidates: a candidate is
  // filed under every key the rules that accept it give, and a reference
  // gathers only the candidates filed under its most selective probe. Lists
  // hold pool indices in ascending order.
  std::unordered_map<std::uint64_t, std::vector<size_t>> sieve;
  if (m_bBucketed) sieve.reserve(pool.size() * 2);
  const auto SieveKey = [](size_t nBucket, size_t nRule, std::uint64_t nKey) {
    std::uint64_t h = nKey ^ (0x9E3779B97F4A7C15ull * (nBucket + 1));
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h ^= 0x94D049BB133111EBull * (nRule + 1);
    return h ^ (h >> 31);
  };
  // Tags of the lists every rule keeps besides its keys.
  constexpr std::uint64_t kSieveAccepted = 0x5EED0001, kSieveKeyless = 0x5EED0002;
  std::map<Key, size_t> bucketIds;
  std::vector<size_t> bucketOf(pool.size(), 0);
  if (m_bBucketed) {
    for (auto& [key, members] : buckets) {
      const size_t nBucket = bucketIds.size();
      bucketIds[key] = nBucket;
      for (size_t i : members) bucketOf[i] = nBucket;
    }
    MatchKeys keys;
    for (size_t i = 0; i < pool.size(); ++i) {
      CRTruss& c = *pool[i].pTruss;
      const Profiles& prof = m_cache[&c];
      if (prof.load.IsEmpty()) continue;  // never matches
      for (size_t k = 0; k < m_comparators.size(); ++k) {
        CRComparator& rule = *m_comparators[k];
        if (!rule.bAccepts(c)) continue;
        sieve[SieveKey(bucketOf[i], k, kSieveAccepted)].push_back(i);
        keys.clear();
        if (!rule.bGetKeys(c, prof.supports, prof.load, keys)) {
          sieve[SieveKey(bucketOf[i], k, kSieveKeyless)].push_back(i);
          continue;
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (std::uint64_t nKey : keys) sieve[SieveKey(bucketOf[i], k, nKey)].push_back(i);
      }
    }
  }
  std::vector<unsigned> seen(pool.size(), 0);
  unsigned nStamp = 0;
  std::vector<size_t> gathered;
  std::vector<MatchKeys> probes;
  // Appends the pool members of a list not gathered yet for this reference;
  // members that left the pool leave the list once they are the greater part of it.
  const auto Gather = [&](std::uint64_t nList) {
    const auto it = sieve.find(nList);
    if (it == sieve.end()) return;
    std::vector<size_t>& list = it->second;
    size_t nDead = 0;
    for (size_t i : list) {
      if (!pool[i].bIn) {
        ++nDead;
        continue;
      }
      if (seen[i] == nStamp) continue;
      seen[i] = nStamp;
      gathered.push_back(i);
    }
    if (nDead * 2 > list.size()) std::erase_if(list, [&](size_t i) { return !pool[i].bIn; });
  };
  const auto ListSize = [&](std::uint64_t nList) {
    const auto it = sieve.find(nList);
    return it == sieve.end() ? size_t{0} : it->second.size();
  };

  CStringArray marks;
  vGetMarks(references, marks);
  vSortStringArray(marks);
  for (const CString& sMark : marks) {
    const std::string sKey = sFolded(sMark);
    const CObArray& group = refsByMark[sKey];
    if (const auto it = byMark.find(sKey); it != byMark.end())
      for (size_t i : it->second) pool[i].bIn = false;
    // Trusses of one mark that disagree on their match group all lose it.
    bool bAllSame = true;
    for (CObject* p : group)
      bAllSame = bAllSame && m_pInputs->nGetMatchGroup(*TrussOf(p)) == m_pInputs->nGetMatchGroup(*TrussOf(group[0]));
    if (!bAllSame)
      for (CObject* p : group) m_pInputs->vSetMatchGroup(*TrussOf(p), 0);

    std::vector<CRTruss*> found;
    for (CObject* pRef : group) {
      CRTruss& t = *TrussOf(pRef);
      const int nGroup = m_pInputs->nGetMatchGroup(t);
      const auto it = buckets.find(KeyOf(t));
      if (it == buckets.end()) continue;
      // The candidates to test, from the pool's end to its start.
      gathered.clear();
      if (!m_bBucketed) {
        for (size_t k = it->second.size(); k-- > 0;)
          if (pool[it->second[k]].bIn) gathered.push_back(it->second[k]);
      } else {
        const Profiles& prof = m_cache[&t];
        if (prof.load.IsEmpty()) continue;  // never matches
        ++nStamp;
        const size_t nBucket = bucketIds[it->first];
        for (size_t k = 0; k < m_comparators.size(); ++k) {
          // A rule that accepts no candidate of the bucket finds nothing.
          if (ListSize(SieveKey(nBucket, k, kSieveAccepted)) == 0) continue;
          probes.clear();
          m_comparators[k]->vGetProbes(t, prof.supports, prof.load, probes);
          if (probes.empty()) {
            Gather(SieveKey(nBucket, k, kSieveAccepted));
            continue;
          }
          const MatchKeys* pBest = nullptr;
          size_t nBest = 0;
          for (const MatchKeys& probe : probes) {
            size_t n = 0;
            for (std::uint64_t nKey : probe) n += ListSize(SieveKey(nBucket, k, nKey));
            if (!pBest || n < nBest) {
              pBest = &probe;
              nBest = n;
            }
          }
          for (std::uint64_t nKey : *pBest) Gather(SieveKey(nBucket, k, nKey));
          Gather(SieveKey(nBucket, k, kSieveKeyless));
        }
        std::sort(gathered.begin(), gathered.end(), std::greater<>());
      }
      for (size_t i : gathered) {
        Entry& e = pool[i];
        if (!e.bIn) continue;
        CRTruss& c = *e.pTruss;
        if (c.m_nMainType != t.m_nMainType || c.m_nSubType != t.m_nSubType) continue;
        if (m_pInputs->nGetMatchGroup(c) != nGroup) continue;
        if (bPlies && c.m_nPlies != t.m_nPlies) continue;
        ++m_nTests;
        if (bMatches(c, t)) {
          found.push_back(&c);
          e.bIn = false;
        }
      }
    }
    for (CRTruss* p : found) matches.Add({p, sMark});
  }
}

void CRFindMatching::vTraceMatches(CStringArray& lines) {
  CRMatchAr matches;
  const CObArray& all = *m_pDoc->pGetTrussAr();
  vFindMatches(all, all, matches);
  for (const auto& [pTruss, sMark] : matches)
    lines.Add(CString::Formatted("%d, %s -> %s", nIndexInTrussArray(&all, pTruss), pTruss->m_sDesignName.c_str(),
                                 sMark.c_str()));
}

void CRFindMatching::vGetMatchedMarks(const CRMatchAr& matches, CStringArray& marks) {
  bool bPlain = true;
  for (const CString& s : marks) bPlain = bPlain && bMatchTextPlain(s);
  for (const auto& [pTruss, sTarget] : matches) bPlain = bPlain && bMatchTextPlain(pTruss->m_sMark);
  if (bPlain) {
    std::unordered_set<std::string> seen;
    for (const CString& s : marks) seen.insert(s.str());
    for (const auto& [pTruss, sTarget] : matches)
      if (seen.insert(pTruss->m_sMark.str()).second) marks.Add(pTruss->m_sMark);
    return;
  }
  for (const auto& [pTruss, sTarget] : matches) {
    bool bFound = false;
    for (const CString& s : marks) bFound = bFound || s.Compare(pTruss->m_sMark) == 0;
    if (!bFound) marks.Add(pTruss->m_sMark);
  }
}

namespace {

// Plain ASCII without nulls: two such texts are alike without case exactly
// when their ASCII lower cases are equal.
bool bMatchAsciiMark(const CString& s) {
  for (const char c : s.str())
    if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string sMatchAsciiLower(const CString& s) {
  std::string out = s.str();
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// The first truss of an array whose mark is a text without case, as
// pFindTrussByMark finds it, kept while the trusses' marks change: the
// indices of the trusses of each plain mark, and those of every other mark
// (compared one by one, in order).
class CFirstTrussOfMark {
 public:
  explicit CFirstTrussOfMark(const CObArray& all) : m_all(all) {
    for (int i = 0; i < all.GetSize(); ++i)
      if (all[i]) {
        m_indices[all[i]].push_back(i);
        vFile(i, true);
      }
  }
  CRTruss* pFind(const CString& sMark) const {
    if (!bMatchAsciiMark(sMark)) return pFindTrussByMark(sMark, m_all);
    int nBest = -1;
    if (const auto it = m_plain.find(sMatchAsciiLower(sMark)); it != m_plain.end() && !it->second.empty())
      nBest = *it->second.begin();
    for (const int i : m_other) {
      if (nBest >= 0 && i >= nBest) break;
      if (TrussAt(i)->m_sMark.CompareNoCase(sMark) == 0) {
        nBest = i;
        break;
      }
    }
    return nBest < 0 ? nullptr : TrussAt(nBest);
  }
  // Around a change of a truss's mark.
  void vLeave(const CRTruss* p) { vFileAll(p, false); }
  void vEnter(const CRTruss* p) { vFileAll(p, true); }

 private:
  CRTruss* TrussAt(int i) const { return static_cast<CRTruss*>(m_all.GetAt(i)); }
  void vFileAll(const CRTruss* p, bool bIn) {
    if (const auto it = m_indices.find(p); it != m_indices.end())
      for (const int i : it->second) vFile(i, bIn);
  }
  void vFile(int i, bool bIn) {
    const CString& sMark = TrussAt(i)->m_sMark;
    std::set<int>& set = bMatchAsciiMark(sMark) ? m_plain[sMatchAsciiLower(sMark)] : m_other;
    if (bIn)
      set.insert(i);
    else
      set.erase(i);
  }
  const CObArray& m_all;
  std::unordered_map<const CObject*, std::vector<int>> m_indices;
  std::unordered_map<std::string, std::set<int>> m_plain;
  std::set<int> m_other;
};

}  // namespace

void CRFindMatching::vApplyMatches(const CRMatchAr& matches) {
  // The target mark's first truss is looked up in an index that follows the
  // marks as they change: walking the project for each match made applying
  // the matches of a large project quadratic.
  CFirstTrussOfMark first(*m_pDoc->pGetTrussAr());
  for (const auto& [pTruss, sTarget] : matches) {
    CRTruss* r = first.pFind(sTarget);
    if (r && r != pTruss) pTruss->vCopyDefinition(r);
    // Ladder counts of the target mark are the new-marks code's to move: the
    // matched truss keeps its own until that lands.
    first.vLeave(pTruss);
    pTruss->iSetMark(sTarget);
    first.vEnter(pTruss);
  }
}

void CRFindMatching::vGetVanishedMarks(CStringArray& marks) {
  const CObArray& all = *m_pDoc->pGetTrussAr();
  for (int i = marks.GetSize() - 1; i >= 0; --i)
    if (bContainsMark(all, marks[i])) marks.RemoveAt(i);
  vSortStringArray(marks);
}
