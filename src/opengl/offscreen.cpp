/*
 * Renders a scene into a 24-bit picture in memory, passes it on to a device context, a BMP file or
 * the caller, and works out where a picture lands on a page. bRender runs bBegin, the renderer and
 * bEnd in that order: the context must be current before anything is drawn, and the pixels are
 * read before it is released. The picture then stays in m_Picture, which outlives the context. The
 * page-fitting functions are plain arithmetic and need no OpenGL.
 */
#include "opengl/offscreen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "opengl/gl_draw.h"
#include "opengl/renderer.h"
#include "opengl/scene_services.h"
#include "platform/dc.h"

namespace {

// Closes the file on the early returns. The writers below end with release and their own fclose,
// because only its result tells whether the buffered data reached the file.
struct CFileCloser {
  void operator()(std::FILE* p) const {
    if (p) std::fclose(p);
  }
};

}  // namespace

std::unique_ptr<COffscreenContext> NewOffscreenContext() {
  COffscreenContextFactory* pFactory = TRService<COffscreenContextFactory>::Get();
  return pFactory ? pFactory->NewContext() : nullptr;
}

bool CGBmpRenderer::bRender(CDC* pTarget, int nRenderArg, CRRenderRect rect, CRRenderer& renderer) {
  // Swapped edges are accepted: the dump's rectangle with top 100 and bottom 0 becomes top 0,
  // bottom 100, a picture of 200 by 100.
  if (rect.right < rect.left) std::swap(rect.left, rect.right);
  if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
  if (!bBegin(rect, renderer)) return false;
  renderer.vRender(nRenderArg);
  return bEnd(pTarget, rect);
}

bool CGBmpRenderer::bBegin(const CRRenderRect& rect, CRRenderer& renderer) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return false;
  m_pContext = NewOffscreenContext();
  if (!m_pContext || !m_pContext->bBegin(w, h)) {
    m_pContext.reset();
    return false;
  }
  // Comes after the context is current, so that OpenGL calls made while resizing go to the new
  // context.
  return renderer.bResize(w, h);
}

bool CGBmpRenderer::bEnd(CDC* pTarget, const CRRenderRect& rect) {
  if (!m_pContext) return false;
  const bool bRead = m_pContext->bRead(m_Picture);
  // Runs whether or not the read worked, so the context that was current before is restored in
  // both cases.
  m_pContext->vEnd();
  m_pContext.reset();
  if (!bRead) return false;
  if (pTarget) {
    const CBitmapImage img = ImageOfDib(m_Picture);
    pTarget->StretchBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, img);
  }
  return true;
}

bool bRenderPicture(CRRenderer& renderer, int nWidth, int nHeight, CDib& out) {
  CGBmpRenderer bmp;
  if (!bmp.bRender(nullptr, kSceneNormal, CRRenderRect{0, 0, nWidth, nHeight}, renderer)) return false;
  // A copy, because bmp and its picture are gone after the return.
  out = bmp.rGetPicture();
  return true;
}

bool bWriteGeometryDump(const CString& sPath, CRRenderer& renderer) {
  std::unique_ptr<std::FILE, CFileCloser> f(std::fopen(sPath.c_str(), "w"));
  if (!f) return false;
  std::fprintf(f.get(), "Version %d\n", kGeometryDumpVersion);
  vSetDumpFile(f.get());
  CGBmpRenderer bmp;
  const bool bOk = bmp.bRender(nullptr, kSceneDump, CRRenderRect{0, 100, 200, 0}, renderer);
  // Cleared before the file is closed, so the dump code is not left with a closed FILE.
  vClearDumpFile();
  const bool bClosed = std::fclose(f.release()) == 0;
  return bOk && bClosed;
}

void vGetDibPixel(const CDib& dib, int x, int y, int& r, int& g, int& b) {
  // Rows are stored from the bottom: in a picture 100 high, y = 0 reads row 99. x and y must lie
  // inside the picture.
  const size_t row = static_cast<size_t>(dib.nHeight - 1 - y) * dib.nStride();
  const size_t i = row + static_cast<size_t>(x) * 3;
  b = dib.bits[i];
  g = dib.bits[i + 1];
  r = dib.bits[i + 2];
}

