// Layers on the sample house: the layer sheet's rows and what its OK leaves
// in the table, the window's current layer, objects moved to a layer (one
// undo step, and an undo step taken while the layer choice is open), and
// layers switched off and on.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolBar>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "dialogs/layer_dlg.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/object.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "views/vogview.h"

namespace {

std::string LayerStr(const CString& s) { return s.c_str(); }

class LayersTest : public apptest::SampleProgramTest {
 protected:
  CRLayers& Layers() { return *m_pDoc->pGetLayers(); }
  CChildFrame& Frame() { return *m_pFrame->pGetActiveChildFrame(); }
  int Undos() const { return m_pDoc->m_pData->m_Undo.nGetCount(); }
  std::vector<CObject*> Texts() {
    CObArray objects;
    m_pDoc->vGetAllObjects(objects);
    std::vector<CObject*> v;
    for (CObject* p : objects)
      if (nGetClassCode(p) == kClassText) v.push_back(p);
    return v;
  }
  static CObArray Selected(const std::vector<CObject*>& v) {
    CObArray a;
    for (CObject* p : v) a.Add(p);
    return a;
  }
  // Runs the layer sheet with the steps on its pages.
  void Sheet(int nPage, const std::function<void(CRLayerDlg&)>& steps) {
    CRScriptedDialogs script;
    script.vQueue([&](CDialog& d) { steps(static_cast<CRLayerDlg&>(d)); });
    m_pFrame->vOnCommand(nPage == 1 ? ID_LAYER_DIALOG_PAGE_1 : ID_LAYERS);
  }
  CRScriptedMessages m_messages;
};

TEST_F(LayersTest, TheSheetWritesItsRowsNewRowsTakeFreeNumbersAndOkIsOneUndoStep) {
  // The sample's table reduced to layer 0 and layer 2: the new rows take 1 and 3.
  CArray<int> numbers;
  Layers().vGetNormalNumbers(numbers);
  for (int i = 0; i < numbers.GetSize(); ++i)
    if (numbers[i] != 0) Layers().bRemove(numbers[i]);
  Layers().vSet(2, "Walls", true, false);
  Frame().m_nCurrentLayer = 0;
  const int nUndo = Undos();
  Sheet(0, [](CRLayerDlg& sheet) {
    CRLayerPage& page = *sheet.pGetLayerPage();
    ASSERT_EQ(page.nGetRowCount(), 2);
    EXPECT_EQ(page.nGetCurrentRow(), 0);
    const int nRoof = page.nAddRow("Roof");
    page.nAddRow("Annotation");
    page.vMakeCurrent(nRoof);
    page.vToggleVisible(0);
    page.vSetOnlyCurrent(false);
    sheet.OnCommand(IDOK);
  });
  EXPECT_EQ(Undos(), nUndo + 1);
  ASSERT_EQ(Layers().nGetCount(), 4);
  const int nRoof = Layers().nFind("roof", 0);
  EXPECT_EQ(nRoof, 1) << "the lowest free number";
  EXPECT_EQ(Layers().nFind("Annotation", 0), 3);
  EXPECT_EQ(Layers().nFind("Walls", 0), 2);
  EXPECT_EQ(Frame().m_nCurrentLayer, nRoof) << "the current layer follows its new row";
  EXPECT_FALSE(Layers().bIsShown(0));
  EXPECT_FALSE(Layers().bIsOnlyCurrent());
  EXPECT_TRUE(m_pDoc->IsModified());

  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Layers().nGetCount(), 2);
  EXPECT_TRUE(Layers().bIsShown(0));
}

