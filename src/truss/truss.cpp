// The truss's life cycle: constructors with their defaults, the reset of the
// design data, the copy of values, destruction, and the small accessors.
#include "truss/truss.h"
#include "truss/truss_census.h"

#include <cmath>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "platform/exceptions.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss/truss_kind.h"
#include "truss/truss_label_cache.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "truss/truss_roof_links.h"
#include "truss/truss_services.h"

IMPLEMENT_SERIAL(CRTruss, CRMeasObj, 0)

// The document's typed accessors of the truss arrays.
IMPLEMENT_DOC_RECORD(CRTrussAr, pGetTrussAr, m_pData->m_Trusses)
IMPLEMENT_DOC_RECORD(CRTrussAr, pGetBasicTrussAr, m_pData->m_BasicTrusses)

CRTrussAr* CVogDoc::pGetAllTrusses() {
  // Refilled on every call, so the combined array follows the two arrays it is built from. Callers
  // should not hold on to its contents across changes.
  pRefillAllTrusses();
  return m_pData->m_AllTrusses.pAs<CRTrussAr>();
}

namespace {

const CRSteelBeamPlate* pProjectSteelBeamPlate(CVogDoc* pDoc) {
  return pDoc ? pDoc->m_pData->m_SteelBeamPlate.pAs<CRSteelBeamPlate>() : nullptr;
}

// A design record of the document copied into the truss's; a record whose
// class is not part of the program yet holds nothing to copy.
void vAssignRecord(CRRecordSlot& dst, CRRecordSlot& src) {
  CRTrussRecordServices* pLoads = TRService<CRTrussRecordServices>::Get();
  if (pLoads && !dst.bIsPending() && !src.bIsPending()) pLoads->vAssignDesignRecord(*dst.pGet(), *src.pGet());
}

// Every truss made or destroyed counts one.
unsigned long long g_nTrussLifeEvents = 0;

}  // namespace

// Two equal readings tell that no truss was built by the constructors below or destroyed in
// between. The default constructor delegates, so it still counts once.
unsigned long long nTrussLifeEvents() { return g_nTrussLifeEvents; }

// ---------------------------------------------------------------- constructors

CRTruss::CRTruss() : CRTruss(nullptr) {}

// The document is set first because vResetDesignData gets it back through pDocOf. With a null
// document the two take steps return at once, and vSetPanelDefaults falls back to fixed values, so
// the truss is still fully initialised.
CRTruss::CRTruss(CVogDoc* pDoc) : m_pLoads(std::make_unique<CRTrussLoads>()) {
  ++g_nTrussLifeEvents;
  vSetDoc(pDoc);
  vInitRimJoist();
  vTakeProjectBasics(pDoc);
  vResetDesignData();
  vTakeDocDefaults(pDoc);
}

void CRTruss::vTakeProjectBasics(const CVogDoc* pDoc) {
  if (!pDoc) return;
  m_nBuildingType = pDoc->nGetCommonShort(kCommonShortBuildingType);
  m_dTankLoad = pDoc->dGetCommonDouble(kCommonRealTank);
}

void CRTruss::vTakeArchiveDocument(CDocument* pDoc) {
  CRMeasObj::vTakeArchiveDocument(pDoc);
  auto* pVogDoc = dynamic_cast<CVogDoc*>(pDoc);
  if (!pVogDoc) return;
  // Made before its project was known: the project's defaults now, as a truss
  // made for the project has them, before the file's values replace them.
  vInitRimJoist();
  vTakeProjectBasics(pVogDoc);
  // Of the values set by vResetDesignData, the panel defaults alone depend on the document, so
  // they are the part repeated here. The rest already has the values it would get again.
  vSetPanelDefaults(pVogDoc);
  vTakeDocDefaults(pVogDoc);
}

CRTruss::CRTruss(CVogDoc* pDoc, int nTypeIndex) : m_pLoads(std::make_unique<CRTrussLoads>()) {
  ++g_nTrussLifeEvents;
  vSetDoc(pDoc);
  vInitRimJoist();
  short nMain = 0;
  short nSub = 0;
  CRTrussFormatServices* pMarks = TRService<CRTrussFormatServices>::Get();
  if (!pMarks) throw CNotSupportedException("trusses by type index need the project's truss-mark formats");
  // Main type and sub-type start at 0, which is what the truss is built with if the service leaves
  // them alone.
  pMarks->bKindOfTypeIndex(pDoc, nTypeIndex, nMain, nSub);
  vInitFromDoc(pDoc, nMain, nSub);
}

CRTruss::CRTruss(CVogDoc* pDoc, const CRTrussKind& kind) : m_pLoads(std::make_unique<CRTrussLoads>()) {
  ++g_nTrussLifeEvents;
  vSetDoc(pDoc);
  vInitRimJoist();
  vInitFromDoc(pDoc, kind.nGetMain(), kind.nGetSub());
}

// The read flag falls together with the supports. If it stayed set, the emptied list would pass
// for one that had been read.
void CRTruss::vDeleteMembers() const {
  m_aPolygons.clear();
  m_aChords.clear();
  m_aPlates.clear();
  m_aSupports.clear();
  m_bSupportsRead = false;
}

void CRTruss::vDeleteInfills() {
  // A section detaches itself from every truss it involves when it is deleted.
  while (m_aInfill.GetSize() > 0) {
    // The section leaves the list before it is deleted, so its own detaching finds nothing to
    // remove here. The size is asked again on each round because deleting a section may change the
    // list.
    CObject* pSection = m_aInfill[m_aInfill.GetSize() - 1];
    m_aInfill.RemoveAt(m_aInfill.GetSize() - 1);
    delete pSection;
  }
}

// Null and repeated sections are ignored. vDeleteInfills deletes what each entry points to, so a
// section must not stand in the list twice.
void CRTruss::vAddInfill(CObject* pSection) {
  if (pSection && m_aInfill.Find(pSection) < 0) m_aInfill.Add(pSection);
}

// Gives the position the section had, or -1 when it was not listed. The section itself is not
// deleted.
int CRTruss::nRemoveInfill(CObject* pSection) {
  const int i = m_aInfill.Find(pSection);
  if (i >= 0) m_aInfill.RemoveAt(i);
  return i;
}

void CRTruss::vInitRimJoist() {
  // The rim-joist record knows its truss, and a new one takes the project's defaults.
  m_pLoads->m_RimJoist = CRRimJoistData(this);
  // Set again after the assignment, so that the record points at this truss whatever the
  // assignment carries over.
  m_pLoads->m_RimJoist.pTruss = this;
}

