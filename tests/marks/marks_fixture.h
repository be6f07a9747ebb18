// What the mark tests share: the model installed once, a document made
// current for each test, and trusses placed in it by kind and mark.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "document/vogdoc.h"
#include "platform/resources.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace markstest {

// Points (x, z) in the truss's frame; pairs are segments.
inline CGPointArray Line(std::initializer_list<std::pair<double, double>> xz) {
  CGPointArray a;
  for (const auto& [x, z] : xz) a.Add(CGPoint(x, 0, z));
  return a;
}

class MarksEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!pszGetCatalogueText(62433)) bLoadCatalogue(TEGVALD_TEST_CATALOGUE);
    vInstallModel();
  }
};

class MarksTest : public ::testing::Test {
 protected:
  MarksTest() : m_pDoc(std::make_unique<CVogDoc>()) {}

  CVogDoc& Doc() { return *m_pDoc; }
  CRTrussAr& Trusses() { return *m_pDoc->pGetTrussAr(); }

  CRTruss* Add(const CString& sMark, short nMain = 0, short nSub = 0, CGPoint a = {0, 0}, CGPoint b = {6000, 0}) {
    auto* p = new CRTruss(m_pDoc.get(), CRTrussKind(nMain, nSub));
    p->iSetMark(sMark);
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    Trusses().Add(p);
    m_pDoc->pRefillAllTrusses();
    return p;
  }

  std::unique_ptr<CVogDoc> m_pDoc;
};

inline std::vector<CString> Texts(const CStringArray& a) { return std::vector<CString>(a.begin(), a.end()); }

}  // namespace markstest