TEST_F(LayersTest, TheLayerBarOffersAChoiceOnlyBetweenTwoLayersOrMore) {
  auto* pCombo = m_pFrame->pGetLayerBar()->findChild<QComboBox*>();
  ASSERT_NE(pCombo, nullptr);
  CArray<int> numbers;
  Layers().vGetNormalNumbers(numbers);
  for (int i = 0; i < numbers.GetSize(); ++i)
    if (numbers[i] != 0) Layers().bRemove(numbers[i]);
  Frame().m_nCurrentLayer = 0;
  m_pFrame->vFillLayers();
  EXPECT_EQ(pCombo->count(), 1);
  EXPECT_FALSE(pCombo->isEnabled());
  Sheet(0, [](CRLayerDlg& sheet) {
    sheet.pGetLayerPage()->nAddRow("Roof");
    sheet.OnCommand(IDOK);
  });
  EXPECT_EQ(pCombo->count(), 2);
  EXPECT_TRUE(pCombo->isEnabled());
  // Choosing in the bar makes the layer the window's current one.
  pCombo->setCurrentIndex(1);
  emit pCombo->activated(1);
  EXPECT_EQ(Frame().m_nCurrentLayer, pCombo->itemData(1).toInt());
}

TEST_F(LayersTest, CancelTakesNoUndoStepAndAnEmptiedPageLeavesLayerZero) {
  const int nUndo = Undos();
  const int nLayers = Layers().nGetCount();
  Sheet(0, [](CRLayerDlg& sheet) {
    sheet.pGetLayerPage()->nAddRow("Gone");
    sheet.OnCommand(IDCANCEL);
  });
  EXPECT_EQ(Undos(), nUndo);
  EXPECT_EQ(Layers().nGetCount(), nLayers);

  Frame().m_nCurrentLayer = Layers().nAdd("Second", false);
  Sheet(0, [](CRLayerDlg& sheet) {
    // Every row is deleted that can go: a layer holding objects stays.
    CRLayerPage& page = *sheet.pGetLayerPage();
    for (int i = page.nGetRowCount(); i-- > 0;) {
      page.vSelectRow(i);
      page.OnDelete();
    }
    sheet.OnCommand(IDOK);
  });
  ASSERT_EQ(Layers().nGetCount(), 1);
  EXPECT_EQ(LayerStr(Layers().sGetName(0)), "Layer 0");
  EXPECT_TRUE(Layers().bIsShown(0));
  EXPECT_EQ(Frame().m_nCurrentLayer, 0);
}

TEST_F(LayersTest, OnlyTheCurrentLayerHidesTheVisibilityColumnAndTheAllNoneButtons) {
  Sheet(0, [](CRLayerDlg& sheet) {
    CRLayerPage& page = *sheet.pGetLayerPage();
    auto* pList = static_cast<QTreeWidget*>(page.GetDlgItem(CRLayerBase::kIdList));
    page.vSetShowAll(false);
    page.vSetOnlyCurrent(true);
    EXPECT_TRUE(pList->isColumnHidden(2));
    EXPECT_FALSE(page.GetDlgItem(CRLayerBase::kIdAllVisible)->isEnabled());
    page.vSetOnlyCurrent(false);
    EXPECT_FALSE(pList->isColumnHidden(2));
    EXPECT_TRUE(page.GetDlgItem(CRLayerBase::kIdNoneVisible)->isEnabled());
    // Showing all layers: only-current cannot be changed meanwhile.
    page.vSetShowAll(true);
    EXPECT_TRUE(pList->isColumnHidden(2));
    EXPECT_FALSE(page.GetDlgItem(CRLayerBase::kIdOnlyCurrent)->isEnabled());
    sheet.OnCommand(IDCANCEL);
  });
}

