// The skip guard of the document's draw passes: objects whose deletion flag is
// set are left out of every pass. The plan view sets it on the selection for
// the time of a paint, so that the selection is drawn once, last.
#pragma once

#include "document/doc_state.h"
#include "geometry/point.h"

class CObArray;

class CRSkipDrawGuard {
 public:
  // Sets the flag of every object of the array (none without an array).
  explicit CRSkipDrawGuard(CObArray* pArray);
  // Clears the flags again, also when the scope ends through an exception.
  ~CRSkipDrawGuard() { vRestore(); }
  CRSkipDrawGuard(const CRSkipDrawGuard&) = delete;
  CRSkipDrawGuard& operator=(const CRSkipDrawGuard&) = delete;
  void vRestore();

 private:
  CObArray* m_pArray;
};

// A part of the project document (document/vogdoc.h): the draw passes of the plan. The bodies are in
// document/draw_passes.cpp.
class CDocDrawPasses : public virtual CDocState {
 public:
  // Draw passes: each asks the objects of one collection to draw themselves
  // when the display item governing it is on; objects whose deletion flag is
  // set are left out. The plan view calls them in its fixed order.
  void vDrawMLineArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTextArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawBraceArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawCassetteArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Planes with item 7 or 12; roof planes always.
  void vDrawPlanes(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Per object: item 50 for module lines, 62 for 3-D drawing objects, 44 for the rest.
  void vDrawObList(CRDrawingObList& list, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawDrawObjs(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawDrawObjs2(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawAllDrawObjs(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawSelection(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Every page detail, in list order, on a printed page (the page's context).
  void vDrawDetails(CDC* pDC, CRDrawContext* pCtx, short nMode);
  // Passes: kPassAll or EHelpGeometryPass.
  void vDrawHelpGeometry(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawMLines(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTexts(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawWalls(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // kTrussPassMetalWork draws the metal works of designed trusses instead of the trusses.
  void vDrawTrussArray(CObArray* pTrusses, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTrusses(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawBraces(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawOpenings(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawCassettes(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawLowerLoadAreas(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawUpperLoadAreas(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawGroupmarks(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Background objects and background dimension lines, in the background colours.
  void vDrawBackground(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTrussExtras(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTimeCase(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // The elevations of the joist trusses (main type 8) among the trusses,
  // one per mark, in the order of their design names (digit runs compared as
  // numbers of three digits), stacked downwards from 700 below the base
  // point, 200 apart. Sorts the array in place and drops repeated marks.
  void vDrawTrussElevations(CDC* pDC, CRDrawContext* pCtx, short nMode, CObArray& trusses, const CGPoint& base);

 protected:
  CDocDrawPasses() = default;
  ~CDocDrawPasses() = default;
};
