// CRRectangle: a turned rectangle of the plan (a corner, a size in its own
// axes and an angle), optionally filled. CRImageRect: a rectangle that shows a
// picture stretched over it; the picture's pixels are stored in the project.
#pragma once

#include <optional>
#include <vector>

#include "model/meas_obj.h"
#include "model/print_color.h"
#include "platform/dc.h"

class CImageObject;
class CRDrawContext;

class CRRectangle : public CRMeasObj {
  DECLARE_SERIAL(CRRectangle)

 public:
  // Rectangles are scaled and go to the background; they have no direction to move along.
  bool bKindOffers(UINT nCmd) const override;
  CRRectangle() = default;
  // From two corners: origin p, size q - p, angle 0.
  CRRectangle(const CGPoint& p, const CGPoint& q) : m_pntOrigin(p), m_pntSize(q - p) {}
  // From a centre, width, height and angle (macro files).
  CRRectangle(const CGPoint& centre, double dWidth, double dHeight, double dAngle);
  // Everything but the layer.
  CRRectangle(const CRRectangle& other);

  // c0 = origin, c1 = + (w, 0), c2 = + (w, h), c3 = + (0, h), turned about the origin.
  void vGetCorners(CGPoint corners[4]) const;
  CGPoint vGetCorner(int i) const;
  void vSetCorner2(const CGPoint& pnt) { m_pntSize = pnt - m_pntOrigin; }

  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnAddAlt(CDocument* pDoc) override;
  int nProperties(CObArray* pSel) override;
  void vMove(double dx, double dy) override;
  void vGetExtent(CGExtent& extent) const override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vTransform(const CGScaleTransform& transform) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bIsDrawObj() const override { return true; }
  CRPrintColor* pGetPrintColor() override { return &m_PrintColor; }
  CRPrintColor* pPrintColor() override { return &m_PrintColor; }
  void vMoveBy(const CGPoint& delta) override { m_pntOrigin += delta; }
  CRID* pGetID(const CGPoint& pnt) override;
  bool bGetSegment(const CGPoint& pnt, CGLine& line) const override;

  // Origin, size, angle, fill flag and colour, line type, thickness, layer
  // (249 on), print colour (313 on).
  void Serialize(CArchive& ar) override;

  CGPoint m_pntOrigin;
  CGPoint m_pntSize;
  double m_dAngle = 0.0;
  short m_nLineType = 0;
  short m_nThickness = 1;
  BOOL m_bFilled = FALSE;
  COLORREF m_fillColor = RGB(255, 255, 255);
  CRPrintColor m_PrintColor;

 protected:
  // The opening of a drawing: recording on, the object's colour code, the
  // object and the fill brush selected. Answers the brush to put back, or
  // none when the view does not show the rectangle (nothing is drawn then).
  std::optional<CBrush> BeginFilledDraw(CDC* pDC, CRDrawContext& ctx, short nMode);
  // The outline through the corners, filled, and the old brush put back.
  void vEndFilledDraw(CRDrawContext& ctx, const CBrush& oldBrush) const;
};

// The picture of an image rectangle as the image library hands it over and
// the project file stores it: size, layout codes and the pixel bytes, the
// bottom row first (the library keeps its pictures with the origin at the
// lower left). The bytes are kept as stored, so a re-save writes them back
// unchanged, also in layouts this program cannot show.
struct CRImagePixels {
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nDepth = 0;
  BYTE m_nBytesPerPixel = 0;
  int m_nFormat = 0;  // the image library's pixel format (RGB 0x1907, RGBA 0x1908, BGR 0x80E0, BGRA 0x80E1)
  int m_nType = 0;    // its component type (unsigned byte 0x1401)
  std::vector<BYTE> m_bytes;

  bool bIsEmpty() const { return m_bytes.empty(); }
  // Width, height, depth, bytes per pixel, format, type, data size, the bytes.
  // Reading checks them as the platform's picture reader does (CImageObject):
  // sizes within its limits and a byte count that is width x height x depth x
  // bytes per pixel; otherwise the archive error.
  void Serialize(CArchive& ar);
  // The picture as 32-bit pixels for the device, top row first; empty for
  // layouts it cannot show.
  CBitmapImage ToBitmap() const;
  // The picture of the platform's image object (none loaded: false, unchanged).
  bool bTakeImage(const CImageObject& image);
};

// The image library's loaders of image rectangles, through the platform's
// image object: a picture file, or the picture on the clipboard.
bool bLoadImageRectPicture(const CString& sPath, CRImagePixels& out);
bool bPasteImageRectPicture(CRImagePixels& out);

class CRImageRect : public CRRectangle {
  DECLARE_SERIAL(CRImageRect)

 public:
  // An image rectangle takes a picture instead of a property page; it is not turned and stays in the foreground.
  bool bKindOffers(UINT nCmd) const override;
  // Line type 0, thickness 3 (no visible outline), no picture.
  CRImageRect();
  CRImageRect(const CGPoint& p, const CGPoint& q, const CString& sPicturePath);
  CRImageRect(const CRImageRect& other);

  // The picture from a file, or from the clipboard, through the image library.
  bool bLoadPicture(const CString& sPath);
  bool bPastePicture();

  // An image rectangle cannot be turned.
  void vRotate(const CGPoint&, double) override {}
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  // Origin, size, picture and layer, all from version 364; nothing before.
  void Serialize(CArchive& ar) override;

  CRImagePixels m_Picture;
};
