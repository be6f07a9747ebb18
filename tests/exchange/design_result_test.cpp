// The design program's results taken back into a truss: status, members,
// plates and supports from a good file, and nothing at all from a file that is
// missing, cut short, binary or hostile (the truss keeps what it had, and the
// reason names what is wrong).
#include <gtest/gtest.h>

#include <string>

#include "document/vogdoc.h"
#include "exchange/design_result.h"
#include "exchange/kbi_check.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace design_result_test {

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

constexpr const char* kDesigned =
    "[Result]\r\nStatus=1\r\nFail=0\r\n\r\n[Geo_Kbw]\r\nMember_no=2\r\n"
    "Member_1=45,4,0,0,7200,0,7200,120,0,120,0,3,0\r\n"
    "Member_2=45,4,0,120,3600,1800,3600,1655,0,0,0,1,0\r\n"
    "Plate_no=1\r\nPlate_1=100,60,0,45,0,200,100,0,1,0,P\r\n\r\n"
    "[Load_Trans]\r\nSup_No=2\r\nSup_1=2,75,0,150,2\r\nSup_2=2,7125,0,150,2\r\n";

class DesignResultTest : public ::testing::Test {
 protected:
  DesignResultTest() : m_truss(&m_doc, CRTrussKind(0, 0)) {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    m_truss.iSetMark("R1");
    m_truss.m_pntEnd[0] = CGPoint(0, 0);
    m_truss.m_pntEnd[1] = CGPoint(7200, 0);
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CRTruss m_truss;
};

TEST_F(DesignResultTest, AGoodFileGivesStatusMembersPlatesAndSupports) {
  m_folder.Write("R1.kbi", kDesigned);
  CRDesignResult r;
  CString why;
  ASSERT_TRUE(bReadDesignResults(m_truss, &m_doc, r, why)) << why.c_str();
  EXPECT_EQ(r.nStatus, 2);
  EXPECT_EQ(r.nMembers, 2);
  EXPECT_EQ(r.nPlates, 1);
  EXPECT_EQ(r.nSupports, 2);
  EXPECT_EQ(m_truss.m_nDesignStatus, 2);
  EXPECT_EQ(m_truss.m_aChords.size(), 2u);
}

TEST_F(DesignResultTest, AnUnfitFileLeavesTheTrussAsItWasAndSaysWhy) {
  struct CCase {
    const char* pszWhat;
    std::string bytes;
    const char* pszReason;  // a part of the reason
  };
  const std::string good(kDesigned);
  const CCase cases[] = {
      {"huge member count", "[Geo_Kbw]\r\nMember_no=2000000000\r\n", "out of range"},
      {"negative plate count", "[Geo_Kbw]\r\nPlate_no=-1\r\n", "out of range"},
      {"count beyond the items", good.substr(0, good.find("Member_2")), "cut short"},
      {"count no number", "[Load_Trans]\r\nSup_No=two\r\n", "no whole number"},
      {"empty item", "[Load_Trans]\r\nSup_No=1\r\nSup_1=\r\n", "cut short"},
      {"repeated key", good + "[Result]\r\n", "appears twice"},
      {"repeated status", "[Result]\r\nStatus=1\r\nstatus=5\r\n", "appears twice"},
      {"negative status", "[Result]\r\nStatus=-3\r\n", "design status"},
      {"status no number", "[Result]\r\nStatus=designed\r\n", "design status"},
      {"binary", std::string("[Result]\r\nStatus=1\x00\x07", 20), "binary"},
      {"overlong line", "[Geo_Kbw]\r\nSpan=" + std::string(20000, '9') + "\r\n", "longer than"},
  };
  m_folder.Write("R1.kbi", kDesigned);
  CRDesignResult first;
  CString why;
  ASSERT_TRUE(bReadDesignResults(m_truss, &m_doc, first, why));
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    m_folder.Write("R1.kbi", c.bytes);
    CRDesignResult r;
    why.Empty();
    EXPECT_FALSE(bReadDesignResults(m_truss, &m_doc, r, why));
    EXPECT_NE(std::string(why.c_str()).find(c.pszReason), std::string::npos) << why.c_str();
    // Read back with the exchange in one operation: the same refusal.
    CString whyBack;
    EXPECT_FALSE(bReadBackDesign(m_truss, &m_doc, 0, r, whyBack));
    EXPECT_STREQ(whyBack, why);
    EXPECT_EQ(m_truss.m_nDesignStatus, 2);
    EXPECT_EQ(m_truss.m_aChords.size(), 2u);
    EXPECT_EQ(m_truss.m_aPlates.size(), 1u);
  }
}

