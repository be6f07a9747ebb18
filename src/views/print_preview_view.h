// The print preview: the pages of a printout as they will print, drawn by
// the printout's own print job into pictures, one or two at a time, zoomed,
// paged through and printed from here. For the plan the mouse arranges the
// page: it moves the plan (the project's print offset) and the page details
// on it, drags new details and 3-D details out of the plan, and a right
// click opens a detail's context menu (scale, display settings, layers,
// delete). The current command of the preview (CRPvCommand) takes the
// presses, moves and releases.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/rect.h"
#include "model/command_ids.h"
#include "platform/printer_job.h"
#include "platform/types.h"
#include "views/vogview.h"

class QToolBar;
class QLabel;
class CRDetail;
class CVogDoc;
class CRPreviewView;

// A command of the preview that takes the mouse; page points are in 0.1 mm
// from the page's top-left corner, y negative downwards, window points in
// the preview's own pixels. While it drags, the command shows a rectangle
// (its tracer) in window pixels.
class CRPvCommand {
 public:
  CRPvCommand(UINT nId, CRPreviewView& owner) : m_nId(nId), m_owner(owner) {}
  virtual ~CRPvCommand() = default;
  CRPvCommand(const CRPvCommand&) = delete;
  CRPvCommand& operator=(const CRPvCommand&) = delete;

  virtual void vOnButtonDown(const CPoint& /*ptPage*/, const QPoint& /*ptWindow*/) {}
  virtual void vOnButtonUp(const CPoint& /*ptPage*/, const QPoint& /*ptWindow*/) {}
  // The tracer follows the window point.
  virtual void vOnMouseMove(const CPoint& ptPage, const QPoint& ptWindow);
  // The pages' own coordinates alone (the window point is the page point's).
  void vOnButtonDown(const CPoint& ptPage);
  void vOnButtonUp(const CPoint& ptPage);
  UINT nGetId() const { return m_nId; }
  // The rectangle shown while dragging; empty when none.
  const QRect& rcTracer() const { return m_rcTracer; }
  // The command's prompt (a catalogue text) shown in the preview's status line.
  void vSetPrompt(UINT nStringId);

 protected:
  // A rubber band from the anchor, or a rectangle moved with its offset
  // from the window point.
  void vSetRubberBand(const QPoint& ptAnchor);
  void vSetMovingRect(const QRect& rc, const QPoint& ptWindow);
  void vClearTracer();

  UINT m_nId;
  CRPreviewView& m_owner;

 private:
  QRect m_rcTracer;
  QPoint m_ptAnchor;
  QPoint m_ptGrip;
  bool m_bRubberBand = false;
};

// Moves a detail, or the plan itself, on its page: the offset between press
// and release goes to the detail found under the press (for the plan: the
// project's print offset).
class CRPvCmdMove : public CRPvCommand {
 public:
  explicit CRPvCmdMove(CRPreviewView& owner);
  using CRPvCommand::vOnButtonDown;
  using CRPvCommand::vOnButtonUp;
  void vOnButtonDown(const CPoint& ptPage, const QPoint& ptWindow) override;
  void vOnButtonUp(const CPoint& ptPage, const QPoint& ptWindow) override;
  void vReset();
  bool bPressed() const { return m_bPressed; }

 private:
  bool m_bPressed = false;
  CPoint m_ptDown;
};

// Makes a new detail: a rectangle dragged on the page gives the part of the
// plan it shows, the scale is asked, and a second click places it.
class CRPvCmdDetail : public CRPvCommand {
 public:
  enum EState : short { kIdle = 0, kDragging = 1, kPlacing = 2 };
  explicit CRPvCmdDetail(CRPreviewView& owner, UINT nId = ID_PREVIEW_NEW_DETAIL);
  ~CRPvCmdDetail() override;
  using CRPvCommand::vOnButtonDown;
  using CRPvCommand::vOnButtonUp;
  void vOnButtonDown(const CPoint& ptPage, const QPoint& ptWindow) override;
  void vOnButtonUp(const CPoint& ptPage, const QPoint& ptWindow) override;
  void vReset();
  EState eGetState() const { return m_eState; }
  // The detail being placed (owned by the command until it is placed).
  const CRDetail* pGetPending() const { return m_pDetail.get(); }

 protected:
  // The page rectangle from the release to the press, and the part of the
  // plan under it (normalised); false without a plan view.
  bool bDraggedRects(const CPoint& ptPage, CRect& rcPage, CGRect& rcModel) const;

  EState m_eState = kIdle;
  CPoint m_ptDown;
  std::unique_ptr<CRDetail> m_pDetail;
};

