// The document's windows through a frame link of the test's own: list-form
// notifications reach exactly the windows of their document, the active plan
// view's extents and background item, the print and drawing scales, and the
// list forms' twin of a deleted truss.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/auto_scale.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "model/display_items.h"
#include "model/show_mode.h"
#include "support/doc_service_doubles.h"
#include "truss/truss.h"

namespace {

// The log lives outside the frames because the link makes new frame objects for each request, and
// what they were told must outlast them. SetUp empties it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Writes one word per object, each followed by a space: "-" for null, the mark for a truss, "o"
// for anything else. A truss A2 followed by a null gives "A2 - ". The trailing space is part of
// the expected log texts.
std::string Names(const CObArray& objects) {
  std::string text;
  for (CObject* p : objects) {
    const auto* pTruss = dynamic_cast<const CRTruss*>(p);
    // Null is tested first, since the cast gives null both for an empty place and for an object
    // that is no truss.
    text += (p == nullptr ? std::string("-") : pTruss ? pTruss->m_sMark.str() : std::string("o")) + " ";
  }
  return text;
}

// A window that writes what its list form was told.
class CFakeFrame : public CRDocFrame {
 public:
  CFakeFrame(CVogDoc* pDoc, std::string name) : m_pDoc(pDoc), m_name(std::move(name)) {}
  // The link lists the windows of all projects; this answer is what lets a document pick out its
  // own.
  CVogDoc* pGetDocument() override { return m_pDoc; }
  void vSelectInList(const CObArray& objects) override { Log().push_back(m_name + " select " + Names(objects)); }
  void vUpdateInList(CObject*) override { Log().push_back(m_name + " update"); }
  void vRemoveFromList(CObject*) override { Log().push_back(m_name + " remove"); }
  void vReplaceInList(const CObArray& oldObjects, const CObArray& newObjects) override {
    Log().push_back(m_name + " replace " + Names(oldObjects) + "by " + Names(newObjects));
  }
  // std::to_string writes six decimals, so a factor of 0.2 is logged as 0.200000.
  void vSetDrawScale(double dFactor) override { Log().push_back(m_name + " scale " + std::to_string(dFactor)); }

 private:
  CVogDoc* m_pDoc;
  std::string m_name;
};

// Stands in for the shell: the tests fill its public fields, and the document sees them through
// the overrides.
class CFakeLink : public CRNoDocFrames {
 public:
  struct Window {
    CVogDoc* pDoc;
    std::string name;
  };
  std::vector<Window> windows;
  // Null means that no plan view is active; the extents and the item calls then answer false or
  // -1.
  CVogDoc* pActive = nullptr;
  // The order is left, top, right, bottom, with the top above the bottom in value because y points
  // upwards.
  CGRect activeExtents = CGRect(-5, 5, 5, -5);
  CRShowMode show;
  CRAutoScale scales;

  // Frames are made afresh on each call and owned by the caller's list, in the order of the
  // windows field. That order decides the order of the log lines.
  void vGetFrames(CRDocFrameList& frames) override {
    for (const Window& w : windows) frames.push_back(std::make_unique<CFakeFrame>(w.pDoc, w.name));
  }
  CVogDoc* pGetActivePlanDocument() override { return pActive; }
  bool bComputeActiveExtents(CGRect& extents) override {
    if (!pActive) return false;
    extents = activeExtents;
    return true;
  }
  int nGetActiveViewItem(int nItem) override { return pActive ? show.nGetValue(nItem) : -1; }
  bool bToggleActiveViewItem(int nItem) override {
    if (!pActive) return false;
    // Any value other than 0 is switched to 0, and 0 to 1.
    show.vSetValue(nItem, show.nGetValue(nItem) == 0 ? 1 : 0);
    Log().push_back("redrawn");
    return true;
  }
  const CRAutoScale* pGetScaleList() override { return &scales; }
};

class DocFramesTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    Log().clear();
  }

  // The order of these members matters: the documents are destroyed first, while the link is still
  // installed, and the scope ends before the link object it points to.
  CFakeLink m_link;
  TRServiceScope<CRDocFrameLink> m_frames{&m_link};
  CVogDoc m_doc;
  CVogDoc m_other;
};

