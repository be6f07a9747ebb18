// CRAreaView: the button of the truss-placement dialogs that shows a small map
// of the plan: the roof surfaces as outlines, and the roof area being worked
// on filled grey. The map fits the active plan view's drawing extents into the
// button; without an active plan view the button is drawn as any button.
#pragma once

#include <QPushButton>
#include <vector>

#include "geometry/point_array.h"
#include "platform/types.h"
#include "widgets/fit_transform.h"

class CVogDoc;

class CRAreaView : public QPushButton {
  Q_OBJECT

 public:
  // Maps the project of the dialog that shows it (null: nothing to map).
  explicit CRAreaView(CVogDoc* pDoc, QWidget* pParent = nullptr);

  // The outline of the roof area being worked on while its truss-placement
  // dialog is open; null otherwise. Process-wide. (The roof areas' CRTrussArea
  // will designate itself here.)
  static void vSetTrussArea(const CGPointArray* pOutline);
  static const CGPointArray* pGetTrussArea();

  // What the map shows in a client rectangle: each roof surface as a closed
  // pixel polyline with its colour-table entry, then the truss area's pixel
  // polygon (empty when none). False, and nothing, without a document or an
  // active plan view.
  struct CPlan {
    struct CSurface {
      std::vector<QPoint> points;
      int nColour = 3;
    };
    std::vector<CSurface> surfaces;
    std::vector<QPoint> trussArea;
  };
  bool bMakePlan(const CRect& client, CPlan& plan);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  CVogDoc* m_pDoc;
  CGFitTransform m_fit;
};
