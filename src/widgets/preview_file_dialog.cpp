/*
 * Adds a column to a file dialog with a check box and two framed preview panes. Dialog signals
 * reach OnFolderChange and OnFileNameChange, which pass a file or folder to the preview object and
 * request a repaint. While painting, the panes call back into the dialog for the preview object
 * and the check state. The panes exist only once OnInitDone has found a grid layout; until then a
 * change reaches the preview object but repaints nothing.
 */
#include "widgets/preview_file_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPainter>

#include "platform/dc.h"
#include "platform/paths.h"
#include "platform/qt/ddx.h"
#include "platform/qt/qpainter_dc.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "widgets/qt_text.h"

// Limits the longer side to its box side, scales the other by integer division and centres the
// result; small images are not enlarged. A 400 x 200 image in a 115 x 136 box becomes 115 x 57 at
// left 0, top 39. A 0 x 0 image gives an empty rectangle instead of a division by zero.
CRect CAbstractPreview::rcFitImage(int w, int h, int W, int H) {
  int nWidth, nHeight;
  if (w < h) {
    nHeight = std::min(h, H);
    nWidth = h ? w * nHeight / h : 0;
  } else {
    nWidth = std::min(w, W);
    nHeight = w ? h * nWidth / w : 0;
  }
  const int left = (W - nWidth) / 2;
  const int top = (H - nHeight) / 2;
  return CRect(left, top, left + nWidth, top + nHeight);
}

// ---------------------------------------------------------------- panes

CGPreviewPanes::CGPreviewPanes(CGPreviewFileDialog& dialog, QWidget* pParent)
    : QWidget(pParent), m_dialog(dialog), m_pCheck(new QCheckBox(this)) {
  m_pCheck->setText(QText(sLoadString(kIdsPreviewCheck)));
  vSetDlgCtrlId(m_pCheck, CGPreviewFileDialog::kIdCheck);
  // Set before the connection below, so the initial state does not call back into the dialog.
  m_pCheck->setChecked(dialog.bPreviewOn());
  m_pCheck->setGeometry(0, 0, 117, 20);
  connect(m_pCheck, &QCheckBox::toggled, this, [this](bool bOn) { m_dialog.vSetPreviewOn(bOn); });
  const CRect last = rcPane(1);
  setFixedSize(last.right + 1, last.bottom + 1);
}

// Pane 0 spans y 20 to 158, below the check box, and pane 1 spans 160 to 298.
CRect CGPreviewPanes::rcPane(int nPane) {
  const CRect first(0, 20, 117, 158);
  return nPane == 0 ? first : CRect(first.left, first.top + 140, first.right, first.bottom + 140);
}

void CGPreviewPanes::vPaint(CDC& dc) {
  for (int nPane = 0; nPane < 2; ++nPane) {
    const CRect rc = rcPane(nPane);
    // A sunken frame: shadow at top and left, highlight at bottom and right.
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.top + 1), RGB(128, 128, 128));
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.left + 1, rc.bottom), RGB(128, 128, 128));
    dc.FillSolidRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), RGB(255, 255, 255));
    dc.FillSolidRect(CRect(rc.right - 1, rc.top, rc.right, rc.bottom), RGB(255, 255, 255));
    // Comes after the frame, so empty frames remain when the preview is off.
    if (!m_dialog.bPreviewOn() || !m_dialog.pGetPreview()) continue;
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    m_dialog.pGetPreview()->vDraw(dc, rc.left + 1, rc.top + 1, rc.Width() - 2, rc.Height() - 2, nPane);
    // Clip rectangles intersect, so without this the second pane would be clipped to nothing.
    dc.RestoreDC(nSaved);
  }
}

void CGPreviewPanes::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CQPainterDC dc(painter);
  vPaint(dc);
}

// ---------------------------------------------------------------- dialog

CGPreviewFileDialog::CGPreviewFileDialog(CAbstractPreview* pPreview, BOOL bOpenFileDialog, const CString& defExt,
                                         const CString& fileName, DWORD dwFlags, const CString& filter,
                                         QWidget* pParent)
    : CFileDialogEx(kPlacesProject, bOpenFileDialog, defExt, fileName, dwFlags | OFN_EXPLORER | OFN_ENABLETEMPLATE,
                    filter, pParent),
      m_pPreview(pPreview) {}

void CGPreviewFileDialog::vInvalidate() {
  if (m_pPanes) m_pPanes->update();
}

void CGPreviewFileDialog::vClearPreview() {
  if (m_pPreview) m_pPreview->vClear();
  vInvalidate();
}

void CGPreviewFileDialog::vPreviewFile(const CString& path) {
  if (m_pPreview) {
    CString ext = sGetExtension(path);
    // A vgz file, in any letter case, is passed on as an empty path, just like no selection.
    m_pPreview->vSetFile(ext.CompareNoCase("vgz") == 0 ? CString() : path);
  }
  vInvalidate();
}

void CGPreviewFileDialog::vPreviewFolder(const CString& folder) {
  if (m_pPreview) m_pPreview->vSetFolder(folder);
  vInvalidate();
}

void CGPreviewFileDialog::OnFolderChange() {
  // Makes OnFileNameChange ignore the next name change after a folder is entered.
  m_bFolderJustChanged = true;
  if (m_pPreview) m_pPreview->vSetFile(CString());
  vInvalidate();
}

void CGPreviewFileDialog::OnFileNameChange(const QStringList& selected) {
  const bool bSkip = m_bFolderJustChanged || !m_bPreviewOn;
  // Cleared even when the preview is off, so the skip covers one change only.
  m_bFolderJustChanged = false;
  if (bSkip) return;
  // A folder (or a link to one) among the selection is previewed as a folder.
  for (const QString& path : selected) {
    if (QFileInfo(QText(sNativePath(CText(path)))).isDir()) {
      vPreviewFolder(CText(path));
      return;
    }
  }
  vPreviewFile(selected.isEmpty() ? CString() : CText(selected.first()));
}

void CGPreviewFileDialog::vSetPreviewOn(bool bOn) {
  // Name changes are not passed on while off, so turning it on repaints what the preview object
  // last received.
  m_bPreviewOn = bOn;
  vInvalidate();
}

void CGPreviewFileDialog::OnInitDone() {
  CFileDialogEx::OnInitDone();
  QFileDialog* pDialog = pGetDialog();
  if (!pDialog) return;
  auto* pGrid = qobject_cast<QGridLayout*>(pDialog->layout());
  // With another kind of layout the dialog simply works without panes.
  if (!pGrid) return;
  m_bFolderJustChanged = false;
  m_pPanes = new CGPreviewPanes(*this, pDialog);
  // A new last column spanning every existing row.
  pGrid->addWidget(m_pPanes, 0, pGrid->columnCount(), pGrid->rowCount(), 1, Qt::AlignTop);
  QObject::connect(pDialog, &QFileDialog::directoryEntered, m_pPanes, [this] { OnFolderChange(); });
  QObject::connect(pDialog, &QFileDialog::currentChanged, m_pPanes, [this](const QString& path) {
    QStringList selected;
    // Stored form here; OnFileNameChange turns it back into a native path for the folder test.
    if (!path.isEmpty()) selected << QText(sStoredPath(CText(path)));
    OnFileNameChange(selected);
  });
}
