#include "wiring/records_plan.h"

#include "annotation/groupmark.h"
#include "annotation/help_geometry.h"
#include "annotation/module_line.h"
#include "annotation/roof_section.h"
#include "dialogs/records/install.h"
#include "dialogs/records/pieces.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "printing/records/detail.h"
#include "printing/records/install.h"
#include "printing/records/pricing.h"
#include "printing/records/print_records.h"
#include "printing/records/quotation.h"
#include "printing/records/truss_print_data.h"
#include "roof/plane_macro.h"
#include "services/records/install.h"
#include "services/records/notes.h"
#include "services/records/sign_block.h"
#include "views/records/bookmark.h"
#include "views/records/install.h"
#include "walls/opening.h"
#include "walls/wizard_macros.h"

void vNewDocumentRecordsPlan(CVogDoc& doc) {
  if (CRPricingTable* pPricing = doc.pGetPricing()) pPricing->vReadDefaults();
}

void vInstallRecordsPlan() {
  vInstallPrintingRecords();
  vInstallViewRecords();
  vInstallDialogRecords();
  vInstallServiceRecords();
}

std::vector<const CRuntimeClass*> PlanRecordClasses() {
  return {
      // Plane macros.
      RUNTIME_CLASS(CRPlaneMacroBas),
      RUNTIME_CLASS(CRPlaneMDummy),
      RUNTIME_CLASS(CRPlaneMacro1),
      RUNTIME_CLASS(CRPlaneMacro1A),
      RUNTIME_CLASS(CRPlaneMacro1B),
      RUNTIME_CLASS(CRPlaneMacro1C),
      RUNTIME_CLASS(CRPlaneMacro2),
      RUNTIME_CLASS(CRPlaneMacro2A),
      RUNTIME_CLASS(CRPlaneMacro2B),
      RUNTIME_CLASS(CRPlaneMacro2C),
      RUNTIME_CLASS(CRPlaneMacro3),
      RUNTIME_CLASS(CRPlaneMacro3A),
      RUNTIME_CLASS(CRPlaneMacro3B),
      RUNTIME_CLASS(CRPlaneMacro3C),
      RUNTIME_CLASS(CRPlaneMacro5),
      RUNTIME_CLASS(CRPlaneMacro5A),
      RUNTIME_CLASS(CRPlaneMacro5B),
      RUNTIME_CLASS(CRPlaneMacro5C),
      RUNTIME_CLASS(CRPlaneMacro6A),
      RUNTIME_CLASS(CRPlaneMacro6B),
      RUNTIME_CLASS(CRPlaneMacro6C),
      // Openings and the wizards' wall macros.
      RUNTIME_CLASS(CROpening),
      RUNTIME_CLASS(CRFloorOpening),
      RUNTIME_CLASS(CROpeningWallMacro),
      RUNTIME_CLASS(CRDormerWallMacro),
      // Annotations.
      RUNTIME_CLASS(CRHelpLine),
      RUNTIME_CLASS(CRSpaceLine),
      RUNTIME_CLASS(CRHelpCircle),
      RUNTIME_CLASS(CRHelpLineAr),
      RUNTIME_CLASS(CRSpaceAr),
      RUNTIME_CLASS(CRGroupmark),
      RUNTIME_CLASS(CRModuleLine),
      RUNTIME_CLASS(CRModuleLineSettings),
      RUNTIME_CLASS(CRRoofSection),
      RUNTIME_CLASS(CRRoofSectionSettings),
      // The document's records.
      RUNTIME_CLASS(CRPrint),
      RUNTIME_CLASS(CRPrintSettings),
      RUNTIME_CLASS(CRPrintingTypeAr),
      RUNTIME_CLASS(CRPrintTrussData),
      RUNTIME_CLASS(CRDetail),
      RUNTIME_CLASS(CRDocAsDetail),
      RUNTIME_CLASS(CRPricingTable),
      RUNTIME_CLASS(CRQuoRoof),
      RUNTIME_CLASS(CRQuoRoofAr),
      RUNTIME_CLASS(CRQuoTruss),
      RUNTIME_CLASS(CRQuoTrussAr),
      RUNTIME_CLASS(CRBookmark),
      RUNTIME_CLASS(CRBookmarkAr),
      RUNTIME_CLASS(CRSepPiece),
      RUNTIME_CLASS(CRPieceAr),
      RUNTIME_CLASS(CRNotesAr),
      RUNTIME_CLASS(CRSignBlock),
  };
}
