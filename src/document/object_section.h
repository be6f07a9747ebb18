#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): the project file's object section. The bodies are in
// document/object_section.cpp.
class CDocObjectSection : public virtual CDocState {
 public:
  void vSerializeObjects(CArchive& ar);

 protected:
  void vMoveOldLoadAreas();

 protected:
  CDocObjectSection() = default;
  ~CDocObjectSection() = default;
};
