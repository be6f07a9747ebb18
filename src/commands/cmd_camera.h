// CRCmdCamera (32942) takes a snapshot of a dragged rectangle of the plan:
// the snapshot dialog (CRCameraDlg) chooses between printing the area at a
// scale and writing it as a DXF file. It repeats until Esc.
#pragma once

#include "commands/command.h"
#include "geometry/rect.h"
#include "platform/string_ids.h"

class CRCommandTable;
class CVogDoc;
class CVogView;

enum : UINT {
  IDS_CAMERA_PROMPT = 64152,                       // drag the rectangle
  IDS_CAMERA_PRINTING_LATER = IDS_PRINTING_LATER,  // the printing is not part of the program yet
};

// Printing an area of a plan view at a scale: the printing brings it
// (CVogView::vPrintArea). Until it is installed the snapshot writes DXF only.
class CRSnapshotPrintServices {
 public:
  static constexpr const char* kServiceName = "plan snapshot <- printing";
  virtual ~CRSnapshotPrintServices() = default;
  // The scale's denominator; the paper across (landscape) or upright.
  virtual void vPrintArea(CVogView& view, const CGRect& area, int nScale, bool bLandscape) = 0;
};

class CRCmdCamera : public CRCommand {
  DECLARE_DYNAMIC(CRCmdCamera)

 public:
  enum class EStep : short { kAsk = 0, kDrag = 1 };

  explicit CRCmdCamera(UINT nID);

  void vOnEscape() override;
  void vDo() override;
  void vDrawBand() override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID == ID_CMD_ESCAPE; }

  // The dialog on the normalised rectangle, then the DXF file or the print.
  void vSnapshot();

  int m_bDrag = 0;
  CGPoint m_pntDown;
  CGPoint m_pntUp;
};

// The rectangle of two corners, left below right and bottom below top.
CGRect rcSnapshotArea(const CGPoint& a, const CGPoint& b);

void vAddCameraCommand(CRCommandTable& table);
