/*
 * Adapts the free functions of the marks and bracing libraries to the interface the automatic
 * design jobs call. The class has no state of its own: each call works on the document and trusses
 * handed in, and the change set belongs to the document. Most methods only convert arguments and
 * forward; the matching, file and change-set methods also fix an order of steps.
 */
#include "wiring/design_job_services.h"

#include <algorithm>

#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "exchange/design_job.h"
#include "marks/change_set.h"
#include "marks/design_files.h"
#include "marks/find_matching.h"
#include "marks/link_marks.h"
#include "marks/masters.h"
#include "marks/truss_searches.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/fileexists.h"

namespace {

// Null entries are left out, so the functions that take the array get real trusses only.
CRTrussAr ArrayOf(const std::vector<CRTruss*>& trusses) {
  CRTrussAr a;
  for (CRTruss* t : trusses)
    if (t) a.Add(t);
  return a;
}

class CRDesignJobsFromMarks final : public CRDesignJobServices {
 public:
  // The :: here and in the methods below picks the free function; unqualified, the name would find
  // this member itself.
  CRTruss* pGetMarkMaster(const CString& sMark, const std::vector<CRTruss*>& trusses) override {
    return ::pGetMarkMaster(sMark, ArrayOf(trusses));
  }

  CRTruss* pGetMaster(CVogDoc& doc, CRTruss& truss) override { return ::pGetMaster(&doc, &truss); }

  // The subtype counts for beams and common trusses only: a joist answers true whatever its
  // subtype, and a main type other than these three answers false.
  bool bNeedsMaster(const CRTruss& truss) override {
    const short m = truss.m_nMainType, s = truss.m_nSubType;
    if (m == kMainTypeJoist) return true;
    if (m == kMainTypeBeam) return s == 2;
    return m == kMainTypeCommon && (s == 1 || s == 2 || s == 3 || s == 5 || s == 8);
  }

  bool bIsDesignable(CVogDoc& doc, const CRTruss& truss, bool bStrict) override {
    const CRCommon* pCommon = doc.pGetCommon();
    return pCommon && CRTrussKind(&truss).bCanDesign(*pCommon, bStrict);
  }

  bool bIsShown(CVogDoc& doc, const CRTruss& truss) override {
    return bIsShownInActiveWindow(doc, const_cast<CRTruss*>(&truss));
  }

  bool bCopyMarkLoadTrans(CVogDoc& doc) override { return ::bCopyMarkLoadTrans(doc); }

  // Trusses are appended to out, which is not cleared first. The boundary trusses are collected
  // because the call delivers both lists, but only the members are passed on.
  void vGetInfillTrusses(CVogDoc&, const std::vector<CRTruss*>& trusses, std::vector<CRTruss*>& out) override {
    std::vector<CRInfillSection*> sections;
    vGetInfillSections(ArrayOf(trusses), sections);
    for (const CRInfillSection* pSection : sections) {
      CObArray boundaries, members;
      pSection->vCollectTrusses(boundaries, members);
      for (CObject* p : members)
        if (auto* t = dynamic_cast<CRTruss*>(p)) out.push_back(t);
    }
  }

  bool bMatchIdentical(CVogDoc& doc, const std::vector<CRTruss*>& trusses) override {
    const CRTrussAr pool = ArrayOf(trusses);
    CRFindMatching finder(&doc);
    CRMatchAr matches;
    // The same pool stands on both sides, so the given trusses are matched among themselves.
    finder.vFindMatches(pool, pool, matches);
    if (matches.GetSize() == 0) return false;
    finder.vApplyMatches(matches);
    // The links are rebuilt after the matches are applied, so they are built from the changed
    // trusses.
    vRebuildTrussLinks(doc);
    return true;
  }

  void vWriteFiles(CVogDoc& doc, CRTruss& truss, int nParts) override {
    ::vWriteFiles(doc, &truss, true, nParts, false);
  }

  bool bTakeMasterFiles(CVogDoc& doc, CRTruss& master, CRTruss& truss) override {
    const CString sMasterKbi = master.sGetKbiPath(&doc);
    if (!bCopyDesignFile(doc, sMasterKbi, truss.sGetKbiPath(&doc))) return false;
    // The design program's project file goes along when the master has one.
    const CString sMasterKbp = sGetKbpPath(doc, master.sGetDesignName());
    // The result of this copy is not looked at: true from this method vouches for the first file
    // only.
    if (bFileExists(sMasterKbp)) bCopyDesignFile(doc, sMasterKbp, sGetKbpPath(doc, truss.sGetDesignName()));
    return true;
  }

  void vGetCarriedMarks(CVogDoc& doc, CStringArray& marks) override {
    CRTrussChangeSet* pSet = doc.pGetKbwQueue();
    if (!pSet) return;
    // This adds to the document's change set, and must come before the marks are read for them to
    // include the additions. pGetCarriedByMark does not do this step and reads the set as it
    // stands.
    pSet->vAddCarried(&doc);
    pSet->vGetCarriedMarks(marks);
  }

  CRTruss* pGetCarriedByMark(CVogDoc& doc, const CString& sMark) override {
    CRTrussChangeSet* pSet = doc.pGetKbwQueue();
    if (!pSet) return nullptr;
    CRTrussAr carried;
    pSet->vGetCarriedByMark(sMark, carried);
    return carried.GetSize() > 0 ? carried.pGetTruss(0) : nullptr;
  }

  void vClearChangeSet(CVogDoc& doc) override {
    if (CRTrussChangeSet* pSet = doc.pGetKbwQueue()) pSet->vClear();
  }
};

}  // namespace

void vInstallDesignJobServices() { ProvideService<CRDesignJobServices, CRDesignJobsFromMarks>(); }
