/*
 * Ties infill sections to their trusses, tells whether a section must be generated again, and
 * stores and reads sections. The trusses' own lists are what hold the sections, so attaching and
 * detaching decide whether a section is found when the project is stored. A snapshot of the
 * settings and the outline is compared with the present state; it is also taken at the end of
 * reading, so a section just loaded counts as unchanged. The trusses must be in the document
 * before the sections are read, because a section names them by their place in the array.
 */
#include "bracing/infill.h"

#include <algorithm>
#include <cmath>

#include "bracing/bracing_gates.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/archive.h"
#include "truss/record_errors.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/settingsexchange.h"
#include "walls/opening.h"

namespace {

// The truss at a place of the array; -1 none; another place outside the
// array makes the file unreadable.
CRTruss* pTrussAt(CArchive& ar, const CObArray* pTrusses, int nIndex) {
  // A null array counts as empty, so -1 is then the one index accepted; with 12 trusses the valid
  // places are 0 to 11.
  if (nIndex == -1) return nullptr;
  const int nCount = pTrusses ? pTrusses->GetSize() : 0;
  if (nIndex < 0 || nIndex >= nCount)
    ar.Fail(CArchiveException::badIndex,
            CString::Formatted("an infill section (CRInfillSection) names truss %d of %d", nIndex, nCount));
  return static_cast<CRTruss*>(pTrusses->GetAt(nIndex));
}

// The smallest section: the two truss places, two points and a member count.
constexpr ULONGLONG kMinSectionBytes = 4 + 4 + 48 + 4;

bool bDiffer(double a, double b) { return std::fabs(a - b) > 1; }

// Compares shape and not position: the distance from P0 to the first point, then from each point
// to the next, with the last joined to the first. When the whole section moves by 500, P0 and the
// points move together and nothing counts as changed. Each state must therefore come with its own
// P0.
bool bPointsChanged(const CGPoint& p0, const CGPointArray& now, const std::vector<CGPoint>& then,
                    const CGPoint& p0Then) {
  if (static_cast<size_t>(now.GetSize()) != then.size()) return true;
  if (then.empty()) return false;
  if (bDiffer(p0.dDist2D(now[0]), p0Then.dDist2D(then[0]))) return true;
  const size_t n = then.size();
  for (size_t i = 0; i < n; ++i)
    if (bDiffer(now[static_cast<int>(i)].dDist2D(now[static_cast<int>((i + 1) % n)]),
                then[i].dDist2D(then[(i + 1) % n])))
      return true;
  return false;
}

}  // namespace

CRInfillSection::CRInfillSection(const CVogDoc* pDoc) { vSetDefaults(pDoc); }

CVogDoc* CRInfillSection::pGetProject() const { return m_pTruss ? pDocOf(*m_pTruss) : nullptr; }

CRInfillSection::CRInfillSection(CRTruss* pTruss, CRTruss* pTruss2, bool bNoTrim)
    : m_pTruss(pTruss), m_pTruss2(pTruss2), m_bNoTrim(bNoTrim) {
  vAttach(pTruss);
  vAttach(pTruss2);
  // Has to come before the attic lines below: it sets m_bAttic to false and the member layout to
  // 1, and would undo them.
  vSetDefaults(pGetProject());
  m_bAttic = pTruss && pTruss->bIsAtticTruss();
  if (m_bAttic) m_nMemberLayout = 0;
}

CRInfillSection::CRInfillSection(CRTruss* pTruss, const CGPoint& edge1, const CGPoint& edge2)
    : m_pTruss(pTruss), m_pntEdge1(edge1), m_pntEdge2(edge2) {
  vAttach(pTruss);
  vSetDefaults(pGetProject());
  // Only the attic flag follows the truss here; the member layout stays at the default 1, unlike
  // between two trusses.
  m_bAttic = pTruss && pTruss->bIsAtticTruss();
}

// A section deleted with its truss only lets go of its trusses: the document
// may be closing, and its openings need not outlive its trusses.
CRInfillSection::~CRInfillSection() { vDetachAll(); }

// Null is accepted because a section bounded by a drawn edge has no second truss.
void CRInfillSection::vAttach(CRTruss* pTruss) {
  if (pTruss) pTruss->vAddInfill(this);
}

void CRInfillSection::vDetach(CRTruss* pTruss) {
  if (pTruss) pTruss->nRemoveInfill(this);
}

