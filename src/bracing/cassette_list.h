// Fixed-pitch text lists of braces and cassettes for the text dialog's tables
// and the page frames: the brace list (one line per name, section and length
// with its count) and the cassette list (each cassette with its member marks,
// its braces, its metal work, weight and size).
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;

// The six column formats shared by the brace list and the cassette member
// lines, each wide enough for every truss and brace given.
struct CRBraceListFormats {
  CString sName;       // "%-Ns"
  CString sHeight;     // "%N.0f"
  CString sThickness;  // "%N.0f"
  CString sLength;     // "%N.0f"
  CString sQuantity;   // "%Ni"
  CString sCount;      // "%Ni"
};

CRBraceListFormats BraceListFormats(CVogDoc& doc, const CObArray& trusses, const CObArray& braces);
// One line per distinct name, first and second size and length, with the
// number of braces that share them.
CString sGetBraceList(CVogDoc& doc, const CObArray& braces, const CObArray& trusses);
// The given cassettes, or every cassette of the project when none are given,
// ordered by name; empty without any. The frame variant switches to a
// fixed-pitch font and back for a page-frame field.
CString sGetCassetteList(CVogDoc& doc, const CObArray* pCassettes, bool bForFrame);
CString sGetAllCassettesList(CVogDoc& doc, bool bForFrame);

// What the cassette list asks of subsystems that are not part of the program
// yet. Without it the lists leave out the metal work, and the page-frame
// variant's counts go without a unit word.
class CRCassetteListServices {
 public:
  static constexpr const char* kServiceName = "cassette list <- metal work and page-frame texts";
  virtual ~CRCassetteListServices() = default;
  // The metal work of the trusses' design names, each line after the prefix.
  virtual CString sListMetalWorkForTrusses(CVogDoc& doc, const CObArray& trusses, const CString& sPrefix) = 0;
  // A word of section "Frame" of the print language file; false without it.
  virtual bool bGetFrameLangText(const char* pszKey, CString& sText) = 0;
};
