/*
 * Cuts trusses at a beam and renews marks after trusses have been cut. The marking functions group
 * the cut trusses by mark, decide whether a mark may stay, and draw new ones through
 * sMakeMarkInDoc, which works against the document's truss array, so it matters what stands there
 * while a mark is made. vMarkAfterWallSplit and vMarkPieces watch the cut trusses and their pieces
 * with a CRChangedLittra, whose destructor renews design data when they return. SplitTrussesAtBeam
 * sets geometry and links first, then matches the new trusses against the document.
 */
#include "marks/split_marks.h"

#include <cmath>

#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/design_files.h"
#include "marks/find_matching.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/pathutil.h"

namespace {

using kinds::TrussOf;

// The link type of an end that rests on a beam truss.
constexpr short kLinkOnBeam = 2;
// How near the crossing an end is moved onto the beam rather than cut off.
constexpr double kEndSnap = 200;

int nTypeIndexOf(CVogDoc& doc, short nMain, short nSub) {
  CRFormats* pFormats = doc.pGetFormats();
  return pFormats ? pFormats->nGetTypeIndex(nMain, nSub) : 0;
}

}  // namespace

// ---------------------------------------------------------------- the watch of marks

CRChangedLittra::CRChangedLittra(CVogDoc* pDoc, const CObArray& trusses) : m_pDoc(pDoc) { vAddTrusses(trusses); }

void CRChangedLittra::vAddTrusses(const CObArray& trusses) {
  for (CObject* p : trusses) {
    // m_trusses and m_data grow in pairs; the destructor reads them by the same index.
    m_trusses.push_back(TrussOf(p));
    m_data.push_back({TrussOf(p)->m_nDesignStatus, TrussOf(p)->m_sMark});
  }
}

void CRChangedLittra::vAddTruss(CRTruss* pTruss) {
  // A truss already watched keeps its first record, so a later call cannot replace the old mark
  // with a newer one.
  for (CRTruss* t : m_trusses)
    if (t == pTruss) return;
  m_trusses.push_back(pTruss);
  m_data.push_back({pTruss->m_nDesignStatus, pTruss->m_sMark});
}

// The comparison runs when the object goes out of scope, so it must be created before the marks
// change, and the watched trusses and the document must outlive it.
CRChangedLittra::~CRChangedLittra() {
  for (size_t i = 0; i < m_trusses.size(); ++i) {
    CRTruss* t = m_trusses[i];
    if (t->m_sMark.Compare(m_data[i].sMark) == 0) continue;
    if (t->m_nDesignStatus != 0 || m_data[i].nStatus <= 0) continue;
    // The design files went with the old mark: the project's records again.
    t->vClearDesignData();
    CObArray one;
    one.Add(t);
    CRTruss::vRefreshFromDoc(one, m_pDoc);
    t->vDeleteMembers();
  }
}

// ---------------------------------------------------------------- marking

bool bSameLengths(const CObArray& trusses) {
  if (trusses.GetSize() <= 1) return true;
  const double d0 = TrussOf(trusses[0])->dGetLength2D();
  for (CObject* p : trusses)
    if (p && std::fabs(TrussOf(p)->dGetLength2D() - d0) > 1) return false;
  return true;
}

CString sMakeMarkInDoc(CVogDoc& doc, int nTypeIndex) {
  CString sMark;
  if (CRFormats* pFormats = doc.pGetFormats()) pFormats->sMakeMark(nTypeIndex, *doc.pGetTrussAr(), sMark, &doc);
  return sMark;
}

void vGiveOwnMarks(CVogDoc& doc, const CObArray& trusses) {
  // Each truss takes its mark before the next one is made, so that trusses standing in the
  // document's array do not draw the same mark twice.
  for (CObject* p : trusses) TrussOf(p)->iSetMark(sMakeMarkInDoc(doc, TrussOf(p)->nGetTypeIndex(&doc)));
}

void vMakeUnique(CVogDoc& doc, const CObArray& trusses) {
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    const CString sMark = sMakeMarkInDoc(doc, t->nGetTypeIndex(&doc));
    if (sMark.IsEmpty()) continue;
    // The old name is read before iSetMark replaces it, since the copies start from it. A name
    // that is not plain skips the copies, but the truss still gets its new mark.
    const CString sOld = t->sGetDesignName();
    if (bIsPlainName(sOld)) {
      bCopyDesignFile(doc, doc.sGetKbiPath(sOld), doc.sGetKbiPath(sMark));
      bCopyDesignFile(doc, sGetKbpPath(doc, sOld), sGetKbpPath(doc, sMark));
    }
    t->iSetMark(sMark);
  }
}

