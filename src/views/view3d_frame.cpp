// CRThreeDFrame: the 3-D window with its splitter, tool bar and commands.
#include <QAction>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "views/draw_alt.h"
#include "views/records/bookmark.h"
#include "views/truss_list.h"
#include "views/view3d.h"
#include "views/view3d_menu.h"
#include "views/view_services.h"
#include "widgets/menu_resource.h"
#include "widgets/status_bar.h"

namespace {

// The 3-D windows alive, for the document's changes.
std::vector<CRThreeDFrame*> g_threeDFrames;

// Option flag 9: the hovered truss is highlighted once the cursor rests.
constexpr int kOptionHoverRest = 9;
// The project's common real setting of the roof shift (a signed step count).
constexpr int kCommonRoofShift = 29;

// The wall styles and the roof styles: one of three each, with its item.
struct CRStyleItem {
  UINT nCommand;
  int nItem;
};
constexpr CRStyleItem kWallStyles[] = {
    {ID_SHOW_3D_WALL_STYLE_A, SHOW_3D_WALL_STYLE_A},
    {ID_SHOW_3D_WALL_STYLE_B, SHOW_3D_WALL_STYLE_B},
    {ID_SHOW_3D_WALL_STYLE_C, SHOW_3D_WALL_STYLE_C},
};
constexpr CRStyleItem kRoofStyles[] = {
    {ID_SHOW_3D_ROOF_STYLE_A, SHOW_3D_ROOF_STYLE_A},
    {ID_SHOW_3D_ROOF_STYLE_B, SHOW_3D_ROOF_STYLE_B},
    {ID_SHOW_3D_ROOF_STYLE_C, SHOW_3D_ROOF_STYLE_C},
};

// Answers the display item of a style command, or -1 for a command outside the table. Callers also
// use it as the test whether a command belongs to that group.
int nStyleItem(const CRStyleItem (&styles)[3], UINT nID) {
  for (const CRStyleItem& s : styles)
    if (s.nCommand == nID) return s.nItem;
  return -1;
}

// The two truss styles, which do not exclude each other.
int nTrussStyleItem(UINT nID) {
  // Any id other than style A gives style B, so callers must test for the two commands first.
  return nID == ID_SHOW_3D_TRUSS_STYLE_A ? SHOW_3D_TRUSS_STYLE_A : SHOW_3D_TRUSS_STYLE_B;
}

// The display toggles of the 3-D window that follow the common rule.
constexpr UINT kShowToggles[] = {
    ID_SHOW_WALLS,   ID_SHOW_TRUSS_STANDARD, ID_SHOW_WALL_OUTSIDE,     ID_SHOW_ROOF_SURFACES,
    ID_SHOW_TRUSSES, ID_SHOW_BRACING,        ID_SHOW_BRACING_ALL_TYPES};

bool bIsShowToggle(UINT nID) {
  return std::find(std::begin(kShowToggles), std::end(kShowToggles), nID) != std::end(kShowToggles);
}

}  // namespace