// Runs in three stages: the project's common values, then vResetDesignData and vTakeDocDefaults,
// then the values that depend on the kind. The reset overwrites some fields, so a new default for
// a field it touches belongs after it. Each call takes a new truss number from the document, and a
// null document throws before anything is changed.
void CRTruss::vInitFromDoc(CVogDoc* pDoc, short nMain, short nSub) {
  if (!pDoc) throw CInvalidArgException("a truss for a document needs the document");
  const CRCommon& c = *pDoc->pGetCommon();
  m_nId = pDoc->nNextTrussNo();
  // The type has to be known before the reset further down, which chooses several of its values by
  // m_nMainType.
  m_nMainType = nMain;
  m_nSubType = nSub;
  m_pLoads->m_CodeData.vSetFromCommon(c);
  if (CRTrussFormatServices* pMarks = TRService<CRTrussFormatServices>::Get())
    m_dPlyThickness = pMarks->dPlyThickness(pDoc, nMain, nSub);

  if (CRTrussKind(nMain, nSub).bIs9Sub0()) {
    m_nMarkAnchor = 1;
    m_nMarkSide = 0;
  } else {
    m_nMarkAnchor = c.nGetShort(kCommonShortMarkAlong);
    m_nMarkSide = c.nGetShort(kCommonShortMarkAcross);
  }
  m_dMarkTextHeight = c.dGetDouble(kCommonRealMarkTextHeight);
  m_dHeight[0] = m_dHeight[1] = c.dGetDouble(kCommonRealRoofHeight);
  m_nLoadCase = c.nGetShort(kCommonShortUseCC);
  m_dCC = nMain == kMainTypeWindBrace ? 1000 : c.dGetDouble(kCommonRealTrussSpacing);
  m_bStub[0] = m_bStub[1] = bDefaultStub(*this, pDoc);
  m_bActLTReceiver =
      nMain == kMainTypeRoofCutBeam || nMain == kMainTypeWallPanel ? 0 : c.nGetShort(kCommonShortLoadTransfer);
  m_bSmallBuilding = c.nGetShort(kCommonShortSmallBuilding);
  m_nUpliftMode = c.nGetShort(kCommonShortUpliftMode);
  m_bOvhCutoff = c.nGetShort(kCommonShortOverhangCutoff) != 0;
  m_bOvhActive = c.nGetShort(kCommonShortShort102) != 0;
  m_nOvh[0] = m_nOvh[1] = c.nGetShort(kCommonShortOverhang);
  m_dOvhCut[0] = m_dOvhCut[1] = c.dGetDouble(kCommonRealOverhangDim);
  // For infills the splice comes from a yes/no setting, number 8 for sub-type 2 and number 9 for
  // the other sub-types, and becomes 3 or 0. Other trusses take the splice method as it stands.
  if (nMain == kMainTypeInfill)
    m_nSplice = c.bGetBool(nSub == 2 ? 8 : 9) ? 3 : 0;
  else
    m_nSplice = c.nGetShort(kCommonShortSpliceMethod);
  m_nSplicePin = c.nGetShort(kCommonShortSplicePin);
  m_dCeilPitch = c.dGetDouble(kCommonRealCeilingPitch);
  m_nWedgeGrade = c.nGetShort(kCommonShortWedgeGrade);
  m_nStubSup[0] = m_nStubSup[1] = c.nGetShort(kCommonShortSupportType);
  m_dCeilHeight = c.dGetDouble(kCommonRealCeilingLevel);
  const bool bKind06 = CRTrussKind(nMain, nSub).bIs0Sub6();
  m_nEndSupport[0] = m_nEndSupport[1] = bKind06 ? 0 : c.nGetShort(kCommonShortEndSupport);
  m_dEndSupportA[0] = m_dEndSupportA[1] = c.dGetDouble(kCommonRealHeelDim1);
  m_dEndSupportB[0] = m_dEndSupportB[1] = c.dGetDouble(kCommonRealHeelDim2);
  m_dRoomSize[0] = c.dGetDouble(kCommonRealRoomWidth);
  m_dRoomSize[1] = c.dGetDouble(kCommonRealRoomHeight);
  m_bRoom = c.nGetShort(kCommonShortRoomActive) != 0;
  m_bRoomOption = c.nGetShort(kCommonShortRoomByStrut) != 0;
  m_dRoomSize3 = c.dGetDouble(kCommonRealRoomStrut);
  m_nAttic = c.nGetShort(kCommonShortAtticTrusses);
  m_nJoistHeight = c.nGetShort(kCommonShortKronfeltDepth);

  // m_nJoistHeight must already be set at this point, since vTakeDocDefaults works it into a
  // dimension value for kind (5,17).
  vResetDesignData();
  vTakeDocDefaults(pDoc);
  m_dRefOffset = 0;

  switch (nMain) {
    case kMainTypeRafter:
    case kMainTypeBeam:
      // Rafters and beams get uplift mode 1 in place of the project's mode, except beams of
      // sub-type 2, which keep the one read above.
      if (nMain == kMainTypeRafter || nSub != 2) m_nUpliftMode = 1;
      m_dDepth = 0;
      break;
    case kMainTypeRoofCutBeam:
      if (CRTrussRecordServices* pLoads = TRService<CRTrussRecordServices>::Get(); pLoads && !m_Dimensions.bIsPending())
        pLoads->vClearDimensionText(*m_Dimensions.pGet(), 0);
      // The order matters: the ply thickness goes into dimension value 0, cut to a whole number
      // (42.5 becomes 42), before the next line replaces it with the batten default.
      vSetDimensionValue(0, static_cast<int>(m_dPlyThickness));
      m_dPlyThickness = c.dGetDouble(kCommonRealBattenDefault);
      m_dDepth = 0;
      break;
    case kMainTypeWindBrace:
      m_dDepth = c.dGetDouble(kCommonRealTrussDepth);
      break;
    default:
      m_dDepth = 0;
      break;
  }
  // Has to follow the reset, which sets m_bHeightSet to 1. These trusses start at the wall height
  // instead of the roof height, with both flags cleared.
  if (GetKind().bIs5Side0()) {
    m_dHeight[0] = m_dHeight[1] = c.dGetDouble(kCommonRealWallHeight);
    m_bHeightSet[0] = m_bHeightSet[1] = 0;
  }
  // Set after the reset for the same reason: vResetDesignData puts m_nSupportOption back to 0.
  if (bIsUkCode(pDoc->m_nDesignCode) && CRTrussKind(nMain, nSub).bIs0Sub1or5()) m_nSupportOption = 1;

  if (CRTrussBracingServices* pBracing = TRService<CRTrussBracingServices>::Get())
    m_pLoads->m_nBraceFlag = pBracing->nBraceFlag(*pDoc);
  m_bPlasterBoard = c.nGetShort(kCommonShortPlasterBoard);
  m_dPlasterBoardLoad = c.dGetDouble(kCommonRealPlasterBoard);

  m_nTreat = c.nGetShort(kCommonShortDefaultTreatment);
  m_dRedPress = 0;
  m_nGroup = 1;
  m_nRedPress = 0;
  m_dTankLoad = c.dGetDouble(kCommonRealTank);
  m_nBuildingType = c.nGetShort(kCommonShortBuildingType);
  m_nGableWind = 0;
  m_bApproved = 0;
  m_sApprovedBy.Empty();
  m_sDesignedBy.Empty();
  m_dTilt = dGetDefaultTilt(nMain);
  m_dTiltAxisHeight = 0;
  m_nDormerCheek[0] = m_nDormerCheek[1] = pDoc->nGetCommonShort(kCommonShortRaisedSupport);
  m_dDormerNotch = 0;

  if (nMain == kMainTypeJoist) {
    // One project code per end yields two values. Codes 3 and 4 both give end type 2, but code 4
    // also turns the flag off, and so does code 2. With the project's flag setting on, code 3 thus
    // gives type 2 with the flag, and code 4 type 2 without it.
    const int nEnds[2] = {c.nGetShort(kCommonShortRafterEnd0), c.nGetShort(kCommonShortRafterEnd1)};
    for (int n = 0; n < 2; ++n) {
      m_bJoistFlag[n] = c.nGetShort(kCommonShortKronfeltFlagsOn) != 0 && !bIsJoistCode2or4(nEnds[n]);
      m_nJoistEnd[n] = nJoistEndFromCode(nEnds[n]);
    }
    m_nRafterEnd[0] = c.nGetShort(kCommonShortRafterEndA);
    m_nRafterEnd[1] = c.nGetShort(kCommonShortRafterEndB);
  } else {
    m_bJoistFlag[0] = m_bJoistFlag[1] = false;
    m_nJoistEnd[0] = m_nJoistEnd[1] = 0;
    m_nRafterEnd[0] = 0;
    m_nRafterEnd[1] = 1;
  }
  m_bTimeCases = pDoc->bGetCommonBool(kCommonBoolTimeCases) != 0;
  vSetupDesignValues(false);
  // The truss gets its own copy of the plate, so later edits of the project's default do not reach
  // it. Without a project record the plate keeps the values of its constructor.
  if (const CRSteelBeamPlate* pPlate = pProjectSteelBeamPlate(pDoc)) m_pLoads->m_SteelBeamPlate = *pPlate;
}

