// The truss list: its tree of types and design names with counts, the
// selection in both directions, removing a truss, renaming a mark in place
// and the preview's span text.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "bracing/brace.h"
#include "commands/command_host.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/list_tree_data.h"
#include "model/class_codes.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "support/qt_app.h"
#include "truss/truss.h"
#include "views/truss_list.h"
#include "wiring/install_model.h"

namespace {

// Each test gets a fresh document, fills it through Add and then looks at it through Form. The
// form works on the document by pointer, so it must go first: TearDown resets it, and the member
// order would destroy it before the document too.
class TrussListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text catalogue is shared by the whole test program. One known text serves as the probe,
    // so it is loaded only if no earlier test did so.
    if (!pszGetCatalogueText(62433)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    TestQtApp();
    vInstallModel();
    m_pDoc = std::make_unique<CVogDoc>();
  }
  void TearDown() override { m_pForm.reset(); }
  // Puts a new truss into the document's array and refills the document's truss list, which the
  // form reads. The returned pointer is for the test's checks. A form that already exists is not
  // told about the truss.
  CRTruss* Add(const CString& sMark, short nMain, short nSub) {
    auto* p = new CRTruss(m_pDoc.get(), CRTrussKind(nMain, nSub));
    p->iSetMark(sMark);
    p->m_pntEnd[1] = CGPoint(6000, 0);
    m_pDoc->pGetTrussAr()->Add(p);
    m_pDoc->pRefillAllTrusses();
    return p;
  }
  CRSelAr& Sel() { return *m_pDoc->m_pSelection; }
  // The list is built on the first call, from what the document holds at that moment. Trusses
  // added later need vUpdateObject, or a reset of m_pForm so that the next call builds a new list.
  CRListForm& Form() {
    if (!m_pForm) m_pForm = std::make_unique<CRListForm>(m_pDoc.get(), nullptr);
    return *m_pForm;
  }
  // Expected type names come from the document's own formats, so the tests do not depend on how
  // they are worded.
  QString Name(short g, short e) const { return QString::fromUtf8(m_pDoc->pGetFormats()->sGetName(g, e).c_str()); }
  // Cuts the count off an item's text: "A2 (1)" gives "A2". Without a count indexOf returns -1,
  // and left(-1) gives the whole text.
  static QString Bare(const QTreeWidgetItem* p) { return p->text(0).left(p->text(0).indexOf(" (")); }

  std::unique_ptr<CVogDoc> m_pDoc;
  std::unique_ptr<CRListForm> m_pForm;
};

TEST_F(TrussListTest, TypesInFormatOrderAndDesignNamesNaturally) {
  Add("A10", 0, 1);
  Add("A2", 0, 1);
  Add("B", 0, 5);
  Add("C", 0, 2);
  QTreeWidgetItem* pTrusses = Form().pGetTrussSection();
  ASSERT_NE(pTrusses, nullptr);
  ASSERT_EQ(pTrusses->childCount(), 3);
  EXPECT_EQ(Bare(pTrusses->child(0)), Name(0, 1));
  EXPECT_EQ(Bare(pTrusses->child(1)), Name(0, 5)) << "sub-type 5 of group 0 comes before 2";
  EXPECT_EQ(Bare(pTrusses->child(2)), Name(0, 2));
  QTreeWidgetItem* pType = pTrusses->child(0);
  ASSERT_EQ(pType->childCount(), 2);
  // A plain text comparison would put "A10" before "A2". Natural order compares the numbers, 2
  // before 10, although A10 was added first.
  EXPECT_EQ(Bare(pType->child(0)), "A2");
  EXPECT_EQ(Bare(pType->child(1)), "A10");
  EXPECT_TRUE(pTrusses->isExpanded());
  // Each leaf counts its truss (no quantity is set: the truss drawn); nodes add their children up.
  EXPECT_EQ(pType->child(0)->text(0), "A2 (1)");
  EXPECT_EQ(pType->text(0), Bare(pType) + " (2)");
}

