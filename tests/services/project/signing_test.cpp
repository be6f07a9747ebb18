// Signing a project: the signers' pictures copied into the project folder and
// listed in "general.kbi", reused while their copies are there; the
// fingerprint that withdraws a signature once the project changed.
#include "services/project/signing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "services/project/users.h"
#include "services/records/sign_block.h"
#include "support/temp_folder.h"
#include "walls/wall_fixture.h"
#include "walls/wall_type.h"

namespace {

namespace fs = std::filesystem;

class Signing : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder.Write("project/house.vgp", "");
    m_folder.Write("pictures/anna.png", "signature of anna");
    m_folder.Write("pictures/anna-ab.png", "initials of anna");
    m_doc.SetPathName(CString((m_folder / "project/house.vgp").c_str()), false);
    m_sKbi = CString((m_folder / "project/general.kbi").c_str());
    GetUsersSettings().m_nActive = 1;
    CRUser& user = GetCurrentUser();
    user.vEmpty();
    user.m_sUser = "anna";
    user.m_sName = "Anna Berg";
    user.m_sInitials = "AB";
    user.m_sFileName = CString((m_folder / "pictures/anna.png").c_str());
    user.m_sFileInitials = CString((m_folder / "pictures/anna-ab.png").c_str());
    user.m_nStatus = 1;
  }
  void TearDown() override {
    GetUsersSettings() = CRUsersSettings();
    GetCurrentUser().vEmpty();
  }
  CRSignBlock& Block() { return *pGetSignBlock(m_doc); }
  bool bCopied(const char* pszKey) const { return fs::exists(m_folder.Path() / "project" / pszKey); }

  CTempFolder m_folder;
  CRScriptedMessages m_messages;
  // Before the document, which may still look at it while its walls go.
  CRWallType m_type{"W", 200.0, 0.0, 0.0, 0};
  CVogDoc m_doc;
  CString m_sKbi;
};

TEST_F(Signing, SigningCopiesBothPicturesOnceAndReusesThem) {
  ASSERT_NE(pGetSignBlock(m_doc), nullptr);
  ASSERT_TRUE(bSignProject(m_doc, 0));
  EXPECT_EQ(Block().m_Signers[0].sName, "Anna Berg");
  EXPECT_EQ(Block().m_Signers[0].sInitials, "AB");
  EXPECT_EQ(Block().m_Signers[0].sSignaturePicture, "US001");
  EXPECT_EQ(Block().m_Signers[0].sInitialsPicture, "US002");
  EXPECT_TRUE(bCopied("US001"));
  EXPECT_TRUE(bCopied("US002"));
  EXPECT_EQ(nGetIniInt("Sign", "MaxCount", 0, m_sKbi), 2);
  EXPECT_EQ(sGetIniString("Sign", "US001", "", m_sKbi), GetCurrentUser().m_sFileName);

  // The same pictures again: the copies are reused, nothing new is written.
  ASSERT_TRUE(bSignProject(m_doc, 1));
  EXPECT_EQ(Block().m_Signers[1].sSignaturePicture, "US001");
  EXPECT_EQ(nGetIniInt("Sign", "MaxCount", 0, m_sKbi), 2);
  EXPECT_FALSE(bCopied("US003"));

  // A copy that went is made again under the lowest free number.
  fs::remove(m_folder.Path() / "project/US001");
  ASSERT_TRUE(bSignProject(m_doc, 1));
  EXPECT_EQ(Block().m_Signers[1].sSignaturePicture, "US001");
  EXPECT_TRUE(bCopied("US001"));
  EXPECT_EQ(nGetIniInt("Sign", "MaxCount", 0, m_sKbi), 2);
}

TEST_F(Signing, SigningAsDesignerWithdrawsTheReviewAndInactiveUsersClearBoth) {
  ASSERT_TRUE(bSignProject(m_doc, 1));
  EXPECT_TRUE(Block().bIsSigned(1));
  ASSERT_TRUE(bSignProject(m_doc, 0));
  EXPECT_TRUE(Block().bIsSigned(0));
  EXPECT_FALSE(Block().bIsSigned(1));
  EXPECT_TRUE(Block().m_Signers[1].sSignaturePicture.IsEmpty());

  GetUsersSettings().m_nActive = 0;
  EXPECT_FALSE(bSignProject(m_doc, 0));
  EXPECT_FALSE(Block().bIsSigned(0));
  EXPECT_FALSE(Block().bIsSigned(1));
}

TEST_F(Signing, APictureThatCannotBeCopiedIsReportedAndSigningFails) {
  GetCurrentUser().m_sFileInitials = CString((m_folder / "pictures/missing.png").c_str());
  EXPECT_FALSE(bSignProject(m_doc, 0));
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, kIdsSignPictureNotCopied);
  // What was set before the failure stays; the signer is not named.
  EXPECT_EQ(Block().m_Signers[0].sSignaturePicture, "US001");
  EXPECT_FALSE(Block().bIsSigned(0));
}

// Every real of the sum is cut toward zero: a move that keeps each cut term
// leaves the fingerprint, a move of a millimetre more changes it.
TEST_F(Signing, TheFingerprintChangesOnlyWhenACutTermChanges) {
  CRWall* pWall = AddWall(m_doc, &m_type, CGPoint(100.2, 0.0, 0.0), CGPoint(500.2, 0.0, 0.0));
  EXPECT_TRUE(bProjectChanged(m_doc)) << "the first computation after creation";
  EXPECT_FALSE(bProjectChanged(m_doc));
  const int nBefore = nProjectFingerprint(m_doc);
  EXPECT_EQ(nBefore, 100 + 500 + 200);
  pWall->vSetEnd(0, CGPoint(100.6, 0.0, 0.0));
  pWall->vSetEnd(1, CGPoint(500.6, 0.0, 0.0));
  EXPECT_FALSE(bProjectChanged(m_doc));
  pWall->vSetEnd(0, CGPoint(101.6, 0.0, 0.0));
  pWall->vSetEnd(1, CGPoint(501.6, 0.0, 0.0));
  EXPECT_TRUE(bProjectChanged(m_doc));
  // A point far beyond any integer counts as 0 rather than overflowing.
  pWall->vSetEnd(1, CGPoint(1e300, 0.0, 0.0));
  EXPECT_EQ(nProjectFingerprint(m_doc), 101 + 200);
}

TEST_F(Signing, AChangedProjectIsSignedAgainAsDesignerWithTheTextsReset) {
  CRWall* pWall = AddWall(m_doc, &m_type, CGPoint(0.0, 0.0, 0.0), CGPoint(1000.0, 0.0, 0.0));
  bProjectChanged(m_doc);  // as after loading
  ASSERT_TRUE(bSignProject(m_doc, 1));
  Block().m_sDesignerText = "edited";
  vCheckSignatures(m_doc);
  EXPECT_TRUE(Block().bIsSigned(1)) << "unchanged: the review stays";
  EXPECT_EQ(Block().m_sDesignerText, "edited");
  pWall->vSetEnd(1, CGPoint(2000.0, 0.0, 0.0));
  vCheckSignatures(m_doc);
  EXPECT_TRUE(Block().bIsSigned(0));
  EXPECT_FALSE(Block().bIsSigned(1));
  EXPECT_NE(Block().m_sDesignerText, "edited");

  int nBatch = 0;
  vResignProject(m_doc, [&](int nCode) { nBatch = nCode; });
  EXPECT_EQ(nBatch, kResignTrussBatch);
}

}  // namespace
