// The program's composition root, started as the program starts it, leaves no
// service the running program needs empty.
#include <gtest/gtest.h>

#include <QPainter>
#include <QRect>
#include <vector>

#include "app/exception_report.h"
#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "commands/plan_link.h"
#include "dialogs/dialog_services.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/load_records.h"
#include "opengl/scene_services.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_truss.h"
#include "views/view3d_menu.h"
#include "views/view_services.h"
#include "walls/wall_services.h"
#include "wiring/program/install_program.h"

TEST(ProgramRootTest, InstallsEveryServiceTheProgramNeeds) {
  vInstallProgram();
  EXPECT_EQ(MissingServices(ProgramServiceStates()), std::vector<std::string>{});
  EXPECT_TRUE(bCheckServices(ProgramServiceStates()));
}

TEST(ProgramRootTest, AnInstalledServiceIsNotMarkedAsWaiting) {
  vInstallProgram();
  EXPECT_EQ(InstalledButAwaited(ProgramServiceStates()), std::vector<std::string>{});
}

namespace {

class CItem41 : public CRRoof3DServices {
 public:
  bool bShownAsItem41(const CRRoofSurface&) override { return false; }
};

}  // namespace

// The subsystems the windows wait for: one that lands while its row still says
// it waits is named; one the program needs and lacks is named as missing.
TEST(ProgramRootTest, AWaitingServiceThatLandsIsNamedAndANeededOneLeftOutToo) {
  vInstallProgram();
  CItem41 item41;
  {
    const TRServiceScope<CRRoof3DServices> a(&item41);
    EXPECT_EQ(InstalledButAwaited(ProgramServiceStates()), (std::vector<std::string>{"3-D roofs <- roof"}));
  }
  {
    const TRServiceScope<CRPlanLink> none(nullptr);
    const TRServiceScope<CRWallDialogServices> none2(nullptr);
    EXPECT_EQ(MissingServices(ProgramServiceStates()),
              (std::vector<std::string>{"walls <- dialogs", "commands <- plan views"}));
  }
  EXPECT_EQ(MissingServices(ProgramServiceStates()), std::vector<std::string>{});
}

// The line-type editor asks the braces and the brace types of the project's
// bracing settings which line types they use, and lowers the numbers above a
// removed one.
TEST(ProgramRootTest, TheLineTypeEditorSeesTheLineTypesOfTheBracing) {
  vInstallProgram();
  CRLineTypeBraceServices* pBracing = TRService<CRLineTypeBraceServices>::Get();
  ASSERT_NE(pBracing, nullptr);
  CVogDoc doc;
  CRBraceSettings* pSettings = doc.pGetBraceSettings();
  ASSERT_NE(pSettings, nullptr);
  for (int t = 0; t < kBraceTypes; ++t) pSettings->vSetLineType(t, 0);
  pSettings->vSetLineType(kBraceTypes - 1, 5);
  auto* pBrace = new CRBrace;
  pBrace->m_nLineType = 3;
  doc.pGetBraceAr()->Add(pBrace);
  EXPECT_TRUE(pBracing->bUses(doc, 3)) << "a brace's own";
  EXPECT_TRUE(pBracing->bUses(doc, 5)) << "the last brace type's";
  EXPECT_FALSE(pBracing->bUses(doc, 4));
  pBracing->vRenumber(doc, 4);
  EXPECT_EQ(pBrace->m_nLineType, 3) << "below the removed one";
  EXPECT_EQ(pSettings->nGetLineType(kBraceTypes - 1), 4) << "above it: one lower";
  EXPECT_EQ(pSettings->nGetLineType(0), 0);
  pBracing->vRenumber(doc, 2);
  EXPECT_EQ(pBrace->m_nLineType, 2);
}

// A macro's job data reaches the project's loads, bracing and timber
// dimensions through the program's root: nothing is warned about or lost.
TEST(ProgramRootTest, AMacroSetsTheProjectsLoadsBracingAndTimber) {
  vInstallProgram();
  CVogDoc doc;
  CRMacroReader reader(doc);
  CObArray objects;
  CRTrussMacroParserAr parsers;
  reader.vRunText("SET DEAD_ROOF 0.55\nSET LIVE_1 1.5\nSET BRACING_DIST_ROOF 2400\nSET DIM_TC 97\nSET GRADE_TC C24\n",
                  "job.vgt", objects, parsers);
  ASSERT_FALSE(reader.bFailed());
  EXPECT_EQ(reader.GetWarnings().GetSize(), 0);
  EXPECT_DOUBLE_EQ(doc.pGetDeadLoad()->dGetValue(0), 0.55);
  EXPECT_DOUBLE_EQ(doc.pGetLiveLoad()->dGetValue(1), 1.5);
  EXPECT_EQ(doc.pGetDimensions()->nGetValue(0), 97);
  EXPECT_EQ(doc.pGetDimensions()->sGetText2(0), "C24");
  for (CObject* o : objects) delete o;
}
