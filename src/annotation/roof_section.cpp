/*
 * Keeps section lines of a roof plan: a line with a name, optional end marks and height limits,
 * stored with the project and drawn with labelled arrows. Mark style, mark size and limits are
 * copied from the project's section settings when a section is made or read, and stored data then
 * overwrites them. Drawing instead looks at the settings themselves, so a change there shows on
 * existing sections at the next draw. Without a project, drawing and naming fall back on one
 * shared set of defaults.
 */
#include "annotation/roof_section.h"

#include <cmath>

#include "annotation/draw_object.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/text_font.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRRoofSection, CRLine, 1)
IMPLEMENT_SERIAL(CRRoofSectionSettings, CObject, 1)

IMPLEMENT_DOC_RECORD(CRRoofSectionSettings, pGetRoofSectionSettings, m_pData->m_RoofSectionSettings)

CRRoofSection::CRRoofSection() = default;

void CRRoofSection::vTakeSettings(CVogDoc* pDoc) {
  // Without a document or its settings the members keep their values, so callers may pass null.
  const CRRoofSectionSettings* pSettings = pDoc ? pDoc->pGetRoofSectionSettings() : nullptr;
  if (!pSettings) return;
  m_nMarkStyle = pSettings->nMarkStyle;
  m_dMarkSize = pSettings->dMarkSize;
  m_Limits.bUpper = pSettings->bUpperLimit;
  m_Limits.bLower = pSettings->bLowerLimit;
  m_Limits.dUpper = pSettings->dUpperLimit;
  m_Limits.dLower = pSettings->dLowerLimit;
}

void CRRoofSection::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  // What a file does not hold comes from the settings of the project read into.
  if (!ar.IsStoring()) vTakeSettings(dynamic_cast<CVogDoc*>(ar.m_pDocument));
  // The order is fixed: the base line, the name and mark fields, the two mark flags, the old list
  // in early versions, then the limits in later ones. Limits missing from a file keep the values
  // taken from the settings above, which is why those must be taken first.
  CRLine::Serialize(ar);
  if (ar.IsStoring())
    ar << m_sName << m_nMarkStyle << m_dMarkSize;
  else
    ar >> m_sName >> m_nMarkStyle >> m_dMarkSize;
  drawobj::vSerializeBool32(ar, m_bMarkStart);
  drawobj::vSerializeBool32(ar, m_bMarkEnd);
  if (v < kVerSectionNoOldList) {
    // The old list is dropped. Writing such a version stores it empty, so
    // that the file reads back (and the older program reads it) in step.
    if (ar.IsStoring()) {
      ar << 0;
    } else {
      int n = 0;
      ar >> n;
      // Tested before the cast below, which would turn a negative count into a huge one.
      if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRRoofSection: a list of %d values", n));
      // Each entry is a 4-byte int, so a list of 10 needs 40 bytes. The values are read only to
      // move past them.
      ar.CheckCount(static_cast<ULONGLONG>(n), 4);
      for (int i = 0; i < n; ++i) {
        int nDropped = 0;
        ar >> nDropped;
      }
    }
  }
  if (v >= kVerSectionLimits) {
    drawobj::vSerializeBool32(ar, m_Limits.bUpper);
    drawobj::vSerializeBool32(ar, m_Limits.bLower);
    if (ar.IsStoring())
      ar << m_Limits.dUpper << m_Limits.dLower;
    else
      ar >> m_Limits.dUpper >> m_Limits.dLower;
  }
}

void CRRoofSectionSettings::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << dTextHeight << sFontName << nMarkStyle << dMarkSize << bUpperLimit << bLowerLimit << dUpperLimit
       << dLowerLimit << sName;
    // The one gated pair of this record, at its end; an older file leaves line type and thickness
    // as they were.
    if (ar.nGetVersion() >= kVerSectionSettingsLine) ar << nLineType << nThickness;
  } else {
    ar >> dTextHeight >> sFontName >> nMarkStyle >> dMarkSize >> bUpperLimit >> bLowerLimit >> dUpperLimit >>
        dLowerLimit >> sName;
    if (ar.nGetVersion() >= kVerSectionSettingsLine) ar >> nLineType >> nThickness;
  }
}

namespace {

// The colour-table entry of the end marks.
constexpr WORD kColorMarks = 29;
// Lengths of the marks' arrow parts in model units.
constexpr double kArrow = 100.0;

// Always answers a usable reference: the document's own settings, or the static defaults, which
// are shared and must stay unchanged.
const CRRoofSectionSettings& SectionSettings(CVogDoc* pDoc) {
  static const CRRoofSectionSettings s_defaults;
  const CRRoofSectionSettings* p = pDoc ? pDoc->pGetRoofSectionSettings() : nullptr;
  return p ? *p : s_defaults;
}

CGPoint Along(const CGPoint& p, double dDist, double dAngle) {
  CGPoint out;
  vPolarPntZ(p, dDist, dAngle, out);
  return out;
}

}  // namespace

CRRoofSection::CRRoofSection(const CGPoint& start, const CGPoint& end) : CRRoofSection(nullptr, start, end) {}

CRRoofSection::CRRoofSection(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end) {
  // The document may be null here; the members then keep their initial values and the name comes
  // from the defaults.
  vSetDoc(pDoc);
  vTakeSettings(pDoc);
  m_pntStart = start;
  m_pntEnd = end;
  m_sName = SectionSettings(pDoc).sName;
}

