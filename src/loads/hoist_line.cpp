/*
 * Implements the hoist load line, the load records it owns for single trusses, and the document
 * settings from which new lines take their values. A line is built from the settings, edited
 * through the dialog service, and then asked by truss for its record, which writes itself as point
 * or line load text. Records compare and sort with tolerances, so small differences in position or
 * value do not count as changes. The Serialize methods run in both directions, and the order of
 * their calls together with the version tests is the file format.
 */
#include "loads/hoist_line.h"

#include <cmath>
#include <utility>

#include "document/vogdoc.h"
#include "loads/load_dialog_services.h"
#include "loads/load_gates.h"
#include "model/command_ids.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/record_errors.h"
#include "truss/truss.h"
#include "util/settingsexchange.h"

IMPLEMENT_SERIAL(CRHoistLoadLine, CRLine, 1)
IMPLEMENT_SERIAL(CRHoistLoadLineAr, CRObAr, 1)
IMPLEMENT_SERIAL(CRHoistLineSettings, CObject, 1)
IMPLEMENT_SERIAL(CRRovingLineSettings, CObject, 1)

IMPLEMENT_DOC_RECORD(CRHoistLineSettings, pGetHoistLineSettings, m_pData->m_HoistLineSettings)
IMPLEMENT_DOC_RECORD(CRRovingLineSettings, pGetRovingLineSettings, m_pData->m_RovingLineSettings)
IMPLEMENT_DOC_RECORD(CRHoistLoadLineAr, pGetHoistLoadLineAr, m_pData->m_HoistLoadLines)

namespace {

// A value counts in a triple when its magnitude exceeds 0.9.
bool bCounts(double d) { return std::fabs(d) > 0.9; }

// Archive versions from which the settings hold a text height and a line holds its own spacing.
// Changing a number makes files near it read out of step from that field on.
constexpr int kVerHoistLabelHeight = 335;
constexpr int kVerHoistSpacing = 384;

}  // namespace

// ---------------------------------------------------------------- load records

bool CRHoistLoadData::bDiffers(const CRHoistLoadData& o) const {
  // Type and side must match exactly, while position may be off by 50 and value by 20: positions
  // 1000 and 1050 count as equal, 1000 and 1051 do not. Such equality does not chain, since 0 and
  // 40 match, 40 and 80 match, but 0 and 80 differ.
  if (nType != o.nType || std::fabs(dPos - o.dPos) > 50 || std::fabs(dValue - o.dValue) > 20) return true;
  return nSide != o.nSide;
}

bool CRHoistLoadData::bDiffersFull(const CRHoistLoadData& o) const {
  if (bDiffers(o)) return true;
  if (nKind != o.nKind) return true;
  // For kind 0 the point loads, the share and the full-share flags have no say, so records with
  // shares 1.0 and 0.5 can still be equal.
  if (nKind == 0) return false;
  return std::fabs(dPointLoad2 - o.dPointLoad2) > 20 || std::fabs(dPointLoad1 - o.dPointLoad1) > 20 ||
         std::fabs(dShare - o.dShare) > 0.04 || bFullShareStart != o.bFullShareStart ||
         bFullShareEnd != o.bFullShareEnd;
}

bool CRHoistLoadData::bLess(const CRHoistLoadData& o) const {
  // Positions less than 1 apart count as the same place and the side decides: 1000.6 on side 0
  // comes before 1000.0 on side 1.
  if (std::fabs(dPos - o.dPos) < 1) return nSide < o.nSide;
  return dPos < o.dPos;
}

// The side and name come from the line through the arguments, not from the record's own nSide.
// Position 1200, value 350.5, side 1 and name H1 give "1200.00,350.50,0.00,1,H1".
void CRHoistLoadData::vAddText(short nLineSide, double, const CString& sName, CStringArray& pointTexts,
                               CStringArray&) const {
  pointTexts.Add(
      CString::Formatted("%.2f,%.2f,%.2f,%d,%s", dPos, dValue, 0.0, static_cast<int>(nLineSide), sName.c_str()));
}

// The caller owns the new record.
CRHoistLoadData* CRHoistLoadData::pClone() const {
  auto* p = new CRHoistLoadData;
  vCopyTo(*p);
  return p;
}

// Both pClone methods rely on this, so a field added to the base record must be added here or
// clones lose it. nType is not copied; the target keeps its own.
void CRHoistLoadData::vCopyTo(CRHoistLoadData& t) const {
  t.dPos = dPos;
  t.dValue = dValue;
  t.nSide = nSide;
  t.nKind = nKind;
  t.bEndTruss = bEndTruss;
  t.dPointLoad1 = dPointLoad1;
  t.dPointLoad2 = dPointLoad2;
  t.dShare = dShare;
  t.bFullShareStart = bFullShareStart;
  t.bFullShareEnd = bFullShareEnd;
}

