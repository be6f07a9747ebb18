// Cut bills: the timber to be cut for a set of trusses.
//
// Two halves. The cut list is built by this program from the members of the
// trusses' design exchange files: every timber member of a design gives one
// piece of its thickness, its depth across and its stock length (the extent
// of its outline along its longest edge); equal pieces of one design are
// counted together and multiplied by the number of trusses of that design in
// scope. A design file whose member lines are damaged refuses the whole list
// with its reason: a cut bill that silently leaves pieces out is worse than none.
//
// The run (CRCutbillJob) hands the same trusses to the design program: it
// writes their exchange files, records the request in "general.kbi" and sends
// the request of each pass (all trusses at once, or one pass per truss group),
// and for several projects one run per project and a closing request.
#pragma once

#include <functional>
#include <vector>

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CRTruss;
class CVogDoc;

// ------------------------------------------------------------ the flags word

// Bits of the flags word that the run itself sets.
inline constexpr long kCutFlagPerGroupBox = 262144;  // bit 18: one cut bill per truss group
inline constexpr long kCutFlagMulti = 524288;        // bit 19: a multi-project run
inline constexpr long kCutFlagMultiFirst = 1048576;  // bit 20: its first request
inline constexpr long kCutFlagFloor = 2097152;       // bit 21: the floor scope
inline constexpr long kCutFlagSecond = 8388608;      // bit 23: the wizard's second switch
inline constexpr long kCutFlagPdf = 16777216;        // bit 24: the wizard's PDF switch
inline constexpr long kCutFlagWizard = 33554432;     // bit 25: the wizard runs the dialog
inline constexpr long kCutFlagConfig = 67108864;     // bit 26: a cut-bill configuration is used
inline constexpr long kCutFlagAuto = 134217728;      // bit 27: automatic mode

// A check box of the cut-bill dialog that adds a bit, and the numbered
// setting (type 6) that remembers it (0: none).
struct CRCutFlagBox {
  int nId;
  long nBit;
  short nSetting;
};
// In the order the flags word is built.
const std::vector<CRCutFlagBox>& CutFlagBoxes();

// What the dialog's OK turns into the flags word.
struct CRCutFlagInputs {
  // Whether a check box is ticked, and whether it is enabled.
  std::function<bool(int)> bChecked;
  std::function<bool(int)> bEnabled;
  int nPaperCode = 9;
  bool bFloorScope = false;
  bool bWizard = false;
  bool bWizardPdf = false;
  bool bWizardSecond = false;
  bool bAuto = false;
};
long nCutBillFlags(const CRCutFlagInputs& in);

// ------------------------------------------------------------ the cut list

// One line of the cut list: equal pieces of one design.
struct CRCutLine {
  CString sDesign;
  double dThickness = 0;  // mm
  double dDepth = 0;      // mm, across the member
  double dLength = 0;     // mm, stock length
  int nPerTruss = 0;      // pieces in one truss
  int nTrusses = 0;       // trusses of the design in scope
  int nPieces() const { return nPerTruss * nTrusses; }
  bool operator==(const CRCutLine&) const = default;
};

// Per section (thickness by depth): the pieces and their running length.
struct CRCutTotal {
  double dThickness = 0;
  double dDepth = 0;
  int nPieces = 0;
  double dLength = 0;  // mm
  bool operator==(const CRCutTotal&) const = default;
};

// The longest member a cut bill takes, in mm: a member beyond it is a damaged file.
inline constexpr double kCutMaxMemberLength = 60000.0;

// The pieces of one design's exchange file, at most one line per distinct
// piece (design name left empty, nTrusses 1); false with the reason when the
// file has no member, a member line that cannot be read, or a member beyond
// the longest length. The members are read through a truss of its own, so
// that the project's truss keeps what it holds.
bool bReadCutPieces(CVogDoc* pDoc, const CRTruss& truss, const CString& sKbiPath, std::vector<CRCutLine>& out,
                    CString& sReason);

// The cut list of the trusses (their designs in natural order, each design's
// pieces by thickness, depth and length, the longest first); trusses without
// exchange file or with quantity 0 are left out. A design counts the share of
// its mark's quantity that falls to it, or, where the mark has none, its
// trusses among those given; on a floor above 0 its trusses there (a
// list-only truss its count on the floor). False with the reason (the design
// named) when a design file refuses.
bool bBuildCutList(CVogDoc& doc, const std::vector<CRTruss*>& trusses, short nFloor, std::vector<CRCutLine>& lines,
                   CString& sReason);
// The totals of the list per section, thinnest first.
std::vector<CRCutTotal> CutTotals(const std::vector<CRCutLine>& lines);

