// CRInfillSection: the stretch of roof between a truss and a second boundary
// (a truss or a drawn edge) that generated infill members fill; the user's
// layout settings, the outline, the reference points, the generated members
// and a copy of the state at the last generation.
//
// Sections are kept in no document array: each truss lists the sections that
// involve it (as their first or second truss, or as a member), and the
// project's sections are collected from those lists.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"
#include "platform/object.h"
#include "truss/truss.h"

class CRTruss;
class CVogDoc;

class CRInfillSection : public CObject {
 public:
  // Reading: no trusses, then the defaults.
  CRInfillSection();
  // Between two trusses (both required).
  CRInfillSection(CRTruss* pTruss, CRTruss* pTruss2, bool bNoTrim);
  // Between a truss and a drawn edge.
  CRInfillSection(CRTruss* pTruss, const CGPoint& edge1, const CGPoint& edge2);
  // Leaves the lists of both trusses and of every member.
  ~CRInfillSection() override;
  CRInfillSection(const CRInfillSection&) = delete;
  CRInfillSection& operator=(const CRInfillSection&) = delete;

  // Both flags off, both spacings common real 9, layouts 0, 1 and 0, support
  // flags and the opening flag off.
  void vSetDefaults(const CVogDoc* pDoc);
  // The section leaves its trusses and members (their lists and its own).
  void vReleaseAll();
  void vTakeSnapshot();
  bool bNeedsRegeneration() const;

  bool bIsFirstTruss(const CObject* p) const { return p && p == static_cast<const CObject*>(m_pTruss); }
  bool bHasTruss(const CObject* p) const {
    return p && (p == static_cast<const CObject*>(m_pTruss) || p == static_cast<const CObject*>(m_pTruss2));
  }
  bool bHasDesignedMembers() const;
  bool bUsesLayoutChoice() const;
  bool bOnAtticMainTruss() const;
  bool bLinkToType7() const { return !(m_bAttic && m_nMemberLayout == 1); }
  void vCollectTrusses(CObArray& trusses, CObArray& members) const;

  bool bGetFromMiddle() const { return m_bFromMiddle; }
  void vSetFromMiddle(bool b) { m_bFromMiddle = b; }
  bool bGetSupportMembers() const { return m_bSupportMembers; }
  void vSetSupportMembers(bool b) { m_bSupportMembers = b; }
  double dGetSpacing() const { return m_dSpacing; }
  void vSetSpacing(double d) { m_dSpacing = d; }
  double dGetAtticSpacing() const { return m_dAtticSpacing; }
  void vSetAtticSpacing(double d) { m_dAtticSpacing = d; }
  int nGetAtticLayout() const { return m_nAtticLayout; }
  void vSetAtticLayout(int n) { m_nAtticLayout = n; }
  int nGetMemberLayout() const { return m_nMemberLayout; }
  void vSetMemberLayout(int n) { m_nMemberLayout = n; }
  int nGetPostLayout() const { return m_nPostLayout; }
  void vSetPostLayout(int n) { m_nPostLayout = n; }

  // One section; the trusses are named by their place in the truss array.
  // Reading attaches the section to its trusses and members, and leaves a
  // section without a first truss for the caller to delete (bIsValid).
  void Serialize(CArchive& ar) override;
  bool bIsValid() const { return m_pTruss != nullptr; }

  CRTruss* m_pTruss = nullptr;
  CRTruss* m_pTruss2 = nullptr;
  CGPoint m_pntEdge1;
  CGPoint m_pntEdge2;
  CRObAr m_aMembers;  // not owned
  bool m_bFromMiddle = false;
  bool m_bSupportMembers = false;
  double m_dSpacing = 0;
  double m_dAtticSpacing = 0;
  int m_nAtticLayout = 0;
  int m_nMemberLayout = 1;
  int m_nPostLayout = 0;
  CGPoint m_pntLine1[2];
  CGPoint m_pntLine2[2];
  CGPoint m_pntCorner[4];
  bool m_bLowSupport = false;
  bool m_bHighSupport = false;
  CGPoint m_pntLowSupport;
  CGPoint m_pntHighSupport;
  CGPointArray m_aOpeningsB;
  CGPointArray m_aOpeningsA;
  CGPointArray m_aJoints;
  bool m_bAttic = false;
  bool m_bOpeningInfill = false;
  bool m_bNoTrim = false;

 private:
  void vAttach(CRTruss* pTruss);
  void vDetach(CRTruss* pTruss);

  // The state at the last generation.
  struct CSnapshot {
    CGPoint corner[4];
    bool bLowSupport = false;
    bool bHighSupport = false;
    CGPoint lowSupport;
    CGPoint highSupport;
    bool bOpeningInfill = false;
    std::vector<CGPoint> openingsB;
    std::vector<CGPoint> openingsA;
    std::vector<CGPoint> joints;
    bool bAttic = false;
    bool bFromMiddle = false;
    bool bSupportMembers = false;
    double dSpacing = 0;
    double dAtticSpacing = 0;
    int nAtticLayout = 0;
    int nMemberLayout = 1;
    int nPostLayout = 0;
  } m_snapshot;
};

// The distinct sections listed by the trusses, each once at its first place.
void vGetInfillSections(const CObArray& trusses, std::vector<CRInfillSection*>& out);
// The project's sections as stored: a 32-bit count, then each section.
void vSerializeInfillSections(CArchive& ar, CVogDoc& doc);
