// A drawing context that writes into a DXF writer, set up the one way every
// DXF export of the program needs: the DXF settings read once for the whole
// export, the view's display items switched to the DXF layer table's activity
// for as long as the context lives (and put back however the export ends),
// and the settings' font as the text style. Clipping is the caller's choice.
#pragma once

#include <memory>

#include "model/draw_context.h"
#include "platform/dc_record.h"

class CDxfWriter;
class CRDxfSettings;
class CRShowMode;

class CRDxfDrawContext {
 public:
  // A view without display settings draws with its items as they are.
  CRDxfDrawContext(const CRDrawView& view, CDxfWriter& writer);
  CRDxfDrawContext(const CRDxfDrawContext&) = delete;
  CRDxfDrawContext& operator=(const CRDxfDrawContext&) = delete;

  CDC& DC() { return m_dc; }
  CRDrawContext& Context() { return m_ctx; }
  const CRDxfSettings& Settings() const { return *m_pSettings; }

 private:
  // Puts the display items back once the context and its device are gone.
  class CItemsScope {
   public:
    CItemsScope(CRShowMode* pShow, const CRDxfSettings& settings);
    ~CItemsScope();
    CItemsScope(const CItemsScope&) = delete;
    CItemsScope& operator=(const CItemsScope&) = delete;

   private:
    CRShowMode* m_pShow;
    bool m_bApplied;
  };

  std::shared_ptr<const CRDxfSettings> m_pSettings;
  CItemsScope m_items;
  CNullDC m_dc;
  CRDrawContext m_ctx;
};
