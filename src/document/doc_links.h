// How the libraries below the document reach it: the model's document and
// drawing links and the shared helpers' document services, installed by
// vInstallDocument from the composition root.
#pragma once

#include "model/draw_link.h"

// The drawing link's answers that come from the project document. The
// workstation's option flags and the active plan view belong to the
// application shell, which installs a link derived from this one.
class CRDocDrawLink : public CRDrawLink {
 public:
  CRSnapMode* pGetSnapMode(CDocument* pDoc) override;
  CRPickMode* pGetPickMode(CDocument* pDoc) override;
  CRLayoutGrid* pGetLayoutGrid(CDocument* pDoc) override;
  CRLayers* pGetLayers(CDocument* pDoc) override;
  CString sGetDxfLayerName(CDocument* pDoc) override;
  // The user line types belong to the annotation library; until it answers
  // through its CRLineTypeAr, no entry is found.
  bool bGetLineType(CDocument* pDoc, int nIndex, CRLineTypeValues& values) override;
  bool bGetOption(int nOption) override;
  bool bGetActiveViewRect(CGRect& rect) override;
  const CGViewTransform* pGetFrameTransform() override;
};

// Installs the document's links and services and its record factories.
// Idempotent; keeps a drawing link a plan view installed.
void vInstallDocument();
