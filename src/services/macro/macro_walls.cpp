// Macro keywords for walls and wall types: walls begun and ended point by
// point with the project's defaults, wall types made, chosen and cleared,
// and chimneys of four walls.
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run_state.h"
#include "services/macro/macro_syntax.h"
#include "walls/wall.h"
#include "walls/wall_queries.h"
#include "walls/wall_type.h"

namespace {

bool bWallsIs(const CString& sKeyword, const char* psz) { return sKeyword.CompareNoCase(psz) == 0; }

// The wall type of chimneys, and its cross-section.
constexpr const char* kChimneyType = "Skorsten";
constexpr double kChimneyWidth = 100.0;

CString sUnquoted(CString s) {
  s.Trim('"');
  return s;
}

CRWallType* pFindWallType(CVogDoc& doc, const CString& sName, bool bAnyCase) {
  CRWallTypeAr* pTypes = doc.pGetWallTypeAr();
  if (!pTypes) return nullptr;
  for (int i = 0; i < pTypes->GetSize(); ++i) {
    CRWallType* p = pTypes->pGetAt(i);
    if (p && (bAnyCase ? p->sGetName().CompareNoCase(sName) == 0 : p->sGetName() == sName)) return p;
  }
  return nullptr;
}

}  // namespace

bool CRMacroReader::bWallKeyword(const CString& sKeyword, const CString& sArgs) {
  CRRunState& run = *m_pRun;
  if (bWallsIs(sKeyword, "StartWall")) {
    vStartWall(sArgs);
  } else if (bWallsIs(sKeyword, "EndWall") || bWallsIs(sKeyword, "EndWallEx")) {
    vEndWall(sArgs);
  } else if (bWallsIs(sKeyword, "SetWallRef")) {
    const int n = nWholeInt(sArgs);
    if (n >= 0 && n <= 4)
      m_pDoc->vSetCommonShort(kCommonShortWallReference, n);
    else
      vWarn(CString::Formatted("reference line %d does not exist; nothing changed", n));
  } else if (bWallsIs(sKeyword, "SetWallDir")) {
    const int n = nWholeInt(sArgs);
    if (n != 1 && n != 2) {
      vWarn(CString::Formatted("wall direction %d does not exist; nothing changed", n));
    } else if (run.walls.empty()) {
      // Before the first wall it is the project's default for new walls;
      // after it, it changes nothing: a file written by walls repeats it
      // before every wall, and only the first wall's direction counts.
      m_pDoc->vSetCommonShort(kCommonShortWallDirection, n);
    }
  } else if (bWallsIs(sKeyword, "SetWallRefOffset")) {
    // Walls write their offset from the reference line before their start;
    // it belongs to the next wall only.
    run.dNextRefOffset = dWholeReal(sArgs);
    run.bNextRefOffset = true;
  } else if (bWallsIs(sKeyword, "SetWallCavityZdif")) {
    // As the direction: the project's default before the first wall, the
    // following walls' own value after it.
    const double d = dWholeReal(sArgs);
    if (run.walls.empty()) {
      m_pDoc->vSetCommonDouble(kCommonRealWallCavity, d);
      run.bCavity = false;
    } else {
      run.dCavity = d;
      run.bCavity = true;
    }
  } else if (bWallsIs(sKeyword, "SetWallType")) {
    vSetWallType(sArgs);
  } else if (bWallsIs(sKeyword, "SetWallHeight")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(2, -1);
    const int nLower = args.nInt(0);
    const int nUpper = args.nInt(1);
    if (run.walls.empty()) {
      m_pDoc->vSetCommonDouble(kCommonRealWallBase, nLower);
      m_pDoc->vSetCommonDouble(kCommonRealWallHeight, nUpper);
      // The walls that follow stand that high: roof levels count from it.
      run.dWallHeight = nUpper;
    } else {
      vWarn("\"SetWallHeight\" after the first wall changes nothing");
    }
  } else if (bWallsIs(sKeyword, "NewWallType")) {
    vNewWallType(sArgs, false);
  } else if (bWallsIs(sKeyword, "NewWallTypeEx")) {
    vNewWallType(sArgs, true);
  } else if (bWallsIs(sKeyword, "DeleteAllWallTypes")) {
    if (!sArgs.IsEmpty()) vNoteMacroRepair("\"DeleteAllWallTypes\" takes no arguments; they are ignored");
    vDeleteAllWallTypes();
  } else if (bWallsIs(sKeyword, "Chimney")) {
    vChimney(sArgs);
  } else {
    return false;
  }
  return true;
}

