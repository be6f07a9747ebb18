// What the 3-D view asks of the subsystems above it or not built yet, one
// interface per providing subsystem, installed by the composition root.
// Without one the view does without it, as each entry says.
#pragma once

#include <QRect>
#include <vector>

#include "opengl/pick.h"
#include "platform/service.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;
class QPainter;

// Trusses in 3-D. Without them a pick finds no truss.
class CR3DViewTrussServices {
 public:
  static constexpr const char* kServiceName = "3-D view <- trusses in 3-D";
  virtual ~CR3DViewTrussServices() = default;
  // The truss whose member a pick hit; null when none.
  virtual CRTruss* pTrussOfMember(CVogDoc* pDoc, CRTriangleKey pMember) = 0;
};

// The trusses' drawings. Without them a double click opens nothing.
class CR3DViewDrawingServices {
 public:
  static constexpr const char* kServiceName = "3-D view <- truss drawings";
  virtual ~CR3DViewDrawingServices() = default;
  // The truss's PDF drawing in the document's drawing folder, empty when it
  // has none (CRTruss::sGetPdfPath).
  virtual CString sGetTrussPdfPath(CRTruss& truss, CVogDoc* pDoc) = 0;
};

// The printing's frame templates and PDF names. Without them a printout is
// the picture over the whole page and no PDF copy is made.
class CR3DViewPrintServices {
 public:
  static constexpr const char* kServiceName = "3-D view <- printing";
  virtual ~CR3DViewPrintServices() = default;
  // The page frame of the printout run over a page: draws the frame in the
  // pass (0 before, 1 after the pictures) and gives the picture boxes in
  // device units; none means the whole page.
  virtual void vPageFrame(CVogDoc* pDoc, QPainter& painter, const QRect& page, int nPass,
                          std::vector<QRect>& boxes) = 0;
  // The file of the printout's PDF copy; empty when none is to be made.
  virtual CString sPdfFileName(CVogDoc* pDoc) = 0;
};

// The status bar's object-information pane. Without it hovering shows nothing there.
class CR3DViewInfoServices {
 public:
  static constexpr const char* kServiceName = "3-D view <- object-info pane";
  virtual ~CR3DViewInfoServices() = default;
  // The object information of a truss (none clears it), with the info
  // settings' text (CMainFrame::vShowObjectInfo).
  virtual void vShowObjectInfo(CRTruss* pTruss) = 0;
};

// The plan windows of the shell. Without them the 3-D window cannot switch
// back to a plan window.
class CR3DFramePlanServices {
 public:
  static constexpr const char* kServiceName = "3-D window <- plan windows";
  virtual ~CR3DFramePlanServices() = default;
  // The document's first plan window is activated and brought to the top;
  // without one a new plan window is made, its extents computed and fitted.
  virtual void vShowPlanView(CVogDoc& doc) = 0;
};
