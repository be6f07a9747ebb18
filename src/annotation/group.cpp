#include "annotation/group.h"

#include <vector>

#include "annotation/draw_object.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "model/layers.h"
#include "model/object_queries.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRGroupObject, CRObject, 1)
IMPLEMENT_SERIAL(CRGroupObjectAr, CRObAr, 1)

namespace {}  // namespace

CRGroupObject::CRGroupObject() { m_nLayer = -1; }

CRGroupObject::~CRGroupObject() { vDeleteListObjects(m_Members); }

void CRGroupObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    m_Members.CObList::Serialize(ar);
    return;
  }
  CObList read;
  read.Serialize(ar);
  while (!read.IsEmpty()) m_Members.AddTail(static_cast<CRObject*>(read.RemoveHead()));
}

void CRGroupObject::vOnRemove(CDocument* pDoc) { drawobj::vRemove(pDoc, this); }
void CRGroupObject::vOnAdd(CDocument* pDoc) { drawobj::vAdd(pDoc, this); }
void CRGroupObject::vOnAddAlt(CDocument* pDoc) { drawobj::vAddAlt(pDoc, this); }

void CRGroupObject::vMove(double dx, double dy) {
  for (POSITION pos = m_Members.GetHeadPosition(); pos;) m_Members.GetNext(pos)->vMove(dx, dy);
}

void CRGroupObject::vMoveDir(double dAngle, double dDist) {
  for (POSITION pos = m_Members.GetHeadPosition(); pos;) m_Members.GetNext(pos)->vMoveDir(dAngle, dDist);
}

void CRGroupObject::vRotate(const CGPoint& centre, double dAngle) {
  for (POSITION pos = m_Members.GetHeadPosition(); pos;) m_Members.GetNext(pos)->vRotate(centre, dAngle);
}

void CRGroupObject::vTransform(const CGScaleTransform& transform) {
  for (POSITION pos = m_Members.GetHeadPosition(); pos;) m_Members.GetNext(pos)->vTransform(transform);
}

CRObject* CRGroupObject::pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const {
  auto* pGroup = new CRGroupObject;
  for (POSITION pos = m_Members.GetHeadPosition(); pos; pos = pos->pNext) {
    const auto* pMember = static_cast<const CRObject*>(pos->data);
    CRObject* pCopy = pMember->pCopy(pCopied, pOld, pNew);
    if (!pCopy) continue;
    pCopy->vSetLayer(pMember->nGetLayer());
    pGroup->m_Members.AddTail(pCopy);
  }
  return pGroup;
}

int CRGroupObject::nDelete(CDocument* pDoc) {
  vDeleteListObjects(m_Members);
  vRemove(pDoc);
  delete this;
  return 1;
}

void CRGroupObject::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  CRDrawContext& ctx = *pCtx;
  ctx.nSetColor(bIsHighlightMode(nMode) ? kBackgroundColor : static_cast<WORD>(nGetColorIndex()));
  ctx.pSetObject(this, nMode);
  // Locked, the members record their primitives for the group: picking a member picks the group.
  const bool bWasLocked = ctx.bSetLock(true);
  std::vector<CRObject*> texts;
  for (POSITION pos = m_Members.GetHeadPosition(); pos;) {
    CRObject* p = m_Members.GetNext(pos);
    if (p->bIsExcluded()) continue;
    if (nGetClassCode(p) == kClassText)
      texts.push_back(p);
    else
      p->vDraw(pDC, pCtx, nMode, nPass);
  }
  for (CRObject* p : texts) p->vDraw(pDC, pCtx, nMode, nPass);
  ctx.bSetLock(bWasLocked);
}

void CRGroupObject::vSetRefPnt(const CGPoint& pnt) {
  for (POSITION pos = m_Members.GetHeadPosition(); pos;) m_Members.GetNext(pos)->vMoveBy(pnt);
}

int CRGroupObject::nGetGroupLayer(BOOL bOwn) const {
  if (bOwn) return m_nLayer;
  int nLayer = -1;
  bool bFirst = true;
  for (POSITION pos = m_Members.GetHeadPosition(); pos; pos = pos->pNext) {
    const int n = static_cast<const CRObject*>(pos->data)->nGetLayer();
    if (bFirst) {
      nLayer = n;
      bFirst = false;
    } else if (n != nLayer) {
      return -1;
    }
  }
  return nLayer;
}

