// The list form of a document window: the tree of the project's trusses,
// braces and cassettes in the left column of every plan and 3-D window
// (CRListForm). The frames hand it the document's changes through this face:
// rebuild the whole tree, select, insert or rename, remove, and replace
// objects by their copies in every item.
//
// The tree itself comes with the truss lists, which provide the factory that
// makes it (CRListFormServices, installed by the composition root). Until
// then a window's list column is an empty placeholder and the notifications
// reach nobody.
#pragma once

#include <memory>

#include "platform/service.h"

class CObArray;
class CString;
class CObject;
class CVogDoc;
class QWidget;

class CRListFormFace {
 public:
  virtual ~CRListFormFace() = default;
  // The form's window, put into the frame's left column.
  virtual QWidget* pGetWidget() = 0;
  // CRListForm::vUpdateList: the tree built anew for the document.
  virtual void vUpdateList(CVogDoc* pDoc) = 0;
  // CRListForm::OnUpdate: the document's views take its changes; the tree is
  // built anew (design states included) and shows the document's selection.
  virtual void vOnUpdate() {}
  // CRListForm::vSelectObjects: the items of these objects become the selection.
  virtual void vSelectObjects(const CObArray& objects) = 0;
  // CRListForm::vUpdateObject: the object's item is inserted under its parent or renamed.
  virtual void vUpdateObject(CObject* pObject) = 0;
  // CRListForm::vRemoveObject: every item of the object goes.
  virtual void vRemoveObject(CObject* pObject) = 0;
  // Every item of the whole tree, depth first, has old object i replaced by new object i.
  virtual void vReplaceObjects(const CObArray& oldObjects, const CObArray& newObjects) = 0;
  // CRListForm::vRefreshDesignName: the leaves of the design name show the
  // design status; a face without a tree has nothing to show.
  virtual void vRefreshDesignName(const CString&, int) {}
  // Starts editing the label of the first selected item (renaming its mark).
  virtual void vEditLabel() {}
};

class CRListFormServices {
 public:
  static constexpr const char* kServiceName = "shell <- truss list forms";
  virtual ~CRListFormServices() = default;
  // Makes the list form of a new window on the document, its window a child of pParent.
  virtual std::unique_ptr<CRListFormFace> pNewListForm(CVogDoc* pDoc, QWidget* pParent) = 0;
};
