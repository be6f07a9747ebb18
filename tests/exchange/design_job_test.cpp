// The link to the design program and the automatic design jobs, end to end
// against the stand-in design program (tools/designer): request texts and
// codes, a link that refuses a socket folder others may enter, and a design
// job that takes every truss into the design program, sends the design
// request and finds the trusses designed, with members, plates and supports
// back on them and drawn in the plan.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/design_job.h"
#include "exchange/design_link.h"
#include "exchange/design_result.h"
#include "exchange/kbi_check.h"
#include "exchange/kbi_exchange.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

extern char** environ;

namespace design_job_test {

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

CStringArray Names(std::initializer_list<const char*> names) {
  CStringArray a;
  for (const char* p : names) a.Add(p);
  return a;
}

// ------------------------------------------------------------------ texts and names

TEST(DesignLinkTextTest, TheDesignRequestTextPutsTheRepeatListFirst) {
  EXPECT_STREQ(sMakeDesignRequestText(Names({"A1", "B", "C"}), Names({"D", "E"})), "D?E?A1|B|C");
  EXPECT_STREQ(sMakeDesignRequestText(Names({"A1", "B", "C"}), Names({})), "A1|B|C");
  EXPECT_STREQ(sMakeDesignRequestText(Names({}), Names({})), "");
  CStringArray split;
  vSplitDesignRequestText("D?E?A1|B|C", split);
  ASSERT_EQ(split.GetSize(), 5);
  EXPECT_STREQ(split[0], "D");
  EXPECT_STREQ(split[4], "C");
}

TEST(DesignLinkTextTest, OfNamesSharingAMarkTheLastWritesTheFiles) {
  // Names Aa, B, Ab (marks A, B, A) and X without a truss.
  const std::vector<int> kept = RequestFileIndices(Names({"Aa", "B", "X", "Ab"}), Names({"A", "B", "", "A"}));
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 3}));
}

TEST(DesignLinkTextTest, DesignNamesAreShortAndCannotNameAPath) {
  const std::pair<const char*, bool> cases[] = {
      {"A1", true},   {"T12b", true},  {"12345678", true}, {"123456789", false}, {"", false},    {"../x", false},
      {"a/b", false}, {"a\\b", false}, {"a b", false},     {"a.kbi", false},     {"a|b", false}, {"a?b", false},
      {"a:b", false}, {"a*", false},   {"\"a\"", false},   {"a,b", false},       {"<a>", false}, {"a\tb", false},
  };
  for (const auto& [psz, bValid] : cases) EXPECT_EQ(bIsValidDesignName(psz), bValid) << psz;
}

TEST(DesignLinkTextTest, NotificationNames) {
  EXPECT_STREQ(sKbwNotificationName(0), "");
  EXPECT_STREQ(sKbwNotificationName(100), "$KBW_CMD_SAVE");
  EXPECT_STREQ(sKbwNotificationName(101), "101");
  EXPECT_STREQ(sKbwNotificationName(110), "$KBW_CMD_AUTOFIT_DONE");
  EXPECT_STREQ(sKbwNotificationName(126), "$KBW_CMD_PRINTPROD_DONE");
  EXPECT_STREQ(sKbwNotificationName(127), "127");
}

// ------------------------------------------------------------------ the stand-in design program

