/*
 * Runs regression tests from INI scripts: projects are opened through the host, traced, changed or
 * exchanged, and the text that results is compared with stored references. Control runs from
 * vRunScript through vRunCommand into a loop over projects and on to vTestDocument, which picks
 * the test; macro files go through vMacroCase instead. A failed comparison does not stop the run:
 * it becomes a text in m_asErrors, which sGetSummary and bWriteXml put out. The project count, the
 * running time and the stopwatch are static, so runners share them. Scripts may start further
 * scripts, within limits on circles, depth and number.
 */
#include "services/macro/test_run.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "bracing/brace_factory.h"
#include "document/numbered_settings.h"
#include "document/recalc.h"
#include "document/trace_dump.h"
#include "document/vogdoc.h"
#include "exchange/design_job.h"
#include "exchange/design_link.h"
#include "exchange/kbi_exchange.h"
#include "loads/outer_support.h"
#include "marks/crossing_adjust.h"
#include "marks/design_files.h"
#include "marks/mark_lookup.h"
#include "marks/rename_marks.h"
#include "marks/roof_queries.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/stdio_file.h"
#include "platform/stopwatch.h"
#include "roof/roof_surface.h"
#include "services/macro/macro_run.h"
#include "truss/truss.h"
#include "util/log.h"
#include "util/pathutil.h"
#include "util/stringlist.h"
#include "walls/macro_manager.h"
#include "walls/opening.h"
#include "walls/truss_macro_bas.h"

namespace fs = std::filesystem;

