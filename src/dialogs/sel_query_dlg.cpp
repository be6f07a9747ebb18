#include "dialogs/sel_query_dlg.h"

#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bracing/cassette.h"
#include "commands/command_host.h"
#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_names.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/show_mode.h"
#include "platform/ini.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "util/host.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "widgets/qt_text.h"

namespace {

// The display item that lets every layer but the background ones take part.
constexpr int kShowAllLayers = 26;
// Criteria by number.
enum : int {
  kWallHeight = 0,
  kSurfaceHeight = 1,
  kHeights = 2,
  kDepths = 3,
  kThickness = 4,
  kPlies = 5,
  kGirder = 6,
  kLoadTransfer = 7,
  kSpan = 8,
  kPitch = 9,
  kDesigned = 10,
  kUndesigned = 11,
  kRoofTruss = 12,
  kMainType5 = 13,
  kNoStatus = 14,
  kStubTruss = 15,
  kCeiling = 16,
  kOrdinarySurface = 17,
  kSurfacePitch = 18,
  kSpacing = 19,
  kJoists = 21,
  kCassettes = 22,
  kVirtualSurface = 24,
  kInnerWall = 25,
  kOuterWall = 26,
  kFireWall = 27,
};
// The truss criteria in the order they are tried. The count of a basic truss
// (20) and the miscellaneous switch (23) have no candidates until the trusses
// carry those values.
constexpr int kTrussOrder[] = {kHeights,      kDepths,    kThickness, kPlies,     kGirder,
                               kLoadTransfer, kSpan,      kPitch,     kDesigned,  kUndesigned,
                               kRoofTruss,    kMainType5, kNoStatus,  kStubTruss, kSpacing};
// Kinds of a truss and a roof surface the criteria name.
constexpr short kSubStub = 4;
constexpr short kSurfaceOrdinary = 0;
constexpr short kSurfaceCeiling = 1;
// Dimension groups of a truss with an exchange file, and kinds without one.
constexpr int kHeightGroups[] = {1, 2, 3};
constexpr int kDepthGroup = 4;
// Design states.
constexpr short kStatusDesigned = 3;
constexpr short kStatusPending = 2;

double dRoundHalfUp(double d) { return std::floor(d + 0.5); }

}  // namespace

