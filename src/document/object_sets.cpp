// The document's object lists and the services on whole sets of its objects:
// deleting, selecting, layers and the background collections.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "model/object.h"
#include "model/show_mode.h"
#include "platform/paths.h"

namespace {

// Null for a null pointer and for an object that is no CRObject, so one test of the result covers
// both.
CRObject* pObj(CObject* p) { return dynamic_cast<CRObject*>(p); }

// Without the group service the array stays as passed in, so a group then looks empty: it fails
// the layer test and counts no layer uses.
void vMembers(CObject* pGroup, CObArray& members) {
  if (auto* pGroups = pDocService<CRDocGroupServices>()) pGroups->vGetMembers(pGroup, members);
}

// Takes the member out of its group and deletes it.
void vRemoveMember(CObject* pGroup, CObject* pMember) {
  if (auto* pGroups = pDocService<CRDocGroupServices>()) pGroups->vRemoveMember(pGroup, pMember);
}

void vUpdateAllViews(CVogDoc& doc) {
  if (auto* pFrames = pDocService<CRDocFrameLink>()) pFrames->vUpdateAllViews(doc);
}

bool bOnLayer(CObject* p, int nLayer) {
  const CRObject* o = pObj(p);
  return o && o->nGetLayer() == nLayer;
}

// The result tells the caller whether to go on to the next container, as vRemoveDrawObj and
// bRemoveBackgroundGroup do.
bool bRemoveFromSetList(CRDrawingObList& list, CObject* p) {
  POSITION pos = list.Find(p);
  if (!pos) return false;
  list.RemoveAt(pos);
  return true;
}

// Takes every entry of the set out of the list, by pointer only: the objects
// may be about to be deleted.
void vRemoveAllFromList(CRDrawingObList& list, const std::unordered_set<const CObject*>& objects) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION here = pos;
    // The position moves on before the removal, because the node it stands on is gone afterwards.
    pos = pos->pNext;
    if (objects.count(here->data)) list.RemoveAt(here);
  }
}

// Keeps the numbers in the order they first came, each once, so that a layer shared by many
// objects is handled once.
void vAddUnique(CArray<int>& numbers, int n) {
  for (int i = 0; i < numbers.GetSize(); ++i)
    if (numbers[i] == n) return;
  numbers.Add(n);
}

