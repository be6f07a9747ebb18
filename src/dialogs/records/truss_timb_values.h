// The timber design data of truss definitions as the timber page of the truss
// property sheet shows and writes it: the bracing records (one row per
// bracing kind: a value chosen from a list, a real and an option), the
// dimension records (one row per dimension kind: value, text, choice and
// maximum), the switches of both lists and the wedge-grade switch.
//
// The lists belong to truss definitions, so the page shows one list per
// distinct mark; a cell shows a value only when every shown list that has
// the kind agrees on it (the bracing real within 1, everything else exactly).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "dialogs/records/truss_sheet_values.h"

class CRBracing;
class CRDimensions;
class CVogDoc;

struct CRBracRow {
  int nKind = 0;
  int nType = 0;  // type 1 keeps its real in the first real column, others in the second
  std::optional<int> nValue;
  std::optional<double> dReal;
  bool bOffersOption = false;
  std::optional<int> nOption;
};

struct CRDimRow {
  int nKind = 0;
  std::optional<int> nValue;
  std::optional<CString> sText;
  std::optional<int> nChoice;  // -1 none
  std::optional<int> nMax;
};

// The four column switches of a dimension list, in the grid's order.
enum ERDimSwitch { kDimSwitchValue, kDimSwitchText, kDimSwitchChoice, kDimSwitchMax, kDimSwitches };

struct CRTimberValues {
  std::optional<bool> bBracingActive;
  std::array<std::optional<bool>, kDimSwitches> dimSwitches;
  std::optional<bool> bWedgeGrade;
  std::vector<CRBracRow> bracing;
  std::vector<CRDimRow> dims;
  // Some shown dimension list has kinds of its own (not the standard kinds):
  // the rows are then not chosen by truss type.
  bool bMixedDims = false;
  bool bStdKinds = true;  // the bracing kinds shown are the standard ones
};

CRBracing* pBracingOf(const CRTruss& truss);
CRDimensions* pDimensionsOf(const CRTruss& truss);

// Keeps only the trusses with an exchange file when the list holds trusses
// with and without one; keeps all otherwise.
CRTrussList FilterDesigned(const CRTrussList& trusses, const std::function<bool(const CRTruss&)>& bHasFile);

// The values of the lists of the shown trusses (one per distinct mark) and
// the wedge grade the edited trusses agree on (none, -1, and 2 count as undetermined).
CRTimberValues TimberValuesOf(const CRTrussList& shown, const CRTrussList& edited);

// The same over lists at hand (the project's defaults): bOptionOfKindZero
// offers the option on the row of kind 0 alone.
CRTimberValues TimberValuesOfLists(const std::vector<CRBracing*>& bracings, const std::vector<CRDimensions*>& dims,
                                   bool bOptionOfKindZero);
// Writes every determined value into the lists (no truss, so no design to reset).
void vApplyTimberValuesToLists(const CRTimberValues& values, CRBracing* pBracing, CRDimensions* pDims);

// Writes every determined value to the trusses: the wedge grade and the list
// switches; bracing value and real, dimension value and maximum through the
// truss's setters (a truss whose list lacks the kind is left alone; a change
// resets its design status); the bracing option, dimension text and choice
// into the lists without a design reset. Values and maxima below 0 are 0.
void vApplyTimberValues(const CRTimberValues& values, const CRTrussList& loadTrusses);

// The bracing value list: entry e of the value column for a row of the type
// stands for the stored value returned, and back; the entries offered are the
// texts 0 .. nTexts - 1 without text 1 for type 1 and without text 0 for type 2.
int nBracValueOfEntry(int nType, int nEntry);
int nBracEntryOfValue(int nType, int nValue);
std::vector<int> BracValueTexts(int nType, int nTexts);

// Whether the edited trusses ask for girder dimensions: 1 girder, 0 not, -1
// both (see the page's rule: common trusses of hip sub-types ask their layout
// policy); g is the plan page's girder choice (-1 none).
int nTimberGirderChoice(CVogDoc* pDoc, const CRTrussList& edited, int g);

// Which dimension rows the page shows for the type index (-1: the distinct
// types of the edited trusses), the girder choice and the attic setting.
std::vector<bool> DimRowsShown(CVogDoc* pDoc, const std::vector<int>& kinds, const CRTrussList& edited, int nTypeIndex,
                               int nGirder, int nAttic);
