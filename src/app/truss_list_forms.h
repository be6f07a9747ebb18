// The truss lists of the document windows: the factory that gives every
// window its list form (a CRListForm of the views), reached by the frames
// through CRListFormFace.
#pragma once

#include "app/list_form.h"

class CRTrussListForms : public CRListFormServices {
 public:
  std::unique_ptr<CRListFormFace> pNewListForm(CVogDoc* pDoc, QWidget* pParent) override;
};
