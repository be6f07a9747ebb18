/*
 * Sets up what the quotation tests share before the first one runs, then gives each test its own
 * document: read from a saved project, or empty and filled with roofs by the test.
 */
#include "quote_env.h"

#include <gtest/gtest.h>

#include "platform/archive.h"
#include "platform/file.h"
#include "platform/resources.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "wiring/install_model.h"

namespace quotetest {

namespace {

class QuoteEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();
    if (!pszGetCatalogueText(63051)) ASSERT_TRUE(bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"));
  }
};

// Registered during static initialisation, ahead of the test run; googletest owns and deletes the
// object.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new QuoteEnvironment);

}  // namespace

CSampleHouse::CSampleHouse() {
  CFile file(TEGVALD_TEST_DATA "/house_466.vgp", CFile::modeRead | CFile::typeBinary);
  CArchive ar(&file, CArchive::load);
  m_doc.Serialize(ar);
}

CEmptyProject::CEmptyProject() {
  m_doc.vSetNewDocumentDefaults();
  m_doc.SetPathName(CString((m_folder / "roof.vgp").c_str()), false);
}

void vAddRoof(CVogDoc& doc, double w, double d, double dPitch, const int* sides, int nSides, double dEaves,
              int nSurfaceType) {
  const CGPoint c[4] = {{0, 0}, {w, 0}, {w, d}, {0, d}};
  auto* pPlane = new CRRoofPlane;
  // The modulo closes the outline, 3 back to 0, so line i is side i of the caller's list.
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&doc);
  for (int k = 0; k < nSides; ++k) {
    CRRoofSurface* s = pPlane->pAddSurface(pPlane->pGetLineAt(sides[k]), dPitch);
    ASSERT_NE(s, nullptr);
    s->vSetBaseHeight(0, dEaves);
    s->vSetBaseHeight(1, dEaves);
  }
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  // Typed after the recut, over the surfaces the plane has by then.
  for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
    pPlane->pGetSurface(k)->m_nSurfaceType = static_cast<short>(nSurfaceType);
}

}  // namespace quotetest
