/*
 * Lets a second start of the program pass its command to the instance already running, through a
 * Unix socket in a folder private to the user. The sender connects, writes one message and
 * disconnects; the receiver gathers the bytes of each connection and parses them once the sender
 * has closed. Receiving runs on Qt signals and timers, so it needs an event loop. vAccept and
 * vServe share the count of open connections and the notifier's enabled state, which together hold
 * the connection limit.
 */
#include "app/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/paths.h"
#include "platform/private_folder.h"
#include "platform/reports.h"
#include "util/log.h"
#include "util/pathutil.h"

namespace {

// Limits of one hand-over: nobody hands over more than this.
constexpr qint64 kMaxMessage = 64 * 1024;
// A hand-over with more parameters is refused as a whole, not cut short.
constexpr int kMaxParams = 64;
constexpr int kConnectMs = 1000;
// Connections waiting to be accepted.
constexpr int kBacklog = 16;

// Guards g_limits, which is handed out and replaced by copy.
std::mutex g_limitsMutex;
CRChannelLimits g_limits;

}  // namespace

// Tries the runtime folder first, then a folder in the temporary folder named after the effective
// user id, such as "tegvald-1000". An empty result means that neither could be made private, and
// callers then go without the channel.
CString sGetInstanceFolder() {
  CString sWhy;
  if (const char* psz = std::getenv("XDG_RUNTIME_DIR"); psz && *psz) {
    if (bIsPrivateFolder(psz)) {
      const CString sFolder = CString(psz) + "/tegvald";
      if (bMakePrivateFolder(sFolder, sWhy)) return sFolder;
      vPlatformReportOnce("instance folder " + sFolder,
                          CString::Formatted("The folder %s is not used: %s.", sFolder.c_str(), sWhy.c_str()));
    } else {
      vPlatformReportOnce(CString("instance runtime ") + psz,
                          CString::Formatted("$XDG_RUNTIME_DIR (%s) is no private folder of this user; the "
                                             "temporary folder is used instead.",
                                             psz));
    }
  }
  const CString sFolder = sGetTempFolder() + CString::Formatted("tegvald-%u", geteuid());
  if (bMakePrivateFolder(sFolder, sWhy)) return sFolder;
  vPlatformReportOnce("instance folder " + sFolder,
                      CString::Formatted("The folder %s is not used: %s; this program serves no second start.",
                                         sFolder.c_str(), sWhy.c_str()));
  return CString();
}

CString sGetInstanceSocket() {
  const CString sFolder = sGetInstanceFolder();
  return sFolder.IsEmpty() ? CString() : sFolder + "/vogcmd";
}

// Code 1 with "a" and "bc" gives "VOGCMD 1", a newline, then "a" and "bc" each followed by a zero
// byte. The zero ends a parameter, so paths may hold spaces and newlines.
QByteArray BuildHandOver(int nCode, const CStringArray& asParams) {
  QByteArray bytes = QByteArray("VOGCMD ") + QByteArray::number(nCode) + "\n";
  for (int i = 0; i < asParams.GetSize(); ++i) {
    bytes += QByteArray(asParams[i].c_str());
    bytes += '\0';
  }
  return bytes;
}

// Parses into locals and fills handOver at the very end, so a refused message leaves it unchanged.
bool bParseHandOver(const QByteArray& bytes, CRHandOver& handOver) {
  if (bytes.size() > kMaxMessage) return false;
  const qsizetype nEnd = bytes.indexOf('\n');
  if (nEnd < 0 || !bytes.startsWith("VOGCMD ")) return false;
  bool bOk = false;
  const int nCode = bytes.mid(7, nEnd - 7).toInt(&bOk);
  if (!bOk) return false;
  const QByteArray rest = bytes.mid(nEnd + 1);
  // The closing zero shows that the last parameter arrived whole, and it guarantees that the
  // search in the loop below finds an end each time.
  if (!rest.isEmpty() && !rest.endsWith('\0')) return false;
  CStringArray asParams;
  qsizetype nStart = 0;
  while (nStart < rest.size()) {
    const qsizetype nZero = rest.indexOf('\0', nStart);
    if (asParams.GetSize() >= kMaxParams) return false;
    asParams.Add(CString::FromExternal(std::string_view(rest.constData() + nStart, nZero - nStart)));
    nStart = nZero + 1;
  }
  handOver.nCode = nCode;
  handOver.asParams.RemoveAll();
  for (int i = 0; i < asParams.GetSize(); ++i) handOver.asParams.Add(asParams[i]);
  return true;
}

QByteArray BuildMacroHandOver(int nWParam) { return QByteArray("VOGMACRO ") + QByteArray::number(nWParam) + "\n"; }

bool bParseMacroHandOver(const QByteArray& bytes, int& nWParam) {
  if (!bytes.startsWith("VOGMACRO ") || !bytes.endsWith('\n') || bytes.count('\n') != 1) return false;
  bool bOk = false;
  // Nine bytes of prefix and one newline surround the number: "VOGMACRO 12" with its newline is 12
  // bytes long, which leaves 2 for the digits.
  const int n = bytes.mid(9, bytes.size() - 10).toInt(&bOk);
  if (!bOk) return false;
  nWParam = n;
  return true;
}

