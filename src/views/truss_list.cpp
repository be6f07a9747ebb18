/*
 * Shows the document's cassettes, trusses and braces as a tree, with a drawing of the last
 * selected truss below it. A rebuild fills the tree from the document; items refer by index to
 * m_data, which owns the object lists behind them. Selection runs both ways between tree and
 * document, and m_bSync is cleared while code fills or selects items, so that the tree's signals
 * are not taken for the user's actions. Single trusses can be added, removed or swapped without a
 * rebuild. Editing a leaf renames the mark, moves its design files and then builds the tree anew.
 */
#include "views/truss_list.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "bracing/brace.h"
#include "bracing/cassette.h"
#include "commands/command_host.h"
#include "document/common.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "exchange/rewrite_list.h"
#include "marks/design_files.h"
#include "marks/list_tree_data.h"
#include "marks/mark_lookup.h"
#include "marks/quantities.h"
#include "marks/truss_runs.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/qpainter_dc.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "truss/truss_picture.h"
#include "util/fileexists.h"
#include "util/format.h"

namespace {

// The role under which an item keeps the index of its data in the form's list.
constexpr int kDataRole = Qt::UserRole + 1;
// The role under which a leaf keeps the number of the state picture it shows.
constexpr int kStatusImageRole = Qt::UserRole + 2;
// The number of type groups of the mark formats.
constexpr short kTypeGroups = 12;
// Recalculation kinds after a renaming: the marks, and the links of marks.
constexpr int kRecalcMarks = 5;
constexpr int kRecalcLinks = 10;
// The view setting that shows counts behind the list's items.
constexpr short kSettingListCounts = 30;

// Unchecked cast: the object must be known to be a truss.
CRTruss* TrussOf(CObject* p) { return static_cast<CRTruss*>(p); }

CString sOf(const QString& s) { return CString(s.toUtf8().constData()); }
QString qOf(const CString& s) { return QString::fromUtf8(s.c_str()); }

// The item's text without its count.
QString sBare(const QTreeWidgetItem* pItem) {
  // Cuts at the first " (", so "T12 (3*)" gives "T12".
  QString s = pItem->text(0);
  const int i = s.indexOf(" (");
  return i >= 0 ? s.left(i) : s;
}

// Pictures of the design states: no exchange file, not designed, designed,
// failed, failed only in its second check, and a PDF drawing beside it.
QIcon StatusIcon(int nImage) {
  // Indexed by the number from nGetStatusImage, which is mostly the design status plus one.
  // Numbers outside 0 to 7 take the nearest end of the table.
  static const QColor colours[] = {QColor(160, 160, 160), QColor(160, 160, 160), QColor(220, 60, 60),
                                   QColor(40, 170, 60),   QColor(230, 140, 0),   QColor(230, 200, 0),
                                   QColor(40, 170, 60),   QColor(40, 90, 210)};
  QPixmap pix(13, 13);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setPen(Qt::black);
  p.setBrush(colours[std::clamp(nImage, 0, 7)]);
  p.drawRect(1, 1, 10, 10);
  return QIcon(pix);
}

// The brace types in the order the list shows them.
constexpr int kBraceTypeOrder[] = {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 6, 7, 8, 16, 9, 10};

// Group 0's entries in list order: sub-type 5 third.
std::vector<short> EntryOrder(short nGroup, int nSize) {
  // With 8 entries the result is 0, 1, 5, 2, 3, 4, 6, 7. With 5 or fewer there is no sub-type 5 to
  // move and the order stays as counted.
  std::vector<short> order;
  for (short j = 0; j < nSize; ++j) order.push_back(j);
  if (nGroup == kMainTypeCommon && nSize > 5) {
    order.erase(order.begin() + 5);
    order.insert(order.begin() + 2, 5);
  }
  return order;
}

}  // namespace

// ---------------------------------------------------------------- the preview

CRListDrawWnd::CRListDrawWnd(QWidget* pParent) : QWidget(pParent), m_pPicture(std::make_unique<CRTrussPicture>()) {
  setMinimumHeight(60);
}

CRListDrawWnd::~CRListDrawWnd() = default;

// A null truss, or one without a design status, leaves the earlier picture and labels standing and
// just repaints.
void CRListDrawWnd::vSetTruss(CVogDoc* pDoc, CRTruss* pTruss) {
  if (pTruss && pTruss->bHasDesignStatus()) {
    m_pTruss = pTruss;
    m_outline.clear();
    m_pPicture->m_pDoc = pDoc;
    m_pPicture->vSetTruss(*pTruss);
    pTruss->bLoadMembers(pDoc);
    for (const auto& p : pTruss->m_aPolygons)
      if (p) m_outline.push_back(*p);
    // Span and pitch are read from the truss's file here and kept as text, so that painting the
    // labels needs no file access.
    const CString sPath = pTruss->sGetKbiPath(pDoc);
    const CString sSection = sLoadString(IDS_KBI_TRUSS_SECTION);
    m_sSpan = sGetIniString(sSection, "Span", "", sPath).Left(79);
    m_sPitch = sGetIniString(sSection, "Pitch", "", sPath).Left(79);
  }
  update();
}

CString CRListDrawWnd::sSpanLabel(const CString& sSpan) {
  if (sSpan.IsEmpty()) return CString();
  // Rounds to whole millimetres: "7315.6" becomes 7316. Text that is no number reads as 0 and,
  // like a negative span, gives no label.
  const int n = static_cast<int>(std::floor(atof(sSpan.c_str()) + 0.5));
  return n > 0 ? CString::Formatted("%d mm", n) : CString();
}

