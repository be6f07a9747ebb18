// Project notes: the notes files, the variables' tags and names, and the text
// the page frame prints.
#include "services/project/project_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "document/common.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "support/temp_folder.h"

namespace {

// Checks project notes from storage to print: predefined notes written to and read from ini files,
// the user's file searched before the supplied one, variable names turned into number tags and
// back, and the final text with its font line, caption and numbering. Note files are made in
// temporary folders, but the text catalogue is shared by the whole process, so the test that swaps
// it loads the usual one again at its end.
TEST(ProjectNotes, UserNotesFillTheFirstFreeNumberBeforeAppending) {
  CTempFolder folder;
  const CString sUser((folder / "notes2de.int").c_str());
  // A number of -1 asks for a new note; the call writes the number it chose back into n, so n is
  // reset before each further new note.
  int n = -1;
  ASSERT_TRUE(bWritePredefinedNote(&n, {"Snow", "Load zone 2\r\nAltitude 400 m"}, sUser));
  EXPECT_EQ(1, n);
  n = -1;
  ASSERT_TRUE(bWritePredefinedNote(&n, {"Fire", "R30"}, sUser));
  EXPECT_EQ(2, n);
  // An ini value is a single line, so a line break is stored as two bars and turned back on
  // reading.
  EXPECT_EQ(CString("Load zone 2||Altitude 400 m"), sGetIniString("Text_1", "Text", "", sUser));
  // Note 1's title emptied: the next new note takes number 1, the count stays.
  bWriteIniString("General", "Title_1", "", sUser);
  n = -1;
  ASSERT_TRUE(bWritePredefinedNote(&n, {"Wind", "Zone 3"}, sUser));
  EXPECT_EQ(1, n);
  // Number 1 was reused, so the count stays 2 and reading note 3 fails.
  EXPECT_EQ(2, nGetIniInt("General", "NumberOfNotes", 0, sUser));
  CRNotes note;
  ASSERT_TRUE(bReadPredefinedNote(2, note, sUser));
  EXPECT_EQ(CString("Fire"), note.sTitle);
  EXPECT_FALSE(bReadPredefinedNote(3, note, sUser));
  ASSERT_TRUE(bWritePredefinedNote(&n, {"Wind", "Zone 3\r\nGusts"}, sUser));  // number 1 again, given
  ASSERT_TRUE(bReadPredefinedNote(1, note, sUser));
  EXPECT_EQ(CString("Zone 3\r\nGusts"), note.sText);
}

TEST(ProjectNotes, FindingLooksInTheUsersFileFirstWithoutRegardToCase) {
  CTempFolder folder;
  const CString sUser((folder / "notes2de.int").c_str());
  const CString sSupplied(folder
                              .Write("notes_de.int",
                                     "[General]\r\nNumberOfNotes=2\r\nTitle_1=Snow\r\nTitle_2=Fire\r\n"
                                     "[Text_1]\r\nText=supplied snow\r\n[Text_2]\r\nText=supplied||fire\r\n")
                              .c_str());
  int n = -1;
  bWritePredefinedNote(&n, {"SNOW", "own snow"}, sUser);
  CRNotes note;
  ASSERT_TRUE(bFindPredefinedNote("snow", note, sUser, sSupplied));
  EXPECT_EQ(CString("own snow"), note.sText);
  // The user's file has no such title, so the supplied file answers.
  ASSERT_TRUE(bFindPredefinedNote("fire", note, sUser, sSupplied));
  EXPECT_EQ(CString("supplied\r\nfire"), note.sText);
  EXPECT_FALSE(bFindPredefinedNote("wind", note, sUser, sSupplied));
}

TEST(ProjectNotes, TagsAndNamesConvertBothWays) {
  CTempFolder folder;
  // With just two names in the catalogue, tags 10 and 11 can be converted, while <12> has no name
  // and stays as it is.
  const std::string catalogue = folder.Write("c.lang", "64960\tProject name\n64961\tProject number\n");
  ASSERT_TRUE(bLoadCatalogue(CString(catalogue.c_str())));
  EXPECT_EQ(10, nNoteVariableTag(0));
  EXPECT_EQ(318, nNoteVariableTag(48));
  // Names become tags wherever they stand, plain text included.
  EXPECT_EQ(CString("<10>: <10>, <11>, <12>"), sConvertNoteVariables("Project name: <10>, <11>, <12>", false));
  EXPECT_EQ(CString("Project name: Project name, Project number, <12>"),
            sConvertNoteVariables("Project name: <10>, <11>, <12>", true));
  EXPECT_EQ(CString("<10>: <10>"), sConvertNoteVariables("Project name: Project name", false));
  // Without this the two-line catalogue would stay loaded for later tests.
  bLoadCatalogue(TEGVALD_TEST_CATALOGUE);
}

TEST(ProjectNotes, ThePrintedText) {
  CRCommon common;
  common.vSetString(17, "Arial");
  common.vSetShort(215, 25);
  common.vSetShort(217, 0);
  common.vSetShort(204, 0);
  CRNotesAr notes;
  notes.Add({"A", "first <10>\r\nsecond"});
  notes.Add({"B", "x"});
  // Without a resolver the code <10> is printed as written.
  EXPECT_EQ(CString("[Arial,25]\r\nfirst <10>\r\nsecond\r\n\r\nx\r\n\r\n"),
            sGetNotesText(notes, common, "Notes", nullptr));
  common.vSetShort(217, 1);
  EXPECT_EQ(0, sGetNotesText(notes, common, "Notes", nullptr).Find("[Arial,25]\r\nNotes\r\n\r\nfirst"));
  // Numbered: fields resolved, control lines first, continuation lines indented.
  common.vSetShort(217, 0);
  common.vSetShort(204, 1);
  CRNotesAr many;
  many.Add({"1", "[Bold,30]\r\nline <10>\r\nnext"});
  // Ten notes are needed to reach a two-digit number.
  for (int i = 2; i <= 10; ++i) many.Add({"n", "a\r\nb"});
  // Returns true when something was replaced, so a caller that repeats until false comes to an
  // end.
  const auto resolve = [](CString& s) { return s.Replace("<10>", "House") > 0; };
  const CString sText = sGetNotesText(many, common, "", resolve);
  EXPECT_EQ(0, sText.Find("[Arial,25]\r\n[Bold,30]\r\n1. line House\r\n    next\r\n\r\n2. a\r\n    b\r\n\r\n"));
  // The indent grows with the number: four spaces below 1. to 9., six below 10.
  EXPECT_NE(-1, sText.Find("\r\n\r\n10. a\r\n      b\r\n\r\n"));
}

}  // namespace
