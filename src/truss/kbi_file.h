// The truss's exchange file of the design program (".kbi", an INI file in the
// project folder): the few values the truss reads and writes there directly,
// and the ladder settings of a design name.
//
// The file comes from another program and may be missing, cut short or hold
// rubbish. Every read checks what it gets: a missing file, or a key whose text
// is not a number of the kind asked for, leaves the caller's value as it was,
// answers false and writes the reason to the log. A missing key gives the
// default. Nothing here throws.
#pragma once

#include <string>

#include "platform/tstring.h"

class CRKbiFile {
 public:
  explicit CRKbiFile(const CString& sPath) : m_sPath(sPath) {}

  const CString& sGetPath() const { return m_sPath; }
  bool bExists() const;

  // A whole number (32-bit); a missing key gives nDefault.
  bool bReadInt(const char* pszSection, const char* pszKey, int nDefault, int& nOut) const;
  // A finite real; a missing key gives dDefault.
  bool bReadReal(const char* pszSection, const char* pszKey, double dDefault, double& dOut) const;
  // A text of at most nMax characters; empty for a missing file or key.
  CString sReadText(const char* pszSection, const char* pszKey, int nMax) const;
  // Creates the file and the section when they are missing.
  bool bWriteText(const char* pszSection, const char* pszKey, const char* pszValue) const;

 private:
  CString m_sPath;
};

// Whether a text is a whole number or a finite real (blanks around allowed).
bool bParseKbiInt(const CString& sText, int& nOut);
bool bParseKbiReal(const CString& sText, double& dOut);

// Section and key names that the string catalogue gives (with the design
// program's own names when the catalogue lacks them).
CString sKbiResultSection();
CString sKbiStatusKey();
CString sKbiTrussSection();
// The plate count of the designed geometry (a count above 0 tells that the truss has plates).
CString sKbiCheckKey();
// The member count and the member and plate keys (numbered from 1) of the designed geometry.
CString sKbiMemberCountKey();
CString sKbiMemberKey(int n);
CString sKbiPlateKey(int n);
// The keys of a numbered list in turn ("Member_1", "Member_2", ...), made
// in one buffer: the catalogue's format read and checked once for all of
// them, or a plain prefix the number follows.
class CRKbiNumberedKeys {
 public:
  CRKbiNumberedKeys(UINT nId, const char* pszFallback);
  explicit CRKbiNumberedKeys(std::string sPrefix) : m_sBefore(std::move(sPrefix)) {}
  // The key of item n, valid until the next call.
  const char* pszKey(int n);
  CString sKey(int n) { return CString(pszKey(n)); }

 private:
  std::string m_sBefore;
  std::string m_sAfter;
  std::string m_sKey;
};
CRKbiNumberedKeys KbiMemberKeys();
CRKbiNumberedKeys KbiPlateKeys();

// The ladder settings of one design name: section "Ladder" of its exchange
// file, else the "Gable_Ladder" defaults of the design program's settings
// file. Values that are missing or damaged keep what the caller put in.
struct CRLadderValues {
  int bFollow = 0;
  int bHorTC = 1;
  int nRafters = 1;
  double dWidth = 0;
  double dNoggCtrs = 600;
};
void vReadLadderValues(const CString& sKbiPath, const CString& sKbwIni, CRLadderValues& values);