void CRListDrawWnd::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect rc = rect();
  p.fillRect(rc, Qt::white);
  p.setPen(Qt::black);
  p.drawRect(rc.adjusted(0, 0, -1, -1));
  QFont font = p.font();
  font.setWeight(QFont::Normal);
  p.setFont(font);
  if (!m_sPitch.IsEmpty()) p.drawText(6, 6 + p.fontMetrics().ascent(), qOf(m_sPitch) + QChar(0x00B0));
  const CString sSpan = sSpanLabel(m_sSpan);
  if (!sSpan.IsEmpty()) {
    const int h = p.fontMetrics().height();
    p.drawText(QRect(0, rc.bottom() - 6 - h, rc.width(), h), Qt::AlignHCenter | Qt::AlignBottom, qOf(sSpan));
    // The span's line is taken off the drawing area, so the truss is not drawn across its label.
    rc.setBottom(rc.bottom() - h - 6);
  }
  rc.adjust(5, 5, -5, -5);
  // A pane dragged very small has no room left inside the margins.
  if (rc.width() <= 0 || rc.height() <= 0) return;
  p.setRenderHint(QPainter::Antialiasing);
  CQPainterDC dc(p);
  m_pPicture->vDraw(&dc, rc.left(), rc.top(), rc.right(), rc.bottom());
}

// ---------------------------------------------------------------- the form

CRListForm::CRListForm(CVogDoc* pDoc, QWidget* pParent) : QWidget(pParent), m_pDoc(pDoc) {
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  // Room for a type's name and a design name beside its picture.
  setMinimumWidth(160);
  m_pSplitter = new QSplitter(Qt::Vertical, this);
  pLayout->addWidget(m_pSplitter);
  m_pTree = new QTreeWidget(m_pSplitter);
  m_pTree->setObjectName("trussList");
  m_pTree->setHeaderHidden(true);
  m_pTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_pTree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  m_pTree->setMinimumHeight(100);
  m_pPreview = new CRListDrawWnd(m_pSplitter);
  m_pPreview->setObjectName("trussPreview");
  m_pSplitter->addWidget(m_pTree);
  m_pSplitter->addWidget(m_pPreview);
  m_pSplitter->setStretchFactor(0, 3);
  m_pSplitter->setStretchFactor(1, 2);
  // The counts behind the items follow the workstation's view setting 30.
  m_bCounts = nGetSetting(SETTING_VIEW, kSettingListCounts) != 0;
  // Hovering a leaf shows its first object's information in the status bar.
  m_pTree->setMouseTracking(true);
  connect(m_pTree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* p, int) { vShowInfoOf(p); });
  connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, [this]() { OnSelectionChanged(); });
  // Qt sends itemChanged for texts, icons and data set by code as well as for the user's edits;
  // OnItemChanged tells them apart by m_bSync.
  connect(m_pTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* p, int c) { OnItemChanged(p, c); });
  // A double click opens the properties of the item's objects, which the click selected.
  connect(m_pTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* p, int) {
    CRListTreeData* pData = pGetData(p);
    auto* pShell = TRService<CRDocShellServices>::Get();
    if (pData && !pData->bIsEmpty() && pShell) pShell->vPostCommand(ID_PROPERTIES);
  });
  // Last, because filling needs the tree and the preview to exist.
  OnUpdate();
}

CRListForm::~CRListForm() = default;

// Catches up when the list was filled before the document had its trusses: the truss node is empty
// although the document is not.
void CRListForm::showEvent(QShowEvent* pEvent) {
  QWidget::showEvent(pEvent);
  if (m_pDoc && m_pTrusses && m_pTrusses->childCount() == 0 && !m_pDoc->pGetAllTrusses()->IsEmpty()) OnUpdate();
}

// The rebuild throws away the tree's items and their selection, so the document's selection is put
// back afterwards.
void CRListForm::OnUpdate() {
  vUpdateList(m_pDoc);
  if (m_pDoc && m_pDoc->m_pSelection) vSelectObjects(*m_pDoc->m_pSelection);
}

// Gives null for items without data, such as the top nodes for trusses and cassettes, so callers
// test the result.
CRListTreeData* CRListForm::pGetData(QTreeWidgetItem* pItem) const {
  if (!pItem) return nullptr;
  const QVariant v = pItem->data(0, kDataRole);
  if (!v.isValid()) return nullptr;
  const size_t i = v.toULongLong();
  return i < m_data.size() ? m_data[i].get() : nullptr;
}

// Appends and points the item at the new entry. An entry the item had before stays in m_data until
// the next rebuild; taking it out would shift the indices kept by other items.
void CRListForm::vSetData(QTreeWidgetItem* pItem, std::unique_ptr<CRListTreeData> pData) {
  pItem->setData(0, kDataRole, QVariant::fromValue<qulonglong>(m_data.size()));
  m_data.push_back(std::move(pData));
}

