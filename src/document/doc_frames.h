// The document's windows as the document reaches them. Every window that
// shows a project has a list form (the object tree beside the view) that must
// learn about changed, removed, selected and replaced objects, and the active
// plan view holds the drawing's extents and display settings.
//
// The windows belong to the application shell, whose CRDocFrameLink the
// program's root installs (a service of platform/service.h); without one the
// document has no windows, and the notifications below reach nobody.
#pragma once

#include "document/doc_state.h"

#include <memory>
#include <vector>

#include "geometry/rect.h"
#include "platform/service.h"

class CObArray;
class CObject;
class CRAutoScale;
class CVogDoc;
struct CRDrawView;

// One document window (CVogChildFrame): its list form's operations.
class CRDocFrame {
 public:
  virtual ~CRDocFrame() = default;
  virtual CVogDoc* pGetDocument() = 0;
  virtual void vSelectInList(const CObArray& objects) = 0;
  // The object's item is (re)inserted under its parent or renamed.
  virtual void vUpdateInList(CObject* pObject) = 0;
  virtual void vRemoveFromList(CObject* pObject) = 0;
  // Every item of the whole tree, depth first, has old object i replaced by new object i.
  virtual void vReplaceInList(const CObArray& oldObjects, const CObArray& newObjects) = 0;
  // A plan window's view takes the drawing factor and refits at its next
  // paint; other windows ignore it.
  virtual void vSetDrawScale(double dFactor) = 0;
};
using CRDocFrameList = std::vector<std::unique_ptr<CRDocFrame>>;

class CRDocFrameLink {
 public:
  static constexpr const char* kServiceName = "document <- windows";
  virtual ~CRDocFrameLink() = default;
  // Every document window of the program, in the application's frame order.
  virtual void vGetFrames(CRDocFrameList& frames) = 0;
  // The active plan view: its document (null without an active plan view).
  virtual CVogDoc* pGetActivePlanDocument() = 0;
  // The active plan view computes the drawing's extents; false without one.
  virtual bool bComputeActiveExtents(CGRect& extents) = 0;
  // Display item n of the active plan view: its value, -1 without an active plan view.
  virtual int nGetActiveViewItem(int nItem) = 0;
  // Display item n of the active plan view switched to the opposite, and the
  // view redrawn at once; false without an active plan view.
  virtual bool bToggleActiveViewItem(int nItem) = 0;
  // What a drawing pass for the active plan view draws with (its
  // transformation, display settings, layers); false without an active plan view.
  virtual bool bGetActiveDrawView(CRDrawView& view) = 0;
  // The application's list of drawing scales (CRAppGlobals).
  virtual const CRAutoScale* pGetScaleList() = 0;
  // The display settings (a CRShowMode) and the current layer of the
  // document's first window; both null without one.
  virtual void vGetFrameSettings(CVogDoc& doc, CObject** ppShowMode, int** ppLayer) = 0;
  // Whether the document's first plan view shows a display item; false without one.
  virtual bool bFirstViewShows(CVogDoc& doc, int nItem) = 0;
  // All views of the document take its changes.
  virtual void vUpdateAllViews(CVogDoc& doc) = 0;
  // The list forms of the document's windows are built anew from the objects
  // they list once the running command is over (after a recalculation added
  // trusses or changed quantities); safe to ask for at any time, undo steps
  // included, since nothing is read before the event loop takes over.
  virtual void vRefreshListCounts(CVogDoc&) {}
};

// No windows at all. Stand-ins of tests and tools without windows derive
// from it and answer what they need.
class CRNoDocFrames : public CRDocFrameLink {
 public:
  void vGetFrames(CRDocFrameList&) override {}
  CVogDoc* pGetActivePlanDocument() override { return nullptr; }
  bool bComputeActiveExtents(CGRect&) override { return false; }
  int nGetActiveViewItem(int) override { return -1; }
  bool bToggleActiveViewItem(int) override { return false; }
  bool bGetActiveDrawView(CRDrawView&) override { return false; }
  const CRAutoScale* pGetScaleList() override { return nullptr; }
  void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
    *ppShowMode = nullptr;
    *ppLayer = nullptr;
  }
  bool bFirstViewShows(CVogDoc&, int) override { return false; }
  void vUpdateAllViews(CVogDoc&) override {}
};

// The display settings and current layer of the document's first window
// (both null without a window link or a window).
void vGetDocFrameSettings(CVogDoc& doc, CObject** ppShowMode, int** ppLayer);
// The current layer of the document's first window, the layer new objects go
// on; 0 without a window.
int nGetDocFrameLayer(CVogDoc& doc);

// Sets the C library's numeric locale to "C" when its decimal point is no
// longer the one saved before an export that may have switched it.
void vResetDecimalPoint(const char* pszSavedDecimalPoint);

// A part of the project document (document/vogdoc.h): the windows and list forms that show the document, extents,
// scales, and the window commands with their menu states. The bodies are in document/doc_frames.cpp.
class CDocFrames : public virtual CDocState {
 public:
  // ---- Windows and list forms (through the shell's CRDocFrameLink,
  // document/doc_frames.h; without it the document has no windows).
  // Each reaches the list form of every window that shows this document.
  void vUpdateInLists(CObject* pObject);
  void vRemoveFromLists(CObject* pObject);
  void vSelectInLists(const CObArray& objects);
  // Old object i becomes new object i in every item; a null or already
  // listed new object drops the old one from the item.
  void vReplaceInLists(const CObArray& oldObjects, const CObArray& newObjects);
  int nCountFrames();
  CGRect rcGetExtents() const { return m_Extents; }
  // The active plan view of this document computes the drawing's extents
  // into m_Extents; 0 and nothing changes without one.
  int vUpdateExtents();
  // Command 33355: the active plan view shows or hides the background.
  void OnToggleBackground();
  // Update of command 33355: enabled with background objects; checked while
  // the active plan view shows the background.
  bool OnUpdateShowBackground(bool& bChecked);
  // Update of commands 984 and 986: enabled while user sign-in is on.
  bool OnUpdateUsersCommand() const;
  // Update of command 994: enabled when simple mail is available.
  bool OnUpdateMail() const;

  // ---- Drawing scales of printouts and plan views (the print record's
  // values, through the print record's document services).
  // The fixed scale, or with the automatic switch on the first scale of the
  // application's list at which the extents fit on the page (then stored as found).
  double dGetPrintScale(double dFactor, const CGRect& extents, const CRect& page);
  // Every plan view of the document takes 10 / the fixed scale as its drawing factor.
  void vApplyDrawScale();
  // The same after the print set-up's scale changed (the printing preferences).
  void vApplyPrintScale() { vApplyDrawScale(); }

 protected:
  CDocFrames() = default;
  ~CDocFrames() = default;
};
