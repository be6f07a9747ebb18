// Layout policies of hip trusses. A hip end is filled with staged trusses:
// main trusses stepping down towards the hip, girders carrying them and mono
// trusses. Each truss keeps a policy number (0 standard, 1 standard centre,
// 2 second hip variant, 3 second hip variant b, 4 full height); its policy
// answers the hip parameters the design program needs: a descriptor of the
// hip type, a hip distance, a length measure, the stage number, an extra hip
// text, and the truss whose design the truss takes.
#pragma once

#include <memory>

#include "model/obarray.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CRTruss;
class CRRoofSurface;
class CVogDoc;

class CRPolicy {
 public:
  explicit CRPolicy(CVogDoc* pDoc) : m_pDoc(pDoc) {}
  virtual ~CRPolicy() = default;
  CRPolicy(const CRPolicy&) = delete;
  CRPolicy& operator=(const CRPolicy&) = delete;

  virtual CString sGetDescriptor(CRTruss* pTruss);
  virtual double dGetDistance(CRTruss* pTruss) = 0;
  virtual double dGetTrussMeasure(CRTruss* pTruss);
  virtual int nGetType() const = 0;
  virtual int nGetSetIndex(CRTruss* pTruss);
  virtual CString sGetHipDescriptor(CRTruss* pTruss, const CObArray& trusses);
  virtual CRTruss* pFindNeighbour(const CObArray& trusses, CRTruss* pTruss);
  virtual UINT nGetNameId() const = 0;
  CString sGetName() const;

  // Hip type 3 on a kind (0, 5) truss is written as type 2.
  static int nAdjustType(int nType, const CRTruss& truss);

 protected:
  // The descriptor text of a hip type for the truss.
  CString sFormatDescriptor(int nType, CRTruss& truss);
  // Every truss of the document (an empty list without one).
  const CObArray& AllTrusses() const;
  CVogDoc* m_pDoc;
};

class CRStandardPolicy : public CRPolicy {
 public:
  using CRPolicy::CRPolicy;
  double dGetDistance(CRTruss* pTruss) override;
  int nGetType() const override { return 0; }
  UINT nGetNameId() const override;
};

class CRStdCenterPolicy : public CRPolicy {
 public:
  using CRPolicy::CRPolicy;
  CString sGetDescriptor(CRTruss* pTruss) override;
  double dGetDistance(CRTruss* pTruss) override;
  int nGetType() const override { return 1; }
  int nGetSetIndex(CRTruss* pTruss) override;
  CRTruss* pFindNeighbour(const CObArray& trusses, CRTruss* pTruss) override;
  UINT nGetNameId() const override;
};

class CRNorHip2Policy : public CRPolicy {
 public:
  using CRPolicy::CRPolicy;
  double dGetDistance(CRTruss* pTruss) override;
  int nGetType() const override { return 2; }
  int nGetSetIndex(CRTruss*) override { return 3; }
  CString sGetHipDescriptor(CRTruss* pTruss, const CObArray& trusses) override;
  UINT nGetNameId() const override;
  virtual CString sGetHipCode() const { return "1"; }
};

class CRNorHip2bPolicy : public CRNorHip2Policy {
 public:
  using CRNorHip2Policy::CRNorHip2Policy;
  int nGetType() const override { return 3; }
  UINT nGetNameId() const override;
  CString sGetHipCode() const override { return "2"; }
};

class CRFullHeightPolicy : public CRPolicy {
 public:
  using CRPolicy::CRPolicy;
  CString sGetDescriptor(CRTruss* pTruss) override;
  double dGetDistance(CRTruss* pTruss) override;
  int nGetType() const override { return 4; }
  UINT nGetNameId() const override;
};

// A new policy of number 0 to 4, owned by the caller; none for any other number.
std::unique_ptr<CRPolicy> pCreatePolicy(CVogDoc* pDoc, int nNumber);
bool bIsCentrePolicy(int nNumber);
bool bIsNorHipPolicy(int nNumber);

// The hip set of a truss: the hip trusses under the roof surface over it
// that the line across its midpoint cuts, lowest first; empty without a
// surface over it.
void vGetHipSet(CVogDoc* pDoc, const CObArray& trusses, CRTruss* pTruss, CObArray& set);
// A kind (0, 5) truss lying along a line of a roof surface.
bool bLiesOnSurfaceLine(CVogDoc& doc, const CRTruss& truss);
// A kind (0, 5) truss with a paired load line and an end under a flat surface.
bool bHasFlatEnd(CVogDoc& doc, const CRTruss& truss);
// A girder that ends a stage of the hip set.
bool bIsStageBreak(CVogDoc& doc, const CRTruss& truss);
// The nearest girder of kind (0, 1) or (0, 5) across the truss's midpoint
// that rises no more than the truss; the truss itself when met first.
CRTruss* pFindStageGirder(CVogDoc& doc, const CObArray& trusses, CRTruss* pTruss);
// The candidate with the lowest load-line top: trusses of the same mark, and
// hip trusses across the midpoint under the same first surface.
CRTruss* pFindLowestReference(CVogDoc& doc, const CObArray& trusses, CRTruss* pTruss);
// The difference of the highest level stretches of the two trusses' load lines.
double dGetTopDifference(CVogDoc& doc, const CRTruss& truss, const CRTruss& reference);
// The mono truss of the truss's mark with the largest facing distance.
CRTruss* pFindLongestMono(const CObArray& trusses, const CRTruss& truss);
// The descriptors of the hip types 0 to 3 for every hip truss; the texts go to no output.
void vTracePolicies(int nCode, CVogDoc* pDoc);
