// The shell tells the user what came of opening a package: the document reads
// it and answers a typed result, the shell shows the catalogue's message.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/viewer_package.h"
#include "app_fixture.h"
#include "document/vogdoc.h"
#include "platform/messages.h"

namespace {

// Messages are recorded by m_messages, so each test checks what the user would be told by reading
// Records() after the call.
class LoadReportTest : public apptest::ShellTest {
 protected:
  CRScriptedMessages m_messages;
  CTempFolder m_temp;
  // Reads m_temp.Path() while being constructed, so m_temp must stay declared above it.
  CScopedEnv m_tempEnv{"TMPDIR", m_temp.Path().c_str()};
};

TEST_F(LoadReportTest, EachResultShowsItsMessage) {
  struct Case {
    CRLoadResult result;
    UINT nId;  // 0: a formatted text, or nothing for an empty expectation
    int nRecords;
  };
  const Case cases[] = {
      {CRLoadResult::Ok(466), 0, 0},
      {CRLoadResult::Cancelled(), 0, 0},
      {CRLoadResult::TooOld(100), 62432, 1},
      {CRLoadResult::Damaged("bad record", true), 64715, 1},
  };
  for (const Case& c : cases) {
    // Clears the previous case's records, so the count and Records()[0] belong to this case alone.
    m_messages.vClear();
    vReportLoadResult(c.result);
    // An ASSERT, because Records()[0] below must not be indexed when a message is missing.
    ASSERT_EQ(static_cast<int>(m_messages.Records().size()), c.nRecords);
    if (c.nRecords) EXPECT_EQ(m_messages.Records()[0].nStringId, c.nId);
  }
  m_messages.vClear();
  vReportLoadResult(CRLoadResult::TooNew(467), true);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, 62434u) << "a template asks nothing";
  m_messages.vClear();
  vReportLoadResult(CRLoadResult::TooNew(467));
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, 62022u);
  // The low four bits of a message type hold its button set, the icon flags lie above them: 0x24 &
  // 0x0F gives 4, MB_YESNO.
  EXPECT_EQ(m_messages.Records()[0].nType & 0x0F, static_cast<UINT>(MB_YESNO)) << "nobody answering means No";
}

TEST_F(LoadReportTest, AHostilePackageIsRefusedWithItsReason) {
  CVogDoc doc;
  EXPECT_FALSE(bOpenViewerPackage(doc, TEGVALD_SOURCE_DIR "/tests/fuzz/corpus/package/hostile.vgv"));
  ASSERT_EQ(m_messages.Records().size(), 1u);
  const std::string text = m_messages.Records()[0].sText.str();
  EXPECT_NE(text.find("cannot be opened"), std::string::npos) << text;
  // Text longer than the fixed prefix means that a reason follows it.
  EXPECT_GT(text.size(), std::string("The viewer package cannot be opened: ").size()) << "with the reason";
  // TMPDIR points at m_temp, so an escape.vgp written directly into the temporary folder despite
  // the refusal would be found here.
  EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "escape.vgp"));
}

}  // namespace
