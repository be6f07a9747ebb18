// The settings of a DXF export: "DXF2.INI" and "DXF.INI" in the settings
// folder (numbered setting (0, 1)). An export reads both files once, when it
// begins, and every pass of it looks values up here; a value is taken from
// "DXF2.INI" first and, where that has none, from "DXF.INI". Lookups follow the
// INI helpers exactly (names without regard to case, an empty value counts as
// missing), only without opening the files again.
#pragma once

#include <memory>

#include "platform/profile.h"
#include "platform/tstring.h"

class CRDxfSettings {
 public:
  // No files: every lookup answers its default.
  CRDxfSettings() = default;
  // Both files of the settings folder, read now (a missing file reads as empty).
  static std::shared_ptr<const CRDxfSettings> Read();
  // Both files of the given folder (ending with a separator or empty).
  static std::shared_ptr<const CRDxfSettings> Read(const CString& sFolder);

  // An integer of "DXF2.INI" / "DXF.INI" alone, as nGetIniInt would read it.
  int nGetDxf2Int(const char* pszSection, const CString& sKey, int nDefault) const;
  int nGetDxfInt(const char* pszSection, const CString& sKey, int nDefault) const;

  // The colour of a DXF layer: section "Colour", key "All" of "DXF2.INI" (else of
  // "DXF.INI", else 7), then the layer's own key in the same order with that as default.
  int nGetColour(const CString& sLayerName) const;
  // The text style: [GENERAL] "FONT" of "DXF2.INI", or of "DXF.INI" when that is
  // empty; at most 50 characters; empty when neither has one.
  CString sGetFont() const;

 private:
  CGProfileText m_dxf2;
  CGProfileText m_dxf;
};