// The stand-in design program on a project folder, with its socket in a
// private folder of the test; stopped at the end.
class CDesigner {
 public:
  CDesigner(const std::string& sProject, const std::string& sFolder, const std::string& sJournal = std::string())
      : m_sSocket(sFolder + "/kbwcmd") {
    const std::string exe = TEGVALD_DESIGNER;
    std::vector<std::string> args = {exe, "--socket", m_sSocket, "--idle-exit", "60"};
    if (!sJournal.empty()) args.insert(args.end(), {"--journal", sJournal});
    args.push_back(sProject);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
  }
  ~CDesigner() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      int status = 0;
      ::waitpid(m_pid, &status, 0);
    }
  }
  // Waits until it answers.
  bool bReady() const {
    const CRDesignLink link{CString(m_sSocket)};
    for (int i = 0; i < 200; ++i) {
      if (link.bFind()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }
  const std::string& Socket() const { return m_sSocket; }

 private:
  std::string m_sSocket;
  pid_t m_pid = -1;
};

// The main frame as a job sees it: requests go over the link and each is
// finished when it returns; the test steps the job with each answer.
class CTestFrame : public CRKbwJobFrame {
 public:
  explicit CTestFrame(const std::string& sSocket) : m_link(CString(sSocket)) {}
  bool bFindKbw(bool) override { return m_link.bFind(); }
  void vSendToKbw(int nCode, const CString& sText) override {
    CString why;
    int nAnswer = 0;
    EXPECT_TRUE(m_link.bSend(nCode, sText, nAnswer, why)) << why.c_str();
    m_requests.emplace_back(nCode, std::string(sText.c_str()));
    m_nAnswer = nAnswer;
  }
  void vPostDone() override { ++m_nDonePosted; }
  bool bAskDesignAgain() override {
    ++m_nAsked;
    return false;
  }
  int nAskAutofitVariant(const std::vector<CRTruss*>& firsts) override {
    m_nVariantAskedOver = static_cast<int>(firsts.size());
    return m_nVariantAnswer;
  }
  void vSayBadDesignNames() override { ++m_nBadNames; }

  CRDesignLink m_link;
  std::vector<std::pair<int, std::string>> m_requests;
  int m_nAnswer = 0;
  int m_nDonePosted = 0;
  int m_nAsked = 0;
  int m_nVariantAnswer = IDNO;
  int m_nVariantAskedOver = 0;
  int m_nBadNames = 0;
};

class DesignJobTest : public ::testing::Test {
 protected:
  DesignJobTest() {
    m_doc.m_pData->m_sProjectDir = CString(m_project.Path().string().c_str());
    ::chmod(m_link.Path().c_str(), 0700);
  }

  CRTruss* pAdd(const char* pszMark, double dLength) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->iSetMark(pszMark);
    p->m_pntEnd[0] = CGPoint(0, m_y);
    p->m_pntEnd[1] = CGPoint(dLength, m_y);
    p->m_dHeight[0] = p->m_dHeight[1] = 2500;
    p->m_dPlyThickness = 45;
    m_y += 1200;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }

  // Steps the job as the main frame does: after each handled request, with its answer.
  static void vRun(CRKbwAutoNew& job, CVogDoc& doc, CTestFrame& frame) {
    int nCode = 0;
    for (int i = 0; i < 20; ++i) {
      if (!job.bDoNextStep(&doc, nCode)) return;
      job.vRequestDelivered();
      nCode = frame.m_nAnswer;
    }
    ADD_FAILURE() << "the job does not end";
  }

  CTempFolder m_project;
  CTempFolder m_link;
  CVogDoc m_doc;
  double m_y = 0;
};

TEST_F(DesignJobTest, TheLinkTalksOnlyThroughAPrivateFolder) {
  const CDesigner designer(m_project.Path().string(), m_link.Path().string());
  ASSERT_TRUE(designer.bReady());
  const CRDesignLink link{CString(designer.Socket())};
  int nAnswer = -1;
  CString why;
  EXPECT_TRUE(link.bSend(kKbwReqDone, "0", nAnswer, why)) << why.c_str();
  EXPECT_EQ(nAnswer, 0);
  ::chmod(m_link.Path().c_str(), 0755);
  EXPECT_FALSE(link.bSend(kKbwReqDone, "0", nAnswer, why));
  EXPECT_STREQ(why, "the design program's socket folder is not private to this user");
  ::chmod(m_link.Path().c_str(), 0700);
}

