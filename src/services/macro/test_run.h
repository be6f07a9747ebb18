// CRTestRun: the regression-test runner. A test script (INI format, ".test")
// names a test and the projects (or macro files) it runs on; what comes out is
// written as text and compared line by line with stored reference files.
// Differences and failures are collected as error lines; the run ends with
// "No errors found" or those lines, or writes them to an XML result file.
//
//   [Instructions] Command   the test (lower-cased); empty runs the print trace
//                  Update    change kind of the recalculation before the print trace (-1 none)
//                  TestPrint comma-separated trace items of the print trace
//   [Files]        File1 ... projects relative to the test folder, without
//                            extension and ending with the dot ("house.")
//                  Directory the folder of the "export" and "macrofile" commands
//   [Recursion]    File1 ... further scripts of the "recursion" command
//   [Defaults]     Chamfer   the "chamfer" command's warning switch
//
// "macrofile" is this program's own command: every macro file (".vgt") of
// [Files] (entry + "vgt") or of the [Files] "Directory" tree is run on a new
// project, the project is written as macro text into entry + "uts" (or, when
// the run stops on an error, the error line) and compared with the reference
// entry + "org" (entry + "err" for a case that is to fail). The lines the run
// skipped or read in part follow the project text as comments "; line <n>:
// <reason>".
//
// Every test of the scripts drives the model on each project: "macro"
// applies the truss macros of the manager's list at the listed points,
// "section", "geo_vog" and "loadarea" find trusses by plan points in the
// point buffer of the project's plan view (CRTestViewServices), "autoframe"
// runs the automatic truss placement over the roof areas
// (CRTestFramingServices), and the design test compares the design request
// of the listed trusses with the stored one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

class CGStopWatch;
class CRPntBuffer;
class CRTruss;
class CVogDoc;

// What the runner needs of the plan views, which live above it. Without it
// no plan view shows a project, and the tests that look trusses up by plan
// points say so.
class CRTestViewServices {
 public:
  static constexpr const char* kServiceName = "regression runner <- plan views";
  virtual ~CRTestViewServices() = default;
  // The active plan view of the document draws itself once, filling its
  // point buffer; that buffer, null when no plan view shows the document.
  // It stays the active plan view, and the buffer stays, until the release.
  virtual CRPntBuffer* pRedrawPlanView(CVogDoc& doc) = 0;
  // The runner is done with the buffer.
  virtual void vReleasePlanView() {}
};

// What the runner needs of the automatic truss placement over the roof
// areas, which lives above it. Without it the "autoframe" test says so.
class CRTestFramingServices {
 public:
  static constexpr const char* kServiceName = "regression runner <- automatic framing";
  virtual ~CRTestFramingServices() = default;
  // Fills every roof area of the document with its proposed truss macro,
  // finishing each area without asking (the run's mode 5).
  virtual void vPlaceTrussesInAreas(CVogDoc& doc) = 0;
};

// What the runner needs of the program: its projects, its test flags and its
// status bar. The headless host opens ".vgp" files into documents of its own
// and keeps the flags itself; the program's host shows the status text.
class CRTestRunHost {
 public:
  virtual ~CRTestRunHost() = default;
  // The project of that path (".vgp") opened, or null.
  virtual CVogDoc* pOpenProject(const CString& sPath);
  // Closes (and deletes) a project opened here.
  virtual void vCloseProject(CVogDoc* pDoc);
  virtual int nGetTestFlag(int n);
  virtual void vSetTestFlag(int n, int nValue);
  virtual void vSetStatusText(const CString& sText);
  // The folder of the test scripts: [Test] "Path" of the program INI.
  virtual CString sGetTestFolder();
  // The current layer of the active window, whose layer settings say which
  // trusses are shown (0 without windows).
  virtual int nGetCurrentLayer() { return 0; }
  // Display item 29 of the active window: the recalculation before a design
  // request is left out.
  virtual bool bKeepsLinks() { return false; }
  // The chamfer warning's switch (batch work runs with it off).
  virtual void vSetChamferWarnings(bool /*bOn*/) {}

 private:
  int m_anFlags[100] = {};
};

// Flags the runner raises and holds around a run.
inline constexpr int kTestFlagRunning = 41;
inline constexpr int kTestFlagDesignMessages = 42;
// A "recursion" chain deeper than this is refused.
inline constexpr int kMaxScriptDepth = 16;
// One run starts at most this many scripts, nested ones included: a few
// scripts that name each other several times would otherwise fan out into
// millions of runs below the depth limit.
inline constexpr int kMaxScriptRuns = 1000;

// Trace items and the extension of their reference files.
CString sReferenceExtension(int nItem);

// The object trace of a project: item 5 writes the object counts; items
// outside 24 to 43 ask every object to trace itself. With target 4 the lines
// go to the file, created afresh in one piece; target 1 sends them to the
// debugger output (standard error); 2 and 3 write nothing. Items 24 to 43
// trace trusses, braces, matching and time cases, which this program cannot
// trace yet: false.
bool bTraceObjects(CVogDoc& doc, int nItem, int nTarget, const CString& sFile);
// The trace file of a project: its path without extension + ".uts".
CString sGetProjectTraceFile(const CVogDoc& doc);

class CRTestRun {
 public:
  explicit CRTestRun(CRTestRunHost& host);
  ~CRTestRun();
  CRTestRun(const CRTestRun&) = delete;
  CRTestRun& operator=(const CRTestRun&) = delete;

