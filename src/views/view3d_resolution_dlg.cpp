/*
 * Lets the user pick a picture width and derives the height from it. The slider counts in units of
 * four pixels while m_nWidth holds pixels, and both ways of changing the width, vSetWindowSize and
 * OnHScroll, end in vShowTexts to renew the labels. The height is worked out from m_dRatio when
 * asked for.
 */
#include "views/view3d_resolution_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "opengl/offscreen.h"

CRSetResolutionDlg::CRSetResolutionDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle("Picture size");
  auto* pLayout = new QVBoxLayout(this);
  m_pSlider = new QSlider(Qt::Horizontal, this);
  m_pSlider->setObjectName(QString::number(kIdSlider));
  m_pSlider->setRange(kMinWidth / 4, kMaxWidth / 4);
  m_pSize = new QLabel(this);
  m_pSize->setObjectName(QString::number(kIdSize));
  m_pMemory = new QLabel(this);
  m_pMemory->setObjectName(QString::number(kIdMemory));
  pLayout->addWidget(m_pSlider);
  pLayout->addWidget(m_pSize);
  pLayout->addWidget(m_pMemory);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pLayout->addWidget(pButtons);
  connect(m_pSlider, &QSlider::valueChanged, this, &CRSetResolutionDlg::OnHScroll);
  m_pSlider->setValue(m_nWidth / 4);
  // setRange has already moved the slider to 25, so setting 25 again emits no signal and the
  // labels must be filled here.
  vShowTexts();
}

void CRSetResolutionDlg::vSetWindowSize(int cx, int cy) {
  // Taken from the size before clamping, so the aspect survives a window outside the width limits.
  m_dRatio = cx > 0 ? static_cast<double>(cy) / cx : 1.0;
  m_nWidth = std::clamp(cx, kMinWidth, kMaxWidth);
  // Rounds down, 1023 to 1020; the lower limit is itself a multiple of 4, so the width stays
  // within range.
  m_nWidth -= m_nWidth % 4;
  m_pSlider->blockSignals(true);
  m_pSlider->setValue(m_nWidth / 4);
  m_pSlider->blockSignals(false);
  vShowTexts();
}

void CRSetResolutionDlg::OnHScroll(int nPosition) {
  m_nWidth = nPosition * 4;
  vShowTexts();
}

void CRSetResolutionDlg::vGetSize(int& nWidth, int& nHeight) const {
  nWidth = m_nWidth;
  // The fraction is cut off: width 1000 at ratio 0.5625 gives 562.
  nHeight = static_cast<int>(m_nWidth * m_dRatio);
}

CString CRSetResolutionDlg::sGetSizeText() const {
  int w = 0, h = 0;
  vGetSize(w, h);
  return CString::Formatted("%d x %d", w, h);
}

CString CRSetResolutionDlg::sGetMemoryText() const {
  int w = 0, h = 0;
  vGetSize(w, h);
  return CString::Formatted("%d MB", nPrintBitmapMegabytes(w, h));
}

void CRSetResolutionDlg::vShowTexts() {
  m_pSize->setText(QString::fromUtf8(sGetSizeText().c_str()));
  m_pMemory->setText(QString::fromUtf8(sGetMemoryText().c_str()));
}