TEST_F(LayersTest, ObjectsMovedToAHiddenLayerAreNotDrawnUntilItIsShownAgain) {
  const std::vector<CObject*> texts = Texts();
  ASSERT_FALSE(texts.empty());
  const int nShared = nCommonLayer(Selected(texts));
  const int nNotes = Layers().nAdd("Notes", false);
  Layers().vSetOnlyCurrent(false);
  for (CObject* p : texts) m_pDoc->m_pSelection->Add(p);
  GetCommandEngine().m_nKindFilter = kClassText;
  const int nUndo = Undos();

  CRScriptedDialogs script;
  script.vQueue([&](CDialog& d) {
    auto& dlg = static_cast<CRChooseLayerDlg&>(d);
    EXPECT_EQ(dlg.m_nLayer, nShared) << "the layer they share";
    auto* pCombo = static_cast<QComboBox*>(dlg.GetDlgItem(CRChooseLayerDlg::kIdCombo));
    pCombo->setCurrentIndex(pCombo->findData(nNotes));
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_CHANGE_LAYER);
  EXPECT_EQ(Undos(), nUndo + 1);
  EXPECT_TRUE(m_pDoc->m_pSelection->IsEmpty());
  for (CObject* p : Texts()) EXPECT_EQ(dynamic_cast<CRObject*>(p)->nGetLayer(), nNotes);

  // Switched off: the plan does not show them; switched on again: it does.
  Frame().vSetShowMode(SHOW_ALL_LAYERS, 0);
  Layers().vSet(nNotes, "Notes", false, false);
  Frame().vOnLayerChosen(0);
  EXPECT_FALSE(m_pDoc->bPassesLayerTest(Texts().front()));
  Layers().vSet(nNotes, "Notes", true, false);
  Frame().vOnLayerChosen(0);
  EXPECT_TRUE(m_pDoc->bPassesLayerTest(Texts().front()));

  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  for (CObject* p : Texts()) EXPECT_NE(dynamic_cast<CRObject*>(p)->nGetLayer(), nNotes);
}

TEST_F(LayersTest, ChangingTheLayerSurvivesAnUndoStepWhileTheChoiceIsOpen) {
  Layers().nAdd("Notes", false);
  m_pFrame->vOnCommand(ID_EDIT_UNDO);  // nothing to undo yet: harmless
  // One undo step to take back while the choice is open.
  const std::vector<CObject*> texts = Texts();
  ASSERT_FALSE(texts.empty());
  m_pDoc->m_pSelection->Add(texts.front());
  m_pFrame->vOnCommand(ID_MOVE_TO_BACKGROUND);
  for (CObject* p : Texts()) m_pDoc->m_pSelection->Add(p);
  GetCommandEngine().m_nKindFilter = 0;
  const int nUndo = Undos();
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& d) {
    m_pFrame->vOnCommand(ID_EDIT_UNDO);
    auto& dlg = static_cast<CRChooseLayerDlg&>(d);
    static_cast<QComboBox*>(dlg.GetDlgItem(CRChooseLayerDlg::kIdCombo))->setCurrentIndex(0);
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_CHANGE_LAYER);
  // The objects the command held were read anew by the undo step: it moved
  // what is selected now, or nothing, and the project reads and writes.
  EXPECT_LE(Undos(), nUndo + 1);
  for (CObject* p : Texts()) EXPECT_GE(dynamic_cast<CRObject*>(p)->nGetLayer(), 0);
}

TEST_F(LayersTest, ADeletedBackgroundLayerGoesWithItsObjectsOnlyWhenTheAnswerIsYes) {
  const std::vector<CObject*> texts = Texts();
  ASSERT_FALSE(texts.empty());
  for (CObject* p : texts) m_pDoc->m_pSelection->Add(p);
  GetCommandEngine().m_nKindFilter = kClassText;
  m_pFrame->vOnCommand(ID_MOVE_TO_BACKGROUND);
  ASSERT_TRUE(m_pDoc->bHasBackground());
  CArray<int> background;
  Layers().vGetBackgroundNumbers(background);
  ASSERT_EQ(background.GetSize(), 1);

  for (const int nAnswer : {IDNO, IDYES}) {
    m_messages.vQueueAnswer(nAnswer);
    Sheet(1, [](CRLayerDlg& sheet) {
      CRBackgroundPage& page = *sheet.pGetBackgroundPage();
      ASSERT_EQ(page.nGetRowCount(), 1);
      page.vSelectRow(0);
      page.OnDelete();
      sheet.OnCommand(IDOK);
    });
    CArray<int> now;
    Layers().vGetBackgroundNumbers(now);
    EXPECT_EQ(now.GetSize(), nAnswer == IDNO ? 1 : 0) << nAnswer;
    EXPECT_EQ(m_pDoc->bHasBackground(), nAnswer == IDNO) << nAnswer;
  }
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_TRUE(m_pDoc->bHasBackground());
}

