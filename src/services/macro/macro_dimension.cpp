// Macro blocks for dimension lines: parsed while the file is read, bound to
// the run's objects by plan position after all of them exist.
#include "services/macro/macro_dimension.h"

#include <memory>

#include "annotation/group.h"
#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "model/common_settings.h"
#include "model/meas_obj.h"
#include "roof/roof_surface.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run_state.h"
#include "services/macro/macro_syntax.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

// Two positions of a block closer than this in x and in y are one.
constexpr double kSamePosition = 0.01;

// Kinds of the positions.
constexpr int kAnyObject = 0;
constexpr int kWalls = 1;
constexpr int kRoofSurfaces = 2;
constexpr int kTrusses = 3;
constexpr int kLines = 5;

// The run's objects with every group replaced by its members.
void vFlatten(const CObArray& objects, CObArray& out) {
  for (CObject* o : objects) {
    if (auto* pGroup = dynamic_cast<CRGroupObject*>(o)) {
      CObArray members;
      if (CRDrawingObList* pMembers = pGroup->pGetMembers())
        for (POSITION pos = pMembers->GetHeadPosition(); pos;) members.Add(pMembers->GetNext(pos));
      vFlatten(members, out);
      continue;
    }
    out.Add(o);
  }
}

// A reference to the object's point there, or null.
std::unique_ptr<CRID> RefAt(CRMeasObj& obj, const CGPoint& pnt) { return std::unique_ptr<CRID>(obj.pGetID(pnt)); }

}  // namespace

template <class T>
bool CRVarList<T>::bSet(const CString& sName, const CString& sValue) {
  for (const MemberVar& v : m_vars) {
    if (sName.CompareNoCase(v.pszName) != 0) continue;
    if constexpr (std::is_same_v<T, int>)
      *v.pMember = nWholeInt(sValue);
    else
      *v.pMember = dWholeReal(sValue);
    return true;
  }
  return false;
}

template class CRVarList<double>;
template class CRVarList<int>;

bool bIsOfDimensionKind(const CObject* pObj, int nKind) {
  switch (nKind) {
    case kAnyObject:
      return dynamic_cast<const CRMeasObj*>(pObj) != nullptr;
    case kWalls:
      return dynamic_cast<const CRWall*>(pObj) != nullptr;
    case kRoofSurfaces:
      return dynamic_cast<const CRRoofSurface*>(pObj) != nullptr;
    case kTrusses:
      return dynamic_cast<const CRTruss*>(pObj) != nullptr;
    case kLines:
      return dynamic_cast<const CRLine*>(pObj) || dynamic_cast<const CRRectangle*>(pObj) ||
             dynamic_cast<const CRPolygon*>(pObj);
    default:
      return false;
  }
}

CRDimensionParser::CRDimensionParser(CVogDoc* pDoc, int nKind) : m_pDoc(pDoc), m_nKind(nKind) {
  if (m_pDoc) {
    m_dTextHeight = m_pDoc->dGetCommonDouble(kCommonRealDimTextHeight);
    m_dStrutLength = m_pDoc->dGetCommonDouble(kCommonRealDimLegLength);
  }
  m_reals.vAdd("Scale", &m_dScale);
  m_reals.vAdd("ParallelAngle", &m_dParallelAngle);
  m_reals.vAdd("TextHeight", &m_dTextHeight);
  m_reals.vAdd("StrutLength", &m_dStrutLength);
  m_ints.vAdd("Progressive", &m_nProgressive);
  m_ints.vAdd("Group", &m_nGroup);
  m_ints.vAdd("Direction", &m_nDirection);
}

const char* CRDimensionParser::pszEndKeyword(int nKind) {
  switch (nKind) {
    case kAngle:
      return "DimensionAngleEnd";
    case kZLevel:
      return "DimensionZLevelEnd";
    default:
      return "DimensionLineEnd";
  }
}

bool CRDimensionParser::bIsEnd(const CString& sLine) const { return sLine == pszEndKeyword(m_nKind); }

