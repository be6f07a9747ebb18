/*
 * Keeps a wall's ends, heights and joints, and reads and writes its stored form. In memory walls
 * point straight at their type and neighbours; in the archive these are positions in the
 * document's arrays. Loading therefore takes two stages: CRWall::Serialize looks up the type at
 * once but parks neighbour positions in m_nLinkIndex, and CRWallAr::Serialize has vResolveLinks
 * turn them into pointers once the whole array is read. The link setters write this wall's end
 * only, so a caller must see to the other wall too; vJoinEnds does so for corners.
 */
#include "walls/wall.h"

#include <cmath>

#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/document_link.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "walls/stored_io.h"
#include "walls/wall_type.h"

IMPLEMENT_SERIAL(CRWall, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRWallAr, CRObAr, 1)
IMPLEMENT_DOC_RECORD(CRWallAr, pGetWallAr, m_pData->m_Walls)

namespace {

// Gates of the stored wall.
constexpr int kVerBottomHeight = 150;
constexpr int kVerRefOffset = 152;
constexpr int kVerRoofHeight = 176;  // cut-truss flag, height from roof (a byte at 176), tolerance
constexpr int kVerRoofHeightInt = 177;
constexpr int kVerSupport = 205;
constexpr int kVerCavity = 331;
constexpr int kVerStraps = 342;
constexpr int kVerWallRole = 465;

template <class T>
void vIo(CArchive& ar, T& v) {
  vStoreOrLoad(ar, v);
}

template <class T>
void vIoFlag8(CArchive& ar, T& v) {
  vStoreOrLoadFlag(ar, v);
}

template <class T>
void vIoFlag32(CArchive& ar, T& v) {
  vStoreOrLoadFlag(ar, v, true);
}

}  // namespace

CRWallAr* pGetDocWalls(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->pGetWallAr() : nullptr;
}

CObArray* pGetDocWallTypes(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->m_WallTypes.pGetObArray() : nullptr;
}

// ---------------------------------------------------------------- CRWallAr

CRWall* CRWallAr::pGetAt(int i) const { return static_cast<CRWall*>(GetAt(i)); }

void CRWallAr::Serialize(CArchive& ar) {
  vSerializeTypedObArray(ar, *this, RUNTIME_CLASS(CRWall), /*bKeepEmptyPlaces=*/true);
  if (ar.IsStoring()) return;
  // Links count places as stored, so an empty place (a null tag) goes only
  // after every wall has found its neighbours.
  for (int i = 0; i < GetSize(); ++i)
    if (CRWall* p = pGetAt(i)) p->vResolveLinks(*this, &ar);
  // Runs from the back so that a removal shifts only places already checked.
  for (int i = GetSize() - 1; i >= 0; --i)
    if (!GetAt(i)) RemoveAt(i);
}

// ---------------------------------------------------------------- CRWall

CRWall::CRWall() = default;

// Neighbours are not told: their pLink and abutting lists must have let go of this wall before it
// is deleted.
CRWall::~CRWall() { delete m_pWallTypeCopy; }

void CRWall::vSetEnd(int nEnd, const CGPoint& p) {
  if (nEnd == 0)
    PntStart = p;
  else
    PntEnd = p;
  m_bCornersValid = 0;
}

// Only the top (nIdx 1) can come from the roof, and only once m_bUsePlaneHeight is set; until then
// the entered height stands. A plane height of 2500 with a tolerance of 20 gives 2520.
double CRWall::dGetEndHeight(int nEnd, int nIdx) const {
  if (nIdx == 1 && bHeightFromRoof() && m_bUsePlaneHeight) return m_dPlaneHeight[nEnd & 1] + m_dRoofTolerance;
  return dGetHeight(nEnd, nIdx);
}

void CRWall::vLinkCorner(int nEnd, CRWall* p) {
  pLink[nEnd & 1] = p;
  bLinked[nEnd & 1] = p ? 1 : 0;
  nType[nEnd & 1] = p ? kCorner : kNoLink;
}

void CRWall::vLinkAbut(int nEnd, CRWall* p) {
  // Must come before pLink is overwritten, as the old wall is known only from there. If the old
  // link was a corner, the list has no entry and nothing happens.
  if (CRWall* pOld = pLink[nEnd & 1]) pOld->vRemoveAbutting(this);
  pLink[nEnd & 1] = p;
  bLinked[nEnd & 1] = p ? 1 : 0;
  nType[nEnd & 1] = p ? kAbut : kNoLink;
}