namespace {

// The buffers the script keys were always read through.
constexpr int kCommandChars = 256;
constexpr int kFileChars = 128;
constexpr int kDirectoryChars = 129;
// Values that arrive as whole strings instead of through a buffer are cut to one character less
// than this, 255, which is what a buffer of this size holds beside its terminating zero.
constexpr int kIniValueChars = 256;
constexpr int kOpeningChars = 128;
constexpr int kListValueChars = 81;
constexpr int kDesignValueChars = 1024;

// The registry list of the truss macros the "macro" test indexes.
constexpr int kRegressionMacroList = 122;
// The primitive kind trusses are drawn with in a plan view's point buffer.
constexpr WORD kRegressionTrussKind = 10;
// The "autoframe" test's answers to the adjust and support questions.
constexpr int kAutoframeAdjust = 2;
constexpr int kAutoframeSupport = 1;

// The trace items the document's own trace reports would cover.
constexpr int kFirstReportItem = 24;
// The project tests trace items 25, 27, 35, 39 and 40, which all lie between these two bounds, so
// bTraceObjects sends them through vTraceProject and accepts no file but the project's own ".uts".
constexpr int kLastReportItem = 43;
constexpr int kCountItem = 5;

// The run-wide stopwatch of the outermost timer.
CGStopWatch* g_pStopWatch = nullptr;

// The buffer starts filled with zeros and the result ends at the first zero. With an empty
// default, a missing key and a key without a value look the same to the caller, and the numbered
// lists below use that as their end.
CString sIni(const CString& sFile, const char* pszSection, const char* pszKey, const char* pszDefault, int nChars) {
  std::vector<char> buffer(static_cast<size_t>(nChars), '\0');
  nGetIniString(pszSection, pszKey, pszDefault, buffer.data(), nChars, sFile);
  return CString(buffer.data());
}

// Numbered keys "File1", "File2" ... up to the first missing or empty one.
CStringArray NumberedFiles(const CString& sFile, const char* pszSection) {
  CStringArray files;
  for (int i = 1;; ++i) {
    const CString sValue = sIni(sFile, pszSection, CString::Formatted("File%d", i), "", kFileChars);
    // A gap ends the list: with "File1" and "File3" but no "File2", the result holds the first
    // file and nothing after it. Keys must be numbered from 1 without holes.
    if (sValue.IsEmpty()) break;
    files.Add(sValue);
  }
  return files;
}

// Numbered keys of a format ("Open%d") up to the first missing or empty one.
CStringArray NumberedValues(const CString& sFile, const char* pszSection, const char* pszFormat, int nChars) {
  // pszFormat is a printf format that takes the running number as its one int argument, so
  // "Truss%d" asks for "Truss1", "Truss2" and so on.
  CStringArray values;
  for (int i = 1;; ++i) {
    const CString sValue = sIni(sFile, pszSection, CString::Formatted(pszFormat, i), "", nChars);
    if (sValue.IsEmpty()) break;
    values.Add(sValue);
  }
  return values;
}

CString sNative(const CString& s) { return sNativePath(s); }

// The file name of a path of either form (native or stored).
CString sFileNameOf(const CString& sPath) { return CString(fs::path(sNative(sPath).str()).filename().string()); }

// A path of a script joined to the test folder: a path with a drive or a
// leading "/" as it is; otherwise the folder, one separator and the path
// (a leading separator of the path dropped); native either way.
CString sJoinTestPath(const CString& sFolder, const CString& sPath) {
  const std::string& p = sPath.str();
  if (p.starts_with("/") || (p.size() > 2 && p[1] == ':' && p[2] == '\\')) return sNative(sPath);
  std::string folder = sNative(sFolder).str();
  std::string rest = sNative(sPath).str();
  while (rest.starts_with("/")) rest.erase(0, 1);
  // Without a folder the path stays relative and is looked up from the current directory. With the
  // folder "/tests" and the path "jobs/a." the result is "/tests/jobs/a."; an empty path gives
  // "/tests/" with its separator, which vDesignCases relies on.
  if (folder.empty()) return CString(rest);
  if (!folder.ends_with("/")) folder += "/";
  return CString(folder + rest);
}

// A script's path as one text whatever way it was named (relative steps,
// links), to find a script that is already running.
std::string ScriptKey(const CString& sPath) {
  const fs::path path(sNative(sPath).str());
  std::error_code ec;
  // weakly_canonical resolves links and relative steps for the part of the path that exists and
  // tidies the rest as text, so a script that is missing still gets a key. When it fails, the
  // fallback tidies the text alone and does not follow links.
  const fs::path full = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal().string() : full.string();
}

bool bExists(const CString& sPath) {
  // The overload with an error code does not throw; a path that cannot be examined counts as not
  // there.
  std::error_code ec;
  return fs::exists(sNative(sPath).str(), ec);
}

// A missing file is no error here, and a failed removal is not reported. Callers remove old
// results first, so that a run that writes nothing cannot be compared through the output of an
// earlier one.
void vRemoveFile(const CString& sPath) {
  std::error_code ec;
  fs::remove(sNative(sPath).str(), ec);
}

// The path without its extension (the text before the last ".").
CString sWithoutExtension(const CString& sPath) {
  // The dot must come after the last separator of either form, or a dot in a folder name would be
  // taken for an extension: "v1.2/house" stays as it is, while "v1.2/house.vgp" becomes
  // "v1.2/house". Without a dot or a separator both positions are -1 and the path is returned
  // whole.
  const int nDot = sPath.ReverseFind('.');
  const int nSlash = std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\'));
  return nDot > nSlash ? sPath.Left(nDot) : sPath;
}

// Every file of the extension in the folder and, recursively, its sub-folders, sorted.
CStringArray FilesInTree(const CString& sFolder, const char* pszExtension) {
  std::vector<std::string> found;
  std::error_code ec;
  // The error-code forms keep the walk from throwing: a folder that cannot be opened gives an
  // empty list, and an error while stepping on ends the walk with the files found so far.
  for (fs::recursive_directory_iterator it(sNative(sFolder).str(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    CString sExt(it->path().extension().string());
    if (sExt.CompareNoCase(pszExtension) == 0) found.push_back(it->path().string());
  }
  // The file system gives its entries in no fixed order; sorting makes tests run and report in the
  // same order every time.
  std::sort(found.begin(), found.end());
  CStringArray files;
  for (const std::string& s : found) files.Add(CString(s));
  return files;
}

// Writes a text file; false when it cannot be written, with the system's
// reason in *pReason when given.
bool bWriteText(const CString& sPath, const CString& sText, CString* pReason = nullptr) {
  std::FILE* pFile = std::fopen(sNative(sPath).str().c_str(), "wb");
  if (!pFile) {
    if (pReason) *pReason = std::strerror(errno);
    return false;
  }
  const std::string& text = sText.str();
  bool bOk = std::fwrite(text.data(), 1, text.size(), pFile) == text.size();
  if (!bOk && pReason) *pReason = std::strerror(errno);
  // Buffered text may reach the disk only when the file is closed, so a full disk can show up here
  // for the first time. The test of bOk keeps the reason of an earlier write error from being
  // replaced.
  if (std::fclose(pFile) != 0 && bOk) {
    bOk = false;
    if (pReason) *pReason = std::strerror(errno);
  }
  return bOk;
}

// The trace channel pointed at a target for a scope, then put back.
class CRTraceTo {
 public:
  // The log is handed the address of m_settings, so this object must stay where it is while the
  // channel is in use; that is why it cannot be copied. The earlier settings are fetched before
  // they are replaced, and nested scopes therefore unwind in reverse order.
  CRTraceTo(int nTarget, const CString& sFile) : m_pPrevious(pGetMainFrameLog()) {
    m_settings.m_nLogLevel = kLogLevelLow;
    m_settings.m_nLogTarget = nTarget;
    m_settings.m_sLogFile = sFile;
    vSetMainFrameLog(&m_settings);
  }
  ~CRTraceTo() { vSetMainFrameLog(m_pPrevious); }
  CRTraceTo(const CRTraceTo&) = delete;
  CRTraceTo& operator=(const CRTraceTo&) = delete;

 private:
  CRLogSettings m_settings;
  const CRLogSettings* m_pPrevious;
};

// The counts of the object trace: one line per kind of object.
void vTraceCounts(CVogDoc& doc) {
  // A list that does not exist counts as 0, so the trace has the same number of lines for each
  // project.
  const auto count = [](const CObArray* p) { return p ? p->GetSize() : 0; };
  CRProjectData& d = *doc.m_pData;
  vWriteLog(kLogLevelHigh, CString::Formatted("Walls: %d", count(d.m_Walls.pGetObArray())));
  vWriteLog(kLogLevelHigh, CString::Formatted("Wall types: %d", count(doc.m_WallTypes.pGetObArray())));
  vWriteLog(kLogLevelHigh, CString::Formatted("Roof planes: %d", count(doc.m_RoofPlanes.pGetObArray())));
  vWriteLog(kLogLevelHigh, CString::Formatted("Trusses: %d", count(d.m_Trusses.pGetObArray())));
  vWriteLog(kLogLevelHigh, CString::Formatted("Basic trusses: %d", count(d.m_BasicTrusses.pGetObArray())));
  vWriteLog(kLogLevelHigh, CString::Formatted("Texts: %d", count(d.m_Texts.pGetObArray())));
  vWriteLog(kLogLevelHigh, CString::Formatted("Dimension lines: %d", count(d.m_MLines.pGetObArray())));
  vWriteLog(kLogLevelHigh, CString::Formatted("Braces: %d", d.m_Braces.GetSize()));
  vWriteLog(kLogLevelHigh, CString::Formatted("Openings: %d", d.m_Openings.GetSize()));
  vWriteLog(kLogLevelHigh,
            CString::Formatted("Drawing objects: %d", doc.m_DrawObjs.GetCount() + doc.m_DrawObjs2.GetCount()));
}

}  // namespace

// ---------------------------------------------------------------- host

CVogDoc* CRTestRunHost::pOpenProject(const CString& sPath) {
  // Until release() at the end the pointer owns the document, so every early return frees it.
  // After a successful open the caller owns it and gives it back through vCloseProject.
  auto pDoc = std::make_unique<CVogDoc>();
  CFile file;
  CFileException error;
  if (!file.Open(sNative(sPath), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone, &error)) return nullptr;
  // The project knows its path while it loads: each truss reads its design
  // status from the exchange file beside the project as it is read.
  pDoc->SetPathName(sPath, false);
  {
    // The block ends the archive's life before the file is closed, because the archive reads
    // through a pointer to that file.
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = pDoc.get();
    pDoc->Serialize(ar);
  }
  file.Close();
  // Both checks come before vAfterOpen, so the steps after loading do not run on a project that
  // was read in part.
  if (pDoc->bLastSerializeFailed() || !pDoc->GetLoadResult().bOpens()) return nullptr;
  // What the program's opening does once a project is read: the design
  // results read back, the hoist loads distributed onto the trusses and the
  // time cases built, so the tests see the project as a user would.
  pDoc->vAfterOpen();
  return pDoc.release();
}

void CRTestRunHost::vCloseProject(CVogDoc* pDoc) { delete pDoc; }

// Flags are numbered 0 to 99. Any other number reads as 0 here and is ignored by vSetTestFlag, so
// both methods keep within the same bounds.
int CRTestRunHost::nGetTestFlag(int n) { return n >= 0 && n < 100 ? m_anFlags[n] : 0; }

void CRTestRunHost::vSetTestFlag(int n, int nValue) {
  if (n >= 0 && n < 100) m_anFlags[n] = nValue;
}

void CRTestRunHost::vSetStatusText(const CString&) {}

CString CRTestRunHost::sGetTestFolder() { return sGetIniString("Test", "Path", "", sGetProgramIni()); }

// ---------------------------------------------------------------- helpers

CString sReferenceExtension(int nItem) {
  // The extensions carry no dot, because the names they are added to either end in one already or
  // get one from the caller: item 38 of "jobs/house." is compared with "jobs/house.quo". Items
  // without a case of their own, such as 25 and 27, share "org".
  switch (nItem) {
    case 24:
      return "lt";
    case 29:
      return "fm";
    case 38:
      return "quo";
    case 40:
      return "tc";
    case 43:
      return "err";
    default:
      return "org";
  }
}

CString sGetProjectTraceFile(const CVogDoc& doc) { return sWithoutExtension(doc.GetPathName()) + ".uts"; }

// Two routes lead to the trace: report items go through the project's own trace, the other items
// through the counts or through vTrace of each object. The result is false in one case, a report
// item meant for a file other than the project's ".uts"; callers must not compare anything then.
bool bTraceObjects(CVogDoc& doc, int nItem, int nTarget, const CString& sFile) {
  if (nItem >= kFirstReportItem && nItem <= kLastReportItem) {
    // The project's own trace writes these into its ".uts" file.
    if (sFile.CompareNoCase(sGetProjectTraceFile(doc)) != 0 && sNative(sFile) != sNative(sGetProjectTraceFile(doc)))
      return false;
    vRemoveFile(sFile);
    const CRTraceTo trace(nTarget, sFile);
    vTraceProject(doc, nTarget, nItem);
    return true;
  }
  // For targets other than the file and the debugger nothing is traced, and that still counts as
  // success.
  if (nTarget != kLogTargetFile && nTarget != kLogTargetDebugger) return true;
  std::unique_ptr<CRLogCapture> pCapture;
  // Created before the trace switch below and so destroyed after it: the earlier log settings are
  // back in place before the capture ends.
  if (nTarget == kLogTargetFile) pCapture = std::make_unique<CRLogCapture>(sFile);
  const CRTraceTo trace(nTarget, sFile);
  if (nItem == kCountItem) {
    vTraceCounts(doc);
    return true;
  }
  CObArray objects;
  doc.vGetAllObjects(objects);
  for (CObject* o : objects)
    if (auto* p = dynamic_cast<CRObject*>(o)) p->vTrace(nItem);
  return true;
}

// Rounding can print a tiny negative number as minus zero, so the sign is dropped from zeros with
// one or two decimals: "-0.00;-0.0" becomes "0.00;0.0". A zero must be followed by a comma,
// semicolon or space or end the text, so "-0.004" and "-0.05" stay untouched.
CString sNormaliseNegativeZero(const CString& sLine) {
  std::string s = sLine.str();
  const auto replaceAll = [&s](const std::string& from, const std::string& to) {
    for (size_t n = s.find(from); n != std::string::npos; n = s.find(from, n + to.size()))
      s.replace(n, from.size(), to);
  };
  for (const char* pszEnd : {",", ";", " "}) replaceAll(std::string("-0.00") + pszEnd, std::string("0.00") + pszEnd);
  if (s.ends_with("-0.00")) s.replace(s.size() - 5, 5, "0.00");
  for (const char* pszEnd : {",", ";", " "}) replaceAll(std::string("-0.0") + pszEnd, std::string("0.0") + pszEnd);
  if (s.ends_with("-0.0")) s.replace(s.size() - 4, 4, "0.0");
  return CString(s);
}

// Two values are the same when they are equal or when taking a single minus sign out of the longer
// one makes them equal: "-0.00,5" and "0.00,5" match. The lengths must differ by exactly one, so a
// value with two extra signs does not match.
bool bSameIniValues(const CString& a, const CString& b) {
  if (a == b) return true;
  const std::string& x = a.str();
  const std::string& y = b.str();
  if (x.size() + 1 != y.size() && y.size() + 1 != x.size()) return false;
  const size_t nShorter = std::min(x.size(), y.size());
  for (size_t i = 0; i < nShorter; ++i) {
    if (x[i] == y[i]) continue;
    // Both are copied because the sign is taken out of whichever text has it at the first
    // difference. The whole texts are then compared, so any second difference still makes them
    // unequal.
    std::string xx = x;
    std::string yy = y;
    if (x[i] == '-')
      xx.erase(i, 1);
    else if (y[i] == '-')
      yy.erase(i, 1);
    else
      return false;
    return xx == yy;
  }
  // Reached when the shorter text is the beginning of the longer, as with "1.5" and "1.50"; an
  // extra character at the end is a real difference.
  return false;
}

// ---------------------------------------------------------------- the runner

int CRTestRun::s_nProjectCount = 0;
CString CRTestRun::s_sPresetScript;
CString CRTestRun::s_sPresetOutput;
// Filled in when the outermost timer is destroyed. An XML file written while a run method is still
// active would therefore carry the time of the run before, or none.
CString CRTestRun::s_sRunningTime;

// What a script asks for, read once in vRunScript and passed down to its command. In nUpdate, -1
// means that the projects are not recalculated before they are traced. vRunMacroFolder fills in
// one of these by hand, without any script file.
struct CRTestRun::CRScript {
  CString sPath;
  CString sCommand;
  int nUpdate = -1;
  CStringArray asFiles;
  CString sDirectory;
};

// The count is static, so creating a runner starts it again for any other runner still alive.
// Several runs of one runner add up.
CRTestRun::CRTestRun(CRTestRunHost& host) : m_host(host) { s_nProjectCount = 0; }

CRTestRun::~CRTestRun() = default;

// The name in front is that of the script running now. vRunScript changes it for a nested script
// and puts it back, so each text names the script it came from.
void CRTestRun::vAddError(const CString& sMessage) {
  m_asErrors.Add(CString::Formatted("%s: %s", m_sScriptName.c_str(), sMessage.c_str()));
}

CString CRTestRun::sGetSummary() const {
  if (m_asErrors.GetSize() == 0) return "No errors found";
  CString s;
  for (int i = 0; i < m_asErrors.GetSize(); ++i) s += m_asErrors[i] + "\n";
  return s;
}

// Compares line by line and ignores a carriage return at a line's end, so files with either kind
// of line ending can match. A file that cannot be opened is reported here; a difference in content
// only gives false, and the caller adds the text that says which test failed.
bool CRTestRun::bCompareFiles(const CString& sResult, const CString& sReference) {
  std::ifstream result(sNative(sResult).str(), std::ios::binary);
  if (!result) {
    vAddError("Could not open " + sResult);
    return false;
  }
  std::ifstream reference(sNative(sReference).str(), std::ios::binary);
  if (!reference) {
    vAddError("Could not open " + sReference);
    return false;
  }
  std::string a;
  std::string b;
  while (true) {
    const bool bA = static_cast<bool>(std::getline(result, a));
    const bool bB = static_cast<bool>(std::getline(reference, b));
    // Both files must run out in the same step: three lines against four are a difference. A line
    // break after the last line makes none, as getline returns the same lines with and without it.
    if (!bA || !bB) return bA == bB;
    if (!a.empty() && a.back() == '\r') a.pop_back();
    if (!b.empty() && b.back() == '\r') b.pop_back();
    if (a == b) continue;
    if (sNormaliseNegativeZero(CString(a)) != sNormaliseNegativeZero(CString(b))) return false;
  }
}

// Order does not matter, since each key of the first file is looked up in the second without
// regard to case, and the first match counts. The equal sizes checked beforehand reveal a surplus
// key in the second file. Two sections without entries do not differ.
bool CRTestRun::bSectionDiffers(const CString& sFile1, const CString& sFile2, const CString& sSection) {
  std::vector<std::pair<CString, CString>> first;
  std::vector<std::pair<CString, CString>> second;
  bGetIniValues(sSection, first, sFile1);
  bGetIniValues(sSection, second, sFile2);
  if (first.size() != second.size()) return true;
  for (const auto& [sKey, sValue] : first) {
    const CString a = sValue.Left(kIniValueChars - 1);
    bool bFound = false;
    for (const auto& [sKey2, sValue2] : second) {
      if (sKey.CompareNoCase(sKey2) != 0) continue;
      bFound = true;
      if (!bSameIniValues(a, sValue2.Left(kIniValueChars - 1))) return true;
      break;
    }
    if (!bFound) return true;
  }
  return false;
}

bool CRTestRun::bWriteXml(const CString& sPath, CString* pReason) const {
  CString s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Result>\n";
  // Texts go in unchanged, as the readers of this file have always had them.
  for (int i = 0; i < m_asErrors.GetSize(); ++i)
    s += CString::Formatted("<%s>%s</%s>\n", "FailedTest", m_asErrors[i].c_str(), "FailedTest");
  s += CString::Formatted("<%s>%d</%s>\n", "ProjectsTested", s_nProjectCount, "ProjectsTested");
  s += CString::Formatted("<%s>%s</%s>\n", "RunningTime", s_sRunningTime.c_str(), "RunningTime");
  s += "</Result>\n";
  return bWriteText(sPath, s, pReason);
}

// All three refusals come before any flag, name or counter is changed, so their early returns have
// nothing to put back. Whatever is changed after them must be undone at the end of the method,
// because an outer script goes on with the same runner and host.
void CRTestRun::vRunScript(const CString& sPath) {
  const CRTestTimer timer(m_host);
  const std::string key = ScriptKey(sPath);
  if (std::find(m_running.begin(), m_running.end(), key) != m_running.end()) {
    vAddError(sPath + " is already running (the scripts name each other in a circle): it is not run again");
    return;
  }
  if (m_nDepth >= kMaxScriptDepth) {
    vAddError(CString::Formatted("Scripts nested deeper than %d: %s is not run", kMaxScriptDepth, sPath.c_str()));
    return;
  }
  // The depth limit alone does not bound the work, as a script may run again once it has finished:
  // ten scripts that each name ten others, which name ten more, already make 10 + 100 + 1000 =
  // 1110 runs.
  if (m_nScriptRuns >= kMaxScriptRuns) {
    // Said once: the scripts that would follow are refused in silence.
    if (!m_bRunsCapped)
      vAddError(CString::Formatted("More than %d scripts in one run: %s and the scripts after it are not run",
                                   kMaxScriptRuns, sPath.c_str()));
    m_bRunsCapped = true;
    return;
  }
  // This counter is not taken back at the end, unlike the depth: it covers all scripts that this
  // runner has ever started.
  ++m_nScriptRuns;
  ++m_nDepth;
  m_running.push_back(key);
  // The old values are kept rather than assumed to be 0, because a nested script finds the flags
  // as its outer script set them and must leave them that way.
  const int nFlag41 = m_host.nGetTestFlag(kTestFlagRunning);
  const int nFlag42 = m_host.nGetTestFlag(kTestFlagDesignMessages);
  m_host.vSetTestFlag(kTestFlagRunning, 1);
  m_host.vSetTestFlag(kTestFlagDesignMessages, 0);
  const CString sOuterName = m_sScriptName;
  m_sTestFolder = m_host.sGetTestFolder();
  m_sScriptName = sFileNameOf(sPath);

  const CString sFile = sNative(sPath);
  CRScript script;
  script.sPath = sPath;
  script.nUpdate = nGetIniInt("Instructions", "Update", -1, sFile);
  script.sCommand = sIni(sFile, "Instructions", "Command", "", kCommandChars);
  if (!bExists(sPath)) vAddError("Could not open " + sPath);
  // A command takes precedence: "TestPrint" is read only when there is none. The command is put in
  // lower case because later comparisons are exact.
  if (!script.sCommand.IsEmpty()) {
    script.sCommand.MakeLower();
    script.asFiles = NumberedFiles(sFile, "Files");
    script.sDirectory = sIni(sFile, "Files", "Directory", "", kDirectoryChars);
    vRunCommand(script, script.sCommand);
  } else {
    std::vector<int> items;
    CStringArray pieces;
    vTokenize(sIni(sFile, "Instructions", "TestPrint", "", kCommandChars), ',', pieces, TRUE);
    // A list such as "5,27" gives the trace items 5 and 27 in that order; a piece that is no
    // number becomes item 0.
    for (int i = 0; i < pieces.GetSize(); ++i) items.push_back(std::atoi(pieces[i]));
    if (!items.empty()) {
      script.asFiles = NumberedFiles(sFile, "Files");
      vPrintTrace(script, items);
    }
  }
  m_host.vSetTestFlag(kTestFlagDesignMessages, nFlag42);
  m_host.vSetTestFlag(kTestFlagRunning, nFlag41);
  // The outermost script has no outer name and keeps its own, so an error added after it still has
  // a name in front.
  m_sScriptName = sOuterName.IsEmpty() ? m_sScriptName : sOuterName;
  m_running.pop_back();
  --m_nDepth;
}

void CRTestRun::vRunMacroFolder(const CString& sFolder) {
  const CRTestTimer timer(m_host);
  const int nFlag41 = m_host.nGetTestFlag(kTestFlagRunning);
  m_host.vSetTestFlag(kTestFlagRunning, 1);
  m_sScriptName = sFileNameOf(sFolder);
  CRScript script;
  script.sPath = sFolder;
  script.sDirectory = sNative(sFolder);
  // The error does not end the method; the search that follows simply finds no macros in a folder
  // that is not there.
  if (!fs::is_directory(script.sDirectory.str())) vAddError("Could not open " + sFolder);
  vMacroFiles(script);
  m_host.vSetTestFlag(kTestFlagRunning, nFlag41);
}

void CRTestRun::vRunDesignTest(const CString& sFile) {
  const CRTestTimer timer(m_host);
  m_sTestFolder = m_host.sGetTestFolder();
  m_sScriptName = sFileNameOf(sFile);
  std::vector<char> names(1024, '\0');
  nGetIniString(nullptr, nullptr, "", names.data(), static_cast<int>(names.size()), sNative(sFile));
  // The names lie one after another, each closed by a zero, with an empty name as the end:
  // "a.vgp", zero, "b.vgp", zero, zero gives two rounds. Each name is both a section of the file
  // and a project path, and vDesignCases turns the joined path back into the section.
  for (const char* p = names.data(); *p; p += std::strlen(p) + 1) {
    const CString sProject = sJoinTestPath(m_sTestFolder, p);
    ++s_nProjectCount;
    CVogDoc* pDoc = m_host.pOpenProject(sProject);
    if (!pDoc) {
      vAddError("Could not open " + sProject);
      continue;
    }
    vDesignCases(*pDoc, sFile, sProject);
    m_host.vCloseProject(pDoc);
  }
}

void CRTestRun::vRunTestOnDocument(CVogDoc& doc, const CString& sTest) {
  // The tests that look at the views or change the project's trusses as a
  // whole are not timed.
  static const char* const kUntimed[] = {"bracing", "section", "autoframe", "opening"};
  const bool bTimed = std::none_of(std::begin(kUntimed), std::end(kUntimed), [&](const char* p) { return sTest == p; });
  std::optional<CRTestTimer> timer;
  // The timer sits in an optional outside the condition so that it lives until the method returns;
  // declared inside the if, it would stop before the test began.
  if (bTimed) timer.emplace(m_host);
  m_sScriptName = doc.sGetProjectName();
  vTestDocument(doc, sTest, doc.GetPathName());
}

// Test names are compared exactly, in lower case, and an unknown name does nothing. A new project
// test needs its name here and in the list of vRunCommand, or scripts cannot reach it.
void CRTestRun::vTestDocument(CVogDoc& doc, const CString& sTest, const CString& sProject) {
  if (sTest == "macro") return vMacroTest(doc);
  if (sTest == "ply") return vPlyTest(doc);
  if (sTest == "bracing") return vBracingTest(doc, sProject);
  if (sTest == "section") return vSectionTest(doc, sProject);
  if (sTest == "autoframe") return vAutoframeTest(doc);
  if (sTest == "opening") return vOpeningTest(doc, sProject);
  if (sTest == "geo_vog") return vPointSectionTest(doc, "geo", "Geo_VOG", sProject);
  if (sTest == "loadarea") return vPointSectionTest(doc, "txt", "Hoist", sProject);
  if (sTest == "chamfer") return vExchangeSectionTest(doc, "chf", "Chamfer", false);
  if (sTest == "loadline") return vExchangeSectionTest(doc, "ldl", "Hoist", false);
  // Two independent checks: the trace of the time cases against the ".tc" file, then the sections
  // of each truss. A difference in the first does not skip the second, so one project can report
  // both.
  if (sTest == "timecase") {
    if (!bTraceMatches(doc, 40, sWithoutExtension(sGetProjectTraceFile(doc)) + "." + sReferenceExtension(40)))
      vAddError("Set of timecases differs in " + sProject);
    return vExchangeSectionTest(doc, "ldl", "TimeCase", true);
  }
}

namespace {

// The per-project test file: the project's folder, its name, the extension.
CString sProjectTestFile(const CVogDoc& doc, const char* pszExtension) {
  return sJoinTestPath(doc.sGetProjectDir(), doc.sGetProjectName() + "." + pszExtension);
}

// The values of a section of an INI file, in file order.
std::vector<std::pair<CString, CString>> SectionValues(const CString& sFile, const char* pszSection) {
  std::vector<std::pair<CString, CString>> values;
  bGetIniValues(pszSection, values, sNative(sFile));
  for (auto& [sKey, sValue] : values) sValue = sValue.Left(kIniValueChars - 1);
  return values;
}

CStringArray SplitAtCommas(const CString& sValue) {
  CStringArray pieces;
  vSplitString(sValue, ",", pieces);
  CStringArray kept;
  // The loop takes copies because Trim changes the text. "A1, ,B2" gives "A1" and "B2"; empty
  // pieces are dropped.
  for (CString s : pieces) {
    s.Trim();
    if (!s.IsEmpty()) kept.Add(s);
  }
  return kept;
}

}  // namespace

bool CRTestRun::bTraceMatches(CVogDoc& doc, int nItem, const CString& sReference) {
  const CString sResult = sGetProjectTraceFile(doc);
  // The comparison runs only after a successful trace, so a refused item cannot be judged by
  // whatever the file held before.
  return bTraceObjects(doc, nItem, kLogTargetFile, sResult) && bCompareFiles(sResult, sReference);
}

void CRTestRun::vPlyTest(CVogDoc& doc) {
  const CString sFile = sProjectTestFile(doc, "ply");
  const CObArray* pTrusses = doc.pGetTrussAr();
  for (const auto& [sKey, sValue] : SectionValues(sFile, "List")) {
    if (sValue.IsEmpty() || !pTrusses || !doc.m_pSelection) continue;
    CObArray chosen;
    for (const CString& sVariant : SplitAtCommas(sValue)) vGetTrussesByVariant(*pTrusses, sVariant, chosen);
    doc.m_pSelection->RemoveAll();
    for (CObject* p : chosen) doc.m_pSelection->Add(p);
    // The key names the reference, which lies in the same folder as the result. It must differ
    // from the project's file name: the trace is written to the project's own ".uts" and would
    // replace a reference of that name before the comparison.
    const bool bSame = bTraceMatches(doc, 35, sJoinTestPath(doc.sGetProjectDir(), sKey + ".uts"));
    doc.m_pSelection->RemoveAll();
    if (!bSame) vAddError("Differs for " + sKey + " in " + doc.sGetProjectName());
  }
}

void CRTestRun::vBracingTest(CVogDoc& doc, const CString& sProject) {
  CObArray trusses;
  const CRLayers* pLayers = doc.pGetLayers();
  const int nCurrent = m_host.nGetCurrentLayer();
  if (const CObArray* pAll = doc.pGetTrussAr())
    for (CObject* p : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(p);
          t && t->bHasDesignStatus() && (!pLayers || pLayers->bIsVisible(t->nGetLayer(), nCurrent)))
        trusses.Add(t);
  // With no visible truss that has a design status the test ends here without an error, and before
  // the existing braces are deleted.
  if (trusses.IsEmpty()) return;
  CObArray braces;
  // The list is copied so that the deletion does not walk the project's own list while braces
  // leave it. The old braces go before new ones are generated, so the trace shows the result of
  // this generation.
  if (const CObArray* pBraces = doc.pGetBraceAr()) braces.Append(*pBraces);
  doc.vDeleteObjects(braces);
  vGenerateBracing(&doc, trusses);
  doc.vRecalc(kRecalcBracing);
  if (!bTraceMatches(doc, 25, sWithoutExtension(sGetProjectTraceFile(doc)) + "." + sReferenceExtension(25)))
    vAddError("Error in " + sProject);
}

void CRTestRun::vOpeningTest(CVogDoc& doc, const CString& sProject) {
  const CString sFile = sProjectTestFile(doc, "op");
  const CStringArray entries = NumberedValues(sFile, "Opening", "Open%d", kOpeningChars);
  if (entries.IsEmpty()) {
    vAddError("No openings in: " + sFile);
    return;
  }
  doc.vAddUndo(0);
  for (const CString& sEntry : entries) {
    CStringArray fields;
    vSplitString(sEntry, ",", fields);
    // An entry is "x1,y1,x2,y2", two opposite corners of the opening. A shorter one is reported
    // and the remaining entries are still built, so the trace at the end covers the openings that
    // could be made.
    if (fields.GetSize() < 4) {
      vAddError("Could not create opening: " + sEntry);
      continue;
    }
    const CGPoint a(atof(fields[0].c_str()), atof(fields[1].c_str()), 0);
    const CGPoint b(atof(fields[2].c_str()), atof(fields[3].c_str()), 0);
    // The opening lies square to the lowest roof surface under the line's middle.
    double dAngle = 0;
    if (const CRRoofSurface* pSurface = pGetLowestSurfaceAt(doc, (a + b) * 0.5)) {
      CGPoint start, end;
      pSurface->vGetBaseStart(start);
      // Without a surface, or with one whose base has no end, the angle stays 0 and the opening
      // lies along the axes.
      if (pSurface->bGetBaseEnd(end)) dAngle = std::atan2(end.y - start.y, end.x - start.x) * 180.0 / M_PI;
    }
    const double dRad = dAngle * M_PI / 180.0;
    const CGPoint along(std::cos(dRad), std::sin(dRad), 0);
    const CGPoint across(-along.y, along.x, 0);
    const CGPoint d = b - a;
    auto* pOpening = new CROpening(&doc, a, dAngle);
    // The diagonal is projected on the two directions of the opening. From (0,0) to (3,4) at 0
    // degrees the length is 3 and the width 4; at 90 degrees along is (0,1) and across (-1,0),
    // which gives 4 and -3. The signs are kept, as they tell to which side of the first corner the
    // opening extends.
    pOpening->vSetLength(d.x * along.x + d.y * along.y);
    pOpening->vSetWidth(d.x * across.x + d.y * across.y);
    pOpening->vBuildOutline();
    pOpening->vAdd(&doc);
    doc.vRecalc(kRecalcLoads);
  }
  if (!bTraceMatches(doc, 27, sWithoutExtension(sGetProjectTraceFile(doc)) + "." + sReferenceExtension(27)))
    vAddError("Error in " + sProject);
}

// Each line of the list is "index,x,y,mode": the macro at that index is placed at the point and
// the trusses are traced. Mode 1, or no mode, removes its trusses again; mode 2 keeps them and
// chains the next line to this macro; any other mode just keeps them.
void CRTestRun::vMacroTest(CVogDoc& doc) {
  const CString sFile = sProjectTestFile(doc, "mac");
  const CString sNativeFile = sNative(sFile);
  CObArray macros;
  if (CRMacroManager* pManager = pGetMacroManager()) pManager->vGetTrussMacros(&doc, kRegressionMacroList, 0, macros);
  doc.vAddUndo(0);
  // A missing key gives -1, the same value that the end of the test sets. These presets outlive
  // this document, so they must be taken back there or later tests would get the answers of this
  // one.
  vSetAdjustPreset(nGetIniInt("Defaults", "Adjust", -1, sNativeFile));
  vPresetSupportChoice(nGetIniInt("Defaults", "OuterSupport", -1, sNativeFile));
  const std::vector<std::pair<CString, CString>> lines = SectionValues(sFile, "List");
  const auto pLine = [&lines](const CString& sKey) -> const CString* {
    for (const auto& [k, v] : lines)
      if (k.CompareNoCase(sKey) == 0) return &v;
    return nullptr;
  };
  // The macro of the line before and whether that line asked to chain to it.
  CRTrussMacroBas* pPrevious = nullptr;
  bool bChainNext = false;
  for (int n = 1;; ++n) {
    const CString sKey = CString::Formatted("Macro%d", n);
    const CString* pValue = pLine(sKey);
    if (!pValue) break;
    CStringArray fields;
    vSplitString(pValue->Left(kListValueChars - 1), ",", fields);
    // Taken before the two variables are overwritten for the current line. After "3,0,0,2" the
    // line "4,1000,0" is placed with macro 3 as its partner. A line that is too short or has a bad
    // index leaves pPrevious null, so the line after it is placed unchained.
    CRTrussMacroBas* pChainTo = bChainNext ? pPrevious : nullptr;
    pPrevious = nullptr;
    bChainNext = fields.GetSize() >= 4 && atoi(fields[3].c_str()) == 2;
    if (fields.GetSize() < 3) continue;
    const int nIndex = atoi(fields[0].c_str());
    if (nIndex < 0 || nIndex >= macros.GetSize()) continue;
    const bool bRemoveAfter = fields.GetSize() < 4 || atoi(fields[3].c_str()) == 1;
    auto* pMacro = static_cast<CRTrussMacroBas*>(macros[nIndex]);
    pPrevious = pMacro;
    const CGPoint pnt(atof(fields[1].c_str()), atof(fields[2].c_str()), 0);
    if (pMacro->nPlaceAtNoFit(pnt, pChainTo) <= 0) {
      vAddError("Not a successful macro in " + doc.sGetProjectName() + ", " + sKey);
      continue;
    }
    CObArray made;
    pMacro->vGetCreatedTrusses(made);
    if (doc.nGetCommonShort(kCommonShortMatchNewTrusses) != 0 && pMacro->m_bFitToLinks) {
      for (CObject* o : made)
        if (auto* t = dynamic_cast<CRTruss*>(o)) t->vFitToLinks(&doc);
      CObArray all;
      if (const CObArray* pAll = doc.pGetTrussAr()) all.Append(*pAll);
      vApplyTrussMatching(doc, made, all);
    }
    // The files of the new trusses are deleted before their data and design status are read again,
    // so that leftovers of an earlier run with the same names do not get into the trace.
    vDeleteTrussFiles(doc, made);
    for (CObject* o : made)
      if (auto* t = dynamic_cast<CRTruss*>(o)) {
        t->vReadKbi(&doc, false, 0);
        t->iReadDesignStatus(&doc);
      }
    doc.vRecalc(kRecalcLoads);
    if (!bTraceMatches(doc, 27, sJoinTestPath(doc.sGetProjectDir(), sKey + ".uts")))
      vAddError("Error in " + doc.sGetProjectName() + ", " + sKey);
    if (bRemoveAfter) {
      // The trusses of the line go again, newest first, so the next line
      // starts from the stored project.
      const CObArray* pAll = doc.pGetTrussAr();
      for (int i = made.GetSize() - 1; i >= 0; --i)
        if (auto* t = dynamic_cast<CRObject*>(made[i]); t && pAll && pAll->Find(t) >= 0) t->nDelete(&doc);
      doc.vRecalc(kRecalcLoads);
      vRefreshDocViews(&doc);
    }
  }
  // The macros belong to this method. They are freed after the last line and not one by one,
  // because a later line may use the same index again or chain to the macro before it.
  for (CObject* p : macros) delete p;
  vSetAdjustPreset(-1);
  vClearSupportChoice();
}

std::vector<CRTruss*> CRTestRun::TrussesAtPoints(CVogDoc& doc, const char* pszExtension, const CString& sProject) {
  std::vector<CRTruss*> found;
  const CStringArray points = NumberedValues(sProjectTestFile(doc, pszExtension), "List", "Truss%d", kListValueChars);
  // Without points there is nothing to test: no view is asked for and no error is added.
  if (points.IsEmpty()) return found;
  auto* pViews = TRService<CRTestViewServices>::Get();
  CRPntBuffer* pBuffer = pViews ? pViews->pRedrawPlanView(doc) : nullptr;
  if (!pBuffer) {
    vAddError("No plan view shows " + sProject);
    return found;
  }
  // The buffer's kinds are cleared and the view goes back to the program
  // however the lookup ends.
  struct CRPlanViewRelease {
    CRTestViewServices& views;
    CRPntBuffer& buffer;
    ~CRPlanViewRelease() {
      buffer.vClearKinds();
      views.vReleasePlanView();
    }
  } release{*pViews, *pBuffer};
  pBuffer->vClearKinds();
  // Restricting the buffer to trusses keeps a wall or text at the same point from being found
  // instead. The class code and the cast below check the result once more before it is used as a
  // truss.
  pBuffer->vAddKind(kRegressionTrussKind);
  for (const CString& sPoint : points) {
    CStringArray fields;
    vSplitString(sPoint, ",", fields);
    const double x = fields.GetSize() > 0 ? atof(fields[0].c_str()) : 0.0;
    const double y = fields.GetSize() > 1 ? atof(fields[1].c_str()) : 0.0;
    CRObject* pObject = nullptr;
    short nCode = 0;
    CRTruss* pTruss = nullptr;
    if (pBuffer->bFindObjAt(CGPoint(x, y, 0), pObject, nCode) && nCode == kClassTruss)
      pTruss = dynamic_cast<CRTruss*>(pObject);
    if (pTruss)
      found.push_back(pTruss);
    else
      vAddError(CString::Formatted("Truss not found at %.2f, %.2f in %s.", x, y, sProject.c_str()));
  }
  return found;
}

void CRTestRun::vSectionTest(CVogDoc& doc, const CString& sProject) {
  int i = 0;
  for (CRTruss* pTruss : TrussesAtPoints(doc, "sec", sProject)) {
    // The number counts the trusses that were found, in the order of their points; a point without
    // a truss has been reported already and takes no number.
    ++i;
    const CString sName = CString::Formatted("truss%d", i);
    bool bSame = false;
    if (doc.m_pSelection) {
      doc.m_pSelection->RemoveAll();
      doc.m_pSelection->Add(pTruss);
      bSame = bTraceMatches(doc, 39, sJoinTestPath(doc.sGetProjectDir(), sName + ".uts"));
      doc.m_pSelection->RemoveAll();
    }
    if (!bSame) vAddError("Error in " + doc.sGetProjectName() + ", " + sName);
  }
}

void CRTestRun::vPointSectionTest(CVogDoc& doc, const char* pszExtension, const char* pszSection,
                                  const CString& sProject) {
  for (CRTruss* pTruss : TrussesAtPoints(doc, pszExtension, sProject)) {
    // The exchange comes before the comparison, so the section compared is the one this run
    // produced. The reference lies beside the exchange file and has the same name with the
    // extension ".org".
    vExchangeKbi(*pTruss, &doc, true, 0, false);
    const CString sKbi = sNative(pTruss->sGetKbiPath(&doc));
    if (bSectionDiffers(sKbi, sWithoutExtension(sKbi) + ".org", pszSection))
      vAddError(CString("[") + pszSection + "] differs for " + pTruss->sGetDesignName() + " in " +
                doc.sGetProjectName());
  }
}

void CRTestRun::vAutoframeTest(CVogDoc& doc) {
  auto* pFraming = TRService<CRTestFramingServices>::Get();
  if (!pFraming) {
    vAddError("The autoframe test cannot run on " + doc.GetPathName() + ": automatic framing is not installed");
    return;
  }
  // Set only after the check for the framing service, so the early return above leaves no preset
  // behind. Both are taken back at the end, as in the macro test.
  vSetAdjustPreset(kAutoframeAdjust);
  vPresetSupportChoice(kAutoframeSupport);
  if (doc.m_pSelection) doc.m_pSelection->RemoveAll();
  pFraming->vPlaceTrussesInAreas(doc);
  // The name is fixed, so projects in the same folder share one reference; each project for this
  // test needs a folder of its own.
  const CString sReference = sJoinTestPath(doc.sGetProjectDir(), "autoframe.uts");
  if (!bTraceMatches(doc, 27, sReference)) vAddError("Does not match " + sReference);
  vSetAdjustPreset(-1);
  vClearSupportChoice();
}

void CRTestRun::vDesignCases(CVogDoc& doc, const CString& sFile, const CString& sProject) {
  // The section is the project path without the test folder, lower-cased.
  CString sSection = sProject;
  sSection.MakeLower();
  CString sFolder = sJoinTestPath(m_sTestFolder, "");
  sFolder.MakeLower();
  // With the folder "/tests/" the project "/tests/Jobs/A.vgp" becomes the section "jobs/a.vgp".
  // Both texts are in lower case by now, so spelling does not matter, and the separator at the end
  // keeps a neighbour such as "/tests2/" from matching.
  if (!sFolder.IsEmpty() && sSection.str().starts_with(sFolder.str())) sSection = sSection.Mid(sFolder.GetLength());
  const CString sDesignIni = sNative(sFile);
  const int nCount = nGetIniInt(sSection, "Count", 0, sDesignIni);
  if (nCount <= 0) return;
  if (!m_host.bKeepsLinks()) doc.vRecalc(kRecalcAfterUndo);
  const CObArray* pAll = doc.pGetAllTrusses();
  for (int i = 1; i <= nCount; ++i) {
    const CString sSelected = sIni(sDesignIni, sSection, CString::Formatted("Selected_%d", i), "", kDesignValueChars);
    const CString sExpected = sIni(sDesignIni, sSection, CString::Formatted("Design_%d", i), "", kDesignValueChars);
    CObArray chosen;
    if (pAll) {
      const CStringArray variants = SplitAtCommas(sSelected);
      // An empty selection stands for all trusses of the project. A name that matches nothing is
      // not reported by itself; it shows when the request text differs from the expected one.
      if (variants.IsEmpty()) chosen.Append(*pAll);
      for (const CString& sVariant : variants) vGetTrussesByVariant(*pAll, sVariant, chosen);
    }
    std::vector<CRTruss*> trusses;
    for (CObject* o : chosen)
      if (auto* t = dynamic_cast<CRTruss*>(o)) trusses.push_back(t);
    CStringArray order;
    CStringArray repeat;
    vGetRequestOrder(&doc, trusses, order, repeat);
    if (sMakeDesignRequestText(order, repeat) != sExpected)
      vAddError(CString::Formatted("Error in %s : %d", sSection.c_str(), i));
  }
}

void CRTestRun::vExchangeSectionTest(CVogDoc& doc, const char* pszExtension, const char* pszSection, bool bTimeCases) {
  const CString sFile = sProjectTestFile(doc, pszExtension);
  const CObArray* pTrusses = doc.pGetTrussAr();
  for (const auto& [sKey, sValue] : SectionValues(sFile, "List")) {
    for (const CString& sVariant : SplitAtCommas(sValue)) {
      CRTruss* pTruss = pTrusses ? pFindTrussByVariant(*pTrusses, sVariant) : nullptr;
      if (!pTruss) {
        vAddError("No truss named " + sVariant);
        continue;
      }
      vExchangeKbi(*pTruss, &doc, true, 0, false);
      const CString sKbi = sNative(pTruss->sGetKbiPath(&doc));
      const CString sReference = sWithoutExtension(sKbi) + ".org";
      if (bSectionDiffers(sKbi, sReference, pszSection)) {
        vAddError(CString("[") + pszSection + "] differs for " + sVariant + " in " + doc.sGetProjectName());
        // Once the main section differs, its time cases are not compared, so the truss gives one
        // error instead of a chain of them.
        continue;
      }
      if (!bTimeCases) continue;
      // Every time case the section names is compared as well; the first
      // that differs is reported.
      for (const auto& [sCaseKey, sCase] : SectionValues(sKbi, pszSection)) {
        if (sCaseKey.CompareNoCase("TC_No") == 0) continue;
        const int n = atoi(sCase.c_str());
        // An entry of -1 names no section and is passed over; an entry of 3 leads to the section
        // "TC_3".
        if (n == -1) continue;
        const CString sCaseSection = CString::Formatted("TC_%d", n);
        if (bSectionDiffers(sKbi, sReference, sCaseSection)) {
          vAddError(sCaseSection + " differs for " + sKbi);
          break;
        }
      }
    }
  }
}

void CRTestRun::vRunCommand(const CRScript& script, const CString& sCommand) {
  static const char* const kProjectTests[] = {"macro",    "ply",     "bracing", "section", "autoframe", "loadline",
                                              "timecase", "opening", "geo_vog", "chamfer", "loadarea"};
  if (sCommand == "export") return vExport(script);
  if (sCommand == "macrofile") return vMacroFiles(script);
  if (sCommand == "recursion") {
    const CStringArray scripts = NumberedFiles(sNative(script.sPath), "Recursion");
    // Paths are joined to the test folder, not to the folder of the script that names them. The
    // test on the cap ends the loop once the limit has been reported, as every further call would
    // be refused anyway.
    for (int i = 0; i < scripts.GetSize() && !m_bRunsCapped; ++i) vRunScript(sJoinTestPath(m_sTestFolder, scripts[i]));
    return;
  }
  // The chamfer warning is off for the geometry test and as the script says
  // for the chamfer test; on again afterwards.
  const bool bGeometry = sCommand == "geo_vog";
  const bool bChamfer = sCommand == "chamfer";
  if (bGeometry) m_host.vSetChamferWarnings(false);
  if (bChamfer) m_host.vSetChamferWarnings(nGetIniInt("Defaults", "Chamfer", 1, sNative(script.sPath)) != 0);
  for (const char* psz : kProjectTests)
    if (sCommand == psz) vProjectLoop(script, sCommand);
  // Nothing between switching the warnings and this line returns early. A new return in between
  // would leave them off for the commands that follow.
  if (bGeometry || bChamfer) m_host.vSetChamferWarnings(true);
}

void CRTestRun::vProjectLoop(const CRScript& script, const CString& sTest) {
  for (int i = 0; i < script.asFiles.GetSize(); ++i) {
    // Entries of a script end with the dot, as in "jobs/house.", so that "vgp", "uts" and the
    // extension of a reference can be added directly.
    const CString sBase = sJoinTestPath(m_sTestFolder, script.asFiles[i]);
    const CString sProject = sBase + "vgp";
    // The old result goes before the project is opened, so a project that fails to load leaves no
    // result that looks current.
    vRemoveFile(sBase + "uts");
    ++s_nProjectCount;
    CVogDoc* pDoc = m_host.pOpenProject(sProject);
    if (!pDoc) {
      vAddError("Could not open " + sProject);
      continue;
    }
    vTestDocument(*pDoc, sTest, sProject);
    m_host.vCloseProject(pDoc);
  }
}

void CRTestRun::vPrintTrace(const CRScript& script, const std::vector<int>& items) {
  for (int i = 0; i < script.asFiles.GetSize(); ++i) {
    const CString sBase = sJoinTestPath(m_sTestFolder, script.asFiles[i]);
    const CString sProject = sBase + "vgp";
    const CString sResult = sBase + "uts";
    vRemoveFile(sResult);
    ++s_nProjectCount;
    CVogDoc* pDoc = m_host.pOpenProject(sProject);
    if (!pDoc) {
      vAddError("Could not open " + sProject);
      continue;
    }
    if (script.nUpdate != -1) pDoc->vRecalc(script.nUpdate);
    bool bFailed = false;
    for (int nItem : items) {
      if (!bTraceObjects(*pDoc, nItem, kLogTargetFile, sResult)) {
        vAddError(
            CString::Formatted("Trace item %d of %s cannot be written by this program yet", nItem, sProject.c_str()));
        bFailed = true;
        continue;
      }
      // All items share one result file, so each is compared straight after it is written; the
      // file left at the end comes from the last item that could be traced. However many items
      // fail, the project gets one closing error.
      if (!bCompareFiles(sResult, sBase + sReferenceExtension(nItem))) bFailed = true;
    }
    if (bFailed) vAddError("Error in " + sProject);
    m_host.vCloseProject(pDoc);
  }
}

void CRTestRun::vExport(const CRScript& script) {
  // Joined to an empty path, the test folder itself would come back, and every project below it
  // would be exported.
  if (script.sDirectory.IsEmpty()) return;
  const CStringArray projects = FilesInTree(sJoinTestPath(m_sTestFolder, script.sDirectory), ".vgp");
  for (int i = 0; i < projects.GetSize(); ++i) {
    const CString sText = sWithoutExtension(projects[i]) + ".vgi";
    vRemoveFile(sText);
    CVogDoc* pDoc = m_host.pOpenProject(projects[i]);
    if (!pDoc) continue;
    try {
      pDoc->vExportMacroText(sText);
    } catch (const CException&) {
      vAddError("Could not write " + sText);
    }
    m_host.vCloseProject(pDoc);
  }
}

void CRTestRun::vMacroFiles(const CRScript& script) {
  CStringArray entries;
  for (int i = 0; i < script.asFiles.GetSize(); ++i) entries.Add(sJoinTestPath(m_sTestFolder, script.asFiles[i]));
  if (!script.sDirectory.IsEmpty()) {
    const CStringArray macros = FilesInTree(sJoinTestPath(m_sTestFolder, script.sDirectory), ".vgt");
    // The extension is taken off and the dot put back, so that files found in the folder have the
    // same form as entries of a script: "/t/a.vgt" becomes "/t/a.".
    for (int i = 0; i < macros.GetSize(); ++i) entries.Add(sWithoutExtension(macros[i]) + ".");
  }
  for (int i = 0; i < entries.GetSize(); ++i) vMacroCase(entries[i]);
}

void CRTestRun::vMacroCase(const CString& sEntry) {
  const CString sMacro = sEntry + "vgt";
  const CString sResult = sEntry + "uts";
  const CString sFailReference = sEntry + sReferenceExtension(43);
  // The reference decides what is expected: if an ".err" file exists the macro should fail, and
  // its error text is compared with that file. A macro that succeeds against expectation, or fails
  // against it, puts the wrong kind of text in the result and so shows up in the same comparison.
  const bool bShouldFail = bExists(sFailReference);
  const CString sReference = bShouldFail ? sFailReference : sEntry + sReferenceExtension(0);
  vRemoveFile(sResult);
  ++s_nProjectCount;
  // Each macro starts on a document of its own, so walls, types or settings of one case cannot
  // reach the next.
  CVogDoc doc;
  CRMacroRunResult result;
  bRunMacroFile(doc, sMacro, false, CGPoint(), result);
  if (result.bOk) {
    try {
      doc.vExportMacroText(sResult);
    } catch (const CException&) {
      vAddError("Could not write " + sResult);
      return;
    }
    // The lines the run skipped or read in part belong to its result: as
    // comments, so the result stays a macro file.
    if (!result.lineNotes.empty()) {
      if (std::FILE* pFile = std::fopen(sNative(sResult).str().c_str(), "ab")) {
        for (const CRMacroError& e : result.lineNotes)
          std::fprintf(pFile, "; line %d: %s\n", e.nLine, e.sReason.c_str());
        std::fclose(pFile);
      }
    }
  } else {
    // The line and the reason, without the folder: the reference is stored elsewhere.
    bWriteText(sResult, result.error.sDescribe(sFileNameOf(sMacro)) + "\n");
  }
  if (!bCompareFiles(sResult, sReference)) vAddError("Error in " + sMacro);
}

// ---------------------------------------------------------------- timer

CRTestTimer::CRTestTimer(CRTestRunHost& host) : m_host(host), m_bInner(g_pStopWatch != nullptr) {
  // A stopwatch that exists already belongs to an outer timer. Nested scripts therefore start
  // none, and their time is part of the whole.
  if (m_bInner) return;
  g_pStopWatch = new CGStopWatch;
  g_pStopWatch->vStart();
}

CRTestTimer::~CRTestTimer() {
  if (m_bInner) return;
  g_pStopWatch->vStop();
  CString sTime;
  g_pStopWatch->vFormat(sTime);
  // The time is stored before the stopwatch is freed; the status text then reports it together
  // with the number of projects counted so far.
  CRTestRun::s_sRunningTime = sTime;
  m_host.vSetStatusText(CString::Formatted("%d projects in %s\n", CRTestRun::s_nProjectCount, sTime.c_str()));
  delete g_pStopWatch;
  // The null pointer is what tells the next timer that it is the outermost; without it the next
  // run would neither be timed nor reported, and would rely on a stopwatch that is gone.
  g_pStopWatch = nullptr;
}

// ---------------------------------------------------------------- batch

bool CRTestBatch::bCollect(const CString& sFolder) {
  // Projects left over from an earlier folder are dropped first, so the list holds one folder tree
  // at a time. The folder is used as given and not joined to the test folder.
  asProjects.RemoveAll();
  asProjects.Append(FilesInTree(sFolder, ".vgp"));
  return asProjects.GetSize() > 0;
}

// Hands the projects out from the front, in the sorted order in which they were collected, and
// removes each one. When none is left the result is false and sPath keeps its value, so callers
// must go by the result.
bool CRTestBatch::bTakeNext(CString& sPath) {
  if (asProjects.GetSize() == 0) return false;
  sPath = asProjects[0];
  asProjects.RemoveAt(0);
  return true;
}
