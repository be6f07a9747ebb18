/*
 * Tree lists whose rows carry a record of cell types, choices, a check flag and a query number,
 * kept in the item data of column 0. Clicks and the Enter key look up the cell's type in that
 * record to decide between opening a list, toggling a check or doing nothing. The query tree fills
 * its rows from the INI file and later reads them back into parallel arrays indexed by query
 * number. vFillTree loads those arrays before it builds the rows, and vCollectQueries saves them
 * after it has read the rows.
 */
#include "widgets/tree_lists.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <functional>

#include "platform/ini.h"
#include "platform/qt/pictures.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/host.h"
#include "util/stringlist.h"
#include "widgets/menus.h"
#include "widgets/qt_text.h"

namespace {

constexpr int kRoleTypes = Qt::UserRole + 1;
constexpr int kRoleChoices = Qt::UserRole + 2;
constexpr int kRoleCellCheck = Qt::UserRole + 3;
constexpr int kRoleQuery = Qt::UserRole + 4;
constexpr UINT kRowIconPicture = 414;

// Visits the row before its children, so a parent is always handled first. The callback must not
// remove rows, since the walk goes on using the item and its child indexes.
void vForEachRow(QTreeWidgetItem* pItem, const std::function<void(QTreeWidgetItem*)>& fn) {
  fn(pItem);
  for (int i = 0; i < pItem->childCount(); ++i) vForEachRow(pItem->child(i), fn);
}

void vForEachRow(QTreeWidget& tree, const std::function<void(QTreeWidgetItem*)>& fn) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i) vForEachRow(tree.topLevelItem(i), fn);
}

}  // namespace

// ---------------------------------------------------------------- shared

CRTreeListBase::CRTreeListBase(QWidget* pParent) : QTreeWidget(pParent) {
  QImage strip;
  if (bLoadResourcePicture(kRowIconPicture, strip)) {
    // The format needs an alpha channel, because writing 0 to the cyan pixels below is meant to
    // make them fully transparent.
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y)
      for (int x = 0; x < strip.width(); ++x)
        if ((strip.pixel(x, y) & 0xFFFFFF) == 0x00FFFF) strip.setPixel(x, y, 0);
    // Cuts the strip into 16-pixel squares: a width of 48 gives icons 0, 1 and 2, and a remainder
    // narrower than 16 is dropped. Without the picture m_icons stays empty and vUpdateIcons does
    // nothing.
    for (int x = 0; x + 16 <= strip.width(); x += 16) m_icons << QIcon(QPixmap::fromImage(strip.copy(x, 0, 16, 16)));
  }
  connect(this, &QTreeWidget::itemExpanded, this, [this] { vUpdateIcons(); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this] { vUpdateIcons(); });
}

CRTreeRowRecord CRTreeListBase::Record(const QTreeWidgetItem* pItem) {
  CRTreeRowRecord record;
  if (!pItem) return record;
  // QVariantMap has text keys, so the column numbers are stored as text and turned back into
  // integers here.
  const QVariantMap types = pItem->data(0, kRoleTypes).toMap();
  for (auto it = types.begin(); it != types.end(); ++it) record.types[it.key().toInt()] = it.value().toInt();
  record.choices = pItem->data(0, kRoleChoices).toStringList();
  record.bCellCheck = pItem->data(0, kRoleCellCheck).toBool();
  const QVariant query = pItem->data(0, kRoleQuery);
  // An absent number must become -1, as toInt() on an invalid variant gives 0, which is a real
  // query.
  record.nQuery = query.isValid() ? query.toInt() : -1;
  return record;
}

// Replaces the row's whole record, so a caller changing one field first reads the record with
// Record, changes it and passes it back.
void CRTreeListBase::vSetRecord(QTreeWidgetItem* pItem, const CRTreeRowRecord& record) {
  if (!pItem) return;
  QVariantMap types;
  for (const auto& [nColumn, nType] : record.types) types[QString::number(nColumn)] = nType;
  pItem->setData(0, kRoleTypes, types);
  pItem->setData(0, kRoleChoices, record.choices);
  pItem->setData(0, kRoleCellCheck, record.bCellCheck);
  pItem->setData(0, kRoleQuery, record.nQuery >= 0 ? QVariant(record.nQuery) : QVariant());
  // A check-box cell shows the row's cell check flag.
  for (const auto& [nColumn, nType] : record.types)
    if (nType == kCellCheck) pItem->setCheckState(nColumn + 1, record.bCellCheck ? Qt::Checked : Qt::Unchecked);
}

