// The truss records of the project file: the placed truss, the definition
// shared by the trusses of one mark, the quantity per mark and group, and the
// pair part. Every field is gated on the document's file version, never on the
// class schema. Writers produce the saveable versions; the layouts of older
// versions are written the same way as they are read, so that every version
// the reader takes can also be produced (fields an old file drops are written
// as zeros).
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "truss/truss_roof_links.h"
#include "truss/truss_services.h"
#include "truss/truss_stage_services.h"

namespace {

// Both directions of one record through the same code.
class CRTrussIO {
 public:
  // Direction and version are taken from the archive once, so one record is handled under the same
  // gates from its first field to its last.
  explicit CRTrussIO(CArchive& ar) : m_ar(ar), m_bLoad(ar.IsLoading()), v(ar.nGetVersion()) {}

  bool bLoading() const { return m_bLoad; }
  CArchive& ar() { return m_ar; }

  // The helpers below go through this one switch of direction. They convert into a local, pass it
  // here and copy it back only when loading, so that storing does not change the truss.
  template <class T>
  void raw(T& x) {
    if (m_bLoad)
      m_ar >> x;
    else
      m_ar << x;
  }
  void s16(short& x) { raw(x); }
  // An int field stored as 16 bits: narrowed, read back zero-extended.
  void u16(int& x) {
    // -1 is stored as 65535 and comes back as 65535, so a field that uses negative values needs
    // i16 instead.
    WORD w = static_cast<WORD>(x);
    raw(w);
    if (m_bLoad) x = w;
  }
  // The same, read back sign-extended.
  void i16(int& x) {
    // -1 survives the round trip here, and so does the rest of the range from -32768 to 32767.
    // Larger values lose their upper bits.
    short w = static_cast<short>(x);
    raw(w);
    if (m_bLoad) x = w;
  }
  void i32(int& x) { raw(x); }
  void r(double& x) { raw(x); }
  void txt(CString& s) { raw(s); }
  // One byte, zero-extended.
  void byte(int& x) {
    // Only the low 8 bits are kept: 300 comes back as 44 and -1 as 255.
    BYTE b = static_cast<BYTE>(x);
    raw(b);
    if (m_bLoad) x = b;
  }
  // One byte written 1 or 0; read: non-zero is true.
  void byteFlag(bool& x) {
    BYTE b = x ? 1 : 0;
    raw(b);
    if (m_bLoad) x = b != 0;
  }
  // One byte written 1 or 0; read: true only for 1.
  void byteOne(bool& x) {
    BYTE b = x ? 1 : 0;
    raw(b);
    // Differs from byteFlag for other values: a stored 2 is true there and false here.
    if (m_bLoad) x = b == 1;
  }
  void byteFlagInt(int& x) {
    bool b = x != 0;
    byteFlag(b);
    if (m_bLoad) x = b ? 1 : 0;
  }
  // A flag of two bytes, where byteFlag takes one and bool32 four. The width belongs to the file
  // layout, so exchanging one helper for another shifts the fields that follow.
  void flag16(bool& x) {
    WORD w = x ? 1 : 0;
    raw(w);
    if (m_bLoad) x = w != 0;
  }
  void flag16i(int& x) {
    bool b = x != 0;
    flag16(b);
    if (m_bLoad) x = b ? 1 : 0;
  }
  void bool32(bool& x) {
    int n = x ? 1 : 0;
    raw(n);
    if (m_bLoad) x = n != 0;
  }
  // The int is reduced to 0 or 1 in the file and after loading; while storing, the field in memory
  // keeps its value.
  void bool32i(int& x) {
    bool b = x != 0;
    bool32(b);
    if (m_bLoad) x = b ? 1 : 0;
  }
  void pnt(CGPoint& p) { p.Serialize(m_ar); }
  void pts(CGPointArray& a) { a.Serialize(m_ar); }
  // A value read and dropped; written as zero.
  void skipReal() {
    // The eight bytes still have to pass through the archive, or the next field would be read from
    // the wrong place.
    double d = 0;
    r(d);
  }

  template <class T, class E, class F>
  void array(CArray<T, E>& a, F io) {
    if (m_bLoad) {
      // The count goes through CheckCount before SetSize allocates for it, so a damaged file is
      // tested before memory is taken. The callback then handles each element in both directions.
      const ULONGLONG n = m_ar.ReadCount();
      m_ar.CheckCount(n, 1);
      a.SetSize(static_cast<int>(n));
    } else {
      m_ar.WriteCount(static_cast<ULONGLONG>(a.GetSize()));
    }
    for (int i = 0; i < a.GetSize(); ++i) io(a[i]);
  }

 private:
  CArchive& m_ar;
  bool m_bLoad;

 public:
  // Declared after the private members because members are initialised in order of declaration,
  // which matches the constructor's list.
  const int v;
};

// Gives null when the archive has no document or one of another class, so users of the result have
// to allow for null.
CVogDoc* pDocOf(CArchive& ar) { return dynamic_cast<CVogDoc*>(ar.m_pDocument); }

// Lookups of one array pass, so that reading and writing stay linear in the
// number of trusses.
struct CRTrussPassIndex {
  // Names the array that the positions refer to. nIndexInTrussArray uses the map only for this
  // same array; while reading it stays null and that function searches the array instead.
  const CObArray* pArray = nullptr;
  std::unordered_map<const CObject*, int> position;
  std::unordered_map<int, CRTruss*> byId;               // the first truss of each id
  std::unordered_map<std::string, CRTruss*> defByMark;  // the first definition of each mark
  // Writing: each infill section's place in the list of all sections of the
  // project's trusses (each once, at the first truss that lists it).
  std::unordered_map<const CObject*, int> infillIndex;
  // Tells a pass that collected no sections from one that never collected them. In the second case
  // Serialize writes the index list the truss already holds.
  bool bInfillIndex = false;
};
// Points to an index on the stack of the running pass and owns nothing. It is null outside a pass,
// and the lookups then fall back to searching the arrays.
CRTrussPassIndex* g_pPassIndex = nullptr;

// Installs an index for the life of a block and puts the previous one back on leaving, also when
// an exception ends the pass. The index has to be declared before the scope so that it outlives
// it. Copying is barred because a copy would restore the pointer a second time.
class CRPassIndexScope {
 public:
  explicit CRPassIndexScope(CRTrussPassIndex& index) : m_pPrevious(g_pPassIndex) { g_pPassIndex = &index; }
  ~CRPassIndexScope() { g_pPassIndex = m_pPrevious; }
  CRPassIndexScope(const CRPassIndexScope&) = delete;
  CRPassIndexScope& operator=(const CRPassIndexScope&) = delete;