bool bContains(const CArray<int>& numbers, int n) {
  for (int i = 0; i < numbers.GetSize(); ++i)
    if (numbers[i] == n) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- free functions

void vCopyListExceptCode(short nCode, const CRDrawingObList& source, CRDrawingObList& target) {
  // Appends to the target without emptying it first. Both lists then point to the same objects;
  // nothing is cloned.
  for (POSITION pos = source.GetHeadPosition(); pos; pos = pos->pNext)
    if (nGetClassCode(pos->data) != nCode) target.CObList::AddTail(pos->data);
}

// Appends only, so several lists can be gathered into one array by calls in a row.
void vAppendListToArray(const CRDrawingObList& list, CObArray& array) {
  for (POSITION pos = list.GetHeadPosition(); pos; pos = pos->pNext) array.Add(pos->data);
}

// The two flags let in module lines and 3D drawing objects; objects of other classes are added
// whatever the flags say.
void vCollectListObjects(CObArray& array, const CRDrawingObList& list, bool bModuleLines, bool b3DObjects) {
  for (POSITION pos = list.GetHeadPosition(); pos; pos = pos->pNext) {
    const short code = nGetClassCode(pos->data);
    if (code == kClassModuleLine && !bModuleLines) continue;
    if (code == kClass3DDrawingObject && !b3DObjects) continue;
    array.Add(pos->data);
  }
}

namespace {

// A group counts by its members and not by its own layer: with two of three members on the layer
// it gives 2. A group inside a group is counted as one member by its own layer.
int nUses(int nLayer, CObject* p) {
  if (nGetClassCode(p) == kClassGroupObject) {
    CObArray members;
    vMembers(p, members);
    int n = 0;
    for (CObject* m : members) n += bOnLayer(m, nLayer) ? 1 : 0;
    return n;
  }
  return bOnLayer(p, nLayer) ? 1 : 0;
}

}  // namespace

int nCountLayerUses(int nLayer, const CRDrawingObList& objects) {
  int n = 0;
  for (POSITION pos = objects.GetHeadPosition(); pos; pos = pos->pNext) n += nUses(nLayer, pos->data);
  return n;
}

// A null array counts as 0, so callers can pass the result of pGetObArray untested.
int nCountLayerUses(int nLayer, const CObArray* pObjects) {
  if (!pObjects) return 0;
  int n = 0;
  for (CObject* p : *pObjects) n += nUses(nLayer, p);
  return n;
}

// Finds the normal layer with the name of the object's present layer, or adds it. An object on
// layer 7 whose name has no normal layer yet gets the number nAdd returns, while movedLayers
// receives 7. The name and the old number must be read before vSetLayer replaces the number.
// vMoveToBackground does the reverse.
void vMoveToNormalLayer(CObject* p, CRLayers& layers, CArray<int>& movedLayers) {
  CRObject* o = pObj(p);
  if (!o) return;
  const CString name = layers.sGetName(o->nGetLayer());
  vAddUnique(movedLayers, o->nGetLayer());
  int nLayer = layers.nFind(name, 0);
  if (nLayer < 0) nLayer = layers.nAdd(name, false);
  o->vSetLayer(nLayer);
}

void vRemoveNulls(CObArray& array) {
  // Runs from the end, so a removal shifts only entries that were already looked at.
  for (int i = array.GetSize() - 1; i >= 0; --i)
    if (!array.GetAt(i)) array.RemoveAt(i);
}

int nFindObject(const CObArray& array, const CObject* p) { return array.Find(p); }

// Takes out the pointer and leaves the object alive. An absent object changes nothing, which
// vRemoveLoadArea relies on when it tries both arrays.
void vRemoveObjectFromArray(CObArray& array, const CObject* p) {
  const int n = array.Find(p);
  if (n >= 0) array.RemoveAt(n);
}

// Empty texts are dropped. The comparison is exact, so a caller that wants case ignored must
// convert the text first, as bAddExistingFile does.
void vAddUniqueText(const CString& text, CStringArray& texts) {
  if (text.IsEmpty()) return;
  for (const CString& t : texts)
    if (t == text) return;
  texts.Add(text);
}

// The file is looked up under the path as given, because a lower-case name may not exist on a file
// system that tells case apart. The error code keeps exists from throwing, so a failed lookup
// counts as not found. True means the file exists, even if the list already held it.
bool bAddExistingFile(const CString& path, CStringArray& paths) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(sNativePath(path).str()), ec)) return false;
  CString lower = path;
  lower.MakeLower();
  vAddUniqueText(lower, paths);
  return true;
}

// ---------------------------------------------------------------- lists

void CDocObjectSets::vSetSelection(CRSelAr* pSelection) {
  // The document owns the selection and deletes the old one here, so pointers to it must not be
  // used after the call. Setting the same pointer again has to return early, or it would be
  // deleted and then kept. Null leaves no selection.
  if (pSelection == m_pSelection) return;
  delete m_pSelection;
  m_pSelection = pSelection;
}

// Searches the upper list first and takes out one entry at most; the object itself is not deleted.
void CDocObjectSets::vRemoveDrawObj(CObject* p) {
  if (!bRemoveFromSetList(m_DrawObjs2, p)) bRemoveFromSetList(m_DrawObjs, p);
}

void CDocObjectSets::vAddBackgroundObj(CObject* p) { m_BackgroundObjs.CObList::AddTail(p); }

// The lower list goes first, so the array runs from bottom to top in the drawing order that
// vSetDrawOrder keeps.
void CDocObjectSets::vGetDrawObjs(CObArray& objects) const {
  objects.RemoveAll();
  vAppendListToArray(m_DrawObjs, objects);
  vAppendListToArray(m_DrawObjs2, objects);
}

void CDocObjectSets::vAddDetail(CRDetail* pDetail) {
  // The cast keeps the address unchanged, and pFindDetailAt casts back the same way. This holds as
  // long as the CObject part lies at the start of CRDetail.
  static_cast<CObArray&>(m_Details).Add(reinterpret_cast<CObject*>(pDetail));
}

// The document owns its details, so each is deleted before the array is emptied. vRemoveDetail, by
// contrast, only takes the pointer out and leaves the detail to the caller.
void CDocObjectSets::vDeleteDetails() {
  for (CObject* p : static_cast<CObArray&>(m_Details)) vDeleteOwnedObject(p);
  m_Details.RemoveAll();
}

void CDocObjectSets::vRemoveDetail(CRDetail* pDetail) {
  vRemoveObjectFromArray(m_Details, reinterpret_cast<CObject*>(pDetail));
}

