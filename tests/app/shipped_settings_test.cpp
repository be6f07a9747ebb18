// The settings files that come with the program reach the user's settings
// folder once, and never over the user's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shipped_settings.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace {

void WriteShippedFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadShippedFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(ShippedSettings, MissingFilesArePutThereAndTheUsersOwnStay) {
  CTempFolder dir;
  std::filesystem::create_directories(dir / "shipped/sub");
  WriteShippedFile(dir / "shipped/code_ec5.int", "[KBW]\nCodeNr=4\n");
  WriteShippedFile(dir / "shipped/frame01.sec", "BOX 0 0 10 10\n");
  WriteShippedFile(dir / "shipped/sub/deep.int", "x");
  std::filesystem::create_directories(dir / "user/settings");
  WriteShippedFile(dir / "user/settings/FRAME01.SEC", "the user's frame");

  // The settings folder does not exist yet on a first start.
  const CString settings = CString((dir / "user/settings/new").c_str());
  EXPECT_EQ(2, nSeedSettingsFrom(CString((dir / "shipped").c_str()), settings));
  EXPECT_EQ("[KBW]\nCodeNr=4\n", ReadShippedFile(dir / "user/settings/new/code_ec5.int"));
  EXPECT_FALSE(std::filesystem::exists(dir / "user/settings/new/sub"));
  // Once there, nothing is copied again.
  EXPECT_EQ(0, nSeedSettingsFrom(CString((dir / "shipped").c_str()), settings));

  // A file of the same name in another case is the user's.
  EXPECT_EQ(1, nSeedSettingsFrom(CString((dir / "shipped").c_str()), CString((dir / "user/settings").c_str())));
  EXPECT_EQ("the user's frame", ReadShippedFile(dir / "user/settings/FRAME01.SEC"));
  EXPECT_FALSE(std::filesystem::exists(dir / "user/settings/frame01.sec"));

  EXPECT_EQ(0, nSeedSettingsFrom(CString(), settings));
  EXPECT_EQ(0, nSeedSettingsFrom(CString((dir / "missing").c_str()), settings));
}