void CRMacroReader::vStartWall(const CString& sArgs) {
  CRRunState& run = *m_pRun;
  const CRMacroArgs args(sArgs);
  args.vExpectCount(2, -1);
  const CGPoint start(args.dReal(0), args.dReal(1), 0.0);
  double adHeights[2] = {0.0, 0.0};
  if (args.nCount() >= 4) {
    adHeights[0] = args.dReal(2);
    adHeights[1] = args.dReal(3);
  }
  auto* pWall = new CRWall;
  pWall->vSetDefaults(m_pDoc);
  pWall->vSetLayer(m_nLayer);
  // Until its end is given the wall has no length, so a wall never ended
  // is dropped at the end of the run.
  pWall->vSetEnd(0, start);
  pWall->vSetEnd(1, start);
  if (args.nCount() >= 4)
    for (int i = 0; i < 2; ++i) pWall->vSetHeight(0, i, adHeights[i]);
  if (run.bCavity) pWall->vSetCavityZdif(run.dCavity);
  if (run.bNextRefOffset) {
    pWall->vSetWallOffset(run.dNextRefOffset);
    run.bNextRefOffset = false;
  }
  run.walls.push_back(pWall);
}

void CRMacroReader::vEndWall(const CString& sArgs) {
  CRRunState& run = *m_pRun;
  const CRMacroArgs args(sArgs);
  args.vExpectCount(2, -1);
  const CGPoint end(args.dReal(0), args.dReal(1), 0.0);
  // Every number is read before anything changes: a bad one changes nothing.
  double adHeights[2] = {0.0, 0.0};
  if (args.nCount() >= 4) {
    adHeights[0] = args.dReal(2);
    adHeights[1] = args.dReal(3);
  }
  const int nSupport = args.nCount() >= 5 ? args.nInt(4) : 0;
  const int nRaise = args.nCount() >= 6 ? args.nInt(5) : 0;
  const double dTolerance = args.nCount() >= 7 ? args.dReal(6) : 0.0;
  const int nOpen = args.nCount() >= 8 ? args.nInt(7) : 0;
  const int nCut = args.nCount() >= 9 ? args.nInt(8) : 0;
  if (run.walls.empty()) {
    vWarn("an end with no wall begun changes nothing");
    return;
  }
  CRWall* pWall = run.walls.back();
  pWall->vSetEnd(1, end);
  if (args.nCount() >= 4) {
    for (int i = 0; i < 2; ++i) pWall->vSetHeight(1, i, adHeights[i]);
    run.dWallHeight = adHeights[1];
  }
  if (args.nCount() >= 5) pWall->vSetSupport(nSupport != 0);
  // Raising to the roof: 1 on, 0 off, and a negative value the walls' own
  // default (fire walls only), which walls write for themselves.
  if (args.nCount() >= 6) pWall->m_nHeightFromRoof = nRaise < 0 ? -1 : nRaise != 0 ? 1 : 0;
  if (args.nCount() >= 7) pWall->vSetRoofTolerance(dTolerance);
  if (args.nCount() >= 8) pWall->vSetOpen(nOpen != 0);
  if (args.nCount() >= 9) pWall->vSetCutTruss(nCut != 0);
}

void CRMacroReader::vSetWallType(const CString& sArgs) {
  const CString sName = sUnquoted(sArgs);
  if (sName.GetLength() < 2) {
    vWarn("a wall-type name of fewer than 2 characters names no wall type");
    return;
  }
  if (CRWallType* pType = pFindWallType(*m_pDoc, sName, false)) {
    m_pDoc->m_pWallType = pType;
    return;
  }
  vWarn("the project has no wall type \"" + sName + "\"; the current wall type stays");
}

