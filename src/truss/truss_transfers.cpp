// The transfer members of a truss's load container: the upkeep of the
// automatic and manual transfer lists when trusses move, turn, are copied or
// removed, and the small queries the load transfer asks of them.
#include <algorithm>

#include "geometry/plane.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

namespace {

// Removes the matching entries and keeps the others in their order. Positions behind a removed
// entry shift, so an index taken earlier, such as one from nFindManual, no longer holds.
template <class Pred>
void vEraseIf(std::vector<CRTransferData>& v, Pred pred) {
  v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

}  // namespace

// True tells the caller that the cases changed. A forced call stores them and returns false even
// when they differ. The comparison minds the order: {1, 2} after {2, 1} counts as a change.
bool CRTrussLoads::bSetTimeCases(bool bForce, const std::vector<unsigned>& cases) {
  if (bForce) {
    m_aTimeCases = cases;
    return false;
  }
  if (m_aTimeCases == cases) return false;
  m_aTimeCases = cases;
  return true;
}

void CRTrussLoads::vMoveTransfers(double dx, double dy) {
  for (auto* pList : {&m_aIncoming, &m_aManual})
    for (CRTransferData& t : *pList) {
      t.m_pntTransfer.x += dx;
      t.m_pntTransfer.y += dy;
    }
}

void CRTrussLoads::vRotateTransfers(const CGPoint& centre, double dAngle) {
  for (auto* pList : {&m_aIncoming, &m_aManual})
    for (CRTransferData& t : *pList) {
      // The turned point goes to a separate variable, so the source is not overwritten while the
      // rotation may still read it.
      CGPoint out;
      vRotateAbout(centre, t.m_pntTransfer, dAngle, out);
      t.m_pntTransfer = out;
    }
}

// Points the references of a copied truss at the copies, matching the arrays by index. With
// originals A, B and copies A2, B2, a manual transfer to B then names B2, while one to C, which
// was not copied, is dropped. An end support without a copy becomes null.
void CRTrussLoads::vReplaceRefs(const CObArray& originals, const CObArray& copies) {
  const auto copyOf = [&](const CRTruss* p) -> CRTruss* {
    for (int i = 0; i < originals.GetSize() && i < copies.GetSize(); ++i)
      if (originals.GetAt(i) == p) return dynamic_cast<CRTruss*>(copies.GetAt(i));
    return nullptr;
  };
  for (int n = 0; n < 2; ++n)
    if (m_pEndSupport[n]) m_pEndSupport[n] = copyOf(m_pEndSupport[n]);
  std::vector<CRTransferData> kept;
  for (const CRTransferData& t : m_aManual) {
    // An entry that names no receiver has nothing to replace and is kept as it is.
    if (!t.m_pTruss) {
      kept.push_back(t);
      continue;
    }
    if (CRTruss* pCopy = copyOf(t.m_pTruss)) {
      kept.push_back(t);
      kept.back().m_pTruss = pCopy;
    }
  }
  m_aManual = std::move(kept);
}

// The manual list m_aManual is left alone; m_aManualIn, the manual transfers coming in, is emptied
// along with the automatic lists.
void CRTrussLoads::vClearAutomatic() {
  m_aTargets.clear();
  m_aIncoming.clear();
  m_aManualIn.clear();
  m_aOpenSupports.clear();
}

void CRTrussLoads::vForgetTruss(const CRTruss* pTruss) {
  // Entries may hold a null truss, so a null argument would match and erase all of those; it is
  // turned away first.
  if (!pTruss) return;
  vRemoveManualTo(pTruss);
  vEraseIf(m_aIncoming, [&](const CRTransferData& t) { return t.m_pTruss == pTruss; });
  vEraseIf(m_aManualIn, [&](const CRTransferData& t) { return t.m_pTruss == pTruss; });
  m_aTargets.erase(
      std::remove_if(m_aTargets.begin(), m_aTargets.end(), [&](const auto& p) { return p.first == pTruss; }),
      m_aTargets.end());
}

void CRTrussLoads::vRemoveManualTo(const CRTruss* pTruss) {
  if (!pTruss) return;
  vEraseIf(m_aManual, [&](const CRTransferData& t) { return t.m_pTruss == pTruss; });
}

void CRTrussLoads::vRemoveManual(int nSupport) {
  vEraseIf(m_aManual, [&](const CRTransferData& t) { return t.m_nSupport == nSupport; });
}

// Gives the first match, or -1 when the support has no manual entry.
int CRTrussLoads::nFindManual(int nSupport) const {
  for (size_t i = 0; i < m_aManual.size(); ++i)
    if (m_aManual[i].m_nSupport == nSupport) return static_cast<int>(i);
  return -1;
}

// Support and source must both match, so another truss's transfer with the same support number
// stays.
void CRTrussLoads::vRemoveIncoming(int nSupport, const CRTruss* pSource) {
  vEraseIf(m_aIncoming, [&](const CRTransferData& t) { return t.m_nSupport == nSupport && t.m_pTruss == pSource; });
}

void CRTrussLoads::vRemoveOpen(unsigned nSupport) {
  m_aOpenSupports.erase(std::remove(m_aOpenSupports.begin(), m_aOpenSupports.end(), nSupport), m_aOpenSupports.end());
}

bool CRTrussLoads::bIsOpen(unsigned nSupport) const {
  return std::find(m_aOpenSupports.begin(), m_aOpenSupports.end(), nSupport) != m_aOpenSupports.end();
}

void CRTrussLoads::vAppendTransfers(std::vector<CRTransferData>& out) const {
  out.insert(out.end(), m_aIncoming.begin(), m_aIncoming.end());
  out.insert(out.end(), m_aManualIn.begin(), m_aManualIn.end());
}

// A null argument finds the entries that name no receiver, whereas bHasManual counts just those
// that name one.
bool CRTrussLoads::bHasManualTo(const CRTruss* pTruss) const {
  return std::any_of(m_aManual.begin(), m_aManual.end(), [&](const CRTransferData& t) { return t.m_pTruss == pTruss; });
}

bool CRTrussLoads::bHasIncomingFrom(const CRTruss* pTruss) const {
  return std::any_of(m_aIncoming.begin(), m_aIncoming.end(),
                     [&](const CRTransferData& t) { return t.m_pTruss == pTruss; });
}

bool CRTrussLoads::bHasIncoming() const {
  return std::any_of(m_aIncoming.begin(), m_aIncoming.end(), [](const CRTransferData& t) { return t.m_pTruss; });
}

bool CRTrussLoads::bHasManual() const {
  return std::any_of(m_aManual.begin(), m_aManual.end(), [](const CRTransferData& t) { return t.m_pTruss; });
}

// Appends in the same order as vAppendTransfers, automatic before manual, so the distances line up
// with the transfers listed there. The return value counts only what was added: 3 values already
// in out and 2 new ones give 2.
int CRTrussLoads::nFillDistances(const CGPoint& start, std::vector<double>& out) const {
  const size_t n0 = out.size();
  for (const auto* pList : {&m_aIncoming, &m_aManualIn})
    for (const CRTransferData& t : *pList) out.push_back(start.dDist2D(t.m_pntTransfer));
  return static_cast<int>(out.size() - n0);
}

// Called on the loads that receive. Each automatic entry from the source leaves this list and
// becomes a manual entry in the source's own list, aimed at pReceiver with support and point
// unchanged. If the source has no loads, nothing is moved.
void CRTrussLoads::vMakeManual(CRTruss& source, CRTruss* pReceiver) {
  CRTrussLoads* pSource = source.pGetLoads();
  if (!pSource) return;
  std::vector<CRTransferData> kept;
  for (const CRTransferData& t : m_aIncoming) {
    if (t.m_pTruss != &source) {
      kept.push_back(t);
      continue;
    }
    // One manual entry per support: a new one replaces the old.
    pSource->vRemoveManual(t.m_nSupport);
    pSource->m_aManual.emplace_back(t.m_nSupport, pReceiver, t.m_pntTransfer);
  }
  // The list is replaced only after the loop, since the loop is still reading it.
  m_aIncoming = std::move(kept);
}

// Manual transfers are counted in the source's list and automatic ones in the receiver's, so 2
// manual and 1 automatic give 3. A null truss gives 0.
int nCountTransfersBetween(const CRTruss* pSource, const CRTruss* pReceiver) {
  int n = 0;
  if (pSource && pReceiver && pSource->pGetLoads())
    for (const CRTransferData& t : pSource->pGetLoads()->m_aManual) n += t.m_pTruss == pReceiver ? 1 : 0;
  if (pSource && pReceiver && pReceiver->pGetLoads())
    for (const CRTransferData& t : pReceiver->pGetLoads()->m_aIncoming) n += t.m_pTruss == pSource ? 1 : 0;
  return n;
}

void CRTruss::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  CRObject::vReplaceRefs(pOld, pNew);
  if (m_pLoads && pOld && pNew) m_pLoads->vReplaceRefs(*pOld, *pNew);
}

bool CRTruss::bIsTransferFree(const CObArray& trusses) const {
  // The loads that reach a truss are its automatic and its manual incoming
  // transfers; each names its source.
  const auto bReceivesFrom = [](const CRTrussLoads& loads, const auto& pred) {
    return std::any_of(loads.m_aIncoming.begin(), loads.m_aIncoming.end(), pred) ||
           std::any_of(loads.m_aManualIn.begin(), loads.m_aManualIn.end(), pred);
  };
  // The truss must not receive from any truss; the loop below then checks that no other truss in
  // the list names it as a source. Either finding is enough for false.
  if (bReceivesFrom(*m_pLoads, [](const CRTransferData& t) { return t.m_pTruss != nullptr; })) return false;
  for (CObject* p : trusses) {
    const auto* other = dynamic_cast<const CRTruss*>(p);
    if (!other || other == this || !other->m_pLoads) continue;
    if (bReceivesFrom(*other->m_pLoads, [this](const CRTransferData& t) { return t.m_pTruss == this; })) return false;
  }
  return true;
}
