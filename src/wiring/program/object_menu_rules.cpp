#include "wiring/program/object_menu_rules.h"

#include <algorithm>
#include <set>

#include "annotation/mline.h"
#include "building/cmd_cassette.h"
#include "building/cmd_generate_section.h"
#include "building/cmd_infill.h"
#include "building/cmd_inter_beam.h"
#include "building/cmd_load_area.h"
#include "building/cmd_manual_cut.h"
#include "building/cmd_noggin.h"
#include "building/cmd_roof_pitch.h"
#include "building/cmd_stretch.h"
#include "building/cmd_truss_rows.h"
#include "building/cmd_windbrace.h"
#include "commands/menu_rules.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// The commands that ask whether every selected truss allows them.
bool bEveryTrussAllows(const CRMenuContext& ctx) {
  return ctx.bOfTrusses() && !ctx.trusses.empty() &&
         ctx.bEveryTruss([&ctx](CRTruss* p) { return p->bAllowCommand(ctx.nCmd); });
}

// The main frame's truss commands: the selected trusses answer.
void vAddTrussMenuRules(CRMenuRules& rules) {
  rules.vAdd({ID_CLEAR_LOAD_TRANSFERS, ID_TOGGLE_CHORD_OFFSET, ID_TRUSS_TOGGLE, ID_CLEAR_MANUAL_CUTS},
             &bEveryTrussAllows);
  rules.vAdd({ID_TRUSS_RUN, ID_WALL_PANEL_TRUSSES}, &bMenuRuleOfKind);
  rules.vAdd({ID_TURN_TRUSSES, ID_WRITE_EXCHANGE_FILES, ID_EDIT_TRUSS_LABEL},
             [](const CRMenuContext& ctx) { return ctx.bOfTrusses(); });
  rules.vAdd(ID_PRINT_TRUSS_DRAWINGS, [](const CRMenuContext& ctx) {
    return ctx.bOfTrusses() &&
           ctx.bAnyTruss([&ctx](CRTruss* p) { return bAskMenuQuery(ctx.queries.bTrussHasDrawing, p); });
  });
  rules.vAdd(ID_FIT_TRUSSES_TO_ROOF, [](const CRMenuContext& ctx) {
    return ctx.bOfTrusses() && ctx.bEveryTruss([](CRTruss* p) { return p->GetKind().bFitsToRoof(); });
  });
  rules.vAdd(ID_EVEN_SPACING, [](const CRMenuContext& ctx) {
    return ctx.bOfTrusses() && bAskMenuQuery(ctx.queries.bAnyRunUneven, ctx.trusses);
  });
  // A truss standing high enough gets a partner; a partnered one loses it.
  rules.vAdd(ID_PARTNER_TRUSSES_CREATE, [](const CRMenuContext& ctx) {
    return ctx.bOfTrusses() && ctx.bAnyTruss([&ctx](CRTruss* p) {
      return !p->pGetPair() && bAskMenuQuery(ctx.queries.bTrussClearanceAbove, p, ctx.pDoc);
    });
  });
  rules.vAdd(ID_PARTNER_TRUSSES_REMOVE, [](const CRMenuContext& ctx) {
    return ctx.bOfTrusses() && ctx.bAnyTruss([](CRTruss* p) { return p->pGetPair() != nullptr; });
  });
  // Of a mixed selection these act on the trusses alone.
  rules.vSetAllKinds({ID_FIT_TRUSSES_TO_ROOF, ID_TRUSS_RUN, ID_PARTNER_TRUSSES_CREATE, ID_PARTNER_TRUSSES_REMOVE},
                     CRAllKinds::kNever);
}

// The main frame's mark commands: the marks and the truss list answer.
void vAddMarkMenuRules(CRMenuRules& rules) {
  rules.vAdd(ID_UNIQUE_MARKS, [](const CRMenuContext& ctx) {
    return ctx.bOfTrusses() &&
           ctx.bAnyTruss([](CRTruss* p) { return p->m_sMark.CompareNoCase(p->sGetDesignName().c_str()) != 0; });
  });
  rules.vAdd(ID_MARKS_DOWN, [](const CRMenuContext& ctx) {
    return ctx.bKindOffers() && bAskMenuQuery(ctx.queries.bListHasOneRow) &&
           (ctx.trusses.empty() || bAskMenuQuery(ctx.queries.bCanShiftMarks, ctx.trusses.front()));
  });
  rules.vAdd(ID_MARKS_UP,
             [](const CRMenuContext& ctx) { return ctx.bKindOffers() && bAskMenuQuery(ctx.queries.bListHasOneRow); });
}