// The path must be absolute because the sender may have had another working folder. The extension
// is compared without regard to case.
bool bIsOpenableHandedFile(const CString& sPath) {
  namespace fs = std::filesystem;
  if (sPath.IsEmpty()) return false;
  const fs::path path(sNativePath(sPath).str());
  std::error_code ec;
  if (!path.is_absolute() || !fs::is_regular_file(path, ec)) return false;
  return sGetExtension(sPath).CompareNoCase("vgv") == 0;
}

CRChannelLimits CRInstanceChannel::GetLimits() {
  std::lock_guard lock(g_limitsMutex);
  return g_limits;
}

// Answers the previous limits so that a caller can put them back. Connections already being served
// keep the timeouts they started with.
CRChannelLimits CRInstanceChannel::SetLimits(const CRChannelLimits& limits) {
  std::lock_guard lock(g_limitsMutex);
  const CRChannelLimits previous = g_limits;
  g_limits = limits;
  return previous;
}

CRInstanceChannel::CRInstanceChannel(std::function<void(const CString&)> fnOpen, std::function<bool()> fnBusy)
    : m_fnOpen(std::move(fnOpen)), m_fnBusy(std::move(fnBusy)) {}

CRInstanceChannel::~CRInstanceChannel() { vClose(); }

// The notifier goes before its descriptor is closed, as Qt would otherwise watch a closed one. The
// socket file is removed only if this channel was listening, so an instance that failed to listen
// leaves another's socket alone. Calling it again does nothing.
void CRInstanceChannel::vClose() {
  m_pNotifier.reset();
  if (m_nListenFd < 0) return;
  close(m_nListenFd);
  m_nListenFd = -1;
  unlink(m_sSocket.c_str());
}

bool CRInstanceChannel::bListen() {
  const CString sSocket = sGetInstanceSocket();
  if (sSocket.IsEmpty() || m_nListenFd >= 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path as long as the field is refused too, since the zeroed structure must keep one byte for
  // the terminating zero.
  if (sSocket.str().size() >= sizeof address.sun_path) {
    vPlatformReportOnce("instance socket " + sSocket,
                        "The single-instance socket path " + sSocket + " is too long; no second start is served.");
    return false;
  }
  std::memcpy(address.sun_path, sSocket.c_str(), sSocket.str().size());
  // An instance that answers serves already; a socket nobody answers on was
  // left by one that ended without removing it.
  QLocalSocket probe;
  probe.connectToServer(QString::fromUtf8(sSocket.c_str()));
  if (probe.waitForConnected(kConnectMs)) return false;
  // bind fails on a path that exists, so the stale file has to go, but only after the probe has
  // found nobody answering.
  unlink(sSocket.c_str());
  // Non-blocking mode lets the accept loop end with EAGAIN when the queue is empty; close-on-exec
  // keeps child processes from inheriting the socket.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, kBacklog) != 0) {
    close(fd);
    return false;
  }
  m_nListenFd = fd;
  m_sSocket = sSocket;
  m_pNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(m_pNotifier.get(), &QSocketNotifier::activated, this, &CRInstanceChannel::vAccept);
  return true;
}

// Takes connections until the queue is empty or the limit is reached. The check of the descriptor
// covers a retry timer that fires after vClose.
void CRInstanceChannel::vAccept() {
  if (m_nListenFd < 0) return;
  const CRChannelLimits limits = GetLimits();
  while (m_nOpen < limits.nMaxConnections) {
    const int fd = accept4(m_nListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      vServe(fd);
      continue;
    }
    // These errors concern a single connection or an interrupted call, so the next one can be
    // tried at once.
    if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    // Out of descriptors or memory: the connection waits in the queue, and
    // the channel tries again shortly instead of closing.
    vWriteLog(kLogLevelHigh, CString::Formatted("VOGCMD: cannot accept a connection now: %s\n", std::strerror(errno)));
    // The waiting connection keeps the descriptor readable, so an enabled notifier would fire
    // without pause. The flag stops a connection that ends meanwhile from enabling it before the
    // retry.
    m_bPaused = true;
    m_pNotifier->setEnabled(false);
    QTimer::singleShot(limits.nRetryMs, this, [this]() {
      m_bPaused = false;
      if (m_pNotifier) m_pNotifier->setEnabled(true);
      vAccept();
    });
    return;
  }
  // At the limit, waiting connections stay in the queue until one ends.
  if (m_pNotifier && !m_bPaused) m_pNotifier->setEnabled(m_nOpen < limits.nMaxConnections);
}

