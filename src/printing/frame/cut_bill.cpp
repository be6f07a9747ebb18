/*
 * Builds the cut list and drives the design program's cut-bill run. CutBillTrusses picks the
 * trusses for both; bBuildCutList groups them by design and reads each design's members through
 * bReadCutPieces. In the run, vStart takes the trusses and calls bStep until it returns false, a
 * true meaning that one pass was sent as a request. With several projects, the last pass leads to
 * vNextProject, which starts the next project from inside the previous one's vStart and, when none
 * is left, returns to the starting project to send the closing request. m_nPass, m_bEnded and
 * m_bOpened carry the state between these calls.
 */
#include "printing/frame/cut_bill.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "dialogs/records/pieces.h"
#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/quantities.h"
#include "marks/truss_searches.h"
#include "model/obarray.h"
#include "platform/hollow.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "printing/frame/prod_order.h"
#include "truss/basic_truss.h"
#include "truss/chord.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "util/stringlist.h"

namespace {

// The class code of trusses in the selection.
constexpr short kCutTrussCode = 4;
// Request codes of the run.
constexpr int kCutReqJobNumber = 9;
constexpr int kCutReqJobTexts = 10;
constexpr int kCutReqCutBill = 18;
constexpr int kCutReqMultiEnd = 38;
// Where the run leaves its notes for the design program.
constexpr const char* kCutMultiSection = "MultiCutbill";
constexpr const char* kCutPiecesJoin = "|\xC2\xA4";
// Lengths are listed in whole millimetres.
double dCutRound(double d) { return std::round(d); }

bool bCutOnFloor(const CRTruss& t, short nFloor) {
  // A list-only truss has a count per floor, so its count there decides; any other truss belongs
  // to the one floor in m_nGroup.
  if (const auto* b = dynamic_cast<const CRBasicTruss*>(&t)) return b->nGetGroupCount(nFloor) != 0;
  return t.m_nGroup == nFloor;
}

// What one truss adds to its design's count of trusses on a floor: a
// list-only truss its count there, any other truss one.
int nCutTrussCount(const CRTruss& t, short nFloor) {
  if (const auto* b = dynamic_cast<const CRBasicTruss*>(&t); b && nFloor > 0) return b->nGetGroupCount(nFloor);
  return 1;
}

// The extents of a member's outline along its longest edge and across it.
bool bCutMemberExtents(const CRChordPolygon& poly, double& dLength, double& dDepth) {
  // Projects the corners on the direction of the longest edge and on its perpendicular. A 4000 by
  // 120 rectangle thus gives 4000 and 120 at any slope, where a box along the axes would not. Of
  // equally long edges the first one sets the direction.
  const int n = poly.nGetCount();
  if (n < 3) return false;
  double dBest = -1, ux = 1, uz = 0;
  for (int i = 0; i < n; ++i) {
    const CGPoint a = poly.pntGetAt(i), b = poly.pntGetAt((i + 1) % n);
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double len = std::hypot(dx, dz);
    if (!std::isfinite(len)) return false;
    if (len > dBest) {
      dBest = len;
      ux = dx;
      uz = dz;
    }
  }
  // With all corners in one point there is no direction, and the division below would be by zero.
  if (dBest <= 0) return false;
  ux /= dBest;
  uz /= dBest;
  double aMin = 0, aMax = 0, cMin = 0, cMax = 0;
  for (int i = 0; i < n; ++i) {
    const CGPoint p = poly.pntGetAt(i);
    const double a = p.x * ux + p.z * uz;
    const double c = -p.x * uz + p.z * ux;
    if (i == 0 || a < aMin) aMin = a;
    if (i == 0 || a > aMax) aMax = a;
    if (i == 0 || c < cMin) cMin = c;
    if (i == 0 || c > cMax) cMax = c;
  }
  dLength = aMax - aMin;
  dDepth = cMax - cMin;
  return std::isfinite(dLength) && std::isfinite(dDepth);
}

// Thickness and depth rise, length falls: 45 x 95 x 3000 comes before 45 x 95 x 1200, and both
// before 45 x 120.
bool bCutLineBefore(const CRCutLine& a, const CRCutLine& b) {
  return std::tie(a.dThickness, a.dDepth) != std::tie(b.dThickness, b.dDepth)
             ? std::tie(a.dThickness, a.dDepth) < std::tie(b.dThickness, b.dDepth)
             : a.dLength > b.dLength;
}

// Texts of the cut list's refusals.
constexpr UINT kIdsCutNoMembers = 69362;
constexpr UINT kIdsCutUnreadMembers = 69363;
constexpr UINT kIdsCutLongMember = 69364;
constexpr UINT kIdsCutDesignRefused = 69365;

}  // namespace

