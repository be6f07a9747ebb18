// A hoist load line and a load area added to the sample house: the line puts
// a load on every truss it crosses, both are saved with the project, and
// opening the project distributes the loads again through the document's
// load services. With TEGVALD_LOADS_SAMPLE_OUT set, the project is also
// packed as a viewer package under that name, to be looked at in the
// program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/load_provides.h"
#include "model/document_link.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

int nLoadedTrusses(const CRHoistLoadLine& line, const CObArray& trusses) {
  int n = 0;
  for (CObject* p : trusses)
    if (line.pGetRecord(static_cast<CRTruss*>(p))) ++n;
  return n;
}

TEST(LoadsInAProject, AHoistLineAndALoadAreaOnTheSampleHouse) {
  vInstallModel();
  if (!pszGetCatalogueText(62433)) ASSERT_TRUE(bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"));
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  CRScriptedMessages messages;
  const std::filesystem::path data = TEGVALD_TEST_DATA;

  CTempFolder folder;
  const std::string saved = folder / "house_loads.vgp";
  const std::string package = folder / "house_loads.vgv";
  int nLoaded = 0;
  {
    CVogDoc doc;
    {
      CFile file(CString((data / "house_466.vgp").string().c_str()), CFile::modeRead | CFile::typeBinary);
      CArchive ar(&file, CArchive::load);
      doc.Serialize(ar);
    }
    const CObArray& trusses = *doc.pGetTrussAr();
    ASSERT_GT(trusses.GetSize(), 2);
    // A line across the first truss through its midpoint, long enough to
    // reach the trusses beside it.
    const auto* pFirst = static_cast<CRTruss*>(trusses.GetAt(0));
    CGPoint mid;
    pFirst->vGetMidPnt(mid);
    CGPoint a;
    CGPoint b;
    vPolarPnt(mid, 3000, pFirst->dGetAngle() + 90, a);
    vPolarPnt(mid, 3000, pFirst->dGetAngle() - 90, b);
    auto* pLine = new CRHoistLoadLine(&doc, a, b);
    pLine->sName = "H1";
    pLine->vAdd(&doc);
    ASSERT_EQ(doc.pGetHoistLoadLineAr()->GetSize(), 1);

    CGPointArray corners;
    for (const double d : {0.0, 90.0, 180.0, 270.0}) {
      CGPoint c;
      vPolarPnt(mid, 2000, pFirst->dGetAngle() + 45 + d, c);
      corners.Add(c);
    }
    auto* pArea = new CRLoadArea(&doc, corners);
    pArea->m_sName = "A1";
    // One case whose load rises across the area, lying at the trusses' height.
    CRLoadInfo snow("Snow", 1, corners.GetSize());
    snow.m_adValues[0] = 1;
    snow.m_adValues[1] = 3;
    pArea->m_aCases.push_back(snow);
    pArea->m_abVertexSet.SetAtGrow(1, 1);
    pArea->m_dHeight = 2500;
    doc.vSetCommonDouble(140, 300);
    pArea->vAdd(&doc);
    ASSERT_EQ(doc.m_pData->m_LoadAreas1.GetSize(), 1);

    CRLoadsForDocument().vDistributeHoistLoads(doc);
    nLoaded = nLoadedTrusses(*pLine, trusses);
    EXPECT_GE(nLoaded, 1) << "the line crosses the first truss at least";
    ASSERT_TRUE(doc.OnSaveDocument(CString(saved.c_str())));
    doc.SetPathName(CString(saved.c_str()), false);
    ASSERT_TRUE(doc.vCreateViewerPackage(CString(package.c_str()), true, true, CString()).bWritten);
    if (const char* pszOut = std::getenv("TEGVALD_LOADS_SAMPLE_OUT")) {
      std::filesystem::copy_file(package, pszOut, std::filesystem::copy_options::overwrite_existing);
    }
  }
  {
    CVogDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(CString(package.c_str())));
    doc.vAfterOpen();
    ASSERT_EQ(doc.pGetHoistLoadLineAr()->GetSize(), 1);
    const CRHoistLoadLine& line = *doc.pGetHoistLoadLineAr()->pGetLine(0);
    EXPECT_EQ(line.sName, CString("H1"));
    EXPECT_EQ(nLoadedTrusses(line, *doc.pGetTrussAr()), nLoaded) << "opening distributes the loads again";
    ASSERT_EQ(doc.m_pData->m_LoadAreas1.GetSize(), 1);
  }
}

}  // namespace