// The exchange sections and the results read back as one operation take
// the just-written file from the disk once and parse it once for both.
TEST_F(DesignResultTest, ReadingBackTakesTheFileOnceForBothReaders) {
  m_folder.Write("R1.kbi", std::string(kDesigned) + "\r\n[General]\r\nAttic=1\r\n");
  const CString sNative = sResolveIniPath(m_truss.sGetKbiPath(&m_doc));
  ASSERT_FALSE(sNative.IsEmpty());
  for (int nPass = 0; nPass < 2; ++nPass) {
    SCOPED_TRACE(nPass);
    const unsigned long long nReads = nGetProfileReadCount(sNative);
    const unsigned long long nParses = nGetProfileParseCount(sNative);
    CRDesignResult r;
    CString why;
    ASSERT_TRUE(bReadBackDesign(m_truss, &m_doc, 0, r, why)) << why.c_str();
    EXPECT_EQ(r.nStatus, 2);
    EXPECT_EQ(r.nMembers, 2);
    EXPECT_EQ(r.nSupports, 2);
    EXPECT_EQ(nGetProfileReadCount(sNative) - nReads, 1u);
    EXPECT_LE(nGetProfileParseCount(sNative) - nParses, 1u);
  }
}

// A file the design program has just written cannot be trusted by its time
// stamp, yet one reading of the results takes it from the disk once, not
// once for each key its readers ask for.
TEST_F(DesignResultTest, OneReadingTakesAJustWrittenFileFromTheDiskOnce) {
  m_folder.Write("R1.kbi", kDesigned);
  const CString sNative = sResolveIniPath(m_truss.sGetKbiPath(&m_doc));
  ASSERT_FALSE(sNative.IsEmpty());
  for (int nPass = 0; nPass < 2; ++nPass) {
    SCOPED_TRACE(nPass);
    const unsigned long long nBefore = nGetProfileReadCount(sNative);
    CRDesignResult r;
    CString why;
    ASSERT_TRUE(bReadDesignResults(m_truss, &m_doc, r, why)) << why.c_str();
    EXPECT_EQ(r.nMembers, 2);
    EXPECT_EQ(r.nSupports, 2);
    EXPECT_EQ(nGetProfileReadCount(sNative) - nBefore, 1u);
  }
}

// Within a read scope the keys come from the very bytes the check passed: a
// file replaced on the disk after its check neither reaches the INI readers
// nor a later check of the same operation, and is taken once the scope ends.
TEST_F(DesignResultTest, TheCheckedBytesAreWhatTheScopesReadersRead) {
  const std::string path = m_folder.Write("R1.kbi", kDesigned);
  const CString sNative = sResolveIniPath(CString(path.c_str()));
  const unsigned long long nBefore = nGetProfileReadCount(sNative);
  {
    const CIniReadScope scope;
    CRKbiText text;
    CString why;
    ASSERT_TRUE(text.bLoad(path.c_str(), why)) << why.c_str();
    m_folder.Write("R1.kbi", "[Result]\r\nStatus=7\r\n[Result]\r\n");
    EXPECT_EQ(sGetIniString("Result", "Status", "-", path.c_str()), CString("1"));
    EXPECT_EQ(nGetIniInt("Geo_Kbw", "Member_no", -1, path.c_str()), 2);
    CRKbiText again;
    ASSERT_TRUE(again.bLoad(path.c_str(), why)) << why.c_str();
    ASSERT_NE(again.pGet("load_trans", "SUP_2"), nullptr);
    EXPECT_EQ(*again.pGet("load_trans", "SUP_2"), "2,7125,0,150,2");
    EXPECT_EQ(nGetProfileReadCount(sNative) - nBefore, 1u);
  }
  EXPECT_EQ(sGetIniString("Result", "Status", "-", path.c_str()), CString("7"));
  CRKbiText damaged;
  CString why;
  EXPECT_FALSE(damaged.bLoad(path.c_str(), why));
  EXPECT_STREQ(why, "section [Result] appears twice");
}