TEST_F(DocFramesTest, NotificationsReachEveryWindowOfTheirDocumentOnly) {
  // Two plan windows and a 3-D window of the document, between them one of another project.
  m_link.windows = {{&m_doc, "plan1"}, {&m_other, "other"}, {&m_doc, "plan2"}, {&m_doc, "3d"}};
  EXPECT_EQ(m_doc.nCountFrames(), 3);
  EXPECT_EQ(m_other.nCountFrames(), 1);

  // The circle is on the stack and in no list of the document. Notifications are addressed by the
  // document they are sent through, not by where the object is stored.
  CGCircle circle(CGPoint(0, 0, 0), 1);
  CObArray selection;
  selection.Add(&circle);
  m_doc.vUpdateInLists(&circle);
  m_doc.vRemoveFromLists(&circle);
  m_doc.vSelectInLists(selection);
  // Each call goes through all windows before the next call starts, and the other project's window
  // never appears although it stands between the two plans.
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"plan1 update", "plan2 update", "3d update", "plan1 remove", "plan2 remove",
                                      "3d remove", "plan1 select o ", "plan2 select o ", "3d select o "}));

  // Without the shell's link the document has no windows.
  TRService<CRDocFrameLink>::Set(nullptr);
  Log().clear();
  m_doc.vUpdateInLists(&circle);
  EXPECT_EQ(m_doc.nCountFrames(), 0);
  EXPECT_TRUE(Log().empty());
}

TEST_F(DocFramesTest, ExtentsComeOnlyFromTheActivePlanViewOfTheDocument) {
  // The copy is taken first so that the refused updates can be shown to leave the extents alone.
  const CGRect before = m_doc.rcGetExtents();
  EXPECT_EQ(m_doc.vUpdateExtents(), 0) << "no active plan view";
  m_link.pActive = &m_other;
  EXPECT_EQ(m_doc.vUpdateExtents(), 0) << "the active view shows another project";
  EXPECT_EQ(m_doc.rcGetExtents().left, before.left);
  m_link.pActive = &m_doc;
  EXPECT_EQ(m_doc.vUpdateExtents(), 1);
  EXPECT_EQ(m_doc.rcGetExtents().left, -5);
  EXPECT_EQ(m_doc.rcGetExtents().top, 5);
}

TEST_F(DocFramesTest, AnUndoneEditTakesTheExtentsOfTheActivePlanView) {
  // The undo store needs room and has to be switched on before a state can be recorded.
  m_doc.m_pData->m_Undo.vSetMaximum(10);
  m_doc.m_pData->m_Undo.vSetEnabled(1);
  // The state is recorded before the text changes, so undoing returns to the empty text.
  m_doc.vAddUndo(1000);
  m_doc.vSetProjectText(2, "changed");
  // The view becomes active only after the edit, so the new extents can only have been taken by
  // OnUndo.
  m_link.pActive = &m_doc;
  m_link.activeExtents = CGRect(-3, 4, 5, -6);
  m_doc.OnUndo();
  EXPECT_EQ(m_doc.sGetProjectText(2), "");
  EXPECT_EQ(m_doc.rcGetExtents().left, -3);
  EXPECT_EQ(m_doc.rcGetExtents().bottom, -6);
}