// Returns the first match in array order when details overlap. Null without the detail service or
// when nothing is hit.
CRDetail* CDocObjectSets::pFindDetailAt(const CPoint& pnt) {
  auto* pDetails = pDocService<CRDocDetailServices>();
  if (!pDetails) return nullptr;
  for (CObject* p : static_cast<CObArray&>(m_Details)) {
    // The details' class lives above the document; their array holds them as objects.
    auto* pDetail = reinterpret_cast<CRDetail*>(p);
    CRect rc;
    if (!pDetail || !pDetails->bGetDetailRect(pDetail, rc)) continue;
    // Normalised: left below right, top below bottom as numbers.
    const int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
    const int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
    // Left and top edges belong to the detail, right and bottom do not: a width from 10 to 20
    // takes x from 10 to 19. Details that touch therefore never both claim a point, and one
    // without width or height is never hit.
    if (pnt.x >= l && pnt.x < r && pnt.y >= t && pnt.y < b) return pDetail;
  }
  return nullptr;
}

// Each pair is two parallel members of the document, index 0 for first and 1 for second;
// vSerializeObjects stores the four arrays one by one.
void CDocObjectSets::vSetPlmOrder(const CStringArray& first, const CStringArray& second, bool bSecondPair) {
  CStringArray* pair = bSecondPair ? m_asPlmOrder2 : m_asPlmOrder;
  pair[0] = first;
  pair[1] = second;
}

void CDocObjectSets::vGetPlmOrder(CStringArray& first, CStringArray& second, bool bSecondPair) const {
  const CStringArray* pair = bSecondPair ? m_asPlmOrder2 : m_asPlmOrder;
  first = pair[0];
  second = pair[1];
}

// ---------------------------------------------------------------- sets

void CDocObjectSets::vDeleteObjects(const CObArray& objects) {
  auto* pCommands = pDocService<CRDocCommandServices>();
  auto* pTrussServices = pDocService<CRDocTrussServices>();
  CObArray copy;
  copy.Append(objects);
  for (int i = copy.GetSize() - 1; i >= 0; --i) {
    CRObject* o = pObj(copy.GetAt(i));
    // Null entries stay in the copy; the later loops step over them.
    if (!copy.GetAt(i)) continue;
    const bool bMay = o && o->bCanDelete() && !o->bIsExcluded() && (!pCommands || pCommands->bCommandMayDelete(o));
    // Marking the object at once also handles duplicates: a second entry of the same object is
    // found excluded and dropped, so it is not deleted twice.
    if (bMay)
      o->vSetExcluded(true);
    else
      copy.RemoveAt(i);
  }
  // The list forms show a surviving twin (same kind, same design name) in
  // place of each deleted truss.
  if (const CObArray* pTrusses = m_pData->m_Trusses.pGetObArray(); pTrusses && pTrussServices) {
    CObArray deleted;
    CObArray twins;
    for (CObject* p : copy) {
      CRTrussFacts facts;
      // Only trusses whose facts can be read are entered; other objects have no twin to look for.
      if (!p || pTrusses->Find(p) < 0 || !pTrussServices->bGetTrussFacts(p, facts)) continue;
      CObject* pTwin = nullptr;
      for (CObject* q : *pTrusses) {
        CRTrussFacts other;
        // A twin must survive, so trusses that are being deleted themselves are passed over.
        if (!q || q == p || copy.Find(q) >= 0 || !pTrussServices->bGetTrussFacts(q, other)) continue;
        if (other.nMainType == facts.nMainType && other.nSubType == facts.nSubType &&
            other.sDesignName.CompareNoCase(facts.sDesignName) == 0) {
          pTwin = q;
          break;
        }
      }
      deleted.Add(p);
      // Both arrays run in parallel, entry i of one belonging to entry i of the other. A truss
      // without a twin gets null.
      twins.Add(pTwin);
    }
    if (!deleted.IsEmpty()) Doc().vReplaceInLists(deleted, twins);
  }
  // Roof surfaces and limit lines go with their plane: one that went with a
  // plane deleted before it is gone and is not touched again.
  auto* pRoof = pDocService<CRDocRoofQueryServices>();
  // Collects the limit lines and the surfaces of types 0 and 1 that the roof has at the moment of
  // the call. Without the roof service the result is empty, and all objects are then treated as
  // ordinary ones.
  const auto vRoofParts = [&](CObArray& out) {
    if (!pRoof) return;
    pRoof->vCollectLimitLines(Doc(), out);
    pRoof->vCollectSurfacesOfType(Doc(), 0, out);
    pRoof->vCollectSurfacesOfType(Doc(), 1, out);
  };
  CObArray roofParts;
  vRoofParts(roofParts);
  // Not every kind takes itself out of the drawing lists when deleted (a bare
  // circle geometry read from a file has no removal of its own): a deleted
  // object left there would be read by the next recalculation.
  std::unordered_set<const CObject*> deleting;
  for (CObject* p : copy)
    if (roofParts.Find(p) < 0) deleting.insert(p);
  vRemoveAllFromList(m_DrawObjs, deleting);
  vRemoveAllFromList(m_DrawObjs2, deleting);
  for (CObject* p : copy) {
    if (roofParts.Find(p) >= 0) {
      // The parts are collected anew for each roof object, since an earlier nDelete may have
      // removed some. If a plane and one of its surfaces are both chosen and the plane comes
      // first, the surface is missing from the new collection and skipped. The pointer is only
      // compared until then; the cast below would already read the object.
      CObArray now;
      vRoofParts(now);
      if (now.Find(p) < 0) continue;
    }
    if (CRObject* o = pObj(p)) o->nDelete(&Doc());
  }
}

