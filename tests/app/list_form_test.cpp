// The document windows' list column: the list form the truss lists' factory
// makes receives the document's changes; without a factory the column is an
// empty placeholder and the changes reach nobody.
#include <gtest/gtest.h>

#include <QLabel>
#include <string>

#include "app/childfrm.h"
#include "app/list_form.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "platform/collections.h"
#include "wiring/program/shell_services.h"

namespace {

// A list form that writes down what it was told.
class CRListFormProbe : public CRListFormFace {
 public:
  CRListFormProbe(std::string* pLog, QWidget* pParent) : m_pLog(pLog), m_pWidget(new QLabel("list", pParent)) {}
  QWidget* pGetWidget() override { return m_pWidget; }
  void vUpdateList(CVogDoc* pDoc) override { *m_pLog += pDoc ? "list " : "list(none) "; }
  void vSelectObjects(const CObArray& objects) override {
    *m_pLog += "select" + std::to_string(objects.GetSize()) + " ";
  }
  void vUpdateObject(CObject*) override { *m_pLog += "update "; }
  void vRemoveObject(CObject*) override { *m_pLog += "remove "; }
  void vReplaceObjects(const CObArray& oldObjects, const CObArray& newObjects) override {
    *m_pLog += "replace" + std::to_string(oldObjects.GetSize()) + std::to_string(newObjects.GetSize()) + " ";
  }

 private:
  std::string* m_pLog;
  QWidget* m_pWidget;
};

class ListFormTest : public apptest::ProgramTest {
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

TEST_F(ListFormTest, TheFactorysFormHearsTheDocumentsChanges) {
  std::string log;
  // The truss lists' factory makes the form.
  class CForms : public CRListFormServices {
   public:
    explicit CForms(std::string* pLog) : m_pLog(pLog) {}
    std::unique_ptr<CRListFormFace> pNewListForm(CVogDoc*, QWidget* pParent) override {
      return std::make_unique<CRListFormProbe>(m_pLog, pParent);
    }
    std::string* m_pLog;
  } forms(&log);
  TRService<CRListFormServices>::Set(&forms);
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CChildFrame* pFrame = app.pGetMainFrame()->pGetActiveChildFrame();
  ASSERT_NE(pFrame, nullptr);
  ASSERT_NE(pFrame->pGetListFormFace(), nullptr);
  EXPECT_EQ(pFrame->pGetListForm(), pFrame->pGetListFormFace()->pGetWidget()) << "the form fills the left column";
  log.clear();

  CVogDoc* pDoc = app.GetDocuments().front();
  CGCircle dummy;
  pDoc->m_pSelection->Add(&dummy);
  // The selection commands' route: every window of the document.
  GetCommandEngine().vSelectInLists(pDoc);
  pDoc->m_pSelection->RemoveAll();
  CObArray two;
  two.Add(&dummy);
  two.Add(&dummy);
  pFrame->vUpdateInList(&dummy);
  pFrame->vRemoveFromList(&dummy);
  pFrame->vReplaceInList(two, two);
  pFrame->vUpdateList();
  EXPECT_EQ(log, "select1 update remove replace22 list ");
  app.ExitInstance();
}

TEST_F(ListFormTest, WithoutAFactoryTheColumnIsAnEmptyPlaceholder) {
  // The program's root installs the truss lists: this window goes without.
  TRService<CRListFormServices>::Set(nullptr);
  const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
  CVogApp app;
  ASSERT_TRUE(app.InitInstance(2, argv));
  CChildFrame* pFrame = app.pGetMainFrame()->pGetActiveChildFrame();
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->pGetListFormFace(), nullptr);
  ASSERT_NE(pFrame->pGetListForm(), nullptr);
  CGCircle dummy;
  CObArray one;
  one.Add(&dummy);
  // Nothing to tell: none of these may reach a form that is not there.
  pFrame->vSelectInList(one);
  pFrame->vUpdateInList(&dummy);
  pFrame->vRemoveFromList(&dummy);
  pFrame->vReplaceInList(one, one);
  pFrame->vUpdateList();
  GetCommandEngine().vSelectInLists(app.GetDocuments().front());
  app.ExitInstance();
}

}  // namespace
