// The start-up check of the model libraries' services: what the root installs
// is needed, and a service whose subsystem lands while its row still says it
// waits is named, so that its row moves among the needed ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annotation/annotation_services.h"
#include "bracing/cassette.h"
#include "bracing/opening_trim.h"
#include "document/doc_shell.h"
#include "geometry/point_array.h"
#include "model/draw_link.h"
#include "model/meas_obj.h"
#include "model/model_services.h"
#include "opengl/scene_services.h"
#include "platform/exceptions.h"
#include "roof/roof_services.h"
#include "truss/truss_services.h"
#include "walls/opening.h"
#include "walls/wall_services.h"
#include "wiring/hooks.h"
#include "wiring/install_model.h"
#include "wiring/model_services.h"

namespace {

class CObjectDialogs : public CR3DObjectDialogServices {
 public:
  bool bPropertiesDlg(CObArray&) override { return false; }
};

class CTrussPreview : public CRDocPreviewServices {
 public:
  void vCreateTrussPreview(CVogDoc&, CDC&, CPoint) override {}
};

TEST(ModelServicesTest, AWaitingServiceThatLandsIsNamed) {
  vInstallModel();
  CTrussPreview preview;
  CObjectDialogs dialogs;
  {
    // The scope object holds the service in place until the closing brace. The inner block
    // therefore decides when both services are gone again, which the last expectation relies on.
    const TRServiceScope<CRDocPreviewServices> a(&preview);
    EXPECT_EQ(InstalledButAwaited(ModelServiceStates()), std::vector<std::string>{"document <- truss preview picture"});
    const TRServiceScope<CR3DObjectDialogServices> b(&dialogs);
    // The first scope is still alive, so both names are expected. Vectors compare element by
    // element, so the order of the names counts as well as their presence.
    EXPECT_EQ(InstalledButAwaited(ModelServiceStates()),
              (std::vector<std::string>{"document <- truss preview picture", "3-D drawing objects <- dialogs"}));
  }
  EXPECT_EQ(InstalledButAwaited(ModelServiceStates()), std::vector<std::string>{});
}

TEST(ModelServicesTest, ANeededServiceLeftOutIsNamedByItsInterface) {
  vInstallModel();
  // Each service is a different template argument, which a loop cannot vary at run time. Each row
  // therefore carries its own lambda; as it captures nothing, it converts to a plain function
  // pointer and hands its result back through the parameter.
  const struct {
    const char* pszName;
    void (*vRemove)(std::vector<std::string>& missing);
  } kCases[] = {
      {"model <- walls",
       [](std::vector<std::string>& m) {
         // The null scope must be a named local: it has to outlive the query on the next line, and
         // it ends when the lambda returns, before the next row runs.
         const TRServiceScope<CRModelWallServices> none(nullptr);
         m = MissingServices(ModelServiceStates());
       }},
      {"roof <- trusses",
       [](std::vector<std::string>& m) {
         const TRServiceScope<CRRoofTrussServices> none(nullptr);
         m = MissingServices(ModelServiceStates());
       }},
      {"trusses <- design records",
       [](std::vector<std::string>& m) {
         const TRServiceScope<CRTrussRecordServices> none(nullptr);
         m = MissingServices(ModelServiceStates());
       }},
      {"model <- cassettes",
       [](std::vector<std::string>& m) {
         const TRServiceScope<CRModelCassetteServices> none(nullptr);
         m = MissingServices(ModelServiceStates());
       }},
      {"drawing <- document",
       [](std::vector<std::string>& m) {
         const TRServiceScope<CRDrawLink> none(nullptr);
         m = MissingServices(ModelServiceStates());
       }},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> missing;
    c.vRemove(missing);
    // Comparing the whole list also proves that leaving out one service does not get another one
    // reported.
    EXPECT_EQ(missing, std::vector<std::string>{c.pszName});
  }
  EXPECT_EQ(MissingServices(ModelServiceStates()), std::vector<std::string>{}) << "each put back";
}

// The bracing library serves the corners of its cassettes to the references
// bound to them; a corner outside the outline is refused.
TEST(ModelServicesTest, ACassetteReferenceReadsTheCornersOfItsCassette) {
  vInstallModel();
  CGPointArray corners;
  corners.Add(CGPoint(0, 0));
  corners.Add(CGPoint(4800, 0));
  corners.Add(CGPoint(4800, 1200));
  CRCassette cassette(corners, CObArray(), CObArray());
  CGPoint p;
  // Corner numbers count from 0, so 2 is the third point added, (4800, 1200).
  CRIDCassette(&cassette, 2).vGetPnt(p);
  EXPECT_DOUBLE_EQ(p.x, 4800);
  EXPECT_DOUBLE_EQ(p.y, 1200);
  EXPECT_TRUE(CRIDCassette(&cassette, 2).bIsValid());
  // With three corners the valid numbers are 0 to 2, so 3 is the first one outside. Asking for
  // validity answers false, while reading the point throws.
  EXPECT_FALSE(CRIDCassette(&cassette, 3).bIsValid());
  EXPECT_THROW(CRIDCassette(&cassette, 3).vGetPnt(p), CInvalidArgException);
}

// The walls serve the outline corners of their openings; outside the outline
// a reference reads the origin.
TEST(ModelServicesTest, AnOpeningReferenceReadsTheCornersOfItsOpening) {
  vInstallModel();
  CROpening opening;
  opening.m_PntInsert = CGPoint(0, 0);
  opening.vSetWidth(1000);
  opening.vSetLength(500);
  opening.vBuildOutline();
  CGPoint p;
  // With the insertion point at the origin, corner 2 lies diagonally opposite: x is the width
  // 1000, y the length 500.
  CRIDOpening(&opening, 2).vGetPnt(p);
  EXPECT_TRUE(p.bEqual(CGPoint(1000, 500)));
  // A value other than the origin is put in first, so that a call leaving the point untouched
  // would fail the check below.
  p = CGPoint(7, 7);
  CRIDOpening(&opening, 9).vGetPnt(p);
  EXPECT_TRUE(p.bEqual(CGPoint()));
}

}  // namespace
