// How the model reaches the project document.
//
// The project document (CVogDoc with its array accessors)
// is built in the document library, which sits above the model. That library
// implements a CRDocumentLink, a service of platform/service.h that the
// composition root installs, so that the object base, the selections, the
// references and CRIndex find the project's arrays without the model
// depending on it. Without a link there is no array. The model never asks
// for the current document: objects know their project (CRObject::pGetDoc)
// and its functions take the document from their caller.
#pragma once

#include "platform/service.h"

class CDocument;
class CObArray;

// The document arrays whose positions stored references and CRIndex hold.
enum class ERDocArray : int {
  walls,         // CVogDoc::pGetWallAr
  trusses,       // CVogDoc::pGetTrussAr
  mlines,        // CVogDoc::pGetMLineAr (dimension lines)
  texts,         // CVogDoc::pGetTextAr
  helpLines,     // CVogDoc::pGetHelpLineAr
  spaceLines,    // CVogDoc::pGetSpaceAr
  helpCircles,   // CVogDoc::pGetHelpCircleAr
  basicTrusses,  // CVogDoc::pGetBasicTrussAr
  braces,        // CVogDoc::pGetBraceAr
  openings,      // CVogDoc::pGetOpeningAr
  lines,         // the line array of an old file while its object section is read (CRLineAr)
  roofPlanes,    // the roof-plane array (CRRoofPlaneAr)
};

class CRDocumentLink {
 public:
  static constexpr const char* kServiceName = "model <- document";
  virtual ~CRDocumentLink() = default;
  // The document's array of that kind, null when it has none.
  virtual CObArray* pGetArray(CDocument* pDoc, ERDocArray eArray) const = 0;
};

// pDoc's array of that kind through the link; null without a link, a document or such an array.
CObArray* pGetDocArray(CDocument* pDoc, ERDocArray eArray);
