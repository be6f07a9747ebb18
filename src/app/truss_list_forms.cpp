/*
 * Wraps each truss list widget behind CRListFormFace and keeps the living wrappers in one shared
 * registry, g_forms. A wrapper enters it when built and leaves it when destroyed, so the functions
 * at the end can find a document's lists by comparing document pointers. Calls from outside pass
 * straight on to the widget, while a selection made in it goes the other way, to the plan views.
 */
#include "app/truss_list_forms.h"

#include "app/doc_frames.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "views/truss_list.h"

#include <algorithm>
#include <vector>

namespace {

class CRListFormOfFrame;
// The list forms alive, for the notifications that reach every list of a document.
std::vector<CRListFormOfFrame*> g_forms;

class CRListFormOfFrame : public CRListFormFace {
 public:
  CRListFormOfFrame(CVogDoc* pDoc, QWidget* pParent) : m_pDoc(pDoc), m_pForm(new CRListForm(pDoc, pParent)) {
    // A selection made in the list shows in every plan view of the document;
    // the lists themselves stay as they are.
    m_pForm->m_fnSelectionChanged = [](CVogDoc& doc) { vUpdatePlanViews(doc); };
    g_forms.push_back(this);
  }
  // Drops only the registry entry; the widget is left to its parent window. Without the erase, the
  // loops over g_forms would call a destroyed wrapper.
  ~CRListFormOfFrame() override { std::erase(g_forms, this); }
  // A copy would point to the same widget yet never enter g_forms.
  CRListFormOfFrame(const CRListFormOfFrame&) = delete;
  CRListFormOfFrame& operator=(const CRListFormOfFrame&) = delete;
  CVogDoc* pGetDocument() const { return m_pDoc; }
  QWidget* pGetWidget() override { return m_pForm; }
  void vUpdateList(CVogDoc* pDoc) override { m_pForm->vUpdateList(pDoc); }
  void vOnUpdate() override { m_pForm->OnUpdate(); }
  void vSelectObjects(const CObArray& objects) override { m_pForm->vSelectObjects(objects); }
  void vUpdateObject(CObject* pObject) override { m_pForm->vUpdateObject(pObject); }
  void vRemoveObject(CObject* pObject) override { m_pForm->vRemoveObject(pObject); }
  void vReplaceObjects(const CObArray& oldObjects, const CObArray& newObjects) override {
    m_pForm->vReplaceObjects(oldObjects, newObjects);
  }
  void vRefreshDesignName(const CString& sName, int nStatus) override { m_pForm->vRefreshDesignName(sName, nStatus); }
  void vEditLabel() override { m_pForm->vEditLabel(); }
  void vGetLeafTexts(std::vector<CString>& out) const { m_pForm->vGetLeafTexts(out); }

 private:
  CVogDoc* m_pDoc;
  CRListForm* m_pForm;  // owned by its parent window
};

}  // namespace

std::unique_ptr<CRListFormFace> CRTrussListForms::pNewListForm(CVogDoc* pDoc, QWidget* pParent) {
  return std::make_unique<CRListFormOfFrame>(pDoc, pParent);
}

bool bGetListLeafTexts(CVogDoc* pDoc, std::vector<CString>& out) {
  // Registration order decides when several lists show the document. On false, out is left
  // untouched.
  for (const CRListFormOfFrame* pForm : g_forms)
    if (pForm->pGetDocument() == pDoc) {
      pForm->vGetLeafTexts(out);
      return true;
    }
  return false;
}

void CRTrussListRefresh::vRefreshDesignName(CVogDoc& doc, const CString& sMark, const CRTruss& truss) {
  // Looping over a copy keeps the iterators valid if a form registers during a refresh.
  for (CRListFormOfFrame* pForm : std::vector<CRListFormOfFrame*>(g_forms))
    if (pForm->pGetDocument() == &doc) pForm->vRefreshDesignName(sMark, truss.m_nDesignStatus);
}