// The requests of the printouts and the quotation, in the order a run sends
// them: each is answered with 0 once handled; the stand-in prints nothing and
// says so, and takes the quote over from the project's quote file.
TEST_F(DesignJobTest, PrintAndQuoteRequestsAreHandledAndAnsweredWithNothing) {
  const std::string sJournal = m_link / "journal.txt";
  const CDesigner designer(m_project.Path().string(), m_link.Path().string(), sJournal);
  ASSERT_TRUE(designer.bReady());
  std::filesystem::create_directories(m_project.Path() / "tmp");
  ASSERT_TRUE(bWriteIniString("Quote", "Count", "2", (m_project.Path() / "tmp/quote.kbi").c_str()));
  ASSERT_TRUE(bWriteIniString("Truss", "Span", "6000", (m_project.Path() / "A1.kbi").c_str()));
  const struct {
    int nCode;
    const char* pszText;
    const char* pszDone;
  } requests[] = {
      {kKbwReqJobNumber, "J-17", "9 job J-17"},
      {kKbwReqJobTexts, "a|b|c|d", "10 job texts a|b|c|d"},
      {kKbwReqPrintTrusses, "1|A1", "30 printed nothing for job J-17: this stand-in cannot print"},
      {kKbwReqCutBill, "x", "18 printed nothing for job J-17: this stand-in cannot print"},
      {kKbwReqMultiCutBill, "3", "38 printed nothing for job J-17: this stand-in cannot print"},
      {kKbwReqQuote, "A1|B2|\xC2\xA4", "14 quote of 2 marks, A1, B2 (no exchange file), with the separate pieces"},
      {kKbwReqQuoteSwitched, "", "31 automatic quotation export switched"},
      {kKbwReqProduction, "256|5|B2?A1|<V 1|A1:3|C3>",
       "17 production lists for job J-17: 2 entries, B2 (no exchange file), A1, A1, C3 (no exchange file)"},
  };
  const CRDesignLink link{CString(designer.Socket())};
  std::string expected;
  for (const auto& r : requests) {
    int nAnswer = -1;
    CString why;
    EXPECT_TRUE(link.bSend(r.nCode, r.pszText, nAnswer, why)) << why.c_str();
    EXPECT_EQ(nAnswer, 0) << r.nCode;
    expected += std::string(r.pszDone) + "\n";
  }
  std::ifstream in(sJournal);
  const std::string journal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(journal, expected);
  // Without a quote file the quotation is refused by name.
  std::filesystem::remove(m_project.Path() / "tmp/quote.kbi");
  int nAnswer = -1;
  CString why;
  EXPECT_TRUE(link.bSend(kKbwReqQuote, "A1", nAnswer, why));
  std::ifstream again(sJournal);
  const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_NE(after.find("14 no quote: "), std::string::npos) << after;
}

TEST_F(DesignJobTest, NothingListeningMeansTheDesignProgramDoesNotRun) {
  const CRDesignLink link{CString(m_link / "kbwcmd")};
  CString why;
  EXPECT_FALSE(link.bFind(&why));
  EXPECT_STREQ(why, "the design program does not run");
}

TEST_F(DesignJobTest, ADesignJobBringsTheTrussesInDesignsThemAndTheResultsComeBack) {
  CRTruss* a = pAdd("A1", 7200);
  CRTruss* a2 = pAdd("A1", 7200);  // the same mark: sent once
  CRTruss* b = pAdd("B1", 6000);
  const CDesigner designer(m_project.Path().string(), m_link.Path().string());
  ASSERT_TRUE(designer.bReady());
  CTestFrame frame(designer.Socket());
  CRKbwAutoNewDesign job(&frame);
  ASSERT_TRUE(job.bCollect(&m_doc));
  EXPECT_TRUE(job.bFromDocument());
  EXPECT_TRUE(job.bAll());
  EXPECT_TRUE(job.bCheckNames());
  EXPECT_EQ(job.nGetJobCount(), 3);
  vRun(job, m_doc, frame);

  const std::vector<std::pair<int, std::string>> expected = {
      {kKbwReqTakeTruss, "A1"}, {kKbwReqTakeTruss, "B1"}, {kKbwReqDesign, "A1|B1"}};
  EXPECT_EQ(frame.m_requests, expected);
  EXPECT_EQ(frame.m_nAsked, 0);  // everything designed: no question
  for (CRTruss* t : {a, a2, b}) {
    SCOPED_TRACE(t->m_sMark.c_str());
    CRDesignResult r;
    CString why;
    ASSERT_TRUE(bReadDesignResults(*t, &m_doc, r, why)) << why.c_str();
    EXPECT_EQ(r.nStatus, 2);
    EXPECT_EQ(r.nMembers, 3);
    EXPECT_EQ(r.nPlates, 3);
    EXPECT_EQ(r.nSupports, 2);
    std::vector<CGPointArray> rects;
    t->vGetChordRects(&m_doc, 0, rects);
    EXPECT_FALSE(rects.empty());  // the members show in the plan
  }
  // The designed length follows the truss: the bottom chord of B1 is 6000 long.
  ASSERT_FALSE(b->m_aChords.empty());
  EXPECT_NE(std::string(b->m_aChords[0]->m_sLine.c_str()).find("6000"), std::string::npos);
}

