/*
 * Lays out a document window as a splitter with the list form at index 0 and, in the plan window,
 * the drawing view at index 1, and carries out the plan window's commands. Changes to objects are
 * passed on to the list form when there is one. What is displayed is held in the view's show mode,
 * so the frame keeps no copy of it. A command is tried in bOnCommand's switch first and then in
 * the toggle table, and bRoutes has to know the same ids. The list width is read from the splitter
 * itself.
 */
#include "app/childfrm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>

#include "app/list_form.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "platform/archive.h"
#include "platform/event_history.h"
#include "views/draw_alt.h"
#include "views/vogview.h"

namespace {

// The list column's smallest width when shown.
constexpr int kListMinimum = 10;
constexpr int kListDefault = 100;

// A display toggle: the command, the display item it switches and the array
// whose being non-empty makes the toggle visible.
enum class EArray { trusses, mlines, help, roofPlanes, walls, background, braces };
struct CRDisplayToggle {
  UINT nID;
  int nItem;
  EArray eArray;
};
// One row makes an id known to bOnCommand, bIsChecked, bRoutes and bIsDisplayToggle, which look it
// up here; an item that depends on another one also needs a case in bIsEnabled.
constexpr CRDisplayToggle kToggles[] = {
    {ID_SHOW_SUPPORT_MARKS, SHOW_SUPPORT_MARKS, EArray::trusses},
    {ID_SHOW_DIMENSION_LINES, SHOW_DIMENSION_LINES, EArray::mlines},
    {ID_SHOW_HELP_GEOMETRY, SHOW_HELP_GEOMETRY, EArray::help},
    {ID_SHOW_TRUSSES, SHOW_TRUSSES, EArray::trusses},
    {ID_SHOW_ROOF_SURFACES, SHOW_ROOF_SURFACES, EArray::roofPlanes},
    {ID_SHOW_WALLS, SHOW_WALLS, EArray::walls},
    {ID_SHOW_TRUSS_MARKS, SHOW_TRUSS_MARKS, EArray::trusses},
    {ID_SHOW_TRUSS_CENTRE, SHOW_TRUSS_CENTRE, EArray::trusses},
    {ID_SHOW_ROOF_PLANES, SHOW_ROOF_PLANES, EArray::roofPlanes},
    {ID_SHOW_WALL_OUTSIDE, SHOW_WALL_OUTSIDE, EArray::walls},
    {ID_SHOW_ALL_LAYERS, SHOW_ALL_LAYERS, EArray::background},
    {ID_SHOW_WALL_REFERENCE, SHOW_WALL_REFERENCE, EArray::walls},
    {ID_SHOW_BRACING_ALL_TYPES, SHOW_BRACING_ALL_TYPES, EArray::braces},
    {ID_SHOW_BRACING, SHOW_BRACING, EArray::braces},
    {ID_SHOW_TRUSS_DIRECTION, SHOW_TRUSS_DIRECTION, EArray::trusses},
    {ID_SHOW_TRUSS_STANDARD, SHOW_TRUSS_STANDARD, EArray::walls},
    {ID_SHOW_TRUSS_OUTLINES, SHOW_TRUSS_OUTLINES, EArray::walls},
};

const CRDisplayToggle* pFindToggle(UINT nID) {
  for (const CRDisplayToggle& t : kToggles)
    if (t.nID == nID) return &t;
  return nullptr;
}

bool bHasAny(const CObArray* p) { return p && p->GetSize() > 0; }

// One object in the array is enough. Help geometry is spread over three containers, so an object
// in one of them counts. The document must already have its project data.
bool bArrayVisible(CVogDoc& doc, EArray eArray) {
  CRProjectData& d = *doc.m_pData;
  switch (eArray) {
    case EArray::trusses:
      return bHasAny(d.m_Trusses.pGetObArray());
    case EArray::mlines:
      return bHasAny(d.m_MLines.pGetObArray());
    case EArray::help:
      return bHasAny(d.m_HelpLines.pGetObArray()) || bHasAny(&d.m_HelpCircles) || bHasAny(d.m_Spaces.pGetObArray());
    case EArray::roofPlanes:
      return bHasAny(doc.m_RoofPlanes.pGetObArray());
    case EArray::walls:
      return bHasAny(d.m_Walls.pGetObArray());
    case EArray::background: {
      CArray<int> numbers;
      if (const CRLayers* pLayers = doc.pGetLayers()) pLayers->vGetBackgroundNumbers(numbers);
      return numbers.GetSize() > 0;
    }
    case EArray::braces:
      return bHasAny(&d.m_Braces);
  }
  return false;
}

}  // namespace

