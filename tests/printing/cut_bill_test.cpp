// Cut bills: the cut list worked by hand from design files written by hand
// (pieces per design, counted trusses, totals per section), damaged design
// files refused with their reason, the flags word of the dialog's choices,
// the dialog's enabling rules and what its OK leaves (the floor scope's floor
// made the main frame's current floor), the run's requests to
// the design program (one pass, one per truss group, several projects), the
// projects the collecting dialog lists and chooses, and the cut list printed
// into a PDF file and read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <string>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/obarray.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "printing/cut_bill_dlg.h"
#include "printing/cut_bill_print.h"
#include "printing/cut_bill_run.h"
#include "printing/frame/cut_bill.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

// A member line: thickness, the outline's points (x, z), offset 0, type 3, section 0.
std::string Member(int nThickness, const std::vector<std::pair<double, double>>& pts) {
  std::string s = std::to_string(nThickness) + "," + std::to_string(pts.size());
  for (const auto& [x, z] : pts) s += "," + std::to_string(x) + "," + std::to_string(z);
  return s + ",0,3,0";
}

// A design file of the members (and the count given, the members' own by default).
std::string DesignFile(const std::vector<std::string>& members, int nCount = -1) {
  std::string s =
      "[Geo_Kbw]\nMember_no=" + std::to_string(nCount < 0 ? static_cast<int>(members.size()) : nCount) + "\n";
  for (size_t i = 0; i < members.size(); ++i) s += "Member_" + std::to_string(i + 1) + "=" + members[i] + "\n";
  return s;
}

// A bottom chord of 6000 by 120; two top chords along (4, 3) of 5000 by 100;
// a web of 2400 by 97.
const std::string kChord6000 = Member(45, {{0, 0}, {6000, 0}, {6000, 120}, {0, 120}});
const std::string kTopLeft = Member(45, {{0, 0}, {4000, 3000}, {3940, 3080}, {-60, 80}});
const std::string kTopRight = Member(45, {{6000, 0}, {2000, 3000}, {2060, 3080}, {6060, 80}});
const std::string kWeb2400 = Member(35, {{0, 0}, {2400, 0}, {2400, 97}, {0, 97}});

class CutBillTest : public ::testing::Test {
 protected:
  CutBillTest() {
    TestQtApp();
    vInstallModel();
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
  }
  CRTruss* Add(const char* pszMark, int nQuantity, const std::string& sDesignFile = std::string()) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->iSetMark(pszMark);
    p->vDesignNameFromMark();
    p->m_nQuantity = nQuantity;
    m_doc.pGetTrussAr()->Add(p);
    if (!sDesignFile.empty()) m_folder.Write(std::string(pszMark) + ".kbi", sDesignFile);
    return p;
  }
  std::vector<CRTruss*> All() { return CutBillTrusses(m_doc, false, false, 0); }

  CTempFolder m_folder;
  CVogDoc m_doc;
};

TEST_F(CutBillTest, TheCutListCountsEqualPiecesPerDesignAndTotalsThemPerSection) {
  Add("T1", 3, DesignFile({kChord6000, kTopLeft, kTopRight}));
  Add("T1", 3);  // the same design placed twice: the mark's quantity counts
  // A web, and a member that is no timber (type 8) which the list leaves out.
  Add("T2", -1, DesignFile({kWeb2400, "1,4,0,0,100,0,100,100,0,100,0,8,0"}));
  Add("H1", 2);                          // no design file
  Add("X1", 0, DesignFile({kWeb2400}));  // quantity 0
  std::vector<CRCutLine> lines;
  CString sReason;
  ASSERT_TRUE(bBuildCutList(m_doc, All(), 0, lines, sReason)) << sReason;
  // Worked by hand: T1 has two 5000 top chords and one 6000 chord, its mark
  // 3 trusses; T2's quantity is not set, so its one placed truss counts.
  const std::vector<CRCutLine> expected = {
      {"T1", 45, 100, 5000, 2, 3},
      {"T1", 45, 120, 6000, 1, 3},
      {"T2", 35, 97, 2400, 1, 1},
  };
  EXPECT_EQ(lines, expected);
  const std::vector<CRCutTotal> totals = CutTotals(lines);
  const std::vector<CRCutTotal> expectedTotals = {{35, 97, 1, 2400}, {45, 100, 6, 30000}, {45, 120, 3, 18000}};
  EXPECT_EQ(totals, expectedTotals);
}