// A group passes as soon as one member does, so an empty group fails. An object that is no
// CRObject fails as well.
bool CDocObjectSets::bPassesLayerTest(CObject* p) {
  if (nGetClassCode(p) == kClassGroupObject) {
    CObArray members;
    vMembers(p, members);
    for (CObject* m : members)
      if (bPassesLayerTest(m)) return true;
    return false;
  }
  const CRObject* o = pObj(p);
  if (!o) return false;
  CObject* pShowMode = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(Doc(), &pShowMode, &pLayer);
  const CRLayers* pLayers = Doc().pGetLayers();
  // Without frame settings or a layer table there is nothing to filter by, so the object passes.
  if (!pLayer || !pLayers) return true;
  const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode);
  const int n = o->nGetLayer();
  // The switch for all layers lifts the visibility test for normal layers only; background layers
  // are still asked for their own visibility.
  if (pShow && pShow->bIsOn(SHOW_ALL_LAYERS) && !pLayers->bIsBackground(n)) return true;
  return pLayers->bIsVisible(n, *pLayer);
}

// The background lives in two containers, dimension lines in m_BackgroundMLines and everything
// else in m_BackgroundObjs. Code that handles the whole background must visit both.
bool CDocObjectSets::bHasBackground() const {
  const CObArray* pDims = m_pData->m_BackgroundMLines.pGetObArray();
  return !m_BackgroundObjs.IsEmpty() || (pDims && !pDims->IsEmpty());
}

void CDocObjectSets::vAddBackgroundDim(CObject* pMLine) {
  if (CObArray* pDims = m_pData->m_BackgroundMLines.pGetObArray()) pDims->Add(pMLine);
}

// Searches both background containers for the pointer, whatever its class, and leaves the object
// alive. False means it is not in the background.
bool CDocObjectSets::bRemoveBackgroundGroup(CObject* pGroup) {
  if (bRemoveFromSetList(m_BackgroundObjs, pGroup)) return true;
  CObArray* pDims = m_pData->m_BackgroundMLines.pGetObArray();
  if (!pDims) return false;
  const int n = pDims->Find(pGroup);
  if (n < 0) return false;
  pDims->RemoveAt(n);
  return true;
}

// Takes layer numbers. Members of a group go by their own layers, while the group object goes only
// if its own layer is among the numbers.
void CDocObjectSets::vDeleteOnRemovedLayers(const CArray<int>& removed) {
  std::vector<CObject*> gone;
  for (POSITION pos = m_BackgroundObjs.GetHeadPosition(); pos; pos = pos->pNext) {
    CObject* p = pos->data;
    if (nGetClassCode(p) == kClassGroupObject) {
      CObArray members;
      vMembers(p, members);
      // The loop runs over a separate array of members, so taking one out of the group does not
      // disturb it.
      for (CObject* m : members)
        if (const CRObject* o = pObj(m); o && bContains(removed, o->nGetLayer())) vRemoveMember(p, m);
    }
    // Objects are only noted here, because removing the current entry would break the walk over
    // the list.
    if (const CRObject* o = pObj(p); o && bContains(removed, o->nGetLayer())) gone.push_back(p);
  }
  for (CObject* p : gone) {
    bRemoveFromSetList(m_BackgroundObjs, p);
    vDeleteOwnedObject(p);
  }
  if (CObArray* pDims = m_pData->m_BackgroundMLines.pGetObArray())
    for (int i = pDims->GetSize() - 1; i >= 0; --i)
      if (const CRObject* o = pObj(pDims->GetAt(i)); o && bContains(removed, o->nGetLayer())) {
        // The pointer is fetched before RemoveAt, since index i stands for a different entry
        // afterwards. Running from the end keeps the remaining indices valid.
        CObject* p = pDims->GetAt(i);
        pDims->RemoveAt(i);
        vDeleteOwnedObject(p);
      }
}

