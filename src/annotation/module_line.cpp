#include "annotation/module_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "annotation/draw_object.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/text_font.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRModuleLine, CRLine, 1)
IMPLEMENT_SERIAL(CRModuleLineSettings, CObject, 1)

IMPLEMENT_DOC_RECORD(CRModuleLineSettings, pGetModuleLineSettings, m_pData->m_ModuleLineSettings)

void CRModuleLine::Serialize(CArchive& ar) {
  CRLine::Serialize(ar);
  if (ar.IsStoring())
    ar << m_sLabel;
  else
    ar >> m_sLabel;
  drawobj::vSerializeBool32(ar, m_bLabelStart);
  drawobj::vSerializeBool32(ar, m_bLabelEnd);
  // Both directions keep to the gate, so that every version read can be written.
  if (ar.nGetVersion() >= kVerModuleLineAutoLabel) drawobj::vSerializeBool32(ar, m_bAutoLabel);
}

void CRModuleLineSettings::Serialize(CArchive& ar) {
  drawobj::vSerializeBool32(ar, bAutoLabel);
  drawobj::vSerializeBool32(ar, bMainLetters);
  drawobj::vSerializeBool32(ar, bMainAscending);
  drawobj::vSerializeBool32(ar, bCrossAscending);
  if (ar.IsStoring()) {
    ar << nMainLabelEnds << nCrossLabelEnds << dTextHeight << sFontName << dMainAngle << nLineType << nThickness
       << sFirstLetter << sFirstNumber;
  } else {
    ar >> nMainLabelEnds >> nCrossLabelEnds >> dTextHeight >> sFontName >> dMainAngle >> nLineType >> nThickness >>
        sFirstLetter >> sFirstNumber;
  }
}

// ------------------------------------------------------------ the line

namespace {

// A module line's label is drawn from this many generator draws at most.
constexpr int kMaxLabelDraws = 100;

// The angle brought into (-90, 90] by steps of 180. One remainder instead of
// a loop of steps: a damaged file's huge angle would otherwise never end it.
double dNormAngle90(double a) {
  if (!std::isfinite(a)) return 0.0;
  a = std::fmod(a, 180.0);
  if (a > 90.0) a -= 180.0;
  if (a <= -90.0) a += 180.0;
  return a;
}

const CRModuleLineSettings& SettingsOf(CVogDoc* pDoc) {
  static const CRModuleLineSettings s_defaults;
  if (pDoc)
    if (const CRModuleLineSettings* p = pDoc->pGetModuleLineSettings()) return *p;
  return s_defaults;
}

}  // namespace

CRModuleLine::CRModuleLine(CVogDoc* pDoc, const CGPoint& start, const CGPoint& end) : CRLine(pDoc, start, end) {
  const CRModuleLineSettings& settings = SettingsOf(pDoc);
  m_nLineType = static_cast<short>(settings.nLineType);
  m_nThickness = static_cast<short>(settings.nThickness);
  m_bAutoLabel = settings.bAutoLabel;
  vSetLabelEnds(settings);
}

int CRModuleLine::nProperties(CObArray* pSel) {
  CObArray lines;
  if (pSel)
    for (CObject* p : *pSel)
      if (dynamic_cast<CRModuleLine*>(p)) lines.Add(p);
  if (!nRunAnnotationDialog(ERAnnotationDialog::moduleLine, lines.GetSize() > 0 ? &lines : nullptr, this)) return FALSE;
  if (CVogDoc* pDoc = pDocOf(*this)) vRenumberModuleLines(*pDoc);
  return TRUE;
}

CRObject* CRModuleLine::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRModuleLine(*this); }

bool CRModuleLine::bInMainDirection(const CRModuleLineSettings& settings) const {
  return std::fabs(dNormAngle90(dGetAngle() - settings.dMainAngle)) <= 45.0;
}

