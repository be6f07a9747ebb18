// The print preview: the pages of a printout as they will print, drawn by
// the printout's own print job into pictures, one or two at a time, zoomed,
// paged through and printed from here. For the plan the mouse moves the plan
// on its page (the project's print offset): the current command of the
// preview (CRPvCommand) takes the presses, moves and releases.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "model/command_ids.h"
#include "platform/printer_job.h"
#include "platform/types.h"

class QToolBar;
class QLabel;
class CVogDoc;
class CRPreviewView;

// A command of the preview that takes the mouse; page points are in 0.1 mm
// from the page's top-left corner, y negative downwards.
class CRPvCommand {
 public:
  CRPvCommand(UINT nId, CRPreviewView& owner) : m_nId(nId), m_owner(owner) {}
  virtual ~CRPvCommand() = default;
  CRPvCommand(const CRPvCommand&) = delete;
  CRPvCommand& operator=(const CRPvCommand&) = delete;

  virtual void vOnButtonDown(const CPoint& /*ptPage*/) {}
  virtual void vOnButtonUp(const CPoint& /*ptPage*/) {}
  virtual void vOnMouseMove(const CPoint& /*ptPage*/) {}
  UINT nGetId() const { return m_nId; }

 protected:
  UINT m_nId;
  CRPreviewView& m_owner;
};

// Moves the plan on its page: the offset between press and release goes to
// the project's print offset.
class CRPvCmdMove : public CRPvCommand {
 public:
  explicit CRPvCmdMove(CRPreviewView& owner) : CRPvCommand(ID_PREVIEW_MOVE, owner) {}
  void vOnButtonDown(const CPoint& ptPage) override;
  void vOnButtonUp(const CPoint& ptPage) override;
  void vReset() { m_bPressed = false; }
  bool bPressed() const { return m_bPressed; }

 private:
  bool m_bPressed = false;
  CPoint m_ptDown;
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
  void closeEvent(QCloseEvent*) override;

 private:
  void vUpdateActions();

  JobFactory m_makeJob;
  CVogDoc* m_pPlanDoc;
  std::vector<QImage> m_aPages;
  // The page size in 0.1 mm.
  QSize m_pageUnits;
  int m_nPage = 0;
  bool m_bTwoPages = false;
  double m_dZoom = 1.0;
  std::unique_ptr<CRPvCommand> m_pCommand;
  std::function<void()> m_fnOnClose;
  QToolBar* m_pBar = nullptr;
  QWidget* m_pCanvas = nullptr;
};

// Shows a preview in the program's window area beside the project windows
// (maximised), or as a window of its own without one.
void vShowPreview(CRPreviewView* pPreview, QWidget* pNear);