void vParsePitches(const std::string& text, std::vector<double>& out) {
  for (size_t start = 0; start < text.size();) {
    const size_t slash = text.find('/', start);
    // An empty piece ("30/" or "//") is no pitch of 0.
    if (const std::string piece = text.substr(start, slash - start); piece.find_first_not_of(' ') != std::string::npos)
      out.push_back(std::atof(piece.c_str()));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
}

bool bCompareQuery(int nCompare, double v, double r) {
  switch (nCompare) {
    case 1:
      return v > r;
    case 2:
      return v < r;
    default:
      return std::fabs(v - r) < 0.001;
  }
}

CRSelQueryRun::CRSelQueryRun(CVogDoc& doc, const CRQueryCriteria& criteria, bool bAny)
    : m_doc(doc), m_c(criteria), m_bAny(bAny) {}

void CRSelQueryRun::vSetWindow(const CRShowMode* pShowMode, const CRLayers* pLayers, int nFrameLayer) {
  m_pShowMode = pShowMode;
  m_pLayers = pLayers;
  m_nFrameLayer = nFrameLayer;
}

bool CRSelQueryRun::bTakesPart(const CRObject& object) const {
  if (!m_pLayers) return true;
  const int nLayer = object.nGetLayer();
  if (m_pShowMode && m_pShowMode->nGetValue(kShowAllLayers) && !m_pLayers->bIsBackground(nLayer)) return true;
  return m_pLayers->bIsVisible(nLayer, m_nFrameLayer);
}

bool CRSelQueryRun::bHolds(int n, const std::vector<double>& candidates) const {
  for (const double v : candidates)
    if (bCompareQuery(m_c.nCompare[n], v, m_c.dValue[n])) return true;
  return false;
}

void CRSelQueryRun::vSelect(CRObject* pObject) {
  CRSelAr* pSel = m_doc.m_pSelection;
  if (pSel && pObject && nFindPtr(*pSel, pObject) < 0) pSel->Add(pObject);
}

void CRSelQueryRun::vTrussCandidates(int n, CRTruss& truss, std::vector<double>& out) const {
  const bool bKbi = truss.bHasKbiFile(&m_doc);
  const CString sKbi = bKbi ? truss.sGetKbiPath(&m_doc) : CString();
  const CRDimensions* pDims = truss.m_Dimensions.pAs<CRDimensions>();
  const auto groups = [&](std::initializer_list<int> list) {
    if (!pDims) return;
    for (const int g : list) {
      CUIntArray values;
      pDims->nGetValuesOfGroup(g, values, true);
      for (int i = 0; i < values.GetSize(); ++i) out.push_back(values[i]);
    }
  };
  const short nMain = truss.m_nMainType;
  const short nSub = truss.m_nSubType;
  switch (n) {
    case kHeights:
      if (bKbi)
        groups({kHeightGroups[0], kHeightGroups[1], kHeightGroups[2]});
      else if (pDims)
        out.insert(out.end(), {double(pDims->nGetValue(0)), double(pDims->nGetValue(1))});
      break;
    case kDepths:
      if (bKbi)
        groups({kDepthGroup});
      else if (pDims)
        out.push_back(pDims->nGetValue(2));
      break;
    case kThickness:
      if (bKbi && truss.bLoadMembers(&m_doc) && !truss.m_aChords.empty()) {
        for (const auto& c : truss.m_aChords) out.push_back(c->m_dThickness);
      } else {
        out.push_back(truss.dGetThickness());
      }
      break;
    case kPlies:
      out.push_back(truss.m_nPlies);
      break;
    case kGirder:
      out.push_back(truss.bIsGirder() ? 1 : 0);
      break;
    case kLoadTransfer:
      if (bKbi) {
        const CString s = sGetIniString("Load_Trans", sKbiName(IDS_KBI_BEARING_COUNT_KEY).c_str(), "", sKbi.c_str());
        if (!s.IsEmpty()) out.push_back(std::atof(s.c_str()));
      } else {
        CGPointArray supports;
        truss.vGetSupportPoints(&m_doc, nullptr, supports);
        out.push_back(supports.GetSize() / 2);
      }
      break;
    case kSpan:
      if (bKbi) {
        const CString s = sGetIniString(sKbiName(IDS_KBI_DESIGNED_SECTION).c_str(), "Span", "", sKbi.c_str());
        if (!s.IsEmpty()) out.push_back(dRoundHalfUp(std::atof(s.c_str())));
      }
      break;
    case kPitch:
      if (bKbi) {
        const CString s = sGetIniString(sKbiName(IDS_KBI_DESIGNED_SECTION).c_str(), "Pitch", "", sKbi.c_str());
        vParsePitches(s.str(), out);
      }
      break;
    case kDesigned:
      out.push_back(truss.m_nDesignStatus == kStatusDesigned ? 1 : 0);
      break;
    case kUndesigned:
      out.push_back(truss.m_nDesignStatus < kStatusPending ? 1 : 0);
      break;
    case kRoofTruss:
      if (!(nMain == kMainTypeCommon && nSub == kSubStub)) out.push_back(nMain == kMainTypeCommon ? 1 : 0);
      break;
    case kMainType5:
      out.push_back(nMain == kMainTypeInfill ? 1 : 0);
      break;
    case kNoStatus:
      out.push_back(truss.bHasDesignStatus() ? 0 : 1);
      break;
    case kStubTruss:
      out.push_back(nMain == kMainTypeCommon && nSub == kSubStub ? 1 : 0);
      break;
    case kSpacing:
      out.push_back(truss.dGetCC());
      break;
    default:
      break;
  }
}

void CRSelQueryRun::vSelectTrusses() {
  CRTrussAr* pAll = m_doc.pRefillAllTrusses() ? m_doc.pGetAllTrusses() : nullptr;
  if (!pAll) return;
  for (int i = 0; i < pAll->GetSize(); ++i) {
    CRTruss* pTruss = pAll->pGetTruss(i);
    if (!pTruss || !bTakesPart(*pTruss)) continue;
    bool bHit = false;
    bool bRejected = false;
    for (const int n : kTrussOrder) {
      if (!m_c.nActive[n]) continue;
      std::vector<double> candidates;
      vTrussCandidates(n, *pTruss, candidates);
      if (candidates.empty()) continue;
      if (bHolds(n, candidates)) {
        bHit = true;
        if (m_bAny) break;
      } else if (!m_bAny) {
        bRejected = true;
        break;
      }
    }
    if (bHit && !bRejected) vSelect(pTruss);
  }
}

void CRSelQueryRun::vSelectWholeSets() {
  if (m_c.nActive[kJoists])
    if (CRTrussAr* pAll = m_doc.pRefillAllTrusses() ? m_doc.pGetAllTrusses() : nullptr)
      for (int i = 0; i < pAll->GetSize(); ++i)
        if (CRTruss* p = pAll->pGetTruss(i); p && p->m_nMainType == kMainTypeJoist) vSelect(p);
  if (m_c.nActive[kCassettes])
    if (CRCassetteAr* pCassettes = m_doc.pGetCassetteAr())
      for (int i = 0; i < pCassettes->GetSize(); ++i) vSelect(dynamic_cast<CRObject*>(pCassettes->GetAt(i)));
}

namespace {

// One object's tally over the active criteria: one that holds is a hit; one
// that fails rejects the object unless any criterion suffices.
struct CRTally {
  const CRQueryCriteria& c;
  bool bAny;
  bool bHit = false;
  bool bRejected = false;
  void vTry(int n, bool bHolds) {
    if (!c.nActive[n] || bRejected) return;
    if (bHolds)
      bHit = true;
    else if (!bAny)
      bRejected = true;
  }
};

}  // namespace

void CRSelQueryRun::vSelectWalls() {
  CRWallAr* pWalls = m_doc.pGetWallAr();
  if (!pWalls) return;
  for (int i = 0; i < pWalls->GetSize(); ++i) {
    auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
    if (!pWall || !bTakesPart(*pWall)) continue;
    CRTally t{m_c, m_bAny};
    t.vTry(kWallHeight, bHolds(kWallHeight, {pWall->dGetEndHeight(0, 1), pWall->dGetEndHeight(1, 1)}));
    const CRWallType* pType = pWall->pGetWallType();
    const int nKind = pType ? pType->nGetKind() : -1;
    t.vTry(kInnerWall, nKind == CRWallType::kInner);
    t.vTry(kOuterWall, nKind == CRWallType::kOuter);
    if (t.bRejected) continue;
    if (m_c.nActive[kFireWall] ? (nKind == CRWallType::kFire || (m_bAny && t.bHit)) : t.bHit) vSelect(pWall);
  }
}

void CRSelQueryRun::vSelectRoofSurfaces() {
  const CObArray* pPlanes = m_doc.m_RoofPlanes.pGetObArray();
  if (!pPlanes) return;
  for (CObject* o : *pPlanes) {
    auto* pPlane = dynamic_cast<CRRoofPlane*>(o);
    for (int k = 0; pPlane && k < pPlane->nGetSurfaceCount(); ++k) {
      CRRoofSurface* pSurface = pPlane->pGetSurface(k);
      if (!pSurface || !bTakesPart(*pSurface)) continue;
      CRTally t{m_c, m_bAny};
      double h1 = 0;
      double h2 = 0;
      pSurface->vGetBaseHeights(h1, h2);
      t.vTry(kSurfaceHeight, bHolds(kSurfaceHeight, {h1, h2}));
      t.vTry(kSurfacePitch, bHolds(kSurfacePitch, {pSurface->dGetPlaneAngle()}));
      t.vTry(kOrdinarySurface, pSurface->nGetSurfaceType() == kSurfaceOrdinary);
      t.vTry(kCeiling, pSurface->nGetSurfaceType() == kSurfaceCeiling);
      if (t.bRejected) continue;
      // A virtual surface is one cut separately: the plan shows it under display item 41.
      const bool bVirtual = pSurface->bCutSeparately();
      if (m_c.nActive[kVirtualSurface] ? (bVirtual || (m_bAny && t.bHit)) : t.bHit) vSelect(pSurface);
    }
  }
}

void CRSelQueryRun::vRun() {
  vSelectTrusses();
  vSelectWholeSets();
  vSelectWalls();
  vSelectRoofSurfaces();
}

// ------------------------------------------------------------ the dialog

CRSelQuery::CRSelQuery(CVogDoc& doc, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_doc(doc),
      m_pTree(new CQueryTree(this)),
      // The dialog's own captions: the catalogue holds no texts for them.
      m_pAll(new QRadioButton(QStringLiteral("A&ll criteria must hold"), this)),
      m_pAny(new QRadioButton(QStringLiteral("An&y criterion suffices"), this)) {
  vSetDlgCtrlId(m_pTree, kIdTree);
  vSetDlgCtrlId(m_pAll, kIdAll);
  vSetDlgCtrlId(m_pAny, kIdAny);
  m_pTree->setMinimumSize(290, 360);
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pTree);
  pMain->addWidget(m_pAll);
  pMain->addWidget(m_pAny);
  pMain->addLayout(pOkCancelRow());
}

BOOL CRSelQuery::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  m_pTree->vFillTree();
  m_pTree->setFocus();
  const bool bAny = nGetIniInt("Query", "Method", 1, GetAppIniNames().m_sIniPath.c_str()) != 0;
  (bAny ? m_pAny : m_pAll)->setChecked(true);
  return TRUE;
}

