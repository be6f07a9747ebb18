#include "truss/truss_plan_print.h"

#include <typeinfo>

#include "model/display_items.h"
#include "model/obarray.h"
#include "model/print_color.h"
#include "model/show_mode.h"
#include "truss/basic_truss.h"
#include "truss/chord.h"
#include "truss/strongback_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"

namespace {

void vPrintPoint(CRPlanFingerprint& print, const CGPoint& p) {
  print.vAdd(p.x);
  print.vAdd(p.y);
  print.vAdd(p.z);
}

void vPrintText(CRPlanFingerprint& print, const CString& s) { print.vAddBytes(s.str().data(), s.str().size()); }

}  // namespace

bool bAddTrussPlanFingerprint(const CRTruss& t, const CRShowMode& show, CRPlanFingerprint& print) {
  const bool bDesigned = t.m_nDesignStatus > 0;
  // A designed truss reads its members and supports from the design files
  // when it holds none: what it draws then depends on files, not on itself.
  if (bDesigned && (t.m_aChords.empty() || !t.m_bSupportsRead)) return false;
  print.vAdd(t.pGetDoc());
  print.vAdd(static_cast<std::uint64_t>(t.nGetLayer()));
  // The ends, heights, cut ends and linked ends.
  for (int n = 0; n < 2; ++n) {
    vPrintPoint(print, t.m_pntEnd[n]);
    print.vAdd(t.m_dHeight[n]);
    print.vAdd(static_cast<std::uint64_t>(t.bGetEndCutoff(n)));
    vPrintPoint(print, t.m_pntCutoff[n]);
    print.vAdd(static_cast<std::uint64_t>(t.bEndAtLink(n)));
    print.vAdd(t.pGetLink(n));
    print.vAdd(static_cast<std::uint64_t>(t.nGetLinkType(n)));
  }
  for (double d : {t.m_dPlyThickness, t.m_dRefOffset, t.m_dTilt, t.m_dExtraLength, t.m_dOrigin, t.m_dDepth, t.m_dCC,
                   t.m_dMarkTextHeight, t.m_dLadderWidth})
    print.vAdd(d);
  for (int n : {static_cast<int>(t.m_nPlies), static_cast<int>(t.m_nRefLine), static_cast<int>(t.m_nMainType),
                static_cast<int>(t.m_nSubType), t.m_nOrigin, static_cast<int>(t.m_nDesignStatus),
                t.m_bOffsetChordSide ? 1 : 0, t.m_bGirder ? 1 : 0, static_cast<int>(t.m_nMarkAnchor),
                static_cast<int>(t.m_nMarkSide), t.bHasLadder() ? 1 : 0, t.nGetLadderCount()})
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
  vPrintPoint(print, t.m_pntOrigin);
  vPrintPoint(print, t.m_pntMarkOffset);
  // The outline with its cuts (as the drawing asks for it).
  CGPoint outline[6];
  const int nOutline = t.nGetOutlinePoints(outline);
  print.vAdd(static_cast<std::uint64_t>(nOutline));
  for (int i = 0; i < nOutline; ++i) vPrintPoint(print, outline[i]);
  // The mark label's texts.
  vPrintText(print, t.m_sMark);
  vPrintText(print, t.m_sDesignName);
  // The objects drawn with it: the pair, the group mark, the infill parts.
  print.vAdd(t.pGetPair());
  print.vAdd(t.pGetGroupmark());
  print.vAdd(static_cast<std::uint64_t>(t.m_aInfill.GetSize()));
  for (const CObject* p : t.m_aInfill) print.vAdd(p);
  // The fail flags choose a failed truss's colours; they are read with each
  // design status.
  print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(t.m_nFailFlags)));
  // Its own colour, where kinds are coloured, and the strongbacks a
  // designed joist marks.
  if (const CRTrussLoads* pLoads = t.pGetLoads()) {
    if (show.bIsOn(SHOW_TRUSS_KIND_COLOURS)) {
      print.vAdd(static_cast<std::uint64_t>(pLoads->m_PrintColor.bGetOwnColor()));
      print.vAdd(static_cast<std::uint64_t>(pLoads->m_PrintColor.nGetColor()));
    }
    if (bDesigned && t.m_nMainType == kMainTypeJoist) {
      print.vAdd(static_cast<std::uint64_t>(pLoads->m_aStrongbacks.size()));
      for (const CRStrongbackData& r : pLoads->m_aStrongbacks) {
        print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nState)));
        vPrintPoint(print, r.m_pnt);
      }
    }
  }
  // The members: which there are, and what they are. A member changes its
  // kind, section and pieces only with its outline points, and every change
  // of any member's outline is counted: the count stands for them all (as
  // for the plan shapes the truss keeps).
  print.vAdd(static_cast<std::uint64_t>(t.m_aChords.size()));
  for (const auto& c : t.m_aChords) print.vAdd(c.get());
  print.vAdd(static_cast<std::uint64_t>(CRChordPolygon::nGetRevision()));
  // The supports read.
  print.vAdd(static_cast<std::uint64_t>(t.m_bSupportsRead));
  print.vAdd(static_cast<std::uint64_t>(t.m_aSupports.size()));
  for (const CRSupportResult& r : t.m_aSupports) {
    vPrintPoint(print, r.m_pntPos);
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nType)));
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nSide)));
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nFlags)));
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nCode)));
  }
  return true;
}

