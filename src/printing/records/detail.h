// Page details: parts of the plan placed on the printed page, each showing a
// model rectangle at its own scale with its own display settings and layers
// (CRDetail), and the document detail (CRDocAsDetail) that shows the whole
// plan and, while it follows, mirrors the active plan view.
#pragma once

#include "geometry/rect.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "platform/object.h"
#include "platform/types.h"

class CVogDoc;

// Details store their display settings, layers and current layer.
inline constexpr int kVerDetailViews = 263;

class CRDetail : public CObject {
  DECLARE_SERIAL(CRDetail)

 public:
  // Empty: the file gives the rest (the scale is 50 until then).
  CRDetail() = default;
  // A new detail: the source rectangle copied and normalised, scale 50, the
  // display settings and layers copied, the given current layer.
  CRDetail(const CRect& rcPage, const CGRect& rcSource, const CRShowMode& showMode, const CRLayers& layers,
           int nCurrentLayer);
  CRDetail(const CRDetail&) = delete;
  CRDetail& operator=(const CRDetail&) = delete;

  // Moves the page rectangle so that its centre (integer halves) lies on the point.
  virtual void vCenterAt(const CPoint& pnt);
  virtual void vOffset(int dx, int dy);
  virtual CRShowMode* pGetShowMode() { return &m_ShowMode; }
  virtual CRLayers* pGetLayers() { return &m_Layers; }
  virtual int nGetCurrentLayer() { return m_nCurrentLayer; }
  virtual void vInvalidate() {}

  // The page rectangle (four 32-bit integers), the source rectangle, the
  // scale (a 32-bit integer below 326, then a real), and from 263 the display
  // settings, layers and current layer. A file below 263 gives the detail the
  // document's layers.
  void Serialize(CArchive& ar) override;

  CRect m_rcPage;    // page units of 0.1 mm, y up from the page's top-left corner
  CRect m_rcScreen;  // in the preview window; not stored
  CGRect m_rcSource;
  double m_dScale = 50.0;  // 1 : scale
  int m_nMenu = 332;
  int m_nSubMenu = 0;
  CRShowMode m_ShowMode;
  CRLayers m_Layers;
  int m_nCurrentLayer = 0;
};

class CRDocAsDetail : public CRDetail {
  DECLARE_SERIAL(CRDocAsDetail)

 public:
  // Following, sub-menu 1; the document it belongs to (the one it is stored
  // with, when none is given).
  explicit CRDocAsDetail(CVogDoc* pDoc = nullptr);

  // Adds the offset to the document's print offset.
  void vOffset(int dx, int dy) override;
  void vInvalidate() override { m_bFollowing = 1; }

  // The detail's record, then the following flag as a byte.
  void Serialize(CArchive& ar) override;

  CVogDoc* m_pDoc = nullptr;
  BYTE m_bFollowing = 1;
};