CRThreeDFrame::CRThreeDFrame(CVogDoc* pDoc, const CRShowMode* pPlanShowMode, int nCurrentLayer, QWidget* pParent)
    : QWidget(pParent), m_pDoc(pDoc) {
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(0);
  m_pToolBar = new QToolBar(this);
  // A splitter of one row: the truss list on the left, the view on the right.
  m_pSplitter = new QSplitter(Qt::Horizontal, this);
  // The splitter is the parent of both panes, so Qt deletes them with the window.
  m_pList = new CRListForm(pDoc, m_pSplitter);
  m_pList->setMinimumSize(100, 100);
  m_pView = new CR3DView(pDoc, pPlanShowMode, nCurrentLayer, m_pSplitter);
  m_pSplitter->addWidget(m_pList);
  m_pSplitter->addWidget(m_pView);
  // The panes are addressed by the order in which they were added: 0 is the list, 1 the view.
  // Extra width goes to the view when the window grows.
  m_pSplitter->setStretchFactor(0, 0);
  m_pSplitter->setStretchFactor(1, 1);
  m_pSplitter->setSizes({220, 600});
  // A truss picked in the list is what the scene shows; the plan shows it too.
  m_pList->m_fnSelectionChanged = [this](CVogDoc& doc) {
    // Sent straight to the view, past this window's own bOnCommand, because a refresh changes no
    // command's state and needs no tool bar update.
    m_pView->bOnCommand(ID_REFRESH_DRAWING);
    vRefreshDocViews(&doc);
  };
  // The tool bar holds the 3-D menu's commands, pop-up by pop-up.
  CRMenuResource menu;
  // If the menu cannot be loaded the tool bar stays empty, and the window still opens.
  if (bLoadMenuResource(kId3DMenu, menu)) {
    // The lambda calls itself for pop-ups, which needs a named std::function. Nested pop-ups are
    // flattened into one row, with a separator after each.
    std::function<void(const std::vector<CRMenuItem>&)> add = [&](const std::vector<CRMenuItem>& items) {
      for (const CRMenuItem& item : items) {
        if (item.eKind == CRMenuItem::kPopup) {
          add(item.items);
          m_pToolBar->addSeparator();
        } else if (item.eKind == CRMenuItem::kSeparator) {
          m_pToolBar->addSeparator();
        } else {
          QString s = QString::fromUtf8(item.sText.c_str());
          // The text after a tab is the shortcut and "&" marks the mnemonic: an item
          // "&Top\tCtrl+T" becomes "Top" on the tool bar.
          const int nTab = s.indexOf('\t');
          if (nTab >= 0) s = s.left(nTab);
          s.remove('&');
          QAction* a = m_pToolBar->addAction(s);
          // vUpdateActions finds the command of a button through this data. Separators carry none
          // and read as 0.
          a->setData(static_cast<int>(item.nId));
          // Copied for the lambda, since the menu and its items are gone when the constructor
          // ends.
          const UINT nId = item.nId;
          connect(a, &QAction::triggered, this, [this, nId]() { bOnCommand(nId); });
        }
      }
    };
    add(menu);
  }
  pLayout->addWidget(m_pToolBar);
  pLayout->addWidget(m_pSplitter, 1);
  setWindowTitle(QString::fromUtf8((pDoc ? pDoc->GetTitle() : CString()).c_str()) + " - 3-D");
  // Entered once the list and the view exist, because vUpdate3DWindows uses both through
  // vOnDocumentChanged. The destructor takes the window out again.
  g_threeDFrames.push_back(this);
  vUpdateActions();
}

CRThreeDFrame::~CRThreeDFrame() { std::erase(g_threeDFrames, this); }

void vUpdate3DWindows(CVogDoc& doc) {
  // The loop runs over a copy, because a window opened during an update would add to the vector
  // while it is being walked.
  for (CRThreeDFrame* pFrame : std::vector<CRThreeDFrame*>(g_threeDFrames))
    if (pFrame->GetActiveDocument() == &doc) pFrame->vOnDocumentChanged();
}

void CRThreeDFrame::vOnDocumentChanged() {
  m_pView->OnUpdate();
  // The list is built once the event loop takes over again, as the plan
  // windows' lists are: the caller may be in the middle of an undo step
  // whose objects the list still holds.
  QTimer::singleShot(0, this, [this]() {
    // With this window as the timer's context, Qt drops the call if the window is destroyed first.
    // The actions follow the list because a changed document can also change what is enabled, such
    // as the bookmark commands.
    m_pList->OnUpdate();
    vUpdateActions();
  });
}