// Touches the layout settings and flags only; the trusses, the outline and m_bNoTrim keep their
// values. Without a document both spacings become 0.
void CRInfillSection::vSetDefaults(const CVogDoc* pDoc) {
  m_bAttic = false;
  m_bFromMiddle = false;
  m_bSupportMembers = false;
  m_dSpacing = m_dAtticSpacing = pDoc ? pDoc->dGetCommonDouble(kCommonRealTrussSpacing) : 0.0;
  m_nAtticLayout = 0;
  m_nPostLayout = 0;
  m_bLowSupport = m_bHighSupport = false;
  m_bOpeningInfill = false;
  m_nMemberLayout = 1;
}

// With a null document the openings are left as they are and the section only detaches. The
// corners must still be those of the last outline, since they decide which openings lie between
// the boundaries.
void CRInfillSection::vReleaseAll(CVogDoc* pDoc) {
  // An opening that lay between the boundaries no longer trims the trusses
  // the section leaves behind: they stay as the section made them.
  if (CROpeningTypedAr* pOpenings = pDoc ? pDoc->pGetOpeningAr() : nullptr) {
    const CGLine first(m_pntCorner[0], m_pntCorner[1]);
    const CGLine second(m_pntCorner[2], m_pntCorner[3]);
    for (int i = 0; i < pOpenings->GetSize(); ++i)
      if (CROpening* o = pOpenings->GetAt(i)) o->vSetNoTrimIfBetween(first, second);
  }
  vDetachAll();
}

// The two truss pointers are cleared, so a repeated call passes over them. The member array is not
// emptied here: unless the caller does so, the destructor walks it again after vReleaseAll, and
// its trusses must still exist then.
void CRInfillSection::vDetachAll() {
  vDetach(m_pTruss);
  m_pTruss = nullptr;
  vDetach(m_pTruss2);
  m_pTruss2 = nullptr;
  for (CObject* p : m_aMembers) vDetach(static_cast<CRTruss*>(p));
}

bool CRInfillSection::bHasDesignedMembers() const {
  return std::any_of(m_aMembers.begin(), m_aMembers.end(),
                     [](CObject* p) { return p && static_cast<CRTruss*>(p)->bHasDesignStatus(); });
}

// The condition is the whole of the && expression: the result is false only for a designed first
// truss in a section that is not an attic. Without a first truss, or without its design, it is
// true.
bool CRInfillSection::bUsesLayoutChoice() const { return m_pTruss && m_pTruss->bHasDesignStatus() ? m_bAttic : true; }

bool CRInfillSection::bOnAtticMainTruss() const { return m_pTruss && CRTrussKind(m_pTruss).bIs0Sub1(); }

// Appends to both arrays without clearing them, the first truss ahead of the second.
void CRInfillSection::vCollectTrusses(CObArray& trusses, CObArray& members) const {
  if (m_pTruss) trusses.Add(m_pTruss);
  if (m_pTruss2) trusses.Add(m_pTruss2);
  members.Append(m_aMembers);
}

// Must copy whatever bNeedsRegeneration compares. A value compared there but not copied here could
// go on asking for regeneration after each new snapshot.
void CRInfillSection::vTakeSnapshot() {
  CSnapshot& s = m_snapshot;
  for (int i = 0; i < 4; ++i) s.corner[i] = m_pntCorner[i];
  s.bLowSupport = m_bLowSupport;
  s.bHighSupport = m_bHighSupport;
  s.lowSupport = m_pntLowSupport;
  s.highSupport = m_pntHighSupport;
  s.bOpeningInfill = m_bOpeningInfill;
  s.openingsB.assign(m_aOpeningsB.begin(), m_aOpeningsB.end());
  s.openingsA.assign(m_aOpeningsA.begin(), m_aOpeningsA.end());
  s.joints.assign(m_aJoints.begin(), m_aJoints.end());
  s.bAttic = m_bAttic;
  s.bFromMiddle = m_bFromMiddle;
  s.bSupportMembers = m_bSupportMembers;
  s.dSpacing = m_dSpacing;
  s.dAtticSpacing = m_dAtticSpacing;
  s.nAtticLayout = m_nAtticLayout;
  s.nMemberLayout = m_nMemberLayout;
  s.nPostLayout = m_nPostLayout;
}

