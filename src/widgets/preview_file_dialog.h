// The file dialog with a preview: two picture panes below the file list's
// side and a check box that switches the preview on and off. What the panes
// show is the business of a preview object (CAbstractPreview); the dialog
// tells it which file or folder is selected and asks it to paint each pane.
// The project open dialog uses it with the project-file preview.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/tstring.h"
#include "platform/types.h"
#include "widgets/file_dialog.h"

class CDC;
class QCheckBox;

inline constexpr UINT kIdsPreviewCheck = 64617;

class CAbstractPreview {
 public:
  virtual ~CAbstractPreview() = default;
  virtual void vClear() = 0;
  // An empty path: nothing to show.
  virtual void vSetFile(const CString& path) = 0;
  virtual void vSetFolder(const CString& folder) = 0;
  // Paints pane 0 or 1 into the rectangle.
  virtual void vDraw(CDC& dc, int left, int top, int width, int height, int nPane) = 0;
  // Where an image of w x h goes in a box of W x H, relative to the box: one
  // side limited (the taller side for a tall image, else the width), centred.
  virtual CRect rcFitImage(int w, int h, int W, int H);
};

class CGPreviewFileDialog;

// The preview area inside the Qt dialog: the check box and the two panes.
class CGPreviewPanes : public QWidget {
  Q_OBJECT
 public:
  CGPreviewPanes(CGPreviewFileDialog& dialog, QWidget* pParent);
  // Pane 0 at (0, 20) 117 x 138, pane 1 140 pixels below.
  static CRect rcPane(int nPane);
  // Frames both panes and, with the preview on, lets the preview paint each.
  void vPaint(CDC& dc);
  QCheckBox* pGetCheck() const { return m_pCheck; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  CGPreviewFileDialog& m_dialog;
  QCheckBox* m_pCheck;
};

class CGPreviewFileDialog : public CFileDialogEx {
 public:
  static constexpr int kIdCheck = 1521;
  CGPreviewFileDialog(CAbstractPreview* pPreview, BOOL bOpenFileDialog, const CString& defExt = CString(),
                      const CString& fileName = CString(), DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      const CString& filter = CString(), QWidget* pParent = nullptr);

  virtual void vClearPreview();
  // A zipped project archive (".vgz") is not previewed: the preview gets an empty path.
  virtual void vPreviewFile(const CString& path);
  virtual void vPreviewFolder(const CString& folder);
  void OnFolderChange();
  // The selection changed to these paths (stored form): the first folder
  // among them is previewed, else the first file. Skipped right after a
  // folder change, and while the preview is off.
  void OnFileNameChange(const QStringList& selected);

  void vSetPreviewOn(bool bOn);
  bool bPreviewOn() const { return m_bPreviewOn; }
  CAbstractPreview* pGetPreview() const { return m_pPreview; }
  CGPreviewPanes* pGetPanes() const { return m_pPanes; }

 protected:
  void OnInitDone() override;

 private:
  void vInvalidate();

  CAbstractPreview* m_pPreview;
  bool m_bPreviewOn = true;
  bool m_bFolderJustChanged = false;
  QPointer<CGPreviewPanes> m_pPanes;
};