// Decides both the look of the tool bar and whether bOnCommand runs a command at all. Ids not
// named here count as enabled, so that the view can answer for them.
bool CRThreeDFrame::bIsEnabled(UINT nID) const {
  const CRShowMode& show = m_pView->rGetShowMode();
  switch (nID) {
    case ID_3D_ELEVATION:
      return m_pView->rGetRenderer().bIsParallel();
    case ID_SHOW_BRACING_ALL_TYPES:
      return m_pDoc && show.bIsOn(SHOW_BRACING);
    case ID_SHOW_ALL_LAYERS: {
      const CRLayers* pLayers = m_pDoc ? m_pDoc->pGetLayers() : nullptr;
      // Showing all layers makes a difference only when the project uses layers and has more than
      // one.
      return pLayers && m_pDoc->bUseLayers() && pLayers->nGetCount() > 1;
    }
    case ID_STYLE_0:
    case ID_STYLE_1:
    case ID_STYLE_2:
      // These commands stay grey, and bOnCommand refuses them for the same reason.
      return false;
    case ID_3D_NEXT_BOOKMARK:
    case ID_3D_PREVIOUS_BOOKMARK:
    case ID_3D_PLAY_BOOKMARKS: {
      // Stepping needs a bookmark, playing two.
      const CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
      const int n = pList ? pList->GetSize() : 0;
      return n >= (nID == ID_3D_PLAY_BOOKMARKS ? 2 : 1);
    }
    default:
      break;
  }
  if (bIsShowToggle(nID) || nStyleItem(kWallStyles, nID) >= 0 || nStyleItem(kRoofStyles, nID) >= 0 ||
      nID == ID_SHOW_3D_TRUSS_STYLE_A || nID == ID_SHOW_3D_TRUSS_STYLE_B || nID == ID_3D_ROOF_SHIFT_UP ||
      nID == ID_3D_ROOF_SHIFT_DOWN)
    return m_pDoc != nullptr;
  return true;
}

// Answers the tick from the present state and stores nothing. A style or truss drawing is ticked
// only while its objects are shown too: a wall style that is on shows no tick while the walls are
// hidden.
bool CRThreeDFrame::bIsChecked(UINT nID) const {
  const CRShowMode& show = m_pView->rGetShowMode();
  const CRRenderer& r = m_pView->rGetRenderer();
  switch (nID) {
    case ID_3D_VIEW_FRONT:
    case ID_3D_VIEW_BACK:
    case ID_3D_VIEW_LEFT:
    case ID_3D_VIEW_RIGHT:
    case ID_3D_VIEW_TOP:
      // A camera standing at a standard view in perspective gets no tick; the parallel projection
      // is required as well.
      return r.bIsParallel() && m_pView->nGetStandardViewCommand() == nID;
    case ID_3D_PROJECTION:
      return r.bIsParallel();
    case ID_SHOW_ALL_LAYERS:
      return show.bIsOn(SHOW_ALL_LAYERS) != 0;
    case ID_3D_TRUSS_DRAWING_0:
    case ID_3D_TRUSS_DRAWING_1:
    case ID_3D_TRUSS_DRAWING_2:
      return show.bIsOn(SHOW_TRUSSES) &&
             show.nGetValue(SHOW_VIEW_LEVEL) == static_cast<short>(nID - ID_3D_TRUSS_DRAWING_0);
    case ID_SHOW_3D_TRUSS_STYLE_A:
    case ID_SHOW_3D_TRUSS_STYLE_B:
      return show.bIsOn(SHOW_TRUSSES) && show.bIsOn(nTrussStyleItem(nID));
    case ID_3D_ROOF_SHIFT_UP:
    case ID_3D_ROOF_SHIFT_DOWN: {
      // A shift of 2 ticks "up", -1 ticks "down" and 0 ticks neither. With roof style A, or with
      // the roofs hidden, neither is ticked whatever the value.
      const double d = dGetRoofShift();
      const bool bStyle = show.bIsOn(SHOW_3D_ROOF_STYLE_B) || show.bIsOn(SHOW_3D_ROOF_STYLE_C);
      return show.bIsOn(SHOW_ROOF_SURFACES) && bStyle && (nID == ID_3D_ROOF_SHIFT_UP ? d > 0 : d < 0);
    }
    case ID_3D_HOVER_REST:
      return bGetOption(kOptionHoverRest);
    case ID_SHOW_OBJECT_INFO: {
      const CRStatusBar* pBar = CRStatusBar::pGetMain();
      return pBar && pBar->bIsInfoVisible3D();
    }
    case ID_SHOW_3D_VIEW:
      return true;
    case ID_3D_GEOMETRY_FILE:
      return m_pView->bShowsGeometryFile();
    default:
      break;
  }
  if (const int n = nStyleItem(kWallStyles, nID); n >= 0) return show.bIsOn(n) && show.bIsOn(SHOW_WALLS);
  if (const int n = nStyleItem(kRoofStyles, nID); n >= 0) return show.bIsOn(n) && show.bIsOn(SHOW_ROOF_SURFACES);
  if (bIsShowToggle(nID)) return show.nItemForCommand(nID) != 0;
  return false;
}