void vGiveCommonMark(CVogDoc& doc, const CObArray& trusses) {
  if (trusses.IsEmpty()) return;
  const CString sMark = sMakeMarkInDoc(doc, TrussOf(trusses[0])->nGetTypeIndex(&doc));
  for (CObject* p : trusses) TrussOf(p)->iSetMark(sMark);
}

void vMarkAfterWallSplit(CVogDoc& doc, const CObArray& cut, const CObArray& changedKind, const CObArray& added) {
  // Re-typed trusses share one new mark of kind (5, 0).
  const CString sFiller = sMakeMarkInDoc(doc, nTypeIndexOf(doc, kMainTypeInfill, 0));
  for (CObject* p : changedKind) {
    CRTruss* t = TrussOf(p);
    if (CRTrussKind(t).bIs5Sub0()) continue;
    t->m_nMainType = kMainTypeInfill;
    t->m_nSubType = 0;
    t->iSetMark(sFiller);
  }
  CRChangedLittra watch(&doc, added);
  watch.vAddTrusses(cut);
  vGiveOwnMarks(doc, added);
  CStringArray marks;
  vGetMarks(cut, marks);
  for (const CString& sMark : marks) {
    CObArray cutOfMark, all;
    vGetTrussesByMark(cut, sMark, cutOfMark);
    vGetTrussesByMark(*doc.pGetTrussAr(), sMark, all);
    // The mark may stay only if no uncut truss holds it. Three cut out of three: the first keeps
    // it and two get new marks. Three cut out of five: all three get new marks.
    bool bWholeMarkCut = true;
    for (CObject* p : all) bWholeMarkCut = bWholeMarkCut && cut.Find(p) >= 0;
    for (int i = 0; i < cutOfMark.GetSize(); ++i)
      if (i > 0 || !bWholeMarkCut)
        TrussOf(cutOfMark[i])->iSetMark(sMakeMarkInDoc(doc, TrussOf(cutOfMark[i])->nGetTypeIndex(&doc)));
  }
}

bool bFindMarkOfSameLength(const CStringArray& oldMarks, const CObArray& trusses, const CRTruss& truss,
                           CString& sMark) {
  // Entry i of both lists must belong to the same truss. sMark is left untouched when the result
  // is false.
  if (oldMarks.GetSize() != trusses.GetSize()) return false;
  for (int i = 0; i < oldMarks.GetSize(); ++i) {
    const CRTruss* t = TrussOf(trusses[i]);
    if (!t || oldMarks[i].CompareNoCase(truss.m_sMark) != 0) continue;
    if (std::fabs(t->dGetLength2D() - truss.dGetLength2D()) > 1) continue;
    sMark = t->m_sMark;
    return true;
  }
  return false;
}

void vMarkPieces(CVogDoc& doc, const CObArray& cut, const CObArray& pieces, const std::vector<CObArray>& piecesOf) {
  CRChangedLittra watch(&doc, cut);
  watch.vAddTrusses(pieces);
  CStringArray marks;
  vGetMarks(cut, marks);
  for (const CString& sMark : marks) {
    CObArray s, d;
    vGetTrussesByMark(cut, sMark, s);
    vGetTrussesByMark(*doc.pGetTrussAr(), sMark, d);
    const bool bSame = bSameLengths(s);
    // Uncut trusses still hold the mark, so the cut ones must leave it. Of four with the mark, two
    // cut to equal lengths share one new mark and two of unequal lengths get one each; all four
    // cut to equal lengths keep the old one.
    if (d.GetSize() > s.GetSize()) {
      if (bSame)
        vGiveCommonMark(doc, s);
      else
        vGiveOwnMarks(doc, s);
    } else if (!bSame) {
      vGiveOwnMarks(doc, s);
    }
  }
  // Cut in the middle: each piece is its cut truss's twin and takes its mark.
  bool bMiddle = static_cast<int>(piecesOf.size()) == cut.GetSize();
  for (size_t i = 0; bMiddle && i < piecesOf.size(); ++i) {
    const CRTruss* c = TrussOf(cut[static_cast<int>(i)]);
    // Each cut truss must have exactly one piece, be no wall panel and match its length within 1:
    // 3000 and 3000.8 pass, 3000 and 3002 do not.
    bMiddle = piecesOf[i].GetSize() == 1 && c->m_nMainType != kMainTypeWallPanel &&
              std::fabs(TrussOf(piecesOf[i][0])->dGetLength2D() - c->dGetLength2D()) <= 1;
  }
  if (bMiddle) {
    for (size_t i = 0; i < piecesOf.size(); ++i)
      TrussOf(piecesOf[i][0])->iSetMark(TrussOf(cut[static_cast<int>(i)])->m_sMark);
    return;
  }
  // New marks must avoid the pieces' own: they stand in the truss array meanwhile.
  CRTrussAr& all = *doc.pGetTrussAr();
  // Records just the pieces put in here, so that the last loop spares those that already stood in
  // the array. A return between the two loops would leave the pieces in the document.
  CObArray added;
  for (CObject* p : pieces)
    if (all.Find(p) < 0) {
      all.Add(p);
      added.Add(p);
    }
  CStringArray pieceMarks;
  vGetMarks(pieces, pieceMarks);
  for (const CString& sMark : pieceMarks) {
    CObArray same;
    vGetTrussesByMark(pieces, sMark, same);
    if (bSameLengths(same))
      vGiveCommonMark(doc, same);
    else
      vGiveOwnMarks(doc, same);
  }
  // The index is looked up afresh for each piece, since a removal shifts those behind it.
  for (CObject* p : added)
    if (const int i = all.Find(p); i >= 0) all.RemoveAt(i);
}

