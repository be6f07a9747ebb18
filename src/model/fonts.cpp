/*
 * Builds font requests along two routes that share the angle, weight and underline rules.
 * lfTextFont turns a model height into pixels through the view's transform and takes a face name;
 * lfFontByType takes a pixel height and picks the face by type number. fontFromLogFont copies
 * either request into the CFont that the vCreate functions hand back.
 */
#include "model/fonts.h"

#include <algorithm>
#include <cstdlib>

#include "model/view_transform.h"

namespace {

// Angles in degrees to tenths of a degree, turning the other way.
int nEscapementOf(double dAngle) { return static_cast<int>(dAngle * -10.0); }

CString sCutFace(CString sFace) {
  // Trimming comes first, so a name made of blanks alone also becomes "Arial".
  sFace.TrimLeft();
  if (sFace.IsEmpty()) sFace = "Arial";
  if (sFace.GetLength() > kMaxFaceName) sFace = sFace.Left(kMaxFaceName);
  return sFace;
}

}  // namespace

int nWeightOfKind(int nWeightKind) {
  switch (nWeightKind) {
    case 1:
      return FW_BOLD;
    case 2:
      return FW_THIN;
    default:
      return FW_NORMAL;
  }
}

// Type 4 gives "Arial" here but "Courier New" in lfFontByType; type 0, which there takes the
// caller's name, is "Arial" too.
CString sTypeFace(int nFaceType) {
  switch (nFaceType) {
    case 1:
      return "Times New Roman";
    case 3:
      return "Symbol";
    default:
      return "Arial";
  }
}

// The difference of two mapped points cancels the view's offset. At 0.1 pixels per unit a height
// of 250 gives 25; pDC plays no part.
int nModelToPixelHeight(double dHeight, const CDC* /*pDC*/, const CGViewTransform& transform) {
  const CPoint a = transform.vToDevice(CGPoint(0.0, 0.0));
  const CPoint b = transform.vToDevice(CGPoint(dHeight, 0.0));
  return std::abs(b.x - a.x);
}

LOGFONT lfTextFont(const CDC* pDC, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                   int nWeightKind, bool bItalic, const CString& sFace) {
  LOGFONT lf;
  // A tiny height can come out as 0 pixels, which in GDI asks for a default size; the floor of 1
  // prevents that.
  lf.lfHeight = std::max(1, nModelToPixelHeight(dHeight, pDC, transform));
  // The cast in nEscapementOf cuts toward zero: 30.57 degrees give -305.7, hence -305.
  lf.lfEscapement = lf.lfOrientation = nEscapementOf(dAngle);
  lf.lfWeight = nWeightOfKind(nWeightKind);
  lf.lfItalic = bItalic;
  lf.lfUnderline = nUnderline == 1;
  lf.lfClipPrecision = kClipLhAngles;
  lf.lfPitchAndFamily = kVariablePitch | kFamilyRoman;
  lf.lfFaceName = sCutFace(sFace);
  return lf;
}

LOGFONT lfFontByType(int nPixelHeight, double dAngle, int nUnderline, int nWeightKind, int nFaceType,
                     const CString& sFace) {
  LOGFONT lf;
  // In GDI a negative height measures the characters without internal leading, while the positive
  // one from lfTextFont measures the whole cell.
  lf.lfHeight = -nPixelHeight;
  lf.lfEscapement = lf.lfOrientation = nEscapementOf(dAngle);
  lf.lfWeight = nWeightOfKind(nWeightKind);
  lf.lfUnderline = nUnderline == 1;
  lf.lfClipPrecision = kClipLhAngles;
  lf.lfPitchAndFamily = kVariablePitch;
  switch (nFaceType) {
    case 0:
      // Unlike in sCutFace, nothing is trimmed and an empty name stays empty.
      lf.lfFaceName = sFace.Left(kMaxFaceName);
      lf.lfPitchAndFamily |= kFamilyRoman;
      break;
    case 1:
      lf.lfFaceName = "Times New Roman";
      lf.lfPitchAndFamily |= kFamilyRoman;
      break;
    case 2:
      lf.lfFaceName = "Arial";
      lf.lfPitchAndFamily |= kFamilyRoman;
      break;
    case 3:
      lf.lfFaceName = "Symbol";
      lf.lfPitchAndFamily |= kFamilyRoman;
      break;
    case 4:
      lf.lfFaceName = "Courier New";
      lf.lfPitchAndFamily |= kFamilyModern;
      break;
    default:
      break;  // the device chooses
  }
  return lf;
}

// Character set, precision, quality and pitch are not carried over.
CFont fontFromLogFont(const LOGFONT& lf) {
  CFont font;
  font.m_nHeight = lf.lfHeight;
  font.m_nWidth = lf.lfWidth;
  font.m_nEscapement = lf.lfEscapement;
  font.m_nOrientation = lf.lfOrientation;
  font.m_nWeight = lf.lfWeight;
  font.m_bItalic = lf.lfItalic;
  font.m_bUnderline = lf.lfUnderline;
  font.m_bStrikeOut = lf.lfStrikeOut;
  font.m_sFaceName = lf.lfFaceName;
  return font;
}

void vCreateTextFont(const CDC* pDC, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                     int nWeightKind, bool bItalic, const CString& sFace, CFont& font) {
  font = fontFromLogFont(lfTextFont(pDC, transform, dHeight, dAngle, nUnderline, nWeightKind, bItalic, sFace));
}

void vCreateTypeFont(const CDC* pDC, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                     int nWeightKind, int nFaceType, CFont& font) {
  vCreateTextFont(pDC, transform, dHeight, dAngle, nUnderline, nWeightKind, false, sTypeFace(nFaceType), font);
}

void vCreateFontByType(const CDC* /*pDC*/, int nPixelHeight, double dAngle, int nUnderline, int nWeightKind,
                       int nFaceType, CFont& font, const CString& sFace) {
  font = fontFromLogFont(lfFontByType(nPixelHeight, dAngle, nUnderline, nWeightKind, nFaceType, sFace));
}