CRTruss::~CRTruss() {
  ++g_nTrussLifeEvents;
  // The first truss owns its pair; the other truss forgets it.
  if (m_pPair) {
    CRTrussPair* pPair = m_pPair;
    m_pPair = nullptr;
    // When the second truss goes first, the pair lives on with its first truss alone and is
    // deleted when that one goes. When the first goes, the second's pointer is cleared before the
    // pair is deleted, so that its destructor does not touch freed memory.
    if (pPair->bIsSecond(this)) {
      pPair->m_pSecond = nullptr;
    } else {
      if (pPair->m_pSecond && pPair->m_pSecond->m_pPair == pPair) pPair->m_pSecond->m_pPair = nullptr;
      delete pPair;
    }
  }
  // A roof-surface line never keeps a truss that is gone.
  vUnlinkRoofLines();
  vDeleteInfills();
  if (m_pGroupmark)
    if (CRTrussMarkServices* pMarks = TRService<CRTrussMarkServices>::Get())
      pMarks->vGroupmarkDrop(*m_pGroupmark, *this);
  m_pGroupmark = nullptr;
}

// ---------------------------------------------------------------- design data

void CRTruss::vSetPanelDefaults(CVogDoc* pDoc) {
  // Without a document every panel value gets a fixed number, so that none is left unset.
  // vTakeArchiveDocument calls this again once the project is known.
  if (!pDoc) {
    m_dPanelHeight = 1000;
    m_nAutoWeb = 0;
    m_nNumTC = m_nNumBC = 1;
    m_bRotTC = m_bRedTC = m_bOvlTC = m_bTreatBC = false;
    m_dStudsOverlap = m_dStudsOverlapSlopingTC = 0;
    m_nRotTopLayer = m_nLintelLayer = 0;
    m_bHorSpacing = false;
    m_dHorSpacing[0] = m_dHorSpacing[1] = 800;
    m_dPanelSpacing = 600;
    for (int n = 0; n < 2; ++n) {
      m_dPanelTolerance[n] = 0;
      m_nPanelLinkType[n] = 1;
      m_nPanelCorner[n] = 0;
      m_dPanelCorner[n] = 0;
    }
    for (double& d : m_dPanelValue) d = 0;
    for (int n = 0; n < 2; ++n) m_dEndSupportA[n] = m_dEndSupportB[n] = 0;
    return;
  }
  const CRCommon& c = *pDoc->pGetCommon();
  // Wall panels and floor trusses each have their own project height; all other main types get
  // 1000. The main type must therefore be right before this is called.
  m_dPanelHeight = m_nMainType == kMainTypeWallPanel    ? c.dGetDouble(kCommonRealLastPanelHeight)
                   : m_nMainType == kMainTypeFloorTruss ? c.dGetDouble(kCommonRealFloorTrussDepth)
                                                        : 1000;
  // Wall panels of sub-type 1 ignore the project's chord settings and have one top and one bottom
  // chord with the options off. The overlaps, layers and spacings below still come from the
  // project.
  if (m_nMainType == kMainTypeWallPanel && m_nSubType == 1) {
    m_nAutoWeb = 0;
    m_nNumTC = m_nNumBC = 1;
    m_bRotTC = m_bRedTC = m_bOvlTC = m_bTreatBC = false;
  } else {
    m_nAutoWeb = c.nGetShort(kCommonShortWallPanelAutoWeb);
    m_nNumTC = c.nGetShort(kCommonShortWallPanelTopChords);
    m_nNumBC = c.nGetShort(kCommonShortWallPanelBottomChords);
    m_bRotTC = c.nGetShort(kCommonShortWallPanelRotTopChord) != 0;
    m_bRedTC = c.bGetBool(kCommonBoolWallPanelReducedTopChord) != 0;
    m_bOvlTC = c.bGetBool(kCommonBoolWallPanelOverlapTopChord) != 0;
    m_bTreatBC = c.nGetShort(kCommonShortWallPanelTreatBottomChord) != 0;
  }
  m_dStudsOverlap = c.dGetDouble(kCommonRealStudsOverlap);
  m_dStudsOverlapSlopingTC = c.dGetDouble(kCommonRealStudsOverlapSloping);
  m_nRotTopLayer = c.nGetShort(kCommonShortWallPanelRotTopLayer);
  m_nLintelLayer = c.nGetShort(kCommonShortWallPanelLintelLayer);
  m_bHorSpacing = c.nGetShort(kCommonShortWallPanelHorSpacing) != 0;
  m_dHorSpacing[0] = c.dGetDouble(kCommonRealWallPanelHorSpacing1);
  m_dHorSpacing[1] = c.dGetDouble(kCommonRealWallPanelHorSpacing2);
  m_dPanelSpacing = c.dGetDouble(kCommonRealWallPanelSpacing);
  for (int n = 0; n < 2; ++n) {
    m_dPanelTolerance[n] = c.dGetDouble(kCommonRealWallPanelTolerance);
    m_nPanelLinkType[n] = 1;
    m_nPanelCorner[n] = 0;
    m_dPanelCorner[n] = c.dGetDouble(kCommonRealWallPanelCornerSize);
  }
  // Common values 100 to 104 fill the five panel values. When the call comes from
  // vResetDesignData, they replace the zeros it has just written.
  for (int i = 0; i < 5; ++i) m_dPanelValue[i] = c.dGetDouble(100 + i);
  for (int n = 0; n < 2; ++n) {
    m_dEndSupportA[n] = c.dGetDouble(kCommonRealHeelDim1);
    m_dEndSupportB[n] = c.dGetDouble(kCommonRealHeelDim2);
  }
}

