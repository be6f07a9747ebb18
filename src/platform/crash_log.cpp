#include "platform/crash_log.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/event_history.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// Set at start-up, read by the handler: fixed buffers, no allocation.
char g_szLogPath[4096];
char g_szVersion[64];
long g_nUtcOffset = 0;  // seconds east of UTC at start-up

std::mutex g_installMutex;
int g_nInstalled = 0;
struct sigaction g_previous[kSignalCount];
std::atomic<bool> g_bInHandler{false};
void* g_pAltStack = nullptr;

// A text built without allocation, safe inside the signal handler.
class CEntryText {
 public:
  void vAdd(const char* psz) {
    while (*psz && m_n < sizeof(m_sz) - 1) m_sz[m_n++] = *psz++;
  }
  void vAdd(const char* p, size_t n) {
    for (size_t i = 0; i < n && m_n < sizeof(m_sz) - 1; ++i) m_sz[m_n++] = p[i];
  }
  void vDec(long long n, int nWidth = 0) {
    char digits[24];
    int i = 0;
    const bool bNegative = n < 0;
    unsigned long long u = bNegative ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
      digits[i++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u && i < 22);
    while (i < nWidth) digits[i++] = '0';
    if (bNegative) vAdd("-");
    while (i > 0) vAdd(&digits[--i], 1);
  }
  void vHex(unsigned long long u, int nWidth, bool bUpper) {
    const char* pszDigits = bUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[20];
    int i = 0;
    do {
      digits[i++] = pszDigits[u & 15];
      u >>= 4;
    } while (u && i < 16);
    while (i < nWidth) digits[i++] = '0';
    while (i > 0) vAdd(&digits[--i], 1);
  }
  // "%17p": a pointer right-aligned in 17 characters.
  void vPointer17(const void* p) {
    CEntryText t;
    t.vAdd("0x");
    t.vHex(reinterpret_cast<uintptr_t>(p), 0, false);
    for (size_t i = t.m_n; i < 17; ++i) vAdd(" ");
    vAdd(t.m_sz, t.m_n);
  }
  const char* pszGet() {
    m_sz[m_n] = 0;
    return m_sz;
  }
  size_t nGetLength() const { return m_n; }

 private:
  char m_sz[8192];
  size_t m_n = 0;
};

// "%d/%m/%Y, %H:%M" of the local time, from the offset taken at start-up:
// the calendar conversion is done by hand, as the handler may not take locks.
void vAddTime(CEntryText& t) {
  const long long nSeconds = static_cast<long long>(time(nullptr)) + g_nUtcOffset;
  long long nDays = nSeconds / 86400;
  long long nDay = nSeconds % 86400;
  if (nDay < 0) {
    nDay += 86400;
    --nDays;
  }
  // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
  nDays += 719468;
  const long long nEra = (nDays >= 0 ? nDays : nDays - 146096) / 146097;
  const long long nDoe = nDays - nEra * 146097;
  const long long nYoe = (nDoe - nDoe / 1460 + nDoe / 36'524 - nDoe / 146096) / 365;
  const long long nDoy = nDoe - (365 * nYoe + nYoe / 4 - nYoe / 100);
  const long long nMp = (5 * nDoy + 2) / 153;
  const long long nD = nDoy - (153 * nMp + 2) / 5 + 1;
  const long long nM = nMp < 10 ? nMp + 3 : nMp - 9;
  const long long nY = nYoe + nEra * 400 + (nM <= 2 ? 1 : 0);
  t.vDec(nD, 2);
  t.vAdd("/");
  t.vDec(nM, 2);
  t.vAdd("/");
  t.vDec(nY);
  t.vAdd(", ");
  t.vDec(nDay / 3600, 2);
  t.vAdd(":");
  t.vDec(nDay / 60 % 60, 2);
}

// Opens the log for writing at its end, exclusively; -1 when that fails.
int nOpenLog() {
  if (!g_szLogPath[0]) return -1;
  // A log the user made read-only stays untouched, even for a process that
  // could write it anyway.
  struct stat st {};
  if (stat(g_szLogPath, &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)) return -1;
  const int fd = open(g_szLogPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void vWriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t nWritten = write(fd, p, n);
    if (nWritten <= 0) {
      if (nWritten < 0 && errno == EINTR) continue;
      return;
    }
    p += nWritten;
    n -= static_cast<size_t>(nWritten);
  }
}

void vWriteHistory(int fd) {
  for (const CString& sText : GetEventHistory())
    vWriteAll(fd, sText.c_str(), static_cast<size_t>(sText.GetByteLength()));
}

void vAddRegisters(CEntryText& t, const void* pContext) {
#if defined(__x86_64__)
  const auto* pUc = static_cast<const ucontext_t*>(pContext);
  if (!pUc) return;
  const greg_t* r = pUc->uc_mcontext.gregs;
  struct Reg {
    const char* pszName;
    int nIndex;
  };
  static constexpr Reg kRegs[] = {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX},
                                  {"RSI", REG_RSI}, {"RDI", REG_RDI}, {"RBP", REG_RBP}, {"RSP", REG_RSP},
                                  {"RIP", REG_RIP}, {"FLG", REG_EFL}};
  int n = 0;
  for (const Reg& reg : kRegs) {
    t.vAdd(reg.pszName);
    t.vAdd("=");
    t.vHex(static_cast<unsigned long long>(r[reg.nIndex]), 16, true);
    t.vAdd(++n % 4 == 0 ? "\n" : "  ");
  }
  if (n % 4 != 0) t.vAdd("\n");
#else
  (void)t;
  (void)pContext;
#endif
}