void CRInstanceChannel::vServe(int nFd) {
  const CRChannelLimits limits = GetLimits();
  auto* pSocket = new QLocalSocket(this);
  // Until the socket object has taken the descriptor over, closing it is this method's job.
  if (!pSocket->setSocketDescriptor(nFd, QLocalSocket::ConnectedState, QIODevice::ReadOnly)) {
    close(nFd);
    delete pSocket;
    return;
  }
  // One byte above the limit, so that an oversized message can be seen as such and dropped.
  pSocket->setReadBufferSize(kMaxMessage + 1);
  ++m_nOpen;
  // Counting down on destruction covers both ways a connection ends, dropped or finished. If the
  // limit had switched the notifier off, the freed place is offered to the queue at once.
  connect(pSocket, &QObject::destroyed, this, [this]() {
    --m_nOpen;
    if (m_pNotifier && !m_bPaused && !m_pNotifier->isEnabled()) {
      m_pNotifier->setEnabled(true);
      vAccept();
    }
  });
  // Shared pointers, because the handlers below run after this method has returned. The flag lets
  // just one of them finish the connection: drop sets it before abort, whose disconnected signal
  // then finds the work done.
  auto pBuffer = std::make_shared<QByteArray>();
  auto pDone = std::make_shared<bool>(false);
  // A connection that is dropped hands nothing over.
  const auto drop = [pSocket, pDone](const char* pszWhy) {
    if (*pDone) return;
    *pDone = true;
    vWriteLog(kLogLevelHigh, CString::Formatted("VOGCMD: a connection was dropped: %s\n", pszWhy));
    pSocket->abort();
    pSocket->deleteLater();
  };
  auto* pIdle = new QTimer(pSocket);
  pIdle->setSingleShot(true);
  pIdle->setInterval(limits.nIdleMs);
  connect(pIdle, &QTimer::timeout, pSocket, [drop]() { drop("it said nothing for too long"); });
  pIdle->start();
  // The idle timer restarts with each piece of data, this one does not, so a sender that trickles
  // bytes still reaches an end. Both belong to the socket and vanish with it.
  QTimer::singleShot(limits.nTotalMs, pSocket, [drop]() { drop("it took too long"); });
  connect(pSocket, &QLocalSocket::readyRead, pSocket, [pSocket, pBuffer, pIdle, drop]() {
    *pBuffer += pSocket->readAll();
    pIdle->start();
    if (pBuffer->size() > kMaxMessage) drop("it sent more than a hand-over holds");
  });
  // The message carries no length; the sender's disconnect marks its end. Bytes still in the
  // socket are therefore read here before parsing.
  connect(pSocket, &QLocalSocket::disconnected, this, [this, pSocket, pBuffer, pDone]() {
    if (*pDone) return;
    *pDone = true;
    *pBuffer += pSocket->readAll();
    pSocket->deleteLater();
    emit handled(bReceive(*pBuffer));
  });
}

// Answers whether the message led to an action, which vServe passes on through the handled signal.
bool CRInstanceChannel::bReceive(const QByteArray& bytes) {
  CRHandOver handOver;
  // A probe of a starting instance connects and says nothing.
  if (bytes.isEmpty()) return false;
  if (bytes.startsWith("VOGMACRO")) {
    int nWParam = 0;
    // The message is refused when it is malformed, when no macro handler is set or when the
    // program is busy.
    if (!bParseMacroHandOver(bytes, nWParam) || !m_fnMacro || (m_fnBusy && m_fnBusy())) {
      vWriteLog(kLogLevelHigh, "VOGMACRO: a message that could not be acted on was refused\n");
      return false;
    }
    m_fnMacro(nWParam);
    // A zero parameter is passed to the handler as well but is reported as not acted on.
    return nWParam != 0;
  }
  if (!bParseHandOver(bytes, handOver)) {
    vWriteLog(kLogLevelHigh, "VOGCMD: a message that is no hand-over was refused\n");
    return false;
  }
  // Only "open" is acted on; a busy instance opens nothing.
  if (handOver.nCode != VOGCMD_OPEN || (m_fnBusy && m_fnBusy())) return false;
  bool bActed = false;
  // Files are judged one by one: a refused path is logged and the rest are still opened.
  for (int i = 0; i < handOver.asParams.GetSize(); ++i) {
    const CString& sPath = handOver.asParams[i];
    if (!bIsOpenableHandedFile(sPath)) {
      vWriteLog(kLogLevelHigh, "VOGCMD: refused to open " + sPath + "\n");
      continue;
    }
    m_fnOpen(sPath);
    bActed = true;
  }
  return bActed;
}

// A true answer means that the bytes went out, not that the receiver acted on them, as no reply is
// read. Each wait is bounded by kConnectMs.
bool CRInstanceChannel::bHandOverMacro(int nWParam) {
  const CString sSocket = sGetInstanceSocket();
  if (sSocket.IsEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromUtf8(sSocket.c_str()));
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.write(BuildMacroHandOver(nWParam));
  const bool bWritten = socket.waitForBytesWritten(kConnectMs);
  socket.disconnectFromServer();
  return bWritten;
}

// Works like bHandOverMacro with a different message. Size and parameter count are not checked
// here; the receiver refuses what exceeds its limits.
bool CRInstanceChannel::bHandOver(int nCode, const CStringArray& asParams) {
  const CString sSocket = sGetInstanceSocket();
  if (sSocket.IsEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromUtf8(sSocket.c_str()));
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.write(BuildHandOver(nCode, asParams));
  const bool bWritten = socket.waitForBytesWritten(kConnectMs);
  socket.disconnectFromServer();
  return bWritten;
}
