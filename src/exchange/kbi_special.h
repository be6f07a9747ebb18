// The sections of the exchange file that belong to special truss kinds and to
// the small per-truss settings: sarking and ceiling diagonal bracing, the
// horizontal web of wind braces, pricing and press reduction, the wall panel,
// the metal-web joist, the dormer cheeks, the floor truss and the rim joist,
// and the timber sections of the project's bracing in "general.kbi".
//
// Each writes into the exchange's session (pWrite) or reads the file at sPath
// (pWrite null); sections that are only ever written take the session alone.
// Every function returns at once for truss kinds it does not serve.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/tstring.h"

class CObArray;
class CRDimensions;
class CRFloorTrussData;
class CRKbiSession;
class CRRimJoistData;
class CRTruss;
class CVogDoc;
struct CRDormerSide;

// One pricing entry of a truss as the profit section exchanges it.
struct CRKbiPriceEntry {
  int nType = 0;  // category 0 to 8
  bool bOn = false;
  double dValue = 0;
  CString sKey;  // its key in section "Profit"
};

// What these sections need of the pricing records and the bracing, which
// come after the exchange in the library order.
class CRExchangeRecordServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- pricing records and bracing settings";
  virtual ~CRExchangeRecordServices() = default;
  // The truss's nine pricing entries, in entry order; false when it has no table.
  virtual bool bGetPricing(const CRTruss& truss, std::array<CRKbiPriceEntry, 9>& entries) = 0;
  // Sets switch and value of the truss's entries from the nine given.
  virtual void vSetPricing(CRTruss& truss, const std::array<CRKbiPriceEntry, 9>& entries) = 0;
  // The timber sections (first and second dimension) of the project's
  // bracing: the default board, the strongback and the "RSN" sizes, then
  // every brace that is no wind brace, in array order.
  // The project's strongback size and timber grade; false without bracing settings.
  virtual bool bGetStrongback(CVogDoc& doc, double& d1, double& d2, CString& sGrade) = 0;
  virtual void vGetBracingSections(CVogDoc& doc, std::vector<std::pair<double, double>>& sizes) = 0;
  // The seven reals of the project's batten record n (0 to 3); false without one.
  virtual bool bGetBatten(CVogDoc& doc, int n, std::array<double, 7>& values) = 0;
};

// Section "Bracing" key "Sark", and for a UK code "CeilingDiagBracing".
void vExchangeSarking(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath);
// Written only, main type 4, section "WindBrace": for sub-type 0 "PosK", the
// count and places along it of the wind braces (4, 2) standing on it; for
// sub-type 1 the horizontal web; for sub-type 2 "PosL", where the nearest
// beam (4, 1) under its middle crosses its upright (empty without one).
void vWriteWindBrace(const CRTruss& truss, CVogDoc* pDoc, CRKbiSession& write);
// The wind brace w stands on the truss t: its middle over t's line, square
// to it, and nearer to it than t's depth + 10.
bool bWindBraceOnTruss(const CRTruss& t, const CRTruss& w);
// The place of the wind brace w along t, from t's end 0 in 3-D: where w's
// face meets t's far face, brought back onto t.
double dWindBracePosition(const CRTruss& t, const CRTruss& w);
// "PosL" of the brace t over the beam n: the distances along t's upright to
// where n's foot and top meet it, the lower first ("%.1f,%.1f").
CString sGetWindBracePos(const CRTruss& t, const CRTruss& n);
// The trusses that carry a ladder or are ladders (main type 6), appended.
void vGetLadderTrusses(const CObArray& trusses, CObArray& out);
// One "Spandrel" item: the ladder's span x0 to x1 along the spandrel truss
// (turned to run forwards) and its depths from the ladder truss's dimensions.
CString sGetSpandrelText(const CRDimensions* pDims, double x0, double x1);
// Written only, main type 7: list "Spandrel" of section "Ladder", the spans
// of the ladders whose outline overlaps the truss's plan rectangle.
void vWriteSpandrel(const CRTruss& truss, CVogDoc* pDoc, CRKbiSession& write);
// Section "Profit": the pricing entries that apply, and "RedPress".
void vExchangeProfit(CRTruss& truss, CRKbiSession* pWrite, const CString& sPath);
// Section "Bracing" of "general.kbi": the distinct timber sections of the project's bracing.
void vWriteBracingSections(CVogDoc& doc, CRKbiSession& general);
// Main type 9, section "WallPanel".
void vExchangeWallPanel(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath);
// The section of the workstation's joist product: "Kronfelt" until the
// workstation can choose "Stavmerin".
CString sGetJoistSection();
// Main type 8: the joist section of the workstation's joist product.
void vExchangeJoist(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath);
// Written only: the dormer cheeks of an attic truss and the notch of a dormer truss.
void vWriteDormer(const CRTruss& truss, CVogDoc* pDoc, CRKbiSession& write);
// The crossing dormer trusses (cheek set) nearer end 0 (left) and end 1
// (right); of each side the one with the largest id, the first met of equal ids.
void vFindDormerTrusses(const CRTruss& truss, const std::vector<CRTruss*>& all, CRTruss*& pLeft, CRTruss*& pRight);
// One dormer side into "DormerLeft" or "DormerRight"; a size not yet taken
// is taken from the dimension records and kept.
void vWriteDormerSide(CRDormerSide& side, CVogDoc* pDoc, const CRTruss& truss, bool bLeft, CRKbiSession& write);
// Written only: section "FloorTruss" (main type 10) and "RimJoist" (main type 11).
void vWriteFloorTruss(const CRFloorTrussData& data, CRKbiSession& write);
void vWriteRimJoist(const CRRimJoistData& data, CRKbiSession& write);