// The list pane has to enter the splitter first: pGetListForm and pGetView tell the panes apart by
// index alone, and a derived frame adds its view afterwards.
CVogChildFrame::CVogChildFrame(CVogDoc* pDoc, QWidget* pParent) : QWidget(pParent), m_pDoc(pDoc) {
  auto* pLayout = new QHBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  m_pSplitter = new QSplitter(Qt::Horizontal, this);
  pLayout->addWidget(m_pSplitter);
  // The list form comes from the truss lists' factory; without one the
  // column holds an empty tree.
  if (CRListFormServices* pLists = TRService<CRListFormServices>::Get())
    m_pListFace = pLists->pNewListForm(pDoc, m_pSplitter);
  if (m_pListFace) {
    m_pSplitter->addWidget(m_pListFace->pGetWidget());
  } else {
    m_pPlaceholder = new QTreeWidget(m_pSplitter);
    m_pPlaceholder->setHeaderHidden(true);
    m_pSplitter->addWidget(m_pPlaceholder);
  }
  // Qt emits splitterMoved when the handle is moved, not for setSizes, so hiding the column by
  // command does not overwrite the stored width through this connection.
  connect(m_pSplitter, &QSplitter::splitterMoved, this, [this]() { vSaveListWidth(); });
}

// Defined here because the unique_ptr needs the complete CRListFormFace to delete it, while the
// header only declares that class.
CVogChildFrame::~CVogChildFrame() = default;

void CVogChildFrame::vSelectInList(const CObArray& objects) {
  if (m_pListFace) m_pListFace->vSelectObjects(objects);
}

void CVogChildFrame::vUpdateInList(CObject* pObject) {
  if (m_pListFace) m_pListFace->vUpdateObject(pObject);
}

void CVogChildFrame::vRemoveFromList(CObject* pObject) {
  if (m_pListFace) m_pListFace->vRemoveObject(pObject);
}

void CVogChildFrame::vReplaceInList(const CObArray& oldObjects, const CObArray& newObjects) {
  if (m_pListFace) m_pListFace->vReplaceObjects(oldObjects, newObjects);
}

void CVogChildFrame::vUpdateList() {
  if (m_pListFace) m_pListFace->vUpdateList(m_pDoc);
}

void CVogChildFrame::vOnUpdateList() {
  if (m_pListFace) m_pListFace->vOnUpdate();
}

QWidget* CVogChildFrame::pGetListForm() const { return m_pSplitter->widget(0); }
QWidget* CVogChildFrame::pGetView() const { return m_pSplitter->count() > 1 ? m_pSplitter->widget(1) : nullptr; }

int CVogChildFrame::nListWidth() const { return m_pSplitter->sizes().value(0); }

// Gives the list nWidth and the view the rest. The total is the larger of the pane sum and the
// frame's width: panes of 100 and 700 in a frame 805 wide, with nWidth 0, are set to 0 and 805.
// With a single pane the call does nothing.
void CVogChildFrame::vSetListWidth(int nWidth) {
  QList<int> sizes = m_pSplitter->sizes();
  if (sizes.size() < 2) return;
  const int nTotal = std::max(sizes[0] + sizes[1], width());
  sizes[0] = nWidth;
  sizes[1] = std::max(0, nTotal - nWidth);
  m_pSplitter->setSizes(sizes);
}

void CVogChildFrame::vSaveListWidth() { vSetSetting(SETTING_VIEW, 37, nListWidth()); }

bool CVogChildFrame::bIsListShown() const { return nListWidth() >= kListMinimum; }

// Swaps the present width with the remembered one. At 120 the column goes to 0 and 120 is
// remembered; the next call finds 0, sets 120 and remembers 0. A column dragged to 5 counts as
// hidden and opens at the remembered width, or at 100 when that is below 10.
void CVogChildFrame::OnToggleList() {
  const int c = nListWidth();
  int nNew = 0;
  if (c < kListMinimum)
    nNew = m_nRememberedListWidth < c || m_nRememberedListWidth < kListMinimum ? kListDefault : m_nRememberedListWidth;
  vSetListWidth(nNew);
  m_nRememberedListWidth = c;
}

