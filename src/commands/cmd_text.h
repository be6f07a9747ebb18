// CRCmdText (32867) places texts: a click or a typed point, then the text
// dialog; a confirmed, non-empty text goes into the project as one undo step
// and the next point is asked for. It keeps the selection made before it.
#pragma once

#include "commands/command.h"

class CRCommandTable;

enum : UINT { ID_DRAW_TEXT = 32867 };

class CRCmdText : public CRCommand {
  DECLARE_DYNAMIC(CRCmdText)

 public:
  enum class EStep : short { kAsk = 0, kPlace = 1 };

  CRCmdText();

  void vDo() override;
  void vOnEscape() override { vEnd(); }
  void vOnReturn() override { vDo(); }
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }

  CGPoint m_pntText;
};

void vAddTextCommand(CRCommandTable& table);
