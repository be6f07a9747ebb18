#include "wiring/exchange_services.h"

#include "wiring/exchange_records.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "annotation/module_line.h"
#include "document/vogdoc.h"
#include "exchange/design_link.h"
#include "exchange/design_result.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbw_geometry.h"
#include "exchange/kbw_joint.h"
#include "exchange/kbw_joint_data.h"
#include "exchange/truss_frame.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "loads/metal_work.h"
#include "marks/roof_queries.h"
#include "marks/side_distance.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "opengl/drawing_object_3d.h"
#include "platform/file_stamp.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "truss/truss_joints.h"

void CRTrussExchangeForTrusses::vReadExchange(CRTruss& truss, int nParts) {
  CVogDoc* pDoc = pDocOf(truss);
  if (!pDoc) return;
  CRDesignResult result;
  CString sWhy;
  bReadBackDesign(truss, pDoc, nParts, result, sWhy);  // a refusal is logged and leaves the truss
}

bool CRTrussExchangeForTrusses::bGetKbwOrigin(const CRTruss& truss, int nPosition, int nPly, CGPoint& out) {
  out = truss.pntGetKbwOrigin(nPosition, nPly);
  return true;
}

bool CRTrussExchangeForTrusses::bGetSupportJointAt(const CRTruss& truss, CVogDoc* pDoc, int nEnd, CGPoint& out) {
  CGPoint joint;
  bool bFound = false;
  vGetSupportJointAt(truss, pDoc ? pDoc : pDocOf(truss), nEnd & 1, joint, bFound);
  if (!bFound) return false;
  const CGPoint origin = truss.pntGetKbwOrigin(0, -1);
  out = CGPoint(dProjectOnDir(origin, truss.dGetAngle(), joint), 0, joint.z - origin.z);
  return true;
}

bool CRTrussExchangeForTrusses::bGetOuterEnd(const CRTruss& truss, int nEnd, CGPoint& out) {
  out = pntGetOuterEnd(truss, nEnd & 1);
  return true;
}

void CRTrussExchangeForTrusses::vDrawJoints(const CRTruss& truss, CDC* pDC, CRDrawContext& ctx, short) {
  vDrawTrussJoints(truss, pDC, ctx);
}

void CRTrussExchangeForTrusses::vGetPanelBoxes(const CRTruss& truss, CVogDoc* pDoc, std::vector<CRSideBox>& out) {
  if (!truss.bLoadMembers(pDoc)) return;
  const CGPoint start = truss.pntGetKbwOrigin(2, -1);
  CGPoint end;
  vPolarPntZ(start, truss.dGetLength2D(), truss.dGetAngle(), end);
  const CGLine line(start, end);
  for (const auto& c : truss.m_aChords) {
    if (!c || (c->m_nType != 5 && c->m_nType != 6 && c->m_nType != 10)) continue;
    std::vector<CGPointArray> boxes;
    c->vGetPlanBoxes(line, boxes);
    for (CGPointArray& b : boxes) out.push_back(CRSideBox{c->nGetSide(), std::move(b)});
  }
}

namespace {

// Whether the exchange file may list openings at all. Most files list none,
// and the INI service answers from the text it keeps while a job reads the
// file, where the openings' own reader would read and check the whole file
// again. A file that the INI service finds without the count key holds none
// for that reader either: a fit file has one truss section and one count key,
// both found by either reader, and an unfit one gives that reader no openings.
bool bMayListKbwOpenings(const CString& sPath) {
  static const char kNoCount[] = "\x01";
  return sGetIniString(sKbiTrussSection(), "Open_no", kNoCount, sPath) != kNoCount;
}

// The openings of the exchange file last asked about, read again when the
// file changes. Within a read scope holding the file's bytes (the operation
// that reads the truss back has checked them) the openings are of those
// bytes: neither the disk nor the file's times are asked again. Outside one,
// the file's status tells a change: its identity, size and both times (a
// file replaced by a rename is another file; a rewrite in the same clock
// tick still changes the change time's nanoseconds or the size).
struct CKbwOpeningsKept {
  CString sPath;
  std::shared_ptr<const std::string> pBytes;  // the held bytes read; null: read from the disk
  CFileStamp stamp;
  bool bStamp = false;
  std::vector<CRKbwOpening> openings;

