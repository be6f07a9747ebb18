// Keeping the design program's exchange files of the plan's trusses in step:
// finished designs taken over onto trusses from another place (exchange and
// result files copied and adapted to the target truss), and the list of
// marks whose exchange files are to be written again.
#pragma once

#include <functional>
#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

class CRDesignTakeover {
 public:
  // The question whether to keep the design's spacing: the text, Yes or No.
  using FnAsk = std::function<bool(const CString&)>;

  // The source design's name and its exchange and result files.
  CRDesignTakeover(CVogDoc& doc, const CString& sSourceName, const CString& sSourceKbi, const CString& sSourceDat);

  // Copies both source files onto the truss's files (overwriting) and adapts
  // the copy: from another folder the truss writes its own data into it;
  // from the project's folder a design of another type loses its supports.
  // The truss's cached design supports are read again afterwards. False when
  // a file could not be copied (nothing is adapted then).
  bool bCopyFiles(const CString& sTargetKbi, CRTruss& truss);
  // When the design's spacing differs from the truss's by more than 0.9, asks
  // whether to keep it; No deletes it from the target file. The building
  // type's girder key and the general section's type number always go.
  void vCheckSpacing(CRTruss& truss, const CString& sTargetKbi);
  void vTakeOver(bool bCopy, const std::vector<CRTruss*>& trusses);
  // The trusses read their design status (and with bReset their exchange
  // data) again and are refreshed.
  void vReread(const std::vector<CRTruss*>& trusses, bool bReset);

  bool bOtherFolder() const { return m_bOtherFolder; }
  int nGetOriginType() const { return m_nOriginType; }
  double dGetOriginValue() const { return m_dOriginValue; }
  // Replaces the question (tests, batch runs); the default asks the user.
  void vSetAsk(FnAsk fn) { m_fnAsk = std::move(fn); }

 private:
  CVogDoc& m_doc;
  bool m_bOtherFolder = false;
  short m_nOriginType = 0;
  double m_dOriginValue = 0;
  CString m_sSourceKbi;
  CString m_sSourceDat;
  FnAsk m_fnAsk;
};

// The marks whose exchange files wait to be written again.
class CRRewriteList {
 public:
  void vAddTruss(const CRTruss& truss);
  void vRemoveTruss(const CRTruss& truss);
  // When the truss's mark is listed, the new mark is listed too.
  void vRename(const CRTruss& truss, const CString& sNewMark);
  // The next rewrite does nothing (the autosave sets it before saving).
  void vSkipNext() { m_bSkip = true; }
  // Writes the exchange files of every listed mark's trusses (with common
  // setting 148 on meanwhile) and empties the list; after vSkipNext only
  // clears the skip flag.
  void vRewrite(CVogDoc& doc);
  const CStringArray& GetMarks() const { return m_asMarks; }

 private:
  CStringArray m_asMarks;
  bool m_bSkip = false;
};
