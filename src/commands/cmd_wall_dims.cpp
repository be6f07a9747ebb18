/*
 * Makes dimension lines for walls in a single run, without asking for input. The walls are
 * collected, split into chains and turned into lines before the project is touched; only when
 * there are lines does the undo point follow, and then they are added.
 */
#include "commands/cmd_wall_dims.h"

#include <memory>
#include <vector>

#include "annotation/mline.h"
#include "annotation/wall_dims.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/draw_utils.h"
#include "walls/wall.h"

int nDimensionWalls(CVogDoc& doc) {
  CObArray walls;
  if (doc.m_pSelection)
    for (int i = 0; i < doc.m_pSelection->GetSize(); ++i)
      if (CObject* p = doc.m_pSelection->GetAt(i); nGetClassCode(p) == kClassWall) walls.Add(p);
  // This also applies when objects are selected but none is a wall: with three texts selected, the
  // outer walls are dimensioned.
  if (walls.GetSize() == 0)
    if (CRWallAr* pAll = doc.pGetWallAr())
      for (int i = 0; i < pAll->GetSize(); ++i)
        if (auto* p = dynamic_cast<CRWall*>(pAll->GetAt(i)); p && p->bIsOuterWall() && doc.bPassesLayerTest(p))
          walls.Add(p);
  std::vector<CObArray*> chains;
  vSplitWallChains(walls, chains);
  CObArray made;
  for (CObArray* pChain : chains) {
    vCreateWallDimLines(doc, *pChain, made);
    // The chain arrays belong to this function; deleting one leaves the walls it points to alone.
    delete pChain;
  }
  // Leaving here keeps the undo list and the selection as they were when no line came out.
  if (made.GetSize() == 0) return 0;
  vAddDocUndo(&doc, ID_WALL_DIMENSIONS, 0);
  const int nLayer = nActiveLayer();
  for (CObject* p : made) {
    auto* pLine = static_cast<CRMLine*>(p);
    pLine->vSetLayer(nLayer);
    pLine->vAdd(&doc);
  }
  if (doc.m_pSelection) doc.m_pSelection->vDeselectAll();
  doc.vSetChanged();
  doc.vUpdateExtents();
  vRefreshDocViews(&doc);
  GetCommandHost().vSelectInLists(&doc);
  return made.GetSize();
}

void vAddWallDimCommand(CRCommandTable& table) {
  table.vAdd(
      ID_WALL_DIMENSIONS,
      [](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetCommandDoc()) nDimensionWalls(*pDoc);
      },
      &bHasCommandDoc);
}
