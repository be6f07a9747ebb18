/*
 * Shows pictures of a project file while the user browses for one, and paints such pictures in
 * frames for other dialogs. A folder picked in the list goes to vPreviewFolder at once, while
 * entering a directory starts a timer that ends in OnTimer. Both ask CRProjectPreview for the
 * folder's project file and hand it to the base dialog, which was given m_openPreview to draw
 * from. CRPreviewFrames holds only a reference to its preview, so the preview must live as long as
 * the widget can paint.
 */
#include "dialogs/preview_dlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPainter>

#include "platform/paths.h"
#include "platform/qt/ddx.h"
#include "platform/qt/qpainter_dc.h"
#include "util/format.h"
#include "widgets/qt_text.h"

void CROpenPreview::vSetFile(const CString& path) {
  if (path.IsEmpty())
    m_preview.vClearPreview();
  else
    m_preview.vPreviewFile(path);
}

// ---------------------------------------------------------------- the open dialog

CRPreviewFileDialog::CRPreviewFileDialog(BOOL bOpenFileDialog, const CString& defExt, const CString& fileName,
                                         DWORD dwFlags, const CString& filter, QWidget* pParent)
    // The base only keeps the preview's address until the dialog runs.
    : CGPreviewFileDialog(&m_openPreview, bOpenFileDialog, defExt, fileName, dwFlags, filter, pParent) {}

void CRPreviewFileDialog::vPreviewFolder(const CString& folder) {
  // Trailing slashes go first, or the name after the last slash would be empty; a lone "/" is
  // kept. For "/jobs/ab/" the folder becomes "/jobs/ab", the name "ab" and the candidate
  // "/jobs/ab/ab.vgp". A project file with another name is still previewed, but not proposed.
  CString sFolder = sNativePath(folder);
  while (sFolder.GetLength() > 1 && sFolder.Right(1) == "/") sFolder = sFolder.Left(sFolder.GetLength() - 1);
  const CString sName = sFolder.Mid(sFolder.ReverseFind('/') + 1);
  const CString sCandidate = sFolder + "/" + sName + ".vgp";
  const CString sFile = CRProjectPreview::sFolderProjectFile(sFolder);
  if (sFile.IsEmpty()) {
    vClearPreview();
    return;
  }
  CGPreviewFileDialog::vPreviewFile(sFile);
  // The file-name box proposes the folder's own project file.
  if (sFile == sCandidate)
    if (QFileDialog* pDialog = pGetDialog()) pDialog->selectFile(QText(sName + "/" + sName + ".vgp"));
}

void CRPreviewFileDialog::OnTimer() {
  // Stopping the timer drops a pending run when this is called directly. The timer is null if the
  // dialog had no panes at start.
  if (m_pTimer) m_pTimer->stop();
  OnFolderChange();
  QFileDialog* pDialog = pGetDialog();
  if (!pDialog || !bPreviewOn()) return;
  const CString sFile = CRProjectPreview::sFolderProjectFile(CText(pDialog->directory().absolutePath()));
  if (sFile.IsEmpty()) return;
  // Unlike vPreviewFolder, this proposes whatever project file the folder has, under the full path
  // it was found by.
  pDialog->selectFile(QText(sFile));
  CGPreviewFileDialog::vPreviewFile(sFile);
}

void CRPreviewFileDialog::OnInitDone() {
  CGPreviewFileDialog::OnInitDone();
  QFileDialog* pDialog = pGetDialog();
  if (!pDialog || !pGetPanes()) return;
  // The panes own the timer and are the context of its connection, so neither outlives them. Each
  // start() restarts the single shot: changes at 0, 40 and 80 ms give one preview at about 180 ms.
  m_pTimer = new QTimer(pGetPanes());
  m_pTimer->setSingleShot(true);
  m_pTimer->setInterval(kFolderDelayMs);
  QObject::connect(m_pTimer, &QTimer::timeout, pGetPanes(), [this] { OnTimer(); });
  // Quick changes of folder preview once, after the last one.
  QObject::connect(pDialog, &QFileDialog::directoryEntered, m_pTimer, [this] { m_pTimer->start(); });
}

// ---------------------------------------------------------------- frames in other dialogs

namespace {

// Outer sizes with the one-pixel border included, so a picture gets 115 by 136.
constexpr int kFrameWidth = 117;
constexpr int kFrameHeight = 138;
constexpr int kCheckHeight = 20;

}  // namespace

CRPreviewFrames::CRPreviewFrames(CRProjectPreview& preview, int nPictures, bool bWithCheck, QWidget* pParent)
    : QWidget(pParent), m_preview(preview), m_nPictures(nPictures == 2 ? 2 : 1) {
  if (bWithCheck) {
    m_pCheck = new QCheckBox(this);
    m_pCheck->setText(QText(sLoadString(kIdsPreviewCheck)));
    vSetDlgCtrlId(m_pCheck, CGPreviewFileDialog::kIdCheck);
    m_pCheck->setChecked(true);
    m_pCheck->setGeometry(0, 0, kFrameWidth, kCheckHeight);
    connect(m_pCheck, &QCheckBox::toggled, this, [this] { update(); });
  }
  // The check box must exist by now, because rcFrame moves the frames down for it. Two pictures
  // with a box put the last frame at 160 to 298, which makes the widget 118 by 299.
  const CRect last = rcFrame(m_nPictures - 1);
  setFixedSize(last.right + 1, last.bottom + 1);
}

CRect CRPreviewFrames::rcFrame(int nPicture) const {
  const int nTop = (m_pCheck ? kCheckHeight : 0) + nPicture * (kFrameHeight + 2);
  return CRect(0, nTop, kFrameWidth, nTop + kFrameHeight);
}

bool CRPreviewFrames::bPreviewOn() const { return !m_pCheck || m_pCheck->isChecked(); }

void CRPreviewFrames::vPaint(CDC& dc) {
  for (int n = 0; n < m_nPictures; ++n) {
    const CRect rc = rcFrame(n);
    // A sunken frame: shadow at top and left, highlight at bottom and right.
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.top + 1), RGB(128, 128, 128));
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.left + 1, rc.bottom), RGB(128, 128, 128));
    dc.FillSolidRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), RGB(255, 255, 255));
    dc.FillSolidRect(CRect(rc.right - 1, rc.top, rc.right, rc.bottom), RGB(255, 255, 255));
    if (!bPreviewOn()) continue;
    // The clip is saved and restored for each picture; otherwise the first picture's clip would
    // cut off the second one's frame.
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    m_preview.vPaintPreview(dc, rc.left + 1, rc.top + 1, rc.Width() - 2, rc.Height() - 2, n);
    dc.RestoreDC(nSaved);
  }
}

void CRPreviewFrames::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CQPainterDC dc(painter);
  vPaint(dc);
}