TEST_F(DesignJobTest, ANewJobOverTrussesWithExchangeFilesDoesNotStart) {
  CRTruss* a = pAdd("A1", 7200);
  vExchangeKbi(*a, &m_doc, true, 0, false);
  // Taken into the design program, not designed yet.
  bWriteIniString("Result", "Status", "0", a->sGetKbiPath(&m_doc));
  a->iReadDesignStatus(&m_doc);
  ASSERT_EQ(a->m_nDesignStatus, 1);
  CTestFrame frame((m_link / "kbwcmd"));
  CRKbwAutoNew job(&frame);
  EXPECT_FALSE(job.bCollect(&m_doc));
  EXPECT_EQ(job.nGetJobCount(), 0);
}

TEST_F(DesignJobTest, WithoutTheDesignProgramTheFilesAreWrittenAndNothingIsSent) {
  CRTruss* a = pAdd("A1", 7200);
  CTestFrame frame((m_link / "kbwcmd"));
  CRKbwAutoNewDesign job(&frame);
  ASSERT_TRUE(job.bCollect(&m_doc));
  EXPECT_TRUE(job.bDoNextStep(&m_doc, 0));  // the truss: its file, no request
  EXPECT_TRUE(a->bHasKbiFile(&m_doc));
  EXPECT_TRUE(job.bDoNextStep(&m_doc, 0));  // the design request: not sent, but counted as sent
  EXPECT_TRUE(job.bDesignSent());
  EXPECT_TRUE(frame.m_requests.empty());
}

TEST_F(DesignJobTest, AnAutofitWaitsForItsNotificationThenDesignsAndEndsAtTheNext) {
  CRTruss* a = pAdd("A1", 7200);
  CRTruss* b = pAdd("B1", 6000);
  for (CRTruss* t : {a, b}) vExchangeKbi(*t, &m_doc, true, 0, false);
  const CDesigner designer(m_project.Path().string(), m_link.Path().string());
  ASSERT_TRUE(designer.bReady());
  CTestFrame frame(designer.Socket());
  frame.m_nVariantAnswer = IDOK;
  std::unique_ptr<CRKbwAutoFitDesign> pJob = StartAutoFit(&frame, &m_doc, {a, b}, {a, b});
  ASSERT_NE(pJob, nullptr);
  EXPECT_EQ(frame.m_nVariantAskedOver, 2);
  EXPECT_TRUE(pJob->bGetVariant());
  // The autofit request for both marks, with the variant code; the dependency key written.
  ASSERT_EQ(frame.m_requests.size(), 1u);
  EXPECT_EQ(frame.m_requests[0], std::make_pair(int{kKbwReqAutofitVariant}, std::string("A1|B1")));
  EXPECT_EQ(frame.m_nAnswer, kKbwNoteAutofitDone);
  CRKbiText text;
  CString why;
  ASSERT_TRUE(text.bLoad(a->sGetKbiPath(&m_doc), why)) << why.c_str();
  ASSERT_NE(text.pGet("Load_Trans", "Depend"), nullptr);
  EXPECT_EQ(*text.pGet("Load_Trans", "Depend"), "");
  // Other notifications leave the job waiting; the first autofit-done sends
  // the design request with the variant choice, the second ends the job.
  EXPECT_TRUE(pJob->bDoNextStep(&m_doc, kKbwNoteSave));
  EXPECT_EQ(frame.m_requests.size(), 1u);
  EXPECT_TRUE(pJob->bDoNextStep(&m_doc, kKbwNoteAutofitDone));
  ASSERT_EQ(frame.m_requests.size(), 2u);
  EXPECT_EQ(frame.m_requests[1], std::make_pair(int{kKbwReqDesignVariant}, std::string("A1|B1")));
  EXPECT_FALSE(pJob->bDoNextStep(&m_doc, kKbwNoteAutofitDone));
  EXPECT_EQ(frame.m_requests.size(), 2u);
  for (CRTruss* t : {a, b}) {
    EXPECT_EQ(t->iReadDesignStatus(&m_doc), 0) << t->m_sMark.c_str() << ": the file exists";
    EXPECT_EQ(t->m_nDesignStatus, 2) << t->m_sMark.c_str();
  }
}

