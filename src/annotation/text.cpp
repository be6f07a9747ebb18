/*
 * Keeps, edits, draws and stores annotation texts of one or more lines. Everything hangs on one
 * anchor point: moving, rotating and mirroring change the anchor, and vDraw derives the place of
 * each line from it with the angle and the two alignments. The stored height is that of the
 * characters, while drawing works with a cell 1.5 times as high, which is also the line spacing.
 * Serialize reads and writes by file version, so the order of its fields is fixed.
 */
#include "annotation/text.h"

#include <cmath>

#include "annotation/draw_object.h"
#include "annotation/shape_kind.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/scale_transform.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "model/text_font.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/stdio_file.h"
#include "util/stringlist.h"

namespace {

// File versions of a text's stored form.
constexpr int kVerTextEmpty = 120;  // a text of this version or older stores nothing
constexpr int kVerTextAngle = 127;
constexpr int kVerTextFont = 232;  // alignment, weight, underline, italic, font name
constexpr int kVerTextVAlign = 234;
constexpr int kVerHeightOnPaper = 235;
constexpr int kVerTextCellHeight = 240;  // older heights were font cells (1.5 times the character)

}  // namespace

IMPLEMENT_SERIAL(CRText, CRObject, 1)
IMPLEMENT_SERIAL(CRTextAr, CRObAr, 1)
IMPLEMENT_DOC_RECORD(CRTextAr, pGetTextAr, m_pData->m_Texts)

CRText::CRText() { m_bMovesBySymbol = 1; }

// The base part is built afresh, not copied from other. A member added to the class must be added
// to this list too, or pCopy will lose it.
CRText::CRText(const CRText& other)
    : CRObject(),
      m_sText(other.m_sText),
      m_pntPos(other.m_pntPos),
      m_dHeight(other.m_dHeight),
      m_dAngle(other.m_dAngle),
      m_nHAlign(other.m_nHAlign),
      m_nVAlign(other.m_nVAlign),
      m_bHeightOnPaper(other.m_bHeightOnPaper),
      m_nWeight(other.m_nWeight),
      m_bUnderline(other.m_bUnderline),
      m_bItalic(other.m_bItalic),
      m_sFont(other.m_sFont),
      m_PrintColor(other.m_PrintColor) {
  m_bMovesBySymbol = 1;
}

// The array may hold nothing but texts, as the casts are unchecked. An unknown property number
// counts as agreeing, and so do fewer than two texts.
bool CRText::bAllAgree(int nProperty, const CObArray& texts) {
  if (texts.GetSize() < 2) return true;
  const auto* a = static_cast<const CRText*>(texts[0]);
  for (int i = 1; i < texts.GetSize(); ++i) {
    const auto* b = static_cast<const CRText*>(texts[i]);
    bool bSame = true;
    switch (nProperty) {
      case 0:
        // Each text is compared with the first, not with its neighbour: heights 2.500, 2.508 and
        // 2.516 do not agree, though neighbours differ by only 0.008.
        bSame = std::fabs(a->m_dHeight - b->m_dHeight) <= 0.01;
        break;
      case 1:
        bSame = a->m_sText == b->m_sText;
        break;
      case 2:
        // Exact comparison, so 0 and 360 degrees count as different.
        bSame = a->m_dAngle == b->m_dAngle;
        break;
      case 3:
        bSame = a->m_nWeight == b->m_nWeight;
        break;
      case 4:
        bSame = a->m_bUnderline == b->m_bUnderline;
        break;
      case 5:
        bSame = a->m_nHAlign == b->m_nHAlign;
        break;
      case 6:
        bSame = a->m_bItalic == b->m_bItalic;
        break;
      case 7:
        bSame = a->m_sFont == b->m_sFont;
        break;
      case 8:
        bSame = a->m_nVAlign == b->m_nVAlign;
        break;
      case 9:
        bSame = a->m_bHeightOnPaper == b->m_bHeightOnPaper;
        break;
      default:
        break;
    }
    if (!bSame) return false;
  }
  return true;
}

void CRText::vWriteMacroText(CRMacroTextWriter& writer) const {
  // The writer remembers the font from one text to the next, so a Font line appears only on a
  // change; texts must be written in the order they are to be read. Case is ignored.
  if (m_sFont.CompareNoCase(writer.m_sLastFont) != 0) {
    writer.m_file.WriteString("Font " + m_sFont + "\n");
    writer.m_sLastFont = m_sFont;
  }
  // Macro codes differ from the alignment flags: centre 0, right 2, otherwise 1; below, bottom 1,
  // baseline 2, otherwise 0.
  const int nH = m_nHAlign == TA_CENTER ? 0 : m_nHAlign == TA_RIGHT ? 2 : 1;
  const int nV = m_nVAlign == TA_BOTTOM ? 1 : m_nVAlign == TA_BASELINE ? 2 : 0;
  CString sText = m_sText;
  // Line breaks become a backslash and an n, so the command stays on one line of the macro file.
  sText.Replace("\r\n", "\\n");
  writer.m_file.WriteString(CString::Formatted("TextEx %.2f,%.2f,%d,%d,%d,%d,%d,%.2f,%d,%.2f,\"%s\"\n", m_pntPos.x,
                                               m_pntPos.y, m_nWeight, m_bItalic, m_bUnderline, nH, nV, m_dAngle,
                                               m_bHeightOnPaper, m_dHeight, sText));
}