void vCrashHandler(int nSignal, siginfo_t* pInfo, void* pContext) {
  if (!g_bInHandler.exchange(true)) {
    const int fd = nOpenLog();
    if (fd >= 0) {
      CEntryText t;
      vAddTime(t);
      t.vAdd(";   Ver: ");
      t.vAdd(g_szVersion);
      t.vAdd(";   Code: ");
      t.vHex(static_cast<unsigned>(nSignal), 0, false);
      t.vAdd("\nAddress: 0x");
      t.vHex(reinterpret_cast<uintptr_t>(pInfo ? pInfo->si_addr : nullptr), 0, false);
      t.vAdd("\n");
      vAddRegisters(t, pContext);
      vWriteAll(fd, t.pszGet(), t.nGetLength());
      // The return addresses of the stack, innermost first (the library that
      // finds them was loaded at installation).
      void* frames[17];
      const int nFrames = backtrace(frames, 17);
      CEntryText s;
      s.vAdd("Stack:\n");
      for (int i = 0; i < nFrames; ++i) {
        s.vPointer17(frames[i]);
        s.vAdd("\n");
      }
      vWriteAll(fd, s.pszGet(), s.nGetLength());
      vWriteHistory(fd);
      close(fd);
    }
  }
  // The handler before ours takes the signal: put it back and let the signal
  // come again (a fault repeats on return; a raised signal is sent anew).
  for (size_t i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == nSignal) sigaction(nSignal, &g_previous[i], nullptr);
  }
  if (nSignal == SIGABRT || (pInfo && pInfo->si_code <= 0)) raise(nSignal);
}

// Local time formatted as the entries show it, outside a signal handler.
CString sNow() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char sz[64];
  strftime(sz, sizeof(sz), "%d/%m/%Y, %H:%M", &local);
  return CString(sz);
}

}  // namespace

void vInitCrashLog(const CString& sVersion, const CString& sRootFolder) {
  CString sFolder = sRootFolder.IsEmpty() ? sGetIniFolder() : sNativePath(sRootFolder);
  if (!sFolder.IsEmpty() && sFolder.Right(1) != "/") sFolder += "/";
  const CString sPath = sFolder + "zuzudezuv.log";
  std::strncpy(g_szLogPath, sPath.c_str(), sizeof(g_szLogPath) - 1);
  std::strncpy(g_szVersion, sVersion.c_str(), sizeof(g_szVersion) - 1);
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  g_nUtcOffset = local.tm_gmtoff;
}

CString sGetCrashLogPath() { return CString(g_szLogPath); }

void vInstallCrashFilter() {
  std::lock_guard lock(g_installMutex);
  if (g_nInstalled++ > 0) return;
  // Loads the unwinder now: the handler may not load libraries.
  void* frames[2];
  (void)backtrace(frames, 2);
  if (!g_pAltStack) {
    const size_t nSize = 64 * 1024;
    g_pAltStack = new char[nSize];
    stack_t stack{};
    stack.ss_sp = g_pAltStack;
    stack.ss_size = nSize;
    sigaltstack(&stack, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = &vCrashHandler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
}

void vRestoreCrashFilter() {
  std::lock_guard lock(g_installMutex);
  if (g_nInstalled == 0 || --g_nInstalled > 0) return;
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

void vLogException(const CString& sError, const CString& sText) {
  const int fd = nOpenLog();
  if (fd < 0) return;
  CString sEntry = sNow() + ";   Ver: " + CString(g_szVersion) + ";   Exception: " + sError.Left(119) + "\n";
  sEntry += sText;
  vWriteAll(fd, sEntry.c_str(), static_cast<size_t>(sEntry.GetByteLength()));
  vWriteHistory(fd);
  close(fd);
}

CGSysError::CGSysError() : CGSysError(errno) {}

CGSysError::CGSysError(int nError) : m_nError(nError) {
  char sz[256] = "";
  // The GNU strerror_r answers its text, which may not be the buffer.
  const char* pszText = strerror_r(nError, sz, sizeof(sz));
  if (!pszText || !*pszText || std::strncmp(pszText, "Unknown error", 13) == 0)
    m_sText = CString::Formatted("Error %i occurred (no further info)", nError);
  else
    m_sText = CString(pszText);
}

int CGSysError::nMessageBox(const CString& sPrefix, const CString& sSuffix, unsigned nType) const {
  CString sText;
  if (!sPrefix.IsEmpty()) sText = sPrefix + "\n";
  sText += m_sText;
  if (!sSuffix.IsEmpty()) sText += "\n" + sSuffix;
  return nMessageBoxText(sText, nType);
}
