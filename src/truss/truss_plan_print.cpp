#include "truss/truss_plan_print.h"

#include <atomic>
#include <typeinfo>

#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "model/print_color.h"
#include "model/show_mode.h"
#include "truss/basic_truss.h"
#include "truss/chord.h"
#include "truss/steel_beam_plate.h"
#include "truss/strongback_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"

namespace {

// Counts the fingerprints made of trusses whose drawing no fingerprint
// holds, so that each is one no paint had before.
std::atomic<std::uint64_t> g_nNeverBefore{0};

// The display settings a fingerprint asks about, looked up once for all
// the trusses of a paint.
struct CPrintSettings {
  explicit CPrintSettings(const CRShowMode& show)
      : bTrusses(show.bIsOn(SHOW_TRUSSES) != 0),
        bStandard(show.bIsOn(SHOW_TRUSS_STANDARD) != 0),
        bOutlines(show.bIsOn(SHOW_TRUSS_OUTLINES) != 0),
        bKindColours(show.bIsOn(SHOW_TRUSS_KIND_COLOURS) != 0),
        bSupportMarks(show.bIsOn(SHOW_SUPPORT_MARKS) != 0),
        bOwnStyle(show.bIsOn(SHOW_TYPE_2_OWN_STYLE) != 0),
        bEndPieces(show.bIsOn(SHOW_TRUSS_END_PIECES) != 0),
        nLevel(show.nGetValue(SHOW_VIEW_LEVEL)) {}
  bool bTrusses, bStandard, bOutlines, bKindColours, bSupportMarks, bOwnStyle, bEndPieces;
  int nLevel;
};

// Whether the drawing of a shown truss reads what no fingerprint holds: the
// files, or any of the project's other objects. (Supports on neighbouring
// trusses are looked for where the supports are added.)
bool bDrawsBeyondItself(const CRTruss& t, const CPrintSettings& show) {
  const short nMain = t.m_nMainType;
  // A ladder is read from the design files into the project's table on its
  // first use, its noggins spaced by the roof surface under it, and a gable
  // truss's ladder drawn on the side away from the nearest parallel truss.
  if (show.nLevel != 1) {
    if (nMain == kMainTypeLadder) return true;
    if (t.bHasLadder() && t.nGetLadderCount() >= 1 && !CRTrussKind(&t).bIsInfillPost()) return true;
  }
  // A wall panel without members reads them from the design files for its
  // outlines at each paint.
  if (nMain == kMainTypeWallPanel && show.bOutlines && t.m_aChords.empty()) return true;
  // An infill section shows its preview at its first truss, laid out among
  // the project's trusses and openings at each paint.
  if (t.m_aInfill.GetSize() > 0 && nMain != kMainTypeWindBrace && nMain != kMainTypeLadder &&
      nMain != kMainTypeWallPanel)
    if (CRTrussBracingServices* pBracing = TRService<CRTrussBracingServices>::Get())
      for (CObject* pSection : t.m_aInfill)
        if (pSection && pBracing->bInfillPartDrawn(*pSection, t)) return true;
  return false;
}

bool bAddTrussPlanFingerprint(const CRTruss& t, const CPrintSettings& show, CRPlanFingerprint& print) {
  const bool bDesigned = t.m_nDesignStatus > 0;
  // A designed truss reads its members and supports from the design files
  // when it holds none: what it draws then depends on files, not on itself.
  if (bDesigned && (t.m_aChords.empty() || !t.m_bSupportsRead)) return false;
  const bool bShown = t.m_nMainType == kMainTypeWallPanel ? show.bStandard : show.bTrusses;
  if (bShown && bDrawsBeyondItself(t, show)) return false;
  print.vAdd(t.pGetDoc());
  print.vAdd(static_cast<std::uint64_t>(t.nGetLayer()));
  // The ends, heights, cut ends and linked ends.
  bool bAtLink[2];
  for (int n = 0; n < 2; ++n) {
    print.vAdd(t.m_pntEnd[n]);
    print.vAdd(t.m_dHeight[n]);
    print.vAdd(static_cast<std::uint64_t>(t.bGetEndCutoff(n)));
    print.vAdd(t.m_pntCutoff[n]);
    bAtLink[n] = t.bEndAtLink(n);
    print.vAdd(static_cast<std::uint64_t>(bAtLink[n]));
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
  print.vAdd(t.m_pntOrigin);
  print.vAdd(t.m_pntMarkOffset);
  // The outline with its cuts (as the drawing asks for it).
  CGPoint outline[6];
  const int nOutline = t.nGetOutlinePoints(outline);
  print.vAdd(static_cast<std::uint64_t>(nOutline));
  for (int i = 0; i < nOutline; ++i) print.vAdd(outline[i]);
  // The mark label's texts.
  print.vAddText(t.m_sMark);
  print.vAddText(t.m_sDesignName);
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
    if (show.bKindColours) {
      print.vAdd(static_cast<std::uint64_t>(pLoads->m_PrintColor.bGetOwnColor()));
      print.vAdd(static_cast<std::uint64_t>(pLoads->m_PrintColor.nGetColor()));
    }
    if (bDesigned && t.m_nMainType == kMainTypeJoist) {
      print.vAdd(static_cast<std::uint64_t>(pLoads->m_aStrongbacks.size()));
      for (const CRStrongbackData& r : pLoads->m_aStrongbacks) {
        print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nState)));
        print.vAdd(r.m_pnt);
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
  // What the kinds drawn from the truss's design records and load data draw
  // with, where they draw it: a wind brace's band depths, a roof-cut beam's
  // width, a beam's steel plate, the end pieces.
  if (t.m_nMainType == kMainTypeWindBrace && !t.bIsUpright()) {
    double g[4];
    t.vGetType4Depths(g);
    for (double d : g) print.vAdd(d);
  }
  if (t.m_nMainType == kMainTypeRoofCutBeam) print.vAdd(t.dGetPlanWidth());
  if (const CRTrussLoads* pLoads = t.pGetLoads()) {
    if (t.m_nMainType == kMainTypeBeam && t.m_nSubType != 2 && show.bOwnStyle) {
      const CRSteelBeamPlate& plate = pLoads->m_SteelBeamPlate;
      print.vAdd(static_cast<std::uint64_t>(plate.m_bUsed));
      print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(plate.m_nPosition)));
      print.vAdd(plate.m_dWidth);
      print.vAdd(plate.m_dOffset);
    }
    // An end piece is drawn with the plain outline, at an end that reaches
    // its link.
    if (show.bEndPieces && !(bDesigned && show.nLevel > 0 && t.m_nMainType != kMainTypeInfill))
      for (int n = 0; n < 2; ++n)
        if (bAtLink[n]) {
          print.vAdd(static_cast<std::uint64_t>(pLoads->m_bEndSupported[n]));
          if (pLoads->m_bEndSupported[n]) print.vAdd(pLoads->m_pntEndSupport[n]);
        }
  }
  // The supports read. One on a neighbouring truss (kinds 4 and 5) of a
  // truss of main type 0 moves with the side distances to its neighbours
  // (dGetSupportPosition): drawn from other trusses.
  const bool bNeighbours = bShown && bDesigned && show.bSupportMarks && t.m_nMainType == kMainTypeCommon;
  print.vAdd(static_cast<std::uint64_t>(t.m_bSupportsRead));
  print.vAdd(static_cast<std::uint64_t>(t.m_aSupports.size()));
  for (const CRSupportResult& r : t.m_aSupports) {
    if (bNeighbours && (r.m_nType == 4 || r.m_nType == 5)) return false;
    print.vAdd(r.m_pntPos);
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nType)));
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nSide)));
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nFlags)));
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.m_nCode)));
  }
  return true;
}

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

}  // namespace

