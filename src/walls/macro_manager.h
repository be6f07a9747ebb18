// The truss-macro manager: per design code, which of the program's truss
// macros are offered and which one is proposed first for each kind of roof
// area; per open project, which macro the user chose last for each area type.
// The tables live in the program INI file, never in the project.
//
// The catalogue of truss macros is the program's own; this program ships none
// yet, so the catalogue walks below find nothing to offer and every area is
// left to the user.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/tstring.h"

class CVogDoc;
class CObArray;

// One truss macro as the manager and the roof-area run see it.
class CRTrussMacro : public CObject {
 public:
  ~CRTrussMacro() override = default;
  // The catalogue text id of the macro's name: its identifier.
  virtual int nGetId() const = 0;
  // The roof-area type code it fills.
  virtual int nGetAreaType() const = 0;
  virtual int nGetMacroNumber() const = 0;
  virtual bool bGetFirstFlag() const = 0;
  virtual bool bGetSecondFlag() const = 0;
};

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
  // Appends the truss macros to offer (the caller owns them).
  void vCreateMacros(CVogDoc* pDoc, CObArray& out, CObject* = nullptr, int = 0);
  // A new truss spacing for every macro of the catalogue.
  void vSetMacroReal(CVogDoc* pDoc, double dSpacing);
  // The macros of the catalogue outside the list take the operation the
  // truss-macro dialog applied to those of the list.
  void vResetOthers(CVogDoc* pDoc, const std::vector<const CRTrussMacro*>& list);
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
};

// The application's one manager (made on first use, gone at exit).
CRMacroManager& GetMacroManager();

// The project lays out floors with the floor macros: some floor macro is
// offered for its design code and its setting 58 asks for them.
bool bFloorMacroMode(CVogDoc& doc);

// The INI first choice of an area type for the design code, else the built-in one.
int nGetFirstChoice(short nCode, int nAreaType);
// Index of the candidate the truss-macro dialog selects: the document's last
// choice for the first candidate's area type, else the first choice.
// pWallMacroId: the wall macro's id, none when there is no wall macro.
int nGetChosenIndex(CVogDoc* pDoc, const int* pWallMacroId, const std::vector<const CRTrussMacro*>& candidates);
// Remembers the macro as the document's last choice for its area type.
void vRememberChoice(CVogDoc* pDoc, const CRTrussMacro& macro);
// Drops the document's last choices.
void vForgetDocument(CVogDoc* pDoc);

// List predicates of the plane macros and the dialog's resets.
bool bAnyMacroWithFirstFlag(const std::vector<const CRTrussMacro*>& list);
bool bNoMacroWithBothFlags(const std::vector<const CRTrussMacro*>& list);
bool bListHasMacroNumber(const CRTrussMacro& macro, const std::vector<const CRTrussMacro*>& list);
