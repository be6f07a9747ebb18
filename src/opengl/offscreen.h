// Off-screen pictures of the 3-D scene. OpenGL cannot draw on a printer or a
// picture file, so every picture that leaves the screen is rendered into
// memory with a context of its own and then stretched onto the target.
//
// The context comes from the factory the composition root installs
// (COffscreenContextFactory of opengl/scene_services.h): OSMesa for tools and
// tests, a hidden context of the window system inside the program.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/tstring.h"

class CDC;
class CRRenderer;

class COffscreenContext {
 public:
  virtual ~COffscreenContext() = default;
  // Makes a context rendering into a picture of that size current; the
  // context current before is remembered.
  virtual bool bBegin(int nWidth, int nHeight) = 0;
  // The picture as a 24-bit bottom-up DIB (blue, green, red).
  virtual bool bRead(CDib& out) = 0;
  // Releases the context and makes the remembered one current again.
  virtual void vEnd() = 0;
};

// Null when no factory is installed.
std::unique_ptr<COffscreenContext> NewOffscreenContext();

struct CRRenderRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Renders a scene renderer into a 24-bit picture and stretches it onto a DC.
class CGBmpRenderer {
 public:
  virtual ~CGBmpRenderer() = default;
  // Normalises the rectangle, renders with the render argument (the drawing
  // type of CRRenderer::vRender) and puts the picture on the target rectangle
  // (when a target is given). The picture stays readable afterwards.
  virtual bool bRender(CDC* pTarget, int nRenderArg, CRRenderRect rect, CRRenderer& renderer);
  const CDib& rGetPicture() const { return m_Picture; }

 protected:
  virtual bool bBegin(const CRRenderRect& rect, CRRenderer& renderer);
  virtual bool bEnd(CDC* pTarget, const CRRenderRect& rect);

 private:
  std::unique_ptr<COffscreenContext> m_pContext;
  CDib m_Picture;
};

// Printing a view's picture off screen: the picture keeps the view's aspect,
// fills the page's width (a view wider than the page) or its height, and is
// centred on the page (integer arithmetic, products before divisions).
CRRenderRect rcFitPictureToPage(int nClientWidth, int nClientHeight, const CRRenderRect& page);
// Megabytes a print bitmap of that size takes: twice the image of a 16-bit DIB.
int nPrintBitmapMegabytes(int nWidth, int nHeight);
// Printing the grabbed screen picture: the free area is the page less the
// margins; the picture fills its width, or its height when it would be too
// high, and is centred in it.
CRRenderRect rcFitGrabToPage(int nGrabWidth, int nGrabHeight, int nPageWidth, int nPageHeight, int nTop, int nBottom,
                             int nLeft, int nRight);

// A picture of the renderer's scene of that size, camera fitted by the caller.
bool bRenderPicture(CRRenderer& renderer, int nWidth, int nHeight, CDib& out);

// Writes the scene as geometry-dump text ("Version 103", then the objects).
// False when the file cannot be written or no off-screen context exists.
bool bWriteGeometryDump(const CString& sPath, CRRenderer& renderer);

// 24-bit bottom-up DIB pixel (x from the left, y from the top).
void vGetDibPixel(const CDib& dib, int x, int y, int& r, int& g, int& b);
// The DIB as the device context's picture (top row first, 0x00RRGGBB).
CBitmapImage ImageOfDib(const CDib& dib);
// Writes a 24-bit DIB as a BMP file.
bool bWriteBmp(const CDib& dib, const CString& sPath);