TEST_F(DesignResultTest, AMissingFileIsSaid) {
  CRDesignResult r;
  CString why;
  EXPECT_FALSE(bReadDesignResults(m_truss, &m_doc, r, why));
  EXPECT_STREQ(why, "it is missing");
}

TEST(KbiTextTest, ListsCountOneToTheCountAndKeysFoldCase) {
  CRKbiText text;
  CString why;
  ASSERT_TRUE(text.bParse("[geo_kbw]\nmember_NO = 2\nMember_1=a\nMEMBER_2=b\n[Other]\nx=\"quoted\"\n", why));
  int n = -1;
  EXPECT_TRUE(text.bCheckList("Geo_Kbw", "Member_no", "Member_", n, why)) << why.c_str();
  EXPECT_EQ(n, 2);
  ASSERT_NE(text.pGet("other", "X"), nullptr);
  EXPECT_EQ(*text.pGet("other", "X"), "quoted");
  EXPECT_TRUE(text.bCheckList("Geo_Kbw", "Plate_no", "Plate_", n, why));  // missing count: none
  EXPECT_EQ(n, 0);
}

// The reason a damaged text gives is the first fault in the order of its
// lines, named as the file spells it.
TEST(KbiTextTest, ADamagedTextSaysItsFirstFault) {
  const struct {
    const char* pszBytes;
    const char* pszWhy;
  } cases[] = {
      {"[Geo]\nA=1\n[geo ]\nB=2\n", "section [geo ] appears twice"},
      {"A=1\n[ ]\nB=2\n", "section [ ] appears twice"},  // keys before any header have the nameless section
      {"[S]\nKey=1\n[T]\nkey=2\n[s]\n", "section [s] appears twice"},
      {"[S]\nKey=1\n KEY = 2\n", "key KEY appears twice in a section"},
      {"[S]\nKey=1\n[T\nKey=2\n", "line 3 opens a section without closing it"},
      {"[S]\nA=1\nA=2\x01\n", "line 3 holds binary bytes"},
      {"[S]\nA=1\n[T]\nA=\x7f\n[S]\n", "line 4 holds binary bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszBytes);
    CRKbiText text;
    CString why;
    EXPECT_FALSE(text.bParse(c.pszBytes, why));
    EXPECT_STREQ(why, c.pszWhy);
  }
  // The same names in other sections, and in other case where they differ, are no fault.
  CRKbiText text;
  CString why;
  ASSERT_TRUE(text.bParse("A=0\n[S]\nKey=1\n[T]\nkey=2\n[ST]\nKey=3\n", why)) << why.c_str();
  ASSERT_NE(text.pGet("", "a"), nullptr);
  EXPECT_EQ(*text.pGet("", "a"), "0");
  ASSERT_NE(text.pGet("st", "KEY"), nullptr);
  EXPECT_EQ(*text.pGet("st", "KEY"), "3");
  EXPECT_EQ(text.pGet("S", "Ke"), nullptr);
  EXPECT_FALSE(text.bHasSection("U"));
}

// Files of many sections and keys (the tables grow many times over): every
// key is found in its own section whatever its case, and a name repeated
// anywhere after the growth is still caught.
TEST(KbiTextTest, ManySectionsAndKeysAreAllFoundAndRepeatsCaught) {
  std::string bytes;
  for (int s = 0; s < 300; ++s) {
    bytes += "[Sec" + std::to_string(s) + "]\n";
    for (int k = 0; k < 12; ++k) bytes += "Key_" + std::to_string(k) + "=" + std::to_string(s * 100 + k) + "\n";
  }
  CRKbiText text;
  CString why;
  ASSERT_TRUE(text.bParse(bytes, why)) << why.c_str();
  for (int s = 0; s < 300; s += 7)
    for (int k = 0; k < 12; ++k) {
      const std::string_view* p =
          text.pGet(CString(("SEC" + std::to_string(s)).c_str()), CString(("kEY_" + std::to_string(k)).c_str()));
      ASSERT_NE(p, nullptr) << s << " " << k;
      EXPECT_EQ(*p, std::to_string(s * 100 + k));
    }
  EXPECT_EQ(text.pGet("Sec300", "Key_0"), nullptr);
  EXPECT_EQ(text.pGet("Sec3", "Key_12"), nullptr);
  EXPECT_FALSE(text.bParse(bytes + "[sec151]\n", why));
  EXPECT_STREQ(why, "section [sec151] appears twice");
  EXPECT_FALSE(text.bParse(bytes + "KEY_11=x\n", why));
  EXPECT_STREQ(why, "key KEY_11 appears twice in a section");
}

// A list's items are found by the prefix and the number in the list's own
// section, without regard to case; the reason names the first item missing
// as the prefix spells it.
TEST(KbiTextTest, AListSaysItsCountAndItsFirstMissingItemExactly) {
  const struct {
    const char* pszWhat;
    std::string bytes;
    bool bFit;
    int nCount;
    const char* pszWhy;
  } cases[] = {
      {"eleven items", "[S]\nN=11\nI1=a\nI2=a\nI3=a\nI4=a\nI5=a\nI6=a\nI7=a\nI8=a\nI9=a\nI10=a\ni11=a\n", true, 11, ""},
      {"the tenth missing", "[S]\nN=10\nI1=a\nI2=a\nI3=a\nI4=a\nI5=a\nI6=a\nI7=a\nI8=a\nI9=a\nI01=a\n", false, 0,
       "[S] I10 is missing: the file is cut short"},
      {"an item in another section", "[S]\nN=2\nI1=a\n[T]\nI2=b\n", false, 0,
       "[S] I2 is missing: the file is cut short"},
      {"an empty item", "[s]\nn=2\ni1=\"\"\nI2=b\n", false, 0, "[S] I1 is missing: the file is cut short"},
      {"blanks and a sign around the count", "[S]\nN= +2 \nI1=a\nI2=b\n", true, 2, ""},
      {"count zero", "[S]\nN=0\n", true, 0, ""},
      {"empty count", "[S]\nN=\nI1=a\n", true, 0, ""},
      {"no section", "[T]\nN=2\n", true, 0, ""},
      {"count with a tail", "[S]\nN=2x\nI1=a\nI2=b\n", false, 0, "[S] N is no whole number"},
      {"count beyond the limit", "[S]\nN=5001\n", false, 0, "[S] N = 5001 is out of range"},
      {"negative count", "[S]\nN=-1\n", false, 0, "[S] N = -1 is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CRKbiText text;
    CString why;
    ASSERT_TRUE(text.bParse(c.bytes, why)) << why.c_str();
    int n = -1;
    EXPECT_EQ(text.bCheckList("S", "N", "I", n, why), c.bFit);
    EXPECT_EQ(n, c.nCount);
    EXPECT_EQ(std::string(c.bFit ? "" : why.c_str()), c.pszWhy);
  }
}

TEST(KbiTextTest, TheLimitsHoldAtTheirEdge) {
  CRKbiLimits limits;
  limits.nMaxBytes = 40;
  limits.nMaxLine = 10;
  limits.nMaxItems = 2;
  CRKbiText text;
  CString why;
  EXPECT_TRUE(text.bParse("[S]\nN=2\nI1=a\nI2=b\n", why, limits)) << why.c_str();
  int n = 0;
  EXPECT_TRUE(text.bCheckList("S", "N", "I", n, why, limits));
  EXPECT_TRUE(text.bParse("[S]\nN=3\nI1=a\nI2=b\nI3=c\n", why, limits));
  EXPECT_FALSE(text.bCheckList("S", "N", "I", n, why, limits));
  EXPECT_TRUE(text.bParse("X=" + std::string(8, 'y'), why, limits));   // 10 characters
  EXPECT_FALSE(text.bParse("X=" + std::string(9, 'y'), why, limits));  // 11
  EXPECT_TRUE(text.bParse(std::string(40, '\n'), why, limits));
  EXPECT_FALSE(text.bParse(std::string(41, '\n'), why, limits));
}

}  // namespace design_result_test