// ================================================================ the flags word

const std::vector<CRCutFlagBox>& CutFlagBoxes() {
  // Each bit is a different power of two, so adding the bits of the ticked boxes cannot carry into
  // another box's bit.
  static const std::vector<CRCutFlagBox> boxes = {
      {1258, 1, 62},       {1201, 2, 61},       {1200, 4, 60},    {1259, 8, 63},      {1301, 16, 64},
      {1333, 32, 65},      {1455, 64, 66},      {1510, 128, 68},  {1553, 256, 69},    {1554, 512, 70},
      {1565, 1024, 110},   {1641, 2048, 0},     {1714, 4096, 73}, {1806, 131072, 75}, {1824, 262144, 76},
      {1918, 4194304, 77}, {2032, 67108864, 0},
  };
  return boxes;
}

long nCutBillFlags(const CRCutFlagInputs& in) {
  const auto on = [&](int nId) { return in.bChecked && in.bChecked(nId); };
  const auto enabled = [&](int nId) { return !in.bEnabled || in.bEnabled(nId); };
  long n = 0;
  for (const CRCutFlagBox& box : CutFlagBoxes()) {
    if (!on(box.nId)) continue;
    // 1455 counts only beside 1201 or 1200; 1714 and 1824 only while enabled.
    if (box.nId == 1455 && !on(1201) && !on(1200)) continue;
    if ((box.nId == 1714 || box.nId == 1824) && !enabled(box.nId)) continue;
    // Boxes 1201 and 1455 ticked give 2 + 64 = 66; 1455 alone gives 0.
    n += box.nBit;
  }
  // From here on values are added, not or-ed, so each must use bits that no other part sets.
  n += nProdPaperBits(in.nPaperCode);
  if (in.bFloorScope) n += kCutFlagFloor;
  if (in.bWizardSecond) n += kCutFlagSecond;
  if (in.bWizardPdf) n += kCutFlagPdf;
  if (in.bWizard) n += kCutFlagWizard;
  if (in.bAuto) n += kCutFlagAuto;
  return n;
}

// ================================================================ the cut list

bool bReadCutPieces(CVogDoc* pDoc, const CRTruss& truss, const CString& sKbiPath, std::vector<CRCutLine>& out,
                    CString& sReason) {
  const CString sSection = sKbiTrussSection();
  const int nCount = nGetIniInt(sSection.c_str(), sKbiMemberCountKey().c_str(), 0, sKbiPath.c_str());
  if (nCount <= 0) {
    sReason = sLoadString(kIdsCutNoMembers, "it lists no members");
    return false;
  }
  // The member lines go into a scratch truss that takes over the chamfer and the types, so the
  // project's own truss keeps its members as they are.
  CRTruss reader(pDoc);
  reader.m_nChamfer = truss.m_nChamfer;
  reader.m_nMainType = truss.m_nMainType;
  reader.m_nSubType = truss.m_nSubType;
  const int nRead = reader.iReadMembers(pDoc, sKbiPath);
  if (nRead < nCount || static_cast<int>(reader.m_aChords.size()) < nCount) {
    sReason = CString::Formatted(sLoadString(kIdsCutUnreadMembers, "%i of its %i member lines cannot be read").c_str(),
                                 nCount - std::min(nCount, static_cast<int>(reader.m_aChords.size())), nCount);
    return false;
  }
  std::map<std::tuple<double, double, double>, int> pieces;
  for (const auto& pChord : reader.m_aChords) {
    // Members that are not writable for this type, or whose outline has no measurable extents, are
    // left out without refusing the design.
    if (!pChord->bIsWritable(truss.m_nMainType)) continue;
    double dLength = 0, dDepth = 0;
    if (!bCutMemberExtents(pChord->m_polyShape, dLength, dDepth)) continue;
    const double dThickness = pChord->m_dThickness;
    if (!(dLength <= kCutMaxMemberLength) || !(dDepth <= kCutMaxMemberLength) || !std::isfinite(dThickness) ||
        dThickness < 0 || dThickness > kCutMaxMemberLength) {
      sReason = CString::Formatted(sLoadString(kIdsCutLongMember, "member %i is %.0f mm long").c_str(),
                                   pChord->m_nNumber, dLength);
      return false;
    }
    // Sizes are rounded before counting, so lengths of 2999.6 and 3000.4 in one section fall under
    // the key 3000 with a count of 2.
    ++pieces[{dCutRound(dThickness), dCutRound(dDepth), dCutRound(dLength)}];
  }
  if (pieces.empty()) {
    sReason = sLoadString(kIdsCutNoMembers, "it lists no members");
    return false;
  }
  for (const auto& [key, n] : pieces)
    out.push_back({CString(), std::get<0>(key), std::get<1>(key), std::get<2>(key), n, 1});
  // Lengths come out of the map rising, so this sort is needed to put the longest first. It covers
  // the whole vector, including lines present on entry.
  std::sort(out.begin(), out.end(), bCutLineBefore);
  return true;
}