void CRListForm::vUpdateList(CVogDoc* pDoc) {
  m_pDoc = pDoc;
  if (!pDoc) return;
  // The old value is restored at the end instead of true, so that a caller which had cleared the
  // flag still finds it cleared.
  const bool bOld = m_bSync;
  m_bSync = false;
  // A rebuild after a change elsewhere leaves the list where the user had scrolled it.
  const int nScrolled = m_pTree->verticalScrollBar()->value();
  m_pTree->clear();
  m_data.clear();
  // clear() has deleted the node; the pointer stays null until vFillTree makes a new one.
  m_pTrusses = nullptr;
  vFillTree();
  m_pTree->expandAll();
  // Set after expanding, because a collapsed tree may be too short to scroll to the old position.
  m_pTree->verticalScrollBar()->setValue(nScrolled);
  m_bSync = bOld;
}

// Appends to out in the order of the input; null entries are skipped.
void vGetShownObjects(CVogDoc& doc, const CObArray& objects, CObArray& out) {
  for (CObject* p : objects)
    if (p && doc.bPassesLayerTest(p)) out.Add(p);
}

// Cassettes come first, each with its own trusses and braces. What they list is remembered, so
// that the truss node and the loose brace section below take just the rest. The trusses of a
// cassette are listed without the layer test that the others must pass.
void CRListForm::vFillTree() {
  CVogDoc& doc = *m_pDoc;
  CObArray listedTrusses, listedBraces;
  QTreeWidgetItem* pCassettes = nullptr;
  if (CRCassetteAr* pCassetteAr = doc.pGetCassetteAr(); pCassetteAr && !pCassetteAr->IsEmpty()) {
    pCassettes = new QTreeWidgetItem(m_pTree, QStringList(qOf(sLoadString(IDS_LIST_CASSETTES))));
    for (CObject* p : *pCassetteAr) {
      auto* c = dynamic_cast<CRCassette*>(p);
      if (!c) continue;
      auto* pNode = new QTreeWidgetItem(pCassettes, QStringList(qOf(c->sGetName())));
      CObArray one;
      one.Add(c);
      vSetData(pNode, std::make_unique<CRCassetteTreeData>(one));
      CObArray ofCassette, braces;
      for (CObject* t : c->m_aTrusses)
        if (t) ofCassette.Add(t);
      for (CObject* b : c->m_aBraces)
        if (b) braces.Add(b);
      vAddTypeNodes(pNode, ofCassette);
      pAddBraceSection(pNode, braces);
      listedTrusses.Append(ofCassette);
      listedBraces.Append(braces);
    }
  }
  // This node is the root for vSelectObjects, vUpdateObject and vRemoveObject, which look for
  // trusses below it and not under the cassettes.
  m_pTrusses = new QTreeWidgetItem(m_pTree, QStringList(qOf(sLoadString(IDS_LIST_TRUSSES))));
  CObArray shown, trusses;
  vGetShownObjects(doc, *doc.pGetAllTrusses(), shown);
  for (CObject* p : shown)
    if (listedTrusses.Find(p) < 0) trusses.Add(p);
  vAddTypeNodes(m_pTrusses, trusses);
  // Cassettes keep the document's order; just the truss node is sorted here, while brace sections
  // count and sort themselves.
  if (pCassettes) vWriteCounts(pCassettes);
  vWriteCounts(m_pTrusses);
  vSortItems(m_pTrusses);
  // The braces no cassette lists.
  if (CRBraceTypedAr* pBraces = doc.pGetBraceAr()) {
    CObArray loose;
    for (CObject* p : *pBraces)
      if (p && listedBraces.Find(p) < 0) loose.Add(p);
    pAddBraceSection(nullptr, loose);
  }
}

// Without a parent the section becomes a top node of the tree. Its own data holds all braces
// passed in, but the type nodes below it hold those that pass the layer test. No braces, no
// section.
QTreeWidgetItem* CRListForm::pAddBraceSection(QTreeWidgetItem* pParent, const CObArray& braces) {
  if (braces.IsEmpty()) return nullptr;
  const QStringList text(qOf(sLoadString(IDS_LIST_BRACES)));
  auto* pSection = pParent ? new QTreeWidgetItem(pParent, text) : new QTreeWidgetItem(m_pTree, text);
  vSetData(pSection, std::make_unique<CRBraceTreeData>(braces));
  CObArray shown;
  vGetShownObjects(*m_pDoc, braces, shown);
  for (const int nType : kBraceTypeOrder) {
    CObArray ofType;
    for (CObject* p : shown)
      if (const auto* b = dynamic_cast<const CRBrace*>(p); b && b->m_nType == nType) ofType.Add(p);
    if (ofType.IsEmpty()) continue;
    // The text ids follow the type number, not the display order: type 11 comes seventh in the
    // list but takes the text at offset 11.
    auto* pNode = new QTreeWidgetItem(pSection, QStringList(qOf(sLoadString(IDS_LIST_BRACE_TYPE_FIRST + nType))));
    vAddBraceNames(pNode, ofType);
  }
  vWriteCounts(pSection);
  vSortItems(pSection);
  return pSection;
}

void CRListForm::vAddBraceNames(QTreeWidgetItem* pNode, const CObArray& braces) {
  vSetData(pNode, std::make_unique<CRBraceTreeData>(braces));
  std::vector<CString> names;
  for (CObject* p : braces) {
    const CString sName = static_cast<const CRBrace*>(p)->sGetName();
    if (std::none_of(names.begin(), names.end(), [&](const CString& s) { return s.Compare(sName) == 0; }))
      names.push_back(sName);
  }
  for (const CString& sName : names) {
    CObArray same;
    for (CObject* p : braces)
      if (static_cast<const CRBrace*>(p)->sGetName().CompareNoCase(sName) == 0) same.Add(p);
    auto* pLeaf = new QTreeWidgetItem(pNode, QStringList(qOf(sName)));
    vSetData(pLeaf, std::make_unique<CRBraceTreeData>(same));
  }
}