int CRRoofSection::nProperties(CObArray* pSel) {
  // Only the sections of a selection are edited.
  CObArray sections;
  if (pSel)
    for (CObject* p : *pSel)
      if (dynamic_cast<CRRoofSection*>(p)) sections.Add(p);
  return nRunAnnotationDialog(ERAnnotationDialog::section, sections.GetSize() > 0 ? &sections : nullptr, this);
}

CRObject* CRRoofSection::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRRoofSection(*this); }

void CRRoofSection::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  const CRRoofSectionSettings& settings = SectionSettings(pDocOf(*this));
  CRDrawContext& ctx = *pCtx;
  CDC& dc = *pDC;
  // The base draws with the members, so the project's values stand in them just for that call.
  // Afterwards they are set to 0 and 1, not to what they held before.
  m_nLineType = static_cast<short>(settings.nLineType);
  m_nThickness = static_cast<short>(settings.nThickness);
  CRLine::vDraw(pDC, pCtx, nMode, nPass);
  m_nLineType = 0;
  m_nThickness = 1;
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 200, 200, 0, 1);
  // Leaves before font, record flag and colour are changed, so there is nothing to put back.
  if (!ctx.bLayerVisible(nGetLayer())) return;
  const CGViewTransform& transform = ctx.GetTransform();
  const double H = dMillimetresToModel(1.5 * settings.dTextHeight, transform);
  const CFont font = vCreateTextFont(dc, transform, H, 0.0, 0, 0, false, settings.sFontName);
  const CFont oldFont = dc.SelectObject(font);
  const double a = dGetAngle();
  // The normal is taken once from start to end and used for both marks, so both point to the same
  // side of the line.
  const double e = a + 90.0;
  const double L = dMillimetresToModel(settings.dMarkSize, transform);
  const short nOldRecord = ctx.nSetRecord(1);
  const WORD nOldColor = ctx.nSetColor(kColorMarks);
  const auto vMark = [&](const CGPoint& p, const CGPoint& q, bool bStart) {
    CGPoint t;
    switch (settings.nMarkStyle) {
      case 0: {
        // A slanted stroke: A lies about 83.9 units inwards on the line and t a mark length out
        // from it. With p = (0, 0), the line running to the right and L = 300, A is (83.9, 0) and
        // t is (83.9, 300).
        const CGPoint A = Along(p, kArrow * std::tan(40.0 * M_PI / 180.0), dGetDirection(p, q));
        t = Along(A, L, e);
        ctx.bDrawLine(A, t);
        ctx.bDrawLine(t, p);
        break;
      }
      case 1: {
        // A stem with an arrowhead on it: for p = (0, 0), e = 90 and L = 300 the stem ends at (0,
        // 300), the head's base runs from (-100, 300) to (100, 300) and its tip is (0, 400).
        const CGPoint B = Along(p, L, e);
        t = Along(B, kArrow, e);
        const CGPoint E = Along(B, kArrow, e - 90.0);
        const CGPoint F = Along(B, kArrow, e + 90.0);
        ctx.bDrawLine(p, B);
        ctx.bDrawLine(t, F);
        ctx.bDrawLine(t, E);
        ctx.bDrawLine(F, E);
        break;
      }
      default: {
        // A triangle behind the line with its tip on it, 100 units inwards; bStart picks the
        // inward direction. For the start at (0, 0) and e = 90, D is (100, -100), the tip (100, 0)
        // and the base runs from (0, -100) to (200, -100). The mark length has no effect here.
        const CGPoint C = Along(p, kArrow, e - 180.0);
        const CGPoint D = Along(C, kArrow, bStart ? e - 90.0 : e + 90.0);
        t = Along(D, kArrow, e);
        const CGPoint E = Along(D, kArrow, e + 90.0);
        const CGPoint F = Along(D, kArrow, e - 90.0);
        ctx.bDrawLine(t, E);
        ctx.bDrawLine(t, F);
        ctx.bDrawLine(E, F);
        break;
      }
    }
    // The label beside the mark, aligned away from it.
    const double k = std::cos(45.0 * M_PI / 180.0);
    const double ce = std::cos(e * M_PI / 180.0);
    const double se = std::sin(e * M_PI / 180.0);
    // The text grows away from the mark: for e = 90 it is centred and stands above t, for e = 0 it
    // begins to the right of t.
    const UINT nH = ce > k ? TA_LEFT : ce < -k ? TA_RIGHT : TA_CENTER;
    const UINT nV = se > k ? TA_BOTTOM : se < -k ? TA_TOP : TA_BASELINE;
    const UINT nOldAlign = dc.SetTextAlign(nH | nV);
    // Sideways labels are set on the baseline, so they are lowered by 0.3 of the text height to
    // sit about level with the mark.
    if (nH != TA_CENTER) t.y -= 0.3 * H;
    ctx.vDrawText(Along(t, 50.0, e), H, 0.0, m_sName);
    dc.SetTextAlign(nOldAlign);
  };
  if (m_bMarkStart) vMark(m_pntStart, m_pntEnd, true);
  if (m_bMarkEnd) vMark(m_pntEnd, m_pntStart, false);
  // The lambda restores its own text alignment; colour, record flag and font are put back here,
  // once both marks are done.
  ctx.nSetColor(nOldColor);
  ctx.nSetRecord(nOldRecord);
  dc.SelectObject(oldFont);
}

bool CRRoofSection::bKindOffers(UINT nCmd) const {
  // Only commands that differ from a plain line are answered here; the rest go to the base.
  switch (nCmd) {
    case ID_GENERATE_SECTION:
      return true;
    case ID_EDIT_SCALE:
    case ID_MOVE_TO_BACKGROUND:
      return false;
    default:
      return CRLine::bKindOffers(nCmd);
  }
}
