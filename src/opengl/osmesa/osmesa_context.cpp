/*
 * Draws OpenGL in software into a buffer in memory and hands the result out as a DIB. bBegin notes
 * the context current so far and makes a new one, bRead converts the buffer, and vEnd destroys the
 * context and brings the earlier one back.
 */
#include "opengl/osmesa/osmesa_context.h"

#include <GL/osmesa.h>

#include <memory>
#include <vector>

#include "opengl/offscreen.h"

namespace {

class COsMesaContext : public COffscreenContext {
 public:
  // Harmless after an explicit vEnd, which returns at once when m_ctx is null.
  ~COsMesaContext() override { vEnd(); }

  bool bBegin(int nWidth, int nHeight) override {
    m_pPrev = OSMesaGetCurrentContext();
    if (m_pPrev) {
      GLint w = 0, h = 0, fmt = 0;
      void* pBuf = nullptr;
      // OSMesa wants the buffer and its size on every make-current call, so both are kept for
      // vEnd.
      if (OSMesaGetColorBuffer(m_pPrev, &w, &h, &fmt, &pBuf)) {
        m_pPrevBuffer = pBuf;
        m_nPrevW = w;
        m_nPrevH = h;
      }
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    // Four bytes a pixel. OSMesa draws straight into this memory, so it must not be resized while
    // the context is in use.
    m_buffer.assign(static_cast<size_t>(nWidth) * nHeight * 4, 0);
    m_ctx = OSMesaCreateContextExt(OSMESA_RGBA, 32, 8, 0, nullptr);
    if (!m_ctx) return false;
    return OSMesaMakeCurrent(m_ctx, m_buffer.data(), GL_UNSIGNED_BYTE, nWidth, nHeight) != 0;
  }

  bool bRead(CDib& out) override {
    if (!m_ctx) return false;
    // Completes pending drawing before the buffer is read.
    glFinish();
    out.nWidth = m_nWidth;
    out.nHeight = m_nHeight;
    out.nBitsPerPixel = 24;
    out.palette.clear();
    const size_t stride = out.nStride();
    out.bits.assign(stride * m_nHeight, 0);
    // OSMesa keeps rows bottom-up, as a DIB does.
    for (int y = 0; y < m_nHeight; ++y)
      for (int x = 0; x < m_nWidth; ++x) {
        const unsigned char* s = &m_buffer[(static_cast<size_t>(y) * m_nWidth + x) * 4];
        unsigned char* d = &out.bits[y * stride + static_cast<size_t>(x) * 3];
        // Red, green, blue, alpha becomes blue, green, red; alpha is dropped.
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
      }
    return true;
  }

  void vEnd() override {
    if (!m_ctx) return;
    OSMesaDestroyContext(m_ctx);
    m_ctx = nullptr;
    if (m_pPrev && m_pPrevBuffer) OSMesaMakeCurrent(m_pPrev, m_pPrevBuffer, GL_UNSIGNED_BYTE, m_nPrevW, m_nPrevH);
  }

 private:
  OSMesaContext m_ctx = nullptr;
  OSMesaContext m_pPrev = nullptr;
  void* m_pPrevBuffer = nullptr;
  int m_nPrevW = 0, m_nPrevH = 0;
  int m_nWidth = 0, m_nHeight = 0;
  std::vector<unsigned char> m_buffer;
};

}  // namespace

std::unique_ptr<COffscreenContext> COsMesaContextFactory::NewContext() { return std::make_unique<COsMesaContext>(); }
