// Object arrays and selections.
//
// The project keeps its model objects in pointer arrays that never own them
// (the document deletes objects itself). The selection CRSelAr moves, rotates,
// draws and filters the selected objects; the point selection CRSelPntAr holds
// single picked points (CRSelPnt items, which it owns) and shows their marks.
// Every indexed access checks its index and raises CInvalidArgException
// outside 0..count-1.
#pragma once

#include "geometry/point.h"
#include "model/object.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CDC;
class CRDrawContext;

// Non-owning array of objects (in practice CRObject*). Stored as the framework
// stores an object array: a count, then one object reference per element.
class CRObAr : public CObArray {
  DECLARE_SERIAL(CRObAr)

 public:
  CRObAr() = default;
  CRObAr(const CRObAr&) = default;
  CRObAr& operator=(const CRObAr&) = default;

  // True when pObj->bUses answers true for some element (asked in order).
  virtual bool bAnyUsedBy(CRObject* pObj) const;

 protected:
  // Reading takes model objects only.
  const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CRObject); }
};

// The selection: the selected objects, never owned. Never stored, so no file
// can create one.
class CRSelAr : public CRObAr {
  DECLARE_DYNAMIC(CRSelAr)

 public:
  CRSelAr() = default;
  CRSelAr(const CRSelAr&) = default;
  CRSelAr& operator=(const CRSelAr&) = default;

  virtual CRObject* pGetItem(int i) const;
  virtual CRObject* pGetObject(int i) const;
  // Draws every selected object again without its highlight in every plan view
  // of the selected objects' project (other views are asked to refresh), then empties
  // the selection.
  virtual void vDeselectAll();
  // vDraw with the same arguments on every element in order.
  virtual void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // False when empty; else whether every element has the main class code of the first.
  virtual bool bSameType() const;
  // False when empty; else whether every element moves by its symbol.
  virtual bool bAllFlagged() const;
  // Three passes over the elements: vBeginMove on all, vMove on all, vEndMove on all.
  virtual void vMove(double dx, double dy);
  virtual void vMoveDir(double dAngle, double dDist);
  // vBeginRotate on all, vRotate on all, vEndRotate on all.
  virtual void vRotate(const CGPoint& centre, double dAngle);
  virtual void vRemoveAll();
  virtual void vRemoveAt(int i);
  // Every element (walked on a copy of the selection) may change this selection
  // before command nCmd runs.
  virtual void vFilterSel(UINT nCmd);

  // Class code of the object of element i (pGetItem: for a point selection the picked object).
  short nGetItemCode(int i) const;
  // The same, with space lines (71) and help circles (74) reported as help lines (1).
  short nGetItemMainCode(int i) const;
  // Number of elements of exactly this class code.
  int nCountCode(short nCode) const;
  // The queries below look at the objects (pGetItem) as nGetItemCode does.
  // Number of elements whose run-time class is exactly pClass.
  int nCountOfClass(const CRuntimeClass* pClass) const;
  // Appends the elements of class code nCode to pOut: 0 takes all, 1 also takes 71 and 74.
  void vGetByCode(short nCode, CObArray* pOut) const;
  // Appends the elements of class pClass or a class derived from it; null takes all.
  void vGetByClass(const CRuntimeClass* pClass, CObArray* pOut) const;
  // Moves the elements matched as by vGetByCode into a new selection of the same
  // kind (keeping their order) and hands it to the caller, who owns it.
  void vSplitByCode(short nCode, CRSelAr** ppOut);
  // Whether command nCmd may act on the selection: false when empty, else true
  // exactly when every selected object allows it.
  bool bAllowCommand(UINT nCmd) const;
};

// One picked point: an object and the index of the point in its numbering.
class CRSelPnt : public CRObject {
 public:
  CRSelPnt(CRObject* pObj, int nPnt) : m_pObj(pObj), m_nPnt(nPnt) {}

  CRObject* m_pObj = nullptr;
  int m_nPnt = 0;
};

// The selection of single points. It owns its CRSelPnt items (never the
// objects they point at) and deletes them when they are removed through its
// own operations or when it is destroyed. Never stored, as its base.
class CRSelPntAr : public CRSelAr {
  DECLARE_DYNAMIC(CRSelPntAr)

