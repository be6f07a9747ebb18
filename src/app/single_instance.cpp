#include "app/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "util/log.h"
#include "util/pathutil.h"

namespace {

// Limits of one hand-over: nobody hands over more than this.
constexpr qint64 kMaxMessage = 64 * 1024;
constexpr int kMaxParams = 64;
constexpr int kConnectMs = 1000;

// A folder of our own: owned by this user and closed to everybody else.
bool bIsPrivateFolder(const std::string& sFolder) {
  struct stat st {};
  if (lstat(sFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

CString sGetInstanceFolder() {
  std::string sBase;
  if (const char* psz = std::getenv("XDG_RUNTIME_DIR"); psz && *psz && bIsPrivateFolder(psz)) {
    sBase = psz;
  } else {
    sBase = std::filesystem::temp_directory_path().string() + "/tegvald-" + std::to_string(geteuid());
    mkdir(sBase.c_str(), 0700);
    if (!bIsPrivateFolder(sBase)) return CString();
    return CString(sBase.c_str());
  }
  const std::string sFolder = sBase + "/tegvald";
  mkdir(sFolder.c_str(), 0700);
  return bIsPrivateFolder(sFolder) ? CString(sFolder.c_str()) : CString();
}

CString sGetInstanceSocket() {
  const CString sFolder = sGetInstanceFolder();
  return sFolder.IsEmpty() ? CString() : sFolder + "/vogcmd";
}

QByteArray BuildHandOver(int nCode, const CStringArray& asParams) {
  QByteArray bytes = QByteArray("VOGCMD ") + QByteArray::number(nCode) + "\n";
  for (int i = 0; i < asParams.GetSize(); ++i) {
    bytes += QByteArray(asParams[i].c_str());
    bytes += '\0';
  }
  return bytes;
}

bool bParseHandOver(const QByteArray& bytes, CRHandOver& handOver) {
  if (bytes.size() > kMaxMessage) return false;
  const qsizetype nEnd = bytes.indexOf('\n');
  if (nEnd < 0 || !bytes.startsWith("VOGCMD ")) return false;
  bool bOk = false;
  const int nCode = bytes.mid(7, nEnd - 7).toInt(&bOk);
  if (!bOk) return false;
  const QByteArray rest = bytes.mid(nEnd + 1);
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
  const int n = bytes.mid(9, bytes.size() - 10).toInt(&bOk);
  if (!bOk) return false;
  nWParam = n;
  return true;
}

bool bIsOpenableHandedFile(const CString& sPath) {
  namespace fs = std::filesystem;
  if (sPath.IsEmpty()) return false;
  const fs::path path(sNativePath(sPath).str());
  std::error_code ec;
  if (!path.is_absolute() || !fs::is_regular_file(path, ec)) return false;
  return sGetExtension(sPath).CompareNoCase("vgv") == 0;
}

CRInstanceChannel::CRInstanceChannel(std::function<void(const CString&)> fnOpen, std::function<bool()> fnBusy)
    : m_fnOpen(std::move(fnOpen)), m_fnBusy(std::move(fnBusy)) {}

CRInstanceChannel::~CRInstanceChannel() = default;

bool CRInstanceChannel::bListen() {
  const CString sSocket = sGetInstanceSocket();
  if (sSocket.IsEmpty()) return false;
  const QString sName = QString::fromUtf8(sSocket.c_str());
  // An instance that answers serves already; a socket nobody answers on was
  // left by one that ended without removing it.
  QLocalSocket probe;
  probe.connectToServer(sName);
  if (probe.waitForConnected(kConnectMs)) return false;
  QLocalServer::removeServer(sName);
  m_pServer = std::make_unique<QLocalServer>();
  m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_pServer->listen(sName)) return false;
  connect(m_pServer.get(), &QLocalServer::newConnection, this, &CRInstanceChannel::vOnConnection);
  return true;
}

void CRInstanceChannel::vOnConnection() {
  while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
    auto pBuffer = std::make_shared<QByteArray>();
    connect(pSocket, &QLocalSocket::readyRead, this, [pSocket, pBuffer]() {
      *pBuffer += pSocket->readAll();
      if (pBuffer->size() > kMaxMessage) pSocket->abort();
    });
    connect(pSocket, &QLocalSocket::disconnected, this, [this, pSocket, pBuffer]() {
      *pBuffer += pSocket->readAll();
      pSocket->deleteLater();
      emit handled(bReceive(*pBuffer));
    });
  }
}

bool CRInstanceChannel::bReceive(const QByteArray& bytes) {
  CRHandOver handOver;
  // A probe of a starting instance connects and says nothing.
  if (bytes.isEmpty()) return false;
  if (bytes.startsWith("VOGMACRO")) {
    int nWParam = 0;
    if (!bParseMacroHandOver(bytes, nWParam) || !m_fnMacro || (m_fnBusy && m_fnBusy())) {
      vWriteLog(kLogLevelHigh, "VOGMACRO: a message that could not be acted on was refused\n");
      return false;
    }
    m_fnMacro(nWParam);
    return nWParam != 0;
  }
  if (!bParseHandOver(bytes, handOver)) {
    vWriteLog(kLogLevelHigh, "VOGCMD: a message that is no hand-over was refused\n");
    return false;
  }
  // Only "open" is acted on; a busy instance opens nothing.
  if (handOver.nCode != VOGCMD_OPEN || (m_fnBusy && m_fnBusy())) return false;
  bool bActed = false;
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