TEST_F(TrussListTest, CountsCanBeSwitchedOff) {
  Add("A", 0, 1);
  Add("A", 0, 1);
  CRListForm& form = Form();
  ASSERT_TRUE(form.bShowsCounts()) << "on by default";
  form.vSetShowCounts(false);
  // The section is fetched again after each switch, so the checks do not depend on items surviving
  // it.
  QTreeWidgetItem* pTrusses = form.pGetTrussSection();
  ASSERT_NE(pTrusses, nullptr);
  EXPECT_EQ(pTrusses->text(0).indexOf(" ("), -1);
  EXPECT_EQ(pTrusses->child(0)->child(0)->text(0), "A");
  form.vSetShowCounts(true);
  EXPECT_NE(form.pGetTrussSection()->child(0)->child(0)->text(0).indexOf(" ("), -1);
}

TEST_F(TrussListTest, HoveringALeafShowsItsFirstTrussInfo) {
  CRTruss* a = Add("A", 0, 1);
  Add("A", 0, 1);
  CRCommandHost& host = GetCommandHost();
  // The command host is shared by all tests, and the callback set below holds a reference to a
  // local vector. Both old values are therefore put back before the first ASSERT, which could
  // leave the test early.
  const auto oldShow = host.m_fnShowObjectInfo;
  const bool bOldInfo = host.m_bObjectInfo;
  std::vector<std::pair<CRObject*, short>> shown;
  host.m_fnShowObjectInfo = [&](CRObject* p, short n) { shown.emplace_back(p, n); };
  host.m_bObjectInfo = true;
  QTreeWidgetItem* pType = Form().pGetTrussSection()->child(0);
  Form().vShowInfoOf(pType);  // a node with children shows nothing
  Form().vShowInfoOf(pType->child(0));
  host.m_bObjectInfo = false;
  Form().vShowInfoOf(pType->child(0));  // the info is off
  host.m_fnShowObjectInfo = oldShow;
  host.m_bObjectInfo = bOldInfo;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, a);
  EXPECT_EQ(shown[0].second, kClassTruss);
}

TEST_F(TrussListTest, BracesByTypeInListOrderAndValleysByGroup) {
  m_pDoc->vSetCommonDouble(9, 1200);
  for (double x : {0.0, 1200.0}) {
    CRTruss* v = Add("V", 0, 4);
    v->m_pntEnd[0] = CGPoint(x, 0);
    v->m_pntEnd[1] = CGPoint(x, 3000);
  }
  // The two V trusses stand 1200 apart, while this one is 18800 beyond the second. It therefore
  // gets a group of its own.
  CRTruss* far = Add("W", 0, 4);
  far->m_pntEnd[0] = CGPoint(20000, 0);
  far->m_pntEnd[1] = CGPoint(20000, 3000);
  // The braces are added in the opposite of the expected order: type 6 before 11, and "BA2" before
  // "ba1". Neither insertion order nor a comparison by character codes, where capitals come first,
  // would give the result checked below.
  for (const auto& [nType, sName] : {std::pair{6, "WB1"}, std::pair{11, "BA2"}, std::pair{11, "ba1"}}) {
    auto* b = new CRBrace(m_pDoc.get(), nType, CGPoint(0, 0), CGPoint(1000, 0));
    b->m_sName = sName;
    m_pDoc->pGetBraceAr()->Add(b);
  }
  CRListForm& form = Form();
  QTreeWidgetItem* pValleys = form.pGetTrussSection()->child(0);
  ASSERT_EQ(pValleys->childCount(), 2) << "one run of two and the lone truss";
  EXPECT_EQ(Bare(pValleys->child(0)), "Valley group 1");
  EXPECT_EQ(Bare(pValleys->child(0)->child(0)), "V");
  QTreeWidget* pTree = form.pGetTree();
  ASSERT_EQ(pTree->topLevelItemCount(), 2) << "the trusses, then the braces no cassette holds";
  QTreeWidgetItem* pBraces = pTree->topLevelItem(1);
  ASSERT_EQ(pBraces->childCount(), 2);
  EXPECT_EQ(Bare(pBraces->child(0)), "Battens") << "type 11 is listed before type 6";
  EXPECT_EQ(pBraces->child(0)->childCount(), 2);
  EXPECT_EQ(Bare(pBraces->child(0)->child(0)), "ba1") << "names in natural order";
  EXPECT_EQ(pBraces->text(0), "Braces (3)");
  EXPECT_FALSE(form.pGetData(pBraces->child(0))->bMarked(*m_pDoc));
}