TEST_F(DocFramesTest, TogglingTheBackgroundTwiceLeavesItAsItWas) {
  m_doc.OnToggleBackground();  // no active plan view: nothing
  EXPECT_TRUE(Log().empty());
  m_link.pActive = &m_doc;
  m_link.show.vSetValue(SHOW_BACKGROUND, 0);
  // Starting from true shows that the call really writes false.
  bool bChecked = true;
  EXPECT_FALSE(m_doc.OnUpdateShowBackground(bChecked)) << "no background objects";
  EXPECT_FALSE(bChecked);
  m_doc.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(0, 0, 0), 1));
  m_doc.OnToggleBackground();
  EXPECT_TRUE(m_doc.OnUpdateShowBackground(bChecked));
  EXPECT_TRUE(bChecked);
  // The extents change between the two toggles, so a left edge of -7 can only come from the second
  // one.
  m_link.activeExtents = CGRect(-7, 7, 7, -7);
  m_doc.OnToggleBackground();
  EXPECT_TRUE(m_doc.OnUpdateShowBackground(bChecked));
  EXPECT_FALSE(bChecked);
  EXPECT_EQ(m_link.show.nGetValue(SHOW_BACKGROUND), 0);
  // The call made without an active view is not among the two redraws.
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "redrawn"), 2);
  EXPECT_EQ(m_doc.rcGetExtents().left, -7) << "the extents follow the toggle";
}

TEST_F(DocFramesTest, UsersAndMailCommandsFollowTheProjectServices) {
  EXPECT_FALSE(m_doc.OnUpdateUsersCommand());
  EXPECT_FALSE(m_doc.OnUpdateMail());
  struct CServices : docdoubles::CProjectServices {
    bool bSignInActive() override { return true; }
    bool bMailAvailable() override { return false; }
  } services;
  // Sign-in is on and mail is off, so the two commands must each follow their own answer.
  const TRServiceScope<CRDocProjectServices> scope(&services);
  EXPECT_TRUE(m_doc.OnUpdateUsersCommand());
  EXPECT_FALSE(m_doc.OnUpdateMail());
}

// The print record of the test: its switch, its scale, and whether a found one was stored.
struct PrintRecord {
  bool bAuto = false;
  double dScale = 0;
  int nStored = 0;
};
// The record is global and keeps its values from test to test, so each test sets the fields it
// depends on before use.
PrintRecord g_print;

// The print record's scale as the test's record holds it.
class CTestPrintRecord : public docdoubles::CPrintRecord {
 public:
  bool bGetPrintScale(CVogDoc&, bool& bAuto, double& dScale) override {
    bAuto = g_print.bAuto;
    dScale = g_print.dScale;
    return true;
  }
  void vSetFoundPrintScale(CVogDoc&, double dScale) override {
    g_print.dScale = dScale;
    ++g_print.nStored;
  }
};

TEST_F(DocFramesTest, PrintScaleIsTheFixedOneOrTheFirstListedScaleThatFits) {
  const CGRect extents(0, 5000, 10000, 0);  // 10 m wide, 5 m high
  const CRect page{0, 0, 2000, 1000};       // 200 mm by 100 mm
  {
    // A null service takes the print record away for this block only.
    const TRServiceScope<CRDocPrintRecordServices> none(nullptr);
    EXPECT_EQ(m_doc.dGetPrintScale(1.0, extents, page), 0.0) << "no print record, no scale";
  }
  CTestPrintRecord record;
  const TRServiceScope<CRDocPrintRecordServices> scope(&record);
  // The fields are switch, scale and store count. With the switch off, 75 is returned as it stands
  // and nothing is stored back.
  g_print = {false, 75, 0};
  EXPECT_EQ(m_doc.dGetPrintScale(1.0, extents, page), 75);
  EXPECT_EQ(g_print.nStored, 0);

  // 1:50 would fill the page exactly, which is not inside it: 1:100 is chosen and stored.
  g_print = {true, 75, 0};
  // At 1:50 the 10000 mm width takes 200 mm, the whole page width; at 1:100 it takes 100 mm by 50
  // mm. The 75 in the record plays no part while the switch is on.
  EXPECT_EQ(m_doc.dGetPrintScale(1.0, extents, page), 100);
  EXPECT_EQ(g_print.nStored, 1);
  // One tenth of a millimetre more page, and 1:50 fits; extents given upside down measure the same.
  EXPECT_EQ(m_doc.dGetPrintScale(1.0, CGRect(10000, 0, 0, 5000), CRect{0, 0, 2001, 1001}), 50);
  // The application's own list is asked.
  m_link.scales.vSetFromText("30,300");
  // At 1:30 the width would take 333 mm on a page of 200 mm, so the next entry is used, where it
  // takes about 33 mm.
  EXPECT_EQ(m_doc.dGetPrintScale(1.0, extents, page), 300);
}