TEST_F(CutBillTest, ADamagedDesignFileRefusesTheListWithItsReason) {
  const struct {
    const char* pszCase;
    std::string sFile;
    const char* pszReason;
  } cases[] = {
      {"no member count", "[Geo_Kbw]\n", "it lists no members"},
      {"a member line missing", DesignFile({kChord6000, kWeb2400}, 3), "1 of its 3 member lines cannot be read"},
      {"a member line that is no member", DesignFile({kChord6000, "45,abc"}), "1 of its 2 member lines cannot be read"},
      {"a member of 100 m", DesignFile({Member(45, {{0, 0}, {100000, 0}, {100000, 120}, {0, 120}})}),
       "member 1 is 100000 mm long"},
      {"a thickness beyond reason", DesignFile({"99999999,4,0,0,10,0,10,10,0,10,0,3,0"}), "member 1 is 10 mm long"},
  };
  Add("T2", 1, DesignFile({kWeb2400}));
  CRTruss* pBad = Add("T1", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    m_folder.Write("T1.kbi", c.sFile);
    ASSERT_TRUE(pBad->bHasKbiFile(&m_doc));
    std::vector<CRCutLine> lines = {{"old", 1, 1, 1, 1, 1}};
    CString sReason;
    EXPECT_FALSE(bBuildCutList(m_doc, All(), 0, lines, sReason));
    EXPECT_TRUE(lines.empty()) << "nothing half-made is left";
    EXPECT_EQ(sReason, CString("The design file of T1: ") + c.pszReason + ".");
  }
}

TEST(CutBillFlags, TheFlagsWordAddsTheBitsOfTheChoices) {
  const struct {
    const char* pszCase;
    std::vector<int> checked;
    std::vector<int> disabled;
    int nPaper;
    bool bFloor, bWizard, bPdf;
    long nExpected;
  } cases[] = {
      {"nothing, A4", {}, {}, 9, false, false, false, 0},
      {"paper A3 (1)", {}, {}, -2, false, false, false, 8192 + 32768},
      {"paper A2 (2)", {}, {}, -4, false, false, false, 16384 + 65536},
      {"1455 without 1201 or 1200 adds nothing", {1258, 1455}, {}, 9, false, false, false, 1},
      {"1455 beside 1200", {1200, 1455}, {}, 9, false, false, false, 4 + 64},
      {"1714 only while enabled", {1201, 1258, 1714}, {1714}, 9, false, false, false, 2 + 1},
      {"1714 enabled", {1201, 1258, 1714}, {}, 9, false, false, false, 2 + 1 + 4096},
      {"1824 only while enabled", {1201, 1824}, {1824}, 9, false, false, false, 2},
      {"the floor scope and the wizard's PDF", {1201}, {}, 9, true, true, true, 2 + 2097152 + 33554432 + 16777216},
      {"a configuration and joists", {2032, 1918}, {}, 8, false, false, false, 67108864 + 4194304 + 8192},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    CRCutFlagInputs in;
    in.bChecked = [&](int nId) { return std::count(c.checked.begin(), c.checked.end(), nId) > 0; };
    in.bEnabled = [&](int nId) { return std::count(c.disabled.begin(), c.disabled.end(), nId) == 0; };
    in.nPaperCode = c.nPaper;
    in.bFloorScope = c.bFloor;
    in.bWizard = c.bWizard;
    in.bWizardPdf = c.bPdf;
    EXPECT_EQ(nCutBillFlags(in), c.nExpected);
  }
}