void CRDimensionParser::vReadLine(const CString& sLine) {
  CString sName;
  CString sValue;
  vSplitAssignment(sLine, sName, sValue);
  if (sName.IsEmpty()) throw CRMacroLineError("a line of a dimension block is no name:=value");
  sName.MakeUpper();
  if (m_reals.bSet(sName, sValue) || m_ints.bSet(sName, sValue)) return;
  const CRMacroArgs args(sValue);
  if (sName == "LOCATION") {
    args.vExpectCount(2, -1);
    m_location = CGPoint(args.dReal(0), args.dReal(1), 0.0);
    return;
  }
  if (sName.str().starts_with("POS")) {
    args.vExpectCount(3, -1);
    MPoint pos;
    pos.x = args.dReal(0);
    pos.y = args.dReal(1);
    pos.nKind1 = static_cast<short>(args.nInt(2));
    pos.nKind2 = static_cast<short>(args.nCount() == 4 ? args.nInt(3) : 0);
    for (const MPoint& p : m_positions)
      if (std::fabs(p.x - pos.x) <= kSamePosition && std::fabs(p.y - pos.y) <= kSamePosition) return;
    m_positions.push_back(pos);
    return;
  }
  throw CRMacroLineError("a dimension block knows no name \"" + sName + "\"");
}

CRMPoint* CRDimensionParser::pBindKinds(double x, double y, int nKind1, int nKind2, const CObArray& objects) const {
  const CGPoint pnt(x, y, 0.0);
  // An end point of an object of the first kind.
  for (CObject* o : objects) {
    auto* pObj = dynamic_cast<CRMeasObj*>(o);
    if (!pObj || !bIsOfDimensionKind(pObj, nKind1)) continue;
    if (CRID* pId = pObj->pGetID(pnt)) return new CRMPointEnd(pId);
  }
  // The middle of a segment of one; other segments through the point are
  // candidates for a crossing.
  struct CRHit {
    CRMeasObj* pObj;
    CGLine seg;
  };
  std::vector<CRHit> candidatesA;
  for (CObject* o : objects) {
    auto* pObj = dynamic_cast<CRMeasObj*>(o);
    if (!pObj || !bIsOfDimensionKind(pObj, nKind1)) continue;
    CGLine seg;
    if (!pObj->bGetSegment(pnt, seg)) continue;
    const CGPoint mid((seg.m_pntStart.x + seg.m_pntEnd.x) / 2.0, (seg.m_pntStart.y + seg.m_pntEnd.y) / 2.0, 0.0);
    if (mid.bSame2D(pnt)) {
      auto pA = RefAt(*pObj, seg.m_pntStart);
      auto pB = RefAt(*pObj, seg.m_pntEnd);
      if (pA && pB) return new CRMPointMiddle(pA.release(), pB.release());
      continue;
    }
    candidatesA.push_back({pObj, seg});
  }
  // A crossing of a segment of the first kind with one of the second.
  for (CObject* o : objects) {
    auto* pObj = dynamic_cast<CRMeasObj*>(o);
    if (!pObj || !bIsOfDimensionKind(pObj, nKind2)) continue;
    CGLine segB;
    if (!pObj->bGetSegment(pnt, segB)) continue;
    for (const CRHit& a : candidatesA) {
      if (a.pObj == pObj) continue;
      auto p1 = RefAt(*a.pObj, a.seg.m_pntStart);
      auto p2 = RefAt(*a.pObj, a.seg.m_pntEnd);
      auto p3 = RefAt(*pObj, segB.m_pntStart);
      auto p4 = RefAt(*pObj, segB.m_pntEnd);
      if (!p1 || !p2 || !p3 || !p4) return nullptr;
      return new CRMPointInter(p1.release(), p2.release(), p3.release(), p4.release());
    }
    break;  // only the first object of the second kind is a candidate
  }
  return nullptr;
}

CRMPoint* CRDimensionParser::pBind(const MPoint& pos, const CObArray& objects) const {
  if (CRMPoint* p = pBindKinds(pos.x, pos.y, pos.nKind1, pos.nKind2, objects)) return p;
  // The run holds roof planes, not their surfaces: surface positions fall back to walls.
  if (pos.nKind1 == kRoofSurfaces && pos.nKind2 == kRoofSurfaces)
    return pBindKinds(pos.x, pos.y, kWalls, kWalls, objects);
  return nullptr;
}

