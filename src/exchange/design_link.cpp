/*
 * Hands requests to the design program over a Unix stream socket and reads one notification code
 * back for each. Both link calls go through nConnect, which opens a fresh connection, so none is
 * kept between calls: bFind stops once it is connected, while bSend goes on to write the request
 * and wait for the answer. The free functions prepare the request's text, joining design names
 * with "|" and "?", and turn answer codes into names for the log.
 */
#include "exchange/design_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <chrono>
#include <string>

#include "platform/private_folder.h"
#include "util/log.h"

namespace {

// Indexed by code minus kKbwNoteSave, so the order must follow the codes and an unnamed code
// inside the range needs its nullptr to keep later names in place.
constexpr const char* kNoteNames[] = {
    "$KBW_CMD_SAVE",
    nullptr,
    nullptr,
    "$KBW_CMD_TOGGLE",
    "$KBW_CMD_RAISEROOF",
    "$KBW_CMD_UPD_TRANS",
    "$KBW_CMD_SAVE2",
    "$KBW_CMD_PRV",
    "$KBW_CMD_NXT",
    "$KBW_CMD_LAST",
    "$KBW_CMD_AUTOFIT_DONE",
    "$KBW_CMD_SAVE_DIM",
    "$KBW_CMD_DIM_DONE",
    "$KBW_CMD_VOG_FOCUS",
    "$KBW_CMD_RUN_BATCH",
    "$KBW_CMD_RAISE_AUTOFIT",
    "$KBW_CMD_RAISE_AUTOFIT_SIZE",
    "$KBW_CMD_DIM_QUIT",
    "$KBW_CMD_OPEN",
    "$KBW_CMD_CUTBILL_NEXT_GRP",
    "$KBW_CMD_CUTBILL_NEXT_PROJ",
    "$KBW_CMD_RELOAD_SIGN",
    "$KBW_CMD_TIMECASE",
    "$KBW_CMD_PRINTING_NEXT",
    "$KBW_CMD_CNC_TEST_DONE",
    "$KBW_CMD_MAIL_QUEUE",
    "$KBW_CMD_PRINTPROD_DONE",
};

// The largest answer line we take.
constexpr size_t kMaxAnswer = 64;

// Closes its descriptor on each return path of bFind and bSend. It accepts -1 from a failed
// nConnect, and copying is barred because two owners would close the same descriptor.
class CRFd {
 public:
  explicit CRFd(int fd) : m_fd(fd) {}
  ~CRFd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  CRFd(const CRFd&) = delete;
  CRFd& operator=(const CRFd&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

CString sKbwNotificationName(int nCode) {
  if (nCode == 0) return CString();
  if (nCode >= kKbwNoteSave && nCode <= kKbwNoteLast && kNoteNames[nCode - kKbwNoteSave])
    return CString(kNoteNames[nCode - kKbwNoteSave]);
  // Codes outside the table and its null slots come out as decimal digits.
  return CString::Formatted("%d", nCode);
}

bool bIsValidDesignName(const CString& sName) {
  const std::string& s = sName.str();
  if (s.empty() || s.size() > 8) return false;
  // The cast keeps bytes above 127 valid where char is signed. Refusing "|" and "?" lets the
  // request text use them as separators.
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 32 || std::strchr("\t \"*,./:<>?\\|", c)) return false;
  return true;
}

CString sMakeDesignRequestText(const CStringArray& order, const CStringArray& repeat) {
  CString sOrder;
  for (int i = 0; i < order.GetSize(); ++i) {
    if (i) sOrder += "|";
    sOrder += order[i];
  }
  // Order A, B with repeat C, D gives "C?D?A|B"; without repeats it is just "A|B".
  if (repeat.GetSize() == 0) return sOrder;
  CString s;
  for (int i = 0; i < repeat.GetSize(); ++i) {
    if (i) s += "?";
    s += repeat[i];
  }
  return s + "?" + sOrder;
}

// Appends to names without emptying it. Empty pieces are dropped, and repeat and order names come
// out in one list: "C?A|B" adds C, A, B.
void vSplitDesignRequestText(const CString& sText, CStringArray& names) {
  std::string cur;
  for (const char c : sText.str()) {
    if (c == '|' || c == '?') {
      if (!cur.empty()) names.Add(CString(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) names.Add(CString(cur));
}

std::vector<int> RequestFileIndices(const CStringArray& names, const CStringArray& marks) {
  std::vector<int> kept;
  std::vector<std::string> met;
  // Walks backwards so that the last name of a mark wins: marks M1, M2, M1 keep indices 1 and 2.
  // Names with an empty or absent mark are all kept, and inserting at the front restores ascending
  // order.
  for (int i = names.GetSize() - 1; i >= 0; --i) {
    const std::string mark = i < marks.GetSize() ? marks[i].str() : std::string();
    if (!mark.empty()) {
      bool bMet = false;
      for (const std::string& m : met) bMet = bMet || m == mark;
      if (bMet) continue;
      met.push_back(mark);
    }
    kept.insert(kept.begin(), i);
  }
  return kept;
}

CString sDesignLinkSocket(const CString& sFolder) { return sFolder.IsEmpty() ? CString() : sFolder + "/kbwcmd"; }

// Answers a connected descriptor that the caller must close, or -1 with the reason in why.
int CRDesignLink::nConnect(CString& why) const {
  if (m_sSocket.IsEmpty()) {
    why = "no folder for the design program's socket";
    return -1;
  }
  // The socket's folder must be ours and closed to everyone else.
  const std::string sPath = m_sSocket.str();
  const size_t slash = sPath.rfind('/');
  const std::string sFolder = slash == std::string::npos ? std::string(".") : sPath.substr(0, slash);
  if (!bIsPrivateFolder(CString(sFolder))) {
    why = "the design program's socket folder is not private to this user";
    return -1;
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // A path that fills sun_path is refused too, since the copy below includes the terminating zero.
  if (sPath.size() >= sizeof addr.sun_path) {
    why = "the design program's socket path is too long";
    return -1;
  }
  std::memcpy(addr.sun_path, sPath.c_str(), sPath.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    why = "no socket";
    return -1;
  }
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    why = "the design program does not run";
    return -1;
  }
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) {
    ::close(fd);
    why = "the program on the design program's socket belongs to another user";
    return -1;
  }
  return fd;
}

bool CRDesignLink::bFind(CString* pWhy) const {
  CString why;
  const CRFd fd(nConnect(why));
  if (fd.get() < 0 && pWhy) *pWhy = why;
  return fd.get() >= 0;
}

bool CRDesignLink::bSend(int nCode, const CString& sText, int& nAnswer, CString& why, int nTimeoutMs) const {
  nAnswer = 0;
  const CRFd fd(nConnect(why));
  if (fd.get() < 0) return false;
  std::string msg = "VOGCMD " + std::to_string(nCode) + "\n" + sText.str();
  msg += '\0';
  size_t sent = 0;
  while (sent < msg.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE; a partial send
    // continues from the bytes already taken.
    const ssize_t n = ::send(fd.get(), msg.data() + sent, msg.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = "the request could not be handed to the design program";
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  ::shutdown(fd.get(), SHUT_WR);
  // The answer: one line "VOGCMD <code>".
  std::string answer;
  // The limit starts after the request is written. Each pass recomputes what is left, so
  // interrupted waits and answers arriving in pieces do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      why = "the design program did not answer in time";
      return false;
    }
    pollfd p{fd.get(), POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) continue;
    char buf[32];
    const ssize_t n = ::recv(fd.get(), buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buf, static_cast<size_t>(n));
    if (answer.size() > kMaxAnswer) {
      why = "the design program's answer is too long";
      return false;
    }
    // An answer may arrive split, so reading goes on until the newline or the end of the stream;
    // anything after the newline is ignored.
    if (answer.find('\n') != std::string::npos) break;
  }
  const size_t eol = answer.find('\n');
  if (eol == std::string::npos || answer.compare(0, 7, "VOGCMD ") != 0) {
    why = "the design program gave no answer";
    return false;
  }
  const std::string code = answer.substr(7, eol - 7);
  // At most six digits keeps the value within int, so std::stoi cannot throw. "VOGCMD 12" yields
  // 12; a sign or space is refused.
  if (code.empty() || code.size() > 6 || code.find_first_not_of("0123456789") != std::string::npos) {
    why = "the design program's answer is no notification";
    return false;
  }
  nAnswer = std::stoi(code);
  vWriteLog(kLogLevelLow, CString::Formatted("OnKbwCmd: %s", sKbwNotificationName(nAnswer)));
  return true;
}
