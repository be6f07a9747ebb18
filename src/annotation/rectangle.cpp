/*
 * Builds, turns, mirrors, draws, hit-tests and stores plan rectangles, and rectangles that show a
 * picture. A rectangle is one corner, a signed size in its own axes and an angle; the drawn
 * outline, the extent and the hit tests take their four corners from these values on demand, so no
 * corner list has to be kept in step. Drawing runs between an opening step, which may refuse and
 * otherwise hands out the old brush, and a closing step that draws the outline and puts that brush
 * back. Picture bytes arrive from a file, the clipboard or the project and become device pixels
 * only while drawing.
 */
#include "annotation/rectangle.h"

#include <cmath>

#include "annotation/draw_object.h"
#include "annotation/shape_kind.h"
#include "geometry/plane.h"
#include "geometry/scale_transform.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/image_object.h"

namespace {

// File versions of the rectangles' stored forms.
constexpr int kVerRectangleLayer = 249;
constexpr int kVerImageRects = 364;  // image rectangles hold data from here on

}  // namespace

IMPLEMENT_SERIAL(CRRectangle, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRImageRect, CRRectangle, 1)

// --------------------------------------------------------------- CRRectangle

CRRectangle::CRRectangle(const CGPoint& centre, double dWidth, double dHeight, double dAngle)
    : m_pntSize(dWidth, -dHeight, 0), m_dAngle(dAngle) {
  // The height went into the size negated, so the origin has to be the upper left corner of the
  // unturned rectangle: half the width back along the angle, then half the height up. Centre (0,
  // 0), width 4, height 2 and angle 0 give p = (-2, 0), origin (-2, 1) and size (4, -2), so corner
  // 2 is (2, -1).
  CGPoint p;
  vPolarPntZ(centre, dWidth / 2.0, dAngle + 180.0, p);
  vPolarPntZ(p, dHeight / 2.0, dAngle + 90.0, m_pntOrigin);
}

// The base is built fresh instead of copied, so a new member of this class has to be added to the
// list here or copies lose it.
CRRectangle::CRRectangle(const CRRectangle& other)
    : CRMeasObj(),
      m_pntOrigin(other.m_pntOrigin),
      m_pntSize(other.m_pntSize),
      m_dAngle(other.m_dAngle),
      m_nLineType(other.m_nLineType),
      m_nThickness(other.m_nThickness),
      m_bFilled(other.m_bFilled),
      m_fillColor(other.m_fillColor),
      m_PrintColor(other.m_PrintColor) {}

void CRRectangle::vGetCorners(CGPoint corners[4]) const {
  const CGPoint& o = m_pntOrigin;
  corners[0] = o;
  corners[1] = CGPoint(o.x + m_pntSize.x, o.y, o.z);
  corners[2] = CGPoint(o.x + m_pntSize.x, o.y + m_pntSize.y, o.z);
  corners[3] = CGPoint(o.x, o.y + m_pntSize.y, o.z);
  // Corner 0 is the pivot and stays where it is, so the turn starts at 1.
  for (int i = 1; i < 4; ++i) vRotateAbout(o, corners[i], m_dAngle, corners[i]);
}

CGPoint CRRectangle::vGetCorner(int i) const {
  CGPoint c[4];
  vGetCorners(c);
  // The mask wraps the index round the four corners: 4 gives corner 0 and -1 gives corner 3.
  return c[i & 3];
}

void CRRectangle::vOnRemove(CDocument* pDoc) { drawobj::vRemove(pDoc, this); }
void CRRectangle::vOnAdd(CDocument* pDoc) { drawobj::vAdd(pDoc, this); }
void CRRectangle::vOnAddAlt(CDocument* pDoc) { drawobj::vAddAlt(pDoc, this); }
int CRRectangle::nProperties(CObArray* pSel) { return nRunAnnotationDialog(ERAnnotationDialog::rectangle, pSel, this); }

void CRRectangle::vMove(double dx, double dy) {
  m_pntOrigin.x += dx;
  m_pntOrigin.y += dy;
}