CBitmapImage ImageOfDib(const CDib& dib) {
  CBitmapImage img;
  img.m_nWidth = dib.nWidth;
  img.m_nHeight = dib.nHeight;
  img.m_pixels.resize(static_cast<size_t>(img.m_nWidth) * img.m_nHeight);
  for (int y = 0; y < img.m_nHeight; ++y)
    for (int x = 0; x < img.m_nWidth; ++x) {
      int r = 0, g = 0, b = 0;
      vGetDibPixel(dib, x, y, r, g, b);
      img.m_pixels[static_cast<size_t>(y) * img.m_nWidth + x] = static_cast<DWORD>((r << 16) | (g << 8) | b);
    }
  return img;
}

bool bWriteBmp(const CDib& dib, const CString& sPath) {
  std::unique_ptr<std::FILE, CFileCloser> f(std::fopen(sPath.c_str(), "wb"));
  if (!f || dib.nBitsPerPixel != 24) return false;
  const uint32_t nImage = static_cast<uint32_t>(dib.bits.size());
  // The header is written field by field, so no structure padding can slip in: 14 bytes of file
  // header and 40 of info header give the 54 used as the pixel offset.
  auto put16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f.get()); };
  auto put32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f.get()); };
  // Stored low byte first, this gives the letters BM that open a BMP file.
  put16(0x4D42);
  put32(54 + nImage);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<uint32_t>(dib.nWidth));
  // A positive height says that the rows run bottom-up, as they lie in the DIB.
  put32(static_cast<uint32_t>(dib.nHeight));
  put16(1);
  put16(24);
  put32(0);
  put32(nImage);
  // Pixels per metre across and down, about 75 per inch.
  put32(2952);
  put32(2952);
  put32(0);
  put32(0);
  std::fwrite(dib.bits.data(), 1, dib.bits.size(), f.get());
  return std::fclose(f.release()) == 0;
}

CRRenderRect rcFitPictureToPage(int nClientWidth, int nClientHeight, const CRRenderRect& page) {
  // 64-bit, so the products below do not overflow an int.
  const long long pw = page.right - page.left, ph = page.bottom - page.top;
  const long long cw = nClientWidth, ch = nClientHeight;
  CRRenderRect r = page;
  if (cw <= 0 || ch <= 0 || pw == 0 || ph == 0) return r;
  const double rv = std::fabs(static_cast<double>(cw) / static_cast<double>(ch));
  const double rp = std::fabs(static_cast<double>(pw) / static_cast<double>(ph));
  long long w = 0, h = 0;
  // A view of 800 x 400 on a page of 1000 x 1000 has ratio 2 against 1: w = 1000, h = 1000 * 400 /
  // 800 = 500, and the picture runs from 250 to 750 down the page.
  if (rv > rp) {
    w = pw;
    h = pw * ch / cw;
  } else {
    h = ph;
    w = ph * cw / ch;
  }
  r.left = static_cast<int>(page.left + (pw - w) / 2);
  r.top = static_cast<int>(page.top + (ph - h) / 2);
  r.right = static_cast<int>(r.left + w);
  r.bottom = static_cast<int>(r.top + h);
  return r;
}

int nPrintBitmapMegabytes(int nWidth, int nHeight) {
  // Each row is rounded up to whole 32-bit words. For 1000 x 1000, (16000 + 31) / 32 = 500 words
  // or 2000 bytes a row; twice the 2000000 bytes gives 3, as the division rounds down.
  const long long nImage = static_cast<long long>(nHeight) * ((static_cast<long long>(nWidth) * 16 + 31) / 32) * 4;
  return static_cast<int>(2 * nImage / 1048576);
}

CRRenderRect rcFitGrabToPage(int nGrabWidth, int nGrabHeight, int nPageWidth, int nPageHeight, int nTop, int nBottom,
                             int nLeft, int nRight) {
  const long long fw = nPageWidth - nLeft - nRight, fh = nPageHeight - nTop - nBottom;
  // Returned as it is, an empty rectangle at the top left margin, when the grab or the free area
  // has no size.
  CRRenderRect r{nLeft, nTop, nLeft, nTop};
  if (nGrabWidth <= 0 || nGrabHeight <= 0 || fw <= 0 || fh <= 0) return r;
  long long w = fw, h = fw * nGrabHeight / nGrabWidth;
  // A grab of 400 x 400 in a free area of 1000 x 500 would be 1000 high, so it becomes 500 x 500
  // and is moved 250 to the right.
  if (h > fh) {
    h = fh;
    w = fh * nGrabWidth / nGrabHeight;
  }
  r.left = static_cast<int>(nLeft + (fw - w) / 2);
  r.top = static_cast<int>(nTop + (fh - h) / 2);
  r.right = static_cast<int>(r.left + w);
  r.bottom = static_cast<int>(r.top + h);
  return r;
}
