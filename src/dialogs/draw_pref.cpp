/*
 * Puts the project's defaults for new drawing objects on the pages of one modal sheet. The command
 * handler builds CRDrawPref for the current document; nDoModal records an undo step, adds the
 * pages and runs them. The text and line pages load their values in OnInitDialog and write them
 * back in OnOK. An OK then marks the document changed, while any other ending drops the undo step.
 * Pages for template objects appear only if the document has that object.
 */
#include "dialogs/draw_pref.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "annotation/module_line.h"
#include "annotation/polygon.h"
#include "annotation/roof_section.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "dialogs/drawing_object_3d_dlg.h"
#include "dialogs/hoist_prefs.h"
#include "dialogs/line_prefs.h"
#include "dialogs/load_area_dlg.h"
#include "dialogs/number_fields.h"
#include "dialogs/polygon_style_page.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "widgets/combos.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/menus.h"
#include "widgets/parsed_edit.h"

// ---------------------------------------------------------------- text page

CRDrawPrefText::CRDrawPrefText(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc), m_pFont(new CFontComboBox(this)) {
  vSetCaption(dlgutil::FromQ(dlgutil::Text(0, "Text")));
  vSetDlgCtrlId(m_pFont, kIdFont);
  pNewNumberField(this, kIdHeight, PS_UREAL);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(dlgutil::Text(dlgstr::kTextHeight, "Text height:"), this), 0, 0);
  pGrid->addWidget(pGetNumberField(this, kIdHeight), 0, 1);
  pGrid->addWidget(new QLabel(dlgutil::Text(0, "Font:"), this), 1, 0);
  pGrid->addWidget(m_pFont, 1, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
}

BOOL CRDrawPrefText::OnInitDialog() {
  CRPropPage::OnInitDialog();
  pGetNumberField(this, kIdHeight)
      ->setText(dlgutil::ToQ(CString::Formatted("%f", m_doc.dGetCommonDouble(kCommonRealTextHeight))));
  m_pFont->vFillFonts();
  // A font that is not in the list gives index -1, so no entry is selected and OnOK keeps the
  // stored name.
  m_pFont->setCurrentIndex(
      m_pFont->findText(dlgutil::ToQ(m_doc.sGetCommonString(kCommonTextTextFont)), Qt::MatchExactly));
  return TRUE;
}