void CRText::vOnRemove(CDocument* pDoc) {
  if (auto* p = dynamic_cast<CVogDoc*>(pDoc))
    if (CRTextAr* pTexts = p->pGetTextAr())
      if (const int i = pTexts->Find(this); i >= 0) pTexts->RemoveAt(i);
}

void CRText::vOnAdd(CDocument* pDoc) {
  if (auto* p = dynamic_cast<CVogDoc*>(pDoc))
    if (CRTextAr* pTexts = p->pGetTextAr()) pTexts->Add(this);
}

void CRText::vOnAddAlt(CDocument* pDoc) { drawobj::vAddAlt(pDoc, this); }

int CRText::nProperties(CObArray* pSel) { return nRunAnnotationDialog(ERAnnotationDialog::text, pSel, this); }

void CRText::vMove(double dx, double dy) {
  m_pntPos.x += dx;
  m_pntPos.y += dy;
}

void CRText::vGetExtent(CGExtent& extent) const {
  // Only the anchor counts; the width of the letters is measured in vDraw, where there is a device
  // context.
  extent.m_X.vAdd(m_pntPos.x);
  extent.m_Y.vAdd(m_pntPos.y);
}

void CRText::vRotate(const CGPoint& centre, double dAngle) {
  vRotateAbout(centre, m_pntPos, dAngle, m_pntPos);
  // The sum is not brought back into 0 to 360: four turns of 90 degrees leave 360, not 0.
  m_dAngle += dAngle;
}

void CRText::vMirror(const CGPoint& pnt, double dAngle) {
  // Turning by twice the angle between axis and point gives the mirror image. For a level axis
  // through (0,0) and a text at (1,1) the direction is 45, the turn -90 and the new place (1,-1).
  vRotateAbout(pnt, m_pntPos, 2.0 * (dAngle - dGetDirection(pnt, m_pntPos)), m_pntPos);
  // The angle stays, so the text stays readable; left and right change.
  if (m_nHAlign == TA_LEFT)
    m_nHAlign = TA_RIGHT;
  else if (m_nHAlign == TA_RIGHT)
    m_nHAlign = TA_LEFT;
}

CRObject* CRText::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRText(*this); }

void CRText::vTransform(const CGScaleTransform& transform) {
  m_pntPos = transform.pntTransform(m_pntPos);
  m_dHeight = transform.dScaleLength(m_dHeight);
}