// The reverse of OnTakeOverBackground: the first loop moves the objects to background layers of
// the same names, the second moves them between containers. Without a layer table only the
// containers change.
void CDocObjectSets::vMoveToBackground(const CObArray& objects) {
  CRLayers* pLayers = Doc().pGetLayers();
  CObArray moved;
  for (CObject* p : objects) {
    CRObject* o = pObj(p);
    if (!o) continue;
    if (nGetClassCode(o) == kClassGroupObject) {
      CObArray members;
      vMembers(o, members);
      for (CObject* m : members)
        if (CRObject* mo = pObj(m); mo && pLayers) {
          const CString name = pLayers->sGetName(mo->nGetLayer());
          // The 1 looks among background layers. If the name is known only as a normal layer, a
          // background layer of that name is added beside it.
          int n = pLayers->nFind(name, 1);
          if (n < 0) n = pLayers->nAdd(name, true);
          mo->vSetLayer(n);
        }
    } else if (pLayers) {
      const CString name = pLayers->sGetName(o->nGetLayer());
      int n = pLayers->nFind(name, 1);
      if (n < 0) n = pLayers->nAdd(name, true);
      o->vSetLayer(n);
    }
    moved.Add(o);
  }
  for (CObject* p : moved) {
    // The class decides where the object is taken from and where it goes. The default case, which
    // includes groups, looks in the two drawing lists only.
    switch (nGetClassCode(p)) {
      case kClassText:
        if (CObArray* pTexts = m_pData->m_Texts.pGetObArray()) vRemoveObjectFromArray(*pTexts, p);
        vAddBackgroundObj(p);
        break;
      case kClassMLine:
        if (CObArray* pDims = m_pData->m_MLines.pGetObArray()) vRemoveObjectFromArray(*pDims, p);
        vAddBackgroundDim(p);
        break;
      default:
        vRemoveDrawObj(p);
        vAddBackgroundObj(p);
        break;
    }
  }
  // The selection is emptied because it may still hold objects that have just left the model's
  // containers.
  if (m_pSelection) m_pSelection->vRemoveAll();
  Doc().vUpdateExtents();
  Doc().vSetChanged();
  vUpdateAllViews(Doc());
}

// Replaces the selection by the visible background objects. A group is represented by its passing
// members and is not selected itself.
void CDocObjectSets::OnSelectBackground() {
  vSetSelection(new CRSelAr);
  for (POSITION pos = m_BackgroundObjs.GetHeadPosition(); pos; pos = pos->pNext) {
    CObject* p = pos->data;
    if (nGetClassCode(p) == kClassGroupObject) {
      CObArray members;
      vMembers(p, members);
      for (CObject* m : members)
        if (bPassesLayerTest(m)) m_pSelection->Add(m);
    } else if (bPassesLayerTest(p)) {
      m_pSelection->Add(p);
    }
  }
  if (const CObArray* pDims = m_pData->m_BackgroundMLines.pGetObArray())
    for (CObject* p : *pDims)
      if (bPassesLayerTest(p)) m_pSelection->Add(p);
  if (auto* pShell = pDocService<CRDocShellServices>())
    pShell->vPostCommand(ID_EDIT_MOVE);  // takes the selected background objects over
}

