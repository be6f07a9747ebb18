// Automatic design jobs: a set of trusses walked through the design program
// so that the user does not send each truss by hand. The main frame holds at
// most one job and steps it after each request it sent has been handled; a
// step that has nothing left to do answers false.
//
// CRKbwAutoNew brings every truss of the set without an exchange file into
// the design program; CRKbwAutoNewDesign then sends one design request for the
// whole set and offers to design again while trusses are still undesigned.
//
// What the jobs need of the main frame (finding and reaching the design
// program, posting the done command, the questions) comes through
// CRKbwJobFrame, so the jobs run without windows.
#pragma once

#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/messages.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

class CRKbwJobFrame {
 public:
  virtual ~CRKbwJobFrame() = default;
  // Whether the design program runs (the window search; the first argument
  // of the search: true at a job's start and for design requests).
  virtual bool bFindKbw(bool bFirst) = 0;
  // Sends one request; returns after the design program has handled it.
  virtual void vSendToKbw(int nCode, const CString& sText) = 0;
  // Posts the done command (it runs after the current step).
  virtual void vPostDone() = 0;
  // "Design again?" while trusses of the set are undesigned (Yes: true).
  virtual bool bAskDesignAgain() = 0;
  // The variant choice of an autofit over the first truss of each mark:
  // IDOK sets it, IDCANCEL cancels, anything else clears it.
  virtual int nAskAutofitVariant(const std::vector<CRTruss*>&) { return IDNO; }
  // A mark of the set is no valid design name.
  virtual void vSayBadDesignNames() {}
  // Whether to redesign the trusses of a mark carried by a changed girder
  // (mark i + 1 of n): IDYES takes it, kIdYesToAll takes it and every later
  // mark, IDCANCEL stops, anything else skips it.
  virtual int nAskCarriedMark(int /*i*/, int /*n*/, const CString& /*sMark*/) { return IDCANCEL; }
  // The frame's test flag n (0 for a frame without test flags).
  virtual int nGetTestFlag(int /*n*/) const { return 0; }
};

// The test flag under which the jobs recalculate the whole project before
// their design request and at their end.
constexpr int kTestFlagJobRecalc = 19;

// What the jobs need of the truss library, the bracing and the shell's view
// of layers: masters of marks and of trusses, infill trusses, identical-truss
// matching, the change set of girders and the design files of a mark. The
// composition root installs it; without it a job sends every truss alone and
// leaves batches, waves and carried trusses out.
class CRDesignJobServices {
 public:
  static constexpr const char* kServiceName = "design jobs <- truss marks, masters and infill sections";
  virtual ~CRDesignJobServices() = default;
  // The truss that stands for the mark among the trusses; null when none.
  virtual CRTruss* pGetMarkMaster(const CString& sMark, const std::vector<CRTruss*>& trusses) = 0;
  // The truss whose design the truss follows; null when none.
  virtual CRTruss* pGetMaster(CVogDoc& doc, CRTruss& truss) = 0;
  // The kind needs a master: (0, 1), (0, 2), (0, 3), (0, 5), (0, 8), (2, 2), main type 8.
  virtual bool bNeedsMaster(const CRTruss& truss) = 0;
  // The design program designs the kind (bStrict: with the project's settings).
  virtual bool bIsDesignable(CVogDoc& doc, const CRTruss& truss, bool bStrict) = 0;
  // The active window shows the truss (its layer against the current layer).
  virtual bool bIsShown(CVogDoc& doc, const CRTruss& truss) = 0;
  // The mark's load-transfer data carried over to its variants; true when any was.
  virtual bool bCopyMarkLoadTrans(CVogDoc& doc) = 0;
  // The infill trusses of every infill section that touches the trusses.
  virtual void vGetInfillTrusses(CVogDoc& doc, const std::vector<CRTruss*>& trusses, std::vector<CRTruss*>& out) = 0;
  // Identical trusses among the trusses take common marks; true when any matched.
  virtual bool bMatchIdentical(CVogDoc& doc, const std::vector<CRTruss*>& trusses) = 0;
  // The exchange files of every variant of the truss's mark (CRTrussLinks::vWriteFiles).
  virtual void vWriteFiles(CVogDoc& doc, CRTruss& truss, int nParts) = 0;
  // The master's ".KBP" and exchange file copied onto the truss's, inside the
  // project folder only; false when a copy was refused or failed.
  virtual bool bTakeMasterFiles(CVogDoc& doc, CRTruss& master, CRTruss& truss) = 0;
  // The document's change set: the trusses carried by its changed girders
  // added, their distinct marks; the first carried truss of a mark; emptied.
  virtual void vGetCarriedMarks(CVogDoc& doc, CStringArray& marks) = 0;
  virtual CRTruss* pGetCarriedByMark(CVogDoc& doc, const CString& sMark) = 0;
  virtual void vClearChangeSet(CVogDoc& doc) = 0;
};