TEST_F(LayersTest, TheCommonLayerIsTheirsOrNoneWhenTheyDiffer) {
  std::vector<CObject*> texts = Texts();
  ASSERT_GE(texts.size(), 2u);
  texts.resize(2);
  auto* a = dynamic_cast<CRObject*>(texts[0]);
  auto* b = dynamic_cast<CRObject*>(texts[1]);
  a->vSetLayer(2);
  b->vSetLayer(2);
  EXPECT_EQ(nCommonLayer(Selected(texts)), 2);
  b->vSetLayer(1);
  EXPECT_EQ(nCommonLayer(Selected(texts)), -1);
  EXPECT_EQ(nCommonLayer(CObArray()), -1);
}

}  // namespace

namespace {

// Edit > Undo while the sheet is open reads the project anew; the sheet
// keeps rows of its own and the table it writes on OK.
TEST_F(LayersTest, AnUndoStepWhileTheSheetIsOpenLeavesItWorking) {
  const std::vector<CObject*> texts = Texts();
  ASSERT_FALSE(texts.empty());
  m_pDoc->m_pSelection->Add(texts.front());
  GetCommandEngine().m_nKindFilter = kClassText;
  m_pFrame->vOnCommand(ID_MOVE_TO_BACKGROUND);
  ASSERT_TRUE(m_pDoc->bHasBackground());
  Sheet(0, [&](CRLayerDlg& sheet) {
    m_pFrame->vOnCommand(ID_EDIT_UNDO);
    sheet.pGetLayerPage()->nAddRow("After undo");
    sheet.OnCommand(IDOK);
  });
  EXPECT_GE(Layers().nFind("After undo", 0), 0);
  // The background layer the sheet showed is still in the table its objects use.
  CArray<int> background;
  Layers().vGetBackgroundNumbers(background);
  EXPECT_EQ(background.GetSize(), 1);
  EXPECT_TRUE(m_pDoc->bHasBackground());
}

}  // namespace

namespace {

// The page's project options: read from the project, written on OK in the
// sheet's undo step; the loads option is offered only with its gate on.
TEST_F(LayersTest, TheProjectOptionsOfThePageAreTheProjectsSettings) {
  m_pDoc->vSetCommonShort(164, 0);
  m_pDoc->vSetCommonShort(kCommonShortLoadTransfer, 0);
  Sheet(0, [](CRLayerDlg& sheet) {
    sheet.SetActivePage(0);
    CRLayerPage& page = *sheet.pGetLayerPage();
    auto* pWalls = static_cast<QCheckBox*>(page.GetDlgItem(1569));
    ASSERT_NE(pWalls, nullptr);
    EXPECT_FALSE(pWalls->isChecked());
    EXPECT_FALSE(page.GetDlgItem(1558)->isEnabled()) << "the loads option waits for its gate";
    pWalls->setChecked(true);
    sheet.OnCommand(IDOK);
  });
  EXPECT_EQ(m_pDoc->nGetCommonShort(164), 1);
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(m_pDoc->nGetCommonShort(164), 0);

  m_pDoc->vSetCommonShort(kCommonShortLoadTransfer, 1);
  Sheet(0, [](CRLayerDlg& sheet) {
    sheet.SetActivePage(0);
    EXPECT_TRUE(sheet.pGetLayerPage()->GetDlgItem(1558)->isEnabled());
    sheet.OnCommand(IDCANCEL);
  });
}

}  // namespace