void CRText::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  CRDrawContext& ctx = *pCtx;
  CDC& dc = *pDC;
  // Mode 3 passes even on a hidden layer. It measures the lines without drawing them and ends by
  // drawing mode 1's frame in white. This return comes before any state is changed, so nothing
  // needs restoring.
  if (nMode != 3 && !ctx.bLayerVisible(nGetLayer())) return;
  const short nOldRecord = ctx.nSetRecord(0);
  ctx.pSetObject(this, nMode);
  const CGViewTransform& transform = ctx.GetTransform();
  // A height of 2.5 gives a cell of 3.75, in millimetres when the height is meant on paper and
  // then converted to model units.
  double h = m_dHeight * 1.5;
  if (m_bHeightOnPaper) h = dMillimetresToModel(h, transform);
  const CFont font = vCreateTextFont(dc, transform, h, m_dAngle, m_bUnderline, m_nWeight, m_bItalic != 0, m_sFont);
  const UINT nOldAlign = dc.SetTextAlign(static_cast<UINT>(m_nHAlign | m_nVAlign));
  const CFont oldFont = dc.SelectObject(font);
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  COLORREF color = m_PrintColor.nGetDrawColor(ctx.nColorFor(15, nMode));
  if (!ctx.bUseColours()) color = RGB(0, 0, 0);
  const COLORREF oldColor = dc.SetTextColor(color);

  CStringArray lines;
  // A cell less than a pixel high is shown as one line of dots instead of the split text.
  if (nModelToPixelHeight(h, dc, transform) == 0)
    lines.Add("...");
  else
    vSplitString(m_sText, "\r\n", lines);
  const int n = lines.GetSize();
  const bool bFromBottom = m_nVAlign == TA_BOTTOM || m_nVAlign == TA_BASELINE;
  // With bottom or baseline alignment the anchor belongs to the last line. Three lines with h 3.75
  // start 7.5 above it, then 3.75, then 0.
  const double dUp = bFromBottom ? (n - 1) * h : 0.0;
  double dWidest = 0.0;
  double dTotal = 0.0;
  CGPoint p = m_pntPos;
  for (int i = 0; i < n; ++i) {
    CGPoint at;
    vPolarPntZ(p, dUp, m_dAngle + 90.0, at);
    if (nMode != 3) ctx.vDrawText(at, h, m_dAngle, lines[i]);
    // Modes from 100 on skip measuring and the point buffer. The frame below needs the widths, but
    // is drawn only in modes 1 and 3.
    if (nMode < 100) {
      const double w = dDeviceToWorld(dc.GetTextExtent(lines[i]).cx, dc, transform);
      dWidest = std::max(dWidest, w);
      dTotal += h;
      CRPntBuffer* pBuffer = ctx.GetView().m_pPntBuffer;
      if (nMode != 3 && pBuffer) {
        // Goes back from the aligned point to the line's left end, so the buffer gets the stretch
        // from left to right for every alignment.
        const double back = m_nHAlign == TA_CENTER ? w / 2.0 : m_nHAlign == TA_RIGHT ? w : 0.0;
        CGPoint a;
        CGPoint b;
        vPolarPntZ(at, back, m_dAngle + 180.0, a);
        vPolarPntZ(a, w, m_dAngle, b);
        pBuffer->vAddKind4(15, ctx.pGetObject(), a, b);
      }
    }
    vPolarPntZ(p, h, m_dAngle - 90.0, p);
  }
  dc.SetBkMode(nOldBk);
  // The old font goes back in before the local one ends with this method.
  dc.SelectObject(oldFont);
  dc.SetTextAlign(nOldAlign);
  dc.SetTextColor(oldColor);

  if (nMode == 1 || nMode == 3) {
    const COLORREF frame = nMode == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    ctx.vSelectPen(CPen(PS_SOLID, 1, frame));
    ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
    const double back = m_nHAlign == TA_CENTER ? dWidest / 2.0 : m_nHAlign == TA_RIGHT ? dWidest : 0.0;
    CGPoint c0;
    vPolarPntZ(m_pntPos, back, m_dAngle + 180.0, c0);
    // c0 is the frame's upper left corner. For three lines of 3.75 aligned at the bottom it lies
    // 11.25 above the anchor, and the lower edge passes through the anchor.
    vPolarPntZ(c0, bFromBottom ? dTotal : 0.0, m_dAngle + 90.0, c0);
    CGPoint c1, c2, c3;
    vPolarPntZ(c0, dWidest, m_dAngle, c1);
    vPolarPntZ(c1, dTotal, m_dAngle - 90.0, c2);
    vPolarPntZ(c2, dWidest, m_dAngle + 180.0, c3);
    ctx.bDrawLine(c0, c1);
    ctx.bDrawLine(c1, c2);
    ctx.bDrawLine(c2, c3);
    ctx.bDrawLine(c3, c0);
  }
  ctx.nSetRecord(nOldRecord);
}

void CRText::Serialize(CArchive& ar) {
  // Writers use 262 and later; every gate holds in both directions so that
  // each version the reader takes can be written too.
  const int v = ar.nGetVersion();
  // Nothing is read for such a file, so the text keeps its constructor's values; the same holds
  // for each field below whose version is not reached.
  if (v <= kVerTextEmpty) return;
  if (ar.IsStoring()) {
    ar << m_sText << m_dHeight;
    m_pntPos.Serialize(ar);
    if (v >= kVerTextAngle) ar << m_dAngle;
    if (v >= kVerObjectLayer) ar << static_cast<WORD>(nGetLayer());
    if (v >= kVerTextFont) ar << m_nHAlign << m_nWeight << m_bUnderline << m_bItalic << m_sFont;
    if (v >= kVerTextVAlign) ar << m_nVAlign;
    if (v >= kVerHeightOnPaper) ar << m_bHeightOnPaper;
    if (v >= kVerPrintColour) m_PrintColor.Serialize(ar);
    return;
  }
  // The fields must come in exactly the order in which they are written above, or all that follows
  // in the archive shifts.
  ar >> m_sText >> m_dHeight;
  m_pntPos.Serialize(ar);
  if (v >= kVerTextAngle) ar >> m_dAngle;
  if (v >= kVerObjectLayer) drawobj::vSerializeLayer16(ar, *this);
  if (v >= kVerTextFont) ar >> m_nHAlign >> m_nWeight >> m_bUnderline >> m_bItalic >> m_sFont;
  if (v >= kVerTextVAlign) ar >> m_nVAlign;
  // Has to be read before the conversion below, which leaves paper heights alone: in a version 238
  // file a model height of 3.75 becomes 2.5, a paper height of 3.75 stays.
  if (v >= kVerHeightOnPaper) ar >> m_bHeightOnPaper;
  // Old files kept a model-unit height as the font cell, 1.5 times the character height.
  if (v < kVerTextCellHeight && !m_bHeightOnPaper) m_dHeight /= 1.5;
  if (v >= kVerPrintColour) m_PrintColor.Serialize(ar);
}

bool CRText::bKindOffers(UINT nCmd) const {
  // The condition asks whether there is an answer, not whether it is yes: moving along an angle
  // gets a definite no here, and only commands without an answer go on to the base class.
  if (const std::optional<bool> bShape = DrawingShapeOffers(nCmd, false)) return *bShape;
  return CRObject::bKindOffers(nCmd);
}
