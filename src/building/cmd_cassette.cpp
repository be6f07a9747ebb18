/*
 * Builds cassettes from the selected trusses and braces, adds to an existing one, and registers
 * the commands and menu rules for this. Each command records an undo step before it changes the
 * project and updates the views afterwards. The named create command drops that step when no
 * cassette comes of it. The helpers read the selection by class code, so it has to stay in place
 * until they are done and is cleared only after that.
 */
#include "building/cmd_cassette.h"

#include "bracing/cassette.h"
#include "bracing/cassette_dims.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/menu_rules.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

void vSelected(CVogDoc& doc, short nCode, CObArray& out) {
  // Without a selection the array stays as passed in, so callers hand over an empty one.
  if (CRSelAr* pSel = doc.m_pSelection) pSel->vGetByCode(nCode, &out);
}

void vDeselect(CVogDoc& doc) {
  if (doc.m_pSelection) doc.m_pSelection->vDeselectAll();
}

void vUpdateViews(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

}  // namespace

CRCassette* pMakeCassette(CVogDoc& doc, bool bNamed) {
  CObArray trusses, braces;
  vSelected(doc, kClassTruss, trusses);
  vSelected(doc, kClassBrace, braces);
  // Without a truss there is no outline to build a cassette on.
  if (trusses.IsEmpty()) return nullptr;
  CGPointArray points;
  // The outline comes from the trusses alone; the braces do not widen it.
  vRectFromTrusses(trusses, points);
  auto* c = new CRCassette(points, trusses, CObArray());
  // Taking the braces laps the strongbacks that leave the outline.
  c->vSetBraces(&doc, braces);
  // An unnamed cassette gets neither a free name nor the frame layer.
  if (bNamed) c->vMakeFreeName(&doc);
  c->vAdd(&doc);
  if (bNamed) c->vSetLayer(nGetDocFrameLayer(doc));
  return c;
}

bool bCanAddToCassette(CVogDoc& doc) {
  CObArray cassettes, trusses, braces;
  vSelected(doc, kClassCassette, cassettes);
  // With two or more cassettes selected it would be unclear which one to extend.
  if (cassettes.GetSize() != 1) return false;
  vSelected(doc, kClassTruss, trusses);
  vSelected(doc, kClassBrace, braces);
  return !trusses.IsEmpty() || !braces.IsEmpty();
}

bool bAddToCassette(CVogDoc& doc) {
  if (!bCanAddToCassette(doc)) return false;
  CObArray cassettes, trusses, braces;
  vSelected(doc, kClassCassette, cassettes);
  vSelected(doc, kClassTruss, trusses);
  vSelected(doc, kClassBrace, braces);
  // The cast needs no test: the array was filled by the cassette class code, and bCanAddToCassette
  // has made sure it holds exactly one.
  auto* c = static_cast<CRCassette*>(cassettes[0]);
  if (!trusses.IsEmpty()) c->vAddTrusses(trusses);
  if (!braces.IsEmpty()) c->vSetBraces(&doc, braces);
  return true;
}

void vAddCassetteCommands(CRCommandTable& table) {
  table.vAdd(
      ID_CREATE_CASSETTE,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        vAddDocUndo(pDoc, ID_CREATE_CASSETTE, 0);
        CRCassette* c = pMakeCassette(*pDoc, true);
        if (!c) {
          pDoc->vDropUndo();
          return;
        }
        // Updated before the dialog opens, so the new cassette can be seen behind it.
        vUpdateViews(*pDoc);
        if (c->nProperties(nullptr)) {
          // The selection is cleared only on acceptance; after a cancel it remains, and the
          // command can be tried again on the same objects.
          vDeselect(*pDoc);
          pDoc->vSetChanged();
        } else {
          // Cancel takes the cassette out again; laps already cut stay.
          c->nDelete(pDoc);
          pDoc->vDropUndo();
        }
        vUpdateViews(*pDoc);
      },
      &bHasCommandDoc);
  table.vAdd(
      ID_CREATE_CASSETTE_AT_ONCE,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        vAddDocUndo(pDoc, ID_CREATE_CASSETTE_AT_ONCE, 0);
        // No properties are asked here, so the cassette stays unnamed and there is no cancel to
        // handle.
        pMakeCassette(*pDoc, false);
        vDeselect(*pDoc);
        vUpdateViews(*pDoc);
      },
      &bHasCommandDoc);
  table.vAdd(
      ID_DIMENSION_CASSETTES,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        vAddDocUndo(pDoc, ID_DIMENSION_CASSETTES, 0);
        std::vector<CRMLine*> lines;
        nDimensionCassettes(*pDoc, nullptr, lines, true);
        vUpdateViews(*pDoc);
      },
      // A project without cassettes has nothing to dimension.
      [](UINT) {
        CVogDoc* pDoc = pGetCommandDoc();
        const CRCassetteAr* pCassettes = pDoc ? pDoc->pGetCassetteAr() : nullptr;
        return pCassettes && pCassettes->GetSize() > 0;
      });
  table.vAdd(
      ID_EXTEND_CASSETTE,
      [](const CRInputEvent&) {
        CVogDoc* pDoc = pGetCommandDoc();
        // Nothing to add records no undo step.
        if (!pDoc || !bCanAddToCassette(*pDoc)) return;
        vAddDocUndo(pDoc, ID_EXTEND_CASSETTE, 0);
        bAddToCassette(*pDoc);
        vDeselect(*pDoc);
        pDoc->vSetChanged();
        vUpdateViews(*pDoc);
      },
      // One cassette and the trusses or braces to add to it.
      [](UINT) {
        CVogDoc* pDoc = pGetCommandDoc();
        return pDoc && bCanAddToCassette(*pDoc);
      });
}

void vAddCassetteMenuRules(CRMenuRules& rules) {
  // A cassette is made of joists (with their braces).
  rules.vAdd(ID_CREATE_CASSETTE, [](const CRMenuContext& ctx) {
    // One joist among the trusses is enough; the others may be of another kind.
    return (ctx.bOfTrusses() || ctx.bOfBraces()) &&
           ctx.bAnyTruss([](CRTruss* p) { return p->GetKind().nGetMain() == kMainTypeJoist; });
  });
  // One cassette, with braces or with trusses it does not hold yet.
  rules.vAdd(ID_EXTEND_CASSETTE, [](const CRMenuContext& ctx) {
    if (!(ctx.bOfTrusses() || ctx.bOfBraces()) || ctx.sel.nCountCode(kClassCassette) != 1) return false;
    // A selected brace is enough to offer the command, without asking whether the cassette already
    // has it. Trusses alone must pass the query below.
    if (ctx.sel.nCountCode(kClassBrace) > 0) return true;
    // Exactly one cassette is selected, so the loop answers at the first one it meets.
    for (int i = 0; i < ctx.nSelected(); ++i)
      if (ctx.sel.nGetItemCode(i) == kClassCassette)
        return bAskMenuQuery(ctx.queries.bCassetteMissesTruss, ctx.sel.pGetItem(i), ctx.trusses);
    return false;
  });
}