void CVogChildFrame::vSetListHidden(bool bHide) {
  const int c = nListWidth();
  int nNew = 0;
  if (!bHide) nNew = c != 0 ? c : m_nRememberedListWidth > 0 ? m_nRememberedListWidth : kListDefault;
  vSetListWidth(nNew);
  // Only a real change is remembered. Hiding at 120 stores 120; hiding again finds 0 and sets 0,
  // and without this test that 0 would replace the 120 needed to show the column again.
  if (c != nNew) m_nRememberedListWidth = c;
}

void CVogChildFrame::vSerializeLayer(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_nCurrentLayer);
  } else {
    int n = 0;
    ar >> n;
    m_nCurrentLayer = n;
  }
}

CChildFrame::CChildFrame(CVogDoc* pDoc, QWidget* pParent, CChildFrame* pCurrentFrame) : CVogChildFrame(pDoc, pParent) {
  m_pView = new CVogView(pDoc, m_pSplitter);
  m_pView->vSetFrameLayer(&m_nCurrentLayer);
  m_pSplitter->addWidget(m_pView);
  m_pSplitter->setStretchFactor(1, 1);
  connect(m_pView, &CVogView::activated, this, [this]() { emit viewActivated(this); });
  if (pCurrentFrame && pCurrentFrame->GetView()) {
    m_pView->vCopyViewState(*pCurrentFrame->GetView());
  } else {
    m_pView->vInitScrollMode();
    int w = nGetSetting(SETTING_VIEW, 37);
    // A stored width below 10 means hidden. With 7 stored, the column is set to 0 and 100 is
    // remembered for the first toggle; with 150 stored it is shown, and hiding it sets the
    // remembered width.
    if (w < kListMinimum) w = 0;
    if (w <= kListMinimum) m_nRememberedListWidth = kListDefault;
    m_pSplitter->setSizes({w, 800});
  }
  m_pView->setFocus();
}

void CChildFrame::vRedrawView() {
  // Drawn at once over the present picture, without background and rubber band.
  m_pView->vRedraw();
  m_pView->viewport()->repaint();
}

int CChildFrame::bGetShowMode(int n) const { return m_pView->m_ShowMode.bIsOn(n); }
short CChildFrame::nGetShowMode(int n) const { return m_pView->m_ShowMode.nGetValue(n); }
// Sets the value without redrawing; the caller has to update the view, as OnLayers does through
// vAfterLayerChange.
void CChildFrame::vSetShowMode(int n, short nValue) { m_pView->m_ShowMode.vSetValue(n, nValue); }
CRShowMode* CChildFrame::pGetShowMode() { return &m_pView->m_ShowMode; }

// The document is marked as changed even when the toggle's array is empty; the view update and the
// new extents are then left out, as there is nothing to show or hide.
void CChildFrame::vToggleDisplay(UINT nID, int nItem) {
  CRShowMode& s = m_pView->m_ShowMode;
  // A value other than 0 becomes 0, and 0 becomes 1, so a 2 does not come back after two toggles.
  s.vSetValue(nItem, s.nGetValue(nItem) == 0 ? 1 : 0);
  const CRDisplayToggle* pToggle = pFindToggle(nID);
  if (pToggle && m_pDoc && bArrayVisible(*m_pDoc, pToggle->eArray)) {
    m_pView->OnUpdate();
    CGRect extents;
    m_pView->vRecomputeExtents(extents);
    m_pDoc->m_Extents = extents;
  }
  if (m_pDoc) m_pDoc->vSetChanged();
}

// bOnCommand does not write the history itself, so the caller has to call this before it.
void CChildFrame::vNoteCommand(UINT nID) { vAddCommandEvent("c", nID, 0); }

