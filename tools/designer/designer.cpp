// tegvald_designer: a stand-in for the truss-design program.
//
//   tegvald_designer [--socket PATH] [--idle-exit SECONDS] [--journal FILE] PROJECT-FOLDER
//
// It listens where the design program listens (the socket "kbwcmd" in this
// user's private folder, or the socket given) and answers each request when it
// has handled it. It reads only exchange files of the project folder it was
// started on, named by valid design names (so no request reaches a path
// outside that folder), and runs nothing. What it answers:
//
// - take one truss (20, 27, and 3 from the truss menu) and take a batch (21,
//   26): each named truss gets an exchange file without a design (status key
//   "0"); answers 0.
// - design (5, 28, and 4 for one truss from the truss menu), and autofit (12,
//   11): each named truss is designed: status
//   key "1", a bottom chord and two top chords, three plates, three joints
//   and two supports, all from the geometry section's length; answers 100 ("saved"), and 110
//   (autofit done) for autofit.
// - the requests of the printouts and the quotation: the job number (9) and
//   the job texts (10) are kept for the run; the truss printout (30), a cut
//   bill (18) and the end of a multi-project cut bill (38) print nothing,
//   since this stand-in cannot print; the production lists (17) are taken
//   over: each design named in their entries (a group "a?b", a valley list
//   "<run|a:3|b>") is checked for its exchange file; the quotation (14) is taken over: the
//   project's "tmp/quote.kbi" is read and its marks and the named trusses'
//   exchange files are checked; the switch of the automatic export (31) is
//   noted. Each answers 0, as nothing is read back from these requests.
// - done (25) and anything else: nothing; answers 0.
//
// With --journal FILE every request and what was done with it is appended to
// FILE, one line each ("<code> <what>").
//
// Only a client of the same user is served.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/design_link.h"
#include "exchange/kbi_names.h"
#include "platform/ini.h"
#include "truss/kbi_file.h"

