/*
 * Puts a new set of trusses into one roof section, with the picking itself left to
 * CRCmdPickTrusses. The table entry takes the section from the selection and starts the command
 * with it; Return reads the picked trusses back from the document's selection and passes them to
 * the section. Around a reload the section pointer is traded for an index and looked up again.
 */
#include "building/cmd_generate_section.h"

#include "annotation/roof_section.h"
#include "building/cmd_collect.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/menu_rules.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_records.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "platform/service.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdGenerateSection, CRCmdPickTrusses)

CRCmdGenerateSection::CRCmdGenerateSection(UINT nID, CRRoofSection* pSection)
    : CRCmdPickTrusses(nID), m_pSection(pSection) {
  vShowItemOn(SHOW_TRUSSES);
  vBegin(nID, false);
}

void CRCmdGenerateSection::vOnReturn() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pSection) return;
  CObArray picked;
  if (pDoc->m_pSelection) {
    // The trusses are copied out before the selection is emptied; the other way round the section
    // would get none.
    pDoc->m_pSelection->vGetByCode(kClassTruss, &picked);
    pDoc->m_pSelection->vDeselectAll();
  }
  vRefreshDocViews(pDoc);
  m_pSection->nExport(picked);
}

void CRCmdGenerateSection::vOnEscape() {
  CObArray was;
  // The picked trusses are noted before the base class handles Escape, since they are still needed
  // for the redraw afterwards.
  if (!bPickedAtEscape(was)) return;
  CRCmdSel::vOnEscape();
  for (CObject* o : was) vDrawTrussInViews(dynamic_cast<CRTruss*>(o), 0);
}

void CRCmdGenerateSection::vBeforeReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  const CObArray* pAll = pDoc ? pDoc->pGetRoofSectionAr() : nullptr;
  m_nSectionIndex = pAll && m_pSection ? pAll->Find(m_pSection) : -1;
}

void CRCmdGenerateSection::vAfterReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  const CObArray* pAll = pDoc ? pDoc->pGetRoofSectionAr() : nullptr;
  // The index is checked against the new list: index 2 in a list that now holds two sections gives
  // null, and the command is told that its section is gone.
  m_pSection = pAll && m_nSectionIndex >= 0 && m_nSectionIndex < pAll->GetSize()
                   ? dynamic_cast<CRRoofSection*>(pAll->GetAt(m_nSectionIndex))
                   : nullptr;
  vObjectReloaded(m_pSection != nullptr);
}

void vAddGenerateSectionCommand(CRCommandTable& table) {
  table.vAdd(
      ID_GENERATE_SECTION,
      [](const CRInputEvent& ev) {
        CRRoofSection* pSection = pOnlySelectedAs<CRRoofSection>();
        if (!pSection) return;
        if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
        GetCommandEngine().vStartCommand(ev.nID, false, [&]() { return new CRCmdGenerateSection(ev.nID, pSection); });
      },
      [](UINT) { return pOnlySelectedAs<CRRoofSection>() != nullptr; });
}

void vAddGenerateSectionMenuRules(CRMenuRules& rules) {
  rules.vAdd(ID_GENERATE_SECTION, [](const CRMenuContext& ctx) { return ctx.bKindOffers() && ctx.nSelected() == 1; });
}