// The types are keyed by tree column minus one: a click in column 1 looks up key 0. Column 0 has
// no type, and 0 is also the answer for a null item or a column without an entry.
int CRTreeListBase::nGetCellType(const QTreeWidgetItem* pItem, int nColumn) {
  if (nColumn < 1) return 0;
  const CRTreeRowRecord record = Record(pItem);
  const auto it = record.types.find(nColumn - 1);
  return it == record.types.end() ? 0 : it->second;
}

// Copies texts, flags, the check of column 0 and the record, but neither children nor icon. The
// copy has no parent, so the caller owns it until it is put into a tree.
QTreeWidgetItem* CRTreeListBase::pCopyItemRecord(const QTreeWidgetItem* pSource) {
  auto* pCopy = new QTreeWidgetItem;
  for (int c = 0; c < pSource->columnCount(); ++c) pCopy->setText(c, pSource->text(c));
  pCopy->setFlags(pSource->flags());
  pCopy->setCheckState(0, pSource->checkState(0));
  vSetRecord(pCopy, Record(pSource));
  return pCopy;
}

// Answers an index into m_icons: 0 for an open row with children, 1 for a closed one, 2 for a row
// without children.
int CRTreeListBase::nGetRowIcon(const QTreeWidgetItem* pItem) {
  if (pItem->childCount() > 0) return pItem->isExpanded() ? 0 : 1;
  return 2;
}

void CRTreeListBase::vUpdateIcons() {
  if (m_icons.size() < 3) return;
  vForEachRow(*this, [this](QTreeWidgetItem* p) { p->setIcon(0, m_icons[nGetRowIcon(p)]); });
}

// ---------------------------------------------------------------- flex tree

CFlexTree::CFlexTree(QWidget* pParent) : CRTreeListBase(pParent) {
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* p, int c) { nOnCellClick(p, c); });
}

int CFlexTree::nOnCellClick(QTreeWidgetItem* pItem, int nColumn) {
  const int nType = nGetCellType(pItem, nColumn);
  if (nType == kCellChoices) {
    vOpenInPlaceList(pItem, nColumn);
  } else if (nType == kCellCheck) {
    // The flag is toggled in the record, and vSetRecord then brings the displayed check box into
    // line with it.
    CRTreeRowRecord record = Record(pItem);
    record.bCellCheck = !record.bCellCheck;
    vSetRecord(pItem, record);
  }
  return nType;
}

void CFlexTree::vOpenInPlaceList(QTreeWidgetItem* pItem, int nColumn) {
  if (!pItem) return;
  scrollToItem(pItem);
  // Taken before the horizontal scrolling below, which is harmless because only its top and height
  // are used.
  QRect rc = visualItemRect(pItem);
  const int nLeft = header()->sectionViewportPosition(nColumn);
  if (nLeft < 0 || nLeft > viewport()->width()) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + nLeft);
  }
  // Measured again because the scrolling may have moved the column. The right edge is cut at the
  // viewport: a column at 250 that is 100 wide in a viewport of 300 gets a list 50 wide.
  const int nCellLeft = header()->sectionViewportPosition(nColumn);
  const int nRight = std::min(nCellLeft + columnWidth(nColumn), viewport()->width());
  if (m_pList) m_pList->deleteLater();
  m_pList = new QComboBox(viewport());
  m_pList->setObjectName("inPlaceList");
  m_pList->setProperty("dlgCtrlId", kIdInPlaceList);
  const QStringList choices = Record(pItem).choices;
  m_pList->addItems(choices);
  m_pList->setGeometry(nCellLeft, rc.top(), nRight - nCellLeft, rc.height());
  int nWidest = 0;
  for (const QString& c : choices) nWidest = std::max(nWidest, m_pList->fontMetrics().horizontalAdvance(c));
  m_pList->view()->setMinimumWidth(nWidest + 6);
  // A cell text that is not among the choices gives index -1, so the list opens with nothing
  // selected.
  m_pList->setCurrentIndex(static_cast<int>(choices.indexOf(pItem->text(nColumn))));
  // The handler keeps its own pointer to this list, since m_pList may refer to a newer one by the
  // time a choice is made.
  QPointer<QComboBox> pList = m_pList;
  connect(m_pList, &QComboBox::activated, this, [this, pItem, nColumn, pList](int nIndex) {
    if (nIndex >= 0) pItem->setText(nColumn, pList->itemText(nIndex));
    // Deletion is deferred because the list is still emitting the signal that runs this handler.
    pList->deleteLater();
  });
  m_pList->show();
  m_pList->setFocus();
  if (isVisible()) m_pList->showPopup();
}

