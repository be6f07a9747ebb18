#include "app/kbw_link.h"

#include "app/single_instance.h"
#include "exchange/design_link.h"
#include "util/log.h"

namespace {

// A command that is not a design or batch request comes back at once; the
// program never waits on the design program for long for those.
constexpr int kCommandAnswerMs = 5000;

}  // namespace

CString sGetKbwSocket() {
  const CString sFolder = sGetInstanceFolder();
  return sFolder.IsEmpty() ? CString() : sDesignLinkSocket(sFolder);
}

std::unique_ptr<CRKbwWindow> pFindKbwPeer() {
  const CString sSocket = sGetKbwSocket();
  if (sSocket.IsEmpty()) return nullptr;
  // The same link as the design jobs': only a design program of this user is found.
  if (!CRDesignLink(sSocket).bFind()) return nullptr;
  return std::make_unique<CRKbwWindow>(sSocket);
}

bool bSendKbwCommand(const CRKbwWindow& window, int nCode, const CString& sText) {
  const CRDesignLink link(window.sGetSocket());
  int nAnswer = 0;
  CString why;
  if (link.bSend(nCode, sText, nAnswer, why, kCommandAnswerMs)) return true;
  vWriteLog(kLogLevelHigh, CString::Formatted("VOGCMD %d was not delivered to the design program: %s\n", nCode, why));
  return false;
}
