// The design-job confirmation and the sent-quantity memory.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <map>

#include "platform/ini.h"
#include "source_catalogue.h"
#include "util/format.h"
#include "widgets/confirm_dlg.h"
#include "widgets/quantity_memory.h"
#include "widgets_fixture.h"

namespace {

// The job's project has its folder; another project has none.
class CRProjectServices : public CRDocServices {
 public:
  // Only the address of this object's own m_project gets the folder. Another pointer, null
  // included, gets an empty string, which stands for a project without a folder.
  CString sGetProjectDir(CDocument* pDoc) override { return pDoc == &m_project ? m_sDir : CString(); }
  CString sGetProjectName(CDocument*) override { return "House"; }
  short nGetCommonShort(const CDocument*, int) override { return 0; }
  int nGetDesignCode(const CDocument*) override { return 0; }
  int nGetLoadUnit(CDocument*) override { return 0; }
  CString sGetSiteFile(BOOL) override { return CString(); }
  CString sGetCodeName(int) override { return CString(); }
  void vGetSettingString(int, int, CString& s) override { s.Empty(); }
  void vSetSettingString(int, int, const CString&) override {}
  CString m_sDir;
  CDocument m_project;
};

// Fixture for the confirmation. It swaps in the fake document services, switches the three options
// on and answers windows through m_dialogs. The constructor's last argument, 0 to 2, is the kind
// of question. It picks the option flag and is added to the base ids of the stored keys.
class ConfirmDlgTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    // sKey() reads the ini key names from this string catalogue, so it has to be loaded before a
    // test looks up a stored value.
    vLoadSourceCatalogue();
    // This assignment matters for the file that Write puts into the project folder. The next line
    // replaces the value with the folder itself, which sKbi() needs.
    m_services.m_sDir = m_dir.Write("project/job.vgp", "").c_str();
    m_services.m_sDir = (m_dir / "project").c_str();
    // Set hands back the service that was installed before. TearDown puts it back, because
    // m_services dies with the fixture and the registered pointer would otherwise dangle.
    m_pOld = TRService<CRDocServices>::Set(&m_services);
    // Flags 8, 2 and 1 switch kinds 0, 1 and 2 on, so the flags do not follow the order of the
    // kinds. A test that needs a kind switched off clears its flag afterwards.
    for (int nFlag : {8, 2, 1}) m_link.m_options[nFlag] = true;
  }
  void TearDown() override {
    TRService<CRDocServices>::Set(m_pOld);
    WidgetsTest::TearDown();
  }
  CString sKey(UINT nId) const { return sLoadString(nId); }
  // The options file lies in the project folder, unlike the ini file read by sIniValue. An empty
  // result means that nothing was stored there.
  CString sKbi() const { return sGetIniString("General", "Confirm", "", (m_services.m_sDir + "/general.kbi").c_str()); }

  CRProjectServices m_services;
  CRDocServices* m_pOld = nullptr;
  CRScriptedDialogs m_dialogs;
};

// With flag 8 cleared, kind 0 returns IDNO at once. No caption is recorded, and this automatic No
// is not remembered as the user's answer: its key stays empty.
TEST_F(ConfirmDlgTest, SwitchedOffKindAnswersNoWithoutAWindow) {
  m_link.m_options[8] = false;
  CRConfirmDlg dlg(&m_services.m_project, {{5, 0}}, 0);
  EXPECT_EQ(dlg.DoModal(), IDNO);
  EXPECT_TRUE(m_dialogs.Captions().empty());
  EXPECT_EQ(sIniValue("Confirm", sKey(kIdsConfirmKeyNo).c_str()), "");
  EXPECT_EQ(CRConfirmDlg::nOptionFlag(1), 2);
  EXPECT_EQ(CRConfirmDlg::nOptionFlag(2), 1);
}

