// CR3dDetail: a page detail whose rectangle shows a rendered 3-D picture of
// the model instead of a plan drawing: the picture of the current 3-D
// settings, or the one seen from a saved 3-D view (a bookmark). Stored with
// the document among its page details; rendered off screen into its
// rectangle whenever the page is drawn.
#pragma once

#include <vector>

#include "platform/tstring.h"
#include "printing/records/detail.h"

class CDC;
class CRBookmark;
class CRRenderer;
class CVogDoc;

// The display settings that details of these file versions store once more
// after the bookmark index (from 263 on the detail part stores them itself).
inline constexpr int kVer3dDetailOwnShowModeFirst = 256;
inline constexpr int kVer3dDetailOwnShowModeLast = 262;

// The camera and projection of a bookmark given to a renderer, and back.
void vSaveToBookmark(const CRRenderer& renderer, CRBookmark& bookmark);
void vLoadFromBookmark(CRRenderer& renderer, const CRBookmark& bookmark);

class CR3dDetail : public CRDetail {
  DECLARE_SERIAL(CR3dDetail)

 public:
  // Loading: the bookmark index -1.
  CR3dDetail();
  // A new detail: the detail's values, the display settings copied, no bookmark.
  CR3dDetail(const CRect& rcPage, const CGRect& rcSource, const CRShowMode& showMode, const CRLayers& layers);

  // The entries of the view choice: the text of the current 3-D settings,
  // then the names of the document's bookmarks in their order.
  static void vGetViewChoices(CVogDoc& doc, std::vector<CString>& out);
  // The entry preselected in the view choice.
  int nGetViewChoice() const { return m_nBookmark + 1; }
  // The view chosen by its entry: the bookmark index is the entry - 1. A
  // valid bookmark gives the detail its display settings (when it stores
  // them) and its layers and current layer (when it stores those).
  void vTakeViewChoice(CVogDoc& doc, int nEntry);
  // Choosing the view instead of a scale: the choice dialog of the shell; on
  // OK the choice is taken. False on Cancel or without the dialog: nothing changes.
  bool bScaleDlg(CVogDoc& doc) override;
  // The 3-D display settings of the detail in the display-settings sheet;
  // the project is marked changed when they changed. True when they changed.
  bool bShowModeDlg(CVogDoc& doc) override;
  // A 3-D detail shows its picture in the rectangle dragged on the page,
  // whatever the plan's scale: that rectangle is where it lies.
  CRect vGetScaledRect() override;

  // Renders the picture into the device rectangle. In a preview, unless the
  // document's common setting 183 is on, only the rectangle's outline is
  // drawn. A bookmark that no longer exists falls back to the current
  // settings (and the index becomes -1). The document's selection is the
  // bookmark's while rendering and as before afterwards. False when nothing
  // could be rendered.
  // The picture is rendered at nWidth by nHeight pixels (the rectangle's
  // own size when 0) and stretched onto the rectangle.
  bool bDraw(CDC* pDC, CVogDoc& doc, const CRect& rcDevice, bool bPreview, int nWidth = 0, int nHeight = 0);

  // The detail part, the bookmark index (32 bits), and for versions 256 to
  // 262 the display settings once more.
  void Serialize(CArchive& ar) override;

  int m_nBookmark = -1;
};

// The view choice of 3-D details (CR3dDetailDlg, list 1626), a dialog of the
// shell. Without it the view of a detail cannot be chosen.
class CR3dDetailDialogServices {
 public:
  static constexpr const char* kServiceName = "3-D page details <- view choice dialog";
  virtual ~CR3dDetailDialogServices() = default;
  // The chosen entry, or -1 for Cancel.
  virtual int nChooseView(const std::vector<CString>& entries, int nPreselected) = 0;
  // The 3-D display-settings sheet on a detail's settings, with no view;
  // true when something it shows changed.
  virtual bool bEditShowMode(CVogDoc& /*doc*/, CRShowMode& /*showMode*/) { return false; }
};
