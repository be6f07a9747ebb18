// The truss list of a document window: a tree of the project's trusses,
// grouped by truss type and design name with counts and a design-state
// picture per design, above a preview of the last truss picked (CRListForm).
//
// Picking items selects their trusses in the document; the document's
// selection is shown back in the tree. A design name's item can be renamed
// in place, which gives every truss of its mark the new mark and moves its
// design files with it.
#pragma once

#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/point_array.h"
#include "model/obarray.h"
#include "platform/tstring.h"

class CRListTreeData;
class CRTrussPicture;
class CRTruss;
class CVogDoc;
class QSplitter;

// The preview pane: the designed outline of a truss with its pitch and span.
// The objects of the list that the document's active window shows (layers).
void vGetShownObjects(CVogDoc& doc, const CObArray& objects, CObArray& out);

class CRListDrawWnd : public QWidget {
  Q_OBJECT

 public:
  explicit CRListDrawWnd(QWidget* pParent);
  ~CRListDrawWnd() override;
  // Loads the truss when it has a design status; an earlier preview stays otherwise.
  void vSetTruss(CVogDoc* pDoc, CRTruss* pTruss);
  CRTruss* pGetTruss() const { return m_pTruss; }
  const CString& sGetSpan() const { return m_sSpan; }
  const CString& sGetPitch() const { return m_sPitch; }
  // "%d mm" of the span rounded (halves up); empty for none or 0.
  static CString sSpanLabel(const CString& sSpan);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  CRTruss* m_pTruss = nullptr;
  // The truss's designed members, drawn fitted into the pane.
  std::unique_ptr<CRTrussPicture> m_pPicture;
  std::vector<CGPointArray> m_outline;
  CString m_sSpan;
  CString m_sPitch;
};

class CRListForm : public QWidget {
  Q_OBJECT

 public:
  CRListForm(CVogDoc* pDoc, QWidget* pParent);
  ~CRListForm() override;

  // The whole tree built anew, and the document's selection shown in it.
  void OnUpdate();
  void vUpdateList(CVogDoc* pDoc);
  // The texts of the leaves of the truss section in tree order, without
  // their counts: the design names as the list shows them.
  void vGetLeafTexts(std::vector<CString>& out) const;
  void vSelectObjects(const CObArray& objects);
  // The objects of the selected items in tree order, and the trusses each
  // item previews.
  void vCollectSelected(CObArray& objects, CObArray& previewed) const;
  void vUpdateObject(CObject* pObject);
  void vRemoveObject(CObject* pObject);
  void vReplaceObjects(const CObArray& oldObjects, const CObArray& newObjects);
  void vPreview(const CObArray& trusses);
  // The designs of a mark were reset: the leaves of that design name (exact)
  // show the status, and the mark's first truss is previewed.
  void vRefreshDesignName(const CString& sName, int nStatus);

  // Label editing of the first selected item that can be renamed starts.
  void vEditLabel();
  // Renaming: refused when another leaf already shows the name.
  bool bCanRenameTo(CRTruss* pTruss, const CString& sText);
  void vRenameMark(CVogDoc& doc, CRTruss* pTruss, const CString& sText);

  QTreeWidget* pGetTree() const { return m_pTree; }
  CRListDrawWnd* pGetPreview() const { return m_pPreview; }
  QTreeWidgetItem* pGetTrussSection() const { return m_pTrusses; }
  CRListTreeData* pGetData(QTreeWidgetItem* pItem) const;
  // The state picture number of a truss's leaf (7: a PDF drawing exists).
  static int nGetStatusImage(CVogDoc* pDoc, int nStatus, CRTruss* pTruss);
  // The state picture a leaf shows now; -1 for an item without one.
  static int nShownStatusImage(const QTreeWidgetItem* pItem);

  // Counts behind the items (the workstation's view setting 30, read when
  // the form is made); switching rebuilds the tree.
  void vSetShowCounts(bool bOn) {
    m_bCounts = bOn;
    OnUpdate();
  }
  bool bShowsCounts() const { return m_bCounts; }
  // The status bar's object information of a leaf's first object (nothing
  // for a node with children or without objects, or with the info off).
  void vShowInfoOf(QTreeWidgetItem* pItem);

  // After the form changed the document's selection: the windows show it.
  std::function<void(CVogDoc&)> m_fnSelectionChanged;

 protected:
  // A window made before its project was read fills its list when it first shows.
  void showEvent(QShowEvent* pEvent) override;

 private:
  void vFillTree();
  void vAddTypeNodes(QTreeWidgetItem* pParent, const CObArray& trusses);
  void vAddDesignNames(QTreeWidgetItem* pNode, const CObArray& trusses);
  // Valley trusses grouped into their valley groups, each with its design names.
  void vAddValleyGroups(QTreeWidgetItem* pNode, const CObArray& trusses);
  // A brace section (under the parent, or at the top without one) with a node
  // per brace type of the shown braces and a leaf per brace name; none for no braces.
  QTreeWidgetItem* pAddBraceSection(QTreeWidgetItem* pParent, const CObArray& braces);
  void vAddBraceNames(QTreeWidgetItem* pNode, const CObArray& braces);
  QTreeWidgetItem* pAddLeaf(QTreeWidgetItem* pNode, CRTruss* pTruss, const CObArray& trusses);
  void vSetData(QTreeWidgetItem* pItem, std::unique_ptr<CRListTreeData> pData);
  int nUpdateCount(QTreeWidgetItem* pItem);
  // nUpdateCount when counts are shown.
  void vWriteCounts(QTreeWidgetItem* pItem);
  // The item's truss data with the truss added (items of other data stay).
  void vTakeTruss(QTreeWidgetItem* pItem, CRTruss* pTruss);
  // The quantities of the truss's mark that are tied to the plan take the
  // plan's count (nothing for a truss outside the project).
  void vTieQuantitiesOfMark(const CRTruss& truss);
  // Takes the truss out of the tree; the counts are left to the caller.
  void vDropObject(CObject* pObject);
  void vSortItems(QTreeWidgetItem* pItem);
  void vSetStatusImage(QTreeWidgetItem* pItem, CRTruss* pTruss, int nStatus);
  void OnSelectionChanged();
  void OnItemChanged(QTreeWidgetItem* pItem, int nColumn);
  void vLeaves(QTreeWidgetItem* pItem, std::vector<QTreeWidgetItem*>& out) const;

  CVogDoc* m_pDoc;
  QSplitter* m_pSplitter;
  QTreeWidget* m_pTree;
  CRListDrawWnd* m_pPreview;
  std::vector<std::unique_ptr<CRListTreeData>> m_data;
  bool m_bSync = true;
  bool m_bCounts = true;
  QTreeWidgetItem* m_pTrusses = nullptr;
};