// Collects first, then detaches, then deletes, so no container is changed while it is walked. What
// the layer test rejects stays in the background.
void CDocObjectSets::OnDeleteBackground() {
  std::vector<CObject*> collected;
  CArray<int> layers;
  for (POSITION pos = m_BackgroundObjs.GetHeadPosition(); pos; pos = pos->pNext) {
    CObject* p = pos->data;
    if (!bPassesLayerTest(p)) continue;
    collected.push_back(p);
    if (nGetClassCode(p) == kClassGroupObject) {
      CObArray members;
      vMembers(p, members);
      // The layer numbers are noted now, because these members are deleted further down and can no
      // longer be asked.
      for (CObject* m : members)
        if (bPassesLayerTest(m)) vAddUnique(layers, pObj(m)->nGetLayer());
    } else {
      // The pointer needs no test: an object that is no group passes the layer test only if it is
      // a CRObject.
      vAddUnique(layers, pObj(p)->nGetLayer());
    }
  }
  CObArray* pDims = m_pData->m_BackgroundMLines.pGetObArray();
  if (pDims)
    for (CObject* p : *pDims)
      if (bPassesLayerTest(p)) {
        collected.push_back(p);
        vAddUnique(layers, pObj(p)->nGetLayer());
      }
  std::vector<CObject*> doomed;
  for (CObject* p : collected) {
    if (nGetClassCode(p) == kClassGroupObject) {
      // The group stays; only its passing members go (taken out and deleted by the group).
      CObArray members;
      vMembers(p, members);
      for (CObject* m : members)
        if (bPassesLayerTest(m)) vRemoveMember(p, m);
      continue;
    }
    // The list is tried first; an object that is not there came from the dimension lines.
    if (!bRemoveFromSetList(m_BackgroundObjs, p) && pDims) vRemoveObjectFromArray(*pDims, p);
    doomed.push_back(p);
  }
  // Deletion waits until each object is out of its container, so none of them holds a pointer to a
  // deleted object. The layers follow after that.
  for (CObject* p : doomed) vDeleteOwnedObject(p);
  if (CRLayers* pLayers = Doc().pGetLayers())
    for (int i = 0; i < layers.GetSize(); ++i) pLayers->bRemove(layers[i]);
  Doc().vUpdateExtents();
  vUpdateAllViews(Doc());
}

// A background layer is counted in the two background containers only, any other layer in the
// model's collections only. Members of groups count one by one.
int CDocObjectSets::nCountOnLayer(int nLayer) {
  const CRLayers* pLayers = Doc().pGetLayers();
  CRProjectData& d = *m_pData;
  if (pLayers && pLayers->bIsBackground(nLayer))
    return nCountLayerUses(nLayer, m_BackgroundObjs) + nCountLayerUses(nLayer, d.m_BackgroundMLines.pGetObArray());
  int n = 0;
  for (const CObArray* p : std::initializer_list<const CObArray*>{
           d.m_HelpLines.pGetObArray(), d.m_Spaces.pGetObArray(), static_cast<const CObArray*>(&d.m_HelpCircles),
           d.m_Walls.pGetObArray(), m_RoofPlanes.pGetObArray(), d.m_BasicTrusses.pGetObArray(),
           d.m_Trusses.pGetObArray(), d.m_MLines.pGetObArray(), d.m_Texts.pGetObArray()})
    n += nCountLayerUses(nLayer, p);
  n += nCountLayerUses(nLayer, m_DrawObjs) + nCountLayerUses(nLayer, m_DrawObjs2);
  // Load areas are counted through their two partial arrays. m_LoadAreas is left out because it
  // joins both and would count each area twice.
  for (const CObArray* p : std::initializer_list<const CObArray*>{
           static_cast<const CObArray*>(&d.m_Braces), static_cast<const CObArray*>(&d.m_Openings),
           d.m_Cassettes.pGetObArray(), static_cast<const CObArray*>(&d.m_LoadAreas2),
           static_cast<const CObArray*>(&d.m_LoadAreas1)})
    n += nCountLayerUses(nLayer, p);
  return n;
}

// Appends without emptying the array first, and passes over records that give no array. Background
// objects, details and group marks are not included.
void CDocObjectSets::vGetAllObjects(CObArray& objects) {
  CRProjectData& d = *m_pData;
  const auto add = [&objects](const CObArray* p) {
    if (p) objects.Append(*p);
  };
  add(d.m_HelpLines.pGetObArray());
  add(&d.m_HelpCircles);
  add(d.m_Spaces.pGetObArray());
  add(d.m_Walls.pGetObArray());
  add(d.m_Trusses.pGetObArray());
  add(d.m_BasicTrusses.pGetObArray());
  add(m_RoofPlanes.pGetObArray());
  add(m_Planes.pGetObArray());
  add(d.m_MLines.pGetObArray());
  add(d.m_Texts.pGetObArray());
  add(&d.m_Braces);
  add(&d.m_LoadAreas2);
  add(&d.m_LoadAreas1);
  add(d.m_Cassettes.pGetObArray());
  add(&d.m_Openings);
  vAppendListToArray(m_DrawObjs, objects);
  vAppendListToArray(m_DrawObjs2, objects);
}

// Only walls, roof planes, planes, trusses and basic trusses count. A project that holds nothing
// but texts or drawing objects is therefore still empty.
bool CDocObjectSets::bIsEmpty() {
  CRProjectData& d = *m_pData;
  for (const CObArray* p : std::initializer_list<const CObArray*>{d.m_Walls.pGetObArray(), m_RoofPlanes.pGetObArray(),
                                                                  m_Planes.pGetObArray(), d.m_Trusses.pGetObArray(),
                                                                  d.m_BasicTrusses.pGetObArray()})
    if (p && !p->IsEmpty()) return false;
  return true;
}