class CRKbwAutoNew {
 public:
  explicit CRKbwAutoNew(CRKbwJobFrame* pFrame) : m_pFrame(pFrame) {}
  virtual ~CRKbwAutoNew() = default;
  CRKbwAutoNew(const CRKbwAutoNew&) = delete;
  CRKbwAutoNew& operator=(const CRKbwAutoNew&) = delete;

  // One step; false: the job is finished.
  virtual bool bDoNextStep(CVogDoc* pDoc, int nCode);
  // Fills the job from the selected trusses, else from the whole document;
  // false: nothing to do.
  virtual bool bCollect(CVogDoc* pDoc);
  // The number that decides whether the job starts.
  virtual int nGetJobCount() const { return static_cast<int>(m_toSend.size()); }
  // Removes the trusses the job must not handle.
  virtual void vFilter(CVogDoc* pDoc, std::vector<CRTruss*>& trusses);

  // Every distinct mark of the set is a valid design name.
  bool bCheckNames() const;
  // The variant choice of the user (variant request codes).
  void vSetVariant(bool b) { m_bVariant = b; }
  // A truss that goes away leaves the job.
  void vRemoveTruss(CRTruss* pTruss);
  // The done request: the job's count, then the count is 0.
  void vSendDone();
  // The exchange files of every variant of the truss's mark written.
  static void vWriteFilesOf(CVogDoc* pDoc, CRTruss* pTruss, int nParts);
  // The frame delivered a request (clears the pending batch).
  void vRequestDelivered() { m_bBatchPending = false; }

  const std::vector<CRTruss*>& GetToSend() const { return m_toSend; }
  const std::vector<CRTruss*>& GetCollected() const { return m_collected; }
  int nGetCount() const { return m_nCount; }
  bool bBatchPending() const { return m_bBatchPending; }
  bool bFromDocument() const { return m_bFromDocument; }
  bool bAll() const { return m_bAll; }

 protected:
  // Fills m_toSend with one truss per distinct mark of m_collected
  // (bUndesignedOnly: only representatives without design status).
  void vTakeRepresentatives(bool bUndesignedOnly);
  bool bSendOne(CVogDoc* pDoc, CRTruss* pTruss);
  bool bSendBatch(CVogDoc* pDoc, std::vector<CRTruss*>& batch);
  // The next wave of trusses (infill trusses of the set without design).
  void vNextWave(CVogDoc* pDoc, std::vector<CRTruss*>& wave);
  // One truss per distinct mark of the trusses, the one that stands for the
  // mark (bUndesignedOnly: only when it has no design status), appended.
  static void vAppendRepresentatives(const std::vector<CRTruss*>& trusses, bool bUndesignedOnly,
                                     std::vector<CRTruss*>& out);

  std::vector<CRTruss*> m_toSend;
  int m_nCount = 0;
  bool m_bVariant = false;
  bool m_bBatchPending = false;
  bool m_bAll = false;
  bool m_bFromDocument = false;
  std::vector<CRTruss*> m_collected;
  CRKbwJobFrame* m_pFrame = nullptr;
  // Whether the step filters out trusses with a design status.
  bool m_bNewOnly = true;
};

