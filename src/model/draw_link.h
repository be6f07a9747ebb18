// What drawing, snapping and picking need of the layers above the model: the
// project document's display and snap settings, its line types and DXF layer
// name and the workstation's option flags (CRDrawLink, served by the document
// library), and the active plan view (CRDrawViewServices, served by the plan
// views). The composition root installs both.
//
// The current document itself comes through CRDocumentLink
// (model/document_link.h) and the document's settings through CRDocServices
// (util/host.h). Without the link there is no document setting and no option
// is on; without the views' services there is no active plan view.
#pragma once

#include "platform/service.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CDocument;
class CGRect;
class CGViewTransform;
class CRLayers;
class CRLayoutGrid;
class CRPickMode;
class CRSnapMode;

// One entry of the project's user line types (CRUserLineType): pattern type 0
// to 5 and its lengths in model units.
struct CRLineTypeValues {
  int nType = 0;
  DWORD nDash = 0;
  DWORD nGap = 0;
  DWORD nDot = 0;
};

class CRDrawLink {
 public:
  static constexpr const char* kServiceName = "drawing <- document";
  virtual ~CRDrawLink() = default;

  // Members of a project document; null when it has none.
  virtual CRSnapMode* pGetSnapMode(CDocument* pDoc) = 0;
  virtual CRPickMode* pGetPickMode(CDocument* pDoc) = 0;
  virtual CRLayoutGrid* pGetLayoutGrid(CDocument* pDoc) = 0;
  virtual CRLayers* pGetLayers(CDocument* pDoc) = 0;
  // The document's current DXF layer name (CVogDoc::vSetDxfLayer sets it).
  virtual CString sGetDxfLayerName(CDocument* pDoc) = 0;
  // Entry nIndex of the document's line-type table; false outside the table.
  virtual bool bGetLineType(CDocument* pDoc, int nIndex, CRLineTypeValues& values) = 0;

  // Option flag n (0 to 19) of the workstation (bGetOption).
  virtual bool bGetOption(int nOption) = 0;
};

class CRDrawViewServices {
 public:
  static constexpr const char* kServiceName = "drawing <- plan views";
  virtual ~CRDrawViewServices() = default;

  // The active plan view (pGetActiveVogView): its visible model rectangle
  // (window rectangle through a client device context and the view's
  // transformation); false when there is no active plan view.
  virtual bool bGetActiveViewRect(CGRect& rect) = 0;
  // The main frame's current drawing transformation; null when there is none.
  virtual const CGViewTransform* pGetFrameTransform() = 0;
};

// The same questions with the answers of "no link, no document, no view".
CRSnapMode* pGetDocSnapMode(CDocument* pDoc);
CRPickMode* pGetDocPickMode(CDocument* pDoc);
CRLayoutGrid* pGetDocLayoutGrid(CDocument* pDoc);
CRLayers* pGetDocLayers(CDocument* pDoc);
CString sGetDocDxfLayerName(CDocument* pDoc);
bool bGetDocLineType(CDocument* pDoc, int nIndex, CRLineTypeValues& values);
bool bGetOptionFlag(int nOption);
bool bGetActiveViewRect(CGRect& rect);
const CGViewTransform* pGetFrameTransform();
// The numbered setting (0, 1): the folder of "DXF2.INI" and "DXF.INI", ending with a separator or empty.
CString sGetDxfSettingsFolder();
