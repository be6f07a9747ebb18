// What the truss tests share: the library installed once, a document made
// current for each test, trusses made for it, and the truss section written
// and read at a chosen file version.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "platform/resources.h"
#include "support/archive_io.h"
#include "truss/truss.h"
#include "truss/truss_hooks.h"
#include "wiring/install_model.h"

namespace trusstest {

using Bytes = std::vector<BYTE>;

// A stand-in for the project's truss-mark formats: twenty sub-types per main type.
inline bool bKindOfIndex(CVogDoc*, int nIndex, short& nMain, short& nSub) {
  nMain = static_cast<short>(nIndex / 20);
  nSub = static_cast<short>(nIndex % 20);
  return true;
}
inline int nIndexOfKind(CVogDoc*, short nMain, short nSub) { return nMain * 20 + nSub; }

class TrussEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!pszGetCatalogueText(62433)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    // Projects hold wall and roof records too.
    vInstallModel();  // the model libraries and the document's services
    CRTrussHooks::Get().pfnKindOfTypeIndex = &bKindOfIndex;
    CRTrussHooks::Get().pfnTypeIndexOfKind = &nIndexOfKind;
  }
};

class TrussTest : public ::testing::Test {
 protected:
  TrussTest() : m_pDoc(std::make_unique<CVogDoc>()), m_scope(m_pDoc.get()) {}

  CVogDoc& Doc() { return *m_pDoc; }
  CRTrussAr& Trusses() { return *m_pDoc->pGetTrussAr(); }

  // A truss of the kind made for the document and added to its truss array.
  CRTruss* Add(short nMain, short nSub, const CString& sMark, CGPoint a = {0, 0}, CGPoint b = {6000, 0}) {
    auto* p = new CRTruss(m_pDoc.get(), CRTrussKind(nMain, nSub));
    p->iSetMark(sMark);
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    Trusses().Add(p);
    return p;
  }

  // The truss array of the document written at a file version.
  Bytes Store(CVogDoc& doc, short nVersion) {
    return StoreWith(doc, nVersion, [&](CArchive& ar) { doc.pGetTrussAr()->Serialize(ar); });
  }
  // Read into a fresh document (made current while it reads).
  std::unique_ptr<CVogDoc> Load(short nVersion, const Bytes& bytes) {
    auto pDoc = std::make_unique<CVogDoc>();
    vCopyCommon(*pDoc);
    CRCurrentDocScope scope(pDoc.get());
    LoadWith(*pDoc, nVersion, bytes, [&](CArchive& ar) { pDoc->pGetTrussAr()->Serialize(ar); });
    return pDoc;
  }
  // The settings the truss records depend on travel with the document.
  void vCopyCommon(CVogDoc& to) {
    for (int n : {100, 254}) to.vSetCommonShort(n, m_pDoc->nGetCommonShort(n));
  }

  std::unique_ptr<CVogDoc> m_pDoc;
  CRCurrentDocScope m_scope;
};

}  // namespace trusstest