class CRKbwAutoNewDesign : public CRKbwAutoNew {
 public:
  explicit CRKbwAutoNewDesign(CRKbwJobFrame* pFrame) : CRKbwAutoNew(pFrame) { m_bNewOnly = false; }

  bool bDoNextStep(CVogDoc* pDoc, int nCode) override;
  bool bCollect(CVogDoc* pDoc) override;
  int nGetJobCount() const override { return static_cast<int>(m_collected.size()); }
  bool bDesignSent() const { return m_bDesignSent; }

 protected:
  void vSendDesignRequest(CVogDoc* pDoc, bool bVariant);
  bool bSendRelinkedMarks(CVogDoc* pDoc);
  bool bNothingToDesignAgain();
  // The marks of trusses carried by changed girders the user chose to
  // redesign, one truss each; false: cancelled.
  bool bAskCarried(CVogDoc* pDoc, std::vector<CRTruss*>& carried);

  bool m_bDesignSent = false;
};

// The autofit job: started together with an autofit request for a list of
// trusses, it waits until the design program reports the autofit done, then
// sends the design request, and ends at the next autofit-done notification.
class CRKbwAutoFitDesign : public CRKbwAutoNewDesign {
 public:
  explicit CRKbwAutoFitDesign(CRKbwJobFrame* pFrame) : CRKbwAutoNewDesign(pFrame) {}

  bool bDoNextStep(CVogDoc* pDoc, int nCode) override;
  // Takes the given trusses instead of collecting; false: none of their
  // marks lacks a design.
  virtual bool bSetTrusses(CVogDoc* pDoc, const std::vector<CRTruss*>& trusses);
  bool bGetVariant() const { return m_bVariant; }
};

// Starts an autofit over the chosen trusses (the request goes for the
// distinct marks among them that have an exchange file) with a job over the
// autofit trusses. Answers the job to install, or null when none is.
std::unique_ptr<CRKbwAutoFitDesign> StartAutoFit(CRKbwJobFrame* pFrame, CVogDoc* pDoc,
                                                 const std::vector<CRTruss*>& chosen,
                                                 const std::vector<CRTruss*>& autofit);

// The design order by load transfer, which walks the loads' transfer trees:
// the trusses (extended by their marks' variants when marks are linked) in
// design order, carried before carriers, as design names in the order list,
// and the design names to design again in the repeat list; both appended to.
class CRDesignOrderServices {
 public:
  static constexpr const char* kServiceName = "design jobs <- design order by load transfer";
  virtual ~CRDesignOrderServices() = default;
  virtual void vGetDesignOrder(CVogDoc& doc, std::vector<CRTruss*>& trusses, CStringArray& order,
                               CStringArray& repeat) = 0;
};

// The design order of the trusses (carried before carriers) and the names to
// design again; without the order each design name once, in the set's order.
void vGetRequestOrder(CVogDoc* pDoc, std::vector<CRTruss*>& trusses, CStringArray& order, CStringArray& repeat);
// The exchange files a design request writes: of the repeat names then the
// order names, one design name per mark (its last), every variant of it.
void vWriteRequestFiles(CVogDoc* pDoc, const CStringArray& repeat, const CStringArray& order);

// Writes key "Depend" of section "Load_Trans" into the exchange file of each
// variant of the truss's mark: the designs that must be designed again with
// it, joined with "?".
void vWriteDependency(CVogDoc* pDoc, CRTruss* pTruss);

// The exchange files of a truss's mark written (every design name of the
// mark once, exact comparison), as the links of the marks will do it.
void vWriteMarkFiles(CVogDoc* pDoc, CRTruss* pTruss, int nParts);

// The parts of the jobs that wait for subsystems not built yet, with what they wait for.
std::vector<std::pair<CString, CString>> DesignJobWaitingSteps();
