#include "app/kbw_link.h"

#include <QLocalSocket>

#include "app/single_instance.h"
#include "util/log.h"

namespace {

// A peer that does not answer at once is not running: the program never waits
// on it for long.
constexpr int kConnectMs = 500;

}  // namespace

CString sGetKbwSocket() {
  const CString sFolder = sGetInstanceFolder();
  return sFolder.IsEmpty() ? CString() : sFolder + "/kbwcmd";
}

std::unique_ptr<CRKbwWindow> pFindKbwPeer() {
  const CString sSocket = sGetKbwSocket();
  if (sSocket.IsEmpty()) return nullptr;
  QLocalSocket probe;
  probe.connectToServer(QString::fromUtf8(sSocket.c_str()));
  if (!probe.waitForConnected(kConnectMs)) return nullptr;
  probe.disconnectFromServer();
  return std::make_unique<CRKbwWindow>(sSocket);
}

bool bSendKbwCommand(const CRKbwWindow& window, int nCode, const CString& sText) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromUtf8(window.sGetSocket().c_str()));
  if (!socket.waitForConnected(kConnectMs)) return false;
  CStringArray asParams;
  asParams.Add(sText);
  socket.write(BuildHandOver(nCode, asParams));
  const bool bWritten = socket.waitForBytesWritten(kConnectMs);
  socket.disconnectFromServer();
  if (!bWritten) vWriteLog(kLogLevelHigh, "VOGCMD: a command to the design program was not delivered\n");
  return bWritten;
}