// Puts the design data back to the state of a new truss. Reference line, roof-line cut and panel
// option depend on m_nMainType, so the type is set first. Type, number, mark and end points are
// not touched.
void CRTruss::vResetDesignData() {
  m_nDesignStatus = 0;
  m_bOutlineValid = 0;
  m_nOutlinePnts = 0;
  m_bMoving = 0;
  m_nPlies = 1;
  m_bSpareFlag = true;
  m_nTypeCode = 0;
  m_nChangeMark = 0;
  m_nListRef = 0;
  m_bPageFlag = 0;
  m_nRefLine = m_nMainType == kMainTypeWindBrace ? 0 : 1;
  m_dRefOffset = 0;
  m_dOrigin = 0;

  for (int n = 0; n < 2; ++n) {
    m_nLinkUsed[n] = 0;
    m_pLink[n] = nullptr;
    m_nLinkType[n] = 0;
    m_bHeightSet[n] = 1;
  }
  m_bGirder = false;
  m_nSupportOption = 0;
  m_nOrigin = -1;
  m_pGroupmark = nullptr;
  m_bChamfer = true;
  m_nChamfer = 0;

  m_dSpan = m_dReturnSpan = 0;
  for (int n = 0; n < 2; ++n) {
    m_dPitch[n] = m_dOverhang[n] = m_dHeelHeight[n] = m_dSupWidth[n] = 0;
    m_dCant[n] = m_dStub[n] = m_dHorn[n] = 0;
    m_bFrenchHeel[n] = m_bOverhangSup[n] = m_bExtBC[n] = 0;
    m_dPitchBC[n] = 0;
  }
  m_nFamily = -1;
  m_nQuantity = -1;
  m_nFamilyOption = -1;
  m_sSortKey.Empty();

  m_dLadderWidth = 600;
  m_bLadder = false;
  m_dExtraLength = 0;
  m_nLadderCount = 0;
  m_bLadderInput = true;
  m_nOpeningSide = 0;
  m_nExtraOption = 1;
  m_bOffsetChordSide = true;
  m_bCeilRelative = false;
  m_bHoistLoads = true;
  m_bCutAtRoofLines = m_nMainType == kMainTypeRoofCutBeam;

  m_pLoads->vResetEnds();
  m_pLoads->m_nRegen = 0;
  for (int n = 0; n < 2; ++n) {
    m_nDormerType[n] = 0;
    m_dDormerDim[n] = 0;
  }
  m_dDormerNotchTol = 0;
  m_dIntJoist = 0;
  m_nHorWeb = 0;
  m_nContext = 0;
  m_bSameContext = true;
  m_bActLTSource = true;
  m_nPanelOption = m_nMainType == kMainTypeWallPanel ? 1 : 0;
  for (double& d : m_dPanelValue) d = 0;

  // Comes last, because the panel values zeroed above take their project values here.
  vSetPanelDefaults(pDocOf(*this));
}

// The project's records are copied by value into the truss's own slots, so the adjustments further
// down change this truss and not the project. Without a document everything is left as it is.
void CRTruss::vTakeDocDefaults(CVogDoc* pDoc) {
  if (!pDoc) return;
  CRProjectData& d = *pDoc->m_pData;
  vAssignRecord(m_DeadLoad, d.m_DeadLoad);
  vAssignRecord(m_LiveLoad, d.m_LiveLoad);
  vAssignRecord(m_Bracing, d.m_Bracing);
  vAssignRecord(m_Dimensions, d.m_Dimensions);
  const CRCommon& c = *pDoc->pGetCommon();
  m_dInsideWind[0] = c.dGetDouble(kCommonRealUplift1);
  m_dInsideWind[1] = c.dGetDouble(kCommonRealUplift2);
  m_nLoadValue = c.nGetShort(kCommonShortDeadUplift);
  // These kinds override single dimension values. They must follow the copy of m_Dimensions above,
  // which would otherwise overwrite them.
  if (GetKind().bIs0Sub2()) {
    if (c.nGetShort(kCommonShortSecondWeb)) vSetDimensionValue(0, nGetDimensionValue(25));
  } else if (m_nMainType == kMainTypeInfill && (m_nSubType == 16 || m_nSubType == 18)) {
    vSetDimensionValue(13, 35);
  } else if (GetKind().bIs5Sub17()) {
    // Value 13 is value 26 plus the joist's height: joist code 10 stands for 159, so a value 26 of
    // 22 gives 181.
    vSetDimensionValue(13, nGetDimensionValue(26) + nGetJoistHeightMm());
  }
  m_bProdFlag = c.nGetShort(kCommonShortDrawTexts);
  // Project texts 7 to 13 become production texts 0 to 6.
  for (int i = 0; i < 7; ++i) m_sProdText[i] = pDoc->sGetProjectText(7 + i);
  m_nQuantityLock = c.nGetShort(kCommonShortQuantityLock);
  m_sProdDate = c.sGetString(kCommonTextProdDate);
}

