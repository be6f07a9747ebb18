// Explanatory pictures of the dialogs: CGPicture shows one picture of the
// program (optionally another while pressed) with RGB(192, 192, 192) as its
// transparent colour, mirrored, or embossed in grey when disabled. CRFloat is
// a small captioned child window in the top-right corner of a view that shows
// a guide picture while a command runs.
#pragma once

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include "platform/types.h"

class CGPicture : public QPushButton {
  Q_OBJECT
 public:
  explicit CGPicture(QWidget* pParent = nullptr);

  // With a non-zero id: keeps both ids and gives the control exactly the
  // picture's size. Id 0 changes nothing.
  void vSetBitmap(UINT nBitmapId, UINT nPressedBitmapId = 0);
  UINT nGetBitmapId() const { return m_nBitmapId; }
  UINT nGetPressedBitmapId() const { return m_nPressedBitmapId; }

  // What the control shows for a picture: the transparent colour replaced by
  // the background, then mirrored, or embossed when disabled, over the client size.
  static QImage Render(const QImage& picture, QRgb background, QSize client, bool bMirror, bool bDisabled,
                       QRgb buttonFace, QRgb highlight, QRgb shadow);
  static constexpr QRgb kTransparent = 0xFFC0C0C0;

  bool m_bMirror = false;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  UINT m_nBitmapId = 0;
  UINT m_nPressedBitmapId = 0;
};

class CRFloat : public QWidget {
  Q_OBJECT
 public:
  CRFloat();
  // Shows the picture in the parent's top-right corner; false when the
  // picture does not load or there is no parent.
  BOOL bCreate(QWidget* pParent, UINT nBitmapId);
  // Its rectangle in a parent of that client width for a picture of that size.
  static CRect rcPlace(int nParentWidth, QSize picture, int nFrame, int nCaption);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  UINT m_nBitmapId = 0;
  QImage m_picture;
};