void CRDrawPrefText::OnOK() {
  if (double d = 0; pGetNumberField(this, kIdHeight)->bGetValue(d)) m_doc.vSetCommonDouble(kCommonRealTextHeight, d);
  if (m_pFont->currentIndex() >= 0) m_doc.vSetCommonString(kCommonTextTextFont, dlgutil::FromQ(m_pFont->currentText()));
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- line page

CRDrawPrefLine::CRDrawPrefLine(CVogDoc& doc)
    : CRPropPage(kTemplate, 0), m_doc(doc), m_pThickness(new CRLineThick(this)) {
  vSetCaption(dlgutil::FromQ(dlgutil::Text(0, "Lines")));
  auto* pLineType = new CRLineType(this);
  vSetDlgCtrlId(pLineType, kIdLineType);
  auto* pEdit = dlgutil::pEditorButton(this, kIdEditLineTypes);
  vSetDlgCtrlId(m_pThickness, kIdThickness);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(dlgutil::Text(dlgstr::kLineType, "Line type:"), this), 0, 0);
  pGrid->addWidget(pLineType, 0, 1);
  pGrid->addWidget(pEdit, 0, 2);
  pGrid->addWidget(new QLabel(dlgutil::Text(0, "Thickness:"), this), 1, 0);
  pGrid->addWidget(m_pThickness, 1, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
}

BOOL CRDrawPrefLine::OnInitDialog() {
  CRPropPage::OnInitDialog();
  vShowThickness(m_pThickness, m_doc.nGetCommonShort(kCommonShortLineThickness));
  // The list holds the project's line types; its button refills it after the editor.
  m_lineType.vAttach(this, &m_doc, kIdLineType, kIdEditLineTypes);
  // Selecting needs the filled list, so it comes after vAttach.
  m_lineType.vSetCurSel(m_doc.nGetCommonShort(kCommonShortLineType));
  return TRUE;
}

void CRDrawPrefLine::OnOK() {
  // A negative value means that nothing is selected, so the stored setting stays. Line type and
  // thickness are tested separately, and one can change without the other.
  if (const int n = m_lineType.nGetCurSel(); n >= 0) m_doc.vSetCommonShort(kCommonShortLineType, n);
  if (const int n = m_pThickness->nGetThickness(); n >= 0) m_doc.vSetCommonShort(kCommonShortLineThickness, n);
  CRPropPage::OnOK();
}

namespace {

// A start page with this bit keeps the page of the last run.
constexpr int kKeepPage = 0x8000;
// The page the sheet was left on, for the next run.
short s_nLastPage = 0;

}  // namespace

CRDrawPref::CRDrawPref(CVogDoc& doc, const CString& sCaption, QWidget* pParent)
    : CRPropertySheet(sCaption, pParent), m_doc(doc) {
  // The variable is static to this file, so the remembered page outlives the sheet and is shared
  // by the sheets of all projects.
  vSetLastPageVariable(&s_nLastPage);
}

CRDrawPref::~CRDrawPref() = default;

int CRDrawPref::nDoModal(int nStartPage) {
  CVogDoc* pDoc = &m_doc;
  // The step has to be recorded before DoModal, because the pages write into the document on OK
  // and the undo step must hold the values from before.
  pDoc->vAddUndo(ID_DRAW_PREFS);
  // m_pages owns the page, and the position there is its number in the sheet: the first page gets
  // 0, the second 1.
  const auto add = [this](CRPropPage* p) {
    m_pages.emplace_back(p);
    nAddPage(p, static_cast<int>(m_pages.size()) - 1);
  };
  // The settings objects are no part of the project's lists: their pages are
  // told whose line types they offer.
  const auto ofProject = [pDoc](CRPolygonStylePage* p) {
    p->vSetProject(pDoc);
    return p;
  };
  add(new CRDrawPrefText(*pDoc));
  add(new CRDrawPrefLine(*pDoc));
  // A project without this template object gets no page for it, and the later pages move up: the
  // module line page is number 3 with a polygon page and number 2 without.
  if (CRPolygon* pPolygon = pDoc->pGetPolygonSettings()) {
    CObArray one;
    one.Add(pPolygon);
    add(ofProject(new CRDrawPrefPolygon(one)));
  }
  if (CRModuleLineSettings* p = pDoc->pGetModuleLineSettings()) add(new CRModuleLinePref(*pDoc, *p));
  if (CRHoistLineSettings* p = pDoc->pGetHoistLineSettings()) add(new CRHoistLoadPref(*pDoc, *p));
  if (CRRovingLineSettings* p = pDoc->pGetRovingLineSettings()) add(new CRRovingLoadPref(*pDoc, *p));
  if (CRLoadArea* pArea = pDoc->pGetLoadAreaSettings()) {
    CObArray one;
    one.Add(pArea);
    add(new CRLoadAreaLoadPage(one, true));
    add(ofProject(new CRLoadAreaStylePage(one)));
  }
  if (CRRoofSectionSettings* p = pDoc->pGetRoofSectionSettings()) add(new CRSectionLinePref(*pDoc, *p));
  // New 3-D drawing objects: their geometry without coordinates, and their style.
  if (CR3DDrawingObject* p = pDoc->pGet3DDrawingObjectSettings()) {
    add(new CR3DDrawingObjectGeomPage(p));
    add(ofProject(new CR3DDrawingObjectStylePage(p)));
  }
  // For example 3 selects page 3, while 0x8003 has the keep bit set and -1 is negative, so both
  // leave the choice to the remembered page.
  if (nStartPage >= 0 && !(nStartPage & kKeepPage)) vSetStartPage(nStartPage);
  const int nResult = DoModal();
  if (nResult == IDOK)
    pDoc->vSetChanged();
  else
    pDoc->vDropUndo();
  return nResult;
}

// Registers the handler together with bHasCommandDoc. The handler still tests the document itself
// before it builds the sheet, which takes it by reference.
void vAddDrawPrefCommand(CRCommandTable& table) {
  table.vAdd(
      ID_DRAW_PREFS,
      [](const CRInputEvent& ev) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        CRDrawPref sheet(*pDoc, sGetMenuText(ev.nID, 0), QApplication::activeWindow());
        if (sheet.nDoModal(-1) != IDOK) return;
        // The frame service is optional: without it the settings are still stored and only the
        // redraw is left out.
        if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
      },
      &bHasCommandDoc);
}
