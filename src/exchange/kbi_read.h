// How the driver's sections read a truss's exchange file: while a read scope
// lives, the file is taken from the disk and parsed once and every key of
// every section comes from that one text, and so does every other INI file
// the thread reads meanwhile (the design code's, the results' readers of the
// truss); outside a scope each key is read from the file (the INI service
// keeps the text, but a file the design program has just written is read
// again for each key until its time stamp is old enough to trust). A write of
// an INI file within the scope is seen by the reads after it.
//
// A missing key gives the default; a value that is no number of the kind
// asked for keeps the caller's value, answers false and is logged.
#pragma once

#include <vector>

#include "platform/ini.h"
#include "platform/tstring.h"

class CRKbiReadScope {
 public:
  // The file is taken from the disk at its first key.
  explicit CRKbiReadScope(const CString& sPath);
  CRKbiReadScope(const CRKbiReadScope&) = delete;
  CRKbiReadScope& operator=(const CRKbiReadScope&) = delete;

 private:
  CIniReadScope m_iniRead;
};

// The key's text; false when it is missing or empty.
bool bKbiReadValue(const CString& sPath, const CString& sSection, const CString& sKey, CString& value);
// At most nMax bytes of the key's text (never a character cut in two); empty when missing.
CString sKbiReadText(const CString& sPath, const CString& sSection, const CString& sKey, int nMax);
bool bKbiReadInt(const CString& sPath, const CString& sSection, const CString& sKey, int nDefault, int& n);
bool bKbiReadReal(const CString& sPath, const CString& sSection, const CString& sKey, double dDefault, double& d);
// The fields of a comma list, each trimmed; one empty field for an empty text.
std::vector<CString> KbiFields(const CString& s);
