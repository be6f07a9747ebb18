// The design codes' names, the code of a design-program file and the per-code
// constants, checked against hand-made tables and files.
#include <gtest/gtest.h>

#include <string>

#include "codes_fixture.h"
#include "dialogs/codes/design_codes.h"
#include "document/doc_shell.h"

namespace {

using codestest::CodesTest;

TEST(DesignCodesTest, NamesAndNumbers) {
  struct Case {
    int nCode;
    const char* pszName;
  };
  // The last row is 65539, whose low 16 bits are 3, so it gets the name of code 3. Numbers without
  // a name, negative ones included, give an empty string.
  const Case cases[] = {{2, "NS"}, {11, "PL"}, {15, "SA"}, {108, "ECIT"}, {102, "ECGB"},    {0, ""},
                        {1, ""},   {16, ""},   {109, ""},  {-2, ""},      {65536 + 3, "UK"}};
  for (const Case& c : cases) EXPECT_EQ(sGetCodeName(c.nCode), c.pszName) << c.nCode;
  // Stored names: the Eurocodes by their country letters, exact case.
  EXPECT_EQ(nCodeFromName("NR"), 7);
  // Names and numbers are not inverse: code 11 is named "PL" too, but the letters lead to the
  // Eurocode 106.
  EXPECT_EQ(nCodeFromName("PL"), 106);
  EXPECT_EQ(nCodeFromName("GB"), 102);
  EXPECT_EQ(nCodeFromName("ns"), -1);
  EXPECT_EQ(nCodeFromName("ECGB"), -1);
}

TEST(DesignCodesTest, CodeTestsAndConstants) {
  EXPECT_TRUE(bIsUkNationalCode(3));
  // Code 102 is the British Eurocode, so it fails the national test, though bIsUkCodeOrProjects
  // accepts it further down.
  EXPECT_FALSE(bIsUkNationalCode(102));
  EXPECT_FALSE(bIsNotDnCode(4));
  EXPECT_FALSE(bCodeAllowsCmd33392(8));
  EXPECT_TRUE(bCodeAllowsCmd33392(102));
  EXPECT_EQ(nGetUkMode(102), 2);
  EXPECT_DOUBLE_EQ(dGetMatchTolerance(3), 250);
  EXPECT_DOUBLE_EQ(dGetDefaultCommonReal66(2), 300);
  EXPECT_EQ(nGetDefaultReal95(104), 98);
  EXPECT_EQ(nGetDefaultReal95(5), 95);
  // DS, CZ, SA and unnamed codes have no dimension defaults but dimension 35.
  struct Dims {
    int nCode, n30, n31, n32, n35;
  };
  // A zero in one dimension says nothing about the others: code 104 has 0 for dimension 30 but 98,
  // 148 and 48 for the rest.
  const Dims dims[] = {{5, 0, 0, 0, 45},      {4, 80, 200, 120, 45}, {9, 97, 225, 147, 45}, {1, 0, 170, 120, 45},
                       {104, 0, 98, 148, 48}, {102, 0, 97, 97, 47},  {106, 0, 180, 100, 45}};
  for (const Dims& d : dims) {
    SCOPED_TRACE(d.nCode);
    EXPECT_EQ(nGetDefaultDim30(d.nCode), d.n30);
    EXPECT_EQ(nGetDefaultDim31(d.nCode), d.n31);
    EXPECT_EQ(nGetDefaultDim32(d.nCode), d.n32);
    EXPECT_EQ(nGetDefaultDim35(d.nCode), d.n35);
  }
}

TEST_F(CodesTest, CurrentDocumentsCodeDecides) {
  m_doc.m_nDesignCode = 102;
  EXPECT_TRUE(bIsUkCodeOrProjects(&m_doc, kCodeOfCurrentDoc));
  // An explicit code replaces the project's: the document still has 102, but the question is now
  // about 2.
  EXPECT_FALSE(bIsUkCodeOrProjects(&m_doc, 2));
  EXPECT_DOUBLE_EQ(dGetDefaultFormatValue(&m_doc), 35);
  EXPECT_EQ(nGetDefaultFormatMode(&m_doc, 2), 2);
  EXPECT_EQ(nGetDefaultFormatMode(&m_doc, 1), 0);
  EXPECT_FALSE(bCodeAllowsBraceOption(&m_doc, 9));
  EXPECT_TRUE(bCodeAllowsBraceOption(&m_doc, 2));
  m_doc.m_nDesignCode = 15;
  EXPECT_TRUE(bIsUkOrSaDoc(&m_doc));
  EXPECT_FALSE(bIsUkOrSaDoc(nullptr));
  // The answer depends on the project's code and the argument together: 4 is allowed under code 15
  // and refused under code 2 just below.
  EXPECT_TRUE(bCodeAllowsBraceOption(&m_doc, 4));
  m_doc.m_nDesignCode = 2;
  EXPECT_FALSE(bCodeAllowsBraceOption(&m_doc, 4));
  EXPECT_TRUE(bCodeAllowsBraceOption(&m_doc, 11));
}

TEST_F(CodesTest, PlateToleranceFollowsCodeAndTestFlag55) {
  class CFlags final : public CRNoDocShell {
   public:
    // Answers for flag 55 alone, so a tolerance that asked for another flag number would not
    // change when m_bOn is set.
    bool bTestFlag(int n) override { return n == 55 && m_bOn; }
    bool m_bOn = false;
  } flags;
  // Declared after flags, so it is destroyed first and the service never outlives its
  // registration.
  const TRServiceScope<CRDocShellServices> scope(&flags);
  m_doc.m_nDesignCode = 15;
  EXPECT_DOUBLE_EQ(dGetMinPlateTolerance(&m_doc), 10);
  m_doc.m_nDesignCode = 3;
  EXPECT_DOUBLE_EQ(dGetMinPlateTolerance(&m_doc), 5);
  m_doc.m_nDesignCode = 2;
  EXPECT_DOUBLE_EQ(dGetMinPlateTolerance(&m_doc), 0);
  flags.m_bOn = true;
  m_doc.m_nDesignCode = 15;
  // The flag overrides the code: 15 gave 10 above and gives 0 now.
  EXPECT_DOUBLE_EQ(dGetMinPlateTolerance(&m_doc), 0);
}

// A design-program file: a 16-bit version, then a 45-byte header whose text
// (up to 39 characters) ends in the code's letters.
std::string DesignFile(int nVersion, const std::string& sText, size_t nHeader = 45) {
  std::string bytes;
  // Low byte first: version 300 is 0x012C and is stored as 2C 01.
  bytes += static_cast<char>(nVersion & 0xFF);
  bytes += static_cast<char>((nVersion >> 8) & 0xFF);
  std::string header = sText;
  // Pads the text with zero bytes up to the header size. Passing 44 gives a header one byte short,
  // which the reader must refuse.
  header.resize(nHeader, '\0');
  return bytes + header;
}

TEST_F(CodesTest, CodeOfADesignProgramFile) {
  struct Case {
    const char* name;
    std::string bytes;
    bool bFound;
    int nCode;
  };
  // Versions 141 and 142 mark the boundary from which the letters are read. In the last row 37
  // letters and "NSGB" make 41 characters; the 39th is the S, so the code is NS, 2, and not GB,
  // 102.
  const Case cases[] = {
      {"a header ending in GB", DesignFile(300, "Truss design ECGB"), true, 102},
      {"a header ending in NR", DesignFile(142, "xNR"), true, 7},
      {"version 141 names no code", DesignFile(141, "xGB"), false, -1},
      {"a short header", DesignFile(300, "xGB", 44), false, -1},
      {"unknown letters", DesignFile(300, "xZZ"), false, -1},
      // Only 39 characters count: the text ends with the 39th.
      {"letters past the 39th", DesignFile(300, std::string(37, 'a') + "NSGB"), true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = m_folder.Write("design.bin", c.bytes);
    // Starts at 5, which no row expects, so the -1 in the failing rows proves that the reader
    // resets the output and doesn't just leave it alone.
    int nCode = 5;
    EXPECT_EQ(bReadCodeFromFile(sStoredPath(CString(path)), nCode), c.bFound);
    EXPECT_EQ(nCode, c.nCode);
  }
  int nCode = 5;
  // A file that can't be found ends like an unreadable header: false, with the code set to -1.
  EXPECT_FALSE(bReadCodeFromFile(m_sFolder + "missing.bin", nCode));
  EXPECT_EQ(nCode, -1);
}

}  // namespace
