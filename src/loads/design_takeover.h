// Keeping the design program's exchange files of the plan's trusses in step:
// finished designs taken over onto trusses from another place (exchange and
// result files copied and adapted to the target truss), and the list of
// marks whose exchange files are to be written again.
#pragma once

#include <functional>
#include <vector>

#include "exchange/rewrite_list.h"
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

  // From another folder: the designed trusses of the marks read their design
  // files again, their infill sections are regenerated, the project is
  // recalculated and its truss links and design order are rebuilt.
  void vRelink(const CStringArray& marks);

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

// What the take-over asks of the libraries above the loads.
class CRTakeoverServices {
 public:
  static constexpr const char* kServiceName = "design take-over <- infill sections";
  virtual ~CRTakeoverServices() = default;
  // The infill sections next to the trusses made again.
  virtual void vRegenerateInfillOf(CVogDoc& doc, const CObArray& trusses) = 0;
};

// The source of a design copy: the design program's project file, the
// exchange file and the result file of a truss (kept for the paste until the
// next copy or a failed paste).
struct CRDesignCopySource {
  CString sKbp;
  CString sKbi;
  CString sDat;
  bool bIsEmpty() const { return sKbp.IsEmpty(); }
};
void vSetCopyFiles(const CRTruss& source, CVogDoc& doc);
void vForgetCopyFiles();
const CRDesignCopySource& GetCopyFiles();

// Copies a design (the source's three files) to the trusses of each target
// mark: the project file, asked for when the target's file exists (Yes, No,
// Cancel, and yes to all when there are several marks; the caption names the
// command), then the exchange and result files, adapted to the targets, which
// read their design again (with bReread reset to undesigned and written anew).
// Cancel stops at once; the project is recalculated in either case.
void vCopyDesignToMarks(CVogDoc& doc, const CString& sCaption, const CRDesignCopySource& source,
                        const CStringArray& marks, bool bReread);

// Of the trusses, those whose exchange file exists, the first of each mark
// (marks compared without regard to case).
std::vector<CRTruss*> DesignedOnePerMark(CVogDoc& doc, const std::vector<CRTruss*>& trusses);
// Removes the design results of the trusses: their design files go, they read
// their design status again, take the project's design records back and drop
// the members read from the design program; the trusses linked to them do the
// same without losing files, and the infill sections next to all of them are
// made again. Then the project's design data is read again and recalculated.
void vDeleteDesignResults(CVogDoc& doc, const std::vector<CRTruss*>& trusses);
