// An off-screen OpenGL context for tests of 3-D code: made current for the
// lifetime of the object, rendering into a small RGBA buffer in memory.
#pragma once

#include <GL/osmesa.h>

#include <stdexcept>
#include <vector>

class COffscreenGl {
 public:
  COffscreenGl(int nWidth = 64, int nHeight = 64) : m_buffer(static_cast<size_t>(nWidth) * nHeight * 4) {
    m_ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (!m_ctx || !OSMesaMakeCurrent(m_ctx, m_buffer.data(), GL_UNSIGNED_BYTE, nWidth, nHeight))
      throw std::runtime_error("no off-screen OpenGL context");
  }
  ~COffscreenGl() { OSMesaDestroyContext(m_ctx); }
  COffscreenGl(const COffscreenGl&) = delete;
  COffscreenGl& operator=(const COffscreenGl&) = delete;

 private:
  std::vector<unsigned char> m_buffer;
  OSMesaContext m_ctx = nullptr;
};
