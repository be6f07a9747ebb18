// The exchange file of a truss for the design program: the one driver that
// writes every section of a truss into its file in a fixed order, or reads the
// design program's answers back into the truss, and the sections built so far.
//
// Writing goes key by key in effect: keys that a write does not touch keep
// what the design program or an earlier write left in the file, new keys
// follow the old ones of their section. The keys of one exchange are set in
// the file's text and the file is written once, atomically, at the end. Reading
// checks the file first (kbi_check.h); a file that is damaged or hostile
// leaves the truss as it was and the reason goes to the log.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometry/line.h"
#include "platform/collections.h"
#include "platform/folder_names.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/tstring.h"

class CGLine;
class CRTruss;
class CVogDoc;

// The writes of one exchange into one file, in order; the file is written
// when the session commits (or ends). A file that exists but cannot be read
// is not written over.
class CRKbiSession {
 public:
  explicit CRKbiSession(const CString& sPath);
  ~CRKbiSession();
  CRKbiSession(const CRKbiSession&) = delete;
  CRKbiSession& operator=(const CRKbiSession&) = delete;

  const CString& sGetPath() const { return m_sPath; }
  void vSet(const CString& sSection, const CString& sKey, const CString& sValue);
  void vInt(const CString& sSection, const CString& sKey, int n);
  // "%f": six decimals.
  void vReal(const CString& sSection, const CString& sKey, double d);
  // "1" or "0".
  void vFlag(const CString& sSection, const CString& sKey, bool b);
  void vDeleteKey(const CString& sSection, const CString& sKey);
  void vDeleteSection(const CString& sSection);
  // Writes the file when anything changed; false (and logged) when it cannot.
  bool bCommit();

 private:
  // Sets the pending keys in the text, each section's in one pass over it.
  void vApplyPending();
  // The pending section of exactly that name; null when there is none, and
  // after setting what is pending when a pending one may be the same section
  // spelled otherwise.
  struct CPendingSection;
  CPendingSection* pPending(const CString& sSection);

  CString m_sPath;
  CString m_sNative;
  CGProfileText m_text;
  // The edits waiting, by section in the order
  // the sections were first set: each section's keys set, and keys deleted
  // between them, in the order they came. Made so, they make the text that
  // making them one by one would: a section's new keys follow its old ones in
  // their order, new sections follow each other in the order of their first
  // key, and no section's edits touch another's lines. One by one, each edit
  // would cost a pass over the whole text.
  struct CPendingRun {
    CIniValues sets;
    bool bDeleteAfter = false;
    CString sDeleteKey;  // deleted after the sets
  };
  struct CPendingSection {
    CString sSection;
    std::vector<CPendingRun> runs;
  };
  std::vector<CPendingSection> m_pending;
  size_t m_nLastPending = 0;  // the section edited last, usually edited next
  bool m_bChanged = false;
  bool m_bBroken = false;
};

// A batch of exchanges, as a command or a design job writes the files of many
// trusses: the file that all of them share ("general.kbi") is kept in memory
// while the batch lives and written once at its end, not once per truss. A
// batch inside another adds nothing: the outer one writes. Everything runs on
// the user-interface thread.
class CRCrossingIndex;
class CRHeldSupportSearch;
class CRTrussMarkIndex;
class CVogDoc;

class CRKbiBatch {
 public:
  CRKbiBatch();
  ~CRKbiBatch();
  CRKbiBatch(const CRKbiBatch&) = delete;
  CRKbiBatch& operator=(const CRKbiBatch&) = delete;