void CRRectangle::vGetExtent(CGExtent& extent) const {
  // A turned rectangle can reach its extremes at any corner, so all four are added, not just the
  // origin and its opposite.
  CGPoint c[4];
  vGetCorners(c);
  for (const CGPoint& p : c) {
    extent.m_X.vAdd(p.x);
    extent.m_Y.vAdd(p.y);
  }
}

void CRRectangle::vRotate(const CGPoint& centre, double dAngle) {
  // The size is measured in the rectangle's own axes, so turning the origin and adding to the
  // angle turns the whole shape.
  vRotateAbout(centre, m_pntOrigin, dAngle, m_pntOrigin);
  m_dAngle += dAngle;
}

void CRRectangle::vMirror(const CGPoint& pnt, double dAngle) {
  // The opposite corner must be taken first, while origin and angle still hold their old values.
  CGPoint c2 = vGetCorner(2);
  // A point is mirrored by turning it about pnt through twice the angle between its direction and
  // the axis. With the axis at 90 and the point at 30 degrees, the turn is 120 and the point ends
  // at 150.
  vRotateAbout(pnt, m_pntOrigin, 2.0 * (dAngle - dGetDirection(pnt, m_pntOrigin)), m_pntOrigin);
  vRotateAbout(pnt, c2, 2.0 * (dAngle - dGetDirection(pnt, c2)), c2);
  m_dAngle = 2.0 * dAngle - m_dAngle;
  CGPoint back;
  // Turning the mirrored opposite corner back by the new angle gives the size in the new axes; one
  // side changes its sign, because a mirror image cannot be reached by turning alone. Origin (1,
  // 0), size (2, 1), angle 0, mirrored in the vertical through (0, 0): the origin becomes (-1, 0),
  // the corner (-3, 1), the angle 180 and the size (2, -1).
  vRotateAbout(m_pntOrigin, c2, -m_dAngle, back);
  m_pntSize = CGPoint(back.x - m_pntOrigin.x, back.y - m_pntOrigin.y, m_pntSize.z);
}

CRObject* CRRectangle::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRRectangle(*this); }

void CRRectangle::vTransform(const CGScaleTransform& transform) {
  m_pntOrigin = transform.pntTransform(m_pntOrigin);
  // The sides are scaled as lengths, not transformed as a point, since they are relative to the
  // origin and lie in the rectangle's own axes.
  m_pntSize.x = transform.dScaleLength(m_pntSize.x);
  m_pntSize.y = transform.dScaleLength(m_pntSize.y);
}

std::optional<CBrush> CRRectangle::BeginFilledDraw(CDC* pDC, CRDrawContext& ctx, short nMode) {
  // The refusal comes before any state is changed, so a caller that gets no brush can return
  // without a call to vEndFilledDraw.
  if (!drawobj::bShown(ctx, *this, nMode)) return std::nullopt;
  ctx.nSetRecord(1);
  ctx.nSetColor(25);
  ctx.pSetObject(this, nMode);
  // Read before the fill brush is selected, or the brush handed back would be the fill itself. An
  // unfilled rectangle gets the null brush, so the polygon draws its outline only.
  const CBrush oldBrush = pDC->GetCurrentBrush();
  ctx.vSelectBrush(m_bFilled ? CBrush(m_fillColor) : CBrush::Null());
  return oldBrush;
}

void CRRectangle::vEndFilledDraw(CRDrawContext& ctx, const CBrush& oldBrush) const {
  CGPoint c[4];
  vGetCorners(c);
  ctx.vDrawPolygon(c, 4);
  ctx.vSelectBrush(oldBrush);
}

void CRRectangle::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  CRDrawContext& ctx = *pCtx;
  const COLORREF color = nMode == 3 ? RGB(255, 255, 255) : m_PrintColor.nGetDrawColor(ctx.nColorFor(21, nMode));
  const drawobj::CRPens pens = drawobj::MakePens(m_nThickness, nMode, color);
  const std::optional<CBrush> oldBrush = BeginFilledDraw(pDC, ctx, nMode);
  if (!oldBrush) return;
  if (nMode == 1)
    drawobj::vWipeForEdit(ctx, pens, 100, [&] { ctx.vDrawRect(m_pntOrigin, m_pntOrigin + m_pntSize, false); });
  else
    ctx.vUseLineType(m_nLineType);
  ctx.vSelectPen(pens.m_draw);
  // BeginFilledDraw switched recording on; mode 3 switches it off again before the white outline
  // is drawn.
  if (nMode == 3) ctx.nSetRecord(0);
  vEndFilledDraw(ctx, *oldBrush);
}