 public:
  CRSelPntAr() = default;
  CRSelPntAr(const CRSelPntAr&) = delete;
  CRSelPntAr& operator=(const CRSelPntAr&) = delete;
  ~CRSelPntAr() override;

  // The picked object of item i.
  CRObject* pGetItem(int i) const override;
  CRObject* pGetObject(int i) const override;
  // Removes the marks of the picked points in every plan view, then vRemoveAll.
  void vDeselectAll() override;
  // Toggles the marks of the picked points (drawn in XOR, so twice removes them).
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  // Four passes over the items: vBeginMove, vMovePnt, vEndMove, vUpdate on each item's object.
  void vMove(double dx, double dy) override;
  // Moves the picked points by dDist along dAngle, as vMove does.
  void vMoveDir(double dAngle, double dDist) override;
  // Three passes: vBeginRotate, vRotatePnt, vEndRotate on each item's object.
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vRemoveAll() override;
  void vRemoveAt(int i) override;
  void vFilterSel(UINT nCmd) override;

  // Item i itself.
  CRSelPnt* pGetSelPnt(int i) const;
  // Toggles the point (pObj, nPnt): adds it when absent, removes it when present,
  // and toggles its mark unless another object's picked point shares it.
  void vAddPnt(CRObject* pObj, int nPnt);
};

// Array of reals. Stored by its owner: a 16-bit count, then the values as
// doubles; at most 65,535 values can be stored.
class CRDoubleAr : public CArray<double, double> {
 public:
  // Ascending by exchange; then reversed when bDescending is set.
  void vSort(bool bDescending);
  // First position whose value differs from x by less than dTol, -1 when none.
  int nFindNear(double x, double dTol) const;
  void vReverse();
  // Reading empties the array first. Writing more than 65,535 values raises CArchiveException.
  void Serialize(CArchive& ar);
};

// Array of texts; stored as the framework stores a string array.
class CRStrArray : public CStringArray {
  DECLARE_SERIAL(CRStrArray)

 public:
  CRStrArray() = default;
  CRStrArray(const CRStrArray&) = default;
  CRStrArray& operator=(const CRStrArray&) = default;
};

// The document's list of drawing objects (the document deletes them). Stored as
// the framework stores an object list; objects that the file version being
// written cannot hold are left out of the file (the list itself is untouched).
// Reading appends to the list and takes model objects only, each one that no
// other container holds already.
class CRDrawingObList : public CObList {
 public:
  CRObject* GetHead() const { return static_cast<CRObject*>(CObList::GetHead()); }
  CRObject* GetTail() const { return static_cast<CRObject*>(CObList::GetTail()); }
  CRObject* GetNext(POSITION& pos) { return static_cast<CRObject*>(CObList::GetNext(pos)); }
  CRObject* GetPrev(POSITION& pos) { return static_cast<CRObject*>(CObList::GetPrev(pos)); }
  CRObject* GetAt(POSITION pos) const { return static_cast<CRObject*>(CObList::GetAt(pos)); }
  CRObject* RemoveHead() { return static_cast<CRObject*>(CObList::RemoveHead()); }
  CRObject* RemoveTail() { return static_cast<CRObject*>(CObList::RemoveTail()); }
  POSITION AddHead(CRObject* pObj) { return CObList::AddHead(pObj); }
  POSITION AddTail(CRObject* pObj) { return CObList::AddTail(pObj); }

  void Serialize(CArchive& ar) override;
};

// Free functions on object and string arrays.

// Position of the pointer (pointer comparison), -1 when absent.
int nFindPtr(const CObArray& array, const CObject* p);
// Appends p unless present; true when it appended.
bool bAddUnique(CObArray& array, CObject* p);
// Appends every element of other in order; other's count.
int nAppendAll(CObArray& array, const CObArray& other);
// The element after position i; null when i is negative, the last position or beyond.
CObject* pGetNextItem(const CObArray& array, int i);
// The last element, null when empty.
CObject* pGetLastItem(const CObArray& array);
// Cyclic shift: n > 0 moves the last element to the front n times, n < 0 the
// first to the end -n times. An empty array with n != 0 raises CInvalidArgException.
void vRotateItems(CObArray& array, int n);
// Position of the first string equal to s (exact, case-sensitive), -1 when absent.
int nFindStr(const CStringArray& strings, const CString& s);
// Ascending by the same comparison.
void vSortStrings(CStringArray& strings);