  // The running batch's session of a shared file; null without a batch.
  static CRKbiSession* pShared(const CString& sPath);
  // True the first time the running batch is asked about a thing (always
  // without a batch): what is the same for every truss is written once.
  static bool bFirstTime(const CString& sWhat);
  // Writes the shared files now and puts every file the batch wrote on the
  // disk for good (the batch goes on); false when one could not be written.
  bool bCommit();
  // The running batch's index of the trusses' outer lines, built again when
  // the trusses are other ones; null without a batch. The trusses stand still
  // while a batch writes their files.
  static const CRCrossingIndex* pCrossings(const CObArray& trusses);
  // The running batch's index of these arrays' trusses by mark and design
  // name, built again when the arrays are other ones or change in size;
  // null without a batch.
  static const CRTrussMarkIndex* pMarks(const std::vector<const CObArray*>& arrays);
  // The running batch's memory of values that stay the same while it runs
  // (the design code's file is read once): false without a batch or when
  // the value is not known yet.
  static bool bRecalled(const CString& sWhat, int& nValue);
  static void vRemember(const CString& sWhat, int nValue);
  // Whether a batch runs (what it would recall need not be named otherwise).
  static bool bRuns();
  // The supports search kept open over the project while the running batch
  // lives (opened the first time a truss of the project is written); nothing
  // without a batch.
  static void vHoldSupportSearch(CVogDoc& doc);
  // Closes it again: reading a truss's results back may change its plies
  // and widths, which the search does not follow.
  static void vDropSupportSearch(CVogDoc& doc);

 private:
  // Declared first, ended last: every file of the batch is flushed before its
  // rename as it is written, and the folders holding them are flushed once,
  // after the shared files, not once for every file.
  CRFolderSyncScope m_folderSync;
  std::vector<std::pair<CString, std::unique_ptr<CRKbiSession>>> m_shared;
  std::set<std::string> m_done;
  std::unique_ptr<CRCrossingIndex> m_pCrossings;
  std::vector<std::unique_ptr<CRTrussMarkIndex>> m_markIndexes;
  std::map<std::string, int> m_values;
  bool m_bRunning = false;
  // The folders' names are read once while the batch runs: a file missing
  // under its exact name (the design code's own file, say) is not looked
  // for through the whole project folder for every truss.
  CRFolderNamesScope m_folderNames;
  // Declared last, closed first: the searches end before the files are written.
  std::vector<std::pair<const CVogDoc*, std::unique_ptr<CRHeldSupportSearch>>> m_supportSearches;
};

// Bits of the parts argument.
enum : int {
  kKbiPartsShort = 1,        // quantities and links only, and only when writing
  kKbiPartsDimensions = 2,   // the dimension-marking switches follow the project's settings
  kKbiPartsVisibleOnly = 4,  // count only trusses on visible layers
  kKbiPartsPerSubGroup = 8,
  kKbiPartsSelectedOnly = 16,
  kKbiPartsPerGroup = 32,
  kKbiPartsCurrentGroup = 64,
};

// The driver: writes the truss into its exchange file (bWrite) or reads the
// file back. No document: nothing happens. bNoApply is handed to the
// identity section only.
void vExchangeKbi(CRTruss& truss, CVogDoc* pDoc, bool bWrite, int nParts, bool bNoApply);

// The index of the arrays' trusses by mark: the running batch's, else one of
// its own in pOwn.
const CRTrussMarkIndex& TrussMarksOf(const std::vector<const CObArray*>& arrays,
                                     std::unique_ptr<CRTrussMarkIndex>& pOwn);
// The index of the project's trusses (its truss array).
const CRTrussMarkIndex& ProjectTrussMarks(CVogDoc& doc, std::unique_ptr<CRTrussMarkIndex>& pOwn);

// A step of the driver that waits for something not built yet, or for a rule
// nothing describes; the driver leaves its keys out. The program names each
// one at start.
struct CRKbiWaitingStep {
  const char* pszStep;    // the keys or the check left out
  const char* pszAwaits;  // what they wait for
  // The definition whose arrival in the sources brings what the step waits
  // for ("Class::function"); null where no description names one.
  const char* pszArrival;
};
// The waiting steps in the driver's order.
std::vector<CRKbiWaitingStep> KbiWaitingSteps();
// Step 22 of the driver, written only: while the project has not ticked the
// warning away, a design some truss of which still waits for transferred
// loads to be matched is named in the chamfer warning.
void vWarnPendingTransfers(const CRTruss& truss, CVogDoc& doc);

// The sections built so far, each in both directions unless said otherwise:
// writing into the session (pWrite), or reading the file at sPath (null).
// Plies, quantity lock, id, quantities, "Attic", "Room", "Treat", "Splice",
// "SplicePin" (and reading: "Regen", the quantity). bNoApply keeps the plies.
void vExchangeIdentity(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath, int nParts,
                       bool bNoApply);
