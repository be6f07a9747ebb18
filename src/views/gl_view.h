// CGOpenGLView: a view window that owns one OpenGL context, keeps the
// projection and viewport in step with its size, renders the scene on every
// paint and picks objects through OpenGL's selection mode. It draws nothing
// itself: a derived view supplies the scene through the virtual operations.
//
// The window system's side (pixel formats, contexts, buffer swaps) is Qt's
// OpenGL widget; the errors keep their texts for what remains of it.
#pragma once

#include <QOpenGLWidget>
#include <vector>

#include "platform/tstring.h"

// One hit of the selection buffer: its name stack, bottom first, and depths in [0, 1].
struct CGOpenGLHit {
  std::vector<int> m_anNames;
  double m_dMinDepth = 0.0;
  double m_dMaxDepth = 0.0;
};

// Error codes of the view; only the first error met is kept.
enum : int {
  GLVIEW_NO_ERROR = 0,
  GLVIEW_NO_DC = 1,
  GLVIEW_CHOOSE_FORMAT = 2,
  GLVIEW_SELECT_FORMAT = 3,
  GLVIEW_CREATE_CONTEXT = 4,
  GLVIEW_MAKE_CURRENT = 5,
  GLVIEW_DELETE_CONTEXT = 6,
  GLVIEW_SWAP_BUFFERS = 7,
};

class CGOpenGLView : public QOpenGLWidget {
  Q_OBJECT

 public:
  // Words of the selection buffer.
  static constexpr int kSelectBufferSize = 0x3FF0;

  explicit CGOpenGLView(QWidget* pParent = nullptr);
  ~CGOpenGLView() override;

  const char* pszGetError() const { return m_pszError; }
  void vSetError(int nCode);
  static const char* pszErrorText(int nCode);

  // Viewport, projection, identity model-view, lights, view transformation.
  void vSetup(int cx, int cy);
  // Clears, prepares, renders between a push and a pop of the model-view
  // matrix and waits for OpenGL to finish, into whatever context is current.
  void vFulRender();
  // Picking in window coordinates (y down); true when something was hit.
  bool bSelect(int left, int top, int right, int bottom, std::vector<CGOpenGLHit>& hits);
  // Reads the records of a selection buffer; a negative count (overflow)
  // takes the complete records that fit.
  static void vReadHits(const unsigned int* pBuffer, int nBufferSize, int nCount, std::vector<CGOpenGLHit>& hits);
  // Reads OpenGL errors until none is pending (or one repeats); true when any.
  static bool bGlErrors();

  // 1 prints the grabbed screen picture, 2 renders the page picture off screen.
  int nPrintMode = 2;
  bool bPicking = false;
  CString m_sVendor, m_sRenderer, m_sVersion, m_sExtensions;

 protected:
  virtual void vSetupLights() {}
  virtual bool SetupContext();
  virtual bool bSetViewport(int cx, int cy);
  void vSetProjection(double cx, double cy);
  void vSetProjectionFromClient();
  virtual bool bSetPerspective(double dAspect);
  virtual bool bSetViewTransform();
  virtual bool bSetupScene() { return true; }
  virtual bool bRenderScene() { return true; }
  // When the view is hidden behind a maximised sibling it draws nothing.
  virtual bool bIsHidden() const { return false; }

  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;

 private:
  static CString sGetGlString(unsigned int nName);
  const char* m_pszError;
};
