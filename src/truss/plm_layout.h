// CRPlmLayout: the layout of the grid printout, a project setting: the grid of
// cells per page, two blocks, two texts and the two ordering lists. The
// project file stores it in the object section (the document's slot of the
// production-list settings).
#pragma once

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CArchive;
class CVogDoc;

class CRPlmLayout : public CObject {
  DECLARE_DYNCREATE(CRPlmLayout)

 public:
  CRPlmLayout() = default;
  CRPlmLayout(const CRPlmLayout&) = delete;
  CRPlmLayout& operator=(const CRPlmLayout& other);

  void Serialize(CArchive& ar) override;
  // Lists of files before 366 separated with ", " where newer ones use "?"; a
  // "?" already in them becomes the currency sign.
  static void vConvertOldList(CStringArray& list);

  int m_nRows = 3;
  int m_nColumns = 3;
  int m_nBlockRows = 1;
  int m_nBlockColumns = 1;
  int m_nPlaneRows = 1;
  int m_nPlaneColumns = 1;
  int m_bBlock = 1;
  int m_bPlane = 1;
  CString m_sText;
  CString m_sText2;
  CStringArray m_asOrder;
  CStringArray m_asOrder2;
};

// The project's layout of the grid printout; null without one.
CRPlmLayout* pGetPlmLayout(CVogDoc& doc);