void CRWall::vClearLink(int nEnd) {
  nType[nEnd & 1] = kNoLink;
  pLink[nEnd & 1] = nullptr;
  bLinked[nEnd & 1] = 0;
}

void CRWall::vRemoveAbutting(CRWall* p) {
  const int i = m_aAbutting.Find(p);
  if (i >= 0) m_aAbutting.RemoveAt(i);
}

// nEnd must be 0 or 1 here, since the other end is worked out as 1 - nEnd: joining end 1 ties it
// to pWall's end 0. A null pWall just frees this end.
void CRWall::vJoinEnds(int nEnd, CRWall* pWall) {
  vLinkCorner(nEnd, pWall);
  if (pWall) pWall->vLinkCorner(1 - nEnd, this);
}

// Swaps the pointer alone; link type and flag stay, so pNew takes over the same kind of joint.
void CRWall::vReplaceLink(CRWall* pOld, CRWall* pNew) {
  for (int e = 0; e < 2; ++e)
    if (pLink[e] == pOld) pLink[e] = pNew;
}

int CRWall::nGetWallTypeIndex() const {
  const CObArray* pTypes = pGetDocWallTypes(pGetDoc());
  return pTypes && m_pWallType ? pTypes->Find(m_pWallType) : -1;
}

bool CRWall::bIsFireWall() const { return m_pWallType && m_pWallType->nGetKind() == CRWallType::kFire; }
bool CRWall::bIsOuterWall() const { return m_pWallType && m_pWallType->nGetKind() == CRWallType::kOuter; }

// The setting has three states: -1 follows the wall type (yes for a fire wall), 0 and 1 are fixed
// choices. A later change of type therefore affects only walls still at -1.
bool CRWall::bHeightFromRoof() const { return m_nHeightFromRoof == -1 ? bIsFireWall() : m_nHeightFromRoof != 0; }

// A link records the other wall but not which of its ends, so neighbours' pointers stay valid when
// this wall turns round.
void CRWall::vReverse() {
  std::swap(PntStart, PntEnd);
  std::swap(m_dHeight[0], m_dHeight[1]);
  std::swap(nType[0], nType[1]);
  std::swap(pLink[0], pLink[1]);
  std::swap(bLinked[0], bLinked[1]);
  std::swap(m_bAbsEndAngle[0], m_bAbsEndAngle[1]);
  std::swap(m_dEndAngle[0], m_dEndAngle[1]);
  std::swap(m_dLayerSetback[0], m_dLayerSetback[1]);
  m_bCornersValid = 0;
}

void CRWall::vSetDefaults(CVogDoc* pDoc) {
  vSetDoc(pDoc);
  bOpen = 0;
  m_pWallType = pDoc ? static_cast<CRWallType*>(pDoc->m_pWallType) : nullptr;
  nDir = pDoc ? pDoc->nGetCommonShort(kCommonShortWallDirection) : 0;
  nRef = pDoc ? pDoc->nGetCommonShort(kCommonShortWallReference) : 0;
  for (int e = 0; e < 2; ++e) {
    m_dHeight[e][0] = pDoc ? pDoc->dGetCommonDouble(kCommonRealWallBase) : 0.0;
    m_dHeight[e][1] = pDoc ? pDoc->dGetCommonDouble(kCommonRealWallHeight) : 0.0;
    vClearLink(e);
    m_nEndOption[e] = 1;
    m_bAbsEndAngle[e] = 0;
    m_dEndAngle[e] = 90.0;
    m_dLayerSetback[e] = 0.0;
  }
  m_pWallTypeCopy = nullptr;
  m_bCornersValid = 0;
  m_bMoving = 0;
  m_dRefOffset = pDoc ? pDoc->dGetCommonDouble(kCommonRealWallOffset) : 0.0;
  m_dCavityZdif = pDoc ? pDoc->dGetCommonDouble(kCommonRealWallCavity) : 0.0;
  m_bSupport = 1;
}

// Needs the complete array, because a link may name a wall stored later. With 5 walls, 0 to 4 are
// links and -1 is a free end, while 5 or -2 is an error, thrown here when there is no archive to
// fail.
void CRWall::vResolveLinks(const CObArray& walls, CArchive* pArchive) {
  for (int e = 0; e < 2; ++e) {
    const int i = m_nLinkIndex[e];
    CRWall* p = nullptr;
    if (i >= 0 && i < walls.GetSize()) {
      p = dynamic_cast<CRWall*>(walls.GetAt(i));
    } else if (i != -1) {
      const CString s = CString::Formatted("wall link %d outside the %d walls", i, walls.GetSize());
      if (pArchive) pArchive->Fail(CArchiveException::badIndex, s);
      throw CInvalidArgException(s);
    }
    // A wall never links to itself; a file that says so keeps the end free.
    if (p == this) p = nullptr;
    pLink[e] = p;
    // Abutting lists are not stored; they are rebuilt here from the T-joints of the walls that
    // abut.
    if (p && nType[e] == kAbut) p->vAddAbutting(this);
  }
}