void CRThreeDFrame::vUpdateActions() {
  for (QAction* a : m_pToolBar->actions()) {
    const UINT nId = static_cast<UINT>(a->data().toInt());
    if (!nId) continue;
    a->setEnabled(bIsEnabled(nId));
    const bool bChecked = bIsChecked(nId);
    // Qt ignores setChecked on an action that is not checkable, so this comes first. An action
    // becomes checkable at its first tick and stays so, which lets the tick be removed later.
    if (bChecked) a->setCheckable(true);
    // Qt flips the tick of a checkable action on a click by itself; this sets it to the real state
    // again. setChecked does not emit triggered, so no command is run from here.
    if (a->isCheckable()) a->setChecked(bChecked);
  }
}

// Has the view refresh its drawing and then paints at once: repaint does not wait for the event
// loop as update would.
void CRThreeDFrame::vRefreshView() {
  m_pView->bOnCommand(ID_REFRESH_DRAWING);
  m_pView->repaint();
}

void CRThreeDFrame::vMarkChanged() {
  if (m_pDoc) m_pDoc->SetModifiedFlag();
}

double CRThreeDFrame::dGetRoofShift() const { return m_pDoc ? m_pDoc->dGetCommonDouble(kCommonRoofShift) : 0.0; }

void CRThreeDFrame::OnStandardView(UINT nID) {
  // A second press of the same standard view switches between parallel and perspective instead of
  // setting the view again.
  if (m_pView->nGetStandardViewCommand() == nID)
    m_pView->vToggleProjection();
  else
    m_pView->vSetStandardView(nID);
}

void CRThreeDFrame::OnToggleShowItem(UINT nID) {
  // Only a toggle that reports a visible change costs a refresh. The document is marked changed
  // either way.
  if (m_pView->rGetShowMode().bToggleForCommand(nID, m_pDoc)) vRefreshView();
  vMarkChanged();
}

void CRThreeDFrame::OnLayerSwitch() {
  OnToggleShowItem(ID_SHOW_ALL_LAYERS);
  // The list is rebuilt for the layers now shown, and the selection is put back afterwards because
  // it has to be applied to the new rows.
  m_pList->OnUpdate();
  if (m_pDoc && m_pDoc->m_pSelection) m_pList->vSelectObjects(*m_pDoc->m_pSelection);
}

void CRThreeDFrame::OnTrussDrawing(UINT nID) {
  CRShowMode& show = m_pView->rGetShowMode();
  // Choosing a drawing also switches the trusses on, since the drawing is ticked only while they
  // are shown.
  show.vSetValue(SHOW_TRUSSES, 1);
  // 0, 1, 2 for the three truss drawings; the old style commands give
  // values outside 0..2 the same way.
  show.vSetValue(SHOW_VIEW_LEVEL, static_cast<short>(static_cast<unsigned short>(nID + 32494u)));
  vRefreshView();
  vMarkChanged();
}

void CRThreeDFrame::OnTrussStyle(UINT nID) {
  CRShowMode& show = m_pView->rGetShowMode();
  if (show.bIsOn(nTrussStyleItem(nID)) && !show.bIsOn(SHOW_TRUSSES)) {
    show.vSetValue(SHOW_TRUSSES, 1);
  } else if (show.bToggleForCommand(nID, m_pDoc)) {
    // The trusses stay shown even when the toggle has just switched a style off, and the other
    // truss style is left as it is.
    show.vSetValue(SHOW_TRUSSES, 1);
    vRefreshView();
  }
  vMarkChanged();
}

