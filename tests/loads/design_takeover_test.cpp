// Taking a finished design over onto a truss: the files copied and adapted,
// the spacing question, the keys every take-over from the project's own
// folder drops; and the rewrite list with the autosave's skip. Exchange files
// written by hand into temporary folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "exchange/rewrite_list.h"
#include "loads/design_takeover.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

// Gives each test a project in a temporary folder with one truss T1 at spacing 600. The document's
// path lies in that folder, and the truss's exchange and result paths are found through the
// document, so the files end up where the tests look for them.
class DesignTakeoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.SetPathName((m_project / "house.vgp").c_str(), false);
    m_truss = new CRTruss;
    m_truss->m_sMark = "T1";
    m_truss->m_sDesignName = "T1";
    m_truss->m_dCC = 600;
    m_doc.pGetTrussAr()->Add(m_truss);
  }
  // A source design in a folder: its spacing, its supports and the keys
  // every take-over from the project drops.
  std::string Source(const CTempFolder& folder, const std::string& sCC) {
    folder.Write("SRC.dat", "result\n");
    // Some section and key names are looked up through sKbiName, as bHasKey's callers do, so that
    // file and checks use the same spelling. The path of this exchange file is what the caller
    // gets back.
    return folder.Write("SRC.kbi", "[" + std::string(sKbiName(IDS_KBI_LOADS_SECTION).c_str()) + "]\n" +
                                       std::string(sKbiName(IDS_KBI_CC_KEY).c_str()) + "=" + sCC +
                                       "\n[Load_Trans]\nSup_No=1\nSup_1=1,0,0,100,2\n[General]\nType_no=4\n[" +
                                       std::string(sKbiName(IDS_KBI_BUILDING_SECTION).c_str()) + "]\n" +
                                       std::string(sKbiName(IDS_KBI_GIRDER_KEY).c_str()) + "=1\n");
  }
  // The default is an empty text, so a key that is missing and one with an empty value both count
  // as absent.
  static bool bHasKey(const CString& sPath, const CString& sSection, const CString& sKey) {
    return !sGetIniString(sSection.c_str(), sKey.c_str(), "", sPath.c_str()).IsEmpty();
  }

  // Declared before the document, so the folder is destroyed after it.
  CTempFolder m_project;
  CVogDoc m_doc;
  CRTruss* m_truss = nullptr;
};

}  // namespace

TEST_F(DesignTakeoverTest, FromTheProjectsOwnFolderTheCopyKeepsItsDataButDropsTheDerivedKeys) {
  const std::string src = Source(m_project, "600.5");
  CRDesignTakeover takeover(m_doc, "SRC", src.c_str(), (m_project / "SRC.dat").c_str());
  EXPECT_FALSE(takeover.bOtherFolder());
  EXPECT_NEAR(takeover.dGetOriginValue(), 600.5, 1e-9);
  int nAsked = 0;
  // The comma expression counts the question and then answers yes.
  takeover.vSetAsk([&](const CString&) { return ++nAsked, true; });
  takeover.vTakeOver(true, {m_truss});
  const CString sKbi = m_truss->sGetKbiPath(&m_doc);
  EXPECT_EQ(nAsked, 0) << "600.5 against 600: within 0.9";
  EXPECT_TRUE(bHasKey(sKbi, sKbiName(IDS_KBI_LOADS_SECTION), sKbiName(IDS_KBI_CC_KEY)));
  EXPECT_FALSE(bHasKey(sKbi, "General", "Type_no"));
  EXPECT_FALSE(bHasKey(sKbi, sKbiName(IDS_KBI_BUILDING_SECTION), sKbiName(IDS_KBI_GIRDER_KEY)));
  // The expected value is worked out from the two types, so the check holds whether or not they
  // are equal.
  EXPECT_EQ(bHasKey(sKbi, "Load_Trans", "Sup_No"), m_truss->nGetTypeIndex(&m_doc) == takeover.nGetOriginType())
      << "the supports stay only with the same type";
  EXPECT_EQ(CTempFolder::Read(m_truss->sGetTmpDatPath(&m_doc).c_str()), "result\n");
}

