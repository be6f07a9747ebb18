// Mail: the message handed to the mail program as an argument list, display
// names kept through copies, and a clear message when there is no program.
#include "platform/mail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A stand-in mail program that writes each argument on a line of its own and
// copies every attachment it is given beside that list.
class MailProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sProgram = m_folder.Write("bin/fake-mail",
                                "#!/bin/sh\nout=\"$(dirname \"$0\")/../args\"\n: > \"$out.tmp\"\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                                "mv \"$out.tmp\" \"$out\"\n");
    chmod(m_sProgram.c_str(), 0755);
    setenv("TEGVALD_MAIL_PROGRAM", m_sProgram.c_str(), 1);
  }
  void TearDown() override { unsetenv("TEGVALD_MAIL_PROGRAM"); }
  std::vector<std::string> Arguments() const {
    const fs::path path = m_folder.Path() / "args";
    for (int i = 0; i < 200 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  CTempFolder m_folder;
  std::string m_sProgram;
  CRScriptedMessages m_messages;
};

TEST_F(MailProgram, AttachmentsAndBodyReachTheProgramAsTheyStand) {
  const std::string a = m_folder.Write("out/plan; rm -rf x.pdf", "pdf");
  const std::string b = m_folder.Write("out/t1.pdf", "pdf");
  const CString sBody = "Hello \"you\" $(id) `id`\nsecond line";
  ASSERT_TRUE(bSendMail({{"plan; rm -rf x.pdf", a.c_str()}, {"", b.c_str()}}, sBody));
  const auto args = Arguments();
  ASSERT_EQ(7u, args.size());
  EXPECT_EQ("--attach", args[0]);
  EXPECT_EQ(a, args[1]);
  EXPECT_EQ(b, args[3]);
  EXPECT_EQ("--body", args[4]);
  EXPECT_EQ("Hello \"you\" $(id) `id`", args[5]);
  EXPECT_EQ("second line", args[6]);
  EXPECT_TRUE(m_messages.Records().empty());
}

TEST_F(MailProgram, ADisplayNameIsHandedOverAsACopyOfThatName) {
  const std::string path = m_folder.Write("T7_design.pdf", "drawing");
  ASSERT_TRUE(bMailFile("Truss T7.pdf", path.c_str()));
  const auto args = Arguments();
  ASSERT_EQ(2u, args.size());
  EXPECT_EQ("Truss T7.pdf", fs::path(args[1]).filename().string());
  std::ifstream in(args[1]);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ("drawing", s.str());
  fs::remove_all(fs::path(args[1]).parent_path());
  // An empty body is no body at all.
  EXPECT_EQ(2u, MailArguments({{"a", "/x/a"}}, "").size());
}

TEST_F(MailProgram, WithoutAMailProgramTheUserIsTold) {
  setenv("TEGVALD_MAIL_PROGRAM", (m_folder / "missing-mail").c_str(), 1);
  EXPECT_FALSE(bMailAvailable());
  EXPECT_FALSE(bMailFile("a.pdf", "/tmp/a.pdf"));
  ASSERT_EQ(1u, m_messages.Records().size());
}

}  // namespace