// Copies the values of this truss into an existing one. The target keeps its own number, pair,
// group mark and infill sections, none of which are assigned here. A new member that belongs to a
// truss's values has to be added to this list by hand, or copies lose it silently.
void CRTruss::vCopyTo(CRTruss* pDst) const {
  CRTruss& d = *pDst;
  d.vSetPlies(m_nPlies, false);
  d.vSetPlyThickness(m_dPlyThickness, false);
  d.m_nRefLine = m_nRefLine;
  d.m_nMainType = m_nMainType;
  d.m_nSubType = m_nSubType;
  d.iSetMark(m_sMark);
  // Must follow iSetMark, which sets the design name to the mark. The other way round, a design
  // name that differs from the mark would be lost.
  d.m_sDesignName = m_sDesignName;

  d.m_nMarkAnchor = m_nMarkAnchor;
  d.m_nMarkSide = m_nMarkSide;
  d.m_dMarkTextHeight = m_dMarkTextHeight;
  d.m_dRefOffset = m_dRefOffset;
  d.m_dDepth = m_dDepth;
  d.m_bChamfer = m_bChamfer;
  d.m_bGirder = m_bGirder;
  d.m_bLadder = m_bLadder;
  d.m_nLadderCount = m_nLadderCount;
  // Here, as with the quantity below, the getter's result is stored rather than the raw member, so
  // the target's member holds what the source reports.
  d.m_dLadderWidth = dGetLadderWidth();
  d.m_bLadderInput = m_bLadderInput;
  // Stores the effective setting: unless the source's project uses a UK or South African code, the
  // target gets false, even if the source's own member is true.
  d.m_bOvhCutoff = bExtendsEnds();
  d.m_bOvhActive = m_bOvhActive;
  d.m_dCeilHeight = m_dCeilHeight;
  d.m_nSupportOption = m_nSupportOption;
  d.m_bCeilRelative = m_bCeilRelative;
  // The setter ignores values outside -1 to 1, so in that case the target would keep its own mode.
  d.vSetUpliftMode(m_nUpliftMode);
  d.m_nExtraOption = m_nExtraOption;
  d.m_bPlasterBoard = m_bPlasterBoard;
  d.m_dPlasterBoardLoad = m_dPlasterBoardLoad;
  d.m_nTreat = m_nTreat;
  d.m_dRedPress = m_dRedPress;
  d.m_nRedPress = m_nRedPress;
  d.m_dTilt = m_dTilt;
  d.m_dTiltAxisHeight = m_dTiltAxisHeight;
  d.m_nContext = m_nContext;
  d.m_dIntJoist = m_dIntJoist;
  d.m_bSameContext = m_bSameContext;
  d.m_bCutAtRoofLines = m_bCutAtRoofLines;
  d.m_bHoistLoads = m_bHoistLoads;
  d.m_nChamfer = m_nChamfer;

  d.m_nFamily = m_nFamily;
  d.m_dSpan = m_dSpan;
  for (int n = 0; n < 2; ++n) {
    d.m_dPitch[n] = m_dPitch[n];
    d.m_dOverhang[n] = m_dOverhang[n];
    d.m_dCant[n] = m_dCant[n];
    d.m_dStub[n] = m_dStub[n];
    d.m_dHorn[n] = m_dHorn[n];
  }
  d.m_dReturnSpan = m_dReturnSpan;
  d.m_nQuantity = nGetQuantity();
  d.m_nSplice = m_nSplice;
  d.m_nSplicePin = m_nSplicePin;
  d.m_dCeilPitch = m_dCeilPitch;
  d.m_dDormerNotch = m_dDormerNotch;
  d.m_dDormerNotchTol = m_dDormerNotchTol;
  d.m_nWedgeGrade = m_nWedgeGrade;
  d.m_nListRef = m_nListRef;
  d.m_sSortKey = m_sSortKey;

  for (int n = 0; n < 2; ++n) {
    d.m_pntEnd[n] = m_pntEnd[n];
    d.m_pLink[n] = m_pLink[n];
    d.m_nLinkUsed[n] = m_nLinkUsed[n];
    d.m_nLinkType[n] = m_nLinkType[n];
    // A roof-surface line knows every truss that points at it, so that it can
    // free them all when it goes.
    if (m_nLinkType[n] >= 100 && m_pLink[n]) vAddTrussToRoofLine(*m_pLink[n], d);
    d.m_bStub[n] = m_bStub[n];
    d.m_nOvh[n] = m_nOvh[n];
    d.m_dOvhCut[n] = m_dOvhCut[n];
    d.m_nStubSup[n] = m_nStubSup[n];
    d.m_nEndSupport[n] = m_nEndSupport[n];
    d.m_dEndSupportA[n] = m_dEndSupportA[n];
    d.m_dEndSupportB[n] = m_dEndSupportB[n];
    d.m_dHeelHeight[n] = m_dHeelHeight[n];
    d.m_dSupWidth[n] = m_dSupWidth[n];
    d.m_nDormerCheek[n] = m_nDormerCheek[n];
    d.m_nDormerType[n] = m_nDormerType[n];
    d.m_nJoistEnd[n] = m_nJoistEnd[n];
    d.m_bJoistFlag[n] = m_bJoistFlag[n];
    d.m_dDormerDim[n] = m_dDormerDim[n];
  }

  d.m_dPanelHeight = m_dPanelHeight;
  d.m_nNumTC = m_nNumTC;
  d.m_bRotTC = m_bRotTC;
  d.m_nNumBC = m_nNumBC;
  d.m_bTreatBC = m_bTreatBC;
  d.m_bOvlTC = m_bOvlTC;
  d.m_bRedTC = m_bRedTC;
  d.m_dStudsOverlap = m_dStudsOverlap;
  d.m_bHorSpacing = m_bHorSpacing;
  d.m_dHorSpacing[0] = m_dHorSpacing[0];
  d.m_dHorSpacing[1] = m_dHorSpacing[1];
  d.m_nRotTopLayer = m_nRotTopLayer;
  d.m_nLintelLayer = m_nLintelLayer;
  d.m_dPanelSpacing = m_dPanelSpacing;
  for (int n = 0; n < 2; ++n) {
    d.m_dPanelTolerance[n] = m_dPanelTolerance[n];
    d.m_nPanelLinkType[n] = m_nPanelLinkType[n];
    d.m_nPanelCorner[n] = m_nPanelCorner[n];
    d.m_dPanelCorner[n] = m_dPanelCorner[n];
  }

  // Adds to the target's list and does not clear it first, unlike the Copy calls at the end, which
  // take over whole arrays.
  for (CObject* p : m_aLinkedBy) d.m_aLinkedBy.Add(p);

  d.m_bProdFlag = m_bProdFlag;
  for (int i = 0; i < 7; ++i) d.m_sProdText[i] = m_sProdText[i];
  d.m_nQuantityLock = m_nQuantityLock;
  d.m_sProdDate = m_sProdDate;
  for (int n = 0; n < 2; ++n) {
    d.m_dHeight[n] = m_dHeight[n];
    d.m_bHeightSet[n] = m_bHeightSet[n];
  }
  d.m_bSmallBuilding = m_bSmallBuilding;
  d.m_dCC = m_dCC;
  // If either slot is still pending, or no record service is registered, the target's record stays
  // as it was. The cast is there because the helper takes both slots by non-const reference.
  vAssignRecord(d.m_DeadLoad, const_cast<CRRecordSlot&>(m_DeadLoad));
  vAssignRecord(d.m_LiveLoad, const_cast<CRRecordSlot&>(m_LiveLoad));
  vAssignRecord(d.m_Bracing, const_cast<CRRecordSlot&>(m_Bracing));
  vAssignRecord(d.m_Dimensions, const_cast<CRRecordSlot&>(m_Dimensions));
  // Assigned well after iSetMark, whose call of iReadDesignStatus works on the target, so the
  // source's status is the one that remains.
  d.m_nDesignStatus = m_nDesignStatus;
  d.m_nLayer = m_nLayer;
  d.m_bMovesBySymbol = m_bMovesBySymbol;
  d.m_dRoomSize[0] = m_dRoomSize[0];
  d.m_dRoomSize[1] = m_dRoomSize[1];
  d.m_bRoom = m_bRoom;
  d.m_bRoomOption = m_bRoomOption;
  d.m_dRoomSize3 = m_dRoomSize3;
  d.m_nAttic = m_nAttic;
  d.m_nPanelOption = m_nPanelOption;
  d.m_nJoistHeight = m_nJoistHeight;

  *d.m_pLoads = *m_pLoads;
  d.m_nGroup = m_nGroup;
  d.m_abFlags.Copy(m_abFlags);
  d.m_adInsideWind.Copy(m_adInsideWind);
  d.m_anValues.Copy(m_anValues);
}

