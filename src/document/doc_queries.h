#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): small keepers and queries of the project's values. The bodies are
// in document/doc_queries.cpp.
class CDocQueries : public virtual CDocState {
 public:
  // ---- Small keepers and queries.
  // List n of the three lists of real numbers, created empty up to n; null for a negative n.
  CRDoubleAr* pGetDblList1(int n);
  CRDoubleAr* pGetDblList2(int n);
  CRDoubleAr* pGetDblList3(int n);
  // Element 6 of list 57 of the third lists; CInvalidArgException when it holds fewer than seven.
  double dGetJoistValue();
  void vSetJoistValue(double dValue);
  // Both save-as keys from the program INI's "SaveInVersion".
  void vUpdateSaveInVersion();
  // The entries of a point selection; 0 for an object selection.
  short nGetPickedPointCount() const;
  bool bIsFloorMode() const;
  bool bLockPrinting() const;
  // Dash, gap and dot of user line type n; left as they were for an invalid n.
  void vGetLineTypeValues(int nIndex, double& d1, double& d2, double& d3);
  // The kept preview picture of a preview-only read, handed over (the member is emptied).
  HPREVIEW hTakePreview(int bSecond);
  // Appended: the walls, trusses or roof planes on the truss's layer; all of
  // them when common setting 164 (walls, trusses) or 161 (roof planes) is on.
  void vGetWallsForTruss(CObject* pTruss, CObArray& walls);
  void vGetTrussesForTruss(CObject* pTruss, CObArray& trusses);
  void vGetRoofPlanesForTruss(CObject* pTruss, CObArray& planes);
  // Appended: the selected trusses, or (with bAll or no selection) all trusses
  // the window shows; then those without an exchange file go.
  void vCollectTrussesWithKbi(CObArray& trusses, bool bAll);

 protected:
  CDocQueries() = default;
  ~CDocQueries() = default;
};
