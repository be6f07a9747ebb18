// CRSetResolutionDlg: the size of an exported 3-D picture (dialog 517). A
// slider picks the width in steps of 4 pixels; the height keeps the window's
// aspect; the dialog shows the size and the memory the picture takes.
#pragma once

#include <QDialog>

#include "platform/tstring.h"

class QLabel;
class QSlider;

class CRSetResolutionDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplate = 517;
  static constexpr int kIdSlider = 1517;
  static constexpr int kIdSize = 1518;
  static constexpr int kIdMemory = 1519;
  static constexpr int kMinWidth = 100;
  static constexpr int kMaxWidth = 10000;

  explicit CRSetResolutionDlg(QWidget* pParent = nullptr);

  // The window's size: the aspect, and the width offered (100 to 10,000, a
  // multiple of 4).
  void vSetWindowSize(int cx, int cy);
  // The slider moved: width = position x 4.
  void OnHScroll(int nPosition);
  void vGetSize(int& nWidth, int& nHeight) const;
  int nGetWidth() const { return m_nWidth; }
  CString sGetSizeText() const;
  CString sGetMemoryText() const;
  QSlider* pGetSlider() const { return m_pSlider; }

 private:
  void vShowTexts();
  double m_dRatio = 1.0;
  int m_nWidth = kMinWidth;
  QSlider* m_pSlider = nullptr;
  QLabel* m_pSize = nullptr;
  QLabel* m_pMemory = nullptr;
};