 private:
  CRTrussPassIndex* m_pPrevious;
};

// Without a document a setting counts as 0, the same as switched off, and this also decides
// whether fields gated on a setting are in the record.
short nCommonShort(const CVogDoc* pDoc, int n) { return pDoc ? pDoc->nGetCommonShort(n) : 0; }
double dCommonReal(const CVogDoc* pDoc, int n) { return pDoc ? pDoc->dGetCommonDouble(n) : 0.0; }

}  // namespace

// Returns -1 for a null array, a null object or one that is not in the array. The links are stored
// with this value, and vResolveLinks reads -1 back as no link.
int nIndexInTrussArray(const CObArray* pTrusses, const CObject* p) {
  if (!pTrusses || !p) return -1;
  if (g_pPassIndex && g_pPassIndex->pArray == pTrusses) {
    const auto it = g_pPassIndex->position.find(p);
    return it == g_pPassIndex->position.end() ? -1 : it->second;
  }
  return pTrusses->Find(p);
}

// ---------------------------------------------------------------- placed truss

void CRTruss::Serialize(CArchive& ar) {
  // The sequence of calls below is the file layout, for reading and writing alike. Moving a line
  // or changing a gate shifts what follows in the versions concerned. Several else branches give a
  // loaded truss its value when the file is too old to hold the field.
  CRTrussIO io(ar);
  const int v = io.v;
  const bool bLoad = io.bLoading();
  CVogDoc* pDoc = pDocOf(ar);
  const CObArray* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;

  // Brings the scalar pair into entries 1 and 2 before the array is written further down, so that
  // the file holds the current values. An array of two entries or fewer has no place for both and
  // is left alone.
  if (!bLoad && m_adInsideWind.GetSize() > 2) {
    m_adInsideWind[1] = m_dInsideWind[0];
    m_adInsideWind[2] = m_dInsideWind[1];
  }

  io.s16(m_nRefLine);
  // Fields gated below kVerTrussDefinitions belong to the placed truss only in old files. From
  // that version on they are in the shared record of vSerializeDefinition, and vCopyDefinition
  // brings them back.
  if (v < kVerTrussDefinitions) io.r(m_dPlyThickness);
  io.s16(m_nPlies);
  if (v < kVerTrussDefinitions) {
    // Main type 0 gained a sub-type 4 later; older sub-types above 3 move up.
    short nSub = m_nSubType;
    // Writing undoes the shift that reading applies: sub-type 6 is stored as 5 and read as 6
    // again, while 3 stays 3. The local copy keeps the truss itself unchanged.
    if (!bLoad && m_nMainType == kMainTypeCommon && nSub > 4) --nSub;
    io.s16(m_nMainType);
    io.s16(nSub);
    if (bLoad) m_nSubType = m_nMainType == kMainTypeCommon && nSub > 3 ? nSub + 1 : nSub;
  }
  io.txt(m_sMark);
  io.s16(m_nMarkAnchor);
  io.s16(m_nMarkSide);
  io.r(m_dMarkTextHeight);

  for (int n = 0; n < 2; ++n) {
    io.pnt(m_pntEnd[n]);
    if (v < kVerTrussRoofLineLinks) io.s16(m_nLinkIndex[n]);
    // Goes through a local so that writing an old version, where any value but 1 becomes 0, does
    // not flatten the value in memory.
    int nUsed = m_nLinkUsed[n];
    if (v < 298) {
      // Older files know only linked or not.
      int b = nUsed == 1 ? 1 : 0;
      io.byte(b);
      nUsed = b == 1 ? 1 : 0;
    } else {
      io.byte(nUsed);
    }
    if (bLoad) m_nLinkUsed[n] = nUsed;
    io.s16(m_nLinkType[n]);
    if (v >= kVerTrussRoofLineLinks) {
      // A link type below 100 is stored as a position in the document's truss array, one from 100
      // up as the index values of a roof line. Pointers themselves are not stored; vResolveLinks
      // turns the numbers into pointers once the trusses are read.
      if (m_nLinkType[n] < 100) {
        short nIndex = m_nLinkIndex[n];
        if (!bLoad) nIndex = static_cast<short>(nIndexInTrussArray(pTrusses, m_pLink[n]));
        io.s16(nIndex);
        if (bLoad) m_nLinkIndex[n] = nIndex;
      } else {
        if (!bLoad && m_pLink[n]) vIndexOfRoofLine(pDoc, *m_pLink[n], m_RoofLineIndex[n]);
        for (short& s : m_RoofLineIndex[n]) io.s16(s);
        // The real address is in m_RoofLineIndex. This only has to differ from -1, which
        // vResolveLinks takes as no link before it looks at the type.
        if (bLoad) m_nLinkIndex[n] = 1;
      }
    }
    if (v >= 219) m_pLoads->vSerializeEnd(ar, n, pTrusses);
  }

  if (v < kVerTrussDefinitions)
    for (CString& s : m_sProdText) io.txt(s);
  if (v >= kVerDesignSettings)
    for (int n = 0; n < 2; ++n) {
      io.r(m_dHeight[n]);
      io.byte(m_bHeightSet[n]);
    }
  if (v < kVerTrussDefinitions) {
    io.byte(m_nLoadCase);
    io.r(m_dCC);
    m_DeadLoad.Serialize(ar);
    m_LiveLoad.Serialize(ar);
    if (v >= kVerDesignSettings) {
      m_Bracing.Serialize(ar);
      m_Dimensions.Serialize(ar);
    }
  }
  if (v == 128) io.byte(m_nQuantityLock);
  if (v >= 128) io.r(m_dRefOffset);
  if (v >= kVerTrussDepth) io.r(m_dDepth);
  if (v >= 136) io.pts(m_aOutlinePnts);
  if (v >= 139) io.txt(m_sSortKey);
  if (v >= kVerUnitsGirdersWallLayers) io.byteFlag(m_bGirder);
  if (v >= 155) io.u16(m_nSupportOption);
  // Here and in several pairs below, end 1 is stored before end 0. Putting them in index order
  // would swap the ends of existing files.
  if (v >= 185) {
    io.u16(m_nEndSupport[1]);
    io.u16(m_nEndSupport[0]);
  }
  if (v >= 192) {
    io.u16(m_nOvh[1]);
    io.u16(m_nOvh[0]);
    io.r(m_dCeilHeight);
  } else if (bLoad) {
    m_dCeilHeight = 0;
    m_bCeilRelative = false;
  }
  if (v >= 211) io.flag16(m_bCeilRelative);
  if (v >= 192 && v <= 199) io.skipReal();
  if (v >= 251) io.byteFlagInt(m_pLoads->m_nBraceFlag);
  if (v >= kVerObjectLayer) {
    int nLayer = nGetLayer();
    io.u16(nLayer);
    if (bLoad) vSetLayer(nLayer);
  }
  if (v >= kVerGroupmarks) io.pnt(m_pntMarkOffset);
  if (v >= 179) {
    io.u16(m_nLadderCount);
    io.flag16(m_bLadder);
  }
  if (v >= 181) {
    // What is stored is the present answer of bExtendsEnds, not the field, and the field is set
    // only on loading.
    bool bCutoff = bLoad ? m_bOvhCutoff : bExtendsEnds();
    io.flag16(bCutoff);
    if (bLoad) m_bOvhCutoff = bCutoff;
    io.flag16(m_bOvhActive);
  } else if (bLoad) {
    m_bOvhCutoff = true;
    m_bOvhActive = false;
  }
  if (v >= kVerTrussLinks)
    io.flag16(m_bSpareFlag);
  else if (bLoad)
    m_bSpareFlag = true;
  if (v >= 188) io.flag16i(m_bActLTReceiver);
  if (v >= 197) io.flag16i(m_bSmallBuilding);
  if (v >= 190)
    io.txt(m_sDesignName);
  else if (bLoad)
    m_sDesignName = m_sMark;
  if (v >= 203) {
    io.u16(m_nStubSup[0]);
    io.u16(m_nStubSup[1]);
  }
  if (v >= 208) io.u16(m_nOpeningSide);
  // From 209 the C/C travels with each truss while project setting 100 is on.
  if (v >= kVerTrussCc && nCommonShort(pDoc, 100) != 0) io.r(m_dCC);
  if (v >= kVerTrussRoom) {
    io.flag16(m_bRoom);
    io.r(m_dRoomSize[0]);
    io.r(m_dRoomSize[1]);
    io.i32(m_nAttic);
  } else if (bLoad) {
    // A file without room data takes the room from project settings, so these need to be loaded
    // before the trusses.
    m_bRoom = nCommonShort(pDoc, 146) != 0;
    m_dRoomSize[0] = dCommonReal(pDoc, 62);
    m_dRoomSize[1] = dCommonReal(pDoc, 63);
    m_nAttic = -1;
  }
  if (v >= 229) io.u16(m_nPanelOption);
  if (v >= kVerUpliftMode)
    io.i32(m_nUpliftMode);
  else if (bLoad)
    m_nUpliftMode = -1;
  if (v >= 252) {
    io.byte(m_bPlasterBoard);
    io.r(m_dPlasterBoardLoad);
  }
  if (v >= 255) io.s16(m_nTreat);
  if (v >= kVerTrussTilt) {
    // Releases before 321 kept the tilt of main type 3 turned by 180 degrees.
    double dTilt = m_dTilt;
    // A tilt of 190 is stored as 10. Reading leaves the 10 in place here, and vAfterRead adds the
    // 180 back once the main type is known from the definition.
    if (!bLoad && m_nMainType == kMainTypeRoofCutBeam && v < kVerTiltUnturnedArcPoints) dTilt -= 180;
    io.r(dTilt);
    if (bLoad) m_dTilt = dTilt;
    if (v >= 345) {
      io.i32(m_nRedPress);
      io.r(m_dRedPress);
    }
    io.r(m_dTiltAxisHeight);
  }
  if (v >= 272) io.s16(m_nSplice);
  // A truss from a file without ids gets the next free number here. Ids that are read may still be
  // duplicates, which vAfterRead settles.
  if (v >= kVerTrussIds)
    io.i32(m_nId);
  else if (bLoad && pDoc)
    m_nId = pDoc->nNextTrussNo();
  if (v >= kVerBottomChordPitches) {
    io.r(m_dPitchBC[0]);
    io.r(m_dPitchBC[1]);
  }
  if (v >= 279) io.r(m_dCeilPitch);
  if (v >= kVerSystemTruss) io.txt(m_sSystemTruss);
  if (v >= 283) io.i32(m_nContext);
  if (v >= kVerJoistSpacingReal) {
    io.r(m_dIntJoist);
  } else if (v >= kVerJoistSpacing) {
    // The whole-number format cuts the fraction: 600.5 is written as 600. Files older than that
    // give -1.
    int n = static_cast<int>(m_dIntJoist);
    io.i32(n);
    if (bLoad) m_dIntJoist = n;
  } else if (bLoad) {
    m_dIntJoist = -1.0;
  }
  if (v >= 303) {
    io.s16(m_nBuildingType);
    // For versions from 303 up to kVerBuildingType the stored value is read, to keep the position
    // in the file, and then replaced by the code's default. It stands when the design code is 14
    // or no service is registered.
    if (CRTrussCodeServices* pCodes = TRService<CRTrussCodeServices>::Get();
        bLoad && v < kVerBuildingType && (!pDoc || pDoc->m_nDesignCode != 14) && pCodes)
      m_nBuildingType = pCodes->nDefaultBuildingType(pDoc);
  }
  if (v >= 310)
    io.s16(m_nSplicePin);
  else if (bLoad)
    m_nSplicePin = -1;
  if (v >= kVerRoomOption) {
    io.flag16(m_bRoomOption);
    io.r(m_dRoomSize3);
  } else if (bLoad) {
    m_bRoomOption = nCommonShort(pDoc, 213) != 0;
    m_dRoomSize3 = dCommonReal(pDoc, 72);
  }
  if (v >= 320) {
    io.r(m_dOvhCut[1]);
    io.r(m_dOvhCut[0]);
  }
  if (v >= 334) io.i32(m_nTypeCode);
  if (v >= 340) {
    io.byteFlagInt(m_bApproved);
    io.txt(m_sApprovedBy);
  }
  if (v >= 368) io.txt(m_sDesignedBy);
  // In this one version a double stands here that has no field, so it is dropped and the dormer
  // values are set to zero. Later versions store those values, and earlier ones get the same zeros
  // below.
  if (v == kVerDormers) {
    io.skipReal();
    if (bLoad) {
      m_nDormerCheek[0] = m_nDormerCheek[1] = 0;
      m_dDormerNotch = 0;
    }
  }
  if (v >= 342) {
    io.s16(m_nDormerCheek[0]);
    io.s16(m_nDormerCheek[1]);
    io.r(m_dDormerNotch);
  } else if (bLoad && v < kVerDormers) {
    m_nDormerCheek[0] = m_nDormerCheek[1] = 0;
    m_dDormerNotch = 0;
  }
  if (v >= 348) {
    io.r(m_dDormerNotchTol);
    io.r(m_dDormerDim[0]);
    io.r(m_dDormerDim[1]);
  }
  if (v >= kVerTrussGroups) io.s16(m_nGroup);
  if (v >= 361) io.r(m_dPanelHeight);
  if (v >= 365) io.r(m_dTankLoad);
  if (v >= 367) io.s16(m_nNumTC);
  if (v >= 369) io.byteOne(m_bRotTC);
  if (v >= 371) {
    io.i32(m_nRotTopLayer);
    io.i32(m_nLintelLayer);
    io.byteOne(m_bHorSpacing);
    io.r(m_dHorSpacing[0]);
    io.r(m_dHorSpacing[1]);
    io.r(m_dPanelSpacing);
  }
  if (v >= 372) {
    io.r(m_dPanelTolerance[0]);
    io.r(m_dPanelTolerance[1]);
  }
  if (v >= 377) {
    io.i32(m_nPanelLinkType[0]);
    io.i32(m_nPanelLinkType[1]);
  }
  if (v >= 378) io.i32(m_nChangeMark);
  if (v >= kVerGableWind) io.i32(m_nGableWind);
  if (v >= 403) io.s16(m_nWedgeGrade);
  if (v >= 404) {
    io.s16(m_nPanelCorner[0]);
    io.s16(m_nPanelCorner[1]);
    io.r(m_dPanelCorner[0]);
    io.r(m_dPanelCorner[1]);
  } else if (bLoad) {
    // Relies on m_nPanelLinkType, read above: only ends of link type 3 take the corner from
    // project setting 292.
    for (int n = 0; n < 2; ++n)
      if (m_nPanelLinkType[n] == 3) m_nPanelCorner[n] = nCommonShort(pDoc, 292);
  }
  if (v >= 425) {
    io.s16(m_nNumBC);
    io.byteFlag(m_bOvlTC);
    io.byteFlag(m_bTreatBC);
    io.byteFlag(m_bRedTC);
    io.r(m_dStudsOverlap);
  }
  if (v >= 441) io.r(m_dStudsOverlapSlopingTC);
  // With option 2 off, loaded tolerances are kept only at ends of link type 2. This has to follow
  // the reading of both the tolerances and the link types.
  if (bLoad && !bGetOption(2))
    for (int n = 0; n < 2; ++n)
      if (m_nPanelLinkType[n] != 2) m_dPanelTolerance[n] = 0;
  if (v >= 444) {
    io.r(m_dEndSupportA[1]);
    io.r(m_dEndSupportA[0]);
    io.r(m_dEndSupportB[1]);
    io.r(m_dEndSupportB[0]);
  }
  if (v >= 458) io.i32(m_nExtraOption);
  // The place in the file does not follow the version numbers: this block dates from 213 but
  // stands behind fields of 458. A new field goes where its layout puts it, not where its number
  // would sort.
  if (v >= 213) {
    io.pts(m_aMetalMarkPnts);
    io.pts(m_aMetalMarkPnts2);
  }
  if (v >= 244)
    m_pLoads->m_CodeData.Serialize(ar, pDoc ? pDoc->pGetCommon() : nullptr);
  else if (bLoad && pDoc)
    m_pLoads->m_CodeData.vSetFromCommon(*pDoc->pGetCommon());
  if (v >= kVerProjectPricing) m_pLoads->vSerializePricing(ar);
  if (v >= 257) m_pLoads->vSerializeCuts(ar);
  if (v >= 259) {
    if (bLoad) {
      m_anInfillIndex.RemoveAll();
      m_adOpeningCuts.RemoveAll();
    }
    // The list is rebuilt from the section pointers, since sections may have changed since
    // loading. One that the index does not know is written as -1. Without a section index the list
    // is stored as it stands.
    if (!bLoad && g_pPassIndex && g_pPassIndex->bInfillIndex) {
      // The sections the truss belongs to now, by their place among all sections.
      m_anInfillIndex.RemoveAll();
      for (CObject* pSection : m_aInfill) {
        const auto it = g_pPassIndex->infillIndex.find(pSection);
        m_anInfillIndex.Add(it == g_pPassIndex->infillIndex.end() ? -1 : it->second);
      }
    }
    int nCount = bLoad ? 0 : m_anInfillIndex.GetSize();
    io.i32(nCount);
    if (bLoad) {
      // Checked before the conversion to unsigned, in which a negative count would turn into a
      // huge one. CheckCount then tests it at 4 bytes per index before the array is sized.
      if (nCount < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("%d infill sections", nCount));
      ar.CheckCount(static_cast<ULONGLONG>(nCount), 4);
      m_anInfillIndex.SetSize(nCount);
    }
    for (int i = 0; i < nCount; ++i) io.i32(m_anInfillIndex[i]);
    m_adOpeningCuts.Serialize(ar);
  } else if (bLoad) {
    m_anInfillIndex.RemoveAll();
    m_adOpeningCuts.RemoveAll();
  }
  if (v >= 261) m_pLoads->vSerializeManual(ar);
  if (v >= kVerOffsetChordSide) io.bool32(m_bOffsetChordSide);
  if (v >= 288) m_pLoads->vSerializeFlagList(ar);
  if (v >= kVerTrussPrintColour) m_pLoads->m_PrintColor.Serialize(ar);
  if (v >= 319) io.bool32(m_bCutAtRoofLines);
  if (v >= kVerDormers) {
    m_pLoads->m_Dormer.Serialize(ar);
    // This one version has a second dormer side in the file; it is read into a temporary or
    // written from an empty one, so that the following fields stay in place.
    if (v == kVerDormers) {
      CRDormerSide dropped;
      dropped.Serialize(ar);
    }
  }
  if (v >= kVerRovingLines) io.bool32(m_bTimeCases);
  if (v >= 389)
    io.i32(m_nChamfer);
  else if (bLoad)
    m_nChamfer = -1;
  if (v >= 406)
    io.i32(m_nListRef);
  else if (bLoad)
    m_nListRef = 0;
  if (v >= 408) {
    // A flag is one byte in memory but four in the file, so it passes through an int and is 0 or 1
    // after loading.
    io.array(m_abFlags, [&](BYTE& b) {
      int n = b;
      io.bool32i(n);
      if (bLoad) b = static_cast<BYTE>(n);
    });
    io.array(m_adInsideWind, [&](double& d) { io.r(d); });
    io.array(m_anValues, [&](int& n) { io.i32(n); });
  }
  if (v >= kVerSteelBeamPlate) m_pLoads->m_SteelBeamPlate.Serialize(ar);
  if (v >= 423) io.bool32(m_bActLTSource);
  if (v >= 429) io.bool32i(m_bPageFlag);
  if (v >= 437) io.i32(m_nHorWeb);
  if (v >= 463) m_pLoads->m_RimJoist.Serialize(ar);

  // These steps use the loaded fields and so come after the last of them. The outline is marked
  // invalid because it was not read with the rest.
  if (bLoad) {
    vTakeDesignReals();
    vSetupDesignValues(false);
    m_bOutlineValid = 0;
    // The design status comes from the exchange file, not from the archive.
    iReadDesignStatus(pDoc);
  }
}