// Puts one more level between the type node and its design names: a node for each valley group.
void CRListForm::vAddValleyGroups(QTreeWidgetItem* pNode, const CObArray& trusses) {
  vSetData(pNode, std::make_unique<CRTrussTreeData>(trusses));
  CRTrussAr all;
  all.Append(trusses);
  std::vector<std::unique_ptr<CRNamedTrussAr>> groups;
  vGetValleyGroups(m_pDoc, all, groups);
  // The temporary arrays merely borrow the document's trusses and are emptied before they go; so
  // is each group below, once its members are copied.
  all.RemoveAll();
  for (const auto& g : groups) {
    auto* pGroup = new QTreeWidgetItem(pNode, QStringList(qOf(g->m_sName)));
    CObArray members;
    members.Append(*g);
    g->RemoveAll();
    vAddDesignNames(pGroup, members);
  }
}

// A truss is placed by its main type and sub-type together, and types without trusses get no node.
// Without formats the group sizes are 0 and nothing is added.
void CRListForm::vAddTypeNodes(QTreeWidgetItem* pParent, const CObArray& trusses) {
  CRFormats* pFormats = m_pDoc->pGetFormats();
  QTreeWidgetItem* pType5 = nullptr;
  for (short g = 0; g < kTypeGroups; ++g) {
    const int nSize = pFormats ? pFormats->nGetGroupSize(g) : 0;
    for (short e : EntryOrder(g, nSize)) {
      CObArray ofType;
      for (CObject* p : trusses)
        if (TrussOf(p)->m_nMainType == g && TrussOf(p)->m_nSubType == e) ofType.Add(p);
      if (ofType.IsEmpty()) continue;
      QTreeWidgetItem* pUnder = pParent;
      if (g == 5) {
        // Made with the first type of group 5 that has trusses, so the group node does not appear
        // empty. It holds the trusses of all the types below it, so selecting it reaches them
        // together.
        if (!pType5) {
          pType5 = new QTreeWidgetItem(pParent, QStringList(qOf(sLoadString(IDS_LIST_TYPE5_GROUP))));
          CObArray all5;
          for (CObject* p : trusses)
            if (TrussOf(p)->m_nMainType == kMainTypeInfill) all5.Add(p);
          vSetData(pType5, std::make_unique<CRTrussTreeData>(all5));
        }
        pUnder = pType5;
      }
      auto* pNode = new QTreeWidgetItem(pUnder, QStringList(qOf(pFormats->sGetName(g, e))));
      // This one type is divided by valley group first; all others go straight to design names.
      if (g == 0 && e == 4)
        vAddValleyGroups(pNode, ofType);
      else
        vAddDesignNames(pNode, ofType);
    }
  }
}

// Gives the node its trusses and adds one leaf per design name among them.
void CRListForm::vAddDesignNames(QTreeWidgetItem* pNode, const CObArray& trusses) {
  vSetData(pNode, std::make_unique<CRTrussTreeData>(trusses));
  if (trusses.IsEmpty()) return;
  CStringArray names;
  vGetVariants(trusses, names);
  for (const CString& sName : names) {
    // The leaf's text and status come from the first truss of that name in the whole document,
    // while the leaf holds just the trusses of this node.
    CRTruss* pFirst = pFindTrussByVariant(*m_pDoc->pGetAllTrusses(), sName);
    if (!pFirst) continue;
    CObArray same;
    vGetTrussesByVariant(trusses, sName, same);
    pAddLeaf(pNode, pFirst, same);
  }
}

QTreeWidgetItem* CRListForm::pAddLeaf(QTreeWidgetItem* pNode, CRTruss* pTruss, const CObArray& trusses) {
  CString sText = pTruss->m_sDesignName;
  if (pTruss->bIsGirder()) sText = m_pDoc->pGetCommon()->sGetString(kCommonTextGirderPrefix) + sText;
  auto* pLeaf = new QTreeWidgetItem(pNode, QStringList(qOf(sText)));
  // The flag makes the leaf renameable; vEditLabel looks for it to find an item it may open.
  pLeaf->setFlags(pLeaf->flags() | Qt::ItemIsEditable);
  vSetData(pLeaf, std::make_unique<CRTrussTreeData>(trusses));
  vSetStatusImage(pLeaf, pTruss, pTruss->m_nDesignStatus);
  return pLeaf;
}

// A PDF drawing outranks every design state. Otherwise the number is the status plus one (status 2
// gives 3), except that status 3 is split: 5 when the third flag alone is set, 4 for any other
// failure.
int CRListForm::nGetStatusImage(CVogDoc* pDoc, int nStatus, CRTruss* pTruss) {
  if (pTruss && !pTruss->sGetPdfPath(pDoc).IsEmpty()) return 7;
  if (nStatus != 3) return nStatus + 1;
  int f0 = 0, f1 = 0, f2 = 0;
  pTruss->vGetFailFlags(pDoc, &f0, &f1, &f2);
  return (f2 != 0 && f0 == 0 && f1 == 0) ? 5 : 4;
}

