// The bodies of 3-D drawing objects reach the truss's design file through
// the services the composition root installs: one section record per body
// crossing each of the truss's three lines, checked against a file written
// by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "opengl/drawing_object_3d.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

// Owns the bodies through m_bodies, while the document's arrays are handed plain pointers to them
// and to the test's truss.
class DesignFileSectionsTest : public ::testing::Test {
 protected:
  DesignFileSectionsTest() { vInstallModel(); }
  ~DesignFileSectionsTest() override {
    // The truss is a local of the test and already gone here, and the bodies go before m_doc, so
    // the arrays are emptied first to leave the document no dangling pointers.
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGet3DDrawingObjectAr()->RemoveAll();
  }
  CR3DDrawingObject& Body(const char* pszLabel, CGPoint a, CGPoint b, short nShape) {
    auto p = std::make_unique<CR3DDrawingObject>(&m_doc, a, b);
    p->m_sLabel = pszLabel;
    p->m_nShape = nShape;
    p->vSetRadius(50);
    p->vSetWidth(100);
    p->vSetHeight(100);
    p->m_nAxisCol = 1;
    p->m_nAxisRow = 0;
    // Comes after the shape and sizes are set, as the outline is built from them.
    p->vRebuildOutline();
    m_doc.pGet3DDrawingObjectAr()->Add(p.get());
    m_bodies.push_back(std::move(p));
    // The reference survives later calls: a growing vector moves the pointers, not the bodies.
    return *m_bodies.back();
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::vector<std::unique_ptr<CR3DDrawingObject>> m_bodies;
};

TEST_F(DesignFileSectionsTest, EveryBodyCrossingTheTrussIsOneRecordOfEachLine) {
  CRTruss truss(&m_doc, CRTrussKind(0, 0));
  truss.iSetMark("A1");
  truss.m_pntEnd[0] = CGPoint(0, 0);
  truss.m_pntEnd[1] = CGPoint(6000, 0);
  truss.m_dHeight[0] = truss.m_dHeight[1] = 2500;
  truss.m_dPlyThickness = 45;
  truss.m_nPlies = 1;
  m_doc.pGetTrussAr()->Add(&truss);
  // The truss runs along y = 0 from x = 0 to 6000. D1 and C1 cross it at 3000 and 4000, from
  // opposite sides; P1 lies along it from 1000 to 5000; F1 at 9000 is past its end.
  Body("D1", CGPoint(3000, -1000, 3000), CGPoint(3000, 1000, 3000), k3DShapeBox);
  Body("P1", CGPoint(1000, 0, 3000), CGPoint(5000, 0, 3000), k3DShapeBox);
  Body("C1", CGPoint(4000, 1000, 3000), CGPoint(4000, -1000, 3000), k3DShapeCylinder);
  Body("F1", CGPoint(9000, -1000, 3000), CGPoint(9000, 1000, 3000), k3DShapeBox);

  const std::string sFile = m_folder / "A1.kbi";
  vWriteChordLines(truss, &m_doc, CString(sFile.c_str()));

  const CString sFixture(TEGVALD_SOURCE_DIR "/tests/data/exchange/body_sections.kbi");
  for (const char* pszGroup : {"", "1", "2"})
    for (const char* pszKey : {"_no", "_1", "_2", "_3"}) {
      const CString sKey = CString::Formatted("Timb%s%s", pszGroup, pszKey);
      SCOPED_TRACE(sKey.c_str());
      EXPECT_EQ(sGetIniString("Section", sKey, "<none>", CString(sFile.c_str())),
                sGetIniString("Section", sKey, "<none>", sFixture));
    }
}

}  // namespace
