#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): the project file's settings section. The bodies are in
// document/settings_section.cpp.
class CDocSettingsSection : public virtual CDocState {
 public:
  void vSerializeSettings(CArchive& ar);

 protected:
  void vRunSettingsSection(CArchive& ar);

 protected:
  CDocSettingsSection() = default;
  ~CDocSettingsSection() = default;
};