TEST_F(CutBillTest, TheDialogEnablesItsOptionsByTheirRulesAndItsOkLeavesTheFlags) {
  for (const CRCutFlagBox& box : CutFlagBoxes())
    if (box.nSetting) vSetSetting(6, box.nSetting, 0);
  CRTruss* pTruss = Add("T1", 1, DesignFile({kChord6000}));
  CRCutDlg dlg(m_doc);
  dlg.bInitialize();
  EXPECT_FALSE(dlg.bEnabled(IDOK)) << "no list chosen";
  const struct {
    std::vector<int> on;
    std::vector<int> enabled;
    std::vector<int> disabled;
  } cases[] = {
      {{}, {}, {IDOK, 1301, 1333, 1553, 1554, 1714, 1510, 1806, 1641}},
      {{1918}, {IDOK}, {1301, 1714}},
      {{1201}, {IDOK, 1301, 1333, 1553, 1554, 1510}, {1714, 1806, 1641}},
      {{1201, 1258}, {1714, 1510, 1806, 1641}, {}},
      {{1201, 1258, 1714}, {1714}, {1510, 1806}},
  };
  const std::vector<int> rules = {1200, 1201, 1258, 1259, 1918, 1714};
  for (const auto& c : cases) {
    for (int nId : rules) dlg.vSetChecked(nId, false);
    for (int nId : c.on) dlg.vSetChecked(nId, true);
    for (int nId : c.enabled) EXPECT_TRUE(dlg.bEnabled(nId)) << nId << " with " << c.on.size() << " boxes on";
    for (int nId : c.disabled) EXPECT_FALSE(dlg.bEnabled(nId)) << nId << " with " << c.on.size() << " boxes on";
  }
  EXPECT_FALSE(dlg.bEnabled(1824)) << "the project has no truss groups";
  // 1714 turns 1510 off and 1806 on; 1510 and 1806 exclude each other.
  dlg.vSetChecked(1714, false);
  dlg.vSetChecked(1510, true);
  dlg.vSetChecked(1714, true);
  EXPECT_FALSE(dlg.bChecked(1510));
  EXPECT_TRUE(dlg.bChecked(1806));
  dlg.vSetChecked(1714, false);
  dlg.vSetChecked(1510, true);
  EXPECT_FALSE(dlg.bChecked(1806));
  // OK: the flags word of the boxes and the paper size, the boxes remembered.
  dlg.vSetChecked(1455, true);
  auto* pPaper = qobject_cast<QComboBox*>(dlg.GetDlgItem(CRCutDlg::kIdPaperSize));
  pPaper->setCurrentIndex(pPaper->findData(-2));
  dlg.OnCommand(IDOK);
  EXPECT_EQ(dlg.nGetResult(), IDOK);
  EXPECT_TRUE(dlg.m_bPrint);
  EXPECT_EQ(dlg.m_nFlags, 1 + 2 + 64 + 128 + 8192 + 32768);
  EXPECT_EQ(nGetSetting(6, 68), 1) << "1510";
  EXPECT_EQ(nGetSetting(6, 66), 1) << "1455 is stored whatever it adds";
  EXPECT_EQ(nGetIniInt("Printer", "PrintCutbillPaperSize", 0, sGetProgramIni().c_str()), -2);
  EXPECT_EQ(nCutbillConfigValue(dlg), -1) << "no configuration used";

  // Store only: the settings kept, nothing printed.
  CRCutDlg again(m_doc);
  again.bInitialize();
  // Projects collected: named in the caption, and one cut bill per group is off then.
  again.m_collect = [](CRCollCutbillDlg& coll) {
    coll.m_asResult.Add("other/P.vgp");
    return true;
  };
  pTruss->vSetGroup("A");
  again.vUpdateControls();
  EXPECT_TRUE(again.bEnabled(1824)) << "the project has a truss group now";
  again.OnCommand(CRCutDlg::kIdCollect);
  EXPECT_EQ(again.m_asProjects.GetSize(), 1);
  EXPECT_TRUE(again.GetWindowText().Find("(more projects)") > 0) << again.GetWindowText().str();
  EXPECT_FALSE(again.bEnabled(1824));
  EXPECT_TRUE(again.bChecked(1510)) << "the boxes start from their settings";
  again.OnCommand(kIdStepSaveOnly);
  EXPECT_EQ(again.nGetResult(), IDOK);
  EXPECT_FALSE(again.m_bPrint);
}