void CRMacroReader::vNewWallType(const CString& sArgs, bool bExtended) {
  const CRMacroArgs args(sArgs);
  int nKind = CRWallType::kOuter;
  int i = 0;
  if (bExtended) {
    args.vExpectCount(5, -1);
    nKind = args.nInt(0);
    i = 1;
  } else {
    args.vExpectCount(4, -1);
  }
  const double dWidth = args.dReal(i);
  const double dT1 = args.dReal(i + 1);
  const double dT2 = args.dReal(i + 2);
  const CString sQuoted = args.sAt(i + 3);
  if (sQuoted.GetLength() < 3) {
    vWarn("a wall-type name of fewer than 3 characters makes no wall type");
    return;
  }
  const CString sName = sUnquoted(sQuoted);
  CRDoubleAr layout;
  layout.Add(dT2);
  layout.Add(dT1);
  int nFlag = -1;
  if (bExtended && args.nCount() >= 9) {
    const int nTwoLeaves = args.nInt(5);
    const double dT3 = args.dReal(6);
    const double dT4 = args.dReal(7);
    nFlag = args.nInt(8) != 0 ? 1 : 0;
    if (nTwoLeaves != 0) {
      layout.Add(dT3);
      layout.Add(dT4);
    }
  }
  CRWallTypeAr* pTypes = m_pDoc->pGetWallTypeAr();
  if (!pTypes) throw CRMacroLineError("the project has no table of wall types");
  if (pFindWallType(*m_pDoc, sName, false)) return;
  CRWallType* pType = nullptr;
  if (bExtended) {
    pType = pMadeFor(m_pDoc, new CRWallType);
    pType->vSetName(sName);
    pType->vSetGeometry(dWidth, layout, nKind);
    if (nFlag >= 0) pType->vSetSecondPlate(nFlag != 0);
  } else {
    pType = pMadeFor(m_pDoc, new CRWallType(sName, dWidth, dT1, dT2, CRWallType::kOuter));
  }
  pTypes->Add(pType);
}

void CRMacroReader::vDeleteAllWallTypes() {
  CRRunState& run = *m_pRun;
  CRWallTypeAr* pTypes = m_pDoc->pGetWallTypeAr();
  if (!pTypes) return;
  const auto bUsed = [&](const CRWallType* pType) {
    if (bIsWallTypeUsed(*m_pDoc, pType)) return true;
    // A wall of this run that refers to the type must not lose it either.
    for (const CRWall* p : run.walls)
      if (p->pGetWallType() == pType) return true;
    return false;
  };
  for (int i = pTypes->GetSize() - 1; i >= 0; --i) {
    CRWallType* pType = pTypes->pGetAt(i);
    if (!pType || bUsed(pType)) continue;
    pTypes->RemoveAt(i);
    if (m_pDoc->m_pWallType == pType) m_pDoc->m_pWallType = nullptr;
    if (m_pDoc->m_pNewWallType == pType) m_pDoc->m_pNewWallType = nullptr;
    delete pType;
  }
  if (!m_pDoc->m_pWallType && pTypes->GetSize() > 0) m_pDoc->m_pWallType = pTypes->pGetAt(0);
}

void CRMacroReader::vChimney(const CString& sArgs) {
  CRRunState& run = *m_pRun;
  const CRMacroArgs args(sArgs);
  args.vExpectCount(7, -1);
  const double x = args.dReal(0);
  const double y = args.dReal(1);
  const double z = args.dReal(2);
  const int nWidth = args.nInt(3);
  const int nDepth = args.nInt(4);
  const double dHeight = args.dReal(5);
  const double dAngle = args.dReal(6);
  CRWallType* pType = pFindWallType(*m_pDoc, kChimneyType, true);
  if (!pType) {
    CRWallTypeAr* pTypes = m_pDoc->pGetWallTypeAr();
    if (!pTypes) throw CRMacroLineError("the project has no table of wall types");
    pType = pMadeFor(m_pDoc, new CRWallType(kChimneyType, kChimneyWidth, kChimneyWidth, 0.0, CRWallType::kOuter));
    pTypes->Add(pType);
  }
  const double a = dAngle * M_PI / 180.0;
  const CGPoint along(std::cos(a), std::sin(a), 0.0);
  const CGPoint across(-std::sin(a), std::cos(a), 0.0);
  CGPoint corners[4];
  corners[0] = CGPoint(x, y, z);
  corners[1] = CGPoint(x + nWidth * along.x, y + nWidth * along.y, z);
  corners[2] = CGPoint(corners[1].x + nDepth * across.x, corners[1].y + nDepth * across.y, z);
  corners[3] = CGPoint(x + nDepth * across.x, y + nDepth * across.y, z);
  for (int i = 0; i < 4; ++i) {
    auto* pWall = new CRWall;
    pWall->vSetDefaults(m_pDoc);
    pWall->vSetEnd(0, corners[i]);
    pWall->vSetEnd(1, corners[(i + 1) % 4]);
    pWall->vSetRef(4);
    pWall->vSetWallType(pType);
    for (int e = 0; e < 2; ++e) {
      pWall->vSetHeight(e, 0, z);
      pWall->vSetHeight(e, 1, z + dHeight);
    }
    run.walls.push_back(pWall);
  }
}