TEST_F(DesignTakeoverTest, ASpacingFartherThanNineTenthsIsAskedAndNoDropsIt) {
  const std::string src = Source(m_project, "601");
  CRDesignTakeover takeover(m_doc, "SRC", src.c_str(), (m_project / "SRC.dat").c_str());
  CString sAsked;
  // Keeps the text of the question for the checks below and answers no.
  takeover.vSetAsk([&](const CString& s) { return sAsked = s, false; });
  takeover.vTakeOver(true, {m_truss});
  EXPECT_FALSE(sAsked.IsEmpty());
  EXPECT_NE(sAsked.Find("T1"), -1) << sAsked.c_str();
  EXPECT_FALSE(bHasKey(m_truss->sGetKbiPath(&m_doc), sKbiName(IDS_KBI_LOADS_SECTION), sKbiName(IDS_KBI_CC_KEY)));
}

TEST_F(DesignTakeoverTest, FromAnotherFolderNothingIsAskedAndAMissingSourceCopiesNothing) {
  CTempFolder other;
  // 300 is far from the truss's 600, so in the project's own folder this spacing would have been
  // asked about.
  const std::string src = Source(other, "300");
  CRDesignTakeover takeover(m_doc, "SRC", src.c_str(), (other / "SRC.dat").c_str());
  EXPECT_TRUE(takeover.bOtherFolder());
  int nAsked = 0;
  takeover.vSetAsk([&](const CString&) { return ++nAsked, true; });
  takeover.vTakeOver(true, {m_truss});
  EXPECT_EQ(nAsked, 0);

  // Neither file was written, so there is nothing to copy and bCopyFiles reports false.
  CRDesignTakeover missing(m_doc, "NONE", (m_project / "NONE.kbi").c_str(), (m_project / "NONE.dat").c_str());
  CRTruss other2;
  other2.m_sDesignName = "T2";
  EXPECT_FALSE(missing.bCopyFiles(other2.sGetKbiPath(&m_doc), other2));
}

TEST(RewriteList, MarksOnceRenamedAndTheAutosavesSkip) {
  vInstallModel();
  CVogDoc doc;
  CRTruss a;
  a.m_sMark = "A";
  CRTruss b;
  b.m_sMark = "B";
  CRPendingNames names;
  // The list works on the names it is given and keeps no copy, so they must outlive it.
  CRRewriteList list(names);
  list.vAddTruss(a);
  // A mark already listed is not added again, which leaves A and B.
  list.vAddTruss(a);
  list.vAddTruss(b);
  ASSERT_EQ(list.GetMarks().GetSize(), 2);
  // A rename adds the new mark beside the old one, giving A, B and A2; repeating it changes
  // nothing.
  list.vRename(a, "A2");
  list.vRename(a, "A2");
  ASSERT_EQ(list.GetMarks().GetSize(), 3);
  CRTruss c;
  c.m_sMark = "C";
  list.vRename(c, "C2");
  EXPECT_EQ(list.GetMarks().GetSize(), 3) << "an unlisted mark adds nothing";
  // Takes B off and leaves A and A2.
  list.vRemoveTruss(b);
  EXPECT_EQ(list.GetMarks().GetSize(), 2);

  doc.vSetCommonShort(148, 0);
  // The skip is used up by a single rewrite: the first call below leaves the list as it is and the
  // second empties it.
  list.vSkipNext();
  list.vRewrite(doc);
  EXPECT_EQ(list.GetMarks().GetSize(), 2) << "after an autosave the list waits";
  list.vRewrite(doc);
  EXPECT_EQ(list.GetMarks().GetSize(), 0);
  EXPECT_EQ(doc.nGetCommonShort(148), 0) << "the setting is given back";
}

// ---------------------------------------------------------------- copying a design to marks

