// The truss lists of the document windows: the factory that gives every
// window its list form (a CRListForm of the views), reached by the frames
// through CRListFormFace.
#pragma once

#include <vector>

#include "app/list_form.h"
#include "exchange/kbi_code.h"

class CRTrussListForms : public CRListFormServices {
 public:
  std::unique_ptr<CRListFormFace> pNewListForm(CVogDoc* pDoc, QWidget* pParent) override;
};

// The leaf texts of the first truss list that shows the document (the
// design program's order follows them); false when no list shows it.
bool bGetListLeafTexts(CVogDoc* pDoc, std::vector<CString>& out);

// The designs of a mark were reset: every list of the document shows the
// design status of the mark's first truss on that name's leaves.
class CRTrussListRefresh : public CRExchangeListServices {
 public:
  void vRefreshDesignName(CVogDoc& doc, const CString& sMark, const CRTruss& truss) override;
};
