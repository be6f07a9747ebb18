// The off-screen context of the program: a hidden context of the window
// system rendering into a frame buffer (pictures for pages and files).
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <memory>

#include "opengl/offscreen.h"
#include "opengl/scene_services.h"
#include "views/view3d.h"
#include "views/view_provides.h"

namespace {

// Used in the order bBegin, drawing, bRead, vEnd, with this context staying current from bBegin to
// vEnd.
class CQtOffscreenContext : public COffscreenContext {
 public:
  // Also cleans up after a bBegin that failed halfway. After an explicit vEnd the context is null
  // and nothing is done twice.
  ~CQtOffscreenContext() override { vEnd(); }

  bool bBegin(int nWidth, int nHeight) override {
    m_pPrev = QOpenGLContext::currentContext();
    m_pPrevSurface = m_pPrev ? m_pPrev->surface() : nullptr;
    QSurfaceFormat f;
    f.setDepthBufferSize(24);
    // Matrix stacks and display lists exist in the compatibility profile, not in the core profile.
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    m_pSurface = std::make_unique<QOffscreenSurface>();
    m_pSurface->setFormat(f);
    m_pSurface->create();
    m_pContext = std::make_unique<QOpenGLContext>();
    m_pContext->setFormat(f);
    if (!m_pContext->create() || !m_pContext->makeCurrent(m_pSurface.get())) return false;
    // A frame buffer object does not use the surface's depth buffer, so it needs a depth
    // attachment of its own.
    m_pFbo =
        std::make_unique<QOpenGLFramebufferObject>(nWidth, nHeight, QOpenGLFramebufferObject::CombinedDepthStencil);
    return m_pFbo->isValid() && m_pFbo->bind();
  }

  bool bRead(CDib& out) override {
    if (!m_pFbo) return false;
    // The picture is opaque: blending leaves partial alphas in the frame
    // buffer, which the image would take as premultiplied colours.
    QOpenGLFunctions* f = m_pContext->functions();
    // The colour mask lets the clear write alpha alone: the drawn colours stay and each pixel's
    // alpha becomes 1. The mask is then opened again for later drawing.
    f->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    f->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    f->glClear(GL_COLOR_BUFFER_BIT);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    vFrameImageToDib(m_pFbo->toImage(), out);
    return true;
  }

  void vEnd() override {
    if (!m_pContext) return;
    // The frame buffer goes first, while its context still exists, and the surface last, after the
    // context that was current on it. The context current before bBegin is then restored, so its
    // surface must still be alive.
    m_pFbo.reset();
    m_pContext->doneCurrent();
    m_pContext.reset();
    m_pSurface.reset();
    if (m_pPrev && m_pPrevSurface) m_pPrev->makeCurrent(m_pPrevSurface);
  }

 private:
  QOpenGLContext* m_pPrev = nullptr;
  QSurface* m_pPrevSurface = nullptr;
  std::unique_ptr<QOffscreenSurface> m_pSurface;
  std::unique_ptr<QOpenGLContext> m_pContext;
  std::unique_ptr<QOpenGLFramebufferObject> m_pFbo;
};

class CQtOffscreenContextFactory : public COffscreenContextFactory {
 public:
  std::unique_ptr<COffscreenContext> NewContext() override { return std::make_unique<CQtOffscreenContext>(); }
};

}  // namespace

void vFrameImageToDib(const QImage& frame, CDib& out) {
  // The colour channels as they are: an alpha below 1 must not scale them.
  QImage opaque = frame;
  // Only the format label changes, not the bytes. A premultiplied red of 100 at alpha 128 stays
  // 100, where a conversion would divide by the alpha and give about 199.
  if (frame.format() == QImage::Format_ARGB32_Premultiplied || frame.format() == QImage::Format_ARGB32)
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
  else if (frame.format() == QImage::Format_RGBA8888_Premultiplied || frame.format() == QImage::Format_RGBA8888)
    opaque.reinterpretAsFormat(QImage::Format_RGBX8888);
  const QImage img = opaque.convertToFormat(QImage::Format_RGB888);
  out.nWidth = img.width();
  out.nHeight = img.height();
  out.nBitsPerPixel = 24;
  out.palette.clear();
  // DIB rows are padded to 4 bytes: a width of 5 has 15 bytes of colour in a row of 16. The stride
  // therefore follows the width and depth set above.
  const size_t stride = out.nStride();
  out.bits.assign(stride * out.nHeight, 0);
  for (int y = 0; y < out.nHeight; ++y) {
    const uchar* src = img.constScanLine(out.nHeight - 1 - y);
    BYTE* d = &out.bits[stride * y];
    for (int x = 0; x < out.nWidth; ++x) {
      // The image holds red, green, blue; a DIB holds blue, green, red.
      d[3 * x] = src[3 * x + 2];
      d[3 * x + 1] = src[3 * x + 1];
      d[3 * x + 2] = src[3 * x];
    }
  }
}

COffscreenContextFactory& QtOffscreenContextFactory() {
  static CQtOffscreenContextFactory s_factory;
  return s_factory;
}