namespace {

// Adds a source truss S with project, exchange and result files, and three targets, two of which
// share the mark T1. The document's order is S, T1, T1, T2, and the tests rely on it when they
// pick trusses by index.
class CopyDesignTest : public DesignTakeoverTest {
 protected:
  void SetUp() override {
    // Has to come first: it creates m_truss and sets the project path that the lines below build
    // on.
    DesignTakeoverTest::SetUp();
    m_truss->m_sMark = "S";
    m_truss->m_sDesignName = "S";
    m_project.Write("S.KBP", "source project\n");
    Source(m_project, "600");
    // Source writes under the name SRC, while the truss looks for a file named after its design,
    // S. The result file is written separately because it is looked for under tmp.
    std::filesystem::rename(m_project / "SRC.kbi", m_project / "S.kbi");
    m_project.Write("tmp/S.dat", "source result\n");
    for (const char* pszMark : {"T1", "T1", "T2"}) {
      auto* t = new CRTruss;
      t->m_sMark = pszMark;
      t->m_sDesignName = pszMark;
      t->m_dCC = 600;
      m_doc.pGetTrussAr()->Add(t);
    }
    vSetCopyFiles(*m_truss, m_doc);
  }
  // The copy source is kept outside the fixture, where GetCopyFiles finds it without an argument,
  // so it must be cleared or it would reach into the next test.
  void TearDown() override { vForgetCopyFiles(); }
  static CStringArray Marks(std::initializer_list<const char*> list) {
    CStringArray a;
    for (const char* p : list) a.Add(p);
    return a;
  }

  // Answers questions from a queue and records them, so a test can check both what was asked and
  // which buttons were offered.
  CRScriptedMessages m_messages;
};

}  // namespace

TEST_F(CopyDesignTest, TheSourceFilesAreTheTrussesOwn) {
  const CRDesignCopySource& s = GetCopyFiles();
  EXPECT_EQ(CString(s.sKbp), CString((m_project / "S.KBP").c_str()));
  EXPECT_EQ(s.sKbi, m_truss->sGetKbiPath(&m_doc));
  EXPECT_EQ(s.sDat, m_truss->sGetTmpDatPath(&m_doc));
}

TEST_F(CopyDesignTest, AnExistingProjectFileIsAskedForAndNoKeepsIt) {
  // Of the two target marks just T2 has a project file, so one queued answer is enough.
  m_project.Write("T2.KBP", "own project\n");
  m_messages.vQueueAnswer(IDNO);
  vCopyDesignToMarks(m_doc, "Copy design", GetCopyFiles(), Marks({"T1", "T2"}), false);
  // T1 had no project file: copied without a question, with its exchange and result files.
  EXPECT_EQ(CTempFolder::Read(m_project / "T1.KBP"), "source project\n");
  EXPECT_TRUE(std::filesystem::exists(m_project / "T1.kbi"));
  EXPECT_EQ(CTempFolder::Read(m_project / "tmp/T1.dat"), "source result\n");
  // T2 was asked, with yes to all offered, and keeps its own.
  ASSERT_EQ(m_messages.Records().size(), 1u);
  const std::vector<int>& buttons = m_messages.Records()[0].buttons;
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), kIdYesToAll), buttons.end());
  EXPECT_EQ(m_messages.Records()[0].sCaption, CString("Copy design"));
  EXPECT_EQ(CTempFolder::Read(m_project / "T2.KBP"), "own project\n");
  // No leaves out the whole mark, not just its project file: the result file is not copied either.
  EXPECT_FALSE(std::filesystem::exists(m_project / "tmp/T2.dat"));
}