// ---------------------------------------------------------------- definition record

void CRTruss::vSerializeDefinition(CArchive& ar) {
  // Holds what the trusses of one mark share. The writer calls this on the first truss of the
  // mark; the reader calls it on a temporary truss, from which vCopyDefinition fills the placed
  // ones. A field added here therefore also has to be copied there to reach a truss.
  CRTrussIO io(ar);
  const int v = io.v;
  const bool bLoad = io.bLoading();
  CVogDoc* pDoc = pDocOf(ar);
  io.txt(m_sMark);
  io.r(m_dPlyThickness);
  io.s16(m_nMainType);
  short nSub = m_nSubType;
  if (!bLoad) {
    // Releases up to the one of file version 434 know no tilted sub-types of main type 4.
    if (m_nMainType == kMainTypeWindBrace && (nSub == 1 || nSub == 2) && v < kVerTiltedWindBraces) nSub = 0;
    // Older releases numbered the later sub-types lower: written in their numbering,
    // so that reading (below) gives back the same kind.
    if (v < 393 && m_nMainType == kMainTypeCommon && nSub >= 9) nSub -= 2;
    // The two steps add up below version 167: sub-type 4 becomes 3 and then 2. Reading raises 2 to
    // 3 and then to 4, undoing the steps in reverse order, so each threshold pairs with the one
    // that mirrors it.
    if (v < 168 && m_nMainType == kMainTypeInfill && nSub > 2) --nSub;
    if (v < 167 && m_nMainType == kMainTypeInfill && nSub > 1) --nSub;
  }
  io.s16(nSub);
  if (bLoad) {
    m_nSubType = nSub;
    if (v < 167 && m_nMainType == kMainTypeInfill && m_nSubType > 0) ++m_nSubType;
    if (v < 168 && m_nMainType == kMainTypeInfill && m_nSubType > 1) ++m_nSubType;
    // Mirrors the writing side: sub-type 9 is stored as 7 and raised by 2 again here.
    if (v < 393 && m_nMainType == kMainTypeCommon && m_nSubType >= 7) m_nSubType += 2;
  }
  for (CString& s : m_sProdText) io.txt(s);
  io.byte(m_nLoadCase);
  // The exact opposite of the condition in Serialize, so from kVerTrussCc on the spacing is in one
  // of the two records and not in both. The setting has to be the same when reading as when
  // writing, or the fields after it are read from the wrong place.
  if (v < kVerTrussCc || nCommonShort(pDoc, 100) == 0) io.r(m_dCC);
  m_DeadLoad.Serialize(ar);
  m_LiveLoad.Serialize(ar);
  m_Bracing.Serialize(ar);
  m_Dimensions.Serialize(ar);
  io.byte(m_nQuantityLock);
  if (v >= 173) {
    io.byteFlag(m_bStub[0]);
    io.byteFlag(m_bStub[1]);
  }
  if (v >= 174) {
    // As with the overhang cutoff, the file gets the computed answer of bHasChamfer, and only
    // loading sets the field.
    bool bChamfer = bLoad ? m_bChamfer : bHasChamfer();
    io.byteFlag(bChamfer);
    if (bLoad) m_bChamfer = bChamfer;
  }
  if (v >= 184) io.r(m_dLadderWidth);
  if (v >= 246) {
    io.i32(m_nFamily);
    io.r(m_dSpan);
    io.r(m_dPitch[0]);
    io.r(m_dPitch[1]);
    io.r(m_dOverhang[0]);
    io.r(m_dOverhang[1]);
    io.r(m_dCant[0]);
    io.r(m_dCant[1]);
    io.r(m_dStub[0]);
    io.r(m_dStub[1]);
    io.r(m_dHorn[0]);
    io.r(m_dHorn[1]);
    io.r(m_dReturnSpan);
  }
  if (v >= 287) {
    io.r(m_dHeelHeight[0]);
    io.r(m_dHeelHeight[1]);
  }
  if (v >= 289) {
    io.r(m_dSupWidth[0]);
    io.r(m_dSupWidth[1]);
  }
  CRTrussShellServices* pShell = TRService<CRTrussShellServices>::Get();
  // In version 248 the quantity is present only while flag 21 is set, so reading needs the same
  // flag as writing did. From kVerTrussQuantities on it no longer matters.
  if (v >= kVerTrussQuantities || (v == 248 && pShell && pShell->bTestFlag(21))) io.i32(m_nQuantity);
  if (v >= 269) {
    io.byte(m_bFrenchHeel[0]);
    io.byte(m_bFrenchHeel[1]);
    io.byte(m_bExtBC[0]);
    io.byte(m_bExtBC[1]);
    io.byte(m_bOverhangSup[0]);
    io.byte(m_bOverhangSup[1]);
  }
  if (v >= 270) io.i32(m_nFamilyOption);
  // Two doubles without a field in this range of versions. From kVerBottomChordPitches on the
  // placed truss's record carries m_dPitchBC.
  if (v >= 274 && v < kVerBottomChordPitches) {
    io.skipReal();
    io.skipReal();
  }
  if (v >= kVerJoistHeight)
    io.i32(m_nJoistHeight);
  else if (bLoad)
    m_nJoistHeight = nCommonShort(pDoc, 231);
  if (v >= kVerDormerTypes) {
    // Signed, so that a negative type comes back negative; the rafter ends below are read as
    // unsigned.
    io.i16(m_nDormerType[0]);
    io.i16(m_nDormerType[1]);
  }
  if (v >= 347) {
    io.i16(m_nJoistEnd[0]);
    io.i16(m_nJoistEnd[1]);
  }
  if (v >= 352) {
    io.flag16(m_bJoistFlag[0]);
    io.flag16(m_bJoistFlag[1]);
  }
  if (v >= 385) {
    io.u16(m_nRafterEnd[1]);
    io.u16(m_nRafterEnd[0]);
  }
  if (v >= 411) io.txt(m_sProdDate);
  if (v >= 297) io.bool32(m_bSameContext);
  if (v >= 402) io.bool32(m_bLadderInput);
}