bool CRParallelLoadData::bDiffers(const CRHoistLoadData& o) const {
  if (nType != o.nType || nSide != o.nSide) return true;
  // The cast is valid because records of another type have already returned above.
  const auto& p = static_cast<const CRParallelLoadData&>(o);
  if (std::fabs(dPos - p.dPos) <= 50)
    return std::fabs(dValue - p.dValue) > 20 || std::fabs(dPos2 - p.dPos2) > 50 || std::fabs(dValue2 - p.dValue2) > 20;
  // The same load may be described from its other end: 1000 to 3000 with values 500 to 800 equals
  // 3000 to 1000 with values 800 to 500. This is tried when the first positions lie more than 50
  // apart.
  const bool bSwappedEqual = std::fabs(dValue - p.dValue2) < 20 && std::fabs(dPos - p.dPos2) < 50 &&
                             std::fabs(dValue2 - p.dValue) < 20 && std::fabs(dPos2 - p.dPos) < 50;
  return !bSwappedEqual;
}

bool CRParallelLoadData::bLess(const CRHoistLoadData& o) const {
  // A record of another type has no second position to compare, so the base order by position and
  // side applies.
  if (o.nType != nType) return CRHoistLoadData::bLess(o);
  const auto& p = static_cast<const CRParallelLoadData&>(o);
  if (std::fabs(dPos - p.dPos) >= 1) return dPos < p.dPos;
  if (std::fabs(dPos2 - p.dPos2) >= 1) return dPos2 < p.dPos2;
  return nSide < p.nSide;
}

void CRParallelLoadData::vAddText(short nLineSide, double, const CString& sName, CStringArray&,
                                  CStringArray& lineTexts) const {
  lineTexts.Add(CString::Formatted("%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%d,%s", dPos, dPos2, dValue, dValue2, 0.0, 0.0,
                                   static_cast<int>(nLineSide), sName.c_str()));
}

// Creates the derived type and adds the second position and value, which vCopyTo does not know.
CRHoistLoadData* CRParallelLoadData::pClone() const {
  auto* p = new CRParallelLoadData;
  vCopyTo(*p);
  p->dPos2 = dPos2;
  p->dValue2 = dValue2;
  return p;
}

// Plain exchange loops work with the tolerant bLess, whereas std::sort demands a strict weak
// ordering it cannot give: 0 ties with 0.6 and 0.6 with 1.2, yet 0 sorts before 1.2. Pointers are
// swapped in place, and none may be null.
void vSortLoadRecords(std::vector<CRHoistLoadData*>& records) {
  for (size_t i = 0; i < records.size(); ++i)
    for (size_t j = i + 1; j < records.size(); ++j)
      if (records[j]->bLess(*records[i])) std::swap(records[i], records[j]);
}

// ---------------------------------------------------------------- the line

void CRLoadTriple::Serialize(CArchive& ar) {
  vStoreOrLoad(ar, d1);
  vStoreOrLoad(ar, d2);
  // An older file has no third value, and d3 then keeps what the object held before loading.
  if (ar.nGetVersion() >= kVerLoadTripleThird) vStoreOrLoad(ar, d3);
}

CRHoistLoadLine::CRHoistLoadLine() = default;

CRHoistLoadLine::CRHoistLoadLine(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end) : CRLine(start, end) {
  vSetDoc(pDoc);
  const CRHoistLineSettings* pSettings = pDoc ? pDoc->pGetHoistLineSettings() : nullptr;
  // Has to live as long as the reference below, which binds to it when there is no document or the
  // document has no settings.
  const CRHoistLineSettings defaults;
  const CRHoistLineSettings& s = pSettings ? *pSettings : defaults;
  m_nLineType = static_cast<short>(s.nLineType);
  m_nThickness = static_cast<short>(s.nThickness);
  nTextAlong = s.nTextAlong;
  nTextAcross = s.nTextAcross;
  nKind = static_cast<WORD>(s.nKind);
  dShare = s.dShare;
  dSpacing = s.dSpacing;
  // Both ends start from the same triple, so a new line carries an even load.
  lvStart = s.triple;
  lvEnd = s.triple;
  m_PrintColor = s.printColor;
  nSide = pDoc && pDoc->bIsFloorMode() ? 1 : 0;
}

