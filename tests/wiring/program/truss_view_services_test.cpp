// The 3-D view finds the truss of a picked member or plate, and the plan
// views serve the walls' picking once the program is installed.
#include <gtest/gtest.h>

#include <memory>

#include "document/vogdoc.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "views/view_services.h"
#include "walls/wall_services.h"
#include "wiring/program/install_program.h"
#include "wiring/program/truss_view_services.h"

// Two trusses with one chord each, and a plate only in the second, show that the lookup goes on
// past the first truss and searches plates as well as chords.
TEST(TrussViewServicesTest, APickedMemberOrPlateNamesItsTruss) {
  vInstallProgram();
  auto* p3D = TRService<CR3DViewTrussServices>::Get();
  ASSERT_NE(p3D, nullptr);
  ASSERT_NE(TRService<CRWallViewServices>::Get(), nullptr);
  CVogDoc doc;
  auto* a = new CRTruss(&doc, CRTrussKind(0, 0));
  auto* b = new CRTruss(&doc, CRTrussKind(0, 0));
  doc.pGetTrussAr()->Add(a);
  doc.pGetTrussAr()->Add(b);
  a->m_aChords.push_back(std::make_unique<CRChord>());
  b->m_aChords.push_back(std::make_unique<CRChord>());
  b->m_aPlates.push_back(std::make_unique<CRPlate>());
  EXPECT_EQ(p3D->pTrussOfMember(&doc, a->m_aChords[0].get()), a);
  EXPECT_EQ(p3D->pTrussOfMember(&doc, b->m_aChords[0].get()), b);
  EXPECT_EQ(p3D->pTrussOfMember(&doc, b->m_aPlates[0].get()), b);
  // The address of a plain int stands for a picked object that belongs to no truss. The lookup
  // takes it untyped, so it must answer null for an address it does not find, as it does for a
  // null member or a null document.
  const int nOther = 0;
  EXPECT_EQ(p3D->pTrussOfMember(&doc, &nOther), nullptr);
  EXPECT_EQ(p3D->pTrussOfMember(&doc, nullptr), nullptr);
  EXPECT_EQ(p3D->pTrussOfMember(nullptr, a->m_aChords[0].get()), nullptr);
}