// Writes or reads the quantity and its lock for one mark and group. Reading fills a temporary
// truss, and vTakeQuantity later matches it against the placed ones.
void CRTruss::vSerializeMarkGroup(CArchive& ar) {
  CRTrussIO io(ar);
  if (io.v < kVerTrussMarkGroups) return;
  io.txt(m_sMark);
  io.s16(m_nGroup);
  io.i32(m_nQuantity);
  io.byte(m_nQuantityLock);
}

void CRTruss::vSerializePair(CArchive& ar, CVogDoc* pDoc) {
  if (ar.IsStoring()) {
    // Only the pair's first truss writes it, so the pair is in the file once. Its second truss
    // writes 0, just like a truss without a pair.
    const bool bFirst = m_pPair && m_pPair->bIsFirst(this);
    ar << static_cast<short>(bFirst ? 1 : 0);
    if (bFirst) m_pPair->Serialize(ar);
    return;
  }
  short n = 0;
  ar >> n;
  if (n < 1) return;
  auto* pPair = new CRTrussPair;
  // Attached before it is read, so the truss already holds the new pair if reading throws.
  vSetPair(pPair);
  pPair->Serialize(ar);
  // The stored first truss is this one whatever the record says; a damaged
  // record naming this truss as its own second gives a pair without one (the
  // first truss owns the pair, and it could not be both).
  pPair->m_pFirst = this;
  if (pPair->m_pSecond == this) pPair->m_pSecond = nullptr;
  // The second truss shares the same pair object, which is why its own record holds just the 0.
  if (pPair->m_pSecond) pPair->m_pSecond->vSetPair(pPair);
  (void)pDoc;
}

