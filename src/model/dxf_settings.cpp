/*
 * Reads two INI texts once and answers lookups from memory, the first text taking precedence over
 * the second.
 */
#include "model/dxf_settings.h"

#include <algorithm>
#include <climits>

#include "model/draw_link.h"
#include "platform/ini.h"

namespace {

int nGetInt(const CGProfileText& text, const char* pszSection, const CString& sKey, int nDefault) {
  CString value;
  // A key that is present with an empty value also falls back to the default.
  if (!text.bGetValue(pszSection, sKey, value) || value.IsEmpty()) return nDefault;
  // Where long is wider than int, the clamp pins an oversized value to the int limits before the
  // cast.
  return static_cast<int>(std::clamp<long>(lTextToLong(value.c_str()), INT_MIN, INT_MAX));
}

CString sGetFontOf(const CGProfileText& text) {
  CString value;
  if (!text.bGetValue("GENERAL", "FONT", value)) return CString();
  return value.Left(50);
}

}  // namespace

std::shared_ptr<const CRDxfSettings> CRDxfSettings::Read() { return Read(sGetDxfSettingsFolder()); }

std::shared_ptr<const CRDxfSettings> CRDxfSettings::Read(const CString& sFolder) {
  auto settings = std::make_shared<CRDxfSettings>();
  // A file that is missing or unreadable leaves its text empty: the defaults apply.
  bReadProfile(sResolveIniPath(sFolder + "DXF2.INI"), settings->m_dxf2);
  bReadProfile(sResolveIniPath(sFolder + "DXF.INI"), settings->m_dxf);
  return settings;
}

int CRDxfSettings::nGetDxf2Int(const char* pszSection, const CString& sKey, int nDefault) const {
  return nGetInt(m_dxf2, pszSection, sKey, nDefault);
}

int CRDxfSettings::nGetDxfInt(const char* pszSection, const CString& sKey, int nDefault) const {
  return nGetInt(m_dxf, pszSection, sKey, nDefault);
}

int CRDxfSettings::nGetColour(const CString& sLayerName) const {
  // Here -1 means "no value", so a stored -1 also falls through to "DXF.INI". Example: with "All"
  // only in "DXF.INI" as 3, nAll is 3; a layer set to 5 in "DXF2.INI" gives 5, and one set in
  // neither file gives 3.
  int nAll = nGetDxf2Int("Colour", "All", -1);
  if (nAll == -1) nAll = nGetDxfInt("Colour", "All", 7);
  if (sLayerName.IsEmpty()) return nAll;
  int nColour = nGetDxf2Int("Colour", sLayerName, -1);
  if (nColour == -1) nColour = nGetDxfInt("Colour", sLayerName, nAll);
  return nColour;
}

CString CRDxfSettings::sGetFont() const {
  const CString sFont = sGetFontOf(m_dxf2);
  return sFont.IsEmpty() ? sGetFontOf(m_dxf) : sFont;
}