// ---------------------------------------------------------------- accessors

void CRTruss::vSetDimensionValue(int nKind, int nValue) {
  if (CRTrussRecordServices* pLoads = TRService<CRTrussRecordServices>::Get(); pLoads && !m_Dimensions.bIsPending())
    pLoads->vSetDimensionValue(*m_Dimensions.pGet(), nKind, nValue);
}

// Gives 0 both for a value of 0 and when there is no service or the record is pending, so callers
// cannot tell these apart.
int CRTruss::nGetDimensionValue(int nKind) const {
  CRTrussRecordServices* pLoads = TRService<CRTrussRecordServices>::Get();
  return pLoads && !m_Dimensions.bIsPending() ? pLoads->nGetDimensionValue(*m_Dimensions.pGet(), nKind) : 0;
}

// The index is reduced to 0 or 1 by its lowest bit, so 2 means end 0. The outline depends on the
// ends and has to be marked invalid with them; code that writes m_pntEnd directly must see to that
// itself.
void CRTruss::vSetEnd(short n, const CGPoint& pnt) {
  m_pntEnd[n & 1] = pnt;
  m_bOutlineValid = 0;
}

// Needs a document, a UK or South African design code and the truss's own switch. The switch
// itself is kept when the code is a different one.
bool CRTruss::bExtendsEnds() const {
  const CVogDoc* pDoc = pDocOf(*this);
  return pDoc && bIsUkOrSaCode(pDoc->m_nDesignCode) && m_bOvhCutoff;
}

bool CRTruss::bGetActLTSource() const { return GetKind().bIsNot0Sub4or5Sub10to12or18or11() && m_bActLTSource; }

// For the excluded kinds the call does nothing and the getter above reports false, whatever is
// stored. The stored value counts again once the truss has another kind.
void CRTruss::vSetActLTSource(bool b) {
  if (GetKind().bIsNot0Sub4or5Sub10to12or18or11()) m_bActLTSource = b;
}

// A value out of range is dropped, not clamped: 2 leaves the old mode in place.
void CRTruss::vSetUpliftMode(int n) {
  if (n >= -1 && n <= 1) m_nUpliftMode = n;
}

// The comparison must come before the store. A change of more than 0.1 resets the design status,
// while a smaller one is stored and leaves the status alone: from 1.0 to 1.05 the design stays
// valid. An index other than 0 or 1 is ignored.
void CRTruss::vSetDeadUplift(int nIndex, double dValue) {
  CRTrussLoads* pLoads = pGetLoads();
  if (!pLoads || nIndex < 0 || nIndex > 1) return;
  if (std::fabs(pLoads->m_adUplift[nIndex] - dValue) > 0.1) vResetDesignStatus();
  pLoads->m_adUplift[nIndex] = dValue;
}

// Support kinds 5 and 6 alone carry a dimension, the first in A and the second in B; all others
// report 0. As in vSetEnd, the lowest bit of the index picks the end.
double CRTruss::dGetEndSupportValue(int n) const {
  n &= 1;
  if (m_nEndSupport[n] == 5) return m_dEndSupportA[n];
  if (m_nEndSupport[n] == 6) return m_dEndSupportB[n];
  return 0;
}

// A null document means the truss's own. Without the format service there is no mapping, and the
// call throws instead of returning an index that looks usable.
int CRTruss::nGetTypeIndex(CVogDoc* pDoc) const {
  CRTrussFormatServices* pMarks = TRService<CRTrussFormatServices>::Get();
  if (!pMarks) throw CNotSupportedException("type indices need the project's truss-mark formats");
  return pMarks->nTypeIndexOfKind(pDoc ? pDoc : pDocOf(*this), m_nMainType, m_nSubType);
}

// The service writes straight into the two type members. Defaults that depend on the type, such as
// those of vResetDesignData, are not taken again here.
void CRTruss::vSetTypeIndex(int nIndex) {
  CRTrussFormatServices* pMarks = TRService<CRTrussFormatServices>::Get();
  if (!pMarks) throw CNotSupportedException("type indices need the project's truss-mark formats");
  pMarks->bKindOfTypeIndex(pDocOf(*this), nIndex, m_nMainType, m_nSubType);
}

// A pair that is replaced is deleted here, after every truss that still points at it has been
// cleared. Passing the present pair again changes nothing, and null just gives the old one up. The
// pair's own pointers to its trusses are not set here.
void CRTruss::vSetPair(CRTrussPair* pPair) {
  if (m_pPair && m_pPair != pPair) {
    CRTrussPair* pOld = m_pPair;
    // The other truss of the old pair must not keep a pointer to it.
    for (CRTruss* p : {pOld->m_pFirst, pOld->m_pSecond})
      if (p && p != this && p->m_pPair == pOld) p->m_pPair = nullptr;
    m_pPair = nullptr;
    delete pOld;
  }
  m_pPair = pPair;
}

// Acts for the second truss alone: a first truss keeps its pair. Unlike the destructor, which lets
// the pair live on when its second truss goes, this deletes the pair and clears the first truss's
// pointer.
void CRTruss::vDropPair(CVogDoc*) {
  if (!m_pPair || m_pPair->bIsFirst(this)) return;
  CRTrussPair* pPair = m_pPair;
  m_pPair = nullptr;
  if (pPair->m_pFirst && pPair->m_pFirst->m_pPair == pPair) pPair->m_pFirst->m_pPair = nullptr;
  delete pPair;
}

// The old mark is compared before it is replaced. A change in upper or lower case alone keeps
// m_nChangeMark, although mark and design name still take the new spelling. The result is that of
// iReadDesignStatus, which runs after the new names are in place.
int CRTruss::iSetMark(const CString& sMark) {
  if (sMark.CompareNoCase(m_sMark) != 0) m_nChangeMark = 0;
  m_sMark = sMark;
  m_sDesignName = sMark;
  return iReadDesignStatus();
}

// A code that is not listed gives 0, which adds nothing where vTakeDocDefaults sums the height
// into a dimension value.
int CRTruss::nGetJoistHeightMm() const {
  switch (m_nJoistHeight) {
    case 8:
      return 125;
    case 10:
      return 159;
    case 12:
      return 210;
    case 14:
      return 281;
    case 16:
      return 331;
    default:
      return 0;
  }
}

bool CRTruss::bIsSpecialLinkKind() const {
  return (GetKind().bIs5Sub18()) || m_nMainType == kMainTypeWallPanel || m_nMainType == kMainTypeRimJoist;
}

bool CRTruss::bIsAtticTruss() const { return GetKind().bIs0Sub015() && m_nAttic == 1; }

// Sub-type 0 qualifies without looking at the project. Sub-types 1, 2, 3, 5 and 8 qualify only
// when the project's setting is exactly 1, so without a document they do not.
bool CRTruss::bIsMain0Variant() const {
  if (m_nMainType != kMainTypeCommon) return false;
  if (m_nSubType == 0) return true;
  const CVogDoc* pDoc = pDocOf(*this);
  const bool bSet = pDoc && pDoc->nGetCommonShort(kCommonShortUkHip) == 1;
  switch (m_nSubType) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 8:
      return bSet;
    default:
      return false;
  }
}

