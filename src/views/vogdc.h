// Device contexts on the active plan view outside a paint: commands, inputs
// and drag handlers draw rubber bands and marks with them in model
// coordinates, exactly as the paint does. Both live for one drawing step only.
//
// CVogDC is the plain context: it belongs to the active view and is prepared
// with its mapping. CREraseDC draws with a white pen in the XOR operation, so
// that drawing the same figure a second time restores the picture exactly.
// What they draw shows when the context ends.
#pragma once

#include <memory>

#include "platform/dc.h"

class QPainter;
class CQPainterDC;
class CVogView;

class CVogDC {
 public:
  // On the active plan view; without one the context draws nowhere.
  CVogDC();
  explicit CVogDC(CVogView* pView);
  virtual ~CVogDC();
  CVogDC(const CVogDC&) = delete;
  CVogDC& operator=(const CVogDC&) = delete;

  CDC& dc();
  CVogView* pGetView() const { return m_pView; }

 private:
  CVogView* m_pView;
  std::unique_ptr<QPainter> m_pPainter;
  std::unique_ptr<CDC> m_pDC;
};

class CREraseDC : public CVogDC {
 public:
  CREraseDC();
  explicit CREraseDC(CVogView* pView);
  ~CREraseDC() override;

 private:
  void vBegin();
  CPen m_pen{PS_SOLID, 1, RGB(255, 255, 255)};
  int m_nOldRop = R2_COPYPEN;
  CPen m_oldPen;
};