// Edits the hoist lines in the selection, or this line alone when the selection is null or holds
// none. Returns 1 after OK and 0 otherwise; without an installed dialog service it throws.
int CRHoistLoadLine::nProperties(CObArray* pSel) {
  CRLoadDialogServices* pDialogs = TRService<CRLoadDialogServices>::Get();
  if (!pDialogs) throw CNotSupportedException("the hoist-load dialog is not installed");
  CObArray lines;
  if (pSel)
    for (CObject* p : *pSel)
      if (dynamic_cast<CRHoistLoadLine*>(p)) lines.Add(p);
  if (lines.IsEmpty()) lines.Add(this);
  if (pDialogs->nRunHoistLoadDialog(lines) != IDOK) return 0;
  // Reached after OK only, so a cancelled dialog costs no recalculation.
  if (CVogDoc* pDoc = pDocOf(*this)) pDoc->vRecalc(kRecalcLoads);
  return 1;
}

// The load records are left out, so the copy has none until vSetRecord supplies them. A new
// property of the line needs a row here as well as in Serialize.
CRObject* CRHoistLoadLine::pCopy(CObArray*, CObArray*, CObArray*) const {
  auto* p = new CRHoistLoadLine;
  p->vSetDoc(pGetDoc());
  p->vSetPnts(m_pntStart, m_pntEnd);
  p->m_nLineType = m_nLineType;
  p->m_nThickness = m_nThickness;
  p->m_PrintColor = m_PrintColor;
  p->lvStart = lvStart;
  p->lvEnd = lvEnd;
  p->bFullShareStart = bFullShareStart;
  p->bFullShareEnd = bFullShareEnd;
  p->nTextAlong = nTextAlong;
  p->nTextAcross = nTextAcross;
  p->sName = sName;
  p->nSide = nSide;
  p->nKind = nKind;
  p->dShare = dShare;
  p->dSpacing = dSpacing;
  return p;
}

// The line keeps ownership; the pointer is good until vSetRecord replaces or removes this truss's
// record.
const CRHoistLoadData* CRHoistLoadLine::pGetRecord(const CRTruss* pTruss) const {
  const auto it = m_Records.find(pTruss);
  return it == m_Records.end() ? nullptr : it->second.get();
}

// Takes ownership and destroys any earlier record of the truss. A null pointer removes the entry
// instead of storing null, so finding an entry means there is a load.
void CRHoistLoadLine::vSetRecord(const CRTruss* pTruss, std::unique_ptr<CRHoistLoadData> pRecord) {
  if (pRecord)
    m_Records[pTruss] = std::move(pRecord);
  else
    m_Records.erase(pTruss);
}

void CRHoistLoadLine::vAddTrussLoadText(const CRTruss* pTruss, CStringArray& pointTexts,
                                        CStringArray& lineTexts) const {
  // Lines of kind 1 contribute no text here, even when they hold a record for the truss.
  if (nKind == 1) return;
  if (const CRHoistLoadData* p = pGetRecord(pTruss))
    p->vAddText(static_cast<short>(nSide), dShare, sName, pointTexts, lineTexts);
}

bool CRHoistLoadLine::bAddIfLoads(const CRTruss* pTruss, CObArray& list) const {
  if (!pGetRecord(pTruss)) return false;
  // The list stores non-const pointers, hence the cast; the line itself is not changed here.
  list.Add(const_cast<CRHoistLoadLine*>(this));
  return true;
}

void CRHoistLoadLine::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRHoistLoadLine", [&] {
    CRLine::Serialize(ar);
    const int v = ar.nGetVersion();
    lvStart.Serialize(ar);
    lvEnd.Serialize(ar);
    vStoreOrLoad(ar, sName);
    vStoreOrLoad(ar, nTextAlong);
    vStoreOrLoad(ar, nTextAcross);
    vStoreOrLoad(ar, nSide);
    vStoreOrLoad(ar, dShare);
    if (v >= kVerHoistKind) {
      vStoreOrLoad(ar, nKind);
    } else if (ar.IsLoading()) {
      // Older files hold no kind: it follows from which values the triples carry.
      const auto points = [](const CRLoadTriple& t) { return bCounts(t.d1) || bCounts(t.d2); };
      const auto line = [](const CRLoadTriple& t) { return bCounts(t.d3); };
      // Triples (0, 0, 5) at both ends give kind 0, and (5, 0, 0) at both ends give kind 1.
      // Anything mixed gives kind 2, as do ends that disagree or hold no counting value.
      if (!points(lvStart) && !points(lvEnd) && line(lvStart) && line(lvEnd))
        nKind = 0;
      else if (!line(lvStart) && !line(lvEnd) && points(lvStart) && points(lvEnd))
        nKind = 1;
      else
        nKind = 2;
    }
    // The fallback of 600 is the same figure that vSetDefaults and CRRovingLoadLine::dGetSpacing
    // use.
    if (v >= kVerHoistSpacing)
      vStoreOrLoad(ar, dSpacing);
    else if (ar.IsLoading())
      dSpacing = 600;
    if (v >= kVerHoistShare) {
      vSerializeBool(ar, bFullShareStart);
      vSerializeBool(ar, bFullShareEnd);
    } else if (ar.IsLoading()) {
      bFullShareStart = bFullShareEnd = true;
    }
  });
}

