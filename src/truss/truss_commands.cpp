// Which commands a selected truss allows, and whether placement edges (the
// bevels of its ends against surfaces and neighbours) apply to its kind.
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"

// The shorts carry different codings, so the number picks which values count as on. Short 31 at 1
// is off here although vShapeEnds squares the end for it, while 3, which squares half of it, is
// on. Short 97 counts a stored 0 as on, so the missing document has to be answered before the
// switch.
bool bProjectOptionSet(const CVogDoc* pDoc, int n) {
  if (!pDoc) return false;
  const int v = pDoc->nGetCommonShort(n);
  switch (n) {
    case 31:
    case 39:
    case 145:
    case 153:
      return v == 2 || v == 3;
    case 32:
    case 40:
    case 154:
      return v == 2;
    case 36:
      return v == 3 || v == 4;
    case 37:
      return v == -1;
    case 97:
      return v == 0 || v == 3;
    default:
      return v != 0;
  }
}

namespace {

// Six options count for whichever kind is asked about; option 37 is added for sub-type 2 of the
// common and infill types. With 37 alone at -1, common sub-type 3 still gets false.
bool bAnyEdgeOption(const CVogDoc* pDoc, short nMain, short nSub) {
  for (int n : {39, 40, 31, 32, 153, 154})
    if (bProjectOptionSet(pDoc, n)) return true;
  return (nMain == kMainTypeCommon || nMain == kMainTypeInfill) && nSub == 2 && bProjectOptionSet(pDoc, 37);
}

// One of the truss's infill sections allows the command (none while the
// bracing does not answer).
bool bAnInfillAllows(const CRTruss& truss, UINT nCmd) {
  CRTrussBracingServices* pBracing = TRService<CRTrussBracingServices>::Get();
  if (!pBracing) return false;
  for (CObject* p : truss.m_aInfill)
    if (p && pBracing->bInfillAllowsCommand(*p, truss, nCmd)) return true;
  return false;
}

}  // namespace

bool CRTruss::bHasPlacementEdges(const CVogDoc* pDoc, short nMain, short nSub) const {
  // Without a document the settings read as 0, which makes the test of sub-type 4 below fail on
  // short 64.
  const auto nSet = [pDoc](int n) { return pDoc ? pDoc->nGetCommonShort(n) : 0; };
  switch (nMain) {
    case kMainTypeCommon:
      switch (nSub) {
        case 1:
        case 5:
          return bProjectOptionSet(pDoc, 36);
        case 2:
        case 3:
        case 8:
          return bAnyEdgeOption(pDoc, nMain, nSub);
        case 4:
          // Short 29 selects the rule: at 0 a nonzero 64 is enough, at 1 short 28 must be -1 or
          // -2, and another value of 29 gives false.
          return (nSet(29) == 0 && nSet(64) != 0) || (nSet(29) == 1 && (nSet(28) == -1 || nSet(28) == -2));
        case 0:
        case 6:
        case 7:
          if (!bProjectOptionSet(pDoc, 97)) return false;
          // The project option is not enough here: one end in use must also have link type 2 or 3,
          // the types for which vGetOutlinePoints lets the linked truss cut the end.
          for (int e = 0; e < 2; ++e)
            if (bLinkUsed(e) && (m_nLinkType[e] == 2 || m_nLinkType[e] == 3)) return true;
          return false;
        default:
          return false;
      }
    case kMainTypeRoofCutBeam:
    case kMainTypeWallPanel:
      return true;
    case kMainTypeWindBrace:
      return nSub == 2;
    case kMainTypeInfill:
      return m_nSubType == 2 ? bAnyEdgeOption(pDoc, nMain, nSub) : bProjectOptionSet(pDoc, 145);
    default:
      return false;
  }
}

// Commands not named here are allowed, so a command that a truss must refuse needs its own case.
// The cases on cuts and manual loads read m_pLoads without a test, so it must be set.
bool CRTruss::bAllowCommand(UINT nCmd) const {
  switch (nCmd) {
    case ID_EDIT_DELETE:
    case ID_EDIT_MOVE:
    case ID_EDIT_ROTATE:
    case ID_EDIT_COPY:
    case ID_TC_ANT:
    case ID_TC_AREA:
    case ID_TC_DIST:
    case ID_EDIT_STRETCH:
    case ID_FIT_TRUSSES_TO_ROOF:
    case ID_TURN_TRUSSES:
    case ID_EDIT_MOVE_ANGLED:
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
    case ID_CHANGE_LAYER:
    case ID_PARTNER_TRUSSES_CREATE:
    case ID_PARTNER_TRUSSES_REMOVE:
      // A truss of an infill kind goes with its sections.
      return m_nMainType != kMainTypeInfill || m_aInfill.GetSize() == 0 || bAnInfillAllows(*this, nCmd);
    case ID_DELETE_INFILL_SECTIONS:
    case ID_REMOVE_INFILL_TRUSSES:
    case ID_REMOVE_INFILL_SECTIONS:
      // Unlike the group above, a truss without infill sections gets false here, since no section
      // can allow the command.
      return bAnInfillAllows(*this, nCmd);
    case ID_CLEAR_MANUAL_CUTS:
      // Only a truss with cuts of the user's has any to clear.
      return !m_pLoads->m_aCuts.empty();
    case ID_CLEAR_LOAD_TRANSFERS: {
      const CVogDoc* pDoc = pDocOf(*this);
      return pDoc && pDoc->nGetCommonShort(kCommonShortLoadTransfer) != 0 && !m_pLoads->m_aManual.empty();
    }
    case ID_EDIT_MEASURE_POINTS:
    case ID_SPLIT_INTO_MANUAL_PLANES:
    case ID_SPLIT_CIRCLE:
    case ID_JOIN:
    case ID_EDIT_MOVE_WALL_ANGLED:
    case ID_CHANGE_PITCH:
    case ID_EXTEND_WALLS:
    case ID_EQUAL_CANTILEVER:
      return false;
    case ID_TOGGLE_CHORD_OFFSET:
      return bHasDesignStatus() && bAnyChordOffset();
    case ID_TRUSS_TOGGLE:
      // Refused when both hold: the truss has m_bChamfer set and its kind has placement edges. One
      // of the two alone leaves the command allowed.
      return !(m_bChamfer && bHasPlacementEdges(pDocOf(*this), m_nMainType, m_nSubType));
    default:
      return true;
  }
}

bool CRTruss::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_EDIT_Z_LEVEL:
    case ID_TRUSS_RUN:
      return true;
    default:
      return CRMeasObj::bKindOffers(nCmd);
  }
}
