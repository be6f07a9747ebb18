// The project-file preview in windows: CROpenPreview gives the file dialog's
// panes the pictures of a project file (services/project/open_preview.h),
// CRPreviewFileDialog is the open dialog that shows them, and
// CRPreviewFrames paints one or two pictures of a preview inside another
// dialog (the project search, the archiving of project folders).
#pragma once

#include <QFileDialog>
#include <QTimer>
#include <QWidget>

#include "services/project/open_preview.h"
#include "widgets/preview_file_dialog.h"

class QCheckBox;

class CROpenPreview : public CAbstractPreview {
 public:
  void vClear() override { m_preview.vClearPreview(); }
  // An empty path clears the pictures.
  void vSetFile(const CString& path) override;
  void vSetFolder(const CString& folder) override { m_preview.vPreviewFolder(folder); }
  void vDraw(CDC& dc, int left, int top, int width, int height, int nPane) override {
    m_preview.vPaintPreview(dc, left, top, width, height, nPane);
  }
  CRProjectPreview& Preview() { return m_preview; }

 private:
  CRProjectPreview m_preview;
};

class CRPreviewFileDialog : public CGPreviewFileDialog {
 public:
  // A change of folder previews the folder's project file this long after the last change.
  static constexpr int kFolderDelayMs = 100;

  CRPreviewFileDialog(BOOL bOpenFileDialog, const CString& defExt = CString(), const CString& fileName = CString(),
                      DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const CString& filter = CString(),
                      QWidget* pParent = nullptr);

  // A folder chosen in the list: its project file is previewed and, when it
  // is named after the folder, proposed as "<name>\<name>.vgp", so that OK
  // opens it.
  void vPreviewFolder(const CString& folder) override;
  // The timer after a change of folder: the folder's project file previewed.
  void OnTimer();
  CROpenPreview& GetOpenPreview() { return m_openPreview; }

 protected:
  void OnInitDone() override;

 private:
  CROpenPreview m_openPreview;
  QTimer* m_pTimer = nullptr;
};

// One or two pictures of a preview, each in a sunken frame, with an optional
// check box that switches them on and off.
class CRPreviewFrames : public QWidget {
  Q_OBJECT
 public:
  // nPictures: 1 (picture 0 alone) or 2 (both, one below the other).
  CRPreviewFrames(CRProjectPreview& preview, int nPictures, bool bWithCheck, QWidget* pParent);
  // The frame of picture n inside the widget.
  CRect rcFrame(int nPicture) const;
  bool bPreviewOn() const;
  QCheckBox* pGetCheck() const { return m_pCheck; }
  void vPaint(CDC& dc);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  CRProjectPreview& m_preview;
  int m_nPictures;
  QCheckBox* m_pCheck = nullptr;
};
