/*
 * Writes the text list of cassettes: for each a block with its name, its trusses grouped by mark,
 * its braces, metal work, weight and size. BraceListFormats first measures all members to find the
 * column widths and returns printf formats. sMemberTemplate joins these into one row format, which
 * is then filled for each truss group and each group of equal braces. Widths and rows must
 * therefore be computed from the same members and the same height rules. sGetCassetteList sorts
 * the blocks, joins them and, for a frame, adds font marks around the text.
 */
#include "bracing/cassette_list.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/cassette.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/joist_data.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/stringlist.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kFixedFont = "Courier New";
// The project's page-frame text size (16-bit setting) and font (text setting).
constexpr int kMultiPly = 2;

// The cast is unchecked, so pass only objects known to be trusses, such as those found by mark.
CRTruss* CassetteTrussOf(CObject* p) { return static_cast<CRTruss*>(p); }

// An empty set counts as none, so callers may read entry 0 without testing the count.
const CRDimensions* pDimensionsOf(const CRTruss& t) {
  const auto* p = dynamic_cast<const CRDimensions*>(t.m_Dimensions.pGet());
  return p && p->nGetCount() > 0 ? p : nullptr;
}

// The height a truss shows in the lists: its first dimension entry, the
// joist height its design gives, or its own first height.
CString sHeightText(CVogDoc& doc, const CRTruss& t) {
  if (const CRDimensions* pDims = pDimensionsOf(t)) return CString::Formatted("%i", pDims->GetAt(0).m_nValue);
  if (t.bHasDesignStatus()) {
    std::map<std::string, CString> joist;
    return bReadJoistData(t.sGetKbiPath(&doc), joist) ? joist["height"] : CString(" ");
  }
  return CString::Formatted("%.0f", t.m_dHeight[0]);
}

// Must choose its source in the same order as sHeightText, because that text sets the column width
// and this number fills the column. If the joist data cannot be read, this gives 0 where the text
// is a single space.
double dHeightValue(CVogDoc& doc, const CRTruss& t) {
  if (const CRDimensions* pDims = pDimensionsOf(t)) return pDims->GetAt(0).m_nValue;
  if (t.bHasDesignStatus()) {
    std::map<std::string, CString> joist;
    return bReadJoistData(t.sGetKbiPath(&doc), joist) ? std::atof(joist["height"]) : 0.0;
  }
  return t.m_dHeight[0];
}

// The key also carries the data: sBraceListWithUnit splits it at the semicolons to get the name
// and sizes back. Sizes are equal when they agree to six decimals, as in
// "B1;38.000000;140.000000;2400.000000".
CString sBraceKey(const CRBrace& b) {
  return CString::Formatted("%s;%f;%f;%f", b.sGetName().c_str(), b.m_dThickness, b.m_dWidth, b.dGetLength());
}

void vWiden(int& nWidth, const CString& s) { nWidth = std::max(nWidth, s.GetLength()); }

// The braces counted by name, sizes and length.
std::map<std::string, int> BraceCounts(const CObArray& braces) {
  // The map also fixes the order of the brace rows. Keys compare as text, so a length of 10000
  // comes before one of 900.
  std::map<std::string, int> counts;
  for (CObject* p : braces)
    if (const auto* b = dynamic_cast<const CRBrace*>(p)) ++counts[sBraceKey(*b).str()];
  return counts;
}

// A format with one conversion, any "%" of the inserted unit word kept as text.
CString sEscaped(const CString& s) { return sReplaceText(s, "%", "%%"); }

// The result is itself a format, such as "   %-4s %3.0f x %2.0f x %4.0f %2i pcs", filled in a
// second pass. It needs a string, three doubles and an int, in that order. The unit is already in
// place, hence its escaping.
CString sMemberTemplate(const CRBraceListFormats& f, const CString& sUnit) {
  return CString::Formatted("   %s %s x %s x %s %s %s", f.sName.c_str(), f.sHeight.c_str(), f.sThickness.c_str(),
                            f.sLength.c_str(), f.sQuantity.c_str(), sEscaped(sUnit).c_str());
}

