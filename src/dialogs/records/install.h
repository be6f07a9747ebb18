// Installs the records of this library that a project stores (the separately produced pieces and the truss-macro
// values), so that a program that saves or opens projects has them. Idempotent.
#pragma once

void vInstallDialogRecords();