bool CRInfillSection::bNeedsRegeneration() const {
  const CSnapshot& s = m_snapshot;
  if (m_bAttic != s.bAttic || m_bFromMiddle != s.bFromMiddle || m_bSupportMembers != s.bSupportMembers ||
      m_nPostLayout != s.nPostLayout || m_nMemberLayout != s.nMemberLayout || bDiffer(m_dSpacing, s.dSpacing))
    return true;
  // The attic settings count only in an attic section; elsewhere a changed attic spacing or layout
  // keeps the members.
  if (m_bAttic && (bDiffer(m_dAtticSpacing, s.dAtticSpacing) || m_nAtticLayout != s.nAtticLayout)) return true;
  if (m_bLowSupport != s.bLowSupport || m_bHighSupport != s.bHighSupport || m_bOpeningInfill != s.bOpeningInfill)
    return true;
  const CGPoint* c = m_pntCorner;
  const CGPoint* o = s.corner;
  // The distances from P0 to both supports and between each two of the four corners describe the
  // outline without its position. Moving or turning the whole section leaves them equal, while
  // stretching P0-P1 from 6000 to 6002 gives a difference of 2 and asks for regeneration. Both
  // lists must name the pairs in the same order.
  const double now[] = {c[0].dDist2D(m_pntLowSupport),
                        c[0].dDist2D(m_pntHighSupport),
                        c[0].dDist2D(c[1]),
                        c[0].dDist2D(c[2]),
                        c[0].dDist2D(c[3]),
                        c[1].dDist2D(c[2]),
                        c[1].dDist2D(c[3]),
                        c[2].dDist2D(c[3])};
  const double then[] = {o[0].dDist2D(s.lowSupport), o[0].dDist2D(s.highSupport), o[0].dDist2D(o[1]),
                         o[0].dDist2D(o[2]),         o[0].dDist2D(o[3]),          o[1].dDist2D(o[2]),
                         o[1].dDist2D(o[3]),         o[2].dDist2D(o[3])};
  for (size_t i = 0; i < std::size(now); ++i)
    if (bDiffer(now[i], then[i])) return true;
  return bPointsChanged(c[0], m_aOpeningsB, s.openingsB, o[0]) ||
         bPointsChanged(c[0], m_aOpeningsA, s.openingsA, o[0]) || bPointsChanged(c[0], m_aJoints, s.joints, o[0]);
}