void CRListForm::vSetStatusImage(QTreeWidgetItem* pItem, CRTruss* pTruss, int nStatus) {
  const int nImage = nGetStatusImage(m_pDoc, nStatus, pTruss);
  pItem->setIcon(0, StatusIcon(nImage));
  // The number is kept beside the icon because an icon cannot be asked which state it shows;
  // nShownStatusImage reads it back.
  pItem->setData(0, kStatusImageRole, nImage);
}

// Gives -1 for a null item and for one that has no state picture, such as a type node.
int CRListForm::nShownStatusImage(const QTreeWidgetItem* pItem) {
  const QVariant v = pItem ? pItem->data(0, kStatusImageRole) : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

// Works from the leaves up: a node with children shows the sum of what they return, and its own
// data is not asked. Leaves with 3 and 2 give their parent " (5)". The star appears on childless
// items alone.
int CRListForm::nUpdateCount(QTreeWidgetItem* pItem) {
  int n = 0;
  bool bMarked = false;
  if (pItem->childCount() > 0) {
    for (int i = 0; i < pItem->childCount(); ++i) n += nUpdateCount(pItem->child(i));
  } else if (CRListTreeData* pData = pGetData(pItem)) {
    n = pData->nGetCount(*m_pDoc);
    bMarked = pData->bMarked(*m_pDoc);
    // A mark whose quantity was never set (a truss just placed, not tied to
    // the plan) answers -1: the leaf counts the trusses drawn instead of
    // taking one off every total above it.
    if (const auto* pTrusses = dynamic_cast<const CRTrussTreeData*>(pData); pTrusses && n < 0) {
      n = 0;
      for (CObject* p : pTrusses->Trusses()) n += TrussOf(p)->nGetCount();
      bMarked = false;
    }
  }
  // The old count is cut off first, so repeated calls do not pile up counts behind the name.
  pItem->setText(0, sBare(pItem) + QString(" (%1%2)").arg(n).arg(bMarked ? "*" : ""));
  return n;
}

void CRListForm::vWriteCounts(QTreeWidgetItem* pItem) {
  if (m_bCounts && pItem) nUpdateCount(pItem);
}

// Nodes with children are passed over, and nothing happens unless the host has object information
// switched on and a function to show it.
void CRListForm::vShowInfoOf(QTreeWidgetItem* pItem) {
  CRCommandHost& host = GetCommandHost();
  if (!pItem || pItem->childCount() > 0 || !host.m_bObjectInfo || !host.m_fnShowObjectInfo) return;
  CRListTreeData* pData = pGetData(pItem);
  if (!pData || pData->bIsEmpty()) return;
  auto* pObject = dynamic_cast<CRObject*>(pData->pGetFirst());
  if (pObject) host.m_fnShowObjectInfo(pObject, nGetClassCode(pObject));
}

// Sorts just where all children are leaves. A node with deeper children keeps their order, so
// types stay in the order of the formats while the design names below them are sorted.
void CRListForm::vSortItems(QTreeWidgetItem* pItem) {
  bool bAllLeaves = true;
  for (int i = 0; i < pItem->childCount(); ++i) bAllLeaves = bAllLeaves && pItem->child(i)->childCount() == 0;
  if (!bAllLeaves) {
    for (int i = 0; i < pItem->childCount(); ++i)
      if (pItem->child(i)->childCount() > 0) vSortItems(pItem->child(i));
    return;
  }
  QList<QTreeWidgetItem*> children = pItem->takeChildren();
  // Items without objects go to the end. Two such items compare as equal both ways, which the sort
  // needs for a consistent order; equal items keep their places.
  std::stable_sort(children.begin(), children.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    CRListTreeData* da = pGetData(a);
    CRListTreeData* db = pGetData(b);
    const bool ea = !da || da->bIsEmpty(), eb = !db || db->bIsEmpty();
    if (ea || eb) return !ea && eb;
    return da->nCompare(*db) < 0;
  });
  pItem->addChildren(children);
}

// Covers the leaves below the truss node, with counts removed; cassettes and braces are not
// included.
void CRListForm::vGetLeafTexts(std::vector<CString>& out) const {
  std::vector<QTreeWidgetItem*> leaves;
  vLeaves(m_pTrusses, leaves);
  for (const QTreeWidgetItem* pLeaf : leaves) out.push_back(sOf(sBare(pLeaf)));
}

// Collects in display order. The start item itself is not added, and a null one adds nothing.
void CRListForm::vLeaves(QTreeWidgetItem* pItem, std::vector<QTreeWidgetItem*>& out) const {
  if (!pItem) return;
  for (int i = 0; i < pItem->childCount(); ++i) {
    QTreeWidgetItem* c = pItem->child(i);
    if (c->childCount() == 0)
      out.push_back(c);
    else
      vLeaves(c, out);
  }
}

// ---------------------------------------------------------------- selection

void CRListForm::OnSelectionChanged() {
  // Takes the user's selection over into the document; changes made by code stop here.
  if (!m_bSync || !m_pDoc || !m_pDoc->m_pSelection) return;
  CRSelAr& sel = *m_pDoc->m_pSelection;
  // Trusses, braces and cassettes are replaced by the tree's choice, while other selected objects
  // stay. The loop runs backwards because removing an entry shifts those after it.
  for (int i = sel.GetSize() - 1; i >= 0; --i) {
    const short nCode = sel.nGetItemCode(i);
    if (nCode == kClassTruss || nCode == kClassBrace || nCode == kClassCassette) sel.vRemoveAt(i);
  }
  CObArray collected, preview;
  // A truss can be collected twice, once through its type node and once through its leaf, hence
  // the search before adding.
  vCollectSelected(collected, preview);
  for (CObject* p : collected)
    if (sel.Find(p) < 0) sel.Add(p);
  vPreview(preview);
  // Called last, when the document's selection is complete.
  if (m_fnSelectionChanged) m_fnSelectionChanged(*m_pDoc);
}