bool bBuildCutList(CVogDoc& doc, const std::vector<CRTruss*>& trusses, short nFloor, std::vector<CRCutLine>& lines,
                   CString& sReason) {
  lines.clear();
  // The trusses per design, the design's first truss reading the file.
  std::map<CString, std::pair<CRTruss*, int>> designs;
  std::vector<CString> order;
  for (CRTruss* t : trusses) {
    // With a floor, the trusses passed in must already be limited to it, as CutBillTrusses does: a
    // truss that is not list-only counts one here whatever its floor.
    if (!t || !t->bHasKbiFile(&doc) || t->nGetQuantity() == 0) continue;
    const CString sDesign = t->sGetDesignName();
    auto it = designs.find(sDesign);
    if (it == designs.end()) {
      designs.emplace(sDesign, std::make_pair(t, nCutTrussCount(*t, nFloor)));
      order.push_back(sDesign);
    } else {
      it->second.second += nCutTrussCount(*t, nFloor);
    }
  }
  // Without a floor, a design counts its share of its mark's quantity where
  // the mark has one; the trusses placed otherwise.
  if (nFloor <= 0)
    for (auto& [sDesign, entry] : designs)
      if (const int n = nGetVariantQuantity(doc, *entry.first, false, false); n >= 0) entry.second = n;
  std::sort(order.begin(), order.end(),
            [](const CString& a, const CString& b) { return sNaturalKey(a).str() < sNaturalKey(b).str(); });
  for (const CString& sDesign : order) {
    const auto& [pTruss, nTrusses] = designs[sDesign];
    // Skipped before its file is read, so a damaged file of a design with no trusses does not
    // refuse the list.
    if (nTrusses <= 0) continue;
    std::vector<CRCutLine> pieces;
    CString sWhy;
    if (!bReadCutPieces(&doc, *pTruss, pTruss->sGetKbiPath(&doc), pieces, sWhy)) {
      sReason = CString::Formatted(sLoadString(kIdsCutDesignRefused, "The design file of %s: %s.").c_str(),
                                   sDesign.c_str(), sWhy.c_str());
      lines.clear();
      return false;
    }
    for (CRCutLine& line : pieces) {
      line.sDesign = sDesign;
      line.nTrusses = nTrusses;
      lines.push_back(line);
    }
  }
  return true;
}

std::vector<CRCutTotal> CutTotals(const std::vector<CRCutLine>& lines) {
  std::map<std::pair<double, double>, CRCutTotal> totals;
  for (const CRCutLine& line : lines) {
    // The sizes work as exact keys because bReadCutPieces has rounded them. Lines of 3000 mm with
    // 4 pieces and 1200 mm with 2 in one section total 6 pieces and 14400 mm.
    CRCutTotal& t = totals[{line.dThickness, line.dDepth}];
    t.dThickness = line.dThickness;
    t.dDepth = line.dDepth;
    t.nPieces += line.nPieces();
    t.dLength += line.dLength * line.nPieces();
  }
  std::vector<CRCutTotal> out;
  for (const auto& [key, t] : totals) out.push_back(t);
  return out;
}

std::vector<CRTruss*> CutBillTrusses(CVogDoc& doc, bool bSelected, bool bVisible, short nFloor) {
  std::vector<CRTruss*> out;
  const auto take = [&](CObject* p) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t || !t->bHasKbiFile(&doc) || t->nGetQuantity() == 0) return;
    if (bVisible && !bIsShownInActiveWindow(doc, t)) return;
    if (nFloor >= 1 && !bCutOnFloor(*t, nFloor)) return;
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  };
  if (bSelected) {
    if (CRSelAr* pSel = doc.m_pSelection)
      for (int i = 0; i < pSel->GetSize(); ++i)
        if (pSel->nGetItemCode(i) == kCutTrussCode) take(pSel->GetAt(i));
  } else if (CRTrussAr* pAll = doc.pGetAllTrusses()) {
    for (CObject* p : *pAll) take(p);
  }
  return out;
}

