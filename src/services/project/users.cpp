/*
 * Reads users from an INI file, checks their passwords and keeps the one current user. eTryLogin
 * searches with CRUser::bFind, which tries each numbered section through bLoad, then lets
 * bCheckPassword decide and copies the match into the object that GetCurrentUser returns. That
 * object and the one from GetUsersSettings are shared by the whole program, and signing a project
 * reads both.
 */
#include "services/project/users.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ini.h"
#include "util/kbwenv.h"

namespace {

// Two lower-case digits for each byte, high half first: 10 gives "0a".
std::string Hex(const unsigned char* p, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[p[i] >> 4];
    s += kDigits[p[i] & 15];
  }
  return s;
}

// Refuses an odd number of digits. Empty text succeeds with no bytes, so a caller that needs bytes
// must check for them.
bool bFromHex(const std::string& s, std::vector<unsigned char>& bytes) {
  if (s.size() % 2) return false;
  bytes.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    unsigned v = 0;
    if (std::sscanf(s.substr(i, 2).c_str(), "%2x", &v) != 1) return false;
    bytes.push_back(static_cast<unsigned char>(v));
  }
  return true;
}

// OpenSSL answers 1 on success; anything else counts as failure. nOut sets how many bytes are
// derived.
bool bPbkdf2(const CString& sPassword, const std::vector<unsigned char>& salt, int nRounds, unsigned char* pOut,
             size_t nOut) {
  return PKCS5_PBKDF2_HMAC(sPassword.c_str(), sPassword.GetByteLength(), salt.data(), static_cast<int>(salt.size()),
                           nRounds, EVP_sha256(), static_cast<int>(nOut), pOut) == 1;
}

// Fourteen characters long; bCheckPassword uses that number as the start of the round count, so
// the two must change together.
constexpr const char* kHashTag = "pbkdf2-sha256$";

// The cut leaves room for a stored hash: 14 for the tag, 6 for the rounds, 32 for the salt, 64 for
// the hash and two "$" make 118.
CString sRead(const CString& sSection, const char* pszKey, const CString& sIni) {
  // Each text through a buffer of 256 characters.
  return sGetIniString(sSection, pszKey, "", sIni).Left(255);
}

}  // namespace

CString sGetUsersIni() {
  CString sFolder;
  sGetKbwDataFolder(sFolder);
  return sFolder + "USERS.INI";
}

// Salt is drawn anew on each call, so the same password gives a different text every time. Empty
// means that drawing or hashing failed and must not be stored as a password.
CString sHashPassword(const CString& sPassword) {
  std::vector<unsigned char> salt(16);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return CString();
  unsigned char hash[32];
  if (!bPbkdf2(sPassword, salt, kPasswordHashRounds, hash, sizeof(hash))) return CString();
  return CString((kHashTag + std::to_string(kPasswordHashRounds) + "$" + Hex(salt.data(), salt.size()) + "$" +
                  Hex(hash, sizeof(hash)))
                     .c_str());
}

