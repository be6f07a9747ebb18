// The link to the separate truss-design program. Its main window is where the
// program sends its "VOGCMD" commands (a code below 100 and a text). On this
// system a running design program is a peer that listens on a local socket
// named "kbwcmd" in the same private folder as our own single-instance channel
// (only the same user can reach it); a command travels as every request of
// the design link does (exchange/design_link.h), so the design jobs and the
// frame's own commands speak one protocol. When nothing listens there the
// design program does not run: it is not found and nothing is sent.
#pragma once

#include <memory>

#include "platform/tstring.h"

// The code that tells the design program a batch run starts (1) or ends (0);
// its parameter is that number.
inline constexpr int kKbwCmdBatch = 40;

// The design program's main window as we reach it: its socket.
class CRKbwWindow {
 public:
  explicit CRKbwWindow(CString sSocket) : m_sSocket(std::move(sSocket)) {}
  const CString& sGetSocket() const { return m_sSocket; }

 private:
  CString m_sSocket;
};

// The path where a running design program listens; empty without a safe folder.
CString sGetKbwSocket();
// The running design program, or null when none answers.
std::unique_ptr<CRKbwWindow> pFindKbwPeer();
// Sends one command; false when the peer cannot be reached or the message not written.
bool bSendKbwCommand(const CRKbwWindow& window, int nCode, const CString& sText);
