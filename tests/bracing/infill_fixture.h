// The document of the infill tests: trusses added along two points and
// deleted with the fixture, and the usual section 3000 across (the first
// truss's line on x = 0 from y 0 to 4000, the drawn far edge on x = -3000;
// members run across in direction 180).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace infilltest {

class InfillFixture : public ::testing::Test {
 protected:
  InfillFixture() = default;
  ~InfillFixture() override {
    delete m_pSection;
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  CRTruss* Add(CGPoint a, CGPoint b, short nMain = 0, short nSub = 0) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    t->m_pntEnd[0] = a;
    t->m_pntEnd[1] = b;
    m_doc.pGetTrussAr()->Add(t);
    return t;
  }
  // The section 3000 across beside a first truss, spaced 600.
  void vMakeRectangleSection() {
    m_pFirst = Add(CGPoint(0, 0), CGPoint(0, 4000));
    m_pSection = new CRInfillSection(m_pFirst, CGPoint(-3000, -500), CGPoint(-3000, 4500));
    CRInfillSection& s = *m_pSection;
    s.m_pntLine1[0] = CGPoint(0, 0);
    s.m_pntLine1[1] = CGPoint(0, 4000);
    s.m_pntLine2[0] = s.m_pntEdge1;
    s.m_pntLine2[1] = s.m_pntEdge2;
    s.m_pntCorner[0] = CGPoint(0, 0);
    s.m_pntCorner[1] = CGPoint(0, 4000);
    s.m_pntCorner[2] = CGPoint(-3000, 0);
    s.m_pntCorner[3] = CGPoint(-3000, 4000);
    s.m_dSpacing = 600;
  }
  // The section's members of one sub-type, in member order.
  std::vector<CRTruss*> Members(short nSub) {
    std::vector<CRTruss*> out;
    for (CObject* o : m_pSection->m_aMembers)
      if (auto* t = static_cast<CRTruss*>(o); t->m_nSubType == nSub) out.push_back(t);
    return out;
  }

  CVogDoc m_doc;
  CRTruss* m_pFirst = nullptr;
  CRInfillSection* m_pSection = nullptr;
};

}  // namespace infilltest