void CRDimensionParser::vApplyCommon(CRMLine& line) const {
  const int n = static_cast<int>(m_dScale);
  line.m_Scale = CRScaleRatio(1, n == 0 ? 1 : n);
  line.m_dTextHeight = m_dTextHeight;
  line.m_dLegLength = m_dStrutLength;
}

CRMLine* CRDimensionParser::pBuild(const CObArray& objects) {
  CObArray flat;
  vFlatten(objects, flat);
  switch (m_nKind) {
    case kAngle:
      return pBuildAngle(flat);
    case kZLevel:
      return pBuildZLevel(flat);
    default:
      return pBuildLine(flat);
  }
}

CRMLine* CRDimensionParser::pBuildLine(const CObArray& objects) {
  if (m_positions.size() < 2) return nullptr;
  CObArray points;
  std::vector<CGPoint> where;
  for (const MPoint& pos : m_positions) {
    CRMPoint* p = pBind(pos, objects);
    if (!p) continue;
    CGPoint at;
    p->vGetPnt(at);
    bool bSeen = false;
    for (const CGPoint& w : where) bSeen = bSeen || w.bSame2D(at);
    if (bSeen) {
      delete p;
      continue;
    }
    where.push_back(at);
    points.Add(p);
  }
  if (points.GetSize() < 2) {
    for (CObject* p : points) delete p;
    return nullptr;
  }
  auto* pLine = new CRMLine(m_pDoc);
  pLine->vSetMPoints(points);
  vApplyCommon(*pLine);
  switch (m_nDirection) {
    case 0:
      pLine->m_nDirection = 0;
      pLine->vSetDefaultAlignPoints();
      break;
    case 1:
      pLine->m_nDirection = 0;
      break;
    case 2:
      pLine->m_nDirection = 1;
      break;
    case 3:
      pLine->m_nDirection = 2;
      break;
    default:
      break;
  }
  switch (m_nProgressive) {
    case 0:
      pLine->m_nType = static_cast<short>(m_nGroup != 0 ? 2 : 1);
      break;
    case 1:
      pLine->m_nType = 3;
      break;
    case 2:
      pLine->m_nType = 4;
      break;
    default:
      break;
  }
  pLine->vPlaceAt(m_location);
  return pLine;
}

CRMLine* CRDimensionParser::pBuildAngle(const CObArray& objects) {
  if (m_positions.size() != 3) return nullptr;
  CObArray points;
  for (const MPoint& pos : m_positions)
    if (CRMPoint* p = pBind(pos, objects)) points.Add(p);
  if (points.GetSize() != 3) {
    for (CObject* p : points) delete p;
    return nullptr;
  }
  auto* pLine = new CRMLine(m_pDoc);
  pLine->vSetMPoints(points);
  vApplyCommon(*pLine);
  pLine->m_nType = 5;
  pLine->vPlaceAt(m_location);
  return pLine;
}

CRMLine* CRDimensionParser::pBuildZLevel(const CObArray& objects) {
  if (m_positions.size() != 1) return nullptr;
  CRMPoint* p = pBind(m_positions[0], objects);
  if (!p) return nullptr;
  CObArray points;
  points.Add(p);
  auto* pLine = new CRMLine(m_pDoc);
  pLine->vSetMPoints(points);
  vApplyCommon(*pLine);
  pLine->m_nType = 6;
  pLine->vPlaceAt(m_location);
  return pLine;
}

// ---------------------------------------------------------------- the blocks

void CRMacroReader::vReadDimension(int nStartLine, int nKind) {
  CRRunState& run = *m_pRun;
  static const char* const kStarts[] = {"DimensionLineStart", "DimensionAngleStart", "DimensionZLevelStart"};
  auto pParser = std::make_unique<CRDimensionParser>(m_pDoc, nKind);
  bool bEnded = false;
  const auto lines = ReadBlock(nStartLine, kStarts[nKind], CRDimensionParser::pszEndKeyword(nKind), true, bEnded,
                               "it is built from the lines it has");
  vEachBlockLine(lines, [&](const CRBlockLine& line) { pParser->vReadLine(line.sText); });
  run.nLine = nStartLine;
  run.dimensions.push_back(std::move(pParser));
}
