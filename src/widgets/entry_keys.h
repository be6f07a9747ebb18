// The two fields of the command entry bar in which the user types what the
// current command asks for: Tab goes to the current command at once, Enter
// and Escape are posted to the main window as its Enter (32802) and Escape
// (32799) commands, so they act after the field's own key handling, exactly
// as the main window's own Enter and Escape do. None of the three keys moves
// the focus out of the field or closes a dialog.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include "model/command_ids.h"
#include "platform/keys.h"
#include "platform/service.h"
#include "platform/types.h"

// Command ids the fields post.
inline constexpr UINT kCmdEntryReturn = ID_CMD_RETURN;
inline constexpr UINT kCmdEntryEscape = ID_CMD_ESCAPE;

// Where the keys go: the main frame, which passes Tab to its current command
// (CRCommand::vOnTab) and runs the posted commands. The shell provides it and
// the composition root installs it.
class CREntryKeyTarget {
 public:
  static constexpr const char* kServiceName = "command entry <- main frame";
  virtual ~CREntryKeyTarget() = default;
  virtual void vOnTab(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
  // Posts a command message to the main window.
  virtual void vPostCommand(UINT nCommandId) = 0;
};

// The character code (VK_TAB, VK_RETURN, VK_ESCAPE) of a Qt key that is one
// of the three keys, 0 for any other key.
int nEntryKeyChar(int nQtKey);

// Handles a typed character of either field: true when it was one of the
// three keys (then the field does nothing more with it). Without a target the
// keys are reported on standard error and swallowed.
bool bHandleEntryKey(int nChar, int nRepCnt = 1, UINT nFlags = 0);

class CREditInp : public QLineEdit {
  Q_OBJECT
 public:
  explicit CREditInp(QWidget* pParent = nullptr);

 protected:
  bool event(QEvent* pEvent) override;
};

class CRComboInp : public QComboBox {
  Q_OBJECT
 public:
  explicit CRComboInp(QWidget* pParent = nullptr);

 protected:
  bool event(QEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
};
