// How the libraries below the document reach it: the model's document and
// drawing links and the shared helpers' document services, installed by
// vInstallDocument from the composition root.
#pragma once

#include "model/draw_link.h"

// The drawing link's answers, which come from the project document and the
// workstation's option flags; the active plan view's come from the plan views
// (CRDrawViewServices).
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
};

// Installs the document's links and services and its record factories.
// Idempotent; keeps a drawing link installed before.
void vInstallDocument();