// ---------------------------------------------------------------- stored form

void CRWall::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  const bool bLoading = ar.IsLoading();
  CObArray* pTypes = pGetDocWallTypes(ar.m_pDocument);
  const CObArray* pWalls = pGetDocWalls(ar.m_pDocument);

  // The type is stored as its position in the document's type array, so the types must be loaded
  // before the walls.
  short nTypeIndex = static_cast<short>(pTypes && m_pWallType ? pTypes->Find(m_pWallType) : -1);
  vIo(ar, nTypeIndex);
  if (bLoading) {
    if (!pTypes || nTypeIndex < 0 || nTypeIndex >= pTypes->GetSize())
      ar.Fail(CArchiveException::badIndex,
              CString::Formatted("wall type %d outside the %d wall types", nTypeIndex, pTypes ? pTypes->GetSize() : 0));
    m_pWallType = static_cast<CRWallType*>(pTypes->GetAt(nTypeIndex));
  }
  vIoFlag8(ar, bOpen);
  for (int e = 0; e < 2; ++e) {
    (e == 0 ? PntStart : PntEnd).Serialize(ar);
    // Stays -1 for a free end or a neighbour that is not in the document's array.
    short nLink = -1;
    if (!bLoading && pLink[e] && pWalls) nLink = static_cast<short>(pWalls->Find(pLink[e]));
    vIo(ar, nLink);
    if (bLoading) m_nLinkIndex[e] = nLink;
    vIoFlag8(ar, bLinked[e]);
    vIo(ar, nType[e]);
    vIo(ar, m_dHeight[e][1]);
    // The top height comes first in the record. Reading a version below 150 leaves the bottom at
    // the value the wall already has, 0 for a new one.
    if (v >= kVerBottomHeight) vIo(ar, m_dHeight[e][0]);
    vIoFlag8(ar, m_bAbsEndAngle[e]);
    vIo(ar, m_dEndAngle[e]);
    vIo(ar, m_dLayerSetback[e]);
  }
  vIo(ar, nRef);
  vIo(ar, nDir);
  if (v >= kVerRefOffset) vIo(ar, m_dRefOffset);
  if (v >= kVerObjectLayer) {
    short nLayer = static_cast<short>(nGetLayer());
    vIo(ar, nLayer);
    if (bLoading) vSetLayer(nLayer);
  }
  if (v >= kVerRoofHeight) {
    vIoFlag8(ar, m_bCutTruss);
    if (v >= kVerRoofHeightInt) {
      vIo(ar, m_nHeightFromRoof);
    } else {
      // A byte here has no room for the third state: -1 is written as 1 and reads back as a fixed
      // yes, no longer following the type.
      BYTE b = m_nHeightFromRoof ? 1 : 0;
      vIo(ar, b);
      m_nHeightFromRoof = b ? 1 : 0;
    }
    vIo(ar, m_dRoofTolerance);
  }
  if (v >= kVerSupport) vIoFlag8(ar, m_bSupport);
  // The role byte came last but stands before the cavity difference.
  if (v >= kVerWallRole) {
    // Only roles 0 to 255 survive storing; 300 would come back as 44.
    BYTE b = static_cast<BYTE>(m_nWallRole);
    vIo(ar, b);
    m_nWallRole = b;
  }
  if (v >= kVerCavity) vIo(ar, m_dCavityZdif);
  if (v >= kVerStraps) {
    for (int k = 0; k < 3; ++k) {
      vIoFlag32(ar, m_bStrapSet[k]);
      vIo(ar, m_nStraps[k]);
    }
  }
  if (v >= kVerWallPrintColour) m_PrintColor.Serialize(ar);
  if (bLoading) m_bCornersValid = 0;
}

bool CRWall::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_EDIT_Z_LEVEL:
    case ID_WALL_PANEL_TRUSSES:
    case ID_TRUSS_RUN:
    case ID_JOIN:
      return true;
    default:
      return CRMeasObj::bKindOffers(nCmd);
  }
}