// ================================================================ the run

void CRCutbillJob::vTakeTrusses() {
  m_trusses = CutBillTrusses(*m_pDoc, m_bSelected, m_bVisible, m_nFloor);
  m_groups.RemoveAll();
  for (CRTruss* t : m_trusses) {
    const CString sGroup = t->sGetGroup();
    if (!sGroup.IsEmpty() && nFindStr(m_groups, sGroup) < 0) m_groups.Add(sGroup);
  }
  // The passes go through the groups in natural order.
  std::vector<CString> sorted(m_groups.begin(), m_groups.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CString& a, const CString& b) { return sNaturalKey(a).str() < sNaturalKey(b).str(); });
  m_groups.RemoveAll();
  for (const CString& s : sorted) m_groups.Add(s);
  // Pass -1 comes first: it covers all trusses, or with passes per group those without a group.
  // Groups A and B give passes -1, 0 and 1; without grouping only pass -1 runs.
  m_nPass = -1;
  m_nPassCount = m_bPerGroup ? m_groups.GetSize() : 0;
}

void CRCutbillJob::vStart(CVogDoc& doc, bool bSelected, short nFloor, bool bVisible, bool bPieces, long nFlags,
                          bool bFirst, int nAfterBar) {
  m_pDoc = &doc;
  m_bSelected = bSelected;
  m_nFloor = nFloor;
  m_bVisible = bVisible;
  m_bPieces = bPieces;
  m_nFlags = nFlags;
  m_nAfterBar = nAfterBar & 0xFFFF;
  // A multi-project run does not go group by group, even when the box is ticked.
  m_bPerGroup = (nFlags & kCutFlagPerGroupBox) != 0 && (nFlags & kCutFlagMulti) == 0;
  m_bEnded = false;
  vTakeTrusses();
  CObArray all;
  for (CRTruss* t : m_trusses) all.Add(t);
  CStringArray marks;
  vGetMarks(all, marks);
  // m_bPieces lets a run without marks go on, since pass -1 can send the separate pieces alone.
  if (marks.GetSize() == 0 && !m_bPieces) {
    // Nothing to cut here; a multi-project run goes on with its next project.
    if ((m_nFlags & kCutFlagMulti) != 0 && !bFirst) vNextProject();
    vRest();
    return;
  }
  // Only the first project sends the job number and texts; later ones of a multi-project run go
  // straight to their passes.
  if (bFirst) {
    m_bStart = true;
    if (!m_frame.bFindKbw(m_bStart, m_nFloor)) {
      vRest();
      return;
    }
    m_frame.vSendToKbw(kCutReqJobNumber, doc.sGetProjectText(4));
    m_frame.vSendToKbw(kCutReqJobTexts, doc.sGetProjectText(7) + "|" + doc.sGetProjectText(8) + "|" +
                                            doc.sGetProjectText(9) + "|" + doc.sGetProjectText(10));
  }
  // The design program handles each request before the next is sent.
  bool bFirstStep = bFirst;
  while (bStep(bFirstStep)) bFirstStep = false;
  vRest();
}

void CRCutbillJob::vAbandon() {
  // A project a multi-project run opened is closed again; the user's own
  // stays as it is.
  if (m_bOpened && m_pDoc) {
    m_frame.vCloseProject(*m_pDoc);
    m_pDoc = nullptr;
  }
  m_bOpened = false;
  // With the list emptied no further project starts; unlike the normal end, the first project is
  // not reopened and the closing request is not sent.
  m_projects.RemoveAll();
  vRest();
}

void CRCutbillJob::vRest() {
  // The run keeps no truss once it is over: an undo may take them away.
  m_trusses.clear();
  m_bEnded = true;
}

