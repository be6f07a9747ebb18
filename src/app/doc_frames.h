// The shell's answers to the document about its windows: the child frames
// that show a document (their list forms and plan views), the active plan
// view's extents, display items and drawing state, the first window's display
// settings and the application's drawing scales. The program's composition
// root installs it.
#pragma once

#include "document/doc_frames.h"

class CRAppFrameLink : public CRDocFrameLink {
 public:
  void vGetFrames(CRDocFrameList& frames) override;
  CVogDoc* pGetActivePlanDocument() override;
  bool bComputeActiveExtents(CGRect& extents) override;
  int nGetActiveViewItem(int nItem) override;
  bool bToggleActiveViewItem(int nItem) override;
  bool bGetActiveDrawView(CRDrawView& view) override;
  const CRAutoScale* pGetScaleList() override;
  void vGetFrameSettings(CVogDoc& doc, CObject** ppShowMode, int** ppLayer) override;
  bool bFirstViewShows(CVogDoc& doc, int nItem) override;
  void vUpdateAllViews(CVogDoc& doc) override;
  void vRefreshListCounts(CVogDoc& doc) override;
};

// Every view of the document takes the document's changes: the plan views
// at once, the list forms (their items and design states) once the event
// loop takes over again.
void vUpdateAllViews(CVogDoc& doc);
// Only the plan views of the document draw it anew (a selection made in a
// list, which the lists already show).
void vUpdatePlanViews(CVogDoc& doc);
