// The sample project: a small house that shows what the program draws. Each
// model library adds its objects to the document in one function of its own,
// in sample_<folder>.cpp; the generator calls them in library order.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;

// Project texts, common settings and layers.
void vSampleDocument(CVogDoc& doc);
// Drawing objects of the model library (circles).
void vSampleModel(CVogDoc& doc);
// Wall types and the walls of the house.
void vSampleWalls(CVogDoc& doc);
// A hip roof over the house, cut into its surfaces.
void vSampleRoof(CVogDoc& doc);
// A run of trusses across the house, with a girder over the inner wall.
void vSampleTruss(CVogDoc& doc);
// The design program's exchange files of the sample's trusses (members,
// plates, supports and a design status) written into the folder; the names
// of the files written, false when one could not be written.
bool bWriteSampleDesigns(const char* pszFolder, CStringArray& files);
// Braces placed by hand: binders over the bottom chords, a diagonal rafter
// brace on each slope and a ceiling tie.
void vSampleBracing(CVogDoc& doc);
// Infill sections at both hip ends, between the outermost truss and the end wall.
void vSampleInfill(CVogDoc& doc);
// The infill sections' members laid out as the program lays them out: the
// trusses read their design statuses from the design files in the folder,
// then every section is regenerated.
void vSampleLayOutInfill(CVogDoc& doc, const char* pszFolder);
// A roof window, a loft hatch and a stairwell in the floor.
void vSampleOpenings(CVogDoc& doc);
// The design files of the trusses the openings cut (pieces of their trusses'
// designs, a bottom chord stopped at a hatch) and of their trimmers, written
// after bWriteSampleDesigns into the same folder; false when one could not be written.
bool bWriteOpeningDesigns(CVogDoc& doc, const char* pszFolder, CStringArray& files);
// Texts, a hatched terrace, a path and dimension lines on the walls.
void vSampleAnnotation(CVogDoc& doc);

// The settings of the template new projects start from: the document's
// defaults with the wall types and the drawing grid of the sample.
void vTemplateSettings(CVogDoc& doc);
// Writes that template to the file (native path) through the document's
// template writer; EXIT_SUCCESS or EXIT_FAILURE.
int nWriteTemplate(const CString& sPath);

// The outline of the house in model millimetres, shared by the libraries
// that place their objects on it.
inline constexpr double kHouseLength = 12000.0;
inline constexpr double kHouseWidth = 8000.0;
// Wall height and the place of the inner wall across the house.
inline constexpr double kWallHeight = 2750.0;
inline constexpr double kInnerWallX = 5000.0;