void CRModuleLine::vSetLabelEnds(const CRModuleLineSettings& settings) {
  const bool bMain = bInMainDirection(settings);
  const int m = bMain ? settings.nMainLabelEnds : settings.nCrossLabelEnds;
  if (m == 0 || m == 3) {
    m_bLabelStart = m_bLabelEnd = m == 3 ? TRUE : FALSE;
    return;
  }
  // Main lines: the end lies left of the start; cross lines: above it.
  const bool p = bIsOnPositiveSide(m_pntStart, bMain ? 90.0 : 0.0, m_pntEnd);
  const bool bAtEnd = (m == 1) == p;
  m_bLabelEnd = bAtEnd ? TRUE : FALSE;
  m_bLabelStart = bAtEnd ? FALSE : TRUE;
}

void CRModuleLine::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (nMode != 3 && !pCtx->bLayerVisible(nGetLayer())) return;
  CRLine::vDraw(pDC, pCtx, nMode, nPass);
  const CRModuleLineSettings& settings = SettingsOf(pDocOf(*this));
  if (m_bLabelStart) vDrawLabel(*pDC, *pCtx, settings, m_pntStart);
  if (m_bLabelEnd) vDrawLabel(*pDC, *pCtx, settings, m_pntEnd);
}

void CRModuleLine::vDrawLabel(CDC& dc, CRDrawContext& ctx, const CRModuleLineSettings& settings, const CGPoint& p) {
  const CGViewTransform& transform = ctx.GetTransform();
  const double H = dMillimetresToModel(1.5 * settings.dTextHeight, transform);
  if (!(H > 0)) return;
  const CGPoint o = p.bSame2D(m_pntStart) ? m_pntEnd : m_pntStart;
  const CFont font = vCreateTextFont(dc, transform, H, 0.0, 0, 0, false, settings.sFontName);
  COLORREF color = m_PrintColor.nGetDrawColor(ctx.nColorFor(16, 0));
  if (!ctx.bUseColours()) color = RGB(0, 0, 0);
  const CFont oldFont = dc.SelectObject(font);
  const COLORREF oldColor = dc.SetTextColor(color);
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  ctx.vSelectPen(CPen(PS_SOLID, 1, color));
  const CSize extent = dc.GetTextExtent(m_sLabel);
  const double w = dDeviceToWorld(extent.cx, dc, transform);
  const double h = dDeviceToWorld(extent.cy, dc, transform);
  const double R = std::max(0.75 * H, 1.1 * std::sqrt(w * w / 4.0 + h * h / 4.0));
  CGPoint c;
  vPolarPntZ(p, R, dGetDirection(o, p), c);
  c.z = p.z;
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 200, 200, 0, 1);
  ctx.vDrawCircle(c, R, false);
  const UINT nOldAlign = dc.SetTextAlign(TA_BASELINE | TA_CENTER);
  ctx.vDrawText(CGPoint(c.x, c.y - 0.3 * H, c.z), H, 0.0, m_sLabel);
  dc.SetTextAlign(nOldAlign);
  dc.SetBkMode(nOldBk);
  dc.SetTextColor(oldColor);
  dc.SelectObject(oldFont);
}

// ------------------------------------------------------------ labels

CRGenNumbers::CRGenNumbers(const CString& sFirst) : m_nCounter(std::atoi(sFirst.c_str())) {}

CString CRGenNumbers::sNext() { return CString::Formatted("%d", m_nCounter++); }

namespace {
// Column labels count in base 27; six letters (27^6 codes) keep every step of
// the count inside an int, so a longer label, as a damaged file may hold, is
// read by its first six letters and the count stops at the last code.
constexpr int kMaxLabelLetters = 6;
constexpr int kLabelCodeLimit = 27 * 27 * 27 * 27 * 27 * 27;
}  // namespace

namespace {
// A label character as a digit of the count: A..Z are 1..26, a..z the same;
// anything else counts as A, so no byte of a damaged label can carry the count
// past the six-letter limit.
int nLetterDigit(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  return 1;
}
}  // namespace

CRGenSpreadCols::CRGenSpreadCols(const CString& sFirst) {
  if (sFirst.IsEmpty()) return;
  const int nLetters = std::min(sFirst.GetLength(), kMaxLabelLetters);
  m_nCode = 0;
  for (int i = 0; i < nLetters; ++i) m_nCode = m_nCode * 27 + nLetterDigit(sFirst[i]);
}

