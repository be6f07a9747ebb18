// What the model libraries fill in of the document's own seams (its hook
// tables, recalculation and macro-text steps, and record factory), moved
// here unchanged from the libraries' former install functions. Each is called
// by the matching vInstall...Services of model_services.h. Idempotent.
#pragma once

void vInstallDocumentPartsOfWalls();
void vInstallDocumentPartsOfRoof();
void vInstallDocumentPartsOfTruss();
void vInstallDocumentPartsOfAnnotation();
void vInstallDocumentPartsOfOpenGL();
void vInstallDocumentPartsOfExchange();
void vInstallDocumentPartsOfLoads();
void vInstallDocumentPartsOfBracing();
