// How the libraries below the document reach it: the model's document and
// drawing links and the shared helpers' document services, which the
// composition root installs.
#pragma once

#include "model/document_link.h"
#include "model/draw_link.h"
#include "util/host.h"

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

// The project's arrays that stored references and CRIndex hold positions in.
class CRVogDocLink : public CRDocumentLink {
 public:
  CObArray* pGetArray(CDocument* pDocument, ERDocArray eArray) const override;
};

// The project document as the shared helpers reach it; every question names
// the project it is about.
class CRVogDocServices : public CRDocServices {
 public:
  CString sGetProjectDir(CDocument* pDoc) override;
  CString sGetProjectName(CDocument* pDoc) override;
  short nGetCommonShort(const CDocument* pDoc, int n) override;
  int nGetDesignCode(const CDocument* pDoc) override;
  int nGetLoadUnit(CDocument* pDoc) override;
  CString sGetSiteFile(BOOL bSecond) override;
  CString sGetCodeName(int nCode) override;
  void vGetSettingString(int nType, int nNumber, CString& sValue) override;
  void vSetSettingString(int nType, int nNumber, const CString& sValue) override;
};