void CRGroupObject::vSetGroupLayer(int nLayer, BOOL bOwn) {
  if (bOwn) {
    m_nLayer = nLayer;
    return;
  }
  for (POSITION pos = m_Members.GetHeadPosition(); pos;) m_Members.GetNext(pos)->vSetLayer(nLayer);
}

void CRGroupObject::vAddMember(CRObject* pObj, BOOL bFromDocument) {
  if (bFromDocument) {
    // The object leaves its own project (the group's when it knows none).
    CVogDoc* pDoc = pDocOf(*pObj);
    if (!pDoc) pDoc = pDocOf(*this);
    if (nGetClassCode(pObj) == kClassText)
      pObj->vRemove(pDoc);
    else
      drawobj::vRemove(pDoc, pObj);
  }
  m_Members.AddTail(pObj);
}

void CRGroupObject::vRemoveMember(CRObject* pObj) {
  if (POSITION pos = m_Members.Find(pObj)) m_Members.RemoveAt(pos);
  if (m_Members.IsEmpty()) vDissolve(pGetDoc());
}

void CRGroupObject::vDissolve(CDocument* pDoc) {
  auto* pVog = dynamic_cast<CVogDoc*>(pDoc);
  while (!m_Members.IsEmpty()) {
    CRObject* p = m_Members.RemoveHead();
    if (nGetClassCode(p) == kClassText)
      p->vAdd(pVog);
    else if (pVog)
      pVog->vAddToDrawList(p, 2);
  }
  if (pVog) {
    if (POSITION pos = pVog->m_BackgroundObjs.Find(this))
      pVog->m_BackgroundObjs.RemoveAt(pos);
    else
      drawobj::vRemove(pDoc, this);
  }
  delete this;
}

bool CRGroupObject::bHasText() const {
  for (POSITION pos = m_Members.GetHeadPosition(); pos; pos = pos->pNext)
    if (nGetClassCode(pos->data) == kClassText) return true;
  return false;
}

int CRGroupObject::nCountOnLayer(int nLayer) const {
  int n = 0;
  for (POSITION pos = m_Members.GetHeadPosition(); pos; pos = pos->pNext)
    if (static_cast<const CRObject*>(pos->data)->nGetLayer() == nLayer) ++n;
  return n;
}

bool CRGroupObject::bUsesLayer(int nLayer) const { return nCountOnLayer(nLayer) > 0; }

void CRGroupObject::vMoveToBackground(CRLayers* pLayers) {
  for (POSITION pos = m_Members.GetHeadPosition(); pos;) {
    CRObject* p = m_Members.GetNext(pos);
    const CString sName = pLayers->sGetName(p->nGetLayer());
    int n = pLayers->nFind(sName, 1);
    if (n < 0) n = pLayers->nAdd(sName, true);
    p->vSetLayer(n);
  }
}

void CRGroupObject::vDeleteMembersOnLayers(const CArray<int>& layers) {
  std::vector<CRObject*> doomed;
  for (POSITION pos = m_Members.GetHeadPosition(); pos; pos = pos->pNext) {
    auto* p = static_cast<CRObject*>(pos->data);
    for (int i = 0; i < layers.GetSize(); ++i)
      if (layers[i] == p->nGetLayer()) {
        doomed.push_back(p);
        break;
      }
  }
  // Removing the last member dissolves the group; the group must not be used after that.
  const bool bAll = static_cast<int>(doomed.size()) == m_Members.GetCount();
  for (CRObject* p : doomed) {
    if (bAll && m_Members.GetCount() == 1) {
      m_Members.RemoveAll();
      delete p;
      vDissolve(pGetDoc());
      return;
    }
    vRemoveMember(p);
    delete p;
  }
}

void CRGroupObjectAr::Serialize(CArchive& ar) {
  // Files before 419 keep no groups here.
  if (ar.IsStoring() && ar.nGetVersion() < 419) return;
  drawobj::vSerializeCounted16<CRGroupObject>(ar, *this);
}

bool CRGroupObject::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_UNGROUP:
    case ID_EDIT_SCALE:
    case ID_MOVE_TO_BACKGROUND:
      return true;
    case ID_PROPERTIES:
    case ID_EDIT_MOVE_ANGLED:
      return false;
    default:
      return CRObject::bKindOffers(nCmd);
  }
}