// The old group mark is told to drop this truss before the pointer changes. Setting the same mark
// again makes no such call, which would otherwise take the truss out of the mark it is meant to
// stay in.
void CRTruss::vSetGroupmark(CObject* pGroupmark) {
  if (m_pGroupmark && m_pGroupmark != pGroupmark)
    if (CRTrussMarkServices* pMarks = TRService<CRTrussMarkServices>::Get())
      pMarks->vGroupmarkDrop(*m_pGroupmark, *this);
  m_pGroupmark = pGroupmark;
}

// Code 151 is not among them, although it lies inside the range the name gives.
bool CRTruss::bTypeCodeOf149To155() const {
  switch (m_nTypeCode) {
    case 149:
    case 150:
    case 152:
    case 153:
    case 154:
    case 155:
      return true;
    default:
      return false;
  }
}

namespace {

// The element of a metal-work label offset: its list and place; null when it
// does not exist.
CGPoint* pMetalMarkElement(CRTruss& truss, const CObject* pItem, int nIndex) {
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!pLoads || !pItem) return nullptr;
  CObArray items;
  pLoads->vMetalWorkItems(truss, items);
  const int i = items.Find(const_cast<CObject*>(pItem));
  if (i < 0) return nullptr;
  CGPointArray& list = nIndex == -1 ? truss.m_aMetalMarkPnts : truss.m_aMetalMarkPnts2;
  // Index -1 picks the item's single offset. Any other index picks one of two offsets per item,
  // stored side by side: index 1 of item 3 is element 7. The range check makes the result null
  // while the lists are shorter than the items need.
  const int k = nIndex == -1 ? i : nIndex + 2 * i;
  return k >= 0 && k < list.GetSize() ? &list[k] : nullptr;
}

}  // namespace

// Brings the offset lists to one and two points per metal-work item, the layout pMetalMarkElement
// counts on. Offsets are tied to items by position alone, so a list of the wrong length is
// refilled with default points and not stretched. With no items the lists are left as they are.
void CRTruss::vSyncMetalMarks() {
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!pLoads) return;
  CObArray items;
  pLoads->vMetalWorkItems(*this, items);
  const int n = items.GetSize();
  if (n < 1) return;
  if (m_aMetalMarkPnts.GetSize() != n) {
    m_aMetalMarkPnts.RemoveAll();
    for (int i = 0; i < n; ++i) m_aMetalMarkPnts.Add(CGPoint());
  }
  if (m_aMetalMarkPnts2.GetSize() != 2 * n) {
    m_aMetalMarkPnts2.RemoveAll();
    for (int i = 0; i < 2 * n; ++i) m_aMetalMarkPnts2.Add(CGPoint());
  }
}

// The cast lets the reading side share pMetalMarkElement with the setter; the point is just read
// here. An element that does not exist gives a default point.
CGPoint CRTruss::pntGetMetalMarkOffset(const CObject* pItem, int nIndex) const {
  const CGPoint* p = pMetalMarkElement(const_cast<CRTruss&>(*this), pItem, nIndex);
  return p ? *p : CGPoint();
}

void CRTruss::vSetMetalMarkOffset(const CObject* pItem, int nIndex, const CGPoint& offset) {
  if (CGPoint* p = pMetalMarkElement(*this, pItem, nIndex)) *p = offset;
}

// Each item is offered the best distance so far and answers whether it found something. It works
// on the copies d and k, so an item that finds nothing cannot disturb the best result. With no
// hit, dDist stays at 9999999 and nIndex at -1.
CObject* CRTruss::pFindMetalMark(const CGPoint& pnt, double& dDist, int& nIndex) const {
  dDist = 9999999.0;
  nIndex = -1;
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!pLoads) return nullptr;
  CObArray items;
  pLoads->vMetalWorkItems(*this, items);
  CObject* pFound = nullptr;
  for (CObject* pItem : items) {
    double d = dDist;
    int k = nIndex;
    if (pItem && pLoads->bMetalWorkFindNearest(*pItem, *this, pnt, d, k)) {
      pFound = pItem;
      dDist = d;
      nIndex = k;
    }
  }
  return pFound;
}

// The nearer of the mark label and the closest metal-work label gets the mover: 300 to the mark
// and 250 to the metal work moves the metal work. With no metal-work hit the mark label is taken
// however far away it is. Null comes back when the mover service is absent.
CGMoveObject* CRTruss::pCreateSymbMover(const CGPoint& pnt) {
  double dDist = 0;
  int nIndex = -1;
  CObject* pItem = pFindMetalMark(pnt, dDist, nIndex);
  CRTrussMoverServices* pMovers = TRService<CRTrussMoverServices>::Get();
  if (!pMovers) return nullptr;
  // Equal distances give the mark label.
  if (pItem && pnt.dDist2D(pntGetMarkPos()) > dDist) return pMovers->pNewMoveMetalWork(*this, *pItem, nIndex);
  return pMovers->pNewMoveTrussmark(*this);
}

// Makes a post where this truss meets pModel. This truss supplies the position through its axis
// and its two faces, and the model supplies the direction through its side 0 face. Nothing is
// appended if the two neither cross nor lie close alongside each other.
void CRTruss::vCreateTruss(CRTruss* pModel, CObArray& out) {
  if (!pModel) return;
  const CGLine face(pModel->pntGetSideEnd(-1, 0, 0), pModel->pntGetSideEnd(-1, 1, 0));
  const CGLine axis(m_pntEnd[0], m_pntEnd[1]);
  const double d = dGetAngle();
  const CGLine first(pntGetSideEnd(-1, 0, 0), pntGetSideEnd(-1, 1, 0));
  const CGLine second(pntGetSideEnd(-1, 0, 2), pntGetSideEnd(-1, 1, 2));
  CGPoint a;
  CGPoint b;
  CGPoint cross;
  if (face.bCrossing(axis, cross)) {
    // Across this truss, from its first face to its second along the model's face.
    const double f = face.dGetDirection();
    a = first.vGetCutDir(face.m_pntStart, f);
    b = second.vGetCutDir(face.m_pntStart, f);
  } else {
    // Parallel trusses count as alongside up to twice this truss's plan width: with a width of 50,
    // a face 100 away still gets a post and one 101 away does not.
    if (!face.bParallel(axis) || face.dDistToLine(m_pntEnd[0]) > 2 * dGetPlanWidth()) return;
    // Alongside: a short piece at the middle of the faces' common part.
    const bool bLeft = axis.bIsLeft(face.m_pntStart);
    const bool bSecondLeft = dGetPlyOffset(-1, 2) >= dGetPlyOffset(-1, 0);
    // Picks the face turned towards the model. If both the model and side 2 are on the left, or
    // both on the right, it is side 2, otherwise side 0.
    const CGLine& mine = bLeft == bSecondLeft ? second : first;
    CGLine common;
    // Parallel faces that share no stretch along their length have no middle to put a post at.
    if (!mine.bGetOverlap(face, common)) return;
    const CGPoint m = common.vGetMidPnt();
    vPolarPntZ(m, 100, d, a);
    vPolarPntZ(m, -100, d, b);
  }
  // Called on the model, so the post takes its document and thickness from the model and not from
  // this truss.
  pModel->vAppendPost(a, b, out);
}

