// Installs the records of this library that a project stores (the print set-up, print settings, printing types, the
// truss printout's columns, page details, pricing and quotation records), so that a program that saves or opens
// projects has them. Idempotent.
#pragma once

void vInstallPrintingRecords();