// The tag alone picks the form. In a hash with "210000" rounds the count fills positions 14 to 19,
// the salt 21 to 52, and the hash starts at 54.
bool bCheckPassword(const CString& sTyped, const CString& sStored) {
  const std::string stored = sStored.str();
  if (stored.rfind(kHashTag, 0) == 0) {
    const size_t nRounds = stored.find('$', 14);
    const size_t nSalt = nRounds == std::string::npos ? nRounds : stored.find('$', nRounds + 1);
    if (nSalt == std::string::npos) return false;
    // A round count beyond any this program writes would hold the login for
    // hours (a damaged or hostile users file): refused like any damaged hash.
    const std::string rounds = stored.substr(14, nRounds - 14);
    // Nine digits at most keep atoi within an int; the real limit follows below.
    if (rounds.empty() || rounds.size() > 9 || rounds.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const int nCount = std::atoi(rounds.c_str());
    std::vector<unsigned char> salt, expected;
    // An empty hash has to be refused, as comparing zero bytes would fit every password.
    if (nCount < 1 || nCount > kMaxPasswordHashRounds ||
        !bFromHex(stored.substr(nRounds + 1, nSalt - nRounds - 1), salt) ||
        !bFromHex(stored.substr(nSalt + 1), expected) || expected.empty() || expected.size() > 64)
      return false;
    std::vector<unsigned char> got(expected.size());
    if (!bPbkdf2(sTyped, salt, nCount, got.data(), got.size())) return false;
    return CRYPTO_memcmp(got.data(), expected.data(), got.size()) == 0;
  }
  // The design program's own form: the text itself.
  if (sStored.IsEmpty() || sTyped.GetByteLength() != sStored.GetByteLength()) return false;
  return CRYPTO_memcmp(sTyped.c_str(), sStored.c_str(), static_cast<size_t>(sStored.GetByteLength())) == 0;
}

void CRUser::vEmpty() { *this = CRUser(); }

// On false, m_sUser may already be filled; bFind clears it after a search without a match.
bool CRUser::bLoad(int i, const CString& sIni) {
  vEmpty();
  const CString sSection = CString::Formatted("User_%i", i);
  m_sUser = sRead(sSection, "User", sIni);
  if (m_sUser.IsEmpty()) return false;
  m_sPassword = sRead(sSection, "Password", sIni);
  if (m_sPassword.IsEmpty()) return false;
  m_sName = sRead(sSection, "Name", sIni);
  m_sInitials = sRead(sSection, "Initials", sIni);
  m_sFileName = sRead(sSection, "FileName", sIni);
  m_sFileInitials = sRead(sSection, "FileInitials", sIni);
  m_nStatus = nGetIniInt(sSection, "Status", 0, sIni);
  return true;
}

bool CRUser::bFind(const CString& sName, const CString& sIni) {
  vEmpty();
  const int nUsers = nGetIniInt("Users", "Users", 0, sIni);
  // A section that does not load is passed over, so a gap in the numbers does not end the search.
  for (int i = 1; i <= nUsers; ++i)
    if (bLoad(i, sIni) && m_sUser.CompareNoCase(sName) == 0) return true;
  // A failed search leaves no user behind.
  vEmpty();
  return false;
}

void CRUsersSettings::vLoad(const CString& sIni) {
  m_nActive = nGetIniInt("USERS", "Active", 0, sIni);
  m_nDesignInitials = static_cast<short>(nGetIniInt("USERS", "DesignInitials", 0, sIni));
  m_nReviewInitials = static_cast<short>(nGetIniInt("USERS", "ReviewInitials", 1, sIni));
  m_nSignType = nGetIniInt("USERS", "SignType", 0, sIni);
}

// Made on the first call and returned by reference, so a login is seen by everyone who asks later.
CRUser& GetCurrentUser() {
  static CRUser user;
  return user;
}

CRUsersSettings& GetUsersSettings() {
  static CRUsersSettings settings;
  return settings;
}

void CRLoginKeys::vLoad(const CString& sIni) {
  sAutoLogin = sGetIniString("Login", "AutoLogin", "", sIni);
  sAutoPassword = sGetIniString("Login", "AutoPassword", "", sIni);
  sLastUser = sGetIniString("Login", "LastUser", "", sIni);
  bReadOnly = nGetIniInt("Login", "ReadOnly", 0, sIni) != 0;
}

ELogin eTryLogin(const CString& sName, const CString& sPassword, bool bReadOnly, const CString& sUsersIni,
                 const CString& sIni) {
  // Stored before the password is checked, so a failed attempt keeps the choice too.
  bWriteIniString("Login", "ReadOnly", bReadOnly ? "1" : "0", sIni);
  CRUser& user = GetCurrentUser();
  if (bReadOnly) {
    user.vEmpty();
    user.m_sUser = "-1";
    user.m_sPassword = "-1";
    user.m_nStatus = -1;
    return ELogin::readOnly;
  }
  // The search fills a local user, so a wrong name or password leaves the current user untouched.
  CRUser found;
  if (found.bFind(sName, sUsersIni) && bCheckPassword(sPassword, found.m_sPassword)) {
    user = found;
    bWriteIniString("Login", "LastUser", sName, sIni);
    return ELogin::ok;
  }
  return ELogin::wrong;
}