// The post is an infill of sub-type 10 with two plies, each given this truss's thickness. It is
// handed over as a plain pointer in out, and nothing here keeps hold of it, so the owner of out is
// responsible for it.
void CRTruss::vAppendPost(const CGPoint& a, const CGPoint& b, CObArray& out) const {
  CVogDoc* pDoc = pDocOf(*this);
  CRTrussFormatServices* pMarks = TRService<CRTrussFormatServices>::Get();
  // Both branches ask for the same kind. The second avoids the type index, whose constructor
  // throws without the format service. Without a document it ends in vInitFromDoc's exception, so
  // no post is appended.
  CRTruss* pNew = pMarks && pDoc ? new CRTruss(pDoc, pMarks->nTypeIndexOfKind(pDoc, kMainTypeInfill, 10))
                                 : new CRTruss(pDoc, CRTrussKind(kMainTypeInfill, 10));
  pNew->m_pntEnd[0] = a;
  pNew->m_pntEnd[1] = b;
  pNew->vSetPlies(2, false);
  pNew->vSetPlyThickness(dGetThickness(), false);
  out.Add(pNew);
}

// The roles turn round here: this truss is the model, and each object in the list decides where it
// meets it. Entries that are not a CRObject are skipped.
void CRTruss::vCreateTrusses(const CObArray& objs, CObArray& out) {
  for (CObject* pObj : objs)
    if (auto* pObject = dynamic_cast<CRObject*>(pObj)) pObject->vCreateTruss(this, out);
}

bool CRTruss::bOnLoadSide(const CGPoint& pnt) const {
  if (m_nRefLine == 0) return bIsOnPositiveSide(m_pntEnd[0], dGetAngle(), pnt);
  if (m_nRefLine == 2) return !bIsOnPositiveSide(m_pntEnd[0], dGetAngle(), pnt);
  return true;
}

// Only the step from on to off sets m_nChamfer to -1. Switching the chamfer on again does not
// bring the earlier value back.
void CRTruss::vSetChamfer(bool bChamfer) {
  if (!bChamfer && m_bChamfer) m_nChamfer = -1;
  m_bChamfer = bChamfer;
}

// Points into the truss's load container, so it must not be deleted and is valid no longer than
// the truss. Although the method is const, changes made through the pointer change the truss.
CRSteelBeamPlate* CRTruss::pGetSteelBeamPlate() const { return &m_pLoads->m_SteelBeamPlate; }

CRCodeData* CRTruss::pGetLoadSettings() const { return &m_pLoads->m_CodeData; }

bool CRTruss::bGetSark() const { return m_pLoads->m_nBraceFlag != 0; }
void CRTruss::vSetSark(bool b) { m_pLoads->m_nBraceFlag = b ? 1 : 0; }

// The categories overlap, so one truss can collect items from several. A wind brace matches 0, 4,
// 6 and 7, and a common truss of sub-type 4 matches 2, 4, 6 and 7; either adds 1 when its ladder
// count is above 0. Category 5 and unknown ones never apply.
bool CRTruss::bPricingApplies(int nCategory) const {
  const short m = m_nMainType;
  const short s = m_nSubType;
  switch (nCategory) {
    case 0:
      return m == kMainTypeWindBrace || (m == kMainTypeCommon && s != 4);
    case 1:
      return m == kMainTypeLadder || m_nLadderCount > 0;
    case 2:
      return m == kMainTypeCommon && s == 4;
    case 3:
      return m == kMainTypeRoofCutBeam || m == kMainTypeInfill;
    case 4:
    case 7:
      return true;
    case 6:
      return m != kMainTypeInfill;
    case 8:
      return m == kMainTypeRafter || (m == kMainTypeBeam && s != 2);
    default:
      return false;
  }
}

// Matching entries are added behind what out already holds, and the result counts the new ones
// alone. Without the pricing service, or if it reports failure, out is untouched and the result is
// 0.
int CRTruss::nGetPriceItems(std::vector<CRTrussPriceItem>& out) const {
  CRTrussPricingServices* pPricing = TRService<CRTrussPricingServices>::Get();
  std::vector<CRTrussPriceItem> entries;
  if (!pPricing || !pPricing->bGetPriceEntries(*this, entries)) return 0;
  int n = 0;
  for (const CRTrussPriceItem& e : entries)
    if (bPricingApplies(e.nCategory)) {
      out.push_back(e);
      ++n;
    }
  return n;
}

// The exchange service decides when it is registered; bInPlan is the fallback.
bool CRTruss::bCountInPlan() const {
  if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
    return pExchange->bCountInPlan(*this);
  return bInPlan();
}

CString CRTruss::sGetTypeCode() const { return CString::Formatted("%d,%d", m_nMainType, m_nSubType); }

// ---------------------------------------------------------------- free functions

CRTruss* pFindTrussById(const CObArray* pTrusses, int nId) {
  if (!pTrusses) return nullptr;
  for (CObject* p : *pTrusses)
    if (auto* pTruss = dynamic_cast<CRTruss*>(p); pTruss && pTruss->m_nId == nId) return pTruss;
  return nullptr;
}

// Several codes share an end type: 3 and 4 give 2, while 1, 2 and unknown codes give 1. What sets
// 2 and 4 apart is kept separately in m_bJoistFlag, by way of bIsJoistCode2or4.
int nJoistEndFromCode(int nCode) {
  switch (nCode) {
    case 0:
      return 0;
    case 3:
    case 4:
      return 2;
    case 5:
      return 3;
    default:
      return 1;
  }
}

// Gives one code per end type, so a round trip does not always return the code it began with: 4
// becomes type 2 and comes back as 3, and 2 becomes type 1 and comes back as 1.
int nJoistCodeFromEnd(int nType) {
  switch (nType) {
    case 0:
      return 0;
    case 2:
      return 3;
    case 3:
      return 5;
    default:
      return 1;
  }
}

bool bIsJoistCode2or4(int nCode) { return nCode == 2 || nCode == 4; }

double dGetDefaultTilt(int nMainType) { return nMainType == kMainTypeWindBrace ? 90 : 0; }

// Reads the kind from the truss, so the main type and sub-type must be set before the call, as
// vInitFromDoc does. Kind (0,6) is never a stub by default, and neither is any truss without a
// document.
bool bDefaultStub(const CRTruss& truss, const CVogDoc* pDoc) {
  if (CRTrussKind(&truss).bIs0Sub6()) return false;
  return pDoc && pDoc->nGetCommonShort(kCommonShortStubbed) != 0;
}
