// Small operations on lists of model objects: joining objects with their
// neighbours, deleting what a list holds, and keeping the objects a layer
// filter shows.
#pragma once

class CObArray;
class CObList;
class CRLayers;

// Joins every object of the array with its neighbours. An object's
// neighbours are joined through it, so they are taken off the array and never
// visited after it. The array is left empty.
void vJoinAll(CObArray& objects);
// Deletes every object the list holds (null entries skipped) and empties it.
void vDeleteListObjects(CObList& objects);

// The layer filter of a window: its current layer, whether it shows every
// normal layer, and the project's layer table.
struct CRLayerFilter {
  int nCurrentLayer = 0;
  bool bAllNormalLayers = false;
  const CRLayers* pLayers = nullptr;
};
// Appends to out every non-null object of the array whose layer the filter
// shows: a layer visible for the current layer; with the all-normal switch,
// every object not on a background layer as well. Without a layer table every
// object passes.
void vCollectVisible(const CRLayerFilter& filter, const CObArray& objects, CObArray& out);
