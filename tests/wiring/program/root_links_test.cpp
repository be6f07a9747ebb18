// Services of the program's root that no model double stands in for: the
// project notes ask the page frame for the field codes the project does not
// hold, and the quantity memory of the dialogs asks the trusses for their
// marks and quantities.
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "services/project/note_fields.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "widgets/quantity_memory.h"
#include "wiring/program/install_program.h"

namespace {

// Field 300 is the project's number of copies (common 16-bit setting 179),
// which only the page frame knows; a code no one knows prints empty.
TEST(RootLinks, ProjectNotesTakeThePageFramesFields) {
  vInstallProgram();
  CVogDoc doc;
  doc.vSetCommonShort(179, 7);
  EXPECT_EQ(sGetNoteFieldValue(doc, "300"), "7");
  EXPECT_EQ(sGetNoteFieldValue(doc, "401"), "");
  CString s("Copies: <300>.");
  EXPECT_TRUE(bResolveNoteField(doc, s));
  EXPECT_EQ(s, "Copies: 7.");
}

// With quantities kept by group (setting 254) a mark's quantity is the sum
// over its groups, each group counted once and marks compared without regard
// to case; without it each truss keeps its own.
TEST(RootLinks, TheQuantityMemoryAsksTheTrussesMarksAndQuantities) {
  vInstallProgram();
  CRQuantityLink* pLink = TRService<CRQuantityLink>::Get();
  ASSERT_NE(pLink, nullptr);
  CVogDoc doc;
  const struct {
    const char* pszMark;
    short nGroup;
    int nQuantity;
  } trusses[] = {{"A1", 1, 3}, {"a1", 2, 4}, {"A1", 1, 5}, {"B2", 1, 9}};
  std::vector<CRTruss*> made;
  for (const auto& t : trusses) {
    auto* p = new CRTruss(&doc, CRTrussKind(0, 0));
    p->iSetMark(t.pszMark);
    p->m_nGroup = t.nGroup;
    p->m_nQuantity = t.nQuantity;
    doc.pGetTrussAr()->Add(p);
    made.push_back(p);
  }
  EXPECT_EQ(pLink->sGetMark(made[1]), "a1");
  EXPECT_EQ(pLink->pFindTrussByMark(&doc, "B2"), made[3]);
  EXPECT_EQ(pLink->pFindTrussByMark(&doc, "C3"), nullptr);
  EXPECT_FALSE(pLink->bHasDesignStatus(made[0]));
  doc.vSetCommonShort(254, 1);
  EXPECT_EQ(pLink->nGetQuantity(made[0]), 3 + 4);
  EXPECT_EQ(pLink->nGetQuantity(made[3]), 9);
  doc.vSetCommonShort(254, 0);
  EXPECT_EQ(pLink->nGetQuantity(made[2]), 5);
  for (CRTruss* p : made) delete p;
  doc.pGetTrussAr()->RemoveAll();
}

}  // namespace
