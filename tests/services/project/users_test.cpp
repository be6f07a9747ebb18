// Users and login: the users file, password hashes, and login attempts.
#include "services/project/users.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

// Checks password hashing, the reading of users and the login against a small users file that
// SetUp() writes anew for each test. Its four users stand for a hashed password, an empty one, one
// in clear form and a damaged hash. A login fills the one current user shared by the whole
// program, so SetUp() empties it, and it leaves its traces in a separate INI file that the tests
// read back.
class Users : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sUsers = CString((m_folder / "USERS.INI").c_str());
    m_sIni = CString((m_folder / "vog.ini").c_str());
    m_folder.Write("USERS.INI",
                   "[Users]\r\nUsers=4\r\nActive=1\r\n"
                   "[User_1]\r\nUser=anna\r\nPassword=" +
                       sHashPassword("Secret 1").str() +
                       "\r\nName=Anna Berg\r\nInitials=AB\r\nStatus=1\r\n"
                       "[User_2]\r\nUser=carl\r\nPassword=\r\nName=Carl Dahl\r\n"
                       "[User_3]\r\nUser=dora\r\nPassword=plain\r\nName=Dora\r\n"
                       "[User_4]\r\nUser=emil\r\nPassword=pbkdf2-sha256$1$zz$00\r\n");
    GetCurrentUser().vEmpty();
  }
  CTempFolder m_folder;
  CString m_sUsers;
  CString m_sIni;
};

TEST_F(Users, HashesAreSaltedAndCheckedExactly) {
  const CString a = sHashPassword("Secret 1");
  const CString b = sHashPassword("Secret 1");
  // Found at position 0, so the text starts with the method and its 210000 rounds. The check reads
  // the rounds from the stored text and therefore depends on this form.
  EXPECT_EQ(0, a.Find("pbkdf2-sha256$210000$"));
  EXPECT_NE(a, b);  // a new salt each time
  EXPECT_EQ(-1, a.Find("Secret"));
  EXPECT_TRUE(bCheckPassword("Secret 1", a));
  EXPECT_TRUE(bCheckPassword("Secret 1", b));
  EXPECT_FALSE(bCheckPassword("secret 1", a));  // letter case counts
  EXPECT_FALSE(bCheckPassword("Secret 1 ", a));
  EXPECT_FALSE(bCheckPassword("", a));
  // Damaged hashes never let anybody in.
  // A huge round count is refused at once rather than computed for hours.
  for (const char* pszBad : {"pbkdf2-sha256$", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$1$zz$00", "pbkdf2-sha256$1$00$",
                             "pbkdf2-sha256$2100001$00$00", "pbkdf2-sha256$2000000000$00$00",
                             "pbkdf2-sha256$99999999999999$00$00", "pbkdf2-sha256$-5$00$00"})
    EXPECT_FALSE(bCheckPassword("", pszBad)) << pszBad;
  // The design program's clear form.
  EXPECT_TRUE(bCheckPassword("plain", "plain"));
  // The clear form is compared with letter case, as the hashed form is.
  EXPECT_FALSE(bCheckPassword("Plain", "plain"));
  // An empty stored password matches nothing, not even an empty typed one.
  EXPECT_FALSE(bCheckPassword("", ""));
}

TEST_F(Users, UsersWithoutPasswordAreSkippedAndNamesFoldCase) {
  CRUser user;
  // Users count from 1, the number in their section name "User_1".
  EXPECT_TRUE(user.bLoad(1, m_sUsers));
  EXPECT_EQ(CString("Anna Berg"), user.m_sName);
  EXPECT_EQ(1, user.m_nStatus);
  EXPECT_FALSE(user.bLoad(2, m_sUsers));  // no password
  EXPECT_TRUE(user.bFind("ANNA", m_sUsers));
  // carl is in the file, but his password is empty, so the search passes him over just as bLoad(2)
  // does.
  EXPECT_FALSE(user.bFind("carl", m_sUsers));
  // The object still held anna from the search before; the failed one has to empty it.
  EXPECT_TRUE(user.m_sUser.IsEmpty());  // a failed search leaves nobody behind
  CRUsersSettings settings;
  settings.vLoad(m_sUsers);
  EXPECT_EQ(1, settings.m_nActive);
  // The users file has no such entry, so this is the default that vLoad() leaves.
  EXPECT_EQ(1, settings.m_nReviewInitials);
}

TEST_F(Users, LoginAttempts) {
  EXPECT_EQ(ELogin::wrong, eTryLogin("anna", "Secret", false, m_sUsers, m_sIni));
  EXPECT_TRUE(GetCurrentUser().m_sUser.IsEmpty());
  // emil's stored hash has "zz" where hex digits belong, so even an empty password is refused.
  EXPECT_EQ(ELogin::wrong, eTryLogin("emil", "", false, m_sUsers, m_sIni));
  EXPECT_EQ(ELogin::ok, eTryLogin("Anna", "Secret 1", false, m_sUsers, m_sIni));
  EXPECT_EQ(CString("AB"), GetCurrentUser().m_sInitials);
  // The name is kept as it was typed, "Anna", and not as the users file spells it.
  EXPECT_EQ(CString("Anna"), sGetIniString("Login", "LastUser", "", m_sIni));
  EXPECT_EQ(CString("0"), sGetIniString("Login", "ReadOnly", "", m_sIni));
  EXPECT_EQ(ELogin::ok, eTryLogin("dora", "plain", false, m_sUsers, m_sIni));
  // Read-only needs neither name nor password. It replaces dora, logged in just before, with the
  // user "-1" of status -1.
  EXPECT_EQ(ELogin::readOnly, eTryLogin("", "", true, m_sUsers, m_sIni));
  EXPECT_EQ(CString("-1"), GetCurrentUser().m_sUser);
  EXPECT_EQ(-1, GetCurrentUser().m_nStatus);
  EXPECT_EQ(CString("1"), sGetIniString("Login", "ReadOnly", "", m_sIni));
  // No password reaches the program's INI file.
  const std::string ini = CTempFolder::Read(m_sIni.str());
  EXPECT_EQ(std::string::npos, ini.find("Secret"));
  EXPECT_EQ(std::string::npos, ini.find("plain"));
}

}  // namespace