// The shown style toggles its objects; another style is switched on with
// its objects, and the other two styles off.
static void vApplyOneOfThreeStyles(CRShowMode& show, const CRStyleItem (&styles)[3], int nObjectsItem, UINT nID,
                                   CVogDoc* pDoc, const std::function<void()>& refresh) {
  // The command must belong to the table given. With walls shown in style A, command A hides the
  // walls and keeps the style, and A again shows them. Command B switches B and the walls on, and
  // A and C off.
  const int nItem = nStyleItem(styles, nID);
  if (show.bIsOn(nItem)) {
    show.vSetValue(nObjectsItem, show.bIsOn(nObjectsItem) ? 0 : 1);
    refresh();
    return;
  }
  // A refused toggle leaves the old style and its objects untouched, so the other styles are
  // cleared only after it succeeded.
  if (!show.bToggleForCommand(nID, pDoc)) return;
  show.vSetValue(nObjectsItem, 1);
  for (const CRStyleItem& s : styles)
    if (s.nItem != nItem) show.vSetValue(s.nItem, 0);
  refresh();
}

void CRThreeDFrame::OnWallStyle(UINT nID) {
  vApplyOneOfThreeStyles(m_pView->rGetShowMode(), kWallStyles, SHOW_WALLS, nID, m_pDoc, [this]() { vRefreshView(); });
  vMarkChanged();
}

void CRThreeDFrame::OnRoofStyle(UINT nID) {
  vApplyOneOfThreeStyles(m_pView->rGetShowMode(), kRoofStyles, SHOW_ROOF_SURFACES, nID, m_pDoc,
                         [this]() { vRefreshView(); });
  vMarkChanged();
}

void CRThreeDFrame::OnRoofShift(UINT nID) {
  if (!m_pDoc) return;
  // The shift is a setting of the project: one undo step.
  m_pDoc->vAddUndo(nID);
  const double d = dGetRoofShift();
  // The shift stops at 0 before it changes sign: from 2, "up" gives 3 and "down" gives 0, and the
  // next "down" gives -1.
  double dNew;
  if (nID == ID_3D_ROOF_SHIFT_UP)
    dNew = d < 0 ? 0.0 : d + 1.0;
  else
    dNew = d > 0 ? 0.0 : d - 1.0;
  m_pDoc->vSetCommonDouble(kCommonRoofShift, dNew);
  // Roofs that are hidden or in style A are sent through the command of style C. If C is off, it
  // is switched on together with the roofs; if C is on and the roofs are hidden, the same command
  // shows them. Roofs already shown in another style just need the refresh.
  const CRShowMode& show = m_pView->rGetShowMode();
  // The shift shows only on roofs drawn in the coloured style.
  if (!show.bIsOn(SHOW_ROOF_SURFACES) || show.bIsOn(SHOW_3D_ROOF_STYLE_A))
    OnRoofStyle(ID_SHOW_3D_ROOF_STYLE_C);
  else
    vRefreshView();
  vMarkChanged();
}

void CRThreeDFrame::OnHoverRest() { vSetOption(kOptionHoverRest, !bGetOption(kOptionHoverRest)); }

// Adds to the selection: objects selected before, trusses or others, keep their places.
void CRThreeDFrame::OnSelectAllTrusses() {
  if (!m_pDoc || !m_pDoc->m_pSelection) return;
  CRSelAr& sel = *m_pDoc->m_pSelection;
  CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
  for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i) {
    CRTruss* pTruss = pTrusses->pGetTruss(i);
    bool bSelected = false;
    // The selection is searched for the truss first, so that none is entered twice.
    for (int k = 0; k < sel.GetSize() && !bSelected; ++k) bSelected = sel.GetAt(k) == pTruss;
    if (bSelected) continue;
    sel.Add(pTruss);
    m_pDoc->vUpdateInLists(pTruss);
  }
  // The lists are told of the selection as a whole after the loop, when it is complete.
  m_pDoc->vSelectInLists(sel);
  m_pList->vSelectObjects(sel);
  vRefreshView();
  vRefreshDocViews(m_pDoc);
}

void CRThreeDFrame::OnShowPlanView() {
  // The picture zoom is dropped even when there is no plan window service or no document to show.
  m_pView->vResetPictureZoom();
  CR3DFramePlanServices* pPlans = TRService<CR3DFramePlanServices>::Get();
  if (pPlans && m_pDoc) pPlans->vShowPlanView(*m_pDoc);
}