bool CChildFrame::bOnCommand(UINT nID) {
  switch (nID) {
    case ID_ZOOM_EXTENTS:
      m_pView->OnZoomExtents();
      return true;
    case ID_ZOOM_OUT_HALF:
      m_pView->vZoomOutHalf();
      return true;
    case ID_ZOOM_PREVIOUS:
      m_pView->vSwapPreviousView();
      return true;
    case ID_TOGGLE_LIST:
      OnToggleList();
      return true;
    case ID_REFRESH_VIEW:
      m_pView->OnUpdate();
      return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
      m_pView->OnFilePrint(nID == ID_FILE_PRINT_DIRECT);
      return true;
    case ID_DISPLAY_SETTINGS:
      bEditDisplaySettings(*m_pView, -1);
      return true;
    case ID_DISPLAY_SETTINGS_FRAME:
      bEditDisplaySettings(*m_pView, 0);
      return true;
    case ID_DISPLAY_SETTINGS_PAGE1:
      bEditDisplaySettings(*m_pView, 1);
      return true;
    case ID_TOGGLE_SCROLL_MODE:
      m_pView->vToggleScrollMode();
      vSetSetting(SETTING_VIEW, 34, m_pView->m_Transform.nScrollMode);
      return true;
    case ID_STYLE_0:
    case ID_STYLE_1:
    case ID_STYLE_2:
      // The three style ids must be consecutive: the distance from ID_STYLE_0 is the view level,
      // and bIsChecked adds it back to find the checked id.
      m_pView->m_ShowMode.vSetValue(SHOW_VIEW_LEVEL, static_cast<short>(nID - ID_STYLE_0));
      m_pView->OnUpdate();
      return true;
    default:
      break;
  }
  if (const CRDisplayToggle* pToggle = pFindToggle(nID)) {
    vToggleDisplay(nID, pToggle->nItem);
    return true;
  }
  return false;
}

bool CChildFrame::bIsChecked(UINT nID) const {
  if (nID >= ID_STYLE_0 && nID <= ID_STYLE_2) return ID_STYLE_0 + m_pView->m_ShowMode.nGetValue(SHOW_VIEW_LEVEL) == nID;
  if (nID == ID_TOGGLE_LIST) return bIsListShown();
  if (nID == ID_TOGGLE_SCROLL_MODE) return m_pView->m_Transform.nScrollMode == SCROLL_CANVAS;
  const CRDisplayToggle* pToggle = pFindToggle(nID);
  return pToggle && m_pView->m_ShowMode.nGetValue(pToggle->nItem) != 0;
}

bool CChildFrame::bIsDisplayToggle(UINT nID) { return pFindToggle(nID) != nullptr; }

// Static, so it can be asked without a window. An id added to bOnCommand's switch must be added
// here too; display toggles follow from the table.
bool CChildFrame::bRoutes(UINT nID) {
  // The ids of bOnCommand's own cases.
  static constexpr UINT kOwn[] = {ID_ZOOM_EXTENTS,
                                  ID_ZOOM_OUT_HALF,
                                  ID_ZOOM_PREVIOUS,
                                  ID_TOGGLE_LIST,
                                  ID_REFRESH_VIEW,
                                  ID_FILE_PRINT,
                                  ID_FILE_PRINT_DIRECT,
                                  ID_DISPLAY_SETTINGS,
                                  ID_DISPLAY_SETTINGS_FRAME,
                                  ID_DISPLAY_SETTINGS_PAGE1,
                                  ID_TOGGLE_SCROLL_MODE,
                                  ID_STYLE_0,
                                  ID_STYLE_1,
                                  ID_STYLE_2};
  return std::find(std::begin(kOwn), std::end(kOwn), nID) != std::end(kOwn) || bIsDisplayToggle(nID);
}

// Items that depend on another are enabled while that one is on: the truss centre needs
// SHOW_TRUSSES, the outlines need SHOW_TRUSS_STANDARD. bOnCommand does not ask this method.
bool CChildFrame::bIsEnabled(UINT nID) const {
  const CRShowMode& s = m_pView->m_ShowMode;
  switch (nID) {
    case ID_SHOW_BRACING_ALL_TYPES:
      return s.bIsOn(SHOW_BRACING);
    case ID_SHOW_TRUSS_CENTRE:
      return s.bIsOn(SHOW_TRUSSES);
    case ID_SHOW_TRUSS_DIRECTION:
      return s.bIsOn(SHOW_TRUSSES) || s.bIsOn(SHOW_TRUSS_STANDARD);
    case ID_SHOW_TRUSS_OUTLINES:
      return s.bIsOn(SHOW_TRUSS_STANDARD);
    case ID_SHOW_ALL_LAYERS: {
      const CRLayers* pLayers = m_pDoc ? m_pDoc->pGetLayers() : nullptr;
      return pLayers && pLayers->nGetCount() > 1 && m_pDoc->bUseLayers();
    }
    default:
      return true;
  }
}

void CChildFrame::closeEvent(QCloseEvent* pEvent) {
  // Sent before the base class handles the event, so directly connected receivers run while the
  // window is still open.
  emit aboutToClose(this);
  CVogChildFrame::closeEvent(pEvent);
}