// ---------------------------------------------------------------- cutting at a beam

std::vector<CRTruss*> SplitTrussesAtBeam(CVogDoc& doc, const CObArray& trusses, CRTruss& beam) {
  std::vector<CRTruss*> added;
  const CGLine beamLine = beam.lnGetLine();
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    if (!t || t == &beam) continue;
    CGPoint x;
    if (!t->lnGetLine().bCrossing(beamLine, x)) continue;
    x.z = 0;
    int nNear = -1;
    // End 0 is tested first, so it wins when both ends lie within 200.
    if (t->pntGetEnd(0).dDist2D(x) <= kEndSnap)
      nNear = 0;
    else if (t->pntGetEnd(1).dDist2D(x) <= kEndSnap)
      nNear = 1;
    if (nNear >= 0) {
      // The end reaches the beam: it rests on it instead of being cut.
      CGPoint end = t->pntGetEnd(static_cast<short>(nNear));
      end.x = x.x;
      end.y = x.y;
      // The old link is undone before the end moves, and the beam link is made last, on the moved
      // end.
      t->vUnlinkEnd(nNear);
      t->vClearLink(nNear);
      t->vSetEnd(static_cast<short>(nNear), end);
      t->iLink(nNear, &beam, kLinkOnBeam);
      continue;
    }
    int nType = t->nGetTypeIndex(&doc);
    // At a beam of kind (0, 1) the new part of a common truss may change type: sub-type 2 becomes
    // infill 2, and 3 or 8 becomes infill 0. Otherwise it takes the cut truss's type.
    if (CRTrussKind(&beam).bIs0Sub1() && t->m_nMainType == kMainTypeCommon) {
      if (t->m_nSubType == 2) nType = nTypeIndexOf(doc, kMainTypeInfill, 2);
      if (t->m_nSubType == 3 || t->m_nSubType == 8) nType = nTypeIndexOf(doc, kMainTypeInfill, 0);
    }
    auto* pNew = new CRTruss(&doc, nType);
    pNew->iSetMark(sMakeMarkInDoc(doc, nType));
    // This point ends both parts, so they meet on the beam line.
    CGPoint start = t->pntGetEnd(0);
    start.x = x.x;
    start.y = x.y;
    pNew->vSetEnd(0, start);
    // The far end must be read here, before the cut truss's end 1 is pulled back to the beam
    // below.
    pNew->vSetEnd(1, t->pntGetEnd(1));
    pNew->iLink(0, &beam, kLinkOnBeam);
    // The far end's link moves to the new truss.
    if (CRObject* pTarget = t->pGetLink(1)) {
      const short nLinkType = t->nGetLinkType(1);
      const int nUsed = t->nGetLinkUsed(1);
      // The back link moves while the cut truss still holds its link; vClearLink(1) must come
      // after.
      t->vMoveBackLink(1, pNew);
      pNew->vSetLink(1, pTarget);
      pNew->vSetLinkType(1, nLinkType);
      pNew->vSetLinkUsed(1, nUsed);
    }
    t->vClearLink(1);
    t->vSetEnd(1, start);
    t->iLink(1, &beam, kLinkOnBeam);
    pNew->vAdd(&doc);
    t->vUpdate();
    added.push_back(pNew);
  }
  if (!added.empty()) {
    CObArray fresh;
    for (CRTruss* t : added) fresh.Add(t);
    CRFindMatching finder(&doc);
    CRMatchAr matches;
    finder.vFindMatches(fresh, *doc.pGetTrussAr(), matches);
    finder.vApplyMatches(matches);
    // After the matching, an end 1 linked to a truss of the list passed in is released and linked
    // again by vAutoLinkEnd.
    for (CRTruss* t : added)
      if (trusses.Find(t->pGetLink(1)) >= 0) {
        t->vReleaseLink(1);
        t->vAutoLinkEnd(1);
      }
  }
  return added;
}
