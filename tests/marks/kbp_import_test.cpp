// Design-program project files taken into the project: the mark a file
// gives or gets, the copy into the project folder, what is asked and
// reported, one undo step per run, and files made under another code.
#include "marks/kbp_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/doc_services.h"
#include "marks_fixture.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "support/temp_folder.h"

namespace markstest {
namespace {

namespace fs = std::filesystem;

// Its three flags are the answers and its vectors the log, so a test sets the flags before the
// import and reads the lists afterwards.
class CFakeShell : public CRKbpImportShell {
 public:
  // Both settings are written to the record before the return, also when bOk is false, so a
  // cancelled dialog still hands over a filled record.
  bool bAskSettings(CVogDoc&, CRKbpImportRecord& record, const CString& sFileName) override {
    asked.push_back(sFileName);
    record.bKeepFileMarks = bKeepMarks;
    record.bDoNotAsk = bStopAsking;
    return bOk;
  }
  // A fixed layer other than 0, so that a truss found on layer 7 must have got it from here.
  int nCurrentLayer(CVogDoc&) override { return 7; }
  void vShowStatus(const CString& s) override { status.push_back(s); }
  // Code and text are kept as one string, so a single comparison such as "44:C1|C2" checks both.
  bool bSendToKbw(int nCode, const CString& sText) override {
    sent.push_back(CString::Formatted("%d:%s", nCode, sText.c_str()));
    return true;
  }
  bool bKeepMarks = true;
  bool bStopAsking = false;
  bool bOk = true;
  std::vector<CString> asked, status, sent;
};

// Knows two codes only: "NS" is 2, the code the fixture gives its document, and "GB" is 102, which
// makes a file foreign to it.
class CCodeNames : public CRDocDesignCodeServices {
 public:
  CString sGetCodeName(int) override { return CString(); }
  CString sGetCodeFilePath(const CVogDoc&) override { return CString(); }
  int nCodeFromName(const CString& s) override { return s == "GB" ? 102 : s == "NS" ? 2 : -1; }
};

// A design-program project file: version, then the 45-byte header block
// whose text ends with the code's two letters.
std::string KbpBytes(int nVersion, const std::string& sText) {
  std::string s;
  // Low byte first: version 150 becomes the bytes 0x96 and 0x00.
  s += static_cast<char>(nVersion & 0xff);
  s += static_cast<char>((nVersion >> 8) & 0xff);
  std::string block = sText;
  // Pads a short text with zero bytes and cuts a long one. Fifty x's followed by "NS" are 52
  // characters, so the letters "NS" fall off the end.
  block.resize(45, '\0');
  return s + block + "rest of the design";
}

class KbpImportTest : public MarksTest {
 protected:
  // The folder is made before any import because the files are copied into the folder of the
  // document's path. Code 2 matches the "NS" that Outside writes by default.
  KbpImportTest() {
    fs::create_directories(m_tmp.Path() / "project");
    Doc().SetPathName(CString((m_tmp / "project/house.vgp").c_str()), false);
    Doc().m_nDesignCode = 2;
  }
  // Writes into "in", beside "project", so a file found in the project folder later was put there
  // by the import. The defaults give a file the import accepts.
  CString Outside(const std::string& name, int nVersion = 150, const std::string& sText = "design NS") {
    return CString(m_tmp.Write("in/" + name, KbpBytes(nVersion, sText)).c_str());
  }
  bool InProject(const std::string& name) const { return fs::exists(m_tmp.Path() / "project" / name); }
  // Reads the list of all trusses, which has to be refilled after a change. Import does that; a
  // test that calls bImportKbpFiles or OnUndo itself refills first.
  std::vector<CString> BasicMarks() {
    std::vector<CString> marks;
    CRTrussAr* pAll = Doc().pGetAllTrusses();
    for (int i = 0; i < pAll->GetSize(); ++i)
      if (pAll->pGetTruss(i)->bIsBasic()) marks.push_back(pAll->pGetTruss(i)->m_sMark);
    return marks;
  }
  bool Import(const std::vector<CString>& paths) {
    const bool b = bImportKbpFiles(Doc(), paths, m_shell);
    Doc().pRefillAllTrusses();
    return b;
  }

