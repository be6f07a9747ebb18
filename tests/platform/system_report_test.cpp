// The system-information report: its sections and the module lists.
#include "platform/system_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads the report back in two ways: single values through the INI reader, and the folder blocks
// as raw text, because their module lines are not key and value pairs.
TEST(SystemReport, SectionsAndOneBlockPerListedFolder) {
  CTempFolder folder;
  folder.Write("prog/tegvald.ini", "x");
  folder.Write("prog/sub/a.dll", "12345");
  folder.Write("kbw/kbw.exe", "1");
  // A 5 GB file costs nothing on the disk when it is sparse.
  { std::ofstream(folder / "kbw/big.dat"); }
  // 5 << 30 is 5368709120, more than 32 bits hold; a size cut to 32 bits would be listed as
  // 1073741824.
  fs::resize_file(folder.Path() / "kbw/big.dat", 5ull << 30);
  const std::string report = folder / "debug.txt";
  std::ofstream(report) << "old contents\n";
  CRSystemReportInput input;
  input.nScreenWidth = 1600;
  input.nScreenHeight = 1000;
  input.nScreenDpi = 96;
  // One entry names two folders parted by a semicolon. The first ends in a slash, which its block
  // heading below does not show.
  input.arFolders.push_back(CString((folder / "prog/").c_str()) + ";" + CString((folder / "kbw").c_str()));
  vWriteSystemReport(CString(report.c_str()), input);
  const CString sFile(report.c_str());
  EXPECT_EQ(CString("<Unable to determine>"), sGetIniString("Project", "Path", "", sFile));
  EXPECT_EQ(CString("1600 x 1000"), sGetIniString("Graphics", "Resolution", "", sFile));
  EXPECT_EQ(CString("96 DPI"), sGetIniString("Graphics", "DPI", "", sFile));
  EXPECT_NE(-1, sGetIniString("Memory", "TotalPhysicalMemory", "", sFile).Find(" kB"));
  // The expected value follows the effective user, so the test holds for root and for others. The
  // default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(geteuid() == 0 ? 1 : 0, nGetIniInt("Login", "Administrator", -1, sFile));
  const std::string text = CTempFolder::Read(report);
  EXPECT_EQ(std::string::npos, text.find("old contents"));
  // The searches for module lines start at these headings, so a match cannot come from text before
  // them.
  const size_t nProg = text.find("\r\n[" + (folder / "prog") + "]\r\n");
  const size_t nKbw = text.find("\r\n[" + (folder / "kbw") + "]\r\n");
  ASSERT_NE(std::string::npos, nProg);
  ASSERT_NE(std::string::npos, nKbw);
  EXPECT_NE(std::string::npos, text.find(" bytes sub/a.dll", nProg));
  EXPECT_NE(std::string::npos, text.find("5368709120 bytes big.dat", nKbw));
}

TEST(SystemReport, ModuleLineLayout) {
  const CString sLine = sModuleLine(0, true, false, 1234, "a.txt");
  const std::string line = sLine.str();
  // "  YYYY-MM-DD HH:MM" + " " + "   R" + " " + 10 characters + " bytes " + 20 characters + " "
  ASSERT_EQ(2u + 16 + 1 + 4 + 1 + 10 + 7 + 20 + 1, line.size());
  // Position 19 is 2 + 16 + 1, just past the date and time. The size stands right-aligned in 10
  // columns, and the name is filled up to 20.
  EXPECT_EQ("   R       1234 bytes a.txt                ", line.substr(19));
}

}  // namespace