// The cut bill's floor choice is kept on the project for its next run (and the
// truss printout's), and a project without floors offers none.
TEST_F(CutBillTest, TheFloorChoiceIsKeptOnTheProjectForTheNextRun) {
  Add("T1", 1, DesignFile({kChord6000}));
  m_doc.vSetCommonShort(254, 1);
  m_doc.vSetCommonShort(255, 3);
  const auto floorOf = [](CRCutDlg& dlg) {
    return qobject_cast<QComboBox*>(dlg.GetDlgItem(CRCutDlg::kIdFloorCombo))->currentData().toInt();
  };
  {
    CRCutDlg dlg(m_doc);
    dlg.bInitialize();
    EXPECT_FALSE(dlg.bChecked(CRCutDlg::kIdFloor));
    auto* pFloors = qobject_cast<QComboBox*>(dlg.GetDlgItem(CRCutDlg::kIdFloorCombo));
    pFloors->setCurrentIndex(pFloors->findData(3));
    dlg.vSetChecked(CRCutDlg::kIdFloor, true);
    dlg.OnCommand(kIdStepSaveOnly);
  }
  EXPECT_EQ(m_doc.m_bTrussChoiceByGroup, 1);
  EXPECT_EQ(m_doc.m_nTrussChoiceGroup, 3);
  {
    CRCutDlg dlg(m_doc);
    dlg.bInitialize();
    EXPECT_TRUE(dlg.bChecked(CRCutDlg::kIdFloor));
    EXPECT_TRUE(dlg.bEnabled(CRCutDlg::kIdFloorCombo));
    EXPECT_EQ(floorOf(dlg), 3);
  }
  m_doc.vSetCommonShort(254, 0);
  {
    CRCutDlg dlg(m_doc);
    dlg.bInitialize();
    EXPECT_FALSE(dlg.bChecked(CRCutDlg::kIdFloor));
    EXPECT_FALSE(dlg.bEnabled(CRCutDlg::kIdFloor));
    EXPECT_TRUE(dlg.bChecked(CRCutDlg::kIdShown)) << "the usual choice: the trusses shown";
  }
}

// A design program that records what it is sent, and the projects of a run.
class CRecordingCutFrame : public CRCutbillFrame {
 public:
  bool bRunning = true;
  std::vector<std::pair<int, std::string>> sent;
  std::vector<int> answers;
  std::vector<std::pair<CString, CVogDoc*>> projects;
  std::vector<CString> closed;
  bool bFindKbw(bool, short) override { return bRunning; }
  void vSendToKbw(int nCode, const CString& sText) override { sent.emplace_back(nCode, sText.str()); }
  int nAsk(UINT) override {
    const int n = answers.empty() ? IDYES : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return n;
  }
  CVogDoc* pOpenProject(const CString& sPath, bool& bWasOpen) override {
    bWasOpen = false;
    for (auto& [s, p] : projects)
      if (s == sPath) return p;
    return nullptr;
  }
  void vCloseProject(CVogDoc& doc) override { closed.push_back(doc.GetPathName()); }
  void vSetCurrentFloor(short nFloor) override { nCurrentFloor = nFloor; }
  short nCurrentFloor = -1;
  // The writing flag as set, the marks written, and the user abandoning the
  // batch once nCancelAt marks are written (never when negative).
  std::vector<std::pair<bool, int>> writing;
  int nWritten = 0;
  int nCancelAt = -1;
  void vSetWriting(bool bWriting, int nMarks) override { writing.emplace_back(bWriting, nMarks); }
  void vStepWriting() override { ++nWritten; }
  bool bCancelled() const override { return nCancelAt >= 0 && nWritten >= nCancelAt; }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& s : sent) codes.push_back(s.first);
    return codes;
  }
};

TEST_F(CutBillTest, TheRunSendsOneRequestOrOnePerTrussGroup) {
  // No truss with a design file and no pieces: nothing is sent.
  Add("Q1", 1);
  {
    CRecordingCutFrame frame;
    CRCutbillJob job(frame);
    job.vStart(m_doc, false, 0, false, false, 0, true, 0);
    EXPECT_TRUE(frame.sent.empty());
  }
  Add("T2", 1, DesignFile({kWeb2400}))->vSetGroup("B");
  Add("T1", 1, DesignFile({kChord6000}))->vSetGroup("A");
  Add("T3", 1, DesignFile({kWeb2400}));
  m_doc.vSetProjectText(4, "Job 7");
  {
    CRecordingCutFrame frame;
    CRCutbillJob job(frame);
    job.vStart(m_doc, false, 0, false, false, 3, true, 0);
    ASSERT_EQ(frame.Codes(), (std::vector<int>{9, 10, 18}));
    EXPECT_TRUE(job.Trusses().empty()) << "the run is over and keeps no truss that an undo could take away";
    EXPECT_FALSE(job.bStep(false));
    EXPECT_EQ(frame.sent[0].second, "Job 7");
    EXPECT_EQ(frame.sent[1].second, "|||");
    EXPECT_EQ(frame.sent[2].second, "3|T1|T2|T3");
    EXPECT_EQ(sGetIniString("SeparatePieces", "Pieces", "", (m_folder / "general.kbi").c_str()), CString("0"));
  }
  {
    // Per group: the ungrouped trusses first, then A, then B.
    CRecordingCutFrame frame;
    CRCutbillJob job(frame);
    job.vStart(m_doc, false, 0, false, false, kCutFlagPerGroupBox + kCutFlagSecond, true, 5);
    ASSERT_TRUE(job.bPerGroup());
    ASSERT_EQ(frame.Codes(), (std::vector<int>{9, 10, 18, 18, 18}));
    const std::string sFlags = std::to_string(kCutFlagPerGroupBox + kCutFlagSecond);
    EXPECT_EQ(frame.sent[2].second, sFlags + "|5||T3");
    EXPECT_EQ(frame.sent[3].second, sFlags + "|5|A|T1");
    EXPECT_EQ(frame.sent[4].second, sFlags + "|5|B|T2");
  }
  {
    // The design program does not run: nothing is sent, and nothing waits.
    CRecordingCutFrame frame;
    frame.bRunning = false;
    CRCutbillJob job(frame);
    job.vStart(m_doc, false, 0, false, false, 3, true, 0);
    EXPECT_TRUE(frame.sent.empty());
    EXPECT_FALSE(job.bStep(false));
  }
}