void CRListForm::vCollectSelected(CObArray& objects, CObArray& previewed) const {
  // Items in the order the tree shows them.
  for (QTreeWidgetItemIterator it(m_pTree, QTreeWidgetItemIterator::Selected); *it; ++it)
    if (CRListTreeData* pData = pGetData(*it)) pData->vCollect(objects, previewed);
}

// The reverse of OnSelectionChanged: marks the leaves of the given trusses. The flag is cleared so
// that this does not write back into the document's selection, which may be the very array passed
// in.
void CRListForm::vSelectObjects(const CObArray& objects) {
  if (!m_pTrusses) return;
  const bool bOld = m_bSync;
  m_bSync = false;
  CObArray trusses;
  for (CObject* p : objects)
    if (dynamic_cast<CRTruss*>(p)) trusses.Add(p);
  m_pTree->clearSelection();
  std::vector<QTreeWidgetItem*> leaves;
  vLeaves(m_pTrusses, leaves);
  QTreeWidgetItem* pLast = nullptr;
  CObArray noted;
  for (QTreeWidgetItem* pLeaf : leaves) {
    CRListTreeData* pData = pGetData(pLeaf);
    if (!pData) continue;
    bool bAny = false;
    // One truss is enough: a leaf of five trusses is marked when a single one of them is selected.
    for (CObject* p : trusses) bAny = bAny || pData->bContains(p);
    if (!bAny) continue;
    pLeaf->setSelected(true);
    pLast = pLeaf;
    if (CRTruss* t = pData->pGetTruss()) noted.Add(t);
  }
  // NoUpdate moves the current item without touching the selection; the default would leave that
  // item alone selected. With no hit the truss node becomes current but stays unselected.
  m_pTree->setCurrentItem(pLast ? pLast : m_pTrusses, 0, QItemSelectionModel::NoUpdate);
  vPreview(noted);
  m_bSync = bOld;
}

void CRListForm::vPreview(const CObArray& trusses) {
  // An empty list keeps the picture that is shown. Otherwise the last truss wins, matching the
  // leaf that was made current last.
  if (trusses.IsEmpty()) return;
  m_pPreview->vSetTruss(m_pDoc, TrussOf(trusses[trusses.GetSize() - 1]));
}

// ---------------------------------------------------------------- single objects

void CRListForm::vRefreshDesignName(const CString& sName, int nStatus) {
  // Puts the given status, not the one stored in the truss, on all leaves of the design name; the
  // same name can stand under several types.
  if (!m_pTrusses || !m_pDoc) return;
  std::vector<QTreeWidgetItem*> leaves;
  vLeaves(m_pTrusses, leaves);
  for (QTreeWidgetItem* pLeaf : leaves) {
    CRListTreeData* d = pGetData(pLeaf);
    CRTruss* pTruss = d ? d->pGetTruss() : nullptr;
    if (pTruss && pTruss->m_sDesignName.Compare(sName) == 0) vSetStatusImage(pLeaf, pTruss, nStatus);
  }
  // Showing the truss again makes the preview read its span, pitch and members anew.
  if (CRTruss* pFirst = pFindTrussByMark(sName, *m_pDoc->pGetAllTrusses())) {
    CObArray one;
    one.Add(pFirst);
    vPreview(one);
  }
}

void CRListForm::vUpdateObject(CObject* pObject) {
  // Braces come and go in whole runs (automatic bracing deletes the old ones
  // and hands over the document's brace list): the tree is built anew, so
  // that no item keeps a brace that is gone.
  if (dynamic_cast<CRBrace*>(pObject) || (m_pDoc && pObject && pObject == m_pDoc->pGetBraceAr())) {
    OnUpdate();
    return;
  }
  auto* pTruss = dynamic_cast<CRTruss*>(pObject);
  if (!pTruss || !m_pTrusses || !m_pDoc) return;
  // A truss arrives here when it enters the project or changes, before the
  // command that made it has recalculated anything: a new truss has no
  // quantity yet (-1), which would be counted as such. Its mark's quantities
  // that are tied to the plan take the plan's count first.
  vTieQuantitiesOfMark(*pTruss);
  const bool bOld = m_bSync;
  m_bSync = false;
  const int nType = pTruss->nGetTypeIndex(m_pDoc);
  // The type node: descendants are looked at before their parents.
  QTreeWidgetItem* pNode = nullptr;
  // A node counts when all its trusses are of this type. Looking deeper first matters for group 5:
  // if it holds a single type, both the group node and the type node qualify, and the type node
  // has to win. Childless items are left out, because the search is for a node that can take a
  // leaf.
  std::function<void(QTreeWidgetItem*)> Find = [&](QTreeWidgetItem* p) {
    for (int i = 0; i < p->childCount() && !pNode; ++i) {
      QTreeWidgetItem* c = p->child(i);
      if (c->childCount() > 0) Find(c);
      if (pNode) return;
      if (CRListTreeData* d = pGetData(c); d && c->childCount() > 0 && d->bAllOfType(nType, *m_pDoc)) pNode = c;
    }
  };
  Find(m_pTrusses);
  CObArray one;
  one.Add(pTruss);
  // The first truss of its type: a new type node goes to the end of the truss node and moves to
  // its place in the formats' order at the next rebuild.
  if (!pNode) {
    short g = 0, e = 0;
    if (CRFormats* pFormats = m_pDoc->pGetFormats()) {
      pFormats->nSplitTypeIndex(nType, g, e);
      pNode = new QTreeWidgetItem(m_pTrusses, QStringList(qOf(pFormats->sGetName(g, e))));
      vSetData(pNode, std::make_unique<CRTrussTreeData>(one));
      pAddLeaf(pNode, pTruss, one);
    }
  } else {
    QTreeWidgetItem* pLeaf = nullptr;
    for (int i = 0; i < pNode->childCount() && !pLeaf; ++i)
      if (sOf(sBare(pNode->child(i))).CompareNoCase(pTruss->m_sDesignName) == 0) pLeaf = pNode->child(i);
    // A new leaf already holds the truss, so vTakeTruss leaves it as it is and extends the nodes
    // above.
    if (!pLeaf) pLeaf = pAddLeaf(pNode, pTruss, one);
    // The leaf of its design name and the nodes above it hold the truss: it
    // is counted and selected with them.
    for (QTreeWidgetItem* p = pLeaf; p && p != m_pTrusses; p = p->parent()) vTakeTruss(p, pTruss);
  }
  // The new leaf and every node above it show the counts with the truss.
  vWriteCounts(m_pTrusses);
  m_bSync = bOld;
}