bool CRCutbillJob::bStep(bool bFirst) {
  if (!m_pDoc || m_bEnded) return false;
  if (!m_frame.bFindKbw(m_bStart, m_nFloor)) return false;
  m_bStart = false;
  for (;;) {
    if (m_nPass >= m_nPassCount) {
      // Set before vNextProject, because the vStart inside it clears the flag again and runs the
      // next project to its end.
      m_bEnded = true;
      if ((m_nFlags & kCutFlagMulti) != 0) vNextProject();
      return false;
    }
    const CString sGroup = m_bPerGroup && m_nPass >= 0 ? m_groups[m_nPass] : CString();
    std::vector<CRTruss*> pass;
    for (CRTruss* t : m_trusses)
      if (!m_bPerGroup || t->sGetGroup() == sGroup) pass.push_back(t);
    CObArray passAr;
    for (CRTruss* t : pass) passAr.Add(t);
    CStringArray marks;
    vGetMarks(passAr, marks);
    const CRPieceAr* pPieces = m_pDoc->pGetPieceAr();
    // The separate pieces are not split by group, so they go out once, with pass -1.
    const bool bWithPieces = m_nPass == -1 && m_bPieces && pPieces && pPieces->GetSize() > 0;
    if (marks.GetSize() == 0 && !bWithPieces) {
      ++m_nPass;
      bFirst = true;
      continue;
    }
    // The mode is a sum: per group with a selection and a floor gives 49 + 64 = 113, and No to
    // both questions below adds 4 and 8 to make 125.
    int nMode = 1;
    if (m_bPerGroup) nMode = m_bSelected ? 49 : 33;
    if ((m_nFlags & kCutFlagFloor) != 0) nMode += 64;
    if (m_bVisible) {
      // One answer holds for all marks of the pass, hence the break after it. Cancel ends the run
      // before this pass writes its files; requests already sent stand.
      for (int i = 0; i < marks.GetSize(); ++i) {
        if (!bMarkHasMixedVisibility(m_pDoc, marks[i])) continue;
        const int nAnswer = m_frame.nAsk(kIdsCutMarkPartlyShown);
        if (nAnswer == IDCANCEL) {
          m_bEnded = true;
          return false;
        }
        if (nAnswer == IDNO) nMode += 4;
        break;
      }
    }
    if (m_bPerGroup) {
      for (int i = 0; i < marks.GetSize(); ++i) {
        if (!bMarkHasMixedSubGroups(m_pDoc, marks[i])) continue;
        const int nAnswer = m_frame.nAsk(kIdsCutMarkSeveralGroups);
        if (nAnswer == IDCANCEL) {
          m_bEnded = true;
          return false;
        }
        if (nAnswer == IDNO) nMode += 8;
        break;
      }
    }
    m_frame.vSetWriting(true, static_cast<int>(marks.GetSize()));
    // Abandoned, the run stops at the next mark: every file written so far
    // is whole, and the design program is asked for nothing.
    for (int i = 0; i < marks.GetSize() && !m_frame.bCancelled(); ++i) {
      CRTruss* pFirst = nullptr;
      // The first truss of the pass with this mark, letter case ignored, stands for the mark in
      // vWriteFiles; its design name then replaces the mark in the list, since the request names
      // designs.
      for (CRTruss* t : pass)
        if (t->m_sMark.CompareNoCase(marks[i]) == 0) {
          pFirst = t;
          break;
        }
      if (pFirst) {
        vWriteFiles(*m_pDoc, pFirst, true, nMode, false);
        marks[i] = pFirst->sGetDesignName();
      }
      m_frame.vStepWriting();
    }
    m_frame.vSetWriting(false, 0);
    if (m_frame.bCancelled()) {
      vAbandon();
      return false;
    }
    // Per group, vGetVariants rebuilds the list from the pass's trusses, replacing the one name
    // per mark.
    if (m_bPerGroup) {
      marks.RemoveAll();
      vGetVariants(passAr, marks);
    }
    std::vector<CString> sorted(marks.begin(), marks.end());
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
    CString sJoined;
    for (size_t i = 0; i < sorted.size(); ++i) sJoined += (i > 0 ? "|" : "") + sorted[i];
    CRDocExchangeServices* pExchange = TRService<CRDocExchangeServices>::Get();
    const CString sKbi = pExchange ? pExchange->sGetGeneralKbiPath(*m_pDoc)
                                   : sCombinePath(m_pDoc->sGetProjectDir(), CString("general.kbi"));
    if (bWithPieces) {
      sJoined += kCutPiecesJoin;
      pPieces->vWriteKbi(m_pDoc, sKbi, m_nFloor);
    } else {
      // Writes a count of zero so that a count left in the file by an earlier request does not
      // stay in force.
      bWriteIniString(sLoadString(IDS_PIECES_SECTION, "SeparatePieces").c_str(),
                      sLoadString(IDS_PIECES_COUNT_KEY, "Pieces").c_str(), "0", sKbi.c_str());
    }
    const CString sAfterBar = (m_nFlags & kCutFlagSecond) != 0 ? CString::Formatted("|%i", m_nAfterBar) : CString();
    CString sText;
    // With F for the flags number, group A and designs D1 and D2 send "F|A|D1|D2"; pass -1 has an
    // empty group and sends "F||D1|D2". When kCutFlagSecond is set, m_nAfterBar comes right after
    // F.
    if (m_bPerGroup) {
      sText = CString::Formatted("%li%s|%s%s|%s", m_nFlags, sAfterBar.c_str(), sGroup.c_str(), "", sJoined.c_str());
    } else {
      // kCutFlagMultiFirst goes only into a request of the first project, as later projects start
      // with bFirst false.
      const long nFlags = m_nFlags + (bFirst && (m_nFlags & kCutFlagMulti) != 0 ? kCutFlagMultiFirst : 0);
      sText = CString::Formatted("%li%s%s|%s", nFlags, sAfterBar.c_str(), "", sJoined.c_str());
    }
    m_frame.vSendToKbw(kCutReqCutBill, sText);
    ++m_nPass;
    return true;
  }
}