TEST_F(DesignJobTest, AnAutofitAnswersItsQuestionsBeforeItStarts) {
  CRTruss* a = pAdd("A1", 7200);
  CRTruss* b = pAdd("B1", 6000);
  CRTruss* bad = pAdd("TOO-LONG-1", 6000);
  CTestFrame frame((m_link / "kbwcmd"));
  // A mark that is no design name: no job, the message.
  EXPECT_EQ(StartAutoFit(&frame, &m_doc, {a}, {a, bad}), nullptr);
  EXPECT_EQ(frame.m_nBadNames, 1);
  // Cancelling the variant question: the job stands, but no request and no files are written.
  for (CRTruss* t : {a, b}) vExchangeKbi(*t, &m_doc, true, 0, false);
  frame.m_nVariantAnswer = IDCANCEL;
  std::unique_ptr<CRKbwAutoFitDesign> pJob = StartAutoFit(&frame, &m_doc, {a, b}, {a, b});
  ASSERT_NE(pJob, nullptr);
  EXPECT_FALSE(pJob->bGetVariant());
  EXPECT_TRUE(frame.m_requests.empty());
  // One mark only: no question, no variant.
  frame.m_nVariantAskedOver = 0;
  frame.m_nVariantAnswer = IDOK;
  pJob = StartAutoFit(&frame, &m_doc, {a, a}, {a});
  ASSERT_NE(pJob, nullptr);
  EXPECT_EQ(frame.m_nVariantAskedOver, 0);
  EXPECT_FALSE(pJob->bGetVariant());
  // Every autofit truss designed already: nothing to start.
  a->m_nDesignStatus = b->m_nDesignStatus = 2;
  EXPECT_EQ(StartAutoFit(&frame, &m_doc, {a, b}, {a, b}), nullptr);
}

// ------------------------------------------------------------------ masters, batches and carried trusses

// The main frame as a job sees it, with a design program that takes every
// request: the requests are recorded, and the carried-mark question answers
// from a list.
class CRecordingFrame : public CRKbwJobFrame {
 public:
  bool bFindKbw(bool) override { return true; }
  void vSendToKbw(int nCode, const CString& sText) override {
    m_requests.emplace_back(nCode, std::string(sText.c_str()));
  }
  void vPostDone() override { ++m_nDonePosted; }
  bool bAskDesignAgain() override { return false; }
  int nAskCarriedMark(int i, int n, const CString& sMark) override {
    m_asked.push_back(CString::Formatted("%d/%d %s", i + 1, n, sMark).c_str());
    return m_answers.empty() ? IDNO : m_answers[static_cast<size_t>(i) % m_answers.size()];
  }
  std::vector<std::pair<int, std::string>> m_requests;
  std::vector<std::string> m_asked;
  std::vector<int> m_answers;
  int m_nDonePosted = 0;
};