// ---------------------------------------------------------------- after reading

void CRTruss::vResolveLinks(CVogDoc* pDoc) {
  // Needs the truss array to be read in full, because a stored position may point to a truss
  // further on. The caller has to pass a document.
  const int v = pDoc->m_nVerToLoad;
  const CObArray* pTrusses = pDoc->pGetTrussAr();
  const int nTrusses = pTrusses ? pTrusses->GetSize() : 0;
  for (int n = 0; n < 2; ++n) {
    const int nEndIdx = m_pLoads->m_nEndSupportIdx[n];
    // An index outside the array, -1 included, gives no end support.
    m_pLoads->m_pEndSupport[n] =
        nEndIdx >= 0 && nEndIdx < nTrusses ? static_cast<CRTruss*>(pTrusses->GetAt(nEndIdx)) : nullptr;
    if (m_nLinkIndex[n] == -1) {
      m_pLink[n] = nullptr;
      continue;
    }
    // Files before kVerTrussRoofLineLinks hold only truss positions, so there the link type is not
    // asked. A position out of range clears the link.
    if (v < kVerTrussRoofLineLinks || m_nLinkType[n] < 100) {
      const int i = m_nLinkIndex[n];
      if (i < 0 || i >= nTrusses) {
        vClearLink(n);
        continue;
      }
      auto* pTruss = static_cast<CRTruss*>(pTrusses->GetAt(i));
      m_pLink[n] = pTruss;
      // The link is entered on both sides: the target truss learns who links to it, as the roof
      // line does below.
      if (pTruss) pTruss->vAddLinkedBy(this);
    } else {
      CRObject* pLine = pRoofLineOfIndex(*pDoc, m_RoofLineIndex[n]);
      if (!pLine) {
        vClearLink(n);
        continue;
      }
      m_pLink[n] = pLine;
      vAddTrussToRoofLine(*pLine, *this);
    }
  }
}