void CRCutbillJob::vRecordPair(CVogDoc& doc) {
  CString sDir = doc.sGetProjectDir();
  while (!sDir.IsEmpty() && (sDir.Right(1) == "\\" || sDir.Right(1) == "/")) sDir = sDir.Left(sDir.GetLength() - 1);
  const int nSlash = std::max(sDir.ReverseFind('\\'), sDir.ReverseFind('/'));
  m_pairs.emplace_back(m_frame.sShortFolderName(sDir.Mid(nSlash + 1)), doc.GetPathName());
}

void CRCutbillJob::vStartMulti(CVogDoc& doc, const CStringArray& projects, bool bSelected, short nFloor, bool bVisible,
                               bool bPieces, long nFlags) {
  // The run works on its own copy, since vNextProject removes each path it takes; the starting
  // project's path is kept to come back to it at the end.
  m_projects.Copy(projects);
  m_sReopen = doc.GetPathName();
  m_pairs.clear();
  vRecordPair(doc);
  m_bOpened = false;
  vStart(doc, bSelected, nFloor, bVisible, bPieces, nFlags | kCutFlagMulti, true, 1);
}

void CRCutbillJob::vNextProject() {
  if (m_bOpened && m_pDoc) {
    m_frame.vCloseProject(*m_pDoc);
    m_pDoc = nullptr;
  }
  m_bOpened = false;
  while (m_projects.GetSize() > 0) {
    const CString sPath = m_projects[0];
    m_projects.RemoveAt(0);
    bool bWasOpen = false;
    CVogDoc* pDoc = m_frame.pOpenProject(sPath, bWasOpen);
    if (!pDoc) continue;
    // Only a project this run opened is closed later; one that was open before stays open.
    m_bOpened = !bWasOpen;
    vRecordPair(*pDoc);
    m_bStart = true;
    // Runs the whole next project before returning, and its end calls vNextProject again, so the
    // calls nest one level per project and the closing part below runs in the innermost one.
    vStart(*pDoc, m_bSelected, m_nFloor, m_bVisible, m_bPieces, m_nFlags, false, 1);
    return;
  }
  bool bWasOpen = false;
  CVogDoc* pFirst = m_frame.pOpenProject(m_sReopen, bWasOpen);
  m_pDoc = pFirst;
  m_bEnded = true;
  if (!pFirst || !m_frame.bFindKbw(true, 0)) return;
  CRDocExchangeServices* pExchange = TRService<CRDocExchangeServices>::Get();
  const CString sKbi = pExchange ? pExchange->sGetGeneralKbiPath(*pFirst)
                                 : sCombinePath(pFirst->sGetProjectDir(), CString("general.kbi"));
  // The section is cleared first, since a shorter list would leave old numbered entries behind it.
  vDeleteIniSection(sKbi, kCutMultiSection);
  bWriteIniString(kCutMultiSection, "Count", CString::Formatted("%i", static_cast<int>(m_pairs.size())).c_str(),
                  sKbi.c_str());
  for (size_t i = 0; i < m_pairs.size(); ++i)
    bWriteIniString(kCutMultiSection, CString::Formatted("%i", static_cast<int>(i + 1)).c_str(),
                    (m_pairs[i].first + "|" + m_pairs[i].second).c_str(), sKbi.c_str());
  m_frame.vSendToKbw(kCutReqMultiEnd, CString::Formatted("%li", m_nFlags));
}