// Written only: the quantity key, times the project's multiplier.
void vWriteQuantities(const CRTruss& truss, CVogDoc* pDoc, CRKbiSession& write, int nParts);
// Written only, section "Chamfer": whether the truss's chamfer is on and the
// bevels of its ends and edges that its kind writes ("0" for one that
// cannot be worked out).
void vWritePlyChamfer(const CRTruss& truss, CVogDoc& doc, CRKbiSession& write);
// Written only, kinds (0, 0), (0, 6) and (0, 7): section "Chamfer" with
// "Active" and the bottom-chord bevels "BCL" and "BCR".
void vWriteBottomChordChamfers(const CRTruss& truss, CVogDoc& doc, CRKbiSession& write);
// Written only: the lists "Point", "Line" and "Area" of section "Hoist".
void vWriteHoistLoads(const CRTruss& truss, CVogDoc& doc, CRKbiSession& write);
// Written only: section "Link", and the mark's key in section "Link" of
// "general.kbi" beside the exchange file.
void vWriteLinkSection(const CRTruss& truss, CVogDoc* pDoc, CRKbiSession& write, int nParts);
// One truss per design name of the truss's mark (the mark compared without
// regard to case), in the order of the document's truss array.
void vGetVariantTrusses(CVogDoc* pDoc, const CRTruss& truss, std::vector<const CRTruss*>& out);
void vExchangeProdDate(CRTruss& truss, CRKbiSession* pWrite, const CString& sPath);
// The project's output, layout and automatic-design options in "general.kbi"
// (sGeneralPath), written for the truss being exchanged; reading takes back the
// output language, the local-files switch and the plate tolerance.
void vExchangeOutputOptions(const CRTruss& truss, CVogDoc* pDoc, bool bWrite, const CString& sGeneralPath);
// The smallest plate tolerance a design code allows.
double dGetMinPlateTolerance(int nDesignCode);
// The quantity of the trusses of a main type, once per distinct mark (exact),
// from the first truss of each mark; under a UK code without sub-type 4 of main type 0.
int nGetTypeQuantity(int nDesignCode, const CObArray* pTrusses, int nMainType);
void vExchangeGeometry(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath);
// Written only: the family parameters.
void vWriteParams(const CRTruss& truss, CRKbiSession& write);
void vExchangePlyChamferRead(CRTruss& truss, const CString& sPath);
// "Load_Trans": whether load transfer is on and the truss receives transferred
// load; reading takes back only a receiver switched off.
void vExchangeLoadTrans(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath);
void vExchangeGeneral(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath, int nParts);
void vExchangeLadder(CRTruss& truss, CRKbiSession* pWrite, const CString& sPath);
// Read only: the numbered items of a record list in the design program's
// answer. The count stands under sCountKey; item i (from 1) under sItemFormat
// formatted with i, read as the design program writes it (78 characters at
// the most).
std::vector<CString> aReadKbiItems(const CString& sSection, const CString& sCountKey, const CString& sItemFormat,
                                   const CString& sPath);
// Written only: one timber-section list of a group ("", "1" or "2").
void vWriteTimberSections(const CString& sPath, const CString& sGroup, const CStringArray& sections);
void vWriteTimberSections(CRKbiSession& write, const CString& sGroup, const CStringArray& sections);
// The section line of a side of the truss (0 and 2 its faces, 1 its centre
// line) at its end heights, and the member lines of the other trusses that
// cross it or are tied to the truss, repeated lines once.
void vGetSectionLine(const CRTruss& t, int nSide, CGLine& line);
void vCollectSectionLines(const CRTruss& t, CVogDoc* pDoc, const CGLine& line, CStringArray& out);
// The member lines of what crosses a line of the truss: trusses whose outer
// line it crosses, beams lying along it within their depth, and (unless the
// line is the middle line) the trusses in the truss's list of linked trusses;
// always the trusses linked at its ends. A truss of main type 4 collects none.
void vCollectCrossingMembers(const CRTruss& t, CVogDoc* pDoc, const CGLine& line, bool bMiddle, CStringArray& out);
// A module line of the project as the exchange sees it: its line and label.
struct CRKbiModuleLine {
  CGLine line;
  CString sLabel;
};