// The floor scope's floor becomes the main frame's current floor after OK,
// printed now or only stored; another scope leaves the current floor alone.
TEST_F(CutBillTest, TheFloorScopeSetsTheCurrentFloorOfTheMainFrame) {
  Add("T1", 1, DesignFile({kWeb2400}));
  m_doc.vSetCommonShort(254, 1);
  m_doc.vSetCommonShort(255, 3);
  struct Case {
    const char* what;
    int nScope;
    int nButton;
    short nCurrent;
  };
  for (const Case& c : {Case{"floor 2, printed", CRCutDlg::kIdFloor, IDOK, 2},
                        Case{"floor 2, stored only", CRCutDlg::kIdFloor, kIdStepSaveOnly, 2},
                        Case{"all trusses", CRCutDlg::kIdAll, IDOK, -1}}) {
    SCOPED_TRACE(c.what);
    CRCutDlg dlg(m_doc);
    dlg.vSetup(false, false, 1, false, -9999, -9999);
    dlg.bInitialize();
    dlg.vSetChecked(c.nScope, true);
    dlg.vSetChecked(1200, true);  // something to list, else OK stays greyed
    qobject_cast<QComboBox*>(dlg.GetDlgItem(CRCutDlg::kIdFloorCombo))->setCurrentIndex(1);
    dlg.OnCommand(c.nButton);
    ASSERT_EQ(dlg.nGetResult(), IDOK);
    CRecordingCutFrame frame;
    frame.bRunning = false;
    CRCutbillJob job(frame);
    eFinishCutBill(m_doc, dlg, &job);
    EXPECT_EQ(frame.nCurrentFloor, c.nCurrent);
  }
}

// Another project of a multi-project run: one truss W1 with its design file.
void vAddDesignedWeb(CVogDoc& doc, CTempFolder& folder) {
  auto* p = new CRTruss(&doc, CRTrussKind(0, 0));
  p->iSetMark("W1");
  p->vDesignNameFromMark();
  doc.pGetTrussAr()->Add(p);
  folder.Write("W1.kbi", DesignFile({kWeb2400}));
}

