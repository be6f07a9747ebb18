#include "app/truss_list_forms.h"

#include "app/doc_frames.h"
#include "document/vogdoc.h"
#include "views/truss_list.h"

namespace {

class CRListFormOfFrame : public CRListFormFace {
 public:
  CRListFormOfFrame(CVogDoc* pDoc, QWidget* pParent) : m_pForm(new CRListForm(pDoc, pParent)) {
    // A selection made in the list shows in every plan view of the document.
    m_pForm->m_fnSelectionChanged = [](CVogDoc& doc) { vUpdateAllViews(doc); };
  }
  QWidget* pGetWidget() override { return m_pForm; }
  void vUpdateList(CVogDoc* pDoc) override { m_pForm->vUpdateList(pDoc); }
  void vSelectObjects(const CObArray& objects) override { m_pForm->vSelectObjects(objects); }
  void vUpdateObject(CObject* pObject) override { m_pForm->vUpdateObject(pObject); }
  void vRemoveObject(CObject* pObject) override { m_pForm->vRemoveObject(pObject); }
  void vReplaceObjects(const CObArray& oldObjects, const CObArray& newObjects) override {
    m_pForm->vReplaceObjects(oldObjects, newObjects);
  }

 private:
  CRListForm* m_pForm;  // owned by its parent window
};

}  // namespace

std::unique_ptr<CRListFormFace> CRTrussListForms::pNewListForm(CVogDoc* pDoc, QWidget* pParent) {
  return std::make_unique<CRListFormOfFrame>(pDoc, pParent);
}
