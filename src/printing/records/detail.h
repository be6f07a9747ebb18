// Page details: parts of the plan placed on the printed page, each showing a
// model rectangle at its own scale with its own display settings and layers
// (CRDetail), and the document detail (CRDocAsDetail) that shows the whole
// plan and, while it follows, mirrors the active plan view.
#pragma once

#include <vector>

#include "geometry/rect.h"
#include "model/command_ids.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "platform/object.h"
#include "platform/types.h"

class CDC;
class CRDetail;
class CRDrawContext;
class CVogDoc;
struct CRDrawView;

// The plan view draws a detail's part of the plan: the detail asks it
// through this, installed by the program.
class CRDetailPlanServices {
 public:
  static constexpr const char* kServiceName = "page details <- plan view";
  virtual ~CRDetailPlanServices() = default;
  // The detail on the page of the plan view the context draws for.
  virtual void vDrawDetail(CRDetail& detail, CDC& dc, const CRDrawView& view) = 0;
  // Where the plan of the document's plan view lies on its printed page
  // (page units, top above bottom); false without a plan view.
  virtual bool bGetPlanPageRect(CVogDoc& /*doc*/, CRect& /*rect*/) { return false; }
};

// The dialogs of a detail's context menu, shown by the program: the scale,
// the display-settings page and the layer sheet. Without them the detail
// keeps what it has (each answers false, as Cancel does).
class CRDetailDialogServices {
 public:
  static constexpr const char* kServiceName = "page details <- detail dialogs";
  virtual ~CRDetailDialogServices() = default;
  // The scale dialog (1 to 10000): the scale in and, on OK, out.
  virtual bool bAskScale(double& dScale) = 0;
  // The display-settings page on the settings, captioned with the menu text
  // of the detail's display-settings command; on OK the page's values are in
  // them (the level item too) and bChanged tells whether any of the page's
  // own items differed.
  virtual bool bEditShowMode(CVogDoc& doc, CRShowMode& showMode, bool& bChanged) = 0;
  // The layer sheet on the table, with the current layer and the switch of
  // the display item that shows every layer in and, on OK, out.
  virtual bool bEditLayers(CVogDoc& doc, CRLayers& layers, int& nCurrentLayer, bool& bAllLayers) = 0;
};

// A detail's context menu: sub-menu 0 for a detail, 1 for the document detail.
inline constexpr UINT kDetailMenu = 332;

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

  // Draws the detail on the printed page of the context's plan view.
  virtual void vDraw(CDC* pDC, CRDrawContext* pCtx);
  // Moves the page rectangle so that its centre (integer halves) lies on the point.
  virtual void vCenterAt(const CPoint& pnt);
  virtual void vOffset(int dx, int dy);
  virtual CRShowMode* pGetShowMode() { return &m_ShowMode; }
  virtual CRLayers* pGetLayers() { return &m_Layers; }
  virtual int nGetCurrentLayer() { return m_nCurrentLayer; }
  virtual void vInvalidate() {}
  // The rectangle the detail takes on the page: its source at its scale
  // (10 page units per millimetre), centred on the page rectangle's centre;
  // top above bottom.
  virtual CRect vGetScaledRect();
  // Where the detail was last drawn in the preview window.
  virtual CRect vGetScreenRect() const { return m_rcScreen; }
  // The scale asked (1 to 10000); true on OK with the new scale stored.
  virtual bool bScaleDlg(CVogDoc& doc);
  // The display settings edited on the detail's display-settings page
  // (captioned with the menu's text of the command); true on OK. The level
  // item takes the page's value, and when anything changed while derived
  // data are kept up to date, the project brings them up to date.
  virtual bool bShowModeDlg(CVogDoc& doc);
  // The detail's layers edited in the layer sheet, preset with its current
  // layer and its show-all-layers display item; true on OK.
  virtual bool bLayersDlg(CVogDoc& doc);
  // The detail's context menu, its commands in order: the layer command
  // goes when the project does not use layers.
  virtual void vFillMenu(CVogDoc& doc, std::vector<UINT>& commands);
  // The document's layer table changed: the layers it no longer holds leave
  // the detail's table (a current one among them becomes nReplacement), and
  // every layer of the document is set with its name and the detail's own
  // visibility, or the document's for a layer new to the detail.
  void vSyncLayers(const CRLayers& layers, int nReplacement);

  // The page rectangle (four 32-bit integers), the source rectangle, the
  // scale (a 32-bit integer below 326, then a real), and from 263 the display
  // settings, layers and current layer. A file below 263 gives the detail the
  // document's layers.
  void Serialize(CArchive& ar) override;

  CRect m_rcPage;    // page units of 0.1 mm, y up from the page's top-left corner
  CRect m_rcScreen;  // in the preview window; not stored
  CGRect m_rcSource;
  double m_dScale = 50.0;  // 1 : scale
  int m_nMenu = kDetailMenu;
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
  // The plan's drawing as the plan view prints it, on its page.
  CRect vGetScaledRect() override;
  // While following: the display settings and current layer of the
  // document's window, and the document's layer table, taken anew each time.
  CRShowMode* pGetShowMode() override;
  CRLayers* pGetLayers() override;
  int nGetCurrentLayer() override;
  void vInvalidate() override { m_bFollowing = 1; }
  // The base's dialogs; OK ends following.
  bool bShowModeDlg(CVogDoc& doc) override;
  bool bLayersDlg(CVogDoc& doc) override;
  // While following the follow command is not offered; delete never is.
  void vFillMenu(CVogDoc& doc, std::vector<UINT>& commands) override;

  // The detail's record, then the following flag as a byte.
  void Serialize(CArchive& ar) override;

  CVogDoc* m_pDoc = nullptr;
  BYTE m_bFollowing = 1;
};
