#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): the object collections and lists: selection, drawing lists,
// details, deleting, layers and background objects. The bodies are in document/object_sets.cpp.
class CDocObjectSets : public virtual CDocState {
 public:
  // ---- Object lists and queries.
  // Keeps the new selection array, deleting the old one (not its objects).
  void vSetSelection(CRSelAr* pSelection);
  void vRemoveDrawObj(CObject* pObj);
  void vAddBackgroundObj(CObject* pObj);
  // m_DrawObjs, then m_DrawObjs2, in list order.
  void vGetDrawObjs(CObArray& objects) const;
  void vAddDetail(CRDetail* pDetail);
  void vDeleteDetails();
  void vRemoveDetail(CRDetail* pDetail);
  // The first detail whose rectangle on the page, normalised, holds the page
  // point (left and top edges inside, right and bottom edges outside); null
  // when none does.
  CRDetail* pFindDetailAt(const CPoint& pnt);
  void vSetPlmOrder(const CStringArray& first, const CStringArray& second, bool bSecondPair);
  void vGetPlmOrder(CStringArray& first, CStringArray& second, bool bSecondPair) const;

  // ---- Object sets: deleting, layers and background objects.
  // Deletes those of the objects that agree (bCanDelete), that the current
  // command lets go, and that are not being deleted already; each once.
  void vDeleteObjects(const CObArray& objects);
  // The window's layer test: the object's layer is shown in the active
  // window of this document (its current layer, display item 26 and the layer
  // table); a group passes when one of its members passes. Without a window
  // every object passes.
  bool bPassesLayerTest(CObject* pObj);
  // The selection becomes every object the active plan view shows, by its
  // display settings and the window's layer test.
  void vSelectAll();
  // The selection becomes the shown trusses and all basic trusses.
  void vSelectAllTrusses();
  bool bHasBackground() const;
  bool OnUpdateBackground() const { return bHasBackground(); }
  void vAddBackgroundDim(CObject* pMLine);
  bool bRemoveBackgroundGroup(CObject* pGroup);
  void vDeleteOnRemovedLayers(const CArray<int>& removedLayers);
  void vMoveToBackground(const CObArray& objects);
  // Command 33353: the visible background objects become the selection.
  void OnSelectBackground();
  // Command 33354: the visible background objects and their layers go.
  void OnDeleteBackground();
  int nCountOnLayer(int nLayer);
  void vGetAllObjects(CObArray& objects);
  bool bIsEmpty();
  bool bIsOnTop(CObject* pObj);
  bool bIsAtBottom(CObject* pObj);
  void vAddLoadArea(CObject* pLoadArea);
  void vRemoveLoadArea(CObject* pLoadArea);

 protected:
  CDocObjectSets() = default;
  ~CDocObjectSets() = default;
};
