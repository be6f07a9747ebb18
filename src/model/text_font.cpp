#include "model/text_font.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "model/view_transform.h"

int nModelToPixelHeight(double dHeight, const CDC& /*dc*/, const CGViewTransform& transform) {
  const CPoint a = transform.vToDevice(CGPoint(0, 0, 0));
  const CPoint b = transform.vToDevice(CGPoint(dHeight, 0, 0));
  return std::abs(b.x - a.x);
}

const CFont& TextFontOf(const CDC& dc, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                        int nWeightKind, bool bItalic, const CString& sFace) {
  // The font depends on nothing but these and the transformation's scale and
  // x origin (its offset is added after the truncation and falls out of the
  // height); a plan's labels ask for one or a few fonts thousands of times
  // a paint, so the last one is kept with what it was made from.
  struct CAsked {
    double dHeight, dAngle, dScale, dOriginX;
    int nUnderline, nWeightKind;
    bool bItalic;
    CString sFace;
  };
  [[gnu::tls_model("initial-exec")]] static thread_local std::optional<std::pair<CAsked, CFont>> last;
  if (last) {
    const CAsked& a = last->first;
    if (a.dHeight == dHeight && a.dAngle == dAngle && a.dScale == transform.dScale &&
        a.dOriginX == transform.pntOrigin.x && a.nUnderline == nUnderline && a.nWeightKind == nWeightKind &&
        a.bItalic == bItalic && a.sFace == sFace)
      return last->second;
  }
  CFont font;
  font.m_nHeight = std::max(1, nModelToPixelHeight(dHeight, dc, transform));
  font.m_nEscapement = static_cast<int>(std::lround(dAngle * 10.0));
  font.m_nOrientation = font.m_nEscapement;
  font.m_nWeight = nWeightKind == 1 ? FW_BOLD : nWeightKind == 2 ? FW_THIN : FW_NORMAL;
  font.m_bItalic = bItalic;
  font.m_bUnderline = nUnderline == 1;
  CString face = sFace;
  face.TrimLeft();
  if (face.IsEmpty()) face = "Arial";
  font.m_sFaceName = face.Left(31);
  last.emplace(
      CAsked{dHeight, dAngle, transform.dScale, transform.pntOrigin.x, nUnderline, nWeightKind, bItalic, sFace},
      std::move(font));
  return last->second;
}

CFont vCreateTextFont(const CDC& dc, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                      int nWeightKind, bool bItalic, const CString& sFace) {
  return TextFontOf(dc, transform, dHeight, dAngle, nUnderline, nWeightKind, bItalic, sFace);
}

const CFont& TypeFontOf(const CDC& dc, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                        int nWeightKind, int nType) {
  // The faces made once: a plan asks for a type font for every label.
  static const CString kTimes("Times New Roman"), kSymbol("Symbol"), kArial("Arial");
  const CString& sFace = nType == 1 ? kTimes : nType == 3 ? kSymbol : kArial;
  return TextFontOf(dc, transform, dHeight, dAngle, nUnderline, nWeightKind, false, sFace);
}

CFont vCreateTypeFont(const CDC& dc, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                      int nWeightKind, int nType) {
  return TypeFontOf(dc, transform, dHeight, dAngle, nUnderline, nWeightKind, nType);
}