// Looks at the end where vSetDrawOrder puts an object sent to the top. A load area or drawing
// object in the lower container is never on top, even when the upper one is empty.
bool CDocObjectSets::bIsOnTop(CObject* p) {
  if (!p) return false;
  CRProjectData& d = *m_pData;
  if (nGetClassCode(p) == kClassLoadArea)
    return !d.m_LoadAreas2.IsEmpty() && d.m_LoadAreas2.CObArray::GetAt(d.m_LoadAreas2.GetSize() - 1) == p;
  if (const CRObject* o = pObj(p); o && o->bIsDrawObj()) return !m_DrawObjs2.IsEmpty() && m_DrawObjs2.GetTail() == p;
  const CObArray* pTrusses = d.m_Trusses.pGetObArray();
  if (!pTrusses || pTrusses->Find(p) < 0) return false;
  auto* pGeometry = pDocService<CRDocTrussGeometryServices>();
  // The geometry service decides by the stacking of the trusses; without it the last truss of the
  // array counts as the top one.
  return pGeometry ? pGeometry->bTrussStacking(Doc(), p, true) : pTrusses->GetAt(pTrusses->GetSize() - 1) == p;
}

// The counterpart of bIsOnTop at the other end: an object in the upper container is never at the
// bottom, even when the lower one is empty.
bool CDocObjectSets::bIsAtBottom(CObject* p) {
  if (!p) return false;
  CRProjectData& d = *m_pData;
  if (nGetClassCode(p) == kClassLoadArea) return !d.m_LoadAreas1.IsEmpty() && d.m_LoadAreas1.CObArray::GetAt(0) == p;
  if (const CRObject* o = pObj(p); o && o->bIsDrawObj()) return !m_DrawObjs.IsEmpty() && m_DrawObjs.GetHead() == p;
  const CObArray* pTrusses = d.m_Trusses.pGetObArray();
  if (!pTrusses || pTrusses->Find(p) < 0) return false;
  auto* pGeometry = pDocService<CRDocTrussGeometryServices>();
  return pGeometry ? pGeometry->bTrussStacking(Doc(), p, false) : pTrusses->GetAt(0) == p;
}

// A new load area goes to the end of the upper array, which puts it on top of the others.
void CDocObjectSets::vAddLoadArea(CObject* pLoadArea) { static_cast<CObArray&>(m_pData->m_LoadAreas2).Add(pLoadArea); }

// Tries both arrays, so the caller need not know which one holds the load area. The object is not
// deleted.
void CDocObjectSets::vRemoveLoadArea(CObject* pLoadArea) {
  vRemoveObjectFromArray(m_pData->m_LoadAreas1, pLoadArea);
  vRemoveObjectFromArray(m_pData->m_LoadAreas2, pLoadArea);
}

// ---------------------------------------------------------------- selecting what is shown

namespace {

void vAddAll(CRSelAr& sel, const CObArray* p) {
  if (p)
    for (CObject* o : *p) sel.Add(o);
}

}  // namespace

