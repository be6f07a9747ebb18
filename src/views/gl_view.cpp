/*
 * Runs the view's fixed-function OpenGL state from Qt's callbacks. initializeGL reads the driver's
 * strings and sets the depth state, resizeGL rebuilds viewport, projection and model-view through
 * vSetup, and paintGL draws with the matrices left there. bSelect swaps in a pick projection for
 * one pass and reuses the current model-view. The steps rely on GL_MODELVIEW being the matrix mode
 * left behind by each of them.
 */
#include "views/gl_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Indexed by the GLVIEW_ codes, so the order must match that enum.
constexpr const char* kErrorTexts[] = {
    "No Error",
    "Unable to get a DC",
    "ChoosePixelFormat failed",
    "SelectPixelFormat failed",
    "wglCreateContext failed",
    "wglMakeCurrent failed",
    "wglDeleteContext failed",
    "SwapBuffers failed",
};

}  // namespace

// The widget keeps the application's surface format: its frame buffer always
// has a depth buffer, and a format of its own would stop the window from
// composing it.
CGOpenGLView::CGOpenGLView(QWidget* pParent) : QOpenGLWidget(pParent), m_pszError(kErrorTexts[0]) {}

CGOpenGLView::~CGOpenGLView() = default;

const char* CGOpenGLView::pszErrorText(int nCode) {
  if (nCode < 0 || nCode >= static_cast<int>(std::size(kErrorTexts))) return kErrorTexts[0];
  return kErrorTexts[nCode];
}

void CGOpenGLView::vSetError(int nCode) {
  // Comparing pointers is enough, because m_pszError only ever points into kErrorTexts. Once it
  // leaves entry 0, later codes are ignored.
  if (m_pszError == kErrorTexts[0]) m_pszError = pszErrorText(nCode);
}

CString CGOpenGLView::sGetGlString(unsigned int nName) {
  const GLubyte* p = glGetString(nName);
  if (bGlErrors() || !p) return "no-information-available";
  return CString(reinterpret_cast<const char*>(p));
}

void CGOpenGLView::initializeGL() {
  if (!context()) {
    vSetError(GLVIEW_CREATE_CONTEXT);
    return;
  }
  m_sVendor = sGetGlString(GL_VENDOR);
  m_sRenderer = sGetGlString(GL_RENDERER);
  m_sVersion = sGetGlString(GL_VERSION);
  m_sExtensions = sGetGlString(GL_EXTENSIONS);
  SetupContext();
}

bool CGOpenGLView::SetupContext() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  return true;
}

void CGOpenGLView::resizeGL(int w, int h) {
  // A zero height would make vSetProjection divide by zero.
  if (w > 0 && h > 0) vSetup(w, h);
}

bool CGOpenGLView::bSetViewport(int cx, int cy) {
  glViewport(0, 0, cx, cy);
  return true;
}

void CGOpenGLView::vSetProjection(double cx, double cy) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // bSetPerspective multiplies onto the current matrix, so the identity has to be loaded first;
  // bSelect puts its pick matrix there instead.
  bSetPerspective(cx / cy);
  glMatrixMode(GL_MODELVIEW);
}

void CGOpenGLView::vSetProjectionFromClient() {
  // Qt's width and height are logical pixels; the ratio turns them into device pixels.
  const qreal r = devicePixelRatioF();
  vSetProjection(width() * r, std::max(1.0, height() * r));
}

bool CGOpenGLView::bSetPerspective(double dAspect) {
  gluPerspective(40.0, dAspect, static_cast<double>(0.1f), 20.0);
  return true;
}

bool CGOpenGLView::bSetViewTransform() {
  glTranslated(0.0, 0.0, -5.0);
  return true;
}

void CGOpenGLView::vSetup(int cx, int cy) {
  bSetViewport(cx, cy);
  vSetProjection(cx, cy);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // OpenGL transforms a light's position by the model-view matrix current when it is set. Here
  // that is the identity, so lights stay fixed to the eye and not to the scene.
  vSetupLights();
  bSetViewTransform();
}

void CGOpenGLView::vFulRender() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  bSetupScene();
  glPushMatrix();
  bRenderScene();
  glPopMatrix();
  glFinish();
}

void CGOpenGLView::paintGL() {
  if (bIsHidden()) return;
  vFulRender();
}

bool CGOpenGLView::bGlErrors() {
  bool bAny = false;
  GLenum nLast = GL_NO_ERROR;
  for (;;) {
    const GLenum n = glGetError();
    // Without a current context glGetError may report the same error forever; stopping at a repeat
    // ends the loop.
    if (n == GL_NO_ERROR || n == nLast) break;
    bAny = true;
    nLast = n;
  }
  return bAny;
}

// Each record is a name count, the two depths, then the names: 1, 0, 4294967295, 7 gives name 7
// with depths 0 and 1, and the next record starts 4 words on.
void CGOpenGLView::vReadHits(const unsigned int* pBuffer, int nBufferSize, int nCount, std::vector<CGOpenGLHit>& hits) {
  hits.clear();
  int nPos = 0;
  for (int nRecord = 0; nCount < 0 || nRecord < nCount; ++nRecord) {
    if (nPos + 3 > nBufferSize) break;
    const int nNames = static_cast<int>(pBuffer[nPos]);
    if (nNames < 0 || nPos + 3 + nNames > nBufferSize) break;
    // A record that reaches the end of the buffer is cut off.
    if (nCount < 0 && nPos + 3 + nNames >= nBufferSize) break;
    CGOpenGLHit hit;
    hit.m_dMinDepth = pBuffer[nPos + 1] / 4294967295.0;
    hit.m_dMaxDepth = pBuffer[nPos + 2] / 4294967295.0;
    for (int i = 0; i < nNames; ++i) hit.m_anNames.push_back(static_cast<int>(pBuffer[nPos + 3 + i]));
    hits.push_back(std::move(hit));
    nPos += 3 + nNames;
  }
}

bool CGOpenGLView::bSelect(int left, int top, int right, int bottom, std::vector<CGOpenGLHit>& hits) {
  makeCurrent();
  std::vector<GLuint> buffer(kSelectBufferSize);
  glSelectBuffer(kSelectBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  if (bGlErrors()) return false;
  glInitNames();
  bPicking = true;
  if (bGlErrors()) {
    glRenderMode(GL_RENDER);
    bPicking = false;
    return false;
  }
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const qreal r = devicePixelRatioF();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  const double cx = (left + right) / 2 * r;
  // Window y runs down and OpenGL's runs up: in a viewport 600 high at ratio 1, top 100 and bottom
  // 110 give 600 - 105 = 495.
  const double cy = vp[3] - (top + bottom) / 2 * r;
  gluPickMatrix(cx, cy, std::max(1.0, (right - left) * r), std::max(1.0, (bottom - top) * r), vp);
  bSetPerspective(static_cast<double>(vp[2]) / std::max(1, vp[3]));
  glMatrixMode(GL_MODELVIEW);
  bSetupScene();
  glPushMatrix();
  bRenderScene();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  bPicking = false;
  // Leaving selection mode returns the hit count, or a negative number when the buffer overflowed,
  // which vReadHits accepts.
  const GLint nHits = glRenderMode(GL_RENDER);
  if (bGlErrors()) return false;
  if (nHits == 0) {
    hits.clear();
    return false;
  }
  vReadHits(buffer.data(), kSelectBufferSize, nHits, hits);
  return true;
}