  void vDrop() {
    sPath = CString();
    pBytes.reset();
    bStamp = false;
    openings.clear();
  }
};

const std::vector<CRKbwOpening>& KbwOpeningsOf(const CString& sPath) {
  static CKbwOpeningsKept kept;
  if (std::shared_ptr<const std::string> pHeld = pHeldIniBytes(sPath.c_str())) {
    // The kept bytes stay alive with the answer: another file's bytes never
    // take their address while they are compared. The answer for the same
    // bytes, openings or none, is the one found at the first question (the
    // members' cut, then every plate of the same reading).
    if (kept.sPath != sPath || kept.pBytes != pHeld) {
      kept.vDrop();
      if (bMayListKbwOpenings(sPath)) vReadKbwOpenings(sPath, kept.openings);
      kept.sPath = sPath;
      kept.pBytes = std::move(pHeld);
    }
    return kept.openings;
  }
  if (!bMayListKbwOpenings(sPath)) {
    kept.vDrop();
    return kept.openings;
  }
  struct stat st {};
  if (::stat(sPath.c_str(), &st) != 0) {
    kept.vDrop();
    return kept.openings;
  }
  const CFileStamp stamp = CFileStamp::Of(st);
  if (kept.sPath != sPath || kept.pBytes || !kept.bStamp || !kept.stamp.bSame(stamp)) {
    kept.vDrop();
    vReadKbwOpenings(sPath, kept.openings);
    kept.sPath = sPath;
    kept.stamp = stamp;
    kept.bStamp = true;
  }
  return kept.openings;
}

}  // namespace

void CRTrussExchangeForTrusses::vCutMembersByOpenings(const CString& sPath,
                                                      std::vector<std::unique_ptr<CRChord>>& chords) {
  const std::vector<CRKbwOpening>& openings = KbwOpeningsOf(sPath);
  if (openings.empty()) return;
  for (auto& c : chords)
    if (c) vCutChordByOpenings(openings, *c);
}

bool CRTrussExchangeForTrusses::bPlateInOpening(const CString& sPath, const CGPoint& pos) {
  return bInKbwOpening(KbwOpeningsOf(sPath), pos);
}

double CRTrussExchangeForTrusses::dGetZref(const CRTruss& truss, CVogDoc* pDoc, const CString& sPath) {
  return ::dGetZref(truss, pDoc, sPath);
}

bool CRTrussExchangeForTrusses::bGetSideDistance(CVogDoc& doc, const CRTruss& truss, int nSide, double& dDistance) {
  return ::bGetSideDistance(doc, truss, nSide, dDistance);
}

double CRTrussExchangeForTrusses::dGetHipSupportPos(CVogDoc& doc, const CRTruss& t, int nKind, double dPos) {
  if ((nKind != 4 && nKind != 5) || t.m_nMainType != kMainTypeCommon) return dPos;
  const short nSub = t.m_nSubType;
  double d1 = 0;
  double d0 = 0;
  if (nSub == 1 || nSub == 5) {
    const int n25 = doc.nGetCommonShort(kCommonShortHipType);
    if (n25 != 2 && n25 != 3) return dPos;
    const bool b1 = ::bGetSideDistance(doc, t, 1, d1);
    const bool b0 = ::bGetSideDistance(doc, t, 0, d0);
    d1 += t.m_dExtraLength;
    d0 += t.m_dExtraLength;
    if (b1 != b0) return b1 ? d1 : d0;
    if (!b1) return dPos;
    // Which side the support belongs to: up to the ridge the side-0 hip, beyond it the side-1 hip.
    const CGPoint a = t.pntGetOutlineSideEnd(0, 1);
    const CGPoint b = t.pntGetOutlineSideEnd(1, 1);
    CGPoint top;
    const double h = bGetHighestRoofPoint(doc, a, b, top) ? a.dDist2D(CGLine(a, b).vGetFoot(top)) : a.dDist2D(b) / 2;
    return dPos <= h ? d0 : d1;
  }
  if ((nSub == 3 || nSub == 8) && doc.nGetCommonShort(kCommonShortGirderSideDistance) != 0 &&
      ::bGetSideDistance(doc, t, 0, d0))
    return std::min(dPos, d0);
  return dPos;
}

// While quantities are kept per mark group, a placed truss does not count in
// the plan: its mark's quantity comes from the groups.
bool CRTrussExchangeForTrusses::bCountInPlan(const CRTruss& truss) {
  const CVogDoc* pDoc = pDocOf(truss);
  return !pDoc || pDoc->nGetCommonShort(kCommonShortGroupsInUse) == 0;
}

CRKbpOrder& GetKbpOrder(const CVogDoc& doc) {
  // The document's own record; a stand-in only where the record class is not
  // registered (a document made before the wiring was installed).
  if (CRKbpOrder* pOwn = const_cast<CVogDoc&>(doc).pGetKbpOrder()) return *pOwn;
  static std::unordered_map<const CVogDoc*, std::unique_ptr<CRKbpOrder>> orders;
  std::unique_ptr<CRKbpOrder>& p = orders[&doc];
  if (!p) p = std::make_unique<CRKbpOrder>();
  return *p;
}

void CRDocExchangeForDocument::vRebuildKbpOrder(CVogDoc& doc) { GetKbpOrder(doc).vRebuild(&doc); }