// Finishes a truss once the arrays are filled: unique id, links, definition, then corrections for
// old versions. The order matters, as the corrections test the main type and the definition
// supplies it.
void CRTruss::vAfterRead(CVogDoc* pDoc, CObArray* pDefinitions) {
  if (!pDoc) return;
  const int v = pDoc->m_nVerToLoad;
  CRTruss* pSameId = nullptr;
  if (g_pPassIndex) {
    const auto it = g_pPassIndex->byId.find(m_nId);
    pSameId = it == g_pPassIndex->byId.end() ? nullptr : it->second;
  } else {
    pSameId = pFindTrussById(pDoc->pGetAllTrusses(), m_nId);
  }
  // The first truss with an id keeps it; a later one with the same id is not the one found and
  // takes a new number.
  if (pSameId != this) m_nId = pDoc->nNextTrussNo();
  vResolveLinks(pDoc);
  if (v < kVerTrussDefinitions) return;
  CRTruss* pDef = nullptr;
  // During an array pass the definition comes from the map and pDefinitions is not searched. Both
  // ways match the mark exactly and take the first definition that has it.
  if (g_pPassIndex) {
    const auto it = g_pPassIndex->defByMark.find(m_sMark.str());
    pDef = it == g_pPassIndex->defByMark.end() ? nullptr : it->second;
  } else if (pDefinitions) {
    for (CObject* p : *pDefinitions)
      if (static_cast<CRTruss*>(p)->m_sMark == m_sMark) {
        pDef = static_cast<CRTruss*>(p);
        break;
      }
  }
  if (pDef) {
    vCopyDefinition(pDef);
    // vCopyDefinition leaves the spacing out, since from version 209 on a truss may have its own.
    // It is taken over here when the file is older or the setting is off.
    if (v <= 208 || pDoc->nGetCommonShort(kCommonShortSharedMarks) == 0) m_dCC = pDef->m_dCC;
    // Files without group records carry the quantity only in the definition,
    // whatever setting 254 says.
    if (v < kVerTrussMarkGroups && pDoc->nGetCommonShort(kCommonShortGroupsInUse) != 0) {
      vLockQuantity(pDef->bQuantityLocked());
      m_nQuantity = pDef->nGetQuantity();
    }
  }
  // Before version 189 the two ends of this kind were stored the other way round, so the heights
  // and their flags are swapped together.
  if (v < 189 && m_nMainType == kMainTypeRafter) {
    std::swap(m_dHeight[0], m_dHeight[1]);
    std::swap(m_bHeightSet[0], m_bHeightSet[1]);
  }
  if (v < kVerTrussTilt) {
    m_dTilt = dGetDefaultTilt(m_nMainType);
    m_dTiltAxisHeight = 0;
  } else if (v < kVerTiltUnturnedArcPoints && m_nMainType == kMainTypeRoofCutBeam) {
    // Stored turned by 180 degrees (see Serialize); turned back so that saving
    // in such a format again keeps the tilt.
    m_dTilt += 180;
  }
  if (v < 280 && m_nMainType == kMainTypeRoofCutBeam) {
    // The old thickness has to be saved as dimension 0 before the depth replaces it: thickness 45
    // and depth 200 end as dimension 45 and thickness 200.
    vSetDimensionValue(0, static_cast<int>(m_dPlyThickness));
    vSetPlyThickness(m_dDepth, false);
  }
  if (v < 326 && m_nMainType == kMainTypeRoofCutBeam) m_bChamfer = false;
}

