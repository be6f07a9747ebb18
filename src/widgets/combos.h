// Combo boxes that draw their entries: installed fonts in their own face, file
// icons, and picture thumbnails.
#pragma once

#include <QComboBox>

#include <vector>

#include "platform/tstring.h"

class QPainter;
class QStyleOptionViewItem;

// The scalable (outline) fonts of the machine, each entry drawn in its face at
// 11 points. In any mode other than 0 the owner fills and draws the list.
class CFontComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit CFontComboBox(QWidget* pParent = nullptr, int nMode = 0);
  void vFillFonts();
  int nGetMode() const { return m_nMode; }
  bool bIsFilled() const { return m_bFilled; }

 private:
  int m_nMode = 0;
  bool m_bFilled = false;
};

// Entries are file names shown as the file's icon. Subclasses draw something
// else in place of the icon by replacing vDrawIcon; selection and focus stay.
class CIconComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit CIconComboBox(QWidget* pParent = nullptr);

  virtual int nAddIcon(const CString& sFile);
  virtual int nInsertIcon(int nPos, const CString& sFile);
  virtual int nSelectIcon(int nPos);
  virtual int nSelectIconByName(const CString& sFile);
  virtual int nDeleteIcon(int nPos);
  virtual int nDeleteIconByName(const CString& sFile);
  // Draws the entry's picture into its rectangle.
  virtual void vDrawIcon(QPainter* pPainter, const QStyleOptionViewItem& option, int nIndex, bool bSelected);
  virtual int nSpareHook1() { return -1; }
  virtual int nSpareHook2() { return -1; }
  virtual int nSpareHook3() { return -1; }

  int nIconWidth() const { return m_nIconWidth; }
  int nIconHeight() const { return m_nIconHeight; }

 protected:
  int m_nIconWidth = 32;
  int m_nIconHeight = 32;
};

// Picture files shown as thumbnails with the file's name without extension:
// the textures and the wall and roof pictures.
class CRImageCombo : public CIconComboBox {
  Q_OBJECT
 public:
  static constexpr int kThumbWidth = 64;
  static constexpr int kThumbHeight = 32;

  explicit CRImageCombo(QWidget* pParent = nullptr);
  int nAddTextItem(const CString& sText);
  // -1 when the picture cannot be read.
  int nAddPicture(const CString& sPath);
  // The pictures matching a path with wildcards; answers how many files matched.
  int nFillFromFolder(const CString& sPattern);
  void vDrawIcon(QPainter* pPainter, const QStyleOptionViewItem& option, int nIndex, bool bSelected) override;

  // The size a picture is scaled to: its smaller side becomes 64 pixels.
  static QSize ThumbnailSize(int nWidth, int nHeight);
  // The text shown for an entry: cut before its last dot.
  static QString ShownText(const QString& sEntry);
  int nThumbnails() const { return static_cast<int>(m_imgList.size()); }

 private:
  std::vector<QPixmap> m_imgList;
};