  // Runs one script given by its path (nested scripts too). A script that is
  // already running (named by itself or by a script it runs), one nested
  // deeper than kMaxScriptDepth and any beyond kMaxScriptRuns are not run;
  // each refusal is an error of the run.
  void vRunScript(const CString& sPath);
  // The macro cases of a folder tree, as a "macrofile" script over it would.
  void vRunMacroFolder(const CString& sFolder);
  // The design test of a "Design.ini" (one section per project).
  void vRunDesignTest(const CString& sFile);
  // A single test (command word of the scripts) on an open project; all but
  // "bracing", "section", "autoframe" and "opening" are timed.
  void vRunTestOnDocument(CVogDoc& doc, const CString& sTest);
  // Appends "<script name>: <message>".
  void vAddError(const CString& sMessage);
  bool bHasErrors() const { return m_asErrors.GetSize() > 0; }
  const CStringArray& GetErrors() const { return m_asErrors; }
  // Every error followed by "\n", or "No errors found".
  CString sGetSummary() const;
  // Line by line with the negative-zero normalising; a file that cannot be
  // opened adds "Could not open <path>" and counts as a difference.
  bool bCompareFiles(const CString& sResult, const CString& sReference);
  // Keys and values of one INI section of two files.
  bool bSectionDiffers(const CString& sFile1, const CString& sFile2, const CString& sSection);
  // The XML result file at the path: false when it cannot be written, with
  // the reason in *pReason when given.
  bool bWriteXml(const CString& sPath, CString* pReason = nullptr) const;

  // Run-wide values of the process.
  static int s_nProjectCount;
  static CString s_sPresetScript;
  static CString s_sPresetOutput;
  static CString s_sRunningTime;

 private:
  friend class CRTestTimer;
  struct CRScript;
  void vRunCommand(const CRScript& script, const CString& sCommand);
  void vProjectLoop(const CRScript& script, const CString& sTest);
  // One test on an open project; sProject names it in the error lines.
  void vTestDocument(CVogDoc& doc, const CString& sTest, const CString& sProject);
  void vPlyTest(CVogDoc& doc);
  void vBracingTest(CVogDoc& doc, const CString& sProject);
  void vOpeningTest(CVogDoc& doc, const CString& sProject);
  void vMacroTest(CVogDoc& doc);
  void vAutoframeTest(CVogDoc& doc);
  // The trusses at the plan points of [List] "Truss%d" of the project's test
  // file, in order; each point without a truss is an error.
  std::vector<CRTruss*> TrussesAtPoints(CVogDoc& doc, const char* pszExtension, const CString& sProject);
  void vSectionTest(CVogDoc& doc, const CString& sProject);
  // "geo_vog" and "loadarea": one section of the exchange file of each truss
  // found by its plan point compared with the stored one.
  void vPointSectionTest(CVogDoc& doc, const char* pszExtension, const char* pszSection, const CString& sProject);
  // The design test's sections of one project.
  void vDesignCases(CVogDoc& doc, const CString& sFile, const CString& sProject);
  // The exchange-file tests: each truss named in the test file's [List]
  // written into its exchange file, one section compared with the stored one.
  void vExchangeSectionTest(CVogDoc& doc, const char* pszExtension, const char* pszSection, bool bTimeCases);
  // A trace item of the project compared with the reference beside it.
  bool bTraceMatches(CVogDoc& doc, int nItem, const CString& sReference);
  void vPrintTrace(const CRScript& script, const std::vector<int>& items);
  void vExport(const CRScript& script);
  void vMacroFiles(const CRScript& script);
  void vMacroCase(const CString& sEntry);

  CRTestRunHost& m_host;
  CStringArray m_asErrors;
  CString m_sTestFolder;
  CString m_sScriptName;
  int m_nDepth = 0;
  // The scripts started so far, and the scripts now running (outermost first,
  // by their full paths), so that a script naming itself is refused.
  int m_nScriptRuns = 0;
  std::vector<std::string> m_running;
  bool m_bRunsCapped = false;
};

// The outermost timer of a run measures it; inner ones do nothing. The time
// goes into CRTestRun::s_sRunningTime and "%d projects in %s\n" to the status bar.
class CRTestTimer {
 public:
  explicit CRTestTimer(CRTestRunHost& host);
  ~CRTestTimer();
  CRTestTimer(const CRTestTimer&) = delete;
  CRTestTimer& operator=(const CRTestTimer&) = delete;

 private:
  CRTestRunHost& m_host;
  bool m_bInner;
};

// One line of a compared file with "-0.00" and "-0.0" made "0.00" and "0.0"
// before ",", ";", a blank and at the end.
CString sNormaliseNegativeZero(const CString& sLine);
// Two INI values are the same text, or differ by one "-" at the first place
// where they differ (the first value looked at first).
bool bSameIniValues(const CString& a, const CString& b);

// The batch run over a folder: every "*.vgp" of the folder tree in turn.
// Kind 0 asks for the automatic design of each project, kind 1 its cut bills.
struct CRTestBatch {
  CStringArray asProjects;
  int nMode = 0;
  // Collects the projects; false when the folder holds none.
  bool bCollect(const CString& sFolder);
  // The next project, taken off the list; false when none is left.
  bool bTakeNext(CString& sPath);
};