TEST_F(CutBillTest, AMultiProjectRunVisitsEachProjectAndRecordsThemAll) {
  Add("T1", 1, DesignFile({kChord6000}));
  m_doc.SetPathName(CString((m_folder / "P0.vgp").c_str()));
  CTempFolder second, third;
  CVogDoc doc2, doc3;
  doc2.m_pData->m_sProjectDir = CString(second.Path().string().c_str());
  doc3.m_pData->m_sProjectDir = CString(third.Path().string().c_str());
  doc2.SetPathName(CString((second / "P2.vgp").c_str()));
  doc3.SetPathName(CString((third / "P3.vgp").c_str()));
  vAddDesignedWeb(doc2, second);
  vAddDesignedWeb(doc3, third);
  CRecordingCutFrame frame;
  frame.projects = {
      {doc2.GetPathName(), &doc2}, {"gone.vgp", nullptr}, {doc3.GetPathName(), &doc3}, {m_doc.GetPathName(), &m_doc}};
  CRCutbillJob job(frame);
  CStringArray list;
  for (const char* psz : {"gone.vgp"}) list.Add(psz);
  list.InsertAt(0, doc2.GetPathName());
  list.Add(doc3.GetPathName());
  job.vStartMulti(m_doc, list, false, 0, false, false, 1);
  const long nMulti = 1 + kCutFlagMulti;
  ASSERT_EQ(frame.Codes(), (std::vector<int>{9, 10, 18, 18, 18, 38}));
  EXPECT_EQ(frame.sent[2].second, std::to_string(nMulti + kCutFlagMultiFirst) + "|T1") << "the first request says so";
  EXPECT_EQ(frame.sent[3].second, std::to_string(nMulti) + "|W1");
  EXPECT_EQ(frame.sent[5].second, std::to_string(nMulti));
  EXPECT_EQ(frame.closed, (std::vector<CString>{doc2.GetPathName(), doc3.GetPathName()}));
  const std::string sKbi = m_folder / "general.kbi";
  EXPECT_EQ(nGetIniInt("MultiCutbill", "Count", 0, sKbi.c_str()), 3) << "the project that could not open is skipped";
  EXPECT_EQ(sGetIniString("MultiCutbill", "1", "", sKbi.c_str()),
            m_folder.Path().filename().string() + "|" + m_doc.GetPathName().str());
  EXPECT_EQ(sGetIniString("MultiCutbill", "3", "", sKbi.c_str()),
            third.Path().filename().string() + "|" + doc3.GetPathName().str());
}

TEST_F(CutBillTest, ABatchAbandonedWhileItsFilesAreWrittenStopsAtTheNextMarkAndAsksNothing) {
  Add("T1", 1, DesignFile({kChord6000}));
  Add("T2", 1, DesignFile({kWeb2400}));
  Add("T3", 1, DesignFile({kWeb2400}));
  {
    CRecordingCutFrame frame;
    frame.nCancelAt = 1;
    CRCutbillJob job(frame);
    job.vStart(m_doc, false, 0, false, false, 3, true, 0);
    EXPECT_EQ(frame.Codes(), (std::vector<int>{9, 10})) << "the cut list is not asked for";
    EXPECT_EQ(frame.nWritten, 1) << "the marks after the one being written are left";
    EXPECT_EQ(frame.writing, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 0}}));
    EXPECT_TRUE(job.Trusses().empty());
    EXPECT_FALSE(job.bStep(false));
  }
  {
    CRecordingCutFrame frame;
    CRCutbillJob job(frame);
    job.vStart(m_doc, false, 0, false, false, 3, true, 0);
    EXPECT_EQ(frame.Codes(), (std::vector<int>{9, 10, 18})) << "not abandoned, the run goes on";
    EXPECT_EQ(frame.nWritten, 3);
  }
  // A multi-project run abandoned in a project it opened closes that project
  // and visits no other.
  m_doc.SetPathName(CString((m_folder / "P0.vgp").c_str()));
  CTempFolder second, third;
  CVogDoc doc2, doc3;
  for (auto [pDoc, pFolder] : {std::pair{&doc2, &second}, std::pair{&doc3, &third}}) {
    pDoc->m_pData->m_sProjectDir = CString(pFolder->Path().string().c_str());
    pDoc->SetPathName(CString((*pFolder / "P.vgp").c_str()));
    vAddDesignedWeb(*pDoc, *pFolder);
  }
  CRecordingCutFrame frame;
  frame.nCancelAt = 4;  // the first project's three marks, then the second's one
  frame.projects = {{doc2.GetPathName(), &doc2}, {doc3.GetPathName(), &doc3}, {m_doc.GetPathName(), &m_doc}};
  CRCutbillJob job(frame);
  CStringArray list;
  list.Add(doc2.GetPathName());
  list.Add(doc3.GetPathName());
  job.vStartMulti(m_doc, list, false, 0, false, false, 1);
  EXPECT_EQ(frame.Codes(), (std::vector<int>{9, 10, 18}));
  EXPECT_EQ(frame.closed, (std::vector<CString>{doc2.GetPathName()}));
  EXPECT_EQ(nGetIniInt("MultiCutbill", "Count", -1, (m_folder / "general.kbi").c_str()), -1)
      << "an abandoned batch hands no project list over";
}

