// The page frame of the printouts drawn by this program on a QPainter (the
// 3-D picture, print kind 2): the template of the print kind runs on the
// painter's sheet before the pictures, its picture areas tell the printout
// where to put them, and its texts are drawn after them.
#pragma once

#include <QRect>
#include <memory>
#include <vector>

#include "platform/tstring.h"
#include "views/view_services.h"

class CDC;
class CGViewTransform;
class CRFrameForm;
class CVogDoc;

class CRFramePrintFor3D final : public CR3DViewPrintServices {
 public:
  CRFramePrintFor3D();
  ~CRFramePrintFor3D() override;

  // Pass 0 runs the template of print kind 2 and gives the picture areas in
  // device pixels; pass 1 draws the template's texts over the pictures.
  void vPageFrame(CVogDoc* pDoc, QPainter& painter, const QRect& page, int nPass, std::vector<QRect>& boxes) override;
  // The 3-D printout's PDF file of the project's PDF settings; empty while
  // the printouts' file names are not known (no PDF copy is made then).
  CString sPdfFileName(CVogDoc* pDoc) override;

 private:
  // The form of the sheet between its two passes, and its print transform.
  std::unique_ptr<CRFrameForm> m_pForm;
  std::unique_ptr<CGViewTransform> m_pTransform;
};

// The picture areas of a frame in the device pixels of a context in the
// metric mode: left, top, right, bottom (top the larger value) to a QRect.
QRect rcFrameAreaToDevice(const CDC& dc, int nLeft, int nTop, int nRight, int nBottom);