CRID* CRRectangle::pGetID(const CGPoint& pnt) {
  CGPoint c[4];
  vGetCorners(c);
  // The index that goes into the ID is the corner number of vGetCorners, so that order must stay
  // stable. Where corners coincide, as with a zero width, the lowest number wins.
  for (int i = 0; i < 4; ++i)
    if (pnt.bSame2D(c[i])) return new CRIDRectangle(this, i);
  return nullptr;
}

bool CRRectangle::bGetSegment(const CGPoint& pnt, CGLine& line) const {
  CGPoint c[4];
  vGetCorners(c);
  for (int i = 0; i < 4; ++i) {
    // Side i runs from corner i to the next one, and the remainder closes side 3 back to corner 0.
    // The caller gets the whole side, not the part near the point; at a corner the side with the
    // lower number wins.
    if (bPntOnSeg(c[i], c[(i + 1) % 4], pnt, 0.05)) {
      line = CGLine(c[i], c[(i + 1) % 4]);
      return true;
    }
  }
  return false;
}

void CRRectangle::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  m_pntOrigin.Serialize(ar);
  m_pntSize.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dAngle;
    drawobj::vSerializeBool32(ar, m_bFilled);
    ar << static_cast<unsigned int>(m_fillColor) << m_nLineType << m_nThickness;
  } else {
    ar >> m_dAngle;
    drawobj::vSerializeBool32(ar, m_bFilled);
    ar >> m_fillColor >> m_nLineType >> m_nThickness;
  }
  // The fields above are in every version and the two below are gated, in this order for reading
  // and writing alike. An older file leaves the layer and the print colour as they were before the
  // call.
  if (v >= kVerRectangleLayer) drawobj::vSerializeLayer32(ar, *this);
  if (v >= kVerPrintColour) m_PrintColor.Serialize(ar);
}

// ------------------------------------------------------------- CRImagePixels

void CRImagePixels::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nWidth << m_nHeight << m_nDepth << m_nBytesPerPixel << m_nFormat << m_nType
       << static_cast<int>(m_bytes.size());
    if (!m_bytes.empty()) ar.Write(m_bytes.data(), m_bytes.size());
    return;
  }
  int nSize = 0;
  ar >> m_nWidth >> m_nHeight >> m_nDepth >> m_nBytesPerPixel >> m_nFormat >> m_nType >> nSize;
  // A rectangle without a picture stores zero sizes and no bytes; this is the one case that passes
  // without the size checks.
  const bool bEmpty = m_nWidth == 0 && m_nHeight == 0 && nSize == 0;
  if (!bEmpty) {
    // The same limits and the same agreement of sizes and byte count as the
    // platform's reader of stored pictures.
    // (A depth of 0 counts as one layer: such pictures were written by hand, never by the library.)
    if (m_nWidth <= 0 || m_nHeight <= 0 || m_nDepth < 0 || static_cast<unsigned>(m_nWidth) > CImageObject::kMaxSide ||
        static_cast<unsigned>(m_nHeight) > CImageObject::kMaxSide || m_nDepth > 256)
      ar.Fail(CArchiveException::badIndex, "a picture whose size is out of range");
    const unsigned nLayers = m_nDepth == 0 ? 1u : static_cast<unsigned>(m_nDepth);
    // Multiplied in 64 bits so that large sides cannot wrap round to a small, matching count. 100
    // x 50 with one layer and 4 bytes per pixel must come with 20000 bytes. A negative nSize turns
    // into a huge value in the comparison and fails too.
    const unsigned long long nExpected =
        static_cast<unsigned long long>(m_nWidth) * static_cast<unsigned>(m_nHeight) * nLayers * m_nBytesPerPixel;
    if (nExpected == 0 || nExpected > CImageObject::kMaxBytes || static_cast<unsigned long long>(nSize) != nExpected)
      ar.Fail(CArchiveException::badIndex, "a picture whose byte count does not fit its size");
  }
  // The count is checked before the buffer is sized from it.
  ar.CheckCount(static_cast<ULONGLONG>(nSize), 1);
  m_bytes.assign(static_cast<size_t>(nSize), 0);
  if (nSize > 0) ar.ReadExact(m_bytes.data(), m_bytes.size());
}