// The base constructor first applies the hoist settings; the roving settings then replace the
// triples and the name, while line type, thickness, share and colour stay as the hoist settings
// gave them.
CRRovingLoadLine::CRRovingLoadLine(CVogDoc* pDoc, CRTruss* pTruss, const CGLine& line)
    : CRHoistLoadLine(pDoc, line.m_pntStart, line.m_pntEnd), m_pDoc(pDoc), m_pTruss(pTruss) {
  const CRRovingLineSettings* pSettings = pDoc ? pDoc->pGetRovingLineSettings() : nullptr;
  const CRRovingLineSettings defaults;
  const CRRovingLineSettings& s = pSettings ? *pSettings : defaults;
  lvStart = s.triple;
  lvEnd = s.triple;
  sName = s.sName;
  // The truss's own loads: the line stands where the truss is.
  if (pTruss) vSetLayer(pTruss->nGetLayer());
}

// Asks the document's settings at each call, so a changed spacing there reaches existing roving
// lines without touching them. The line's own dSpacing is not consulted.
double CRRovingLoadLine::dGetSpacing() const {
  const CRRovingLineSettings* p = m_pDoc ? m_pDoc->pGetRovingLineSettings() : nullptr;
  return p ? p->dSpacing : 600;
}

// ---------------------------------------------------------------- settings

void CRHoistLineSettings::vSetDefaults() {
  // Covers the fields that Serialize handles and also sNamePattern, which is not stored. Serialize
  // falls back on this for old files, so a new field needs its default here.
  nLineType = 1;
  nThickness = 2;
  sNamePattern = "H%";
  triple = CRLoadTriple();
  nTextAlong = 1;
  nTextAcross = 0;
  nReserved = 0;
  nKind = 0;
  dTextHeight = 2.0;
  sFontFace = "Arial";
  dShare = 1.0;
  dSpacing = 600;
  printColor.vSetColor(255);
  printColor.vSetOwnColor(true);
}

// Takes over the look and the start triple; the end triple is ignored and the remaining settings
// stay as they are.
void CRHoistLineSettings::vTakeFrom(const CRHoistLoadLine& line) {
  nLineType = line.m_nLineType;
  nThickness = line.m_nThickness;
  triple = line.lvStart;
}

void CRHoistLineSettings::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRHoistLineSettings", [&] {
    const int v = ar.nGetVersion();
    triple.Serialize(ar);
    if (v < kVerHoistFont) {
      // A second triple that later files no longer hold.
      CRLoadTriple second;
      // Read and discarded, because the archive must move past it before the line type can be
      // read.
      second.Serialize(ar);
    }
    vStoreOrLoad(ar, nLineType);
    vStoreOrLoad(ar, nThickness);
    if (v >= kVerHoistFont) {
      vStoreOrLoad(ar, sFontFace);
      vStoreOrLoad(ar, nReserved);
    }
    if (v >= kVerHoistLabelHeight) vStoreOrLoad(ar, dTextHeight);
    if (v >= kVerHoistKind) vStoreOrLoad(ar, nKind);
    if (v >= kVerRovingLines) vStoreOrLoad(ar, dSpacing);
    if (v >= kVerHoistShare) {
      // Holds a place in the format: the value read is thrown away and 0 is written.
      int bDropped = 0;
      vStoreOrLoad(ar, bDropped);
      vStoreOrLoad(ar, dShare);
    }
    // Files too old to hold a colour end with a full reset, so the values read from them above do
    // not survive.
    if (v >= kVerHoistKind)
      printColor.Serialize(ar);
    else if (ar.IsLoading())
      vSetDefaults();
  });
}

void CRRovingLineSettings::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRRovingLineSettings", [&] {
    // No version tests guard these fields, so adding one needs a test of its own to keep existing
    // files readable.
    triple.Serialize(ar);
    vStoreOrLoad(ar, sName);
    vStoreOrLoad(ar, dSpacing);
  });
}

bool CRHoistLoadLine::bKindOffers(UINT nCmd) const {
  // Decides three commands for hoist lines itself and leaves the others to CRLine.
  switch (nCmd) {
    case ID_NOGGINS:
      return true;
    case ID_EDIT_SCALE:
    case ID_MOVE_TO_BACKGROUND:
      return false;
    default:
      return CRLine::bKindOffers(nCmd);
  }
}