// The main frame's commands on objects of any kind.
void vAddObjectMenuRules(CRMenuRules& rules) {
  rules.vAdd({ID_EDIT_DELETE, ID_TEST_FLAGS, ID_TRACE_SELECTION}, &bMenuRuleOffered);
  rules.vAdd({ID_PROPERTIES, ID_IMAGE_RECT_PICTURE}, &bMenuRuleOfKind);
  // Of a mixed selection: all kinds change layer together; properties and
  // joins are of one kind at a time.
  rules.vSetAllKinds({ID_CHANGE_LAYER}, CRAllKinds::kAlways);
  rules.vSetAllKinds({ID_PROPERTIES, ID_JOIN}, CRAllKinds::kNever);
  rules.vAdd(ID_EXTEND_WALLS, [](const CRMenuContext& ctx) { return ctx.bOneAllowing(); });
  // Some object of the kind allows it.
  rules.vAdd({ID_EQUAL_CANTILEVER, ID_OVERHANG}, [](const CRMenuContext& ctx) {
    return ctx.bKindOffers() && ctx.bAnyOfKind([&ctx](CRObject* p) { return p->bAllowCommand(ctx.nCmd); });
  });
  rules.vAdd(ID_JOIN, [](const CRMenuContext& ctx) {
    return ctx.bKindOffers() && ctx.bAnyOfKind([](CRObject* p) { return p->bCanJoin(); });
  });
  rules.vAdd(ID_PRINT_COLOUR, [](const CRMenuContext& ctx) {
    return ctx.bAnyOfKind([](CRObject* p) { return p->pPrintColor() != nullptr; });
  });
  rules.vAdd(ID_SEND_BRACED_TRUSSES, [](const CRMenuContext& ctx) {
    return ctx.bKindOffers() &&
           ctx.bAnyOfKind([&ctx](CRObject* p) { return bAskMenuQuery(ctx.queries.bBraceCollectsTrusses, p); });
  });
  // Objects move between layers when the project has two or the layer bar shows.
  rules.vAdd(ID_CHANGE_LAYER, [](const CRMenuContext& ctx) {
    const CRLayers* pLayers = ctx.pDoc ? ctx.pDoc->pGetLayers() : nullptr;
    return (pLayers && pLayers->nGetCount() > 1) || bAskMenuQuery(ctx.queries.bLayerBarVisible);
  });
  // The draw order of a kind that keeps one, unless it stands so already.
  rules.vAdd(ID_DRAW_TO_FRONT, [](const CRMenuContext& ctx) {
    return bAskMenuQuery(ctx.queries.bHasDrawOrder, ctx.nCode) &&
           !bAskMenuQuery(ctx.queries.bAllDrawnLast, ctx.nCode, ctx.sel);
  });
  rules.vAdd(ID_DRAW_TO_BACK, [](const CRMenuContext& ctx) {
    return bAskMenuQuery(ctx.queries.bHasDrawOrder, ctx.nCode) &&
           !bAskMenuQuery(ctx.queries.bAllDrawnFirst, ctx.nCode, ctx.sel);
  });
  rules.vAdd(ID_MOVE_TO_BACKGROUND, [](const CRMenuContext& ctx) {
    // Each selected object's kind says whether it goes to the background.
    if (!ctx.bEverySelectedOffers()) return false;
    for (int i = 0; i < ctx.nSelected(); ++i)
      if (ctx.sel.nGetItemCode(i) == kClassMLine) {
        // Each of its measure points must refer to an object moved with it.
        const auto* pMLine = dynamic_cast<const CRMLine*>(ctx.sel.pGetItem(i));
        if (!pMLine || !pMLine->bRefersTo(ctx.sel, TRUE)) return false;
      }
    return true;
  });
  // Cassettes are printed and exported only when every selected object is one.
  rules.vAdd({ID_PRINT_CASSETTES, ID_EXPORT_CASSETTES_DXF},
             [](const CRMenuContext& ctx) { return ctx.bKindOffers() && ctx.bEverySelectedOffers(); });
  rules.vAdd(ID_LOAD_AREA_CLEAR_EXCLUDED, [](const CRMenuContext& ctx) {
    return ctx.bKindOffers() &&
           ctx.bAnyOfKind([&ctx](CRObject* p) { return bAskMenuQuery(ctx.queries.bLoadAreaHasExcluded, p); });
  });
}

// The design status of a truss as the menus read it (0: not designed).
int nMenuDesignStatus(const CRMenuContext& ctx, CRTruss* p) {
  return ctx.queries.nTrussDesignStatus ? ctx.queries.nTrussDesignStatus(p) : 0;
}

int nDesignedTrusses(const CRMenuContext& ctx) {
  int nDesigned = 0;
  for (CRTruss* p : ctx.trusses)
    if (nMenuDesignStatus(ctx, p) > 0) ++nDesigned;
  return nDesigned;
}

bool bOneMark(const CRMenuContext& ctx) {
  std::set<CString> marks;
  for (CRTruss* p : ctx.trusses) marks.insert(p->m_sMark);
  return marks.size() == 1;
}

bool bFirstDesigned(const CRMenuContext& ctx) {
  return !ctx.trusses.empty() && nMenuDesignStatus(ctx, ctx.trusses.front()) > 0;
}