// Frame text takes its word from the list service; without the service or the text, the unit stays
// empty.
CString sUnitWord(bool bForFrame) {
  if (!bForFrame) return sLoadString(IDS_LIST_COUNT_UNIT);
  CString s;
  CRCassetteListServices* pLists = TRService<CRCassetteListServices>::Get();
  if (pLists && pLists->bGetFrameLangText("QFT_COUNT", s)) return s;
  return CString();
}

CString sBraceListWithUnit(CVogDoc& doc, const CObArray& braces, const CObArray& trusses, const CString& sUnit) {
  // The trusses are measured too, although only braces are printed, so these rows line up with the
  // truss rows above them in a cassette block.
  const CRBraceListFormats f = BraceListFormats(doc, trusses, braces);
  const CString sTemplate = sMemberTemplate(f, sUnit) + kLineEnd;
  CString sText;
  for (const auto& [key, nCount] : BraceCounts(braces)) {
    CStringArray parts;
    vTokenize(CString(key), ';', parts, TRUE);
    if (parts.GetSize() != 4) continue;
    // A brace's thickness goes into the height column and its width into the thickness column,
    // matching how BraceListFormats measures them.
    sText += CString::Formatted(sTemplate.c_str(), parts[0].c_str(), std::atof(parts[1]), std::atof(parts[2]),
                                std::atof(parts[3]), nCount);
  }
  return sText;
}

CString sCassetteBlock(CVogDoc& doc, const CRCassette& c, const CString& sUnit) {
  CString s = CString::Formatted("%s:", c.m_sName.c_str()) + kLineEnd;
  CObArray trusses, braces;
  trusses.Append(c.m_aTrusses);
  braces.Append(c.m_aBraces);
  const CRBraceListFormats f = BraceListFormats(doc, trusses, braces);
  const CString sTemplate = sMemberTemplate(f, sUnit);
  const CString sPly = CString::Formatted(" %s-ply", f.sCount.c_str());
  CStringArray marks;
  vGetMarks(trusses, marks);
  for (const CString& sMark : marks) {
    CObArray same;
    vGetTrussesByMark(trusses, sMark, same);
    if (same.IsEmpty()) continue;
    // The first truss supplies the sizes for its whole mark, and the quantity is the number of
    // trusses found. Three trusses marked T1 with a count of 2 give one row with quantity 3 and
    // the suffix " 2-ply".
    const CRTruss& first = *CassetteTrussOf(same[0]);
    s += CString::Formatted(sTemplate.c_str(), sMark.c_str(), dHeightValue(doc, first), first.dGetThickness(),
                            first.dGetDesignLength(&doc), static_cast<int>(same.GetSize()));
    if (first.nGetCount() >= kMultiPly) s += CString::Formatted(sPly.c_str(), first.nGetCount());
    s += kLineEnd;
  }
  s += sBraceListWithUnit(doc, braces, trusses, sUnit);
  if (CRCassetteListServices* pLists = TRService<CRCassetteListServices>::Get())
    s += pLists->sListMetalWorkForTrusses(doc, trusses, "   ");
  s += CString::Formatted("   %s %0.1f kg", sLoadString(IDS_LIST_WEIGHT_LABEL).c_str(), c.dGetWeight(&doc)) + kLineEnd;
  const CGPointArray& p = c.m_aPoints;
  // Size means the first two sides of the stored outline, without the deck offsets. A side whose
  // corners are missing prints as 0.
  const double dFirst = p.GetSize() >= 2 ? p[0].dDist2D(p[1]) : 0.0;
  const double dSecond = p.GetSize() >= 3 ? p[1].dDist2D(p[2]) : 0.0;
  s += CString::Formatted("   %s %0.f x %0.f", sLoadString(IDS_LIST_SIZE_LABEL).c_str(), dFirst, dSecond) + kLineEnd;
  return s;
}

}  // namespace