// Three windows run in the order their steps are queued: No, then Yes, then Escape. Each block
// builds a new dialog, so what carries over from one to the next is only what the ini file holds.
TEST_F(ConfirmDlgTest, NoBecomesTheDefaultUntilTheNextYes) {
  m_dialogs.vQueueCommand(IDNO);
  m_dialogs.vQueue([](CDialog& d) {
    auto* pNo = static_cast<QPushButton*>(d.GetDlgItem(IDNO));
    auto* pYes = static_cast<QPushButton*>(d.GetDlgItem(IDYES));
    EXPECT_TRUE(pNo->isDefault());
    EXPECT_FALSE(pYes->isDefault());
    d.OnCommand(IDYES);
  });
  m_dialogs.vQueue([](CDialog& d) {
    EXPECT_TRUE(static_cast<QPushButton*>(d.GetDlgItem(IDNO))->isDefault());
    d.OnCommand(IDCANCEL);
  });
  {
    CRConfirmDlg dlg(&m_services.m_project, {}, 1);
    // With no stored value the default is Yes. The stored "1" makes the next dialog report 1 here
    // and move the default button to No.
    EXPECT_EQ(dlg.nGetDefaultNo(), 0);
    EXPECT_EQ(dlg.DoModal(), IDNO);
  }
  EXPECT_EQ(sIniValue("Confirm", sKey(kIdsConfirmKeyNo + 1).c_str()), "1");
  EXPECT_EQ(sKbi(), "");  // No stores neither the boxes nor the options file
  {
    CRConfirmDlg dlg(&m_services.m_project, {}, 1);
    EXPECT_EQ(dlg.nGetDefaultNo(), 1);
    // The Yes button ends the dialog with IDOK, not IDYES, so callers have to compare with IDOK.
    // The No button does return IDNO.
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(sIniValue("Confirm", sKey(kIdsConfirmKeyNo + 1).c_str()), "0");
  // Escape stores nothing (with No stored, No is the default).
  bWriteIniString("Confirm", sKey(kIdsConfirmKeyNo + 1).c_str(), "1", sIni().c_str());
  {
    // The "1" written just above makes this check meaningful: a cancel that stored something would
    // replace it with "0".
    CRConfirmDlg dlg(&m_services.m_project, {}, 1);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(sIniValue("Confirm", sKey(kIdsConfirmKeyNo + 1).c_str()), "1");
  // The keys of the three kinds differ.
  EXPECT_NE(sKey(kIdsConfirmKeyNo), sKey(kIdsConfirmKeyNo + 1));
  EXPECT_NE(sKey(kIdsConfirmKeyOptionA + 2), sKey(kIdsConfirmKeyOptionB + 2));
}

// The boxes say what they apply to; the keys that store their states are no labels.
TEST_F(ConfirmDlgTest, TheWindowAsksItsQuestionAndTheBoxesSayWhatTheyApplyTo) {
  // The step runs inside DoModal, while the controls can be reached by id. It copies their texts
  // into these locals, which are compared after the dialog has ended.
  QString sA, sB, sCaption, sQuestion;
  bool bFocusYes = false;
  m_dialogs.vQueue([&](CDialog& d) {
    sA = static_cast<QCheckBox*>(d.GetDlgItem(CRConfirmDlg::kIdOptionA))->text();
    sB = static_cast<QCheckBox*>(d.GetDlgItem(CRConfirmDlg::kIdOptionB))->text();
    sCaption = d.windowTitle();
    sQuestion = static_cast<QLabel*>(d.GetDlgItem(CRConfirmDlg::kIdQuestion))->text();
    bFocusYes = static_cast<QPushButton*>(d.GetDlgItem(IDYES))->isDefault();
    d.OnCommand(IDCANCEL);
  });
  CRConfirmDlg dlg(&m_services.m_project, {{5, 3}, {0, 4}}, 2);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(sCaption.toStdString(), sKey(kIdsAppTitle).str());
  EXPECT_EQ(sQuestion.toStdString(), sKey(kIdsConfirmQuestion).str());
  EXPECT_TRUE(bFocusYes);
  // Each label is compared with six key texts, two options times three kinds. This catches a box
  // that shows the name of its ini key instead of a caption.
  for (const QString& s : {sA, sB}) {
    EXPECT_FALSE(s.isEmpty());
    for (UINT nKey : {kIdsConfirmKeyOptionA, kIdsConfirmKeyOptionB})
      for (int nKind = 0; nKind < 3; ++nKind) EXPECT_NE(s.toStdString(), sKey(nKey + nKind).str());
  }
  EXPECT_NE(sA, sB);
  EXPECT_TRUE(sA.contains("infill", Qt::CaseInsensitive)) << sA.toStdString();
  EXPECT_TRUE(sB.contains("valley", Qt::CaseInsensitive)) << sB.toStdString();
  // Escape stored nothing.
  EXPECT_EQ(sKbi(), "");
  EXPECT_EQ(sIniValue("Confirm", sKey(kIdsConfirmKeyOptionA + 2).c_str()), "");
}

TEST_F(ConfirmDlgTest, YesWritesTheOptionsBFirstEvenFromDisabledBoxes) {
  // B's key is preset to "0" while A's key is left unset. The boxes therefore open in different
  // states, and the order of the two values in the options file can be told apart.
  bWriteIniString("Confirm", sKey(kIdsConfirmKeyOptionB).c_str(), "0", sIni().c_str());
  m_dialogs.vQueue([](CDialog& d) {
    auto* pA = static_cast<QCheckBox*>(d.GetDlgItem(CRConfirmDlg::kIdOptionA));
    auto* pB = static_cast<QCheckBox*>(d.GetDlgItem(CRConfirmDlg::kIdOptionB));
    // No truss of main type 5: box A disabled but checked from its key's default.
    EXPECT_FALSE(pA->isEnabled());
    EXPECT_TRUE(pA->isChecked());
    EXPECT_TRUE(pB->isEnabled());
    EXPECT_FALSE(pB->isChecked());
    d.OnCommand(IDYES);
  });
  CRConfirmDlg dlg(&m_services.m_project, {{1, 0}, {0, 4}}, 0);
  EXPECT_FALSE(dlg.bOptionAAvailable());
  EXPECT_TRUE(dlg.bOptionBAvailable());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // B comes first: "0" from the unchecked box B, then "1" from box A. A counts with its checked
  // state although it is disabled, and the same holds for its ini key below.
  EXPECT_EQ(sKbi(), "0,1");
  EXPECT_EQ(sIniValue("Confirm", sKey(kIdsConfirmKeyOptionA).c_str()), "1");
  EXPECT_EQ(sIniValue("Confirm", sKey(kIdsConfirmKeyOptionB).c_str()), "0");
}

// ---------------------------------------------------------------- quantities

// A truss as the fake link sees it.
struct CRFakeTruss : CObject {
  CRFakeTruss(const char* pszMark, int nQuantity, bool bDesigned)
      : sMark(pszMark), nQuantity(nQuantity), bDesigned(bDesigned) {}
  CString sMark;
  int nQuantity;
  bool bDesigned;
};

// Stands in for the document and the design program. Objects passed to it must be CRFakeTruss,
// because the casts are unchecked. Writes and messages are only recorded, so tests can compare
// their content and order.
class CRFakeQuantityLink : public CRQuantityLink {
 public:
  CString sGetMark(CObject* p) override { return static_cast<CRFakeTruss*>(p)->sMark; }
  int nGetQuantity(CObject* p) override { return static_cast<CRFakeTruss*>(p)->nQuantity; }
  bool bHasDesignStatus(CObject* p) override { return static_cast<CRFakeTruss*>(p)->bDesigned; }
  // The first match in m_trusses order wins. With two trusses marked "A", of quantity 4 and 9, the
  // answer is the one listed first. The comparison tells "A" from "a".
  CObject* pFindTrussByMark(CDocument*, const CString& mark) override {
    for (CRFakeTruss* p : m_trusses)
      if (p->sMark == mark) return p;
    return nullptr;
  }
  void vWriteFiles(CDocument*, CObject* p) override { m_written.push_back(sGetMark(p)); }
  // The message is recorded even if m_bRunning is false. A test can so see what was attempted as
  // well as simulate a program that does not answer.
  bool bSendToKbw(int nCommand, const CString& text) override {
    m_sent.emplace_back(nCommand, text);
    return m_bRunning;
  }
  std::vector<CRFakeTruss*> m_trusses;
  std::vector<CString> m_written;
  std::vector<std::pair<int, CString>> m_sent;
  bool m_bRunning = true;
};

// Fixture with five trusses: two share the mark "A" with different quantities, "a" differs from it
// only in case, and "C" has no design status.
class QuantityMemoryTest : public ::testing::Test {
 protected:
  QuantityMemoryTest()
      : m_a("A", 4, true), m_a2("A", 9, true), m_b("B", 2, true), m_c("C", 1, false), m_lower("a", 4, true) {
    // The order matters: m_a stands before m_a2, so a lookup of "A" yields quantity 4, not 9.
    m_link.m_trusses = {&m_a, &m_a2, &m_b, &m_c, &m_lower};
    m_pOld = TRService<CRQuantityLink>::Set(&m_link);
  }
  ~QuantityMemoryTest() override { TRService<CRQuantityLink>::Set(m_pOld); }
  // Passes both "A" trusses, with m_a2 after m_b. The expected results hold "A" once and keep the
  // order in which the marks first appear.
  std::vector<CString> Changed(const CRQuantityMemory& memory) {
    CStringArray marks;
    memory.vGetChangedMarks({&m_a, &m_b, &m_a2, &m_c, &m_lower}, marks);
    return std::vector<CString>(marks.begin(), marks.end());
  }
  CRFakeTruss m_a, m_a2, m_b, m_c, m_lower;
  CRFakeQuantityLink m_link;
  CRQuantityLink* m_pOld = nullptr;
};

TEST_F(QuantityMemoryTest, ReportsMarksUntilRecordedThenOnlyChangedDesignedOnes) {
  // No document is needed, since the fake link ignores that argument.
  CRQuantityMemory memory(nullptr);
  // Nothing stored: every mark counts as changed; marks differing in case are different.
  EXPECT_EQ(Changed(memory), (std::vector<CString>{"A", "B", "C", "a"}));
  // m_a2 with quantity 9 is passed on purpose. What gets stored is the 4 of m_a, because the
  // quantity comes from the truss found by its mark and not from the object handed in.
  memory.vRecordAll({&m_a2, &m_b, &m_c, &m_lower});
  CString quantity;
  ASSERT_TRUE(memory.bLookup("A", quantity));
  EXPECT_EQ(quantity, "4");  // the document's first truss of the mark
  EXPECT_TRUE(Changed(memory).empty());

  // "A" now has 6 against the stored 4 and is reported. "C" goes from 1 to 10 but is left out for
  // want of a design status. Setting "A" back to 4 clears the report, so the comparison is with
  // the stored value and not with a change flag.
  m_a.nQuantity = 6;
  m_c.nQuantity = 10;  // no design status: never reported once stored
  EXPECT_EQ(Changed(memory), (std::vector<CString>{"A"}));
  m_a.nQuantity = 4;
  EXPECT_TRUE(Changed(memory).empty());

  // A stored mark whose truss is gone stays in the result.
  m_link.m_trusses = {&m_b};
  // "B" is still found with its stored quantity 2 and drops out. "C" is reported here in spite of
  // its missing design status, as that only matters while the truss can be found.
  EXPECT_EQ(Changed(memory), (std::vector<CString>{"A", "C", "a"}));
}

TEST_F(QuantityMemoryTest, SendingWritesFilesEvenWhenTheDesignProgramIsNotRunning) {
  CRQuantityMemory memory(nullptr);
  m_link.m_bRunning = false;
  CStringArray marks;
  marks.Add("A");
  // No truss has this mark. It gets no file, yet it stays in the text sent, so the two results
  // differ by this one entry.
  marks.Add("gone");
  marks.Add("B");
  memory.vSendChanged(marks);
  EXPECT_EQ(m_link.m_written, (std::vector<CString>{"A", "B"}));
  // The marks go out as one message joined by "|", in the order of the list, and not as one
  // message per mark.
  ASSERT_EQ(m_link.m_sent.size(), 1u);
  EXPECT_EQ(m_link.m_sent[0].first, 14);
  EXPECT_EQ(m_link.m_sent[0].second, "A|gone|B");
}

TEST_F(QuantityMemoryTest, RenamingMovesTheStoredQuantities) {
  CRQuantityMemory memory(nullptr);
  memory.vRecord(&m_a);
  memory.vRecord(&m_b);
  CStringArray oldNames, newNames;
  oldNames.Add("A");
  newNames.Add("T1");
  // "a" has no stored quantity. Its renaming must not create an entry for "T2", which is why the
  // count at the end is still 2: "T1" and "B".
  oldNames.Add("a");
  newNames.Add("T2");
  // Translation distinguishes case: "a" skips the earlier pair for "A" and gives "T2". A mark that
  // is not in the list comes back unchanged.
  EXPECT_EQ(CRQuantityMemory::sTranslateMark("a", oldNames, newNames), "T2");
  EXPECT_EQ(CRQuantityMemory::sTranslateMark("X", oldNames, newNames), "X");
  memory.vRenameMarks(oldNames, newNames);
  CString quantity;
  EXPECT_FALSE(memory.bLookup("A", quantity));
  ASSERT_TRUE(memory.bLookup("T1", quantity));
  EXPECT_EQ(quantity, "4");
  EXPECT_TRUE(memory.bLookup("B", quantity));
  EXPECT_EQ(memory.nGetCount(), 2);
}

}  // namespace