// The trusses a cut bill covers: the selected ones or all, with an exchange
// file and a quantity; with bVisible those the active window shows; with a
// floor above 0 those on that floor.
std::vector<CRTruss*> CutBillTrusses(CVogDoc& doc, bool bSelected, bool bVisible, short nFloor);

// ------------------------------------------------------------ the run

// What a run needs of the main frame: the design program, its questions and
// the projects of a multi-project run. Requests return when the design
// program has handled them.
class CRCutbillFrame {
 public:
  virtual ~CRCutbillFrame() = default;
  // Whether the design program runs (bStart: start it when it does not).
  virtual bool bFindKbw(bool bStart, short nFloor) = 0;
  virtual void vSendToKbw(int nCode, const CString& sText) = 0;
  // Yes, No or Cancel to the message.
  virtual int nAsk(UINT nMessage) = 0;
  // The main frame's writing flag, set while the design files of nMarks
  // marks are written, one step a mark written, and its cancel flag: raised
  // when the user abandons the batch while its files are written (Escape in
  // the program). A frame that offers no way to abandon answers that the run
  // goes on.
  virtual void vSetWriting(bool /*bWriting*/, int /*nMarks*/) {}
  virtual void vStepWriting() {}
  virtual bool bCancelled() const { return false; }
  // A multi-project run: the project of the path opened (bWasOpen: it was
  // open already); null when it cannot be opened. Closing one the run opened.
  virtual CVogDoc* pOpenProject(const CString& /*sPath*/, bool& bWasOpen) {
    bWasOpen = false;
    return nullptr;
  }
  virtual void vCloseProject(CVogDoc& /*doc*/) {}
  // The short (8.3) form of a folder name; the name itself where there is none.
  virtual CString sShortFolderName(const CString& sFolder) const { return sFolder; }
  // The floor chosen with the floor scope becomes the main frame's current
  // floor, the one the next printouts of a floor start from.
  virtual void vSetCurrentFloor(short /*nFloor*/) {}
};

// Messages of the run.
inline constexpr UINT kIdsCutMarkPartlyShown = IDS_MARK_ON_HIDDEN_LAYERS;
inline constexpr UINT kIdsCutMarkSeveralGroups = 69361;
// The status text while a run writes its design files.
inline constexpr UINT kIdsCutWritingFiles = 69376;

class CRCutbillJob {
 public:
  explicit CRCutbillJob(CRCutbillFrame& frame) : m_frame(frame) {}

  // One project's run; bFirst: the first step sends the job number and texts.
  // Each request returns once handled, so the run is over when this returns
  // and keeps none of the project's trusses.
  void vStart(CVogDoc& doc, bool bSelected, short nFloor, bool bVisible, bool bPieces, long nFlags, bool bFirst,
              int nAfterBar);
  // A run over the current project and the projects of the list.
  void vStartMulti(CVogDoc& doc, const CStringArray& projects, bool bSelected, short nFloor, bool bVisible,
                   bool bPieces, long nFlags);
  // One request; false when the run rests (no design program, no pass left, cancelled).
  bool bStep(bool bFirst);

  // What the run holds, for its callers and tests.
  bool bPerGroup() const { return m_bPerGroup; }
  const CStringArray& GroupNames() const { return m_groups; }
  int nPassCount() const { return m_nPassCount; }
  const std::vector<CRTruss*>& Trusses() const { return m_trusses; }
  const std::vector<std::pair<CString, CString>>& ProjectPairs() const { return m_pairs; }
  CVogDoc* pGetDoc() const { return m_pDoc; }
  CRCutbillFrame& Frame() const { return m_frame; }

 private:
  void vTakeTrusses();
  void vNextProject();
  void vRecordPair(CVogDoc& doc);
  void vRest();
  // The user abandoned the batch: the run ends here.
  void vAbandon();

  CRCutbillFrame& m_frame;
  CVogDoc* m_pDoc = nullptr;
  bool m_bSelected = false;
  short m_nFloor = 0;
  bool m_bVisible = false;
  bool m_bPieces = false;
  long m_nFlags = 0;
  int m_nAfterBar = 0;
  bool m_bPerGroup = false;
  std::vector<CRTruss*> m_trusses;
  CStringArray m_groups;
  int m_nPass = -1;
  int m_nPassCount = 0;
  bool m_bStart = false;
  bool m_bEnded = true;
  CStringArray m_projects;
  bool m_bOpened = false;
  CString m_sReopen;
  std::vector<std::pair<CString, CString>> m_pairs;
};
