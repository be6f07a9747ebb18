// What the loads ask of the dialogs above them: the hoist-load dialog over
// the lines and the load-area sheet over the areas a user opens the properties of. The program's root installs it.
#pragma once

class CObArray;
struct CRSupportQuestion;

class CRLoadDialogServices {
 public:
  static constexpr const char* kServiceName = "loads <- dialogs";
  virtual ~CRLoadDialogServices() = default;
  // Runs the hoist-load dialog modally over the hoist load lines; IDOK when
  // it ended with OK (the lines are then written).
  virtual int nRunHoistLoadDialog(CObArray& lines) = 0;
  // Runs the load-area sheet modally over the load areas; IDOK when it ended
  // with OK (the areas are then written).
  virtual int nRunLoadAreaSheet(CObArray& areas) = 0;
  // Asks how the trusses of a mark on different bearing patterns are
  // resolved: IDOK, the apply-to-all button (kIdSupportApplyAll) or IDCANCEL.
  virtual int nRunSupportDialog(CRSupportQuestion& question) = 0;
};