TEST_F(TrussListTest, ABracingRunRebuildsTheBraceBranch) {
  // One truss keeps the truss section at the top of the tree, so that the brace branch is item 1
  // throughout.
  Add("A1", 0, 0);
  auto* pOld = new CRBrace(m_pDoc.get(), 6, CGPoint(0, 0), CGPoint(1000, 0));
  pOld->m_sName = "WB1";
  m_pDoc->pGetBraceAr()->Add(pOld);
  CRListForm& form = Form();
  QTreeWidget* pTree = form.pGetTree();
  ASSERT_EQ(pTree->topLevelItemCount(), 2);
  EXPECT_EQ(pTree->topLevelItem(1)->text(0), "Braces (1)");
  // The run deletes the old brace and makes two new ones, then tells the lists.
  m_pDoc->pGetBraceAr()->RemoveAll();
  // From here until the update the tree still shows a brace that no longer exists. The update has
  // to rebuild the branch from the array without reading the old object.
  delete pOld;
  for (const char* pszName : {"ba1", "ba2"}) {
    auto* b = new CRBrace(m_pDoc.get(), 11, CGPoint(0, 0), CGPoint(1000, 0));
    b->m_sName = pszName;
    m_pDoc->pGetBraceAr()->Add(b);
  }
  // Passing the array itself, not a single brace, tells the list that all of its braces may have
  // changed. The tree widget stays the same, so pTree remains valid while the items below it are
  // replaced.
  form.vUpdateObject(m_pDoc->pGetBraceAr());
  ASSERT_EQ(pTree->topLevelItemCount(), 2);
  QTreeWidgetItem* pBraces = pTree->topLevelItem(1);
  EXPECT_EQ(pBraces->text(0), "Braces (2)");
  ASSERT_EQ(pBraces->childCount(), 1) << "no node is left for the deleted type";
  EXPECT_EQ(Bare(pBraces->child(0)), "Battens");
  // A run that leaves no braces takes the branch away.
  for (CObject* b : *m_pDoc->pGetBraceAr()) delete b;
  m_pDoc->pGetBraceAr()->RemoveAll();
  form.vUpdateObject(m_pDoc->pGetBraceAr());
  EXPECT_EQ(pTree->topLevelItemCount(), 1);
}

TEST_F(TrussListTest, SelectionGoesBothWays) {
  CRTruss* a1 = Add("A", 0, 1);
  CRTruss* a2 = Add("A", 0, 1);
  CRTruss* b = Add("B", 0, 1);
  int nShown = 0;
  // Counts the notifications. The test asks for at least one, because how many a single click
  // causes is not part of the rule.
  Form().m_fnSelectionChanged = [&](CVogDoc&) { ++nShown; };
  QTreeWidgetItem* pType = Form().pGetTrussSection()->child(0);
  pType->child(0)->setSelected(true);  // A
  // A leaf stands for every truss of its design name, so one click selects both A trusses in the
  // document, in the order they were added.
  EXPECT_EQ(std::vector<CObject*>(Sel().begin(), Sel().end()), (std::vector<CObject*>{a1, a2}));
  EXPECT_GE(nShown, 1);
  pType->child(1)->setSelected(true);  // and B
  // Selecting a second leaf adds to the selection: two A trusses and one B make 3.
  EXPECT_EQ(Sel().GetSize(), 3);

  CObArray only;
  only.Add(b);
  // The other direction: the tree is made to show B alone. This must not come back as if the user
  // had clicked, or the document's selection would shrink from 3 to 1.
  Form().vSelectObjects(only);
  const QList<QTreeWidgetItem*> sel = Form().pGetTree()->selectedItems();
  ASSERT_EQ(sel.size(), 1);
  EXPECT_EQ(Bare(sel[0]), "B");
  EXPECT_EQ(Sel().GetSize(), 3) << "showing a selection does not change it";
}