CBitmapImage CRImagePixels::ToBitmap() const {
  CBitmapImage image;
  const int bpp = m_nBytesPerPixel;
  // These two formats hold blue first; any other format that passes the test below is read as red
  // first.
  const bool bBgr = m_nFormat == 0x80E0 || m_nFormat == 0x80E1;
  // Layouts that cannot be shown give an image of width 0, which vDraw takes as nothing to paint.
  if ((bpp != 3 && bpp != 4) || m_nType != 0x1401 || m_nWidth <= 0 || m_nHeight <= 0) return image;
  const size_t nWidth = static_cast<size_t>(m_nWidth);
  const size_t nHeight = static_cast<size_t>(m_nHeight);
  // Ensures that the row and pixel offsets below stay inside the buffer, whose rows follow each
  // other without padding.
  if (m_bytes.size() < nWidth * nHeight * static_cast<size_t>(bpp)) return image;
  image.m_nWidth = m_nWidth;
  image.m_nHeight = m_nHeight;
  image.m_pixels.resize(nWidth * nHeight);
  for (size_t y = 0; y < nHeight; ++y) {
    // Stored bottom row first; the device wants the top row first.
    const BYTE* pRow = &m_bytes[(nHeight - 1 - y) * nWidth * static_cast<size_t>(bpp)];
    for (size_t x = 0; x < nWidth; ++x) {
      const BYTE* p = pRow + x * static_cast<size_t>(bpp);
      const DWORD r = bBgr ? p[2] : p[0];
      const DWORD b = bBgr ? p[0] : p[2];
      // Pixels are packed as 0x00RRGGBB and a fourth byte is ignored: the BGRA bytes 10 20 30 FF
      // (hex) give 0x00302010.
      image.m_pixels[y * nWidth + x] = (r << 16) | (static_cast<DWORD>(p[1]) << 8) | b;
    }
  }
  return image;
}

bool CRImagePixels::bTakeImage(const CImageObject& image) {
  CBitmapImage pixels;
  if (!image.bGetPixels(pixels) || pixels.m_nWidth <= 0 || pixels.m_nHeight <= 0) return false;
  // Kept as the library keeps a loaded picture: BGRA bytes, bottom row first.
  constexpr int kBgra = 0x80E1;
  constexpr int kUnsignedByte = 0x1401;
  const size_t nWidth = static_cast<size_t>(pixels.m_nWidth);
  const size_t nHeight = static_cast<size_t>(pixels.m_nHeight);
  std::vector<BYTE> bytes(nWidth * nHeight * 4);
  BYTE* pOut = bytes.data();
  // Counts from the last row down to 0; the comparison comes before the decrement, so the unsigned
  // counter still visits row 0 and then stops.
  for (size_t y = nHeight; y-- > 0;) {
    for (size_t x = 0; x < nWidth; ++x) {
      const DWORD c = pixels.m_pixels[y * nWidth + x];
      *pOut++ = static_cast<BYTE>(c);
      *pOut++ = static_cast<BYTE>(c >> 8);
      *pOut++ = static_cast<BYTE>(c >> 16);
      *pOut++ = 255;
    }
  }
  // The members change only now, after everything that can fail. Width x height x 1 x 4 equals the
  // byte count, as Serialize demands on reading.
  m_nWidth = pixels.m_nWidth;
  m_nHeight = pixels.m_nHeight;
  m_nDepth = 1;
  m_nBytesPerPixel = 4;
  m_nFormat = kBgra;
  m_nType = kUnsignedByte;
  m_bytes = std::move(bytes);
  return true;
}

bool bLoadImageRectPicture(const CString& sPath, CRImagePixels& out) {
  CImageObject image;
  return image.bLoad(sPath) && out.bTakeImage(image);
}