namespace {

TEST_F(LayersTest, RenamingARowKeepsItsNameForAnEmptyTextAndOkWritesTheNewName) {
  const int nNumber = Layers().nAdd("Eaves", false);
  Sheet(0, [](CRLayerDlg& sheet) {
    sheet.SetActivePage(0);
    CRLayerPage& page = *sheet.pGetLayerPage();
    int nRow = -1;
    for (int i = 0; i < page.nGetRowCount(); ++i)
      if (page.Row(i).sName == "Eaves") nRow = i;
    ASSERT_GE(nRow, 0);
    page.vRenameRow(nRow, "");
    EXPECT_EQ(LayerStr(page.Row(nRow).sName), "Eaves");
    // Typed into the list, as the user's edit ends.
    auto* pList = static_cast<QTreeWidget*>(page.GetDlgItem(CRLayerBase::kIdList));
    pList->topLevelItem(nRow)->setText(0, "Gables");
    EXPECT_EQ(LayerStr(page.Row(nRow).sName), "Gables");
    sheet.OnCommand(IDOK);
  });
  EXPECT_EQ(LayerStr(Layers().sGetName(nNumber)), "Gables");
}

// A layer that objects lie on is not deleted: the user is told which layer
// and why, the row stays, and after OK the layer and its objects are as they
// were. An empty layer beside it goes.
TEST_F(LayersTest, ALayerHoldingObjectsIsNotDeleted) {
  const std::vector<CObject*> texts = Texts();
  ASSERT_FALSE(texts.empty());
  auto* pText = dynamic_cast<CRObject*>(texts.front());
  ASSERT_NE(pText, nullptr);
  const int nHeld = Layers().nAdd("Notes", false);
  const int nEmpty = Layers().nAdd("Spare", false);
  pText->vSetLayer(nHeld);
  m_messages.vClear();
  Sheet(0, [&](CRLayerDlg& sheet) {
    CRLayerPage& page = *sheet.pGetLayerPage();
    const auto rowOf = [&](const char* pszName) {
      for (int i = 0; i < page.nGetRowCount(); ++i)
        if (LayerStr(page.Row(i).sName) == pszName) return i;
      return -1;
    };
    ASSERT_GE(rowOf("Notes"), 0);
    EXPECT_FALSE(page.Row(rowOf("Notes")).bDeletable);
    EXPECT_TRUE(page.Row(rowOf("Spare")).bDeletable);
    const int nRows = page.nGetRowCount();
    page.vSelectRow(rowOf("Notes"));
    page.OnDelete();
    EXPECT_EQ(page.nGetRowCount(), nRows) << "the row stays";
    page.vSelectRow(rowOf("Spare"));
    page.OnDelete();
    EXPECT_EQ(page.nGetRowCount(), nRows - 1);
    sheet.OnCommand(IDOK);
  });
  ASSERT_EQ(m_messages.Records().size(), 1u);
  const std::string told = LayerStr(m_messages.Records().front().sText);
  EXPECT_NE(told.find("\"Notes\""), std::string::npos) << told;
  EXPECT_NE(told.find(" 1 object"), std::string::npos) << told;
  EXPECT_EQ(LayerStr(Layers().sGetName(nHeld)), "Notes");
  EXPECT_EQ(pText->nGetLayer(), nHeld);
  EXPECT_TRUE(Layers().sGetName(nEmpty).IsEmpty()) << "the empty layer went";
}

// The background page adds rows too: a new background layer is made on OK.
TEST_F(LayersTest, TheBackgroundPageAddsABackgroundLayer) {
  Sheet(1, [](CRLayerDlg& sheet) {
    CRBackgroundPage& page = *sheet.pGetBackgroundPage();
    const int nRows = page.nGetRowCount();
    const int nRow = page.nAddRow("Site plan");
    EXPECT_EQ(page.nGetRowCount(), nRows + 1);
    EXPECT_LT(page.Row(nRow).nNumber, 0) << "numbered on OK";
    sheet.OnCommand(IDOK);
  });
  const int nNumber = Layers().nFind("Site plan", 1);
  ASSERT_GE(nNumber, 0);
  EXPECT_TRUE(Layers().bIsBackground(nNumber));
  EXPECT_LT(Layers().nFind("Site plan", 0), 0) << "not a normal layer";
}

}  // namespace
