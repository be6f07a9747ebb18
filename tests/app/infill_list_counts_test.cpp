// Regenerating the infill trusses of the sample house from the Build menu:
// the new members reach the truss list before the recalculation gives them
// their quantities and final marks, so the list is built again once the
// command is over. It then equals a list built anew from the project, no
// count is negative, and an undo right after still takes the regeneration
// back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTreeWidgetItem>
#include <vector>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "truss/truss.h"
#include "views/truss_list.h"
#include "wiring/program/shell_services.h"

namespace {

// Every item's text below the node, depth first.
void vCollectListTexts(const QTreeWidgetItem* pItem, QStringList& out) {
  out << pItem->text(0);
  for (int i = 0; i < pItem->childCount(); ++i) vCollectListTexts(pItem->child(i), out);
}

class InfillListCountsTest : public apptest::SampleListTest {
 protected:
  QStringList Texts() const {
    QStringList texts;
    if (QTreeWidgetItem* pTrusses = Form()->pGetTrussSection()) vCollectListTexts(pTrusses, texts);
    return texts;
  }
  // The list as a window opened on the project now would show it.
  QStringList RebuiltTexts() {
    m_pFrame->pGetActiveChildFrame()->vUpdateList();
    return Texts();
  }
  int Trusses() const { return m_pDoc->pGetAllTrusses()->GetSize(); }
  // Selects the first truss that carries an infill section.
  bool bSelectInfillTruss() {
    for (CObject* p : *m_pDoc->pGetTrussAr()) {
      CObArray one;
      one.Add(p);
      std::vector<CRInfillSection*> sections;
      vGetInfillSections(one, sections);
      if (sections.empty()) continue;
      m_pDoc->m_pSelection->RemoveAll();
      m_pDoc->m_pSelection->Add(p);
      return true;
    }
    return false;
  }
};

TEST_F(InfillListCountsTest, AfterARegenerationTheListCountsAsAFreshListAndUndoStillWorks) {
  ASSERT_NE(Form(), nullptr);
  ASSERT_TRUE(Form()->bShowsCounts());
  const QStringList before = Texts();
  const int nBefore = Trusses();
  ASSERT_TRUE(bSelectInfillTruss()) << "the sample has infill at its hip ends";

  CRScriptedMessages answers;
  answers.vQueueAnswer(IDOK);  // the removal asks first
  m_pFrame->vOnCommand(ID_REMOVE_INFILL_TRUSSES);
  // The lists are built again once the event loop takes over.
  QApplication::processEvents();
  ASSERT_EQ(answers.Records().size(), 1u);
  ASSERT_GT(Trusses(), 0);

  const QStringList after = Texts();
  for (const QString& s : after) EXPECT_FALSE(s.contains("(-")) << s.toStdString();
  EXPECT_EQ(after, RebuiltTexts()) << "the counts are those of the project, not of members not yet counted";

  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  QApplication::processEvents();
  EXPECT_EQ(Trusses(), nBefore) << "the undo brings back the members that were replaced";
  EXPECT_EQ(RebuiltTexts(), before);
}

// Sending the trusses by mark writes their exchange files; the designs taken
// over lay out the infill members of the sample, inside the send. The sample
// is stored with its members laid out, so they are taken away first.
TEST_F(InfillListCountsTest, MembersLaidOutWhileSendingAreListedWithTheirCounts) {
  ASSERT_NE(Form(), nullptr);
  std::vector<CRInfillSection*> sections;
  vGetInfillSections(*m_pDoc->pGetTrussAr(), sections);
  ASSERT_FALSE(sections.empty());
  for (CRInfillSection* s : sections) s->vRemoveMembers(*m_pDoc);
  m_pFrame->pGetActiveChildFrame()->vUpdateList();
  const int nBefore = Trusses();
  m_pFrame->vOnCommand(ID_SEND_TRUSSES);
  QApplication::processEvents();
  ASSERT_GT(Trusses(), nBefore) << "the infill members are laid out";
  const QStringList after = Texts();
  for (const QString& s : after) EXPECT_FALSE(s.contains("(-")) << s.toStdString();
  EXPECT_EQ(after, RebuiltTexts());
}

}  // namespace