bool bAddTrussPlanFingerprint(const CRTruss& t, const CRShowMode& show, CRPlanFingerprint& print) {
  return bAddTrussPlanFingerprint(t, CPrintSettings(show), print);
}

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
      listed.pTruss->vPrefetchPlanParts();
    else
      vPrefetchTruss(*listed.pTruss);
  };
  const CPrintSettings settings(show);
  for (int i = 0; i < nCount && i < kAhead; ++i) vAsk(trusses[i], false);
  for (int i = 0; i < nCount; ++i) {
    if (i + kAhead < nCount) vAsk(trusses[i + kAhead], false);
    if (i + kAhead / 2 < nCount) vAsk(trusses[i + kAhead / 2], true);
    const CObject* p = objects.GetAt(i);
    out.push_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    if (!p) continue;
    const CListed& listed = trusses[i];
    if (!listed.pTruss) {
      out.resize(nStart);
      return false;
    }
    CRPlanFingerprint print;
    if (!listed.bDrawsNothing && !bAddTrussPlanFingerprint(*listed.pTruss, settings, print)) {
      // What it draws is read anew at each paint: a fingerprint no paint
      // had before draws it anew, and only it.
      print.vAdd(++g_nNeverBefore);
    }
    out.push_back(print.nGet());
  }
  return true;
}

std::uint64_t CRTrussPlanProjectFingerprint::nProjectPlanFingerprint(CVogDoc* pDoc, const CRShowMode& show) {
  CRPlanFingerprint print;
  print.vAdd(pDoc);
  if (!pDoc) return print.nGet();
  // A designed kind not valid under the project's design code draws in
  // colours of its own.
  print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(pDoc->m_nDesignCode)));
  // The mark labels: a girder's prefix, whether trusses in a group mark
  // show their own part of it, how far a label moves before it is led.
  if (show.bIsOn(SHOW_TRUSS_MARKS)) {
    print.vAddText(pDoc->sGetCommonString(kCommonTextGirderPrefix));
    print.vAdd(static_cast<std::uint64_t>(static_cast<std::int64_t>(pDoc->nGetCommonShort(kCommonShortSharedMarks))));
    print.vAdd(pDoc->dGetCommonDouble(kCommonRealLeaderOffset));
  }
  // The mark formats: which kinds show their label, which have a colour of
  // their own.
  if (show.bIsOn(SHOW_TRUSS_MARKS) || show.bIsOn(SHOW_TRUSS_KIND_COLOURS))
    if (CRTrussMarkServices* pMarks = TRService<CRTrussMarkServices>::Get()) pMarks->vAddFormatsPlanPrint(pDoc, print);
  return print.nGet();
}