CRBraceListFormats BraceListFormats(CVogDoc& doc, const CObArray& trusses, const CObArray& braces) {
  // Widths start at 1, so empty lists still give valid formats.
  int nName = 1, nHeight = 1, nThickness = 1, nLength = 1, nQuantity = 1, nCount = 1;
  for (CObject* p : trusses) {
    const CRTruss* t = dynamic_cast<const CRTruss*>(p);
    if (!t) continue;
    vWiden(nName, t->m_sMark);
    vWiden(nHeight, sHeightText(doc, *t));
    vWiden(nThickness, CString::Formatted("%.0f", t->dGetThickness()));
    vWiden(nLength, CString::Formatted("%.0f", t->dGetDesignLength(&doc)));
    vWiden(nQuantity, CString::Formatted("%i", t->nGetQuantity(false, 0)));
    vWiden(nCount, CString::Formatted("%i", t->nGetCount()));
  }
  std::map<std::string, int> running;
  for (CObject* p : braces) {
    const auto* b = dynamic_cast<const CRBrace*>(p);
    if (!b) continue;
    vWiden(nName, b->sGetName());
    vWiden(nHeight, CString::Formatted("%.0f", b->m_dThickness));
    vWiden(nThickness, CString::Formatted("%.0f", b->m_dWidth));
    vWiden(nLength, CString::Formatted("%.0f", b->dGetLength()));
    // Equal braces are counted up as they come, so the last count is the widest: ten equal braces
    // make the column two wide.
    vWiden(nQuantity, CString::Formatted("%i", ++running[sBraceKey(*b).str()]));
  }
  CRBraceListFormats f;
  // A doubled percent sign leaves one for the later pass: width 6 gives "%-6s" here. Lengths 900
  // and 12000 give "%5.0f", which pads 900 with two spaces.
  f.sName = CString::Formatted("%%-%is", nName);
  f.sHeight = CString::Formatted("%%%i.0f", nHeight);
  f.sThickness = CString::Formatted("%%%i.0f", nThickness);
  f.sLength = CString::Formatted("%%%i.0f", nLength);
  f.sQuantity = CString::Formatted("%%%ii", nQuantity);
  f.sCount = CString::Formatted("%%%ii", nCount);
  return f;
}

CString sGetBraceList(CVogDoc& doc, const CObArray& braces, const CObArray& trusses) {
  return sBraceListWithUnit(doc, braces, trusses, sLoadString(IDS_LIST_COUNT_UNIT));
}

CString sGetCassetteList(CVogDoc& doc, const CObArray* pCassettes, bool bForFrame) {
  CObArray cassettes;
  // An empty list means the same as none: all cassettes of the project are listed.
  if (pCassettes && !pCassettes->IsEmpty())
    cassettes.Append(*pCassettes);
  else if (CRCassetteAr* pAll = doc.pGetCassetteAr())
    cassettes.Append(*pAll);
  CStringArray blocks, names;
  const CString sUnit = sUnitWord(bForFrame);
  for (CObject* p : cassettes)
    if (const auto* c = dynamic_cast<const CRCassette*>(p)) {
      // Blocks and names are added in step, so each name has the index of its block when the pairs
      // are sorted.
      blocks.Add(sCassetteBlock(doc, *c, sUnit));
      names.Add(c->m_sName);
    }
  if (blocks.IsEmpty()) return CString();
  vSortStringPairs(blocks, names);
  CString sText = sJoinStrings(blocks, kLineEnd);
  if (!bForFrame) return sText + kLineEnd;
  const int nSize = doc.nGetCommonShort(kCommonShortFrameTextSize);
  // The columns are padded with spaces and line up only in a fixed-width font, so the text opens
  // with that font and ends with the project's frame font at the same size.
  return CString::Formatted("[%s,%i]", kFixedFont, nSize) + kLineEnd + sText + kLineEnd +
         CString::Formatted("[%s,%i]", doc.sGetCommonString(kCommonTextFrameFont).c_str(), nSize);
}

CString sGetAllCassettesList(CVogDoc& doc, bool bForFrame) { return sGetCassetteList(doc, nullptr, bForFrame); }
