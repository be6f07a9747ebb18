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
};

// Section "Bracing" key "Sark", and for a UK code "CeilingDiagBracing".
void vExchangeSarking(CRTruss& truss, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath);
// Written only, main type 4: the horizontal web of sub-type 1. The positions
// of sub-types 0 and 2 wait for the wind braces' geometry.
void vWriteWindBrace(const CRTruss& truss, CRKbiSession& write);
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
