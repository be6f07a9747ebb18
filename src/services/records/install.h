// Installs the records of this library that a project stores (the project notes and the signature block),
// so that a program that saves or opens projects has them. Idempotent.
#pragma once

void vInstallServiceRecords();
