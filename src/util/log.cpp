#include "util/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "util/log_scope.h"

namespace {

// Logging happens on the user-interface thread; the lock only keeps a stray
// worker-thread line from tearing the shared state.
std::mutex g_mutex;
const CRLogSettings* g_pMainFrameLog = nullptr;
bool g_bCapture = false;
std::vector<std::string> g_arCaptured;

bool bWriteAll(int fd, const std::string& s) {
  size_t nDone = 0;
  while (nDone < s.size()) {
    const ssize_t n = ::write(fd, s.data() + nDone, s.size() - nDone);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    nDone += static_cast<size_t>(n);
  }
  return true;
}

// Opens read-write and takes the exclusive lock without waiting: another holder
// of the file makes the open fail rather than block. -1 on failure.
int nOpenExclusive(const std::string& sPath, int nFlags) {
  const int fd = ::open(sPath.c_str(), O_RDWR | O_CLOEXEC | nFlags, 0666);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void vAppendToFile(const std::string& sPath, const std::string& sLine) {
  int fd = nOpenExclusive(sPath, 0);
  if (fd < 0 && errno == ENOENT) fd = nOpenExclusive(sPath, O_CREAT);
  if (fd < 0) return;  // the line is dropped: logging never reports failures
  if (::lseek(fd, 0, SEEK_END) >= 0) bWriteAll(fd, sLine);
  ::close(fd);
}

}  // namespace

CRLogSettings::~CRLogSettings() {
  std::lock_guard lock(g_mutex);
  if (g_pMainFrameLog == this) g_pMainFrameLog = nullptr;
}

void vSetMainFrameLog(const CRLogSettings* pSettings) {
  std::lock_guard lock(g_mutex);
  g_pMainFrameLog = pSettings;
}

const CRLogSettings* pGetMainFrameLog() {
  std::lock_guard lock(g_mutex);
  return g_pMainFrameLog;
}

bool bResetLogFile(const CString& sPath) {
  const int fd = nOpenExclusive(sPath.str(), O_CREAT);
  if (fd < 0) return false;
  const bool bOk = ::ftruncate(fd, 0) == 0;
  ::close(fd);
  return bOk;
}

void vWriteLog(int nLevel, const CString& sLine) {
  std::lock_guard lock(g_mutex);
  const CRLogSettings* pLog = g_pMainFrameLog;
  if (pLog == nullptr || pLog->m_nLogTarget == kLogTargetOff || pLog->m_nLogLevel < nLevel) return;
  const std::string sText = sLine.str() + '\n';
  switch (pLog->m_nLogTarget) {
    case kLogTargetDebugger:
      std::fputs(sText.c_str(), stderr);
      break;
    case kLogTargetFile:
      if (g_bCapture) {
        g_arCaptured.push_back(sText);
      } else {
        vAppendToFile(pLog->m_sLogFile.str(), sText);
      }
      break;
    default:  // trace window and printer write nothing
      break;
  }
}

CRLogCapture::CRLogCapture(const CString& sPath) : m_sPath(sPath) {
  std::lock_guard lock(g_mutex);
  g_arCaptured.clear();
  g_bCapture = true;
}

CRLogCapture::~CRLogCapture() {
  std::lock_guard lock(g_mutex);
  // Capture ends even when the file cannot be written: nobody is left to write
  // the lines later, and later log lines must reach the log file again.
  g_bCapture = false;
  // Lock first, empty after: a file another program holds is left untouched.
  const int fd = nOpenExclusive(m_sPath.str(), O_CREAT);
  if (fd < 0) return;
  if (::ftruncate(fd, 0) == 0) {
    for (const std::string& sText : g_arCaptured) {
      if (!bWriteAll(fd, sText)) break;
    }
  }
  ::close(fd);
}

CRLogTargetScope::CRLogTargetScope(int nTarget) {
  std::lock_guard lock(g_mutex);
  m_pSettings = g_pMainFrameLog;
  if (!m_pSettings) return;
  m_nOldTarget = m_pSettings->m_nLogTarget;
  // The record belongs to the main frame, which changes it freely; the log
  // only holds it read-only.
  const_cast<CRLogSettings*>(m_pSettings)->m_nLogTarget = nTarget;
}

CRLogTargetScope::~CRLogTargetScope() {
  std::lock_guard lock(g_mutex);
  // A record that went away meanwhile (the frame closed) is not touched.
  if (m_pSettings && g_pMainFrameLog == m_pSettings)
    const_cast<CRLogSettings*>(m_pSettings)->m_nLogTarget = m_nOldTarget;
}