void CRThreeDFrame::OnDisplaySettings() {
  // The display-settings sheet in its 3-D form on the view's own items; the
  // texture and light pages show their changes in the view at once.
  CR3DDisplayValues values;
  // The present pause and hover setting are filled in first, so the sheet starts from what is in
  // force.
  values.nPause = nGetAnimationPause();
  values.bHover = m_pView->bHighlightAtOnce();
  // The callback runs while the sheet is open, so the view follows a changed texture or light
  // before the sheet is closed.
  const bool bOk = bEdit3DDisplaySettings(m_pView->rGetShowMode(), m_pDoc, values, [this]() {
    m_pView->bOnCommand(ID_3D_RELOAD_TEXTURES);
    m_pView->update();
  });
  m_pView->vSetHighlightAtOnce(values.bHover);
  if (!bOk) return;
  // Confirming the sheet refreshes the view in any case, while the document is marked only when
  // the sheet reports a change.
  vRefreshView();
  if (values.bChanged) vMarkChanged();
}

void CRThreeDFrame::OnShowObjectInfo() {
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vShowInfoPane3D(!pBar->bIsInfoVisible3D());
}

bool CRThreeDFrame::bOnCommand(UINT nID) {
  // A greyed command does nothing, whoever sends it.
  if (!bIsEnabled(nID)) return false;
  const bool bDone = bRunCommand(nID);
  // One command can change the state of others: switching the bracing on, for instance, enables
  // the command for all bracing types. All actions are therefore brought up to date, even if the
  // command was not handled.
  vUpdateActions();
  return bDone;
}

// The groups held in tables are tried first and the single commands after them. What this window
// does not handle goes to the view, whose answer says whether the id was known. The enabled test
// has been made by bOnCommand, so call this through it.
bool CRThreeDFrame::bRunCommand(UINT nID) {
  if (bIsShowToggle(nID)) {
    OnToggleShowItem(nID);
    return true;
  }
  if (nStyleItem(kWallStyles, nID) >= 0) {
    OnWallStyle(nID);
    return true;
  }
  if (nStyleItem(kRoofStyles, nID) >= 0) {
    OnRoofStyle(nID);
    return true;
  }
  switch (nID) {
    case ID_3D_VIEW_FRONT:
    case ID_3D_VIEW_BACK:
    case ID_3D_VIEW_LEFT:
    case ID_3D_VIEW_RIGHT:
    case ID_3D_VIEW_TOP:
      OnStandardView(nID);
      return true;
    case ID_SHOW_ALL_LAYERS:
      OnLayerSwitch();
      return true;
    case ID_3D_TRUSS_DRAWING_0:
    case ID_3D_TRUSS_DRAWING_1:
    case ID_3D_TRUSS_DRAWING_2:
      OnTrussDrawing(nID);
      return true;
    case ID_SHOW_3D_TRUSS_STYLE_A:
    case ID_SHOW_3D_TRUSS_STYLE_B:
      OnTrussStyle(nID);
      return true;
    case ID_3D_ROOF_SHIFT_UP:
    case ID_3D_ROOF_SHIFT_DOWN:
      OnRoofShift(nID);
      return true;
    case ID_3D_HOVER_REST:
      OnHoverRest();
      return true;
    case ID_SELECT_ALL:
      OnSelectAllTrusses();
      return true;
    case ID_SHOW_3D_VIEW:
      OnShowPlanView();
      return true;
    case ID_DISPLAY_SETTINGS:
    case ID_DISPLAY_SETTINGS_FRAME:
      OnDisplaySettings();
      return true;
    case ID_SHOW_OBJECT_INFO:
      OnShowObjectInfo();
      return true;
    default:
      return m_pView->bOnCommand(nID);
  }
}

QWidget* pNew3DWindow(CVogDoc* pDoc, const CRShowMode* pPlanShowMode, int nCurrentLayer, QWidget* pParent) {
  // Given a parent, Qt deletes the window with it; without one the caller owns it.
  return new CRThreeDFrame(pDoc, pPlanShowMode, nCurrentLayer, pParent);
}