void CRGenSpreadCols::vAdvance() {
  if (m_nCode >= kLabelCodeLimit - 1) return;
  ++m_nCode;
  // Digits from the highest down: every 0 below the highest is skipped to 1.
  std::vector<int> places;
  for (int place = 1; place <= m_nCode; place *= 27) places.push_back(place);
  for (int i = static_cast<int>(places.size()) - 2; i >= 0; --i)
    if ((m_nCode / places[static_cast<size_t>(i)]) % 27 == 0) m_nCode += places[static_cast<size_t>(i)];
}

CString CRGenSpreadCols::sNext() {
  int c = m_nCode;
  vAdvance();
  CString s;
  while (c > 26) {
    s = CString(static_cast<char>(c % 27 + 64)) + s;
    c /= 27;
  }
  return CString(static_cast<char>(c + 64)) + s;
}

CString sNextFreeLabel(CRStringGenerator& generator, const CStringArray& used) {
  CString s;
  for (int n = 0; n < kMaxLabelDraws; ++n) {
    s = generator.sNext();
    bool bUsed = false;
    for (int i = 0; i < used.GetSize() && !bUsed; ++i) bUsed = used[i] == s;
    if (!bUsed) return s;
  }
  return s;
}

void vAssignModuleLineLabel(CRModuleLine& line, CVogDoc& doc) {
  const CRModuleLineSettings& settings = SettingsOf(&doc);
  const bool bCross = line.bInCrossDirection(settings);
  CStringArray used;
  if (CRModuleLineTypedAr* pLines = doc.pGetModuleLineAr())
    for (int i = 0; i < pLines->GetSize(); ++i)
      if (CRModuleLine* p = pLines->GetAt(i); p && p != &line && p->bInCrossDirection(settings) == bCross)
        used.Add(p->m_sLabel);
  const bool bLetters = bCross ? !settings.bMainLetters : settings.bMainLetters;
  CRGenSpreadCols letters(settings.sFirstLetter);
  CRGenNumbers numbers(settings.sFirstNumber);
  line.m_sLabel = sNextFreeLabel(bLetters ? static_cast<CRStringGenerator&>(letters) : numbers, used);
}

namespace {

// A selection sort on the midpoints turned by the angle, by their x.
void vSortModuleLines(std::vector<CRModuleLine*>& lines, double dAngle) {
  const auto key = [dAngle](const CRModuleLine* p) {
    CGPoint mid;
    p->vGetMidPnt(mid);
    CGPoint turned;
    vRotateAbout(CGPoint(), mid, dAngle, turned);
    return turned.x;
  };
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j)
      if (key(lines[j]) < key(lines[i])) std::swap(lines[i], lines[j]);
}

}  // namespace

void vRenumberModuleLines(CVogDoc& doc) {
  const CRModuleLineSettings& settings = SettingsOf(&doc);
  if (!settings.bAutoLabel) return;
  CRModuleLineTypedAr* pLines = doc.pGetModuleLineAr();
  if (!pLines) return;
  CStringArray reserved;
  std::vector<CRModuleLine*> main;
  std::vector<CRModuleLine*> cross;
  for (int i = 0; i < pLines->GetSize(); ++i) {
    CRModuleLine* p = pLines->GetAt(i);
    if (!p) continue;
    if (!p->m_bAutoLabel)
      reserved.Add(p->m_sLabel);
    else
      (p->bInMainDirection(settings) ? main : cross).push_back(p);
  }
  CRGenSpreadCols letters(settings.sFirstLetter);
  CRGenNumbers numbers(settings.sFirstNumber);
  CRStringGenerator& mainGen = settings.bMainLetters ? static_cast<CRStringGenerator&>(letters) : numbers;
  CRStringGenerator& crossGen = settings.bMainLetters ? static_cast<CRStringGenerator&>(numbers) : letters;
  vSortModuleLines(main, settings.bMainAscending ? -90.0 : 90.0);
  for (CRModuleLine* p : main) p->m_sLabel = sNextFreeLabel(mainGen, reserved);
  vSortModuleLines(cross, settings.bCrossAscending ? 0.0 : -180.0);
  for (CRModuleLine* p : cross) p->m_sLabel = sNextFreeLabel(crossGen, reserved);
}

bool CRModuleLine::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_MOVE_TO_BACKGROUND:
      return false;
    default:
      return CRLine::bKindOffers(nCmd);
  }
}
