/*
 * Sets up drawing into a DXF writer. Members are built in declaration order, settings first, then
 * the item switch, device and context, and destroyed in reverse, so the display items are put back
 * after the context is gone.
 */
#include "model/dxf_context.h"

#include "model/dxf_settings.h"
#include "model/show_mode.h"

CRDxfDrawContext::CItemsScope::CItemsScope(CRShowMode* pShow, const CRDxfSettings& settings)
    : m_pShow(pShow), m_bApplied(pShow && pShow->bApplyDxfSettings(settings)) {}

CRDxfDrawContext::CItemsScope::~CItemsScope() {
  // A null pShow leaves m_bApplied false, so it is not dereferenced.
  if (m_bApplied) m_pShow->vRestoreItems();
}

CRDxfDrawContext::CRDxfDrawContext(const CRDrawView& view, CDxfWriter& writer)
    : m_pSettings(CRDxfSettings::Read()),
      m_items(view.m_pShowMode, *m_pSettings),
      m_ctx(m_dc, view, DRAWOUT_DXF, nullptr) {
  m_ctx.vSetDxfWriter(&writer);
  m_ctx.vSetDxfSettings(m_pSettings);
  if (const CString font = m_pSettings->sGetFont(); !font.IsEmpty()) m_ctx.vSetTextStyle(font);
}