TEST_F(DocFramesTest, PlanViewsTakeTheDrawingFactorOfTheFixedScale) {
  m_link.windows = {{&m_doc, "plan1"}, {&m_other, "other"}, {&m_doc, "plan2"}};
  {
    const TRServiceScope<CRDocPrintRecordServices> none(nullptr);
    m_doc.vApplyDrawScale();  // no print record
    EXPECT_TRUE(Log().empty());
  }
  CTestPrintRecord record;
  const TRServiceScope<CRDocPrintRecordServices> scope(&record);
  g_print.bAuto = false;
  g_print.dScale = 0;
  m_doc.vApplyDrawScale();
  EXPECT_TRUE(Log().empty()) << "a scale of 0 gives no factor";
  g_print.dScale = 50;
  m_doc.vApplyDrawScale();
  // Only the windows of this document are told; the one between them shows another project.
  EXPECT_EQ(Log(), (std::vector<std::string>{"plan1 scale 0.200000", "plan2 scale 0.200000"}));
}

// Reads the trusses' fields as the program's root does.
bool bTestFacts(CObject* pObject, CRTrussFacts& facts) {
  // The cast fails for null and for objects of other kinds, and facts then stays untouched.
  const auto* pTruss = dynamic_cast<const CRTruss*>(pObject);
  if (!pTruss) return false;
  facts.sMark = pTruss->m_sMark;
  facts.sDesignName = pTruss->m_sDesignName;
  facts.nMainType = pTruss->m_nMainType;
  facts.nSubType = pTruss->m_nSubType;
  facts.nGroup = pTruss->m_nGroup;
  facts.bSpecialFlag = pTruss->m_bPageFlag != 0;
  return true;
}

TEST_F(DocFramesTest, ListFormsShowASurvivingTwinOfEachDeletedTruss) {
  struct CTrusses : docdoubles::CTrusses {
    bool bGetTrussFacts(CObject* pObject, CRTrussFacts& facts) override { return bTestFacts(pObject, facts); }
  } trusses;
  const TRServiceScope<CRDocTrussServices> scope(&trusses);
  m_link.windows = {{&m_doc, "plan"}};
  // The main type is the same for all, so design name and sub-type alone decide who is a twin.
  const auto add = [this](const char* pszMark, const char* pszDesign, short nSub) {
    auto* p = new CRTruss;
    p->m_sMark = pszMark;
    p->m_sDesignName = pszDesign;
    p->m_nMainType = 1;
    p->m_nSubType = nSub;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  };
  CRTruss* pA1 = add("A1", "T1", 0);
  add("A2", "t1", 0);  // the twin: same kind, same design name without regard to case
  add("A3", "T1", 1);  // another sub-kind
  CRTruss* pB1 = add("B1", "T2", 0);
  CRTruss* pB2 = add("B2", "T2", 0);  // deleted with its only twin
  CRTruss* pC = add("C", "T3", 0);

  // This array only points at the trusses, and its order is the order in which the replacements
  // are expected.
  CObArray doomed;
  doomed.Add(pA1);
  doomed.Add(pB1);
  doomed.Add(pB2);
  doomed.Add(pC);
  m_doc.vDeleteObjects(doomed);
  ASSERT_EQ(Log().size(), 1u);
  // A1 is replaced by A2, since "t1" equals "T1" without regard to case and A3 differs in
  // sub-type. B1 and B2 go together and C has no twin, so their places are null. The frame reads
  // the old marks, so it must be told while the deleted trusses still exist.
  EXPECT_EQ(Log()[0], "plan replace A1 B1 B2 C by A2 - - - ");
  // Of the six trusses added, A2 and A3 are left.
  EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);
}

}  // namespace