// Makes a new 3-D detail: the dragged rectangle is where its picture goes
// (at least 1 mm each way), and the view it shows is chosen at once.
class CRPv3dDetail : public CRPvCmdDetail {
 public:
  explicit CRPv3dDetail(CRPreviewView& owner) : CRPvCmdDetail(owner, ID_PREVIEW_NEW_3D_DETAIL) {}
  using CRPvCommand::vOnButtonUp;
  void vOnButtonUp(const CPoint& ptPage, const QPoint& ptWindow) override;
};

class CRPreviewView : public QWidget {
  Q_OBJECT

 public:
  // The job that draws the pages; for the plan the document whose print
  // offset the move command changes (none: no mouse commands).
  using JobFactory = std::function<std::unique_ptr<CGPrinterJob>()>;
  CRPreviewView(JobFactory makeJob, CVogDoc* pPlanDoc, QWidget* pParent = nullptr);
  ~CRPreviewView() override;

  // The pages drawn again (after the print offset or the settings changed).
  void vRender();
  int nPages() const { return static_cast<int>(m_aPages.size()); }
  int nCurrentPage() const { return m_nPage; }
  bool bTwoPages() const { return m_bTwoPages; }
  double dZoom() const { return m_dZoom; }
  const std::vector<QImage>& Pages() const { return m_aPages; }

  // The preview's commands; false for an id it does not know or that is greyed.
  bool bOnCommand(UINT nID);
  bool bCommandEnabled(UINT nID) const;
  CRPvCommand* pGetCommand() { return m_pCommand.get(); }
  CVogDoc* pGetPlanDoc() { return m_pPlanDoc; }
  // The plan view whose pages the preview shows: its print transform turns
  // page rectangles into parts of the plan, its display settings go to new
  // details.
  void vSetPlanView(CVogView* pView);
  CVogView* pGetPlanView() const { return m_pPlanView; }

  // The detail under a page point: the first of the project's details whose
  // rectangle holds it, else the plan itself when its rectangle holds it.
  CRDetail* pFindDetailAt(const CPoint& ptPage) const;
  // The plan's detail, which every move falls back on.
  CRDetail* pGetDocDetail() const;
  // A page rectangle (0.1 mm) in window pixels of the shown current page.
  QRect vPageRectToWindow(const CRect& rcPage) const;
  // The commands of the detail's context menu, in their order.
  std::vector<UINT> ContextCommands(CRDetail& detail) const;
  // A command of the context menu for the detail (which is forgotten
  // afterwards); false when the command did not change anything.
  bool bOnContextCommand(UINT nID, CRDetail* pDetail);
  CRDetail* pGetContextDetail() const { return m_pContextDetail; }
  // The prompt shown in the status line below the pages.
  void vSetPrompt(const CString& sText);
  const CString& sGetPrompt() const { return m_sPrompt; }
  // The window drawn again now (after a tracer moved).
  void vRedrawNow() { update(); }
  // The program preferences as the preview opens them; true on OK.
  void vSetPreferencesCall(std::function<bool()> fn) {
    m_fnPreferences = std::move(fn);
    vUpdateActions();
  }
  // The printer set-up (paper and orientation of the application's
  // printer); true on OK, and the pages are laid out on the new paper.
  void vSetPrinterSetupCall(std::function<bool()> fn) {
    m_fnPrinterSetup = std::move(fn);
    vUpdateActions();
  }
  // Called when the preview closes (the frame leaves preview mode).
  void vSetOnClose(std::function<void()> fn) { m_fnOnClose = std::move(fn); }

  // Window and page coordinates of the shown current page: a point of the
  // widget to 0.1 mm on the page (y negative downwards), and the page's
  // rectangle in the widget.
  CPoint ptToPage(const QPoint& pt) const;
  QRect rcPageOnScreen(int nIndex) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void vUpdateActions();
  // The page's size in 0.1 mm from the application's printer.
  void vTakePageSize();
  void vShowContextMenu(const QPoint& ptWindow, const CPoint& ptPage);

  JobFactory m_makeJob;
  CVogDoc* m_pPlanDoc;
  std::vector<QImage> m_aPages;
  // The page size in 0.1 mm.
  QSize m_pageUnits;
  int m_nPage = 0;
  bool m_bTwoPages = false;
  double m_dZoom = 1.0;
  std::unique_ptr<CRPvCommand> m_pCommand;
  QPointer<CVogView> m_pPlanView;
  CRDetail* m_pContextDetail = nullptr;
  CString m_sPrompt;
  QLabel* m_pPrompt = nullptr;
  std::function<void()> m_fnOnClose;
  std::function<bool()> m_fnPreferences;
  std::function<bool()> m_fnPrinterSetup;
  QToolBar* m_pBar = nullptr;
  QWidget* m_pCanvas = nullptr;
};

// Shows a preview in the program's window area beside the project windows
// (maximised), or as a window of its own without one.
void vShowPreview(CRPreviewView* pPreview, QWidget* pNear);