void CFlexTree::keyPressEvent(QKeyEvent* pEvent) {
  const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
  QTreeWidgetItem* pItem = currentItem();
  if (bEnter && pItem && currentColumn() >= 0) {
    const int nColumn = header()->logicalIndex(header()->visualIndex(currentColumn()));
    const int nType = nGetCellType(pItem, nColumn);
    if (nType == kCellChoices) {
      vOpenInPlaceList(pItem, nColumn);
      return;
    }
    // Enter is swallowed here, so the base class does not act on it for such cells.
    if (nType == kCellNoEnter) return;
  }
  CRTreeListBase::keyPressEvent(pEvent);
}

// ---------------------------------------------------------------- query tree

int nParseComparison(CString& text) {
  // Only a leading sign sets the code: 2 for "<", 1 for ">", otherwise 0. The signs are then
  // removed from the caller's text wherever they stand, so "> 12" returns 1 and leaves " 12" with
  // its space, which the caller must trim.
  text.TrimLeft(' ');
  int nCode = 0;
  if (text.Left(1) == "<")
    nCode = 2;
  else if (text.Left(1) == ">")
    nCode = 1;
  text.Remove('>');
  text.Remove('<');
  text.Remove('=');
  return nCode;
}

CQueryTree::CQueryTree(QWidget* pParent) : CRTreeListBase(pParent) {}

void CQueryTree::vLoadQueries() {
  const CString ini = GetAppIniNames().m_sIniPath;
  // Keys count from 1 while the arrays count from 0. A stored "1,>5" gives check 1 and text ">5";
  // a missing key yields "0,", which is unchecked with an empty text.
  for (int i = 0; i < kQueryCount; ++i) {
    // The text is everything after the first comma: a text holding commas
    // comes back whole.
    const CString value = sGetIniString("Query", CString::Formatted("Query#%i", i + 1).c_str(), "0,", ini.c_str());
    const int nComma = value.Find(',');
    m_nChecked[i] = static_cast<int>(lTextToLong(value.c_str()));
    m_sText[i] = nComma < 0 ? CString() : value.Mid(nComma + 1);
  }
}

void CQueryTree::vSaveQueries() const {
  const CString ini = GetAppIniNames().m_sIniPath;
  for (int i = 0; i < kQueryCount; ++i)
    bWriteIniString("Query", CString::Formatted("Query#%i", i + 1).c_str(),
                    CString::Formatted("%i,%s", m_nChecked[i], m_sText[i].c_str()).c_str(), ini.c_str());
}

