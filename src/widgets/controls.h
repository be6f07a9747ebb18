// Small controls the dialogs bind to items of their layouts: a titled
// separator, a slider that can show that there is no common value, a push
// button with a picture, and a splitter bar between two groups of controls.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <vector>

#include "platform/types.h"

// Static-text styles the separator honours.
enum : int { SS_LEFT = 0, SS_CENTER = 1, SS_RIGHT = 2, SS_NOPREFIX = 0x80 };

// A group title with an etched line beside its text, or a vertical etched line
// when the control is taller than wide.
class CSeparator : public QLabel {
  Q_OBJECT
 public:
  explicit CSeparator(const QString& text = QString(), QWidget* pParent = nullptr, int nStyle = SS_LEFT);
  void vSetStyle(int nStyle);
  int nGetStyle() const { return m_nStyle; }

  // The etched lines of a control W x H with a text T pixels wide: x, y, length
  // (vertical for a control taller than wide).
  struct CLine {
    int x, y, nLength;
    bool bVertical;
  };
  static std::vector<CLine> Lines(int nWidth, int nHeight, int nTextWidth, int nStyle);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  int m_nStyle = SS_LEFT;
};

// A slider that hides its thumb while the objects it edits disagree; the first
// click or navigation key shows it again.
class CSliderCtrlEx : public QSlider {
  Q_OBJECT
 public:
  explicit CSliderCtrlEx(Qt::Orientation orientation = Qt::Horizontal, QWidget* pParent = nullptr);
  void vSetUndetermined(bool bUndetermined);
  bool bIsUndetermined() const { return m_bUndetermined; }

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  bool m_bUndetermined = false;
};

// A push button with a picture beside or instead of its text. The picture's
// transparent colour is mapped to the button face, and to white for the
// disabled look.
class CSXButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CSXButton(const QString& text = QString(), QWidget* pParent = nullptr);

  // Loads picture nId of the program, scaled to cx x cy. False (and no change)
  // when the picture is missing.
  bool bSetBitmap(UINT nId, int cx, int cy);
  bool bSetMappedBitmap(UINT nId, int cx, int cy, QRgb crTransparent);
  // The same with a picture at hand.
  bool bSetImage(const QImage& image, int cx, int cy, const QRgb* pTransparent);
  bool bHasPicture() const { return !m_bitmap.isNull(); }

  bool bAutoPosition = true;
  QPoint ptImage;
  QPoint ptText;
  int nImageMargin = 4;
  int nTextMargin = 8;
  bool bMarker = false;
  QColor crMarker;
  bool bDefaultFrame = false;

  // Where the picture and the text go in a client of W x H (pressed: offset 1),
  // and how far the focus rectangle is inset.
  struct CLayout {
    QPoint image;
    int nTextX = 0;
    int nTextY = 0;
  };
  CLayout Layout(int nWidth, int nHeight, QSize text, bool bPressed) const;
  static int nFocusInset(int nWidth, int nHeight);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  QPixmap m_bitmap;
  QPixmap m_bitmapDisabled;
  int m_nImageWidth = 0;
  int m_nImageHeight = 0;
};

// A horizontal bar between controls above and below it that the user drags to
// share the height between them. The parent is told by movedBy after a drag.
class CySplitterWnd : public QWidget {
  Q_OBJECT
 public:
  explicit CySplitterWnd(QWidget* pParent = nullptr, int nId = 0);
  // Takes the place of the parent's child control (its geometry) with that id.
  bool bSubclass(QWidget* pParent, QWidget* pControl, int nId);
  void vSetMinHeights(int nMinAbove, int nMinBelow);
  bool bAddAbove(QWidget* pControl);
  bool bAddBelow(QWidget* pControl);
  // Fits the controls to the bar: those above end one pixel above it, those
  // below start one pixel below it.
  void vLayout();

  // The range the bar's top may be dragged to, in the parent's coordinates;
  // empty (first >= second) when no drag is possible.
  std::pair<int, int> DragLimits() const;
  // Moves the bar by the offset (clamped to the limits), lays out and tells the
  // parent; nothing for an offset of 0.
  void vMoveBy(int nOffset);

 signals:
  void movedBy(int nOffset, int nId);

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  void vEndDrag();

  int m_nId = 0;
  std::vector<QWidget*> m_above;
  std::vector<QWidget*> m_below;
  int m_nMinAbove = 0;
  int m_nMinBelow = 0;
  bool m_bDragging = false;
  int m_nPressY = 0;
  int m_nOffset = 0;
};