void CRSelQuery::OnOK() {
  m_pTree->vCollectQueries();
  CRQueryCriteria criteria;
  for (int i = 0; i < CRQueryCriteria::kCount; ++i) {
    criteria.nActive[i] = m_pTree->m_nActive[i];
    criteria.nCompare[i] = m_pTree->m_nCompare[i];
    criteria.dValue[i] = m_pTree->m_dValue[i];
  }
  const bool bAny = m_pAny->isChecked();
  CRSelQueryRun run(m_doc, criteria, bAny);
  CRDrawView view;
  if (auto* pFrames = pDocService<CRDocFrameLink>(); pFrames && pFrames->bGetActiveDrawView(view))
    run.vSetWindow(view.m_pShowMode, view.m_pLayers ? view.m_pLayers : m_doc.pGetLayers(), view.m_nFrameLayer);
  run.vRun();
  GetCommandHost().vSelectInLists(&m_doc);
  vRefreshDocViews(&m_doc);
  bWriteIniString("Query", "Method", CString::Formatted("%i", bAny ? 1 : 0).c_str(),
                  GetAppIniNames().m_sIniPath.c_str());
  EndDialog(IDOK);
}

void vRunSelQuery() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  CRSelQuery dlg(*pDoc);
  dlg.DoModal();
}
