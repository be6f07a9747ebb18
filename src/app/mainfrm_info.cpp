// The main frame's object-info pane: the text of the object under the mouse
// (plan view, 3-D view, truss list), its settings dialog and the command that
// shows and hides the pane.
#include "app/mainfrm.h"
#include "commands/command_host.h"
#include "model/command_ids.h"
#include "model/object.h"
#include "views/info_settings.h"
#include "views/info_settings_dlg.h"
#include "widgets/status_bar.h"

namespace {

// The status-bar pane of the object info.
constexpr int kInfoPane = 1;
// Shows and hides the info pane (its menu item is ticked while it shows).

}  // namespace

void CMainFrame::vShowObjectInfo(CObject* pObject, short nCode) {
  if (!m_bObjectInfo) return;
  CString sText;
  GetInfoSettings().vGetInfoText(pObject, nCode, sText);
  m_pStatusBar->vSetPaneText(kInfoPane, sText);
}

void CMainFrame::vEditInfoSettings() {
  CRInfoSettingsDlg dlg(GetInfoSettings(), this);
  dlg.m_nSlider = m_nInfoSlider;
  if (dlg.DoModal() == IDOK) m_nInfoSlider = dlg.m_nSlider;
}

void CMainFrame::vAddInfoCommands() {
  // The plan's commands and the truss list ask for the text through the
  // command host.
  GetCommandHost().m_fnShowObjectInfo = [this](CRObject* pObject, short nCode) { vShowObjectInfo(pObject, nCode); };
  m_commands.vAdd(
      ID_SHOW_OBJECT_INFO,
      [this](const CRInputEvent&) {
        m_pStatusBar->vShowInfoPane(!m_pStatusBar->bIsInfoVisible());
        vUpdateCommandStates();
      },
      [this](UINT) { return pGetActiveChildFrame() != nullptr; },
      [this](UINT) { return m_pStatusBar->bIsInfoVisible(); });
}