// The query tree's texts: its columns, root and groups, and each row's label
// by the query it sets (queries 0 and 1 share theirs).
enum : UINT {
  IDS_QUERY_COLUMN_VALUE = 64342,
  IDS_QUERY_GROUP_TRUSSES = IDS_LIST_TRUSSES,
  IDS_QUERY_GROUP_JOISTS = IDS_JOIST_PRODUCTS,  // "Joist products", also the label of query 21
  IDS_QUERY_LABEL_0_AND_1 = 64343,
  IDS_QUERY_LABEL_2 = 63127,
  IDS_QUERY_LABEL_3 = 63128,
  IDS_QUERY_LABEL_4 = 64340,
  IDS_QUERY_LABEL_5 = 64339,
  IDS_QUERY_LABEL_6 = 64338,
  IDS_QUERY_LABEL_7 = 64337,
  IDS_QUERY_LABEL_8 = 62463,
  IDS_QUERY_LABEL_9 = 64336,
  IDS_QUERY_LABEL_10 = 62036,
  IDS_QUERY_LABEL_11 = 62035,
  IDS_QUERY_LABEL_12 = 64481,
  IDS_QUERY_LABEL_13 = IDS_LIST_TYPE5_GROUP,
  IDS_QUERY_LABEL_14 = 64479,
  IDS_QUERY_LABEL_STUB_TRUSS = IDS_FORMAT_STUB_TRUSS,  // query 15
  IDS_QUERY_LABEL_16 = 65129,
  IDS_QUERY_LABEL_17 = 65130,
  IDS_QUERY_LABEL_18 = IDS_INFO_ROOF_ANGLE,
  IDS_QUERY_LABEL_19 = IDS_INFO_SPACING,
  IDS_QUERY_LABEL_20 = IDS_INFO_PIECE_COUNTS,
  IDS_QUERY_LABEL_22 = IDS_LIST_CASSETTES,
  IDS_QUERY_LABEL_23 = IDS_INFO_REMARKS,
  IDS_QUERY_LABEL_24 = 61996,
  IDS_QUERY_LABEL_25 = 64326,
  IDS_QUERY_LABEL_26 = 64325,
  IDS_QUERY_LABEL_27 = 64327,
};

