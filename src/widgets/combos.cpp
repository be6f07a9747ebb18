/*
 * Fills and paints combo boxes of fonts, icons and picture thumbnails. The icon and image combos
 * share one delegate, which paints background and focus and leaves the entry itself to the virtual
 * vDrawIcon. The two differ in what an entry's user data holds: a QIcon in the base class, an
 * index into m_imgList in the image combo, with -1 for plain text entries. The font combo fills
 * itself from the event loop when its mode is 0, or whenever vFillFonts is called.
 */
#include "widgets/combos.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>

#include "platform/findfile.h"
#include "platform/image_object.h"

namespace {

// Must stay Qt::UserRole, because that is the role under which insertItem stores the user data
// that vDrawIcon reads.
constexpr int kIconRole = Qt::UserRole;

// Draws an icon combo's entries: background by selection, the picture through
// the combo's vDrawIcon, the focus rectangle.
class CIconDelegate : public QStyledItemDelegate {
 public:
  explicit CIconDelegate(CIconComboBox* pCombo) : QStyledItemDelegate(pCombo), m_pCombo(pCombo) {}

  void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    pPainter->save();
    const bool bSelected = option.state & QStyle::State_Selected;
    if (!m_pCombo->isEnabled()) {
      pPainter->fillRect(option.rect, QColor(192, 192, 192));
    } else {
      pPainter->fillRect(option.rect, option.palette.color(bSelected ? QPalette::Highlight : QPalette::Base));
      pPainter->setPen(option.palette.color(bSelected ? QPalette::HighlightedText : QPalette::Text));
    }
    // A disabled combo reports no entry as selected, matching its uniform grey background.
    m_pCombo->vDrawIcon(pPainter, option, index.row(), bSelected && m_pCombo->isEnabled());
    if (option.state & QStyle::State_HasFocus) {
      pPainter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
      pPainter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    pPainter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height is read at each call, so a subclass that changes m_nIconHeight changes the rows
    // too; 32 gives rows of 34.
    size.setHeight(m_pCombo->nIconHeight() + 2);
    return size;
  }

 private:
  CIconComboBox* m_pCombo;
};

QString sQ(const CString& s) { return QString::fromUtf8(s.c_str()); }

}  // namespace

// ------------------------------------------------------------- CFontComboBox

CFontComboBox::CFontComboBox(QWidget* pParent, int nMode) : QComboBox(pParent), m_nMode(nMode) {
  // Filled once the control exists, as its owner may still change the mode.
  if (m_nMode == 0)
    QTimer::singleShot(0, this, [this] {
      // Checked again because the owner may have called vFillFonts before the timer fired; the
      // list would otherwise be built twice. With the combo as context object, the call is dropped
      // if the combo is destroyed first.
      if (m_nMode == 0 && !m_bFilled) vFillFonts();
    });
}

void CFontComboBox::vFillFonts() {
  // An explicit call also switches a combo created in another mode to mode 0.
  m_nMode = 0;
  clear();
  for (const QString& family : QFontDatabase::families()) {
    // Bitmap fonts that can be stretched also count as scalable, so they need the second test to
    // be left out.
    if (!QFontDatabase::isScalable(family) || QFontDatabase::isBitmapScalable(family)) continue;
    QFont font(family);
    font.setPointSize(11);
    addItem(family, font);
    // The font role makes the standard item drawing use the entry's own face; the copy passed to
    // addItem is for reading back as item data.
    setItemData(count() - 1, font, Qt::FontRole);
  }
  m_bFilled = true;
}

// ------------------------------------------------------------- CIconComboBox

CIconComboBox::CIconComboBox(QWidget* pParent) : QComboBox(pParent) {
  m_nIconWidth = m_nIconHeight = style()->pixelMetric(QStyle::PM_LargeIconSize);
  setItemDelegate(new CIconDelegate(this));
}

int CIconComboBox::nInsertIcon(int nPos, const CString& sFile) {
  // Files with icons are the pictures Qt can read (icon files among them).
  QImageReader reader(sQ(sFile));
  if (!reader.canRead()) return -1;
  const QIcon icon(sQ(sFile));
  if (icon.isNull()) return -1;
  // Positions outside the list move to its nearest end: with 3 entries, 99 becomes 3 and appends,
  // while -5 becomes 0.
  nPos = std::clamp(nPos, 0, count());
  insertItem(nPos, sQ(sFile), QVariant::fromValue(icon));
  return nPos;
}

int CIconComboBox::nAddIcon(const CString& sFile) { return nInsertIcon(count(), sFile); }

// Qt clears the selection for an index out of range, so the answer is then -1.
int CIconComboBox::nSelectIcon(int nPos) {
  setCurrentIndex(nPos);
  return currentIndex();
}

int CIconComboBox::nSelectIconByName(const CString& sFile) {
  int nAt = findText(sQ(sFile), Qt::MatchFixedString);  // whole text, any case
  // An unknown name selects the first entry; only an empty combo ends up with no selection.
  if (nAt < 0 && count() > 0) nAt = 0;
  return nSelectIcon(nAt);
}

