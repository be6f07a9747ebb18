// The records a project stores for the print set-up, quotation, bookmarks,
// pieces, the truss macro and notes: their libraries sit below windows of
// their own, and a test that saves or opens projects installs them beside the
// model libraries (its target links printing_records, views_records,
// dialogs_records and services_records).
#pragma once

#include "dialogs/records/install.h"
#include "printing/records/install.h"
#include "services/records/install.h"
#include "views/records/install.h"

inline void vInstallDocumentRecords() {
  vInstallPrintingRecords();
  vInstallViewRecords();
  vInstallDialogRecords();
  vInstallServiceRecords();
}
