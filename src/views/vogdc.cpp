/*
 * Keeps a painter open on a view's client image for the life of a context object, with XOR drawing
 * as a layer on top.
 */
#include "views/vogdc.h"

#include <QPainter>

#include "platform/dc_record.h"
#include "platform/qt/qpainter_dc.h"
#include "views/vogview.h"

CVogDC::CVogDC() : CVogDC(pGetActiveVogView()) {}

CVogDC::CVogDC(CVogView* pView) : m_pView(pView) {
  if (!m_pView) {
    m_pDC = std::make_unique<CNullDC>();
    return;
  }
  QImage& image = m_pView->vBeginClientDraw();
  m_pPainter = std::make_unique<QPainter>(&image);
  m_pDC = std::make_unique<CQPainterDC>(*m_pPainter);
  m_pView->OnPrepareDC(*m_pDC);
}

CVogDC::~CVogDC() {
  // The context draws through the painter and the painter on the view's image, so they end in that
  // order before the view finishes the drawing.
  m_pDC.reset();
  m_pPainter.reset();
  if (m_pView) m_pView->vEndClientDraw();
}

CDC& CVogDC::dc() { return *m_pDC; }

CREraseDC::CREraseDC() : CVogDC() { vBegin(); }

CREraseDC::CREraseDC(CVogView* pView) : CVogDC(pView) { vBegin(); }

void CREraseDC::vBegin() {
  m_nOldRop = dc().SetROP2(R2_XORPEN);
  m_oldPen = dc().SelectObject(m_pen);
}

// Runs before the base destructor, while the context still exists.
CREraseDC::~CREraseDC() {
  dc().SelectObject(m_oldPen);
  dc().SetROP2(m_nOldRop);
}