// Takes the first group with the same mark, compared without regard to case, and the same group
// number. Without a match the truss keeps the quantity it has.
void CRTruss::vTakeQuantity(CObArray* pGroups) {
  if (bIsBasic() || !pGroups) return;
  for (CObject* p : *pGroups) {
    auto* pGroup = static_cast<CRTruss*>(p);
    if (pGroup->m_sMark.CompareNoCase(m_sMark) == 0 && pGroup->m_nGroup == m_nGroup) {
      m_nQuantity = pGroup->nGetQuantity();
      vLockQuantity(pGroup->bQuantityLocked());
      return;
    }
  }
}

// Copies the shared fields and leaves the place, links, id and spacing of the truss alone. A null
// definition or the truss itself changes nothing.
void CRTruss::vCopyDefinition(const CRTruss* pDef) {
  if (!pDef || pDef == this) return;
  const CVogDoc* pDoc = pDocOf(*this);
  vSetPlyThickness(pDef->m_dPlyThickness, false);
  // The kind goes through the definition's flat type index in the project's
  // mark formats (without them, as it stands).
  CRTrussFormatServices* pFormats = TRService<CRTrussFormatServices>::Get();
  CVogDoc* pFormatsDoc = const_cast<CVogDoc*>(pDoc);
  if (pFormatsDoc && pFormats) {
    // The kind is turned into a type index and back again. If that fails, both parts are copied
    // directly, so the truss does not keep its old kind.
    const int nIndex = pFormats->nTypeIndexOfKind(pFormatsDoc, pDef->m_nMainType, pDef->m_nSubType);
    if (!pFormats->bKindOfTypeIndex(pFormatsDoc, nIndex, m_nMainType, m_nSubType)) {
      m_nMainType = pDef->m_nMainType;
      m_nSubType = pDef->m_nSubType;
    }
  } else {
    m_nMainType = pDef->m_nMainType;
    m_nSubType = pDef->m_nSubType;
  }
  for (int i = 0; i < 7; ++i) m_sProdText[i] = pDef->m_sProdText[i];
  m_nLoadCase = pDef->m_nLoadCase;
  for (auto [pDst, pSrc] : {std::pair{&m_DeadLoad, &pDef->m_DeadLoad}, std::pair{&m_LiveLoad, &pDef->m_LiveLoad},
                            std::pair{&m_Bracing, &pDef->m_Bracing}, std::pair{&m_Dimensions, &pDef->m_Dimensions}}) {
    // The contents of a record are assigned, not the record itself. One that is pending on either
    // side is passed over, and without the service none is copied.
    CRTrussRecordServices* pRecords = TRService<CRTrussRecordServices>::Get();
    if (pRecords && !pDst->bIsPending() && !pSrc->bIsPending())
      pRecords->vAssignDesignRecord(*pDst->pGet(), *pSrc->pGet());
  }
  m_bChamfer = pDef->m_bChamfer;
  m_bSameContext = pDef->m_bSameContext;
  m_nFamily = pDef->m_nFamily;
  m_dSpan = pDef->m_dSpan;
  for (int n = 0; n < 2; ++n) {
    m_dPitch[n] = pDef->m_dPitch[n];
    m_dOverhang[n] = pDef->m_dOverhang[n];
    m_dCant[n] = pDef->m_dCant[n];
    m_dStub[n] = pDef->m_dStub[n];
    m_bStub[n] = m_dStub[n] != 0;
    m_dHorn[n] = pDef->m_dHorn[n];
  }
  m_dReturnSpan = pDef->m_dReturnSpan;
  // With groups in use the quantity belongs to mark and group, so the definition's figure would be
  // wrong for trusses in other groups. It then comes from vTakeQuantity.
  if (!pDoc || pDoc->nGetCommonShort(kCommonShortGroupsInUse) == 0) {
    vLockQuantity(pDef->bQuantityLocked());
    m_nQuantity = pDef->nGetQuantity();
  }
  for (int n = 0; n < 2; ++n) {
    m_dHeelHeight[n] = pDef->m_dHeelHeight[n];
    m_dSupWidth[n] = pDef->m_dSupWidth[n];
    m_bStub[n] = pDef->m_bStub[n];
  }
  // For a ladder the definition's depth serves as the width; other kinds copy the width itself.
  m_dLadderWidth = pDef->m_nMainType == kMainTypeLadder ? pDef->m_dDepth : pDef->m_dLadderWidth;
  m_nJoistHeight = pDef->m_nJoistHeight;
  m_bLadderInput = pDef->m_bLadderInput;
  for (int n = 0; n < 2; ++n) {
    m_nDormerType[n] = pDef->m_nDormerType[n];
    m_nJoistEnd[n] = pDef->m_nJoistEnd[n];
    m_bJoistFlag[n] = pDef->m_bJoistFlag[n];
  }
  m_nFamilyOption = pDef->m_nFamilyOption;
  for (int n = 0; n < 2; ++n) {
    m_bFrenchHeel[n] = pDef->m_bFrenchHeel[n];
    m_bOverhangSup[n] = pDef->m_bOverhangSup[n];
    m_bExtBC[n] = pDef->m_bExtBC[n];
    m_nRafterEnd[n] = pDef->m_nRafterEnd[n];
  }
  m_sProdDate = pDef->m_sProdDate;
}

// ---------------------------------------------------------------- the truss array

IMPLEMENT_SERIAL(CRTrussAr, CRObAr, 1)

