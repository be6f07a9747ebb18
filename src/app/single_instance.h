// Single instance: a second start hands its files to the running instance and
// ends. Our form of the "VOGCMD" hand-over is a local socket in a folder that
// only the same user can enter ($XDG_RUNTIME_DIR/tegvald, else a private folder
// under the temporary folder, refused when another user owns it or may enter
// it). A message is one line "VOGCMD <code>" and then the handed parameters,
// each ended by a zero byte.
//
// The running instance acts on code 500 (open) only, and only on files that
// exist and that it opens (viewer packages); anything else is refused and
// logged, never acted on.
//
// The channel outlives whatever a client does: it holds a few connections at
// a time (more wait until one ends), drops one that says nothing for a while
// or takes too long in all, and a moment without file descriptors only pauses
// it. So a stuck or hostile client can neither fill the memory nor close the
// channel, after which a second start would run as a second instance.
//
// The same channel carries "VOGMACRO": one line "VOGMACRO <wParam>\n" and
// nothing else. The macro files themselves are named in the hand-over file
// (services/macro/macro_handover.h), which the running instance reads only
// when it belongs to its user; so only the same user reaches its macro runs.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/collections.h"
#include "platform/tstring.h"

class QSocketNotifier;

// The codes of the hand-over.
enum : int {
  VOGCMD_OPEN = 500,
  VOGCMD_TEMPLATE = 501,
  VOGCMD_BUSY = 502,
};

// The folder of the socket; empty when no safe folder can be had.
CString sGetInstanceFolder();
// The socket's path.
CString sGetInstanceSocket();

// A parsed hand-over; false when the bytes are not one.
struct CRHandOver {
  int nCode = 0;
  CStringArray asParams;
};
bool bParseHandOver(const QByteArray& bytes, CRHandOver& handOver);
QByteArray BuildHandOver(int nCode, const CStringArray& asParams);
// The "VOGMACRO" message; false when the bytes are not one.
QByteArray BuildMacroHandOver(int nWParam);
bool bParseMacroHandOver(const QByteArray& bytes, int& nWParam);

// Whether a handed file may be opened: an existing regular file that is a
// viewer package.
bool bIsOpenableHandedFile(const CString& sPath);

// What the channel allows a client.
struct CRChannelLimits {
  int nMaxConnections = 8;  // open at once; more wait to be accepted
  int nIdleMs = 2000;       // without a byte, a connection is dropped
  int nTotalMs = 10000;     // a whole hand-over takes at most this
  int nRetryMs = 200;       // pause of the accepting when descriptors run out
};

class CRInstanceChannel : public QObject {
  Q_OBJECT

 public:
  // The limits in force for new connections; tests set others (answers the previous ones).
  static CRChannelLimits GetLimits();
  static CRChannelLimits SetLimits(const CRChannelLimits& limits);

  // fnOpen opens a checked file; fnBusy answers whether the instance shows a
  // dialog (then the hand-over counts as "busy" and opens nothing).
  CRInstanceChannel(std::function<void(const CString&)> fnOpen, std::function<bool()> fnBusy);
  ~CRInstanceChannel() override;

  // Starts serving; false when the socket cannot be made (another instance
  // serves, or no safe folder).
  bool bListen();
  // Sends a hand-over to a running instance; false when none answers.
  static bool bHandOver(int nCode, const CStringArray& asParams);
  // Sends "VOGMACRO" to a running instance; false when none answers.
  static bool bHandOverMacro(int nWParam);
  // What "VOGMACRO" runs (the main frame's macro queue); none: it is refused.
  void vSetMacroHandler(std::function<void(int)> fnMacro) { m_fnMacro = std::move(fnMacro); }
  // Handles one received message (also for tests): true when it was acted on.
  bool bReceive(const QByteArray& bytes);
  // Whether the channel serves, and the connections it holds open now.
  bool bIsListening() const { return m_nListenFd >= 0; }
  int nOpenConnections() const { return m_nOpen; }

 signals:
  void handled(bool bActed);

 private:
  void vAccept();
  void vServe(int nFd);
  void vClose();

  std::function<void(const CString&)> m_fnOpen;
  std::function<bool()> m_fnBusy;
  int m_nListenFd = -1;
  CString m_sSocket;
  std::unique_ptr<QSocketNotifier> m_pNotifier;
  int m_nOpen = 0;
  bool m_bPaused = false;  // accepting waits for descriptors
  std::function<void(int)> m_fnMacro;
};