bool bPasteImageRectPicture(CRImagePixels& out) {
  CImageObject image;
  return image.bLoadFromClipboard() && out.bTakeImage(image);
}

// --------------------------------------------------------------- CRImageRect

CRImageRect::CRImageRect() { m_nThickness = 3; }

CRImageRect::CRImageRect(const CGPoint& p, const CGPoint& q, const CString& sPicturePath) : CRRectangle(p, q) {
  m_nThickness = 3;
  // An empty path means the clipboard. If no picture can be had, m_Picture stays empty and the
  // rectangle draws without one.
  if (sPicturePath.IsEmpty())
    bPastePicture();
  else
    bLoadPicture(sPicturePath);
}

CRImageRect::CRImageRect(const CRImageRect& other) : CRRectangle(other), m_Picture(other.m_Picture) {}

bool CRImageRect::bLoadPicture(const CString& sPath) {
  // Loaded into a local first, so a failure keeps the picture already shown.
  CRImagePixels pixels;
  if (!bLoadImageRectPicture(sPath, pixels)) return false;
  m_Picture = std::move(pixels);
  return true;
}

bool CRImageRect::bPastePicture() {
  CRImagePixels pixels;
  if (!bPasteImageRectPicture(pixels)) return false;
  m_Picture = std::move(pixels);
  return true;
}

CRObject* CRImageRect::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRImageRect(*this); }

void CRImageRect::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  CRDrawContext& ctx = *pCtx;
  const COLORREF color = m_PrintColor.nGetDrawColor(ctx.nColorFor(21, nMode));
  const CPen draw(PS_SOLID, nGetPenWidth(m_nThickness, nMode), color);
  const CPen white(PS_SOLID, nGetPenWidth(m_nThickness, 1), RGB(255, 255, 255));
  const std::optional<CBrush> oldBrush = BeginFilledDraw(pDC, ctx, nMode);
  if (!oldBrush) return;
  // Unlike in the plain rectangle, this runs in each mode, and before the picture is painted.
  drawobj::vWipeForEdit(ctx, drawobj::CRPens{draw, white}, 100,
                        [&] { ctx.vDrawRect(m_pntOrigin, m_pntOrigin + m_pntSize, false); });
  if (nMode == 3) ctx.nSetRecord(0);
  if (nMode != 3 && !m_Picture.bIsEmpty()) {
    const CPoint a = ctx.GetTransform().vToDevice(m_pntOrigin);
    const CPoint b = ctx.GetTransform().vToDevice(m_pntOrigin + m_pntSize);
    const CBitmapImage image = m_Picture.ToBitmap();
    // The picture is stretched only while the view paints and not for DXF output; the outline
    // below is drawn in either case.
    if (image.m_nWidth > 0 && ctx.GetView().bIsPainting() && ctx.nGetOutputMode() != DRAWOUT_DXF)
      pDC->StretchBlt(a.x, a.y, b.x - a.x, b.y - a.y, image);
  }
  // The outline comes after the picture and so lies on top; with m_bFilled unset its null brush
  // leaves the picture visible.
  vEndFilledDraw(ctx, *oldBrush);
}

void CRImageRect::Serialize(CArchive& ar) {
  // This record has its own layout and does not begin with the base's, so CRRectangle::Serialize
  // must not be called here. Older versions hold no bytes for it, and nothing may be read or
  // written.
  if (ar.nGetVersion() < kVerImageRects) return;
  m_pntOrigin.Serialize(ar);
  m_pntSize.Serialize(ar);
  m_Picture.Serialize(ar);
  drawobj::vSerializeLayer32(ar, *this);
}

bool CRRectangle::bKindOffers(UINT nCmd) const {
  // An empty answer means that the shape rules leave the command open, and the base decides.
  if (const std::optional<bool> bShape = DrawingShapeOffers(nCmd, false)) return *bShape;
  return CRMeasObj::bKindOffers(nCmd);
}

bool CRImageRect::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_IMAGE_RECT_PICTURE:
      return true;
    case ID_PROPERTIES:
    case ID_EDIT_ROTATE:
    case ID_MOVE_TO_BACKGROUND:
      return false;
    default:
      return CRRectangle::bKindOffers(nCmd);
  }
}
