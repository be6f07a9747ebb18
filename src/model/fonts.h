// Fonts of drawn texts: made from a text height in model units or from a fixed
// pixel height, with the face named directly or by a small type number.
#pragma once

#include "platform/dc.h"
#include "platform/tstring.h"

class CGViewTransform;

// A font request with every field a drawn text sets (the logical-font record
// of the device layer; CFont carries the fields the devices use).
struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = FW_NORMAL;
  bool lfItalic = false;
  bool lfUnderline = false;
  bool lfStrikeOut = false;
  BYTE lfCharSet = 1;  // the default set
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  CString lfFaceName;  // at most 31 characters

  bool operator==(const LOGFONT&) const = default;
};

inline constexpr BYTE kClipLhAngles = 0x10;
inline constexpr BYTE kVariablePitch = 0x02;
inline constexpr BYTE kFamilyRoman = 0x10;
inline constexpr BYTE kFamilyModern = 0x30;
inline constexpr int kMaxFaceName = 31;

// Weight kinds: 0 normal, 1 bold, 2 thin.
int nWeightOfKind(int nWeightKind);
// The face of a face type for texts made from model heights (empty: "Arial").
CString sTypeFace(int nFaceType);

// The length of a model height on the device: the x distance of (0, 0) and
// (height, 0) after the view's model-to-device mapping.
int nModelToPixelHeight(double dHeight, const CDC* pDC, const CGViewTransform& transform);

LOGFONT lfTextFont(const CDC* pDC, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                   int nWeightKind, bool bItalic, const CString& sFace);
LOGFONT lfFontByType(int nPixelHeight, double dAngle, int nUnderline, int nWeightKind, int nFaceType,
                     const CString& sFace);
// The device font of a request.
CFont fontFromLogFont(const LOGFONT& lf);

void vCreateTextFont(const CDC* pDC, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                     int nWeightKind, bool bItalic, const CString& sFace, CFont& font);
void vCreateTypeFont(const CDC* pDC, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                     int nWeightKind, int nFaceType, CFont& font);
void vCreateFontByType(const CDC* pDC, int nPixelHeight, double dAngle, int nUnderline, int nWeightKind, int nFaceType,
                       CFont& font, const CString& sFace);
