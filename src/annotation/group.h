// CRGroupObject: drawing objects held together so that they are moved,
// rotated, copied, deleted and drawn as one. The group owns its members;
// while grouped they are in none of the document's collections.
#pragma once

#include "model/obarray.h"
#include "model/object.h"

class CRLayers;

class CRGroupObject : public CRObject {
  DECLARE_SERIAL(CRGroupObject)

 public:
  // A group is ungrouped, scaled and goes to the background; its members have the property pages.
  bool bKindOffers(UINT nCmd) const override;
  // Own layer -1 (none).
  CRGroupObject();
  // Deletes every member.
  ~CRGroupObject() override;
  CRGroupObject(const CRGroupObject&) = delete;
  CRGroupObject& operator=(const CRGroupObject&) = delete;

  // The members as an object list (a count, then each with its class).
  void Serialize(CArchive& ar) override;
  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnAddAlt(CDocument* pDoc) override;
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vTransform(const CGScaleTransform& transform) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  int nDelete(CDocument* pDoc) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  int nGetLayer() const override { return m_nLayer; }
  void vSetLayer(int) override {}
  bool bIsDrawObj() const override { return true; }
  void vSetRefPnt(const CGPoint& pnt) override;
  // Drags the whole group (annotation/movers.h).
  CGMoveObject* pCreateSymbMover(const CGPoint& pnt) override;

  // bOwn: the group's layer; else the layer all members share, -1 when they differ or none.
  virtual int nGetGroupLayer(BOOL bOwn) const;
  virtual void vSetGroupLayer(int nLayer, BOOL bOwn);
  // With bFromDocument the object first leaves its project (the group's when it knows none).
  virtual void vAddMember(CRObject* pObj, BOOL bFromDocument);
  virtual void vTakeMember(CRObject* pObj) { vAddMember(pObj, TRUE); }
  // The last member leaving dissolves the group.
  virtual void vRemoveMember(CRObject* pObj);
  // Every member back into the given project, which the group leaves; then the group is deleted.
  virtual void vDissolve(CDocument* pDoc);
  virtual int nGetColorIndex() const { return 35; }
  virtual CRDrawingObList* pGetMembers() { return &m_Members; }

  bool bHasText() const;
  int nCountOnLayer(int nLayer) const;
  bool bUsesLayer(int nLayer) const;
  // Every member to the background layer of its present layer's name (made when missing).
  void vMoveToBackground(CRLayers* pLayers);
  void vDeleteMembersOnLayers(const CArray<int>& layers);

 private:
  CRDrawingObList m_Members;
};

// An array of groups: a 16-bit count and each group without its class;
// nothing at all for files before 419.
class CRGroupObjectAr : public CRObAr {
  DECLARE_SERIAL(CRGroupObjectAr)

 public:
  CRGroupObjectAr() = default;
  void Serialize(CArchive& ar) override;
};
