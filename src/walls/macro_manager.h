// The truss-macro manager: per design code, which of the program's truss
// macros are offered and which one is proposed first for each kind of roof
// area; per open project, which macro the user chose last for each area type.
// The tables live in the program INI file, never in the project.
//
// The catalogue of truss macros is the program's own; this program ships none
// yet, so the catalogue walks below find nothing to offer and every area is
// left to the user.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/tstring.h"
#include "walls/truss_macro_bas.h"

class CVogDoc;
class CObArray;

// The flags of a design code: this many truss macros, the last six the floor macros.
inline constexpr int kTrussMacroFlagCount = 74;
inline constexpr int kFirstFloorMacroFlag = 68;

// One row of the preferences page: a macro offered for an area type.
struct CRMacroPrefEntry {
  CString sName;
  int nId = -1;
  bool bOffered = true;
};
struct CRMacroPrefList {
  std::vector<CRMacroPrefEntry> entries;
  int nFirstChoice = -1;  // the identifier proposed first, -1 none
};

// One place of the truss-macro catalogue; its position is the macro's flag
// index. A place without a maker keeps the numbering of the flags.
struct CRTrussMacroEntry {
  std::function<CRTrussMacroBas*(CVogDoc*)> fnMake;
  // The registry lists the macro belongs to (100 the standalone choice, 6 the
  // floor trusses, 8 the beams, 101 those the project file stores, 103 those
  // reset with a project's contents, 0 those of macro-file blocks, and the
  // numbers the plane macros give their roof parts).
  std::vector<int> lists;
};

class CRMacroManager : public CObject {
 public:
  CRMacroManager() = default;
  ~CRMacroManager() override = default;
  CRMacroManager(const CRMacroManager&) = delete;
  CRMacroManager& operator=(const CRMacroManager&) = delete;

  void Serialize(CArchive&) override {}

  // The flag table of a design code, made (all offered) and read from the
  // INI file on first use.
  std::vector<bool>* pGetFlags(short nCode);
  bool bGetFlag(short nCode, int nIndex);
  // Sets the flag of the macro with the identifier; its flag index, -1 when
  // the identifier is unknown.
  int nSetFlag(short nCode, int nId, bool bValue);
  bool bAnyFloorMacro(short nCode);

  // The area-type rows of the preferences page, in their order.
  static void vGetAreaTypes(std::vector<int>& out);
  // The first choice built into the program for an area type; -1 none.
  static int nGetBuiltInDefault(short nCode, int nAreaType);
  // The INI's first choices of the area types into the rows (numbered
  // section, then the plain one when it names none); one row more than the
  // area types, the last -1.
  void vReadDefaults(short nCode, std::vector<int>& rows) const;
  // Writes the flag table and the first choices of the rows.
  void vSave(short nCode, const std::vector<int>& rows);
  // The preferences page's lists: one per area type and one for the rest.
  void vFillPrefLists(CVogDoc* pDoc, std::vector<CRMacroPrefList>& lists);
  // Appends a new object of every macro of the catalogue that is offered for
  // the document's design code (the caller owns them). The two last
  // arguments are none and 0 at every call.
  void vCreateMacros(CVogDoc* pDoc, CObArray& out, CObject* = nullptr, int = 0);
  // A new truss spacing for every macro of the catalogue.
  void vSetMacroReal(CVogDoc* pDoc, double dSpacing);
  // Every macro of the catalogue whose kind is not in the list is set to the
  // project's defaults, as the truss-macro dialog has just set those of the list.
  void vResetOthers(CVogDoc* pDoc, const std::vector<const CRTrussMacroBas*>& list);
  // The registry: appends a new object of every macro of the list number (the
  // caller owns them). The flag (1 for a plane macro's roof part) selects
  // nothing in this catalogue.
  void vGetTrussMacros(CVogDoc* pDoc, int nList, int nFlag, CObArray& out) const;
  // The catalogue, in flag order. The program's own is empty.
  void vSetCatalogue(std::vector<CRTrussMacroEntry> catalogue) { m_catalogue = std::move(catalogue); }
  int nGetCatalogueSize() const { return static_cast<int>(m_catalogue.size()); }
  // A guide step of a plane macro is about to fill an area of the type: the
  // truss macros of the catalogue could prepare for it (kind 1, the step's
  // value); with no catalogue there is nothing to prepare.
  void vNotifyAreaStep(CVogDoc*, int /*nAreaType*/, int /*nKind*/, double /*dValue*/) {}
  // The identifiers behind the flag indices, as the preferences page filled them.
  const std::vector<int>& GetMacroIds() const { return m_aMacroIds; }
  void vSetMacroIds(std::vector<int> ids) { m_aMacroIds = std::move(ids); }

 private:
  void vLoadFlags(short nCode, std::vector<bool>& flags) const;
  bool bReadDefaults(const CString& sSection, short nCode, std::vector<int>& rows) const;

  std::map<short, std::unique_ptr<std::vector<bool>>> m_mapFlags;
  std::vector<int> m_aMacroIds;
  std::vector<CRTrussMacroEntry> m_catalogue;
};

// Where the application keeps its one manager (its globals own it). Without
// it, as in the headless tools, there is no manager: no truss macro is
// offered and no document lays out floors with floor macros.
class CRMacroManagerServices {
 public:
  static constexpr const char* kServiceName = "truss-macro manager <- application";
  virtual ~CRMacroManagerServices() = default;
  // Null before the application has started and after it has ended.
  virtual CRMacroManager* pGetMacroManager() = 0;
};

// The application's manager; null when there is none.
CRMacroManager* pGetMacroManager();

// The project lays out floors with the floor macros: some floor macro is
// offered for its design code and its setting 58 asks for them.
bool bFloorMacroMode(CVogDoc& doc);

// The INI first choice of an area type for the design code, else the built-in one.
int nGetFirstChoice(short nCode, int nAreaType);
// Index of the candidate the truss-macro dialog selects: the document's last
// choice for the first candidate's area type, else the first choice.
// pWallMacroId: the wall macro's id, none when there is no wall macro.
int nGetChosenIndex(CVogDoc* pDoc, const int* pWallMacroId, const std::vector<const CRTrussMacroBas*>& candidates);
// The name id the document chose last for the area type; -1 none.
int nGetRememberedChoice(const CVogDoc* pDoc, int nAreaType);
// Remembers the macro as the document's last choice for its area type.
void vRememberChoice(CVogDoc* pDoc, const CRTrussMacroBas& macro);
// Drops the document's last choices: when the preferences are confirmed and
// when the document closes (no choice outlives its document).
void vForgetDocument(const CVogDoc* pDoc);

// List predicates of the plane macros and the dialog's resets.
bool bAnyMacroWithFirstFlag(const std::vector<const CRTrussMacroBas*>& list);
bool bNoMacroWithBothFlags(const std::vector<const CRTrussMacroBas*>& list);
bool bListHasMacroNumber(const CRTrussMacroBas& macro, const std::vector<const CRTrussMacroBas*>& list);