void CRTrussAr::Serialize(CArchive& ar) {
  // The layout is definitions, mark groups, a count with the trusses, then the pairs, each shared
  // part only from its own version on. Reading goes through the same parts and afterwards connects
  // the trusses to each other and to the project.
  const int v = ar.nGetVersion();
  CVogDoc* pDoc = pDocOf(ar);
  const bool bQuantityByGroup = pDoc && pDoc->nGetCommonShort(kCommonShortGroupsInUse) != 0;

  if (ar.IsStoring()) {
    CRTrussPassIndex index;
    // The document's truss array, not this one, since stored link positions refer to it even if
    // another array is being written.
    index.pArray = pDoc ? pDoc->pGetTrussAr() : nullptr;
    if (index.pArray) {
      for (int i = 0; i < index.pArray->GetSize(); ++i) index.position.emplace(index.pArray->GetAt(i), i);
      // A section seen before is not entered again and the size stays put, so the numbers have no
      // gaps: lists A, B and B, C give A 0, B 1, C 2.
      for (CObject* p : *index.pArray)
        if (p)
          for (CObject* pSection : static_cast<CRTruss*>(p)->m_aInfill)
            index.infillIndex.emplace(pSection, static_cast<int>(index.infillIndex.size()));
      index.bInfillIndex = true;
    }
    const CRPassIndexScope scope(index);
    if (v >= kVerTrussDefinitions) {
      CObArray defs;
      std::unordered_set<std::string> marks;
      for (CObject* p : *this) {
        auto* pTruss = static_cast<CRTruss*>(p);
        // The insertion succeeds only for a mark not met yet, so the first truss of each mark is
        // written as its definition. The array borrows the trusses and does not free them.
        if (marks.insert(pTruss->m_sMark.str()).second) defs.Add(pTruss);
      }
      ar << static_cast<WORD>(defs.GetSize());
      for (CObject* p : defs) static_cast<CRTruss*>(p)->vSerializeDefinition(ar);
    }
    if (v >= kVerTrussMarkGroups) {
      CObArray groups;
      std::unordered_set<std::string> keys;
      // With the setting off the list stays empty, but its count of 0 is still written, because
      // the reader decides by version alone whether to expect it.
      if (bQuantityByGroup) {
        for (CObject* p : *this) {
          auto* pTruss = static_cast<CRTruss*>(p);
          if (pTruss->bIsBasic()) continue;
          const CString key = CString::Formatted("%s:%i", pTruss->m_sMark, static_cast<int>(pTruss->m_nGroup));
          if (keys.insert(key.str()).second) groups.Add(pTruss);
        }
      }
      ar << static_cast<WORD>(groups.GetSize());
      for (CObject* p : groups) static_cast<CRTruss*>(p)->vSerializeMarkGroup(ar);
    }
    ar.WriteCount(static_cast<ULONGLONG>(GetSize()));
    for (CObject* p : *this) ar.WriteObject(p);
    // Pairs get a pass of their own, after the whole array, and the reader has to follow the same
    // order.
    if (v >= kVerTrussPairs)
      for (CObject* p : *this) static_cast<CRTruss*>(p)->vSerializePair(ar, pDoc);
    return;
  }

  // Reading. The definition and group trusses never enter the project.
  CObArray defs;
  CObArray groups;
  // Frees the temporary trusses however the function is left, by return or by exception. It is
  // declared after both arrays and so runs before they are destroyed.
  struct Cleanup {
    CObArray& a;
    CObArray& b;
    ~Cleanup() {
      for (CObject* p : a) delete p;
      for (CObject* p : b) delete p;
    }
  } cleanup{defs, groups};
  const auto vReadShared = [&](CObArray& out, void (CRTruss::*pfn)(CArchive&)) {
    WORD n = 0;
    ar >> n;
    ar.CheckCount(n, 10);
    for (WORD i = 0; i < n; ++i) {
      auto* pTruss = new CRTruss(pDoc);
      // Handed to the array before it is read, so that the cleanup frees it if the record fails.
      out.Add(pTruss);
      (pTruss->*pfn)(ar);
    }
  };
  if (v >= kVerTrussDefinitions) vReadShared(defs, &CRTruss::vSerializeDefinition);
  if (v >= kVerTrussMarkGroups) vReadShared(groups, &CRTruss::vSerializeMarkGroup);

  RemoveAll();
  const ULONGLONG count = ar.ReadCount();
  ar.CheckCount(count, 2);
  for (ULONGLONG i = 0; i < count; ++i) {
    // An empty place keeps the array in step when a record fails half-way.
    const int nAt = Add(nullptr);
    SetAt(nAt, ar.ReadObject(RUNTIME_CLASS(CRTruss)));
  }
  if (v >= kVerTrussPairs)
    for (CObject* p : *this)
      if (p) static_cast<CRTruss*>(p)->vSerializePair(ar, pDoc);
  // Without a document, or for one opened for information only, the trusses stay as read: links
  // unresolved and definitions not applied.
  if (!pDoc || pDoc->m_bInfoOnly) return;

  CRTrussPassIndex index;
  for (CObject* p : defs) index.defByMark.emplace(static_cast<CRTruss*>(p)->m_sMark.str(), static_cast<CRTruss*>(p));
  // Ids are collected over the placed and the basic trusses, and the first holder of an id wins,
  // placed ones before basic ones.
  for (const CObArray* pArray : {pDoc->pGetTrussAr(), pDoc->pGetBasicTrussAr()})
    if (pArray)
      for (CObject* p : *pArray)
        if (p) index.byId.emplace(static_cast<CRTruss*>(p)->m_nId, static_cast<CRTruss*>(p));
  const CRPassIndexScope scope(index);
  for (CObject* p : *this) {
    if (!p) continue;
    auto* pTruss = static_cast<CRTruss*>(p);
    pTruss->vAfterRead(pDoc, &defs);
    // Comes after vAfterRead, which may have copied the definition's quantity; the quantity of the
    // group then replaces it.
    pTruss->vTakeQuantity(&groups);
  }
  if (CRTrussMarkServices* pMarks = TRService<CRTrussMarkServices>::Get(); v < kVerTrussQuantities && pMarks)
    pMarks->vSetupQuantitiesByMark(*pDoc);
  if (CRTrussReadServices* pLoads = TRService<CRTrussReadServices>::Get()) pLoads->vAfterReadTrusses(*pDoc);
  // What the trusses derive from each other and from their exchange files:
  // the extra length to the longest of a mark, the design frame's origin,
  // and the load transfer up to the collected transfers. The load line's
  // outer ends wait for the trusses' next recalculation: they need the
  // outlines, and building those while reading fits the trusses to their
  // links, so that a project read and saved again would not be the file it
  // was.
  std::vector<CRTruss*> read;
  for (CObject* p : *this)
    if (p) read.push_back(static_cast<CRTruss*>(p));
  // Separate loops, because each step is to be done for the whole list before the next begins;
  // this one is given the full array as well.
  for (CRTruss* t : read) t->vSetExtraLength(*this);
  for (CRTruss* t : read) t->vReadOrigin(pDoc);
  // Each stage indexes the trusses once: they stand still while it runs, and
  // without the index every truss read would look at every other.
  CRLoadStagesRun stages(TRService<CRTrussStageServices>::Get(), *pDoc);
  // A stage runs through all trusses before the next one starts, and vBegin has to come before the
  // trusses of its stage.
  for (int nStage = 0; nStage <= 2; ++nStage) {
    stages.vBegin(nStage);
    for (CRTruss* t : read) t->vLoadTransferStage(nStage, pDoc);
  }
}
