/*
 * Checks how a project path becomes its marker name, and how string values are kept per user by
 * bWriteRegString and sReadRegString. The registry tests point TEGVALD_HOME into a temporary
 * folder, so the values land in a registry.ini there and the user's own are left alone.
 */
#include "platform/sysutil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ini.h"
#include "platform/registry.h"
#include "support/temp_folder.h"

namespace {

TEST(SysUtil, MarkerNameReplacesTheExtension) {
  struct Case {
    const char* path;
    const char* marker;
  };
  const Case cases[] = {
      {"c:\\p\\house.vgp", "c:\\p\\house.__#"}, {"/p/house.vgp", "/p/house.__#"}, {"c:\\p\\house", "c:\\p\\house.__#"},
      {"c:\\a.b\\house", "c:\\a.b\\house.__#"},  // a point in a folder name is no extension
      {"house.v1.vgp", "house.v1.__#"},
  };
  for (const Case& c : cases) EXPECT_EQ(CString(c.marker), sGetMarkerName(c.path)) << c.path;
  EXPECT_EQ(0, nCheckProjectPath("c:\\p\\house.vgp", 1, 1));
}

TEST(Registry, KeepsStringValuesPerUser) {
  CTempFolder dir;
  CScopedEnv home("TEGVALD_HOME", (dir / "home").c_str());
  EXPECT_EQ(CString("none"), sReadRegString("Export", "Quote", "none"));
  ASSERT_TRUE(bWriteRegString("Export", "Quote", "c:\\p\\tmp\\quote.kbi"));
  // Blanks and quotes at the ends must come back unchanged; a reader that trims or unquotes values
  // would lose them.
  ASSERT_TRUE(bWriteRegString("Tegvald\\PlacesBar", "Place1", " \"quoted\" "));
  // Key and value name are found without regard to case: written as Export and Quote, read as
  // export and quote.
  EXPECT_EQ(CString("c:\\p\\tmp\\quote.kbi"), sReadRegString("export", "quote"));
  EXPECT_EQ(CString(" \"quoted\" "), sReadRegString("Tegvald\\PlacesBar", "Place1"));
  EXPECT_EQ(CString("c:\\p\\tmp\\quote.kbi"),
            sGetIniString("Software\\Oxel\\Export", "Quote", "", (dir / "home/registry.ini").c_str()));
  // The key becomes part of a section heading in the INI file, where a closing bracket would end
  // the heading early.
  EXPECT_FALSE(bWriteRegString("Bad]Key", "Quote", "x"));
}

TEST(Registry, KeyThatCannotBeCreatedGivesFalse) {
  CTempFolder dir;
  const std::string file = dir.Write("file", "");
  CScopedEnv home("TEGVALD_HOME", (file + "/home").c_str());  // below a file: no folder can be made
  EXPECT_FALSE(bWriteRegString("Export", "Quote", "x"));
  EXPECT_FALSE(std::filesystem::exists(file + "/home"));
}

}  // namespace