  CTempFolder m_tmp;
  CFakeShell m_shell;
  CCodeNames m_codes;
  // Each scope is declared after the object it points to. Members are destroyed in reverse order,
  // so the service is taken back before its object goes.
  TRServiceScope<CRDocDesignCodeServices> m_codeScope{&m_codes};
  CRScriptedMessages m_messages;
  TRServiceScope<CRMessageService> m_messageScope{&m_messages};
};

TEST_F(KbpImportTest, AFreeFileNameBecomesTheMarkAndTheFileIsCopiedUnderIt) {
  EXPECT_TRUE(Import({Outside("W7.kbp")}));
  EXPECT_EQ(BasicMarks(), std::vector<CString>{"W7"});
  EXPECT_TRUE(InProject("W7.KBP"));
  CRTruss* t = Doc().pGetAllTrusses()->pGetTruss(Doc().pGetAllTrusses()->GetSize() - 1);
  EXPECT_EQ(t->sGetDesignName(), "W7");
  EXPECT_EQ(t->nGetLayer(), 7) << "the active window's layer";
  EXPECT_EQ(m_shell.asked, std::vector<CString>{"W7.kbp"});
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(KbpImportTest, AFileAlreadyInTheProjectUnderAFreeMarkStaysWhereItIs) {
  const CString sPath(m_tmp.Write("project/T9.KBP", KbpBytes(150, "design NS")).c_str());
  const auto before = fs::last_write_time(m_tmp.Path() / "project/T9.KBP");
  EXPECT_TRUE(Import({sPath}));
  EXPECT_EQ(BasicMarks(), std::vector<CString>{"T9"});
  EXPECT_EQ(fs::last_write_time(m_tmp.Path() / "project/T9.KBP"), before) << "not copied onto itself";
}

TEST_F(KbpImportTest, WithoutKeepingFileMarksEveryTrussGetsANewMark) {
  m_shell.bKeepMarks = false;
  EXPECT_TRUE(Import({Outside("W7.kbp")}));
  const std::vector<CString> marks = BasicMarks();
  // Stops the test here on a wrong count, since marks[0] below must not be read from an empty
  // vector.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NE(marks[0], "W7");
  EXPECT_TRUE(InProject(std::string(marks[0].c_str()) + ".KBP")) << "copied under the new mark";
  EXPECT_FALSE(InProject("W7.KBP"));
}

// A taken mark: Yes imports under a new mark, No skips the file, Cancel
// ends the whole run with nothing more done.
TEST_F(KbpImportTest, ATakenMarkIsAskedAbout) {
  // nBasic is the number of basic trusses after the run. The truss that holds W7 beforehand is not
  // basic, so only imported ones are counted.
  struct Case {
    int nAnswer;
    bool bResult;
    size_t nBasic;
  };
  for (const Case& c : {Case{IDYES, true, 1}, Case{IDNO, true, 0}, Case{IDCANCEL, false, 0}}) {
    SCOPED_TRACE(c.nAnswer);
    // Each answer gets a document of its own in the same project folder, so neither the trusses
    // nor the modified flag of one case reach the next.
    CVogDoc doc;
    doc.SetPathName(Doc().GetPathName(), false);
    doc.m_nDesignCode = 2;
    auto* pOld = new CRTruss(&doc, CRTrussKind(0, 0));
    pOld->iSetMark("W7");
    doc.pGetTrussAr()->Add(pOld);
    doc.pRefillAllTrusses();
    // Clearing drops the messages of the case before, so Records()[0] below is this case's
    // question.
    m_messages.vClear();
    m_messages.vQueueAnswer(c.nAnswer);
    EXPECT_EQ(bImportKbpFiles(doc, {Outside("W7.kbp")}, m_shell), c.bResult);
    doc.pRefillAllTrusses();
    size_t nBasic = 0;
    for (int i = 0; i < doc.pGetAllTrusses()->GetSize(); ++i) {
      CRTruss* t = doc.pGetAllTrusses()->pGetTruss(i);
      if (!t->bIsBasic()) continue;
      ++nBasic;
      EXPECT_NE(t->m_sMark, "W7") << "a new mark";
    }
    EXPECT_EQ(nBasic, c.nBasic);
    ASSERT_FALSE(m_messages.Records().empty());
    EXPECT_NE(m_messages.Records()[0].sText.Find("W7"), -1) << "the question names the mark";
    // The document counts as modified only if a truss came in: after Yes, but not after No or
    // Cancel.
    EXPECT_EQ(doc.IsModified(), c.nBasic > 0);
  }
}

TEST_F(KbpImportTest, OneDialogUntilTheUserStopsItAndOneUndoStepForTheRun) {
  // The flag reaches the import as bDoNotAsk in the first record, and that one answer then holds
  // for the other two files.
  m_shell.bStopAsking = true;
  EXPECT_TRUE(Import({Outside("A1.kbp"), Outside("A2.kbp"), Outside("A3.kbp")}));
  EXPECT_EQ(m_shell.asked.size(), 1u);
  EXPECT_EQ(BasicMarks().size(), 3u);
  ASSERT_TRUE(Doc().OnUpdateUndo());
  Doc().OnUndo();
  // The undo changes the document, so the list BasicMarks reads is filled again before it is
  // looked at.
  Doc().pRefillAllTrusses();
  EXPECT_TRUE(BasicMarks().empty()) << "one undo takes the whole run back";
}

// The user's own cancel is no failure: the result is false, but no message appears and no file is
// copied.
TEST_F(KbpImportTest, CancelInTheSettingsDialogImportsNothing) {
  m_shell.bOk = false;
  EXPECT_FALSE(Import({Outside("A1.kbp"), Outside("A2.kbp")}));
  EXPECT_TRUE(BasicMarks().empty());
  EXPECT_FALSE(InProject("A1.KBP"));
  EXPECT_TRUE(m_messages.Records().empty());
}

TEST_F(KbpImportTest, FilesOfAnotherCodeAreLeftOutAndReportedOnce) {
  // The accepted file lies between two foreign ones: leaving out G1 does not end the run, and G1
  // and G2 together give one message. The result is still true.
  EXPECT_TRUE(Import({Outside("G1.kbp", 150, "design GB"), Outside("N1.kbp"), Outside("G2.kbp", 150, "x GB")}));
  EXPECT_EQ(BasicMarks(), std::vector<CString>{"N1"});
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_KBP_IMPORT_OTHER_CODE));
}

TEST_F(KbpImportTest, AFileThatCannotBeCopiedIsReportedAndTheRestGoOn) {
  const CString sMissing((m_tmp.Path() / "in/gone.kbp").c_str());
  // The missing file comes first, so B2 can only arrive if the run goes on after the failed copy.
  EXPECT_TRUE(Import({sMissing, Outside("B2.kbp")}));
  EXPECT_EQ(BasicMarks(), std::vector<CString>{"B2"});
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("gone.kbp"), -1);
}