void CQueryTree::vFillTree() {
  struct Row {
    UINT nLabel;
    int nQuery;
    int nKind;
  };
  struct Group {
    UINT nTitle;
    std::vector<Row> rows;
  };
  static const Group kGroups[] = {
      {IDS_QUERY_GROUP_TRUSSES,
       {{IDS_QUERY_LABEL_12, 12, 0},
        {IDS_QUERY_LABEL_STUB_TRUSS, 15, 0},
        {IDS_QUERY_LABEL_13, 13, 0},
        {IDS_QUERY_LABEL_2, 2, 1},
        {IDS_QUERY_LABEL_3, 3, 1},
        {IDS_QUERY_LABEL_4, 4, 1},
        {IDS_QUERY_LABEL_5, 5, 1},
        {IDS_QUERY_LABEL_6, 6, 0},
        {IDS_QUERY_LABEL_7, 7, 1},
        {IDS_QUERY_LABEL_8, 8, 1},
        {IDS_QUERY_LABEL_9, 9, 1},
        {IDS_QUERY_LABEL_14, 14, 0},
        {IDS_QUERY_LABEL_11, 11, 0},
        {IDS_QUERY_LABEL_10, 10, 0},
        {IDS_QUERY_LABEL_19, 19, 1},
        {IDS_QUERY_LABEL_20, 20, 1},
        {IDS_QUERY_LABEL_23, 23, 0}}},
      {IDS_QUERY_GROUP_JOISTS, {{IDS_QUERY_GROUP_JOISTS, 21, 0}, {IDS_QUERY_LABEL_22, 22, 0}}},
      {IDS_GROUP_WALLS,
       {{IDS_QUERY_LABEL_0_AND_1, 0, 1},
        {IDS_QUERY_LABEL_25, 25, 0},
        {IDS_QUERY_LABEL_26, 26, 0},
        {IDS_QUERY_LABEL_27, 27, 0}}},
      {IDS_GROUP_ROOF_SURFACES,
       {{IDS_QUERY_LABEL_0_AND_1, 1, 1},
        {IDS_QUERY_LABEL_18, 18, 1},
        {IDS_QUERY_LABEL_16, 16, 0},
        {IDS_QUERY_LABEL_17, 17, 0},
        {IDS_QUERY_LABEL_24, 24, 0}}},
  };
  // Must come before the rows are made, as their texts and check marks are taken from the arrays
  // it fills.
  vLoadQueries();
  clear();
  setColumnCount(2);
  setHeaderLabels({QText(sLoadString(IDS_OBJECT_INFO)), QText(sLoadString(IDS_QUERY_COLUMN_VALUE))});
  setColumnWidth(0, 200);
  setColumnWidth(1, 70);
  auto sLabel = [](UINT nId) {
    CString text = sLoadString(nId);
    return QText(sStripMenuText(text));
  };
  auto* pRoot = new QTreeWidgetItem(this, QStringList{sLabel(IDS_LINES_SHOWN)});
  for (const Group& group : kGroups) {
    auto* pGroup = new QTreeWidgetItem(pRoot, QStringList{sLabel(group.nTitle)});
    for (const Row& row : group.rows) {
      QString label = sLabel(row.nLabel);
      // A label that comes out empty is replaced by the query's number counted from 1, so query 4
      // shows as "Query 5".
      if (label.isEmpty()) label = QString("Query %1").arg(row.nQuery + 1);
      auto* pRow = new QTreeWidgetItem(pGroup, QStringList{label, QText(m_sText[row.nQuery])});
      pRow->setFlags(pRow->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
      pRow->setCheckState(0, m_nChecked[row.nQuery] ? Qt::Checked : Qt::Unchecked);
      CRTreeRowRecord record;
      record.nQuery = row.nQuery;
      // Key 0 is the value column, tree column 1. Kind 1 rows hold a comparison text there; for
      // the others vCollectQueries takes the value from the check mark alone.
      record.types[0] = row.nKind == 1 ? kCellQuery : kCellNoEnter;
      vSetRecord(pRow, record);
    }
  }
  expandAll();
  // Follows expandAll so that the groups get the icon of an open row.
  vUpdateIcons();
  setCurrentItem(pRoot);
  pRoot->setSelected(true);
  setFocus();
}

// Answers the first row carrying the query, or nullptr. The cast is needed because the walk takes
// a non-const tree; the callback changes nothing.
QTreeWidgetItem* CQueryTree::pQueryRow(int nQuery) const {
  QTreeWidgetItem* pFound = nullptr;
  vForEachRow(*const_cast<CQueryTree*>(this), [&](QTreeWidgetItem* p) {
    if (!pFound && Record(p).nQuery == nQuery) pFound = p;
  });
  return pFound;
}

// Two flags are kept per query: m_nChecked is the check that gets saved, m_nActive tells whether
// the query takes part. For a checked row, ">=12" gives compare 1, value 12 and active 1, while
// ">" alone stays checked but inactive.
void CQueryTree::vCollectQueries() {
  for (int i = 0; i < kQueryCount; ++i) {
    m_nActive[i] = 0;
    m_nCompare[i] = 0;
    m_dValue[i] = 0.0;
  }
  vForEachRow(*this, [this](QTreeWidgetItem* p) {
    const CRTreeRowRecord record = Record(p);
    const int n = record.nQuery;
    // The root and group rows have no query and carry -1, so they are skipped before any array is
    // indexed.
    if (n < 0 || n >= kQueryCount) return;
    const int nChecked = p->checkState(0) == Qt::Checked ? 1 : 0;
    m_nActive[n] = nChecked;
    m_nChecked[n] = nChecked;
    m_sText[n] = CText(p->text(1));
    if (nGetCellType(p, 1) == kCellNoEnter) {
      m_dValue[n] = nChecked;
      return;
    }
    // Parsing works on a copy, so m_sText keeps the comparison sign for the INI file and the next
    // filling of the tree.
    CString value = m_sText[n];
    m_nCompare[n] = nParseComparison(value);
    value.Trim();
    // A row without any text is turned off, and kept so; one whose text
    // holds only a comparison is inactive but keeps its check.
    CString raw = m_sText[n];
    raw.Trim();
    if (raw.IsEmpty()) m_nChecked[n] = 0;
    if (value.IsEmpty())
      m_nActive[n] = 0;
    else
      m_dValue[n] = dTextToDouble(value.c_str());
  });
  vSaveQueries();
}
