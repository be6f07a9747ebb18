/*
 * Checks where the answer to a message box comes from. With no service installed it follows from
 * the type flags alone; while a CRScriptedMessages object lives, it comes from that object's queue
 * first and from the flags once the queue is empty. The object also records what was asked, and on
 * destruction gives the service slot back to whatever held it before. The slot and the loaded
 * catalogue are shared by the whole process, so the tests that change them put them back.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/resources.h"

namespace {

namespace fs = std::filesystem;

TEST(MessagesDefaultAnswer, IsTheDefaultButtonOfTheSet) {
  struct Case {
    UINT nType;
    int nAnswer;
  };
  // Icon bits are mixed into some rows because they share one flag word with the button set and
  // the default, and must not shift the answer.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // a default the set does not have: the first button
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONWARNING, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},
      {MB_RETRYCANCEL | MB_ICONERROR, IDRETRY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    EXPECT_EQ(nDefaultAnswer(c.nType), c.nAnswer);
  }
}

// The cases of a suite share one process: a service an earlier case left for
// the whole run (the fuzz readers' quiet one) is put aside and back.
TEST(MessagesWithoutService, AnswerTheDefaultButton) {
  CRMessageService* pBefore = TRService<CRMessageService>::Set(nullptr);
  EXPECT_EQ(nMessageBoxText("Save?", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(nMessageBox(4711, MB_RETRYCANCEL), IDRETRY);
  // Set returns the service it replaces, so this call both puts the earlier one back and shows
  // that the two message calls installed none.
  EXPECT_EQ(TRService<CRMessageService>::Set(pBefore), nullptr);
}

// A catalogue of the test's own, loaded for the test and replaced by the usual one after it.
class ScriptedMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tegvald-msg-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // catalogue is loaded. A line is the number, a tab and the text.
    std::ofstream(m_dir / "test.lang") << "61001\tDelete the truss?\n";
    ASSERT_TRUE(bLoadCatalogue(CString((m_dir / "test.lang").string())));
  }
  void TearDown() override {
    const char* env = std::getenv("TEGVALD_CATALOGUE");
    bLoadCatalogue(env ? CString(env) : sCatalogueFileFor(kDefaultResourceLibrary));
    fs::remove_all(m_dir);
  }
  fs::path m_dir;
};

TEST_F(ScriptedMessagesTest, AnswersFromTheQueueThenWithDefaultsAndRecordsEverything) {
  CRScriptedMessages messages;
  messages.vQueueAnswer(IDNO);
  messages.vQueueAnswer(IDCANCEL);
  EXPECT_EQ(nMessageBox(61001, MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(nMessageBoxText("Formatted 3", MB_OKCANCEL, "Caption"), IDCANCEL);
  // Both queued answers are used up by now, so this call falls back to its default button, the
  // second of Yes and No.
  EXPECT_EQ(nMessageBox(61001, MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(nMessageBox(61001, MB_OK), IDOK);

  const std::vector<CRMessageRecord>& records = messages.Records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].nStringId, 61001u);
  EXPECT_EQ(records[0].sText, "Delete the truss?");
  EXPECT_EQ(records[0].nType, UINT(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(records[0].nAnswer, IDNO);
  // A text passed in directly has no catalogue number and is recorded with 0.
  EXPECT_EQ(records[1].nStringId, 0u);
  EXPECT_EQ(records[1].sText, "Formatted 3");
  EXPECT_EQ(records[1].nAnswer, IDCANCEL);
  EXPECT_EQ(records[2].nAnswer, IDNO);
  EXPECT_EQ(records[3].nAnswer, IDOK);
}

TEST_F(ScriptedMessagesTest, MissingCatalogueTextStillNamesTheMessage) {
  CRScriptedMessages messages;
  nMessageBox(61999);
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_EQ(messages.Records()[0].sText, "Message 61999");
  EXPECT_EQ(messages.Records()[0].nStringId, 61999u);
}

TEST_F(ScriptedMessagesTest, NestedServicesRestoreTheOuterOne) {
  CRScriptedMessages outer;
  {
    CRScriptedMessages inner;
    inner.vQueueAnswer(IDNO);
    EXPECT_EQ(nMessageBoxText("inner", MB_YESNO), IDNO);
    EXPECT_EQ(inner.Records().size(), 1u);
  }
  outer.vQueueAnswer(IDCANCEL);
  EXPECT_EQ(nMessageBoxText("outer", MB_OKCANCEL), IDCANCEL);
  // One record only: the message answered by the inner service never reached the outer one.
  ASSERT_EQ(outer.Records().size(), 1u);
  EXPECT_EQ(outer.Records()[0].sText, "outer");
}

TEST(ScriptedMessagesEnd, RestoresNoServiceAfterTheLastOne) {
  CRMessageService* pBefore = TRService<CRMessageService>::Set(nullptr);
  { CRScriptedMessages messages; }
  EXPECT_EQ(TRService<CRMessageService>::Set(pBefore), nullptr);
}

}  // namespace
