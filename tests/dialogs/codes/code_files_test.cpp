// The code files: the key readers of the project's code file with their
// defaults, and the listing of the installed code files.
#include <gtest/gtest.h>

#include <vector>

#include "codes_fixture.h"
#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"

namespace {

using codestest::CodesTest;

TEST_F(CodesTest, MissingFileGivesTheDefaults) {
  // DS: no code file here and none comes with the program.
  m_doc.m_nDesignCode = 5;
  EXPECT_FALSE(bDurationsActive(&m_doc));
  // Where -1 is expected, the reader says that no default exists, while the overhang and splice
  // pin readers fall back to 0. Callers can't treat the two alike.
  EXPECT_EQ(nGetDefaultSnowDuration(&m_doc), -1);
  EXPECT_EQ(nGetDefaultBuildingType(&m_doc), -1);
  EXPECT_EQ(nGetDefaultSnowZone(&m_doc), -1);
  EXPECT_EQ(nGetWindOnOverhangDefault(&m_doc), 0);
  EXPECT_EQ(nGetDefaultSplicePin(&m_doc), 0);
  // An unnamed code leads to "code_.int", which reads every default too.
  m_doc.m_nDesignCode = 16;
  // Right(9) takes just the length of "code_.int", so the folder in front of the name plays no
  // part in the comparison.
  EXPECT_TRUE(sCodeFileOf(&m_doc).Right(9) == "code_.int");
  EXPECT_FALSE(bShowBuildingDimensions(&m_doc));
}

TEST_F(CodesTest, KeyReadersOfTheProjectsCode) {
  m_doc.m_nDesignCode = 2;
  vCodeFile("NS",
            "[Code]\nWindOnOverhangActive=0\nWindOnOverhangDefault=3\n"
            "[Durations]\nActive=1\nSnow=4\nWind=5\n"
            "[Types]\nSplicePin= 2 , 5,9 \n"
            "[BuildingType]\nDefault=2\n[KBW]\nSteel=2\n");
  // The switch outranks the value: the file holds WindOnOverhangDefault=3, yet
  // WindOnOverhangActive=0 makes the reader answer 0. The second file below turns the switch on
  // and gets the 3.
  EXPECT_EQ(nGetWindOnOverhangDefault(&m_doc), 0);
  EXPECT_TRUE(bDurationsActive(&m_doc));
  EXPECT_EQ(nGetDefaultSnowDuration(&m_doc), 4);
  EXPECT_EQ(nGetDefaultWindDuration(&m_doc), 5);
  EXPECT_EQ(nGetDefaultBuildingType(&m_doc), 2);
  // Steel=2 doesn't count as steel, so a plain test for nonzero would fail here.
  EXPECT_FALSE(bIsSteelCode(&m_doc));
  CDWordArray pins;
  vGetSplicePinTypes(&m_doc, pins);
  // The blanks around the numbers in " 2 , 5,9 " are dropped and file order is kept. The assertion
  // ends the test before a short array is indexed.
  ASSERT_EQ(pins.GetSize(), 3);
  EXPECT_EQ(pins[0], 2u);
  EXPECT_EQ(pins[1], 5u);
  EXPECT_EQ(pins[2], 9u);

  // This replaces the whole file, so the SplicePin list is gone too, and the readers must pick up
  // the new text within the same test.
  vCodeFile("NS", "[Code]\nWindOnOverhangActive=1\nWindOnOverhangDefault=3\n[KBW]\nSteel=1\n");
  EXPECT_EQ(nGetWindOnOverhangDefault(&m_doc), 3);
  EXPECT_TRUE(bIsSteelCode(&m_doc));
  // Emptied by hand, so the expected size of 0 doesn't depend on whether the reader clears the
  // array itself.
  pins.RemoveAll();
  vGetSplicePinTypes(&m_doc, pins);
  EXPECT_EQ(pins.GetSize(), 0);
}

TEST_F(CodesTest, BuildingWidthByType) {
  m_doc.m_nDesignCode = 4;
  struct Case {
    int nShow, nType;
    bool bWidth;
  };
  // Types 2 and 3 have no width. The last row pairs type 1, which otherwise has one, with Show=0:
  // the switch wins.
  const Case cases[] = {{1, 0, true}, {1, 1, true}, {1, 2, false}, {1, 3, false}, {1, 4, true}, {0, 1, false}};
  for (const Case& c : cases) {
    vCodeFile("DN",
              "[BuildingDimensions]\nShow=" + std::to_string(c.nShow) + "\nType=" + std::to_string(c.nType) + "\n");
    EXPECT_EQ(bHasBuildingWidth(&m_doc), c.bWidth) << c.nShow << " " << c.nType;
    EXPECT_EQ(bShowBuildingDimensions(&m_doc), c.nShow != 0);
  }
}

TEST_F(CodesTest, ListingSkipsCode11AndNamesByStem) {
  vCodeFile("NS", "[KBW]\nCodeNr=2\n[Code]\nName=Norway\n");
  vCodeFile("PL", "[KBW]\nCodeNr=11\n[Code]\nName=Old Poland\n");
  vCodeFile("XX", "[Code]\nDeadUplift=1\n");
  CStringArray names;
  std::vector<short> codes;
  // Three files are written and two listed, since the one with CodeNr=11 is left out. Names and
  // codes run in parallel, one index per file.
  ASSERT_EQ(nListCodeFiles(names, codes), 2);
  EXPECT_EQ(names[0], "Norway");
  EXPECT_EQ(codes[0], 2);
  EXPECT_EQ(names[1], "XX");
  // A file without CodeNr is still listed, with code 0.
  EXPECT_EQ(codes[1], 0);
  EXPECT_EQ(ListCodeFileEntries()[0].sStem, "NS");
}

TEST_F(CodesTest, ServicesAnswerForTheDocumentAndTheTrusses) {
  m_doc.m_nDesignCode = 101;
  vCodeFile("ECSE", "[BuildingType]\nDefault=3\n[Durations]\nSnow=3\nWind=5\n");
  auto* pDocCodes = TRService<CRDocDesignCodeServices>::Get();
  ASSERT_NE(pDocCodes, nullptr);
  EXPECT_EQ(pDocCodes->sGetCodeName(101), "ECSE");
  // The lookup takes the country letters "SE", not the "ECSE" that the line above returns for the
  // same number.
  EXPECT_EQ(pDocCodes->nCodeFromName("SE"), 101);
  EXPECT_EQ(pDocCodes->sGetCodeFilePath(m_doc), m_sFolder + "code_ECSE.int");
  auto* pTrussCodes = TRService<CRTrussCodeServices>::Get();
  ASSERT_NE(pTrussCodes, nullptr);
  EXPECT_EQ(pTrussCodes->nDefaultBuildingType(&m_doc), 3);
  EXPECT_EQ(pTrussCodes->nDefaultSnowDuration(&m_doc), 3);
  EXPECT_EQ(pTrussCodes->nDefaultWindDuration(&m_doc), 5);
  // A truss read into another project takes that project's defaults, not the current one's.
  vCodeFile("NS", "[BuildingType]\nDefault=1\n[Durations]\nSnow=4\nWind=6\n");
  // Both projects share one folder, so only the design code, 2 against 101, decides which file is
  // read.
  CVogDoc other;
  other.m_nDesignCode = 2;
  other.pGetData()->m_sProjectDir = m_sFolder;
  EXPECT_EQ(pTrussCodes->nDefaultBuildingType(&other), 1);
  EXPECT_EQ(pTrussCodes->nDefaultSnowDuration(&other), 4);
  EXPECT_EQ(pTrussCodes->nDefaultWindDuration(&other), 6);
  // Asked again after the other project, so an answer remembered from that one would show up here.
  EXPECT_EQ(pTrussCodes->nDefaultSnowDuration(&m_doc), 3) << "the current project's own";
  EXPECT_EQ(pTrussCodes->nDefaultSnowDuration(nullptr), -1) << "no project, no code file";
}

}  // namespace