// Does nothing when the item already has the truss or carries no truss data, so calling it twice
// does not count a truss twice.
void CRListForm::vTakeTruss(QTreeWidgetItem* pItem, CRTruss* pTruss) {
  const auto* pData = dynamic_cast<const CRTrussTreeData*>(pGetData(pItem));
  if (!pData || pData->bContains(pTruss)) return;
  // A copy with the truss added becomes the item's new data; the list in the old entry is not
  // altered.
  CObArray trusses = pData->Trusses();
  trusses.Add(pTruss);
  vSetData(pItem, std::make_unique<CRTrussTreeData>(trusses));
}

void CRListForm::vTieQuantitiesOfMark(const CRTruss& truss) {
  if (!m_pDoc) return;
  // The project's own lists: the combined list is refilled only by the next
  // recalculation, after the truss has arrived.
  CObArray same;
  for (const CObArray* pArray :
       {static_cast<CObArray*>(m_pDoc->pGetTrussAr()), static_cast<CObArray*>(m_pDoc->pGetBasicTrussAr())})
    if (pArray) vGetTrussesByMark(*pArray, truss.m_sMark, same);
  // A truss that is in neither list has not entered the project, so there is no plan count to
  // take.
  if (same.Find(&truss) < 0) return;
  vUpdateLockedQuantities(*m_pDoc, same);
}

// Removes and then counts again. vReplaceObjects uses vDropObject directly, so that deleting many
// trusses needs one count.
void CRListForm::vRemoveObject(CObject* pObject) {
  if (!m_pTrusses) return;
  vDropObject(pObject);
  vWriteCounts(m_pTrusses);
}

void CRListForm::vDropObject(CObject* pObject) {
  if (!m_pTrusses) return;
  const bool bOld = m_bSync;
  m_bSync = false;
  // Children are handled before their parent, so a node whose last leaf goes can be removed in the
  // same pass. The loop runs backwards because deleting an item takes it out of its parent. The
  // emptied entries stay in m_data, which keeps the other indices valid.
  std::function<void(QTreeWidgetItem*)> Drop = [&](QTreeWidgetItem* p) {
    for (int i = p->childCount() - 1; i >= 0; --i) {
      QTreeWidgetItem* c = p->child(i);
      Drop(c);
      CRListTreeData* d = pGetData(c);
      if (d) d->vRemove(pObject);
      if (d && d->bIsEmpty()) delete c;
    }
  };
  Drop(m_pTrusses);
  // A second pass for direct children of the truss node that lost all their leaves but were not
  // removed above.
  for (int i = m_pTrusses->childCount() - 1; i >= 0; --i)
    if (m_pTrusses->child(i)->childCount() == 0) delete m_pTrusses->child(i);
  m_bSync = bOld;
}

// The arrays are paired by position. Old A, B, C with new X, null, Z swaps A for X and C for Z and
// drops B. Entries beyond the shorter array are ignored.
void CRListForm::vReplaceObjects(const CObArray& oldObjects, const CObArray& newObjects) {
  bool bDropped = false;
  for (int i = 0; i < oldObjects.GetSize() && i < newObjects.GetSize(); ++i) {
    // A truss deleted without a twin to take its place leaves the list.
    if (!newObjects[i]) {
      vDropObject(oldObjects[i]);
      bDropped = true;
      continue;
    }
    // Goes through the data instead of the tree, so items under cassettes are covered too; texts
    // and icons stay as they are.
    for (auto& pData : m_data) pData->vReplace(oldObjects[i], newObjects[i]);
  }
  // One count for the whole delete, not one per truss.
  if (bDropped && m_pTrusses) vWriteCounts(m_pTrusses);
}

// ---------------------------------------------------------------- renaming

