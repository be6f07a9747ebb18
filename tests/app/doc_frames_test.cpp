// The document reaches the program's real windows through the shell's frame
// link: the list form of its window hears the document's changes, and the
// active plan view answers for the extents, the background item and the
// drawing factor.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <string>

#include "app/childfrm.h"
#include "app/list_form.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "app_fixture.h"
#include "document/doc_frames.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "model/object.h"
#include "support/temp_folder.h"
#include "views/plan_pass_replay.h"
#include "views/vogview.h"
#include "wiring/program/shell_services.h"

namespace {

class CRFormLog : public CRListFormFace {
 public:
  CRFormLog(std::string* pLog, QWidget* pParent) : m_pLog(pLog), m_pWidget(new QLabel("list", pParent)) {}
  QWidget* pGetWidget() override { return m_pWidget; }
  void vUpdateList(CVogDoc*) override {}
  void vSelectObjects(const CObArray& objects) override {
    *m_pLog += "select" + std::to_string(objects.GetSize()) + " ";
  }
  void vUpdateObject(CObject*) override { *m_pLog += "update "; }
  void vRemoveObject(CObject*) override { *m_pLog += "remove "; }
  void vReplaceObjects(const CObArray& oldObjects, const CObArray&) override {
    *m_pLog += "replace" + std::to_string(oldObjects.GetSize()) + " ";
  }

 private:
  std::string* m_pLog;
  QWidget* m_pWidget;
};

class DocFramesAppTest : public apptest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    vInstallAppServices();
  }
  void TearDown() override {
    TRService<CRListFormServices>::Set(nullptr);
    ProgramTest::TearDown();
  }
};

TEST_F(DocFramesAppTest, TheDocumentReachesItsWindowAndTheActivePlanView) {
  ASSERT_NE(TRService<CRDocFrameLink>::Get(), nullptr) << "the program's root installs the link";
  std::string log;
  // The truss lists' factory makes the form.
  class CForms : public CRListFormServices {
   public:
    explicit CForms(std::string* pLog) : m_pLog(pLog) {}
    std::unique_ptr<CRListFormFace> pNewListForm(CVogDoc*, QWidget* pParent) override {
      return std::make_unique<CRFormLog>(m_pLog, pParent);
    }
    std::string* m_pLog;
  } forms(&log);
  TRService<CRListFormServices>::Set(&forms);
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CChildFrame* pFrame = app.pGetMainFrame()->pGetActiveChildFrame();
  ASSERT_NE(pFrame, nullptr);
  CVogDoc* pDoc = app.GetDocuments().front();
  EXPECT_EQ(pDoc->nCountFrames(), 1);
  log.clear();

  CGCircle circle;
  CObArray one;
  one.Add(&circle);
  pDoc->vUpdateInLists(&circle);
  pDoc->vRemoveFromLists(&circle);
  pDoc->vSelectInLists(one);
  pDoc->vReplaceInLists(one, one);
  EXPECT_EQ(log, "update remove select1 replace1 ");

  // The plan view of the window answers as the active one.
  CVogView* pView = pFrame->GetView();
  ASSERT_NE(pView, nullptr);
  vSetActiveVogView(pView);
  const short nBefore = pView->m_ShowMode.nGetValue(SHOW_BACKGROUND);
  pDoc->OnToggleBackground();
  EXPECT_NE(pView->m_ShowMode.nGetValue(SHOW_BACKGROUND), nBefore);
  pDoc->OnToggleBackground();
  EXPECT_EQ(pView->m_ShowMode.nGetValue(SHOW_BACKGROUND), nBefore);
  pDoc->m_Extents = CGRect();
  EXPECT_EQ(pDoc->vUpdateExtents(), 1);
  CGRect expected;
  pView->vRecomputeExtents(expected);
  EXPECT_EQ(pDoc->rcGetExtents().left, expected.left);
  EXPECT_EQ(pDoc->rcGetExtents().right, expected.right);
  app.ExitInstance();
}

// File > Export DXF of the sample house writes the plan of its window: the
// walls' layers and the roof planes on their layers, as the window shows them.
TEST_F(DocFramesAppTest, TheDxfExportWritesThePlanOfTheWindow) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CChildFrame* pFrame = app.pGetMainFrame()->pGetActiveChildFrame();
  ASSERT_NE(pFrame, nullptr);
  vSetActiveVogView(pFrame->GetView());
  CVogDoc* pDoc = app.GetDocuments().front();
  const CTempFolder folder;
  const std::string path = folder / "house.dxf";
  pDoc->vExportDxf(path.c_str());
  const std::string text = CTempFolder::Read(path);
  ASSERT_FALSE(text.empty()) << "the export wrote nothing";
  // Entities name their layer with group code 8.
  EXPECT_NE(text.find("LINE\r\n  8\r\nWALL_LAYERS\r\n"), std::string::npos) << "the walls' layers";
  EXPECT_NE(text.find("  8\r\nROOF\r\n"), std::string::npos) << "the roof planes";
  EXPECT_NE(text.find("\r\nEOF"), std::string::npos);
  app.ExitInstance();
}

// The plan of the sample house in its window, through the services the
// program installs: its truss passes are kept and replayed, and a truss
// moved without the project being told is drawn where it now lies, as a
// paint that walks the trusses draws it.
TEST_F(DocFramesAppTest, TheSampleHousePlanReplaysItsTrussesAndSeesATrussMovedDirectly) {
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CChildFrame* pFrame = app.pGetMainFrame()->pGetActiveChildFrame();
  ASSERT_NE(pFrame, nullptr);
  CVogView* pView = pFrame->GetView();
  ASSERT_NE(pView, nullptr);
  CVogDoc* pDoc = app.GetDocuments().front();
  ASSERT_GT(pDoc->m_pData->m_Trusses.pGetObArray()->GetSize(), 0);
  const auto vPaint = [&] {
    pView->vRedraw();
    return pView->GetPicture().copy();
  };
  // A paint with the trusses walked, the replay off for it.
  const auto walked = [&] {
    CRPlanPassReplay::vSetEnabled(false);
    const QImage picture = vPaint();
    CRPlanPassReplay::vSetEnabled(true);
    return picture;
  };
  CRPlanPassReplay::vSetEnabled(true);
  const QImage before = walked();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(vPaint(), before);
  EXPECT_EQ(pView->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);

  auto* pTruss = dynamic_cast<CRObject*>(pDoc->m_pData->m_Trusses.pGetObArray()->GetAt(0));
  ASSERT_NE(pTruss, nullptr);
  const unsigned long long nGeneration = pDoc->nGetModelGeneration();
  pTruss->vMove(400, 300);
  ASSERT_EQ(pDoc->nGetModelGeneration(), nGeneration);
  const QImage moved = vPaint();
  EXPECT_NE(pView->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);
  EXPECT_NE(moved, before);
  EXPECT_EQ(moved, walked());

  // With the truss selected (drawn by the selection, its picture shown
  // beside the plan), the trusses are kept and replayed again.
  pDoc->m_pSelection->Add(pTruss);
  pDoc->vSelectInLists(*pDoc->m_pSelection);
  QCoreApplication::processEvents();
  const QImage selected = walked();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(vPaint(), selected);
  EXPECT_EQ(pView->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);
  pDoc->m_pSelection->RemoveAll();
  app.ExitInstance();
}

}  // namespace