TEST_F(TrussListTest, RemovingTheLastTrussOfATypeRemovesItsNode) {
  Add("A", 0, 1);
  CRTruss* b = Add("B", 0, 2);
  ASSERT_EQ(Form().pGetTrussSection()->childCount(), 2);
  // This takes the truss out of the list only. The document still holds it, which is why the same
  // pointer can be handed to vUpdateObject further down.
  Form().vRemoveObject(b);
  ASSERT_EQ(Form().pGetTrussSection()->childCount(), 1);
  EXPECT_EQ(Bare(Form().pGetTrussSection()->child(0)), Name(0, 1));
  Form().vUpdateObject(b);
  EXPECT_EQ(Form().pGetTrussSection()->childCount(), 2) << "a truss of a new type gets its node again";
  const QString sCounted = Form().pGetTrussSection()->text(0);
  // Compares the count kept up step by step with the one a newly built list works out from the
  // document.
  m_pForm.reset();
  EXPECT_EQ(sCounted, Form().pGetTrussSection()->text(0)) << "the counts follow the added truss as a new list counts";
}

// A truss entering the project reaches the list before the command that made
// it has recalculated anything: it has no quantity yet. Its leaf and the nodes
// above count what the plan holds, never the "no quantity" answer.
TEST_F(TrussListTest, ATrussEnteringTheProjectIsCountedFromThePlan) {
  struct Case {
    const char* pszName;
    const char* pszMark;
    short nMain, nSub;
    const char* pszLeaf;  // the leaf of the new truss's design name afterwards
    bool bTied = true;    // the new truss's quantity is tied to the plan
  };
  const Case cases[] = {
      {"a new mark beside the others", "B", 0, 1, "B (1)"},
      {"one more truss of a mark", "A", 0, 1, "A (3)"},
      {"a kind without a node yet", "W", 9, 0, "W (1)"},
      {"a quantity that is never set", "B", 0, 1, "B (1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // The old form goes before its document is replaced, since it still points to it.
    m_pForm.reset();
    m_pDoc = std::make_unique<CVogDoc>();
    for (int i = 0; i < 2; ++i) {
      CRTruss* pOld = Add("A", 0, 1);
      // Each truss of a mark carries the quantity of the whole mark. Two trusses with quantity 2
      // therefore count as 2 in the list, not 4.
      pOld->m_nQuantity = 2;
      pOld->vLockQuantity(true);
    }
    ASSERT_EQ(Form().pGetTrussSection()->text(0), QString("%1 (2)").arg(Bare(Form().pGetTrussSection())));
    // Built by hand rather than through Add, so that the quantity can be tied, or left untied, and
    // seen to be unset before the truss enters the document.
    auto* pNew = new CRTruss(m_pDoc.get(), CRTrussKind(c.nMain, c.nSub));
    pNew->iSetMark(c.pszMark);
    pNew->m_pntEnd[1] = CGPoint(4000, 0);
    pNew->vLockQuantity(c.bTied);
    // A negative quantity means that none is set. Added up as it stands, it would lower the counts
    // or show as a negative number, which the last loop looks for as "(-" in every item.
    ASSERT_LT(pNew->m_nQuantity, 0) << "a new truss has no quantity of its own";
    pNew->vAdd(m_pDoc.get());
    Form().vUpdateObject(pNew);
    std::vector<QTreeWidgetItem*> leaves;
    // Searches the whole tree for the leaf, because a kind without a node may get its new one
    // anywhere.
    for (QTreeWidgetItemIterator it(Form().pGetTree()); *it; ++it)
      if ((*it)->childCount() == 0 && Bare(*it) == c.pszMark) leaves.push_back(*it);
    ASSERT_FALSE(leaves.empty());
    EXPECT_EQ(leaves.back()->text(0), c.pszLeaf);
    // The two old trusses and the new one make 3 in every case, whether the new one joins a leaf,
    // gets its own or opens a new type.
    EXPECT_EQ(Form().pGetTrussSection()->text(0), QString("%1 (3)").arg(Bare(Form().pGetTrussSection())));
    for (QTreeWidgetItemIterator it(Form().pGetTree()); *it; ++it)
      EXPECT_EQ((*it)->text(0).indexOf("(-"), -1) << (*it)->text(0).toStdString();
  }
}

// A deleted truss is replaced by its twin of the same mark, or leaves the
// list when it has none.
TEST_F(TrussListTest, ADeletedTrussGivesWayToItsTwinOrLeaves) {
  CRTruss* a1 = Add("A", 0, 1);
  CRTruss* a2 = Add("A", 0, 1);
  CRTruss* b = Add("B", 0, 1);
  QTreeWidgetItem* pType = Form().pGetTrussSection()->child(0);
  ASSERT_EQ(pType->childCount(), 2);
  // The two arrays run in parallel: the entry at an index in the second replaces the one at the
  // same index in the first, and null means there is no twin. Here a1 gives way to a2, and b
  // leaves the list.
  CObArray gone;
  CObArray twins;
  gone.Add(a1);
  twins.Add(a2);
  gone.Add(b);
  twins.Add(nullptr);
  Form().vReplaceObjects(gone, twins);
  pType = Form().pGetTrussSection()->child(0);
  ASSERT_EQ(pType->childCount(), 1);
  EXPECT_EQ(Bare(pType->child(0)), "A");
  // The leaf looks the same as before, so its data has to be checked: it must no longer refer to
  // a1, which a real deletion would free.
  EXPECT_EQ(Form().pGetData(pType->child(0))->pGetTruss(), a2);
}

TEST_F(TrussListTest, RenamingGivesEveryTrussOfTheMarkTheNewMark) {
  CRTruss* a1 = Add("A", 0, 1);
  CRTruss* a2 = Add("A", 0, 1);
  Add("B", 0, 1);
  CRScriptedMessages messages;
  // Messages are recorded for the rest of the test instead of being shown, so a refusal can be
  // counted and does not wait for an answer.
  const TRServiceScope<CRMessageService> scope(&messages);
  EXPECT_FALSE(Form().bCanRenameTo(a1, "B")) << "the list shows B already";
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_EQ(messages.Records()[0].nStringId, static_cast<UINT>(65233));
  // The rename is given one truss but goes by its mark, so a2 has to follow a1.
  Form().vRenameMark(*m_pDoc, a1, "C7");
  EXPECT_EQ(a1->m_sMark, CString("C7"));
  EXPECT_EQ(a2->m_sMark, CString("C7"));
  EXPECT_EQ(a2->sGetDesignName(), CString("C7"));
  // Emptied so that the one record expected below can only come from the refused path.
  messages.vClear();
  Form().vRenameMark(*m_pDoc, a1, "../x");
  EXPECT_EQ(a1->m_sMark, CString("C7")) << "a mark that would name a file elsewhere is refused";
  EXPECT_EQ(messages.Records().size(), 1u);
}

// The text is rounded to whole millimetres first: 1234.5 gives 1235, and 0.4 gives 0. A span that
// comes to 0, or an empty text, gets no label at all.
TEST(TrussPreview, SpanLabelRoundsHalvesUp) {
  EXPECT_EQ(CRListDrawWnd::sSpanLabel("1234.5"), CString("1235 mm"));
  EXPECT_EQ(CRListDrawWnd::sSpanLabel("0"), CString());
  EXPECT_EQ(CRListDrawWnd::sSpanLabel(""), CString());
  EXPECT_EQ(CRListDrawWnd::sSpanLabel("0.4"), CString());
}

}  // namespace