TEST_F(KbpImportTest, AProjectWithoutAFolderTakesNoFile) {
  // No path is set, so there is no folder to copy into. The run still returns true; the message
  // alone tells of the failure.
  CVogDoc doc;
  EXPECT_TRUE(bImportKbpFiles(doc, {Outside("B2.kbp")}, m_shell));
  doc.pRefillAllTrusses();
  EXPECT_EQ(doc.pGetAllTrusses()->GetSize(), 0);
  EXPECT_EQ(m_messages.Records().size(), 1u) << "reported as a copy that failed";
}

TEST_F(KbpImportTest, ImportedTrussesAreSentWhenTheUserAsksForIt) {
  m_shell.bStopAsking = true;
  // Calls the base first so that names and flags are kept as usual, then sets bKeepSecondList, the
  // setting that has the trusses sent.
  struct Shell : CFakeShell {
    bool bAskSettings(CVogDoc& doc, CRKbpImportRecord& r, const CString& s) override {
      CFakeShell::bAskSettings(doc, r, s);
      r.bKeepSecondList = true;
      return true;
    }
  } shell;
  shell.bStopAsking = true;
  EXPECT_TRUE(bImportKbpFiles(Doc(), {Outside("C1.kbp"), Outside("C2.kbp")}, shell));
  // One message for the whole run, its marks joined by "|", whereas the status line is set once
  // for each truss.
  EXPECT_EQ(shell.sent, std::vector<CString>{"44:C1|C2"});
  EXPECT_EQ(shell.status, (std::vector<CString>{"C1", "C2"}));
}