int CIconComboBox::nDeleteIcon(int nPos) {
  if (nPos < 0 || nPos >= count()) return -1;
  removeItem(nPos);
  // The answer is the number of entries left, so 0 means the last one was removed and -1 that
  // nothing was.
  return count();
}

int CIconComboBox::nDeleteIconByName(const CString& sFile) {
  const int nAt = findText(sQ(sFile), Qt::MatchFixedString);
  return nAt < 0 ? -1 : nDeleteIcon(nAt);
}

void CIconComboBox::vDrawIcon(QPainter* pPainter, const QStyleOptionViewItem& option, int nIndex, bool) {
  if (count() == 0 || currentIndex() < 0 || nIndex < 0) return;
  const QIcon icon = itemData(nIndex, kIconRole).value<QIcon>();
  const QRect r = option.rect;
  // Centres the icon: a cell at left 0, 100 wide, with a 32 pixel icon gives 50 - 16 = 34.
  const int x = r.left() + r.width() / 2 - m_nIconWidth / 2;
  const int y = r.top() + r.height() / 2 - m_nIconHeight / 2;
  icon.paint(pPainter, QRect(x, y, m_nIconWidth, m_nIconHeight));
}

// -------------------------------------------------------------- CRImageCombo

CRImageCombo::CRImageCombo(QWidget* pParent) : CIconComboBox(pParent) {}

QSize CRImageCombo::ThumbnailSize(int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return QSize();
  // Proportions are kept: 256 by 128 gives the factor 0.5 and a size of 128 by 64.
  const float fFactor = 64.0f / static_cast<float>(std::min(nWidth, nHeight));
  return QSize(static_cast<int>(static_cast<float>(nWidth) * fFactor),
               static_cast<int>(static_cast<float>(nHeight) * fFactor));
}

// "OAK.V2.BMP" shows as "OAK.V2". Text entries pass through here as well when drawn, so a dot in
// them cuts the text too.
QString CRImageCombo::ShownText(const QString& sEntry) {
  const qsizetype nDot = sEntry.lastIndexOf('.');
  return nDot >= 0 ? sEntry.left(nDot) : sEntry;
}

int CRImageCombo::nAddTextItem(const CString& sText) {
  addItem(sQ(sText), -1);
  return count() - 1;
}

int CRImageCombo::nAddPicture(const CString& sPath) {
  CBitmapImage picture;
  if (!bLoadPictureFile(sPath, picture)) return -1;
  const QSize size = ThumbnailSize(picture.m_nWidth, picture.m_nHeight);
  // The QImage uses the pixel buffer without copying it, so picture must outlive image.
  QImage image(reinterpret_cast<const uchar*>(picture.m_pixels.data()), picture.m_nWidth, picture.m_nHeight,
               QImage::Format_RGB32);
  const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (scaled.isNull()) return -1;
  QString sName = sQ(sPath);
  // With no separator both searches give -1, and mid(0) keeps the whole name.
  const qsizetype nSlash = std::max(sName.lastIndexOf('\\'), sName.lastIndexOf('/'));
  sName = sName.mid(nSlash + 1).toUpper();
  // The index is taken before the push_back below, so it is the slot the new thumbnail will
  // occupy.
  addItem(sName, static_cast<int>(m_imgList.size()));
  // Only the top left 64 by 32 pixels are kept; of a picture scaled to 128 by 64 that is a
  // quarter.
  m_imgList.push_back(QPixmap::fromImage(scaled.copy(0, 0, kThumbWidth, kThumbHeight)));
  return count() - 1;
}

int CRImageCombo::nFillFromFolder(const CString& sPattern) {
  m_imgList.clear();
  const int nSlash = std::max(sPattern.ReverseFind('\\'), sPattern.ReverseFind('/'));
  // The folder keeps its trailing separator, so names can be appended directly; a pattern without
  // one gives an empty folder.
  const CString sFolder = sPattern.Left(nSlash + 1);
  CGFindFile finder;
  finder.vSetFilesOnly(true);
  int nFound = 0;
  if (!finder.bOpen(sPattern)) return 0;
  CString sName;
  while (finder.bFindNext(sName)) {
    ++nFound;
    // A file that cannot be read adds no entry but is still counted.
    nAddPicture(sFolder + sName);
  }
  return nFound;
}

void CRImageCombo::vDrawIcon(QPainter* pPainter, const QStyleOptionViewItem& option, int nIndex, bool) {
  if (count() == 0 || nIndex < 0) return;
  const int nThumb = itemData(nIndex).toInt();
  // The range test skips the -1 of text entries. The text below uses the pen that the delegate set
  // for the selection state.
  if (nThumb >= 0 && nThumb < nThumbnails()) pPainter->drawPixmap(option.rect.topLeft(), m_imgList[nThumb]);
  const QRect text = option.rect.adjusted(nIconWidth() + 4, 0, 0, 0);
  pPainter->drawText(text, Qt::AlignVCenter | Qt::TextSingleLine, ShownText(itemText(nIndex)));
}
