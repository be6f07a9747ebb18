// The data behind an item of the truss list: the objects the item stands
// for, and its answers to the list (what to select, what number to show,
// whether to flag the number, how to order the item among its siblings).
#pragma once

#include "model/obarray.h"

class CObject;
class CRTruss;
class CVogDoc;

class CRListTreeData {
 public:
  virtual ~CRListTreeData() = default;
  virtual CObject* pGetFirst() const = 0;
  // The first truss; null for items of other objects.
  virtual CRTruss* pGetTruss() const = 0;
  // Appends the item's objects to the selection and the truss to preview.
  virtual void vCollect(CObArray& selection, CObArray& preview) const = 0;
  virtual int nGetCount(CVogDoc& doc) const = 0;
  virtual bool bMarked(CVogDoc& doc) const = 0;
  virtual bool bContains(const CObject* pObject) const = 0;
  virtual void vRemove(const CObject* pObject) = 0;
  virtual bool bIsEmpty() const = 0;
  // Natural order of the first objects' names.
  virtual int nCompare(const CRListTreeData& other) const = 0;
  virtual bool bAllOfType(int nTypeIndex, CVogDoc& doc) const = 0;
  virtual void vReplace(CObject* pOld, CObject* pNew) = 0;
  virtual void vUpdate() {}
};

class CRTrussTreeData : public CRListTreeData {
 public:
  explicit CRTrussTreeData(const CObArray& trusses) : m_trusses(trusses) {}
  CObject* pGetFirst() const override;
  CRTruss* pGetTruss() const override;
  void vCollect(CObArray& selection, CObArray& preview) const override;
  // The total quantity of the trusses.
  int nGetCount(CVogDoc& doc) const override;
  // Flagged when the quantity differs from the count of some truss's mark among the item's trusses.
  bool bMarked(CVogDoc& doc) const override;
  bool bContains(const CObject* pObject) const override { return m_trusses.Find(pObject) >= 0; }
  void vRemove(const CObject* pObject) override;
  bool bIsEmpty() const override { return m_trusses.IsEmpty(); }
  int nCompare(const CRListTreeData& other) const override;
  bool bAllOfType(int nTypeIndex, CVogDoc& doc) const override;
  void vReplace(CObject* pOld, CObject* pNew) override;
  const CObArray& Trusses() const { return m_trusses; }

 private:
  CObArray m_trusses;
};

// Braces or cassettes: counted one by one, never flagged, ordered by name.
class CRObjectTreeData : public CRListTreeData {
 public:
  explicit CRObjectTreeData(const CObArray& objects) : m_objects(objects) {}
  CObject* pGetFirst() const override { return m_objects.IsEmpty() ? nullptr : m_objects[0]; }
  CRTruss* pGetTruss() const override { return nullptr; }
  void vCollect(CObArray& selection, CObArray& preview) const override;
  int nGetCount(CVogDoc&) const override { return m_objects.GetSize(); }
  bool bMarked(CVogDoc&) const override { return false; }
  bool bContains(const CObject* pObject) const override { return m_objects.Find(pObject) >= 0; }
  void vRemove(const CObject* pObject) override;
  bool bIsEmpty() const override { return m_objects.IsEmpty(); }
  int nCompare(const CRListTreeData& other) const override;
  bool bAllOfType(int, CVogDoc&) const override { return false; }
  void vReplace(CObject* pOld, CObject* pNew) override;
  const CObArray& Objects() const { return m_objects; }

 private:
  CObArray m_objects;
};

class CRBraceTreeData : public CRObjectTreeData {
 public:
  using CRObjectTreeData::CRObjectTreeData;
};

class CRCassetteTreeData : public CRObjectTreeData {
 public:
  using CRObjectTreeData::CRObjectTreeData;
};

// Both texts with their digit runs padded to 3 and in upper case, compared:
// -1, 0 or 1 (A2 before A10, a1 equal to A001).
int nCompareNatural(const CString& a, const CString& b);
