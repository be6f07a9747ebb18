// Users and login: the users file "USERS.INI" in the design program's
// environment folder, the current user, the users settings and the login.
//
// Passwords: a user's "Password" in the users file is either a salted slow
// hash as sHashPassword writes it ("pbkdf2-sha256$<rounds>$<salt>$<hash>",
// PBKDF2-HMAC-SHA256, 16 random bytes of salt, hex), checked by hashing what
// was typed, or, where the design program keeps its file with the password in
// the clear, that text, compared in constant time. Either way passwords are
// compared exactly (letter case counts) and never written to a log; this
// program never writes a password anywhere.
#pragma once

#include "platform/tstring.h"

// The users file: the design program's data folder + "USERS.INI".
CString sGetUsersIni();

inline constexpr int kPasswordHashRounds = 210'000;
// The most rounds a stored hash may ask for.
inline constexpr int kMaxPasswordHashRounds = 10 * kPasswordHashRounds;
// A new salted hash of the password.
CString sHashPassword(const CString& sPassword);
// Whether the typed password fits the stored one (a hash or, in the design
// program's files, the clear text).
bool bCheckPassword(const CString& sTyped, const CString& sStored);

class CRUser {
 public:
  void vEmpty();
  // Section "User_" + i of the users file: false (and stops) when "User" or
  // "Password" is empty.
  bool bLoad(int i, const CString& sUsersIni);
  // The first user that loads and whose "User" equals the name without regard
  // to case; a search without a match leaves the user empty.
  bool bFind(const CString& sName, const CString& sUsersIni);

  CString m_sUser;
  CString m_sName;
  CString m_sPassword;
  CString m_sInitials;
  CString m_sFileName;
  CString m_sFileInitials;
  int m_nStatus = 0;
};

class CRUsersSettings {
 public:
  // Section "USERS" of the users file.
  void vLoad(const CString& sUsersIni);

  int m_nActive = 0;
  short m_nDesignInitials = 0;
  short m_nReviewInitials = 1;
  int m_nSignType = 0;
};

// The program's current user and users settings (empty until a login).
CRUser& GetCurrentUser();
CRUsersSettings& GetUsersSettings();

// The login keys of section "Login" of the program INI.
struct CRLoginKeys {
  CString sAutoLogin;
  CString sAutoPassword;
  CString sLastUser;
  bool bReadOnly = false;
  void vLoad(const CString& sIni);
};

// What a login attempt gives.
enum class ELogin { ok, readOnly, wrong };

// One login attempt with a name and password (or read-only): on success the
// current user is set and "LastUser" stored; read-only sets the user "-1" with
// status -1; "ReadOnly" is stored either way.
ELogin eTryLogin(const CString& sName, const CString& sPassword, bool bReadOnly, const CString& sUsersIni,
                 const CString& sIni);
