// The quotation's tests: the model installed, the catalogue loaded, and
// projects to quote (the sample house as the program saved it, and roofs,
// braces and joists built here).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "document/vogdoc.h"
#include "support/temp_folder.h"

namespace quotetest {

// The sample house read from the test data.
class CSampleHouse {
 public:
  CSampleHouse();
  CVogDoc& Doc() { return m_doc; }

 private:
  CVogDoc m_doc;
};

// An empty project, saved (by name) in a folder of its own.
class CEmptyProject {
 public:
  CEmptyProject();
  CVogDoc& Doc() { return m_doc; }
  const CTempFolder& Folder() const { return m_folder; }

 private:
  CTempFolder m_folder;
  CVogDoc m_doc;
};

// A roof plane of w x d (millimetres, from the origin) with a surface of the
// pitch on each listed side (0 front, 1 right, 2 back, 3 left), the eaves at
// the height, cut into its surfaces; the surfaces get the surface type.
void vAddRoof(CVogDoc& doc, double w, double d, double dPitch, const int* sides, int nSides, double dEaves,
              int nSurfaceType);

}  // namespace quotetest