// Gathers objects by the switches of the show mode and filters them by layer at the end. Without a
// show mode each switch counts as off, and only the basic trusses remain, as they depend on no
// switch.
void CDocObjectSets::vSelectAll() {
  auto* pGeometry = pDocService<CRDocTrussGeometryServices>();
  auto* pRoof = pDocService<CRDocRoofQueryServices>();
  auto* pBracing = pDocService<CRDocBracingServices>();
  CObject* pShowMode = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(Doc(), &pShowMode, &pLayer);
  const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode);
  const auto on = [pShow](int n) { return pShow && pShow->bIsOn(n); };
  CRProjectData& d = *m_pData;
  auto* pSel = new CRSelAr;
  // From here the document owns the new selection, which is then filled in place.
  vSetSelection(pSel);
  if (on(SHOW_HELP_GEOMETRY)) {
    vAddAll(*pSel, d.m_HelpLines.pGetObArray());
    vAddAll(*pSel, d.m_Spaces.pGetObArray());
    vAddAll(*pSel, &d.m_HelpCircles);
  }
  // Outside and support display need the general wall switch as well; the reference display is
  // enough alone.
  if ((on(SHOW_WALL_OUTSIDE) && on(SHOW_WALLS)) || (on(SHOW_WALL_SUPPORT) && on(SHOW_WALLS)) || on(SHOW_WALL_REFERENCE))
    vAddAll(*pSel, d.m_Walls.pGetObArray());
  if (on(SHOW_TRUSSES) || on(SHOW_TRUSS_STANDARD) || on(SHOW_TRUSS_OUTLINES)) {
    if (const CObArray* p = d.m_Trusses.pGetObArray())
      for (CObject* t : *p)
        if (pGeometry ? pGeometry->bTrussShown(pShowMode, t) : on(SHOW_TRUSSES)) pSel->Add(t);
    if (on(SHOW_TRUSS_MARKS)) vAddAll(*pSel, &d.m_Groupmarks);
  }
  vAddAll(*pSel, d.m_BasicTrusses.pGetObArray());
  if (on(SHOW_ROOF_PLANES) && pRoof) {
    CObArray lines;
    pRoof->vCollectLimitLines(Doc(), lines);
    vAddAll(*pSel, &lines);
  }
  // Type 0 stands for the roof surfaces and type 1 for the ceilings, each with its own switch.
  for (const auto& [item, type] : {std::pair{SHOW_ROOF_SURFACES, 0}, std::pair{SHOW_ROOF_CEILINGS, 1}})
    if (on(item) && pRoof) {
      CObArray surfaces;
      pRoof->vCollectSurfacesOfType(Doc(), type, surfaces);
      vAddAll(*pSel, &surfaces);
    }
  if (on(SHOW_DIMENSION_LINES)) vAddAll(*pSel, d.m_MLines.pGetObArray());
  if (on(SHOW_TEXTS)) vAddAll(*pSel, d.m_Texts.pGetObArray());
  // Module lines and 3D objects come either from the drawing lists or from their own collections,
  // never from both, so this step does not select one twice.
  CObArray drawn;
  if (on(SHOW_DRAWING_OBJECTS)) {
    vCollectListObjects(drawn, m_DrawObjs, on(SHOW_MODULE_LINES), on(SHOW_3D_DRAWING_OBJECTS));
    vCollectListObjects(drawn, m_DrawObjs2, on(SHOW_MODULE_LINES), on(SHOW_3D_DRAWING_OBJECTS));
  } else {
    if (on(SHOW_MODULE_LINES)) vAddAll(*pSel, &d.m_ModuleLines);
    if (on(SHOW_3D_DRAWING_OBJECTS)) vAddAll(*pSel, &d.m_3DObjects);
  }
  vAddAll(*pSel, &drawn);
  if (on(SHOW_BRACING))
    for (CObject* b : static_cast<CObArray&>(d.m_Braces))
      if (on(SHOW_BRACING_ALL_TYPES) || !pBracing || pBracing->bBraceShown(Doc(), b)) pSel->Add(b);
  if (on(SHOW_OPENINGS)) vAddAll(*pSel, &d.m_Openings);
  if (on(SHOW_CASSETTES)) vAddAll(*pSel, d.m_Cassettes.pGetObArray());
  if (on(SHOW_LOAD_AREAS)) vAddAll(*pSel, &d.m_LoadAreas);
  // Removing from the end keeps the indices still to be visited valid.
  for (int i = pSel->GetSize() - 1; i >= 0; --i)
    if (!bPassesLayerTest(pSel->GetAt(i))) pSel->RemoveAt(i);
}

// Follows the truss rules of vSelectAll, but without group marks. Basic trusses are again added
// whatever the switches say, and the layer filter comes last.
void CDocObjectSets::vSelectAllTrusses() {
  auto* pGeometry = pDocService<CRDocTrussGeometryServices>();
  CObject* pShowMode = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(Doc(), &pShowMode, &pLayer);
  const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode);
  const auto on = [pShow](int n) { return pShow && pShow->bIsOn(n); };
  auto* pSel = new CRSelAr;
  vSetSelection(pSel);
  if (on(SHOW_TRUSSES) || on(SHOW_TRUSS_STANDARD) || on(SHOW_TRUSS_OUTLINES))
    if (const CObArray* p = m_pData->m_Trusses.pGetObArray())
      for (CObject* t : *p)
        if (pGeometry ? pGeometry->bTrussShown(pShowMode, t) : on(SHOW_TRUSSES)) pSel->Add(t);
  vAddAll(*pSel, m_pData->m_BasicTrusses.pGetObArray());
  for (int i = pSel->GetSize() - 1; i >= 0; --i)
    if (!bPassesLayerTest(pSel->GetAt(i))) pSel->RemoveAt(i);
}