// What the chord lines need of the plan annotations, which come after the
// exchange in the library order: the project's module lines in order.
class CRExchangeModuleLineServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- module lines";
  virtual ~CRExchangeModuleLineServices() = default;
  virtual void vGetModuleLines(CVogDoc& doc, std::vector<CRKbiModuleLine>& out) = 0;
};

// The 3-D drawing objects, drawn by the 3-D code above the exchange: the
// record of each body's section in the vertical plane through a truss line
// ("0,...", "10,...", "12,...", "15,..."), for the design program to know
// where a body passes through the truss. Without it the lists hold none.
class CRExchangeDrawingObjectServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- 3-D drawing objects";
  virtual ~CRExchangeDrawingObjectServices() = default;
  // Appends the non-empty section records of the project's 3-D drawing
  // objects for the line (heights included), in the project's order.
  virtual void vAppendSectionRecords(CVogDoc& doc, const CGLine& line, CStringArray& out) = 0;
};

// What the identity and quantity keys need of the truss marks, which come
// after the exchange in the library order: the trusses of a mark, of a
// sub-group and those the active window shows, the share of a mark's quantity
// that falls to a design name, the count override that follows new plies, and
// the document's change set.
class CRExchangeMarkServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- quantities, sub-groups and change sets of marks";
  virtual ~CRExchangeMarkServices() = default;
  virtual void vGetTrussesByMark(const CObArray& trusses, const CString& sMark, CObArray& out) = 0;
  virtual void vGetTrussesOfSubGroup(const CObArray& trusses, const CString& sText, CObArray& out) = 0;
  virtual void vFilterVisible(CVogDoc& doc, const CObArray& objects, CObArray& out) = 0;
  virtual int nGetVariantQuantity(CVogDoc& doc, const CRTruss& truss, bool bSameSubGroup, bool bShownOnly) = 0;
  virtual void vScaleCountOverride(CVogDoc& doc, CRTruss& truss, int nNewPlies) = 0;
  virtual void vAddChanged(CVogDoc& doc, CRTruss& truss) = 0;
  // The side (0 or 1) the truss's load line has its longest sloping run
  // towards: 1 when that run's low point lies past the truss's middle.
  virtual int nGetLoadSide(CVogDoc& doc, const CRTruss& truss) = 0;
  // The dimension the design program gets for a kind of the truss: the
  // record's value, or that of the truss the kind's dimension follows.
  virtual int nGetDefaultDimension(int nValue, int nKind, const CRTruss& truss, CVogDoc& doc) = 0;
};

// What the quantity keys need of the main window, which comes after the
// exchange in the library order: the truss group chosen there (0: none, no
// group limit).
class CRExchangeFrameServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- the main window's current truss group";
  virtual ~CRExchangeFrameServices() = default;
  virtual int nGetCurrentGroup() = 0;
};

// The quantity written for the truss's mark under the parts flags (shown
// layers only, per sub-group, the current group): the pieces counted when the
// flags leave some of the mark's trusses out, else its quantity.
// The trusses counted of the mark (any case) go to pCounted when given, in
// the project's order: the chamfer quantity looks at no other.
int nGetQuantityToWrite(const CRTruss& truss, CVogDoc& doc, int nParts, CObArray* pCounted = nullptr);
// The chamfer quantity of the truss's mark over the counted trusses: without
// a chamfer flag the mark's trusses without one; with it, by kind and the
// project's chamfer settings, the plies of the counted trusses placed like it.
// Always true: every kind has its rule.
bool bGetChamferQuantity(const CRTruss& truss, CVogDoc& doc, const CObArray& counted, int& nQuantity);

// "Mod%s_no" and "Mod%s_%d" of section "Section": where the line crosses the
// module lines, as the distance from its start and the module line's label.
void vWriteModuleCrossings(CRKbiSession& write, const CString& sGroup, const CGLine& line,
                           const std::vector<CRKbiModuleLine>& modules);
// The three lists of member lines written into the truss's exchange file.
void vWriteChordLines(const CRTruss& truss, CVogDoc* pDoc, const CString& sPath);
void vWriteChordLines(const CRTruss& truss, CVogDoc* pDoc, CRKbiSession& write);