void CRListForm::OnItemChanged(QTreeWidgetItem* pItem, int nColumn) {
  // Just the user's edit of a truss leaf gets past these tests.
  if (!m_bSync || nColumn != 0 || !m_pDoc) return;
  CRListTreeData* pData = pGetData(pItem);
  CRTruss* pTruss = pData ? pData->pGetTruss() : nullptr;
  if (!pTruss || pItem->childCount() > 0) return;
  const CString sText = sOf(sBare(pItem)).Trim();
  // The item keeps its text: the list is built anew from the trusses.
  if (!sText.IsEmpty() && sText.Compare(pTruss->m_sDesignName) != 0 && bCanRenameTo(pTruss, sText))
    vRenameMark(*m_pDoc, pTruss, sText);
  // Deferred because the rebuild deletes the item whose change is still being reported. It also
  // runs after a refused name, which brings the old text back. With the form as context, Qt drops
  // the call if the form is gone by then.
  QTimer::singleShot(0, this, [this, sText]() {
    vUpdateList(m_pDoc);
    std::vector<QTreeWidgetItem*> leaves, hits;
    vLeaves(m_pTrusses, leaves);
    for (QTreeWidgetItem* p : leaves)
      if (CRListTreeData* d = pGetData(p); d && d->pGetTruss() && d->pGetTruss()->m_sDesignName.Compare(sText) == 0)
        hits.push_back(p);
    // vRenameMark has emptied the selection, so the renamed leaf is selected again, provided
    // exactly one leaf has the name.
    if (hits.size() == 1) m_pTree->setCurrentItem(hits[0]);
  });
}

// Opens the first selected item that can be edited; type nodes and braces in the selection are
// passed over.
void CRListForm::vEditLabel() {
  for (QTreeWidgetItem* pItem : m_pTree->selectedItems())
    if (pItem->flags().testFlag(Qt::ItemIsEditable)) {
      m_pTree->scrollToItem(pItem);
      m_pTree->editItem(pItem, 0);
      return;
    }
}

// Refuses a text that a leaf already shows in exactly this spelling. The message is left out when
// the text is the truss's own mark, apart from upper and lower case.
bool CRListForm::bCanRenameTo(CRTruss* pTruss, const CString& sText) {
  std::vector<QTreeWidgetItem*> leaves;
  vLeaves(m_pTrusses, leaves);
  for (QTreeWidgetItem* p : leaves) {
    CRListTreeData* d = pGetData(p);
    if (d && d->pGetTruss() && d->pGetTruss()->m_sDesignName.Compare(sText) == 0) {
      if (sText.CompareNoCase(pTruss->m_sMark) != 0) nMessageBox(IDS_LIST_NAME_SHOWN, MB_OK);
      return false;
    }
  }
  return true;
}

void CRListForm::vRenameMark(CVogDoc& doc, CRTruss* pTruss, const CString& sText) {
  // A mark names the design files in the project folder: one that would name
  // a file elsewhere is refused before anything changes.
  if (!bCheckDesignFileName(sText)) return;
  // Collected while the trusses still have the old mark, since all of them change together.
  CObArray same;
  vGetTrussesByMark(*doc.pGetAllTrusses(), pTruss->m_sMark, same);
  doc.vAddUndo(0);
  doc.vSetChanged();
  const CString sMark = sGetExistingMark(*doc.pGetAllTrusses(), sText);
  // Needs the truss with its old mark, so it comes before iSetMark.
  if (CRPendingNames* pPending = doc.pGetPendingList()) vCarryPendingName(*pPending, *pTruss, sMark);
  if (pTruss->bHasDesignStatus()) {
    const CString sKbp = sGetKbpPath(doc, sMark);
    if (!sKbp.IsEmpty() && bFileExists(sKbp)) {
      // Agreeing deletes the design files that already exist under the new mark, so Cancel is the
      // default button.
      if (nMessageBoxText(sLoadFormat(IDS_MARK_KBP_EXISTS, sMark.c_str()), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK) return;
      CStringArray gone;
      gone.Add(sKbp);
      gone.Add(doc.sGetKbiPath(sMark));
      vDeleteFiles(doc, gone);
    }
    // These paths depend on the mark and must be taken before iSetMark; the same calls afterwards
    // give the targets of the moves.
    const CString sOldKbp = sGetKbpPath(doc, pTruss->m_sMark);
    const CString sOldKbi = pTruss->sGetKbiPath(&doc);
    const CString sOldDat = pTruss->sGetTmpDatPath(&doc);
    for (CObject* p : same) TrussOf(p)->iSetMark(sMark);
    bMoveDesignFile(doc, sOldKbp, sGetKbpPath(doc, sMark));
    bMoveDesignFile(doc, sOldKbi, pTruss->sGetKbiPath(&doc));
    bMoveDesignFile(doc, sOldDat, pTruss->sGetTmpDatPath(&doc));
  } else {
    for (CObject* p : same) TrussOf(p)->iSetMark(sMark);
  }
  // After the files have moved, because status and design values are read again under the new
  // mark.
  for (CObject* p : same) {
    TrussOf(p)->iReadDesignStatus(&doc);
    TrussOf(p)->vReadKbi(&doc, true, 0);
  }
  if (doc.m_pSelection) doc.m_pSelection->vRemoveAll();
  // Marks first, then the links between them; the callback follows when both are up to date.
  doc.vRecalc(kRecalcMarks);
  doc.vRecalc(kRecalcLinks);
  if (m_fnSelectionChanged) m_fnSelectionChanged(doc);
}