namespace {

// The lines of a truss the fingerprint reads, asked of the memory ahead of
// their turn: the trusses of a large plan lie apart in memory, and reading
// them one after the other waited on each.
void vPrefetchTruss(const CRTruss& t) {
  __builtin_prefetch(&t.m_nDesignStatus);
  __builtin_prefetch(&t.m_pntEnd[0]);
  __builtin_prefetch(&t.m_sMark);
  __builtin_prefetch(&t.m_nMarkAnchor);
  __builtin_prefetch(&t.m_aChords);
  __builtin_prefetch(&t.m_aInfill);
  __builtin_prefetch(&t.m_bOutlineValid);
}

// What those lines point to, once they are in.
void vPrefetchTrussParts(const CRTruss& t) {
  if (!t.m_aChords.empty()) __builtin_prefetch(t.m_aChords.data());
  if (!t.m_aSupports.empty()) __builtin_prefetch(t.m_aSupports.data());
  if (t.m_aOutlinePnts.GetSize() > 0) __builtin_prefetch(&t.m_aOutlinePnts[0]);
}

}  // namespace

bool CRTrussPlanFingerprints::bAddPlanFingerprints(const CObArray& objects, const CRShowMode& show,
                                                   std::vector<std::uint64_t>& out) {
  const size_t nStart = out.size();
  const int nCount = objects.GetSize();
  // The trusses of the array, in a list of their own: asked of the memory
  // ahead, each is looked at once more. A basic truss (the design list's
  // entry) draws nothing in the plan: its fingerprint is empty.
  struct CListed {
    const CRTruss* pTruss;
    bool bDrawsNothing;
  };
  thread_local std::vector<CListed> trusses;
  trusses.clear();
  trusses.reserve(static_cast<size_t>(nCount));
  constexpr int kAhead = 8;
  // The type check reads each object's first line: asked ahead as well, and
  // the checked casts made once for each class met (an array holds one
  // class, or runs of a few).
  const std::type_info* pLastType = nullptr;
  bool bLastPlain = false;
  bool bLastBasic = false;
  for (int i = 0; i < nCount; ++i) {
    if (i + kAhead < nCount)
      if (const CObject* pAhead = objects.GetAt(i + kAhead)) __builtin_prefetch(pAhead);
    const CObject* p = objects.GetAt(i);
    const CRTruss* pTruss = nullptr;
    if (p) {
      const std::type_info* pType = &typeid(*p);
      if (pType == pLastType) {
        pTruss = bLastPlain ? static_cast<const CRTruss*>(p) : dynamic_cast<const CRTruss*>(p);
      } else {
        pTruss = dynamic_cast<const CRTruss*>(p);
        pLastType = pType;
        // The plain cast serves only where it lands where the checked one does.
        bLastPlain = pTruss && pTruss == static_cast<const CRTruss*>(p);
        bLastBasic = dynamic_cast<const CRBasicTruss*>(p) != nullptr;
      }
    }
    trusses.push_back({pTruss, pTruss && bLastBasic});
  }
  const auto vAsk = [](const CListed& listed, bool bParts) {
    if (!listed.pTruss || listed.bDrawsNothing) return;
    if (bParts)
      vPrefetchTrussParts(*listed.pTruss);
    else
      vPrefetchTruss(*listed.pTruss);
  };
  for (int i = 0; i < nCount && i < kAhead; ++i) vAsk(trusses[i], false);
  for (int i = 0; i < nCount; ++i) {
    if (i + kAhead < nCount) vAsk(trusses[i + kAhead], false);
    if (i + kAhead / 2 < nCount) vAsk(trusses[i + kAhead / 2], true);
    const CObject* p = objects.GetAt(i);
    out.push_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    if (!p) continue;
    const CListed& listed = trusses[i];
    CRPlanFingerprint print;
    if (!listed.pTruss || (!listed.bDrawsNothing && !bAddTrussPlanFingerprint(*listed.pTruss, show, print))) {
      out.resize(nStart);
      return false;
    }
    out.push_back(print.nGet());
  }
  return true;
}