namespace {

volatile std::sig_atomic_t g_bStop = 0;
void vOnSignal(int) { g_bStop = 1; }

constexpr size_t kMaxRequest = 64 * 1024;

std::string sDefaultFolder() {
  if (const char* p = std::getenv("XDG_RUNTIME_DIR"); p && *p) return std::string(p) + "/tegvald";
  const char* t = std::getenv("TMPDIR");
  std::string s = t && *t ? t : "/tmp";
  if (s.back() != '/') s += '/';
  return s + "tegvald-" + std::to_string(::geteuid());
}

// The folder of the socket: ours and closed to others (made so when missing).
bool bPrivateFolder(const std::string& sFolder) {
  ::mkdir(sFolder.c_str(), 0700);
  struct stat st {};
  return ::lstat(sFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

class CRDesigner {
 public:
  CRDesigner(std::string sProject, std::string sJournal)
      : m_sProject(std::move(sProject)), m_sJournal(std::move(sJournal)) {}

  int nHandle(int nCode, const CString& sText) {
    CStringArray names;
    vSplitDesignRequestText(sText, names);
    switch (nCode) {
      case kKbwReqJobNumber:
        m_sJobNumber = sText;
        vNote(nCode, "job " + sText.str());
        return 0;
      case kKbwReqJobTexts:
        m_sJobTexts = sText;
        vNote(nCode, "job texts " + sText.str());
        return 0;
      case kKbwReqPrintTrusses:
      case kKbwReqCutBill:
      case kKbwReqMultiCutBill:
        vNote(nCode, "printed nothing for job " + m_sJobNumber.str() + ": this stand-in cannot print");
        return 0;
      case kKbwReqQuote:
        vTakeQuote(sText);
        return 0;
      case kKbwReqProduction:
        vTakeProduction(sText);
        return 0;
      case kKbwReqQuoteSwitched:
        vNote(nCode, "automatic quotation export switched");
        return 0;
      case kKbwReqSendTruss:
      case kKbwReqTakeTruss:
      case kKbwReqTakeTrussVariant:
      case kKbwReqTakeBatch:
      case kKbwReqTakeBatchVariant:
        for (int i = 0; i < names.GetSize(); ++i) vTake(names[i]);
        return 0;
      case kKbwReqDesignTruss:
      case kKbwReqDesign:
      case kKbwReqDesignVariant:
      case kKbwReqAutofit:
      case kKbwReqAutofitVariant:
        for (int i = 0; i < names.GetSize(); ++i) vDesign(names[i]);
        return nCode == kKbwReqAutofit || nCode == kKbwReqAutofitVariant ? kKbwNoteAutofitDone : kKbwNoteSave;
      default:
        return 0;
    }
  }

 private:
  void vNote(int nCode, const std::string& sWhat) {
    if (m_sJournal.empty()) return;
    if (FILE* f = std::fopen(m_sJournal.c_str(), "a")) {
      std::fprintf(f, "%d %s\n", nCode, sWhat.c_str());
      std::fclose(f);
    }
  }

  // The quotation: the quote file of the project and the exchange files of
  // the names (the last may be the currency sign that brings the pieces).
  void vTakeQuote(const CString& sText) {
    const CString sQuote(m_sProject + "/tmp/quote.kbi");
    if (::access(sQuote.c_str(), R_OK) != 0) {
      vNote(kKbwReqQuote, "no quote: " + sQuote.str() + " is missing");
      return;
    }
    const int nMarks = nGetIniInt("Quote", "Count", -1, sQuote.c_str());
    std::string sWhat = "quote of " + std::to_string(nMarks) + " marks";
    int nFrom = 0;
    const std::string text = sText.str();
    while (nFrom <= static_cast<int>(text.size())) {
      size_t nBar = text.find('|', static_cast<size_t>(nFrom));
      if (nBar == std::string::npos) nBar = text.size();
      const CString sName(text.substr(static_cast<size_t>(nFrom), nBar - static_cast<size_t>(nFrom)));
      if (sName == "\xC2\xA4")
        sWhat += ", with the separate pieces";
      else if (!sName.IsEmpty()) {
        const CString p = sPath(sName);
        sWhat += ", " + sName.str() + (!p.IsEmpty() && ::access(p.c_str(), F_OK) == 0 ? "" : " (no exchange file)");
      }
      nFrom = static_cast<int>(nBar) + 1;
    }
    vNote(kKbwReqQuote, sWhat);
  }

  // The production lists: the option word (and a value with bit 0x100), then
  // the entries; every design they name is looked up.
  void vTakeProduction(const CString& sText) {
    std::vector<std::string> fields;
    const std::string& s = sText.str();
    for (size_t a = 0;;) {
      const size_t b = s.find('|', a);
      fields.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    const long nOptions = fields.empty() ? 0 : std::strtol(fields[0].c_str(), nullptr, 10);
    size_t nFirst = (nOptions & 0x100) != 0 ? 2 : 1;
    std::string sWhat = "production lists for job " + m_sJobNumber.str();
    int nEntries = 0;
    std::string sDesigns;
    bool bInRun = false;
    for (size_t i = nFirst; i < fields.size(); ++i) {
      std::string f = fields[i];
      if (f.empty()) continue;
      bool bRunName = false;
      if (f.front() == '<') {
        f.erase(0, 1);
        bInRun = true;
        bRunName = true;
        ++nEntries;
      } else if (!bInRun) {
        ++nEntries;
      }
      if (!f.empty() && f.back() == '>') {
        f.pop_back();
        bInRun = false;
      }
      if (bRunName) continue;
      for (size_t a = 0; a <= f.size();) {
        const size_t b = std::min(f.find('?', a), f.size());
        std::string sName = f.substr(a, b - a);
        if (const size_t c = sName.find(':'); c != std::string::npos) sName.resize(c);
        if (!sName.empty()) {
          const CString p = sPath(CString(sName.c_str()));
          sDesigns += ", " + sName + (!p.IsEmpty() && ::access(p.c_str(), F_OK) == 0 ? "" : " (no exchange file)");
        }
        a = b + 1;
      }
    }
    vNote(kKbwReqProduction, sWhat + ": " + std::to_string(nEntries) + " entries" + sDesigns);
  }

  // The exchange file of a design name; empty for a name that is no design name.
  CString sPath(const CString& sName) const {
    if (!bIsValidDesignName(sName)) {
      std::fprintf(stderr, "tegvald_designer: refused the name \"%s\"\n", sName.c_str());
      return CString();
    }
    return CString(m_sProject + "/" + sName.str() + ".kbi");
  }

  void vTake(const CString& sName) {
    const CString p = sPath(sName);
    if (p.IsEmpty() || ::access(p.c_str(), F_OK) != 0) return;
    bWriteIniString(sKbiResultSection(), sKbiStatusKey(), "0", p);
  }

  void vDesign(const CString& sName) {
    const CString p = sPath(sName);
    if (p.IsEmpty() || ::access(p.c_str(), F_OK) != 0) return;
    double dLength = 0;
    CRKbiFile(p).bReadReal(sKbiName(IDS_KBI_GEOMETRY_SECTION), sKbiName(IDS_KBI_LENGTH_KEY), 0, dLength);
    if (!(dLength > 0 && dLength < 100000)) {
      // Nothing to design: the truss stays without a design.
      bWriteIniString(sKbiResultSection(), sKbiStatusKey(), "0", p);
      return;
    }
    const double L = std::round(dLength);
    const double M = L / 2;
    const double H = std::round(L / 4);
    const CString s = sKbiTrussSection();
    const auto f = [](const char* fmt, auto... a) { return CString::Formatted(fmt, a...); };
    std::vector<std::pair<CString, CString>> v = {
        {"Origin", "0"},
        {"Span", f("%.0f", L)},
        {"Pitch", f("%.1f", std::atan2(H, M) * 180 / M_PI)},
        {sKbiMemberCountKey(), "3"},
        {sKbiMemberKey(1), f("45,4,0,0,%.0f,0,%.0f,120,0,120,0,3,0", L, L)},
        {sKbiMemberKey(2), f("45,4,0,120,%.0f,%.0f,%.0f,%.0f,0,0,0,1,0", M, H, M, H - 145, 0.0)},
        {sKbiMemberKey(3), f("45,4,%.0f,%.0f,%.0f,120,%.0f,0,%.0f,%.0f,0,1,0", M, H - 145, L, L, M, H)},
        {sKbiCheckKey(), "3"},
        {sKbiPlateKey(1), "100,60,0,45,0,200,100,0,1,0,P"},
        {sKbiPlateKey(2), f("%.0f,%.0f,0,45,0,200,100,0,1,0,P", M, H - 100)},
        {sKbiPlateKey(3), f("%.0f,60,0,45,0,200,100,0,1,0,P", L - 100)},
        {"Jnt_No", "3"},
        {"Jnt_1", "1,0,0,2,75,0,1"},
        {"Jnt_2", f("1,%.0f,%.0f,1,%.0f,%.0f,1,1", M, H, M, H)},
        {"Jnt_3", f("1,%.0f,0,2,%.0f,0,1", L, L - 75)},
    };
    bWriteIniValues(s, v, p);
    bWriteIniValues("Load_Trans",
                    {{"OK", "1"}, {"Sup_No", "2"}, {"Sup_1", "2,75,0,150,2"}, {"Sup_2", f("2,%.0f,0,150,2", L - 75)}},
                    p);
    bWriteIniValues(sKbiResultSection(), {{sKbiStatusKey(), "1"}, {"Fail", "0"}}, p);
  }

  std::string m_sProject;
  std::string m_sJournal;
  CString m_sJobNumber;
  CString m_sJobTexts;
};

// One request of one connection; false when it is none.
bool bReadRequest(int fd, int& nCode, CString& sText) {
  std::string bytes;
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return false;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    if (bytes.size() > kMaxRequest) return false;
    if (!bytes.empty() && bytes.back() == '\0') break;
  }
  const size_t eol = bytes.find('\n');
  if (eol == std::string::npos || bytes.compare(0, 7, "VOGCMD ") != 0) return false;
  const std::string code = bytes.substr(7, eol - 7);
  if (code.empty() || code.size() > 6 || code.find_first_not_of("0123456789") != std::string::npos) return false;
  nCode = std::atoi(code.c_str());
  std::string text = bytes.substr(eol + 1);
  if (!text.empty() && text.back() == '\0') text.pop_back();
  if (text.find('\0') != std::string::npos) return false;
  sText = CString(text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sSocket;
  std::string sProject;
  int nIdleExit = 0;
  std::string sJournal;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--socket" && i + 1 < argc)
      sSocket = argv[++i];
    else if (a == "--idle-exit" && i + 1 < argc)
      nIdleExit = std::atoi(argv[++i]);
    else if (a == "--journal" && i + 1 < argc)
      sJournal = argv[++i];
    else
      sProject = a;
  }
  if (sProject.empty()) {
    std::fprintf(stderr,
                 "usage: tegvald_designer [--socket PATH] [--idle-exit SECONDS] [--journal FILE] PROJECT-FOLDER\n");
    return 2;
  }
  if (sSocket.empty()) {
    const std::string sFolder = sDefaultFolder();
    if (!bPrivateFolder(sFolder)) {
      std::fprintf(stderr, "tegvald_designer: %s is no private folder of this user\n", sFolder.c_str());
      return 1;
    }
    sSocket = sDesignLinkSocket(CString(sFolder)).str();
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (sSocket.size() >= sizeof addr.sun_path) return 1;
  std::memcpy(addr.sun_path, sSocket.c_str(), sSocket.size() + 1);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ::unlink(sSocket.c_str());
  if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener, 8) != 0) {
    std::fprintf(stderr, "tegvald_designer: cannot listen on %s: %s\n", sSocket.c_str(), std::strerror(errno));
    return 1;
  }
  ::chmod(sSocket.c_str(), 0600);
  std::signal(SIGTERM, vOnSignal);
  std::signal(SIGINT, vOnSignal);
  std::signal(SIGPIPE, SIG_IGN);
  CRDesigner designer(sProject, sJournal);
  int nIdle = 0;
  while (!g_bStop) {
    pollfd p{listener, POLLIN, 0};
    const int r = ::poll(&p, 1, 1000);
    if (r == 0) {
      if (nIdleExit > 0 && ++nIdle >= nIdleExit) break;
      continue;
    }
    if (r < 0) continue;
    nIdle = 0;
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ucred cred{};
    socklen_t len = sizeof cred;
    int nCode = 0;
    CString sText;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid() &&
        bReadRequest(fd, nCode, sText)) {
      const int nAnswer = designer.nHandle(nCode, sText);
      const std::string answer = "VOGCMD " + std::to_string(nAnswer) + "\n";
      ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
  }
  ::close(listener);
  ::unlink(sSocket.c_str());
  return 0;
}