// The design codes whose design program takes no status names: UK, EF and CZ.
constexpr short kStatusNamesNotForUk = 3;
constexpr short kStatusNamesNotForEf = 8;
constexpr short kStatusNamesNotForCz = 10;

// The design commands of the truss submenu: the selected trusses' design
// statuses and marks answer.
void vAddDesignItemRules(CRMenuRules& rules) {
  rules.vAdd(ID_SEND_TRUSS, [](const CRMenuContext& ctx) { return bOneMark(ctx) && !bFirstDesigned(ctx); });
  rules.vAdd(ID_SEND_SELECTED_TRUSS,
             [](const CRMenuContext& ctx) { return nDesignedTrusses(ctx) > 0 && bOneMark(ctx); });
  rules.vAdd({ID_DELETE_DESIGN_RESULTS, ID_DESIGN_REQUEST, ID_SEND_MARKS_IN_SCOPE},
             [](const CRMenuContext& ctx) { return nDesignedTrusses(ctx) > 0; });
  rules.vAdd(ID_COPY_DESIGN,
             [](const CRMenuContext& ctx) { return pActivePlanView() && bOneMark(ctx) && bFirstDesigned(ctx); });
  rules.vAdd(ID_SEND_NAMES, [](const CRMenuContext& ctx) {
    return nDesignedTrusses(ctx) > 0 &&
           ctx.bEveryTruss([](CRTruss* p) { return dynamic_cast<CRBasicTruss*>(p) == nullptr; });
  });
  rules.vAdd({ID_SEND_DESIGNED_TRUSSES, ID_PRINT_TRUSSES}, [](const CRMenuContext& ctx) {
    return ctx.bAnyTruss([&ctx](CRTruss* p) {
      const int nStatus = nMenuDesignStatus(ctx, p);
      return nStatus >= 1 && nStatus <= 3;
    });
  });
  // A job is offered while some selected truss is not designed yet and the
  // design program takes its kind: by the settings, or as a kind it always
  // designs from a master (hip trusses, beams of sub-type 2, joists). The
  // settings' answer already holds every other kind the program designs, so
  // looking for a nearest designed truss would add none.
  rules.vAdd({ID_AUTO_NEW_JOB, ID_AUTO_DESIGN_JOB}, [](const CRMenuContext& ctx) {
    const CRCommon* pCommon = ctx.pDoc ? ctx.pDoc->pGetCommon() : nullptr;
    if (!pCommon) return false;
    return std::any_of(ctx.trusses.begin(), ctx.trusses.end(), [&](CRTruss* p) {
      if (nMenuDesignStatus(ctx, p) > 0) return false;
      const CRTrussKind kind(p);
      if (!kind.bCanDesign(*pCommon, false)) return false;
      const short m = kind.nGetMain(), s = kind.nGetSub();
      const bool bFromMaster = (m == kMainTypeBeam && s == 2) || m == kMainTypeJoist ||
                               (m == kMainTypeCommon && s >= 1 && s <= 8 && s != 4 && s != 6 && s != 7);
      return kind.bCanDesign(*pCommon, true) || bFromMaster;
    });
  });
  // The design program copies plates only from a designed truss whose exchange file has them.
  rules.vAdd(ID_COPY_PLATE, [](const CRMenuContext& ctx) {
    return nDesignedTrusses(ctx) == 1 && nMenuDesignStatus(ctx, ctx.trusses.front()) > 1 &&
           ctx.trusses.front()->bHasExchangeFlag(ctx.pDoc);
  });
  rules.vAdd(ID_SEND_STATUS_NAMES, [](const CRMenuContext& ctx) {
    const short nDesignCode = ctx.pDoc ? ctx.pDoc->m_nDesignCode : 0;
    return nDesignedTrusses(ctx) > 0 && nDesignCode != kStatusNamesNotForUk && nDesignCode != kStatusNamesNotForEf &&
           nDesignCode != kStatusNamesNotForCz;
  });
  rules.vAdd(ID_COPY_THING, [](const CRMenuContext& ctx) { return nDesignedTrusses(ctx) == 1; });
}

}  // namespace

void vInstallMenuRules() {
  CRMenuRules& rules = GetMenuRules();
  vAddCassetteMenuRules(rules);
  vAddNogginMenuRules(rules);
  vAddRoofPitchMenuRules(rules);
  vAddGenerateSectionMenuRules(rules);
  vAddInfillMenuRules(rules);
  vAddInterBeamMenuRules(rules);
  vAddLoadAreaMenuRules(rules);
  vAddManualCutMenuRules(rules);
  vAddStretchMenuRules(rules);
  vAddTrussRowMenuRules(rules);
  vAddWindBracingMenuRules(rules);
  vAddTrussMenuRules(rules);
  vAddMarkMenuRules(rules);
  vAddObjectMenuRules(rules);
  vAddDesignItemRules(GetTrussItemRules());
}
