// What the bracing asks of the dialogs above it: the brace and cassette
// dialogs over the objects a user opens the properties of, and the brace
// types' list. The program's root installs it.
#pragma once

#include <vector>

class CRBrace;
class CRBraceSettings;
class CRCassette;
class CVogDoc;

class CRBracingDialogServices {
 public:
  static constexpr const char* kServiceName = "bracing <- dialogs";
  virtual ~CRBracingDialogServices() = default;
  // Runs the brace dialog modally over the braces; IDOK when it ended with
  // OK (the braces are then written).
  virtual int nRunBraceDialog(const std::vector<CRBrace*>& braces) = 0;
  // The cassette dialog over the cassettes; IDOK when it ended with OK.
  virtual int nRunCassetteDialog(const std::vector<CRCassette*>& cassettes) = 0;
  // The brace types' list over the project's settings, shown before
  // automatic bracing; IDOK when it ended with OK (the settings are then
  // written).
  virtual int nRunBracingTypes(const CVogDoc& doc, CRBraceSettings& settings) = 0;
};