TEST_F(KbpImportTest, TheDesignCodeOfAFileIsReadFromItsHeader) {
  struct Case {
    int nVersion;
    std::string sText;
    bool bFound;
    int nCode;
  };
  // The 141 file has the same text as the first case, so its version alone makes it fail. "gb"
  // fails because the letters count with their case, and the empty text leaves a block of zero
  // bytes.
  for (const Case& c : {Case{150, "Truss GB", true, 102}, Case{142, std::string(50, 'x') + "NS", false, -1},
                        Case{141, "Truss GB", false, -1}, Case{150, "Truss gb", false, -1}, Case{150, "", false, -1}}) {
    SCOPED_TRACE(c.sText);
    // Starts at 0, a value no case expects, so the -1 of the failing cases must have been written
    // by the call.
    int nCode = 0;
    EXPECT_EQ(bReadKbpDesignCode(Outside("h.kbp", c.nVersion, c.sText), nCode), c.bFound);
    EXPECT_EQ(nCode, c.nCode);
  }
  // One byte is not even a whole version number, and the second path does not exist; both return
  // false instead of reading on.
  int nCode = 0;
  EXPECT_FALSE(bReadKbpDesignCode(CString(m_tmp.Write("in/short.kbp", "\x96").c_str()), nCode));
  EXPECT_FALSE(bReadKbpDesignCode("/nowhere/x.kbp", nCode));
  EXPECT_EQ(nCode, -1);
}

}  // namespace
}  // namespace markstest

namespace markstest {
namespace {

// The copy is named after the mark, so two equal marks would also make the second file land on the
// first. The search for a new mark must therefore see the trusses added earlier in the run.
TEST_F(KbpImportTest, TrussesOfOneRunNeverShareAMarkOrAFile) {
  m_shell.bKeepMarks = false;
  m_shell.bStopAsking = true;
  EXPECT_TRUE(Import({Outside("A1.kbp"), Outside("A2.kbp")}));
  const std::vector<CString> marks = BasicMarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NE(marks[0], marks[1]);
}

// The document starts empty, so the mark can only be taken by the first W7. The files lie in
// different folders; it is the name that collides, and No skips the second.
TEST_F(KbpImportTest, ASecondFileOfTheSameNameInOneRunIsAskedAbout) {
  m_shell.bStopAsking = true;
  const CString sOther(m_tmp.Write("other/W7.kbp", KbpBytes(150, "design NS")).c_str());
  m_messages.vQueueAnswer(IDNO);
  EXPECT_TRUE(Import({Outside("W7.kbp"), sOther}));
  EXPECT_EQ(BasicMarks(), std::vector<CString>{"W7"});
  EXPECT_EQ(m_messages.Records().size(), 1u) << "the mark is taken by the first file of the run";
}

}  // namespace
}  // namespace markstest
