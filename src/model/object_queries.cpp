/*
 * Works through arrays and lists of objects: joining and deleting consume the container until it
 * is empty, while the layer filter leaves its input alone and appends to a second array.
 */
#include "model/object_queries.h"

#include "model/layers.h"
#include "model/obarray.h"
#include "model/object.h"
#include "platform/collections.h"

void vJoinAll(CObArray& objects) {
  while (!objects.IsEmpty()) {
    auto* pFirst = static_cast<CRObject*>(objects.GetAt(0));
    objects.RemoveAt(0);
    if (!pFirst) continue;
    CObArray neighbours;
    // Collected before vJoin runs, so that the later steps work with the neighbours found before
    // joining.
    pFirst->vGetNeighbours(neighbours);
    pFirst->vJoin();
    pFirst->vRemoveNeighbours(neighbours);
    for (int i = 0; i < neighbours.GetSize(); ++i) {
      const int nAt = nFindPtr(objects, neighbours.GetAt(i));
      if (nAt >= 0) objects.RemoveAt(nAt);
    }
  }
}

void vDeleteListObjects(CObList& objects) {
  while (!objects.IsEmpty()) delete objects.RemoveHead();
}

void vCollectVisible(const CRLayerFilter& filter, const CObArray& objects, CObArray& out) {
  for (int i = 0; i < objects.GetSize(); ++i) {
    const auto* pObj = dynamic_cast<const CRObject*>(objects.GetAt(i));
    if (!pObj) continue;
    const int nLayer = pObj->nGetLayer();
    // The null test comes first and guards both later uses of pLayers.
    const bool bShown = !filter.pLayers || filter.pLayers->bIsVisible(nLayer, filter.nCurrentLayer) ||
                        (filter.bAllNormalLayers && !filter.pLayers->bIsBackground(nLayer));
    if (bShown) out.Add(objects.GetAt(i));
  }
}