TEST_F(CutBillTest, TheCollectingDialogListsProjectFoldersAndChoosesTheirProjectFiles) {
  CTempFolder base;
  base.Write("Alpha/Alpha.vgp", "x");
  base.Write("Alpha/Other.vgp", "x");  // beside the folder's own: not taken
  base.Write("Beta/b2.vgp", "x");
  base.Write("Beta/a1.vgp", "x");  // the first of the enumeration
  base.Write("Gamma/notes.txt", "x");
  base.Write("Current/Current.vgp", "x");
  CRCollCutbillDlg dlg(CString(base.Path().string().c_str()), CString((base / "Current").c_str()));
  dlg.m_asResult.Add(CString((base / "Beta/b2.vgp").c_str()));
  dlg.bInitialize();
  std::vector<CString> names;
  for (int i = 0; i < dlg.nGetCount(); ++i) names.push_back(dlg.sGetName(i));
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  EXPECT_EQ(names, (std::vector<CString>{"Alpha", "Beta"})) << "no project file, or the current project: not listed";
  for (int i = 0; i < dlg.nGetCount(); ++i) {
    EXPECT_EQ(dlg.bIsTicked(i), dlg.sGetName(i) == "Beta") << "the folder chosen last time is ticked";
    EXPECT_EQ(dlg.sGetDate(i).GetLength(), 10) << "a date";
  }
  // Sorting by name ascending, then descending.
  dlg.vSortBy(0);
  EXPECT_EQ(dlg.sGetName(0), CString("Alpha"));
  dlg.vSortBy(0);
  EXPECT_EQ(dlg.sGetName(0), CString("Beta"));
  // All or none.
  dlg.OnCheckAll();
  EXPECT_TRUE(dlg.bIsTicked(0) && dlg.bIsTicked(1)) << "one was unticked: all ticked";
  dlg.OnCheckAll();
  EXPECT_FALSE(dlg.bIsTicked(0) || dlg.bIsTicked(1)) << "all ticked: none";
  dlg.OnCheckAll();
  // The same folder typed again with a separator at its end does not refill.
  dlg.vFolderEdited(CString((base.Path().string() + "/").c_str()));
  EXPECT_TRUE(dlg.bIsTicked(0) && dlg.bIsTicked(1));
  dlg.OnCommand(IDOK);
  std::vector<std::string> chosen;
  for (const CString& s : dlg.m_asResult) chosen.push_back(sNativePath(s).str());
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<std::string>{base / "Alpha/Alpha.vgp", base / "Beta/a1.vgp"}));
}

TEST_F(CutBillTest, TheCutListPrintsIntoThePdfFileOverAsManyPagesAsItNeeds) {
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  Add("T1", 3, DesignFile({kChord6000, kTopLeft, kTopRight}));
  Add("T2", -1, DesignFile({kWeb2400}));
  std::vector<CRCutLine> lines;
  CString sReason;
  ASSERT_TRUE(bBuildCutList(m_doc, All(), 0, lines, sReason));
  ASSERT_TRUE(bPrintCutBill(m_doc, lines, false, 1, true));
  const std::string path = sNativePath(sGetCutBillPdfPath(m_doc)).str();
  EXPECT_EQ(path, m_folder / "BatchedCutting.pdf");
  ASSERT_EQ(pdftest::PageCount(path), 1);
  std::string text = pdftest::PageText(path, 1);
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  for (const char* psz : {"Cutbill", "1/1", "T145x1005000236", "T145x1206000133", "T235x972400111", "Totalspersection",
                          "45x10030.00m6", "45x12018.00m3", "35x972.40m1"})
    EXPECT_NE(text.find(psz), std::string::npos) << psz << "\n" << text;

  // A longer list goes on: the rows of a page are fixed.
  std::vector<CRCutLine> many;
  for (int i = 0; i < 40; ++i) many.push_back({CString::Formatted("D%02i", i), 45, 97, 1000.0 + i, 1, 1});
  ASSERT_TRUE(bPrintCutBill(m_doc, many, false, 1, true));
  ASSERT_EQ(pdftest::PageCount(path), 2) << "40 lines and 2 rows of totals on 32 rows a page";
  // The totals of the 40 pieces of 45 x 97: 40780 mm.
  text = pdftest::PageText(path, 2);
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  for (const char* psz : {"D39", "2/2", "45x9740.78m40"})
    EXPECT_NE(text.find(psz), std::string::npos) << psz << "\n" << text;
  // Nothing to print is no success.
  EXPECT_FALSE(bPrintCutBill(m_doc, {}, false, 1, true));
}

}  // namespace