// One sequence serves both directions, so the order of these steps is the file format. Settings
// that an older version lacks keep the values the object had before reading, which are the
// constructor's defaults.
void CRInfillSection::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRInfillSection", [&] {
    const int v = ar.nGetVersion();
    const bool bLoad = ar.IsLoading();
    auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
    const CObArray* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
    if (v >= kVerInfillSettings) {
      vStoreOrLoadFlag16(ar, m_bFromMiddle);
      vStoreOrLoad(ar, m_dSpacing);
      vStoreOrLoad(ar, m_dAtticSpacing);
      vStoreOrLoad(ar, m_nAtticLayout);
      vStoreOrLoad(ar, m_nMemberLayout);
      vStoreOrLoad(ar, m_nPostLayout);
    }
    // When loading, -1 is only a placeholder that the next read replaces; when storing, it stands
    // for a truss that cannot be named.
    int nFirst = bLoad || !pTrusses ? -1 : pTrusses->Find(m_pTruss);
    int nSecond = bLoad || !pTrusses ? -1 : pTrusses->Find(m_pTruss2);
    vStoreOrLoad(ar, nFirst);
    if (bLoad) {
      m_pTruss = pTrussAt(ar, pTrusses, nFirst);
      vAttach(m_pTruss);
    }
    vStoreOrLoad(ar, nSecond);
    if (bLoad) {
      m_pTruss2 = pTrussAt(ar, pTrusses, nSecond);
      vAttach(m_pTruss2);
    }
    m_pntEdge1.Serialize(ar);
    m_pntEdge2.Serialize(ar);
    if (bLoad) {
      // A section without its first truss is read to its end all the same (the
      // record goes on), and its caller drops it.
      int nCount = 0;
      ar >> nCount;
      // Tested while still signed: cast to ULONGLONG, a count of -1 would become
      // 18446744073709551615.
      if (nCount < 0)
        ar.Fail(CArchiveException::badIndex,
                CString::Formatted("an infill section (CRInfillSection) of %d members", nCount));
      ar.CheckCount(static_cast<ULONGLONG>(nCount), 4);
      for (int i = 0; i < nCount; ++i) {
        int nIndex = 0;
        ar >> nIndex;
        // A negative index names no truss and is skipped, so the member array can end up shorter
        // than nCount.
        if (nIndex < 0) continue;
        CRTruss* pMember = pTrussAt(ar, pTrusses, nIndex);
        m_aMembers.Add(pMember);
        vAttach(pMember);
      }
      // The attic flag is not stored. A designed first truss decides it; otherwise it keeps the
      // value from before the reading.
      if (m_pTruss && m_pTruss->bHasDesignStatus()) m_bAttic = m_pTruss->bIsAtticTruss();
    } else {
      const bool bFirst = nFirst >= 0;
      // A section whose first truss has no place in the array is stored with 0 members, as its
      // reader will drop it anyway.
      ar << static_cast<int>(bFirst ? m_aMembers.GetSize() : 0);
      if (bFirst)
        for (CObject* p : m_aMembers) ar << (pTrusses ? pTrusses->Find(p) : -1);
    }
    if (v >= kVerInfillSupportMembers) vStoreOrLoadFlag16(ar, m_bSupportMembers);
    // Older records end here. The return skips the snapshot at the end, so it is taken now, with
    // the outline still as constructed.
    if (v < kVerInfillOutline) {
      if (bLoad) vTakeSnapshot();
      return;
    }
    for (CGPoint& p : m_pntCorner) p.Serialize(ar);
    vStoreOrLoadFlag16(ar, m_bLowSupport);
    vStoreOrLoadFlag16(ar, m_bHighSupport);
    m_pntLowSupport.Serialize(ar);
    m_pntHighSupport.Serialize(ar);
    for (CGPointArray* p : {&m_aOpeningsB, &m_aOpeningsA, &m_aJoints}) {
      if (bLoad) p->RemoveAll();
      p->Serialize(ar);
    }
    if (v >= kVerInfillOpening) vSerializeBool(ar, m_bOpeningInfill);
    if (v >= kVerInfillNoTrim)
      vSerializeBool(ar, m_bNoTrim);
    else if (bLoad)
      m_bNoTrim = false;
    // Comes after the last field: a snapshot taken earlier would miss what is read later, and the
    // section would look changed right after loading.
    if (bLoad) vTakeSnapshot();
  });
}

void vGetInfillSections(const CObArray& trusses, std::vector<CRInfillSection*>& out) {
  // Duplicates are looked for only from here on, among the sections this call adds. Entries the
  // caller already had in the list stay and may appear a second time.
  const size_t nFirst = out.size();
  for (CObject* p : trusses) {
    auto* pTruss = static_cast<CRTruss*>(p);
    if (!pTruss) continue;
    for (CObject* s : pTruss->m_aInfill) {
      auto* pSection = dynamic_cast<CRInfillSection*>(s);
      if (pSection && std::find(out.begin() + static_cast<std::ptrdiff_t>(nFirst), out.end(), pSection) == out.end())
        out.push_back(pSection);
    }
  }
}

void vSerializeInfillSections(CArchive& ar, CVogDoc& doc) {
  const CObArray* pTrusses = doc.pGetTrussAr();
  if (ar.IsStoring()) {
    std::vector<CRInfillSection*> sections;
    if (pTrusses) vGetInfillSections(*pTrusses, sections);
    ar << static_cast<int>(sections.size());
    for (CRInfillSection* p : sections) p->Serialize(ar);
    return;
  }
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0)
    ar.Fail(CArchiveException::badIndex, CString::Formatted("%d infill sections (CRInfillSection)", nCount));
  // At 60 bytes for the smallest section, a count of 10 calls for at least 600 bytes; checking
  // this first keeps a damaged count from starting the loop.
  ar.CheckCount(static_cast<ULONGLONG>(nCount), kMinSectionBytes);
  for (int i = 0; i < nCount; ++i) {
    // Attached to its trusses as it reads, the section belongs to them even
    // when reading fails half-way; one without a first truss is dropped.
    auto* pSection = new CRInfillSection(&doc);
    try {
      pSection->Serialize(ar);
    } catch (...) {
      // A section that already has its first truss stays alive in that truss's list. Without one
      // it is deleted here, and its destructor also takes it out of the lists of a second truss or
      // members attached before the failure.
      if (!pSection->bIsValid()) delete pSection;
      throw;
    }
    if (!pSection->bIsValid()) delete pSection;
  }
}