// The truss library as the jobs see it, with masters and carried marks given
// by the test; files of a master are copied as they are.
class CFakeJobServices : public CRDesignJobServices {
 public:
  CRTruss* pGetMarkMaster(const CString& sMark, const std::vector<CRTruss*>& trusses) override {
    for (CRTruss* t : trusses)
      if (t->m_sMark.CompareNoCase(sMark) == 0) return t;
    return nullptr;
  }
  CRTruss* pGetMaster(CVogDoc&, CRTruss& truss) override {
    const auto it = m_masters.find(&truss);
    return it == m_masters.end() ? nullptr : it->second;
  }
  bool bNeedsMaster(const CRTruss& truss) override { return truss.m_nSubType == 1; }
  bool bIsDesignable(CVogDoc&, const CRTruss& truss, bool bStrict) override {
    return !bStrict || truss.m_nSubType == 0;
  }
  bool bIsShown(CVogDoc&, const CRTruss&) override { return true; }
  bool bCopyMarkLoadTrans(CVogDoc&) override { return false; }
  void vGetInfillTrusses(CVogDoc&, const std::vector<CRTruss*>&, std::vector<CRTruss*>&) override {}
  bool bMatchIdentical(CVogDoc&, const std::vector<CRTruss*>&) override { return false; }
  void vWriteFiles(CVogDoc& doc, CRTruss& truss, int nParts) override {
    vExchangeKbi(truss, &doc, true, nParts, false);
  }
  bool bTakeMasterFiles(CVogDoc& doc, CRTruss& master, CRTruss& truss) override {
    std::error_code ec;
    std::filesystem::copy_file(master.sGetKbiPath(&doc).c_str(), truss.sGetKbiPath(&doc).c_str(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
  }
  void vGetCarriedMarks(CVogDoc&, CStringArray& marks) override {
    for (const auto& [sMark, pTruss] : m_carried) marks.Add(sMark);
  }
  CRTruss* pGetCarriedByMark(CVogDoc&, const CString& sMark) override {
    m_taken.push_back(sMark.c_str());
    for (const auto& [s, pTruss] : m_carried)
      if (s == sMark) return pTruss;
    return nullptr;
  }
  void vClearChangeSet(CVogDoc&) override {
    m_carried.clear();
    ++m_nCleared;
  }

  std::map<const CRTruss*, CRTruss*> m_masters;
  std::vector<std::pair<CString, CRTruss*>> m_carried;
  std::vector<std::string> m_taken;
  int m_nCleared = 0;
};

class DesignJobMasterTest : public DesignJobTest {
 protected:
  DesignJobMasterTest() : m_services(&m_fake) {}

  CRTruss* pAddKind(const char* pszMark, short nSub) {
    CRTruss* t = pAdd(pszMark, 7200);
    t->m_nSubType = nSub;
    return t;
  }

  CFakeJobServices m_fake;
  TRServiceScope<CRDesignJobServices> m_services;
  CRecordingFrame m_frame;
};

TEST_F(DesignJobMasterTest, ABatchTakesItsMastersFilesAndGoesOutWithItsNames) {
  // A designed master, and two marks that follow it; a third follows nothing.
  CRTruss* m = pAddKind("M1", 0);
  vExchangeKbi(*m, &m_doc, true, 0, false);
  bWriteIniString("Result", "Status", "1", m->sGetKbiPath(&m_doc));
  bWriteIniString("Load_Trans", "Depend", "X1", m->sGetKbiPath(&m_doc));
  bWriteIniString("Geo_Kbw", "Span", "7777", m->sGetKbiPath(&m_doc));  // the master's design output
  m->iReadDesignStatus(&m_doc);
  ASSERT_EQ(m->m_nDesignStatus, 2);
  CRTruss* t1 = pAddKind("T1", 1);
  CRTruss* t1b = pAddKind("T1", 1);
  CRTruss* t2 = pAddKind("T2", 1);
  CRTruss* lone = pAddKind("L1", 1);
  m_fake.m_masters = {{t1, m}, {t1b, m}, {t2, m}};
  // Setting 142 on: trusses that need a master wait for the batch.
  m_doc.vSetCommonShort(142, 1);

  CRKbwAutoNew job(&m_frame);
  ASSERT_TRUE(job.bCollect(&m_doc));
  EXPECT_EQ(job.nGetJobCount(), 3);  // T1 once, T2, L1; the designed master stays out
  EXPECT_TRUE(job.bDoNextStep(&m_doc, 0));
  // The batch in reverse order of the set, without the truss that has no master.
  ASSERT_EQ(m_frame.m_requests.size(), 1u);
  EXPECT_EQ(m_frame.m_requests[0], std::make_pair(int{kKbwReqTakeBatch}, std::string("T2|T1")));
  EXPECT_TRUE(job.bBatchPending());
  for (CRTruss* t : {t1, t1b, t2}) EXPECT_EQ(t->m_nDesignStatus, 1) << t->m_sMark.c_str();
  EXPECT_EQ(lone->m_nDesignStatus, 0);
  EXPECT_FALSE(lone->bHasKbiFile(&m_doc));
  // The master's design went over, its load transfer did not.
  CRKbiText text;
  CString why;
  ASSERT_TRUE(text.bLoad(t1->sGetKbiPath(&m_doc), why)) << why.c_str();
  ASSERT_NE(text.pGet("Geo_Kbw", "Span"), nullptr);
  EXPECT_EQ(*text.pGet("Geo_Kbw", "Span"), "7777");
  EXPECT_EQ(text.pGet("Load_Trans", "Depend"), nullptr);
  // While the batch is out a step waits; once it is handled the job ends and posts its done.
  EXPECT_TRUE(job.bDoNextStep(&m_doc, 0));
  EXPECT_EQ(m_frame.m_requests.size(), 1u);
  job.vRequestDelivered();
  EXPECT_FALSE(job.bDoNextStep(&m_doc, kKbwNoteSave));
  EXPECT_EQ(m_frame.m_nDonePosted, 1);
}

TEST_F(DesignJobMasterTest, TrussesThatCannotWaitForTheBatchGoAlone) {
  // Setting 142 off: a truss that needs a master and has none goes alone,
  // after a truss the design program designs on its own.
  CRTruss* own = pAddKind("A1", 0);
  CRTruss* needs = pAddKind("B1", 1);
  m_doc.vSetCommonShort(142, 0);
  CRKbwAutoNew job(&m_frame);
  ASSERT_TRUE(job.bCollect(&m_doc));
  EXPECT_TRUE(job.bDoNextStep(&m_doc, 0));
  EXPECT_TRUE(job.bDoNextStep(&m_doc, 0));
  const std::vector<std::pair<int, std::string>> expected = {{kKbwReqTakeTruss, "A1"}, {kKbwReqTakeTruss, "B1"}};
  EXPECT_EQ(m_frame.m_requests, expected);
  EXPECT_TRUE(own->bHasKbiFile(&m_doc));
  EXPECT_TRUE(needs->bHasKbiFile(&m_doc));
}

TEST_F(DesignJobMasterTest, CarriedMarksAreAskedOneByOneAndYesToAllTakesTheRest) {
  CRTruss* a = pAddKind("A1", 0);
  a->m_nDesignStatus = 2;
  struct Case {
    std::vector<int> answers;
    std::vector<std::string> taken;
    bool bGoesOn;
  };
  const Case cases[] = {
      {{IDNO, kIdYesToAll}, {"C2", "C3", "C4"}, true},
      {{IDYES, IDNO}, {"C1", "C3"}, true},
      {{IDNO, IDCANCEL}, {}, false},
  };
  for (const Case& c : cases) {
    m_fake.m_carried.clear();
    for (const char* psz : {"C1", "C2", "C3", "C4"}) m_fake.m_carried.emplace_back(psz, nullptr);
    m_fake.m_taken.clear();
    m_fake.m_nCleared = 0;
    m_frame.m_answers = c.answers;
    m_frame.m_asked.clear();
    CRKbwAutoNewDesign job(&m_frame);
    ASSERT_TRUE(job.bCollect(&m_doc));
    EXPECT_EQ(job.bDoNextStep(&m_doc, 0), c.bGoesOn);
    EXPECT_EQ(m_fake.m_taken, c.taken);
    EXPECT_EQ(m_fake.m_nCleared, 1);  // the change set is emptied either way
    ASSERT_FALSE(m_frame.m_asked.empty());
    EXPECT_EQ(m_frame.m_asked.front(), "1/4 C1");
  }
}

TEST_F(DesignJobTest, WithTheModelsServicesEachPlainMarkGoesInAloneBeforeTheRequest) {
  pAdd("A1", 7200);
  pAdd("A1", 7200);
  pAdd("B1", 6000);
  CRecordingFrame frame;
  CRKbwAutoNewDesign job(&frame);
  ASSERT_TRUE(job.bCollect(&m_doc));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(job.bDoNextStep(&m_doc, 0));
    job.vRequestDelivered();
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {kKbwReqTakeTruss, "A1"}, {kKbwReqTakeTruss, "B1"}, {kKbwReqDesign, "A1|B1"}};
  EXPECT_EQ(frame.m_requests, expected);
}

}  // namespace design_job_test
