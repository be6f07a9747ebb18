// Measure points: the points a dimension line measures. A measure point holds
// persistent references to points of the measured objects and computes its
// position from them whenever asked, so a dimension follows the objects.
//
//   CRMPointEnd (31)     one reference: its point
//   CRMPointMiddle (32)  two references: their midpoint
//   CRMPointInter (33)   four: where segment 1-2 meets segment 3-4
//
// A point owns its references. It is bound when every reference is present
// and valid (and, for an intersection, the segments meet); the dimension line
// drops unbound points when it validates itself.
#pragma once

#include "model/meas_obj.h"
#include "platform/object.h"

class CRMPoint : public CObject {
  DECLARE_SERIAL(CRMPoint)

 public:
  CRMPoint() = default;
  explicit CRMPoint(CRID* pRef1) : m_pRef1(pRef1) {}
  ~CRMPoint() override;
  CRMPoint(const CRMPoint&) = delete;
  CRMPoint& operator=(const CRMPoint&) = delete;

  virtual bool bIsBound() const;
  // Every reference present, valid, and storable in that file version.
  virtual bool bIsValidAfterLoad(int nVersion) const;
  // The position; unchanged when a reference is missing.
  virtual void vGetPnt(CGPoint& pnt) const;
  virtual double dSpare8() const { return 0.0; }
  // Reference n (1-based) of the point's kind.
  virtual CRID* pGetID(short n) const;
  virtual bool bRefersToAny(const CObArray& objects) const;
  // A new point of the same kind with copies of the references (not registered).
  virtual CRMPoint* pCopy() const;
  virtual void vReplaceRefs(CObArray* pOld, CObArray* pNew);
  virtual void vRegisterRefs();
  virtual void vTrace() const {}
  virtual bool bIsBuildingPart() const { return false; }

  // On which face (0 to 2) of a truss the point lies; false when not on a truss.
  bool bGetTrussFace(int& nFace) const;

  // Reference 1 as a reference slot.
  void Serialize(CArchive& ar) override;

 protected:
  CRID* m_pRef1 = nullptr;
};

class CRMPointEnd : public CRMPoint {
  DECLARE_SERIAL(CRMPointEnd)

 public:
  CRMPointEnd() = default;
  explicit CRMPointEnd(CRID* pRef1) : CRMPoint(pRef1) {}
  // Fresh references to the objects of the source's references, at their present points.
  static CRMPointEnd* pRebuild(const CRMPoint& source);

  bool bIsBound() const override;
  bool bIsValidAfterLoad(int nVersion) const override;
  CRMPoint* pCopy() const override;
  bool bIsBuildingPart() const override;
};

class CRMPointMiddle : public CRMPoint {
  DECLARE_SERIAL(CRMPointMiddle)

 public:
  CRMPointMiddle() = default;
  CRMPointMiddle(CRID* pRef1, CRID* pRef2) : CRMPoint(pRef1), m_pRef2(pRef2) {}
  ~CRMPointMiddle() override;
  static CRMPointMiddle* pRebuild(const CRMPoint& source);

  bool bIsBound() const override;
  bool bIsValidAfterLoad(int nVersion) const override;
  void vGetPnt(CGPoint& pnt) const override;
  CRID* pGetID(short n) const override;
  bool bRefersToAny(const CObArray& objects) const override;
  CRMPoint* pCopy() const override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  void vRegisterRefs() override;
  bool bIsBuildingPart() const override;
  void Serialize(CArchive& ar) override;

 private:
  CRID* m_pRef2 = nullptr;
};

class CRMPointInter : public CRMPoint {
  DECLARE_SERIAL(CRMPointInter)

 public:
  CRMPointInter() = default;
  CRMPointInter(CRID* p1, CRID* p2, CRID* p3, CRID* p4) : CRMPoint(p1), m_pRef2(p2), m_pRef3(p3), m_pRef4(p4) {}
  ~CRMPointInter() override;
  static CRMPointInter* pRebuild(const CRMPoint& source);

  bool bIsBound() const override;
  bool bIsValidAfterLoad(int nVersion) const override;
  void vGetPnt(CGPoint& pnt) const override;
  CRID* pGetID(short n) const override;
  bool bRefersToAny(const CObArray& objects) const override;
  CRMPoint* pCopy() const override;
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  void vRegisterRefs() override;
  void Serialize(CArchive& ar) override;

 private:
  CRID* m_pRef2 = nullptr;
  CRID* m_pRef3 = nullptr;
  CRID* m_pRef4 = nullptr;
};

// A reference slot of the file: the reference's class code (0 for none), then its data.
void vSerializeID(CArchive& ar, CRID*& pRef);
// An empty reference of the class code; null for codes that name none.
CRID* pCreateIDByCode(short nCode, int nVersion);
// Whether the references are present, valid and storable in the file version.
bool bRefsValidForVersion(int nVersion, const CRID* const* ppRefs, int nCount);

// A new measure point of the class code (31, 32, 33) rebuilt from the source; null for other codes.
CRMPoint* pRebuildMPoint(short nCode, const CRMPoint& source);
