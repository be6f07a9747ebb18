#include "document/vogdoc.h"
#include "model/grid.h"
#include "model/layers.h"
#include "printing/records/print_records.h"
#include "sample.h"

void vSampleDocument(CVogDoc& doc) {
  // Project texts: name, customer, place.
  doc.vSetProjectText(0, "Sample house");
  doc.vSetProjectText(1, "Tegvald Viewer");
  doc.vSetProjectText(2, "Sample street 1");
  // Common settings: wall height (mm) and roof pitch (degrees) of the house.
  doc.vSetCommonDouble(2, 2750.0);
  doc.vSetCommonDouble(77, 600.0);
  doc.vSetCommonShort(10, 35);
  // A drawing grid of one metre in lines, so that the plan shows its scale.
  CRLayoutGrid* pGrid = doc.pGetLayoutGrid();
  pGrid->vSetOn(true);
  pGrid->vSetLineStyle(true);
  pGrid->vSetSpacing(1000.0, 1000.0);
  // The plan and the 3-D picture print in the frame the program ships, with its logo.
  if (CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>()) {
    pPrint->vSetFrameFile(0, "frame01.sec");
    pPrint->vSetFrameFile(2, "frame01.sec");
  }
  doc.vSetCommonString(24, "logo.dxf");
  if (CRLayers* pLayers = doc.pGetLayers()) {
    pLayers->nAdd("Building", false);
    pLayers->nAdd("Annotations", false);
    pLayers->vSetOnlyCurrent(false);
  }
}
