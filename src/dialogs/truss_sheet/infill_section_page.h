// CRSectionPage: the infill sections between neighbouring trusses. The page
// edits seven values of the sections it is given (the section the sheet was
// opened for, then every section of the edited trusses; a section two edited
// trusses share comes twice): the two spacings, the two switches and the
// three layout choices. A value the sections differ on shows empty (an
// indeterminate box, no choice) and is left as each section has it unless
// edited. The sections belong to the project, never to the page.
#pragma once

#include <vector>

#include "widgets/prop_sheet.h"

class CParsedEdit;
class CRInfillSection;
class QCheckBox;
class QComboBox;

class CRSectionPage : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 457;
  enum : int {
    kIdSpacing = 1466,
    kIdFromMiddle = 1467,
    kIdAtticSpacing = 1465,
    kIdAtticLayout = 1464,
    kIdMemberLayout = 1463,
    kIdPostLayout = 1462,
    kIdSupportMembers = 1391,
  };
  // The member layouts (a block: the count, then the names).
  static constexpr UINT kIdsMemberLayouts = 64463;

  CRSectionPage();

  // Appended by the sheet before the page is created.
  std::vector<CRInfillSection*> m_arSections;

  BOOL OnInitDialog() override;
  BOOL bCanClose() override;
  void OnOK() override;
  // The member layout is free only while the post and attic layouts are at
  // their first entry, when a section lies on an undesigned truss or was
  // made on an attic truss.
  void vApplyChoiceRule();

  CParsedEdit* m_pSpacing;
  CParsedEdit* m_pAtticSpacing;
  QCheckBox* m_pFromMiddle;
  QCheckBox* m_pSupportMembers;
  QComboBox* m_pAtticLayout;
  QComboBox* m_pMemberLayout;
  QComboBox* m_pPostLayout;
  // The refusal bCanClose last made (empty when none).
  CString m_sRefusal;
};