namespace {

// A mark whose designs were reset: its leaves show the status given, other
// leaves keep theirs, and the mark's first truss is previewed when designed.
TEST_F(TrussListTest, AResetDesignShowsOnItsLeavesOnly) {
  CRTruss* a = Add("A", 0, 1);
  CRTruss* b = Add("B", 0, 1);
  // Both get the same status before the list is built, so their leaves start with the same picture
  // and B's can serve as the reference for A's.
  a->m_nDesignStatus = 2;
  b->m_nDesignStatus = 2;
  Form();
  QTreeWidgetItem* pType = Form().pGetTrussSection()->child(0);
  ASSERT_EQ(pType->childCount(), 2);
  // The key changes whenever an icon is replaced, even by one that looks the same, so an equal key
  // proves that B's leaf was left alone. For A a new key would prove too little, and the pixels
  // are compared instead.
  const qint64 nDesigned = pType->child(1)->icon(0).cacheKey();
  const QImage designed = pType->child(1)->icon(0).pixmap(16).toImage();
  // The status to show is passed in as 0. The trusses themselves keep their 2, so the leaf has to
  // follow the argument.
  Form().vRefreshDesignName("A", 0);
  EXPECT_NE(pType->child(0)->icon(0).pixmap(16).toImage(), designed) << "A shows no design";
  EXPECT_EQ(pType->child(1)->icon(0).cacheKey(), nDesigned) << "B keeps its picture";
  EXPECT_EQ(Form().pGetPreview()->pGetTruss(), a) << "the mark's first truss is previewed";
}

}  // namespace
