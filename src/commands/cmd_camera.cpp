#include "commands/cmd_camera.h"

#include <algorithm>
#include <filesystem>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "util/pathutil.h"
#include "widgets/file_dialog.h"
#include "widgets/small_dlgs.h"

IMPLEMENT_DYNAMIC(CRCmdCamera, CRCommand)

namespace {

// "The file %s could not be written."
constexpr UINT kIdsFileNotWritten = IDS_FILE_NOT_WRITTEN;
// The dialog's outputs.
constexpr int kOutputFile = 1;

std::filesystem::file_time_type tmWritten(const std::filesystem::path& path) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(path, ec);
  return ec ? std::filesystem::file_time_type::min() : t;
}

// Writes the area as DXF and tells the user when the file was not written:
// the document's writer says nothing itself.
void vWriteAreaDxf(CVogDoc& doc, const CString& sPath, const CGRect& area) {
  const std::filesystem::path path(sNativePath(sPath).c_str());
  const auto before = tmWritten(path);
  doc.vWriteDxf(sPath, &area);
  const auto after = tmWritten(path);
  if (after == std::filesystem::file_time_type::min() || after == before) {
    CString sText;
    sText.Format(kIdsFileNotWritten, sNativePath(sPath));
    nMessageBoxText(sText, MB_OK | MB_ICONERROR);
  }
}

}  // namespace

CGRect rcSnapshotArea(const CGPoint& a, const CGPoint& b) {
  return CGRect(CGPoint(std::min(a.x, b.x), std::min(a.y, b.y)), CGPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

CRCmdCamera::CRCmdCamera(UINT nID) {
  m_bSnap = 0;
  vBegin(nID, false);
}

void CRCmdCamera::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskInput<CRInpSel>(IDS_CAMERA_PROMPT);
      vGoTo(EStep::kDrag);
      return;
    case EStep::kDrag:
      if (!bWindowDragged(ev, m_bDrag, m_pntDown, m_pntUp)) return;
      vSnapshot();
      vRunStep(EStep::kAsk);
      return;
  }
}

void CRCmdCamera::vSnapshot() {
  const CGRect area = rcSnapshotArea(m_pntDown, m_pntUp);
  CRCameraDlg dlg;
  dlg.m_area = area;
  const int nResult = dlg.DoModal();
  vStopBand();
  if (nResult != IDOK) return;
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  if (dlg.m_nOutput == kOutputFile) {
    CFileDialogEx file(kPlacesProject, FALSE, "dxf", pDoc->sGetProjectName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "DXF-filer (*.dxf)||");
    file.vSetProject(pDoc);
    file.m_sInitialDir = sGetPathDir(sStoredPath(pDoc->GetPathName()));
    if (file.DoModal() != IDOK || file.GetPathName().IsEmpty()) return;
    vWriteAreaDxf(*pDoc, sNativePath(file.GetPathName()), area);
    return;
  }
  CRSnapshotPrintServices* pPrint = TRService<CRSnapshotPrintServices>::Get();
  CVogView* pView = pActivePlanView();
  if (!pPrint || !pView) {
    nMessageBox(IDS_CAMERA_PRINTING_LATER, MB_OK | MB_ICONINFORMATION);
    return;
  }
  pPrint->vPrintArea(*pView, area, dlg.m_nScale, dlg.m_nOrientation != 0);
}

void CRCmdCamera::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  const CGPoint a = m_pntFix;
  const CGPoint c = m_pntCur;
  const CGPoint b(c.x, a.y);
  const CGPoint d(a.x, c.y);
  vDrawXorLine(a, b);
  vDrawXorLine(b, c);
  vDrawXorLine(c, d);
  vDrawXorLine(d, a);
}

void CRCmdCamera::vOnEscape() {
  vStopBand();
  if (!m_bDrag) vEnd();
}

void CRCmdCamera::vTerminate() {
  vStopBand();
  if (CRToolEntry* pBar = ::pGetToolEntry()) pBar->vRestorePrompt();
}

void vAddCameraCommand(CRCommandTable& table) {
  table.vAdd(
      ID_CAMERA,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, true, [&ev]() { return new CRCmdCamera(ev.nID); });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
}