TEST_F(CopyDesignTest, CancelStopsAtOnceAndASingleMarkIsNotOfferedYesToAll) {
  m_project.Write("T1.KBP", "own project\n");
  m_messages.vQueueAnswer(IDCANCEL);
  vCopyDesignToMarks(m_doc, "Paste design", GetCopyFiles(), Marks({"T1"}), true);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  const std::vector<int>& buttons = m_messages.Records()[0].buttons;
  EXPECT_EQ(std::find(buttons.begin(), buttons.end(), kIdYesToAll), buttons.end());
  EXPECT_EQ(CTempFolder::Read(m_project / "T1.KBP"), "own project\n");
  // The exchange file is missing too, so the cancel took effect before anything was copied for
  // this mark.
  EXPECT_FALSE(std::filesystem::exists(m_project / "T1.kbi"));

  // Yes to all: the second mark's file is replaced without asking again.
  m_project.Write("T2.KBP", "own project\n");
  // T1 still has its own project file after the cancelled run, so the first question is about T1
  // and this answer covers T2 as well.
  m_messages.vQueueAnswer(kIdYesToAll);
  vCopyDesignToMarks(m_doc, "Paste design", GetCopyFiles(), Marks({"T1", "T2"}), true);
  // The records add up over both runs: one from the cancelled call and one for T1 here.
  EXPECT_EQ(m_messages.Records().size(), 2u);
  EXPECT_EQ(CTempFolder::Read(m_project / "T1.KBP"), "source project\n");
  EXPECT_EQ(CTempFolder::Read(m_project / "T2.KBP"), "source project\n");
}

TEST_F(CopyDesignTest, DeletingDesignResultsTakesOneTrussPerMarkWithAFile) {
  m_project.Write("T1.kbi", "[General]\nType_no=4\n");
  m_project.Write("T1.KBP", "project\n");
  m_project.Write("tmp/T1.dat", "result\n");
  (*m_doc.pGetTrussNameMap())["T1"] = "3";
  // Keeps the document's order, which decides that the first T1 stands for its mark and the second
  // is passed over.
  std::vector<CRTruss*> all;
  for (CObject* o : *m_doc.pGetTrussAr()) all.push_back(static_cast<CRTruss*>(o));
  // S (its file exists), the first T1; not the second T1, not T2 (no file).
  const std::vector<CRTruss*> chosen = DesignedOnePerMark(m_doc, all);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0], all[0]);
  EXPECT_EQ(chosen[1], all[1]);
  // Deleting goes by the mark's files: exchange, project and result file all go, along with the
  // mark's entry in the name map.
  vDeleteDesignResults(m_doc, {all[1]});
  EXPECT_FALSE(std::filesystem::exists(m_project / "T1.kbi"));
  EXPECT_FALSE(std::filesystem::exists(m_project / "T1.KBP"));
  EXPECT_FALSE(std::filesystem::exists(m_project / "tmp/T1.dat"));
  CString sLeft;
  EXPECT_FALSE(m_doc.pGetTrussNameMap()->Lookup("T1", sLeft)) << "nothing is remembered of the mark";
  EXPECT_TRUE(std::filesystem::exists(m_project / "S.kbi")) << "other marks keep theirs";
  EXPECT_FALSE(all[1]->bHasDesignStatus());
}

TEST_F(CopyDesignTest, AFullExchangeTakesTheTrussesMarkOffThePendingList) {
  // The exchange below is handed the document and not the list. It changes the document's own
  // pending names, and the list made on them shows the effect.
  CRPendingNames* pPending = m_doc.pGetPendingList();
  ASSERT_NE(pPending, nullptr);
  CRRewriteList list(*pPending);
  list.vAddTruss(*m_truss);
  CRTruss* t1 = static_cast<CRTruss*>((*m_doc.pGetTrussAr())[1]);
  list.vAddTruss(*t1);
  // With 0 as the parts argument the exchange is a full one, so S leaves the list and T1, which
  // was not exchanged, stays.
  vExchangeKbi(*m_truss, &m_doc, true, 0, false);
  ASSERT_EQ(list.GetMarks().GetSize(), 1);
  EXPECT_EQ(list.GetMarks()[0], CString("T1"));
  // The short exchange (quantities and links only) leaves the list alone.
  vExchangeKbi(*t1, &m_doc, true, kKbiPartsShort, false);
  EXPECT_EQ(list.GetMarks().GetSize(), 1);
}