CString CRDocExchangeForDocument::sGetGeneralKbiPath(CVogDoc& doc) {
  const CString sDir = doc.sGetProjectDir();
  if (sDir.IsEmpty()) return CString();
  return sDir + (sDir.Right(1) == "/" || sDir.Right(1) == "\\" ? "" : "/") + "general.kbi";
}

CString CRDocExchangeForDocument::sGetVariantKbiPath(CVogDoc& doc, const CString& sVariant) {
  const CString sDir = doc.sGetProjectDir();
  // A name that is no design name could name a path outside the project folder.
  if (sDir.IsEmpty() || !bIsValidDesignName(sVariant)) return CString();
  return sDir + (sDir.Right(1) == "/" || sDir.Right(1) == "\\" ? "" : "/") + sVariant + ".kbi";
}

void CRDocExchangeForDocument::vReadTrussKbi(CVogDoc& doc, CObject* pObject) {
  if (auto* pTruss = dynamic_cast<CRTruss*>(pObject)) pTruss->vReadKbi(&doc, true, 0);
}

// The metal work and the joints of a design name, read again from its
// exchange file; a name that gives no path leaves the tables as they were.
void CRDocExchangeForDocument::vReloadKbiData(CVogDoc& doc, const CString& sDesignName) {
  const CString sPath = sGetVariantKbiPath(doc, sDesignName);
  if (sPath.IsEmpty()) return;
  if (CRMetalWorkData* pWorks = doc.pGetMetalWorkData()) pWorks->Reload(sDesignName, sPath);
  if (auto* pJoints = doc.m_pData->m_KbwJoints.pAs<CRKbwJointData>()) pJoints->Reload(sDesignName, sPath);
}

void CRDocExchangeForDocument::vReloadAllKbiData(CVogDoc& doc) {
  if (CRMetalWorkData* pWorks = doc.pGetMetalWorkData()) pWorks->vRemoveAll();
  CStringArray names;
  if (const CObArray* pAll = doc.pGetAllTrusses())
    for (CObject* p : *pAll)
      if (const auto* t = dynamic_cast<const CRTruss*>(p)) {
        const CString s = t->sGetDesignName();
        bool bSeen = s.IsEmpty();
        for (const CString& o : names) bSeen = bSeen || o == s;
        if (!bSeen) names.Add(s);
      }
  for (const CString& s : names) vReloadKbiData(doc, s);
}

void CRDocExchangeForDocument::vDrawMetalWork(CVogDoc& doc, CDC* pDC, CRDrawContext* pCtx, CObject* pTruss) {
  const auto* t = dynamic_cast<const CRTruss*>(pTruss);
  if (t && pCtx) vDrawTrussMetalWork(doc, pDC, *pCtx, *t);
}

void CRDocExchangeForDocument::vClearTrussCaches(CVogDoc& doc) {
  if (CRTrussAr* pAll = doc.pGetTrussAr())
    for (CObject* p : *pAll)
      if (auto* pTruss = dynamic_cast<CRTruss*>(p)) pTruss->vDeleteMembers();
}

namespace {

// The project's module lines for the exchange files' chord lines.
class CRModuleLinesFromAnnotations final : public CRExchangeModuleLineServices {
 public:
  void vGetModuleLines(CVogDoc& doc, std::vector<CRKbiModuleLine>& out) override {
    if (CRModuleLineTypedAr* pLines = doc.pGetModuleLineAr())
      for (int i = 0; i < pLines->GetSize(); ++i)
        if (const CRModuleLine* p = pLines->GetAt(i))
          out.push_back(CRKbiModuleLine{CGLine(p->m_pntStart, p->m_pntEnd), p->m_sLabel});
  }
};

// The section records of the 3-D drawing objects for a truss line.
class CRSectionsOf3DObjects final : public CRExchangeDrawingObjectServices {
 public:
  void vAppendSectionRecords(CVogDoc& doc, const CGLine& line, CStringArray& out) override {
    CR3DDrawingObjectTypedAr* pObjects = doc.pGet3DDrawingObjectAr();
    for (int i = 0; pObjects && i < pObjects->GetSize(); ++i)
      if (const CR3DDrawingObject* p = pObjects->GetAt(i))
        if (const CString s = p->sGetTrussSection(line); !s.IsEmpty()) out.Add(s);
  }
};

}  // namespace

void vInstallExchangeLinkServices() {
  ProvideService<CRExchangeDrawingObjectServices, CRSectionsOf3DObjects>();
  ProvideService<CRExchangeModuleLineServices, CRModuleLinesFromAnnotations>();
  ProvideService<CRTrussExchangeServices, CRTrussExchangeForTrusses>();
  ProvideService<CRExchangeRecordServices, CRExchangeRecordsForExchange>();
  ProvideService<CRTrussPricingServices, CRTrussPricingFromTable>();
  static CRDocExchangeForDocument s_document;
  TRService<CRDocExchangeServices>::Set(&s_document);
}
