// CRCommon: the project's numbered common settings, saved with the project:
// 326 16-bit values, 145 reals, 26 texts and 30 on/off values.
#pragma once

#include <vector>

#include "platform/exceptions.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CArchive;
class CRCommon;

// A 16-bit common value that the display-settings page lists as a check box.
class CRComResetValue {
 public:
  CRComResetValue() = default;
  CRComResetValue(int nSetting, bool bInverted, int nTextId)
      : m_nSetting(nSetting), m_bInverted(bInverted ? 1 : 0), m_nTextId(nTextId) {}

  CString sGetText() const;
  // The value in the project's common settings: checked when it is 0 (inverted) or not 0.
  bool bIsChecked(const CRCommon& common) const;
  // Stores the check state into the project's value.
  void vSetChecked(CRCommon& common, bool bChecked) const;

  int m_nSetting = -1;
  BYTE m_bInverted = 0;
  int m_nTextId = -1;
};

class CRCommon : public CObject {
  DECLARE_SERIAL(CRCommon)

 public:
  static constexpr int kShorts = 326;
  static constexpr int kDoubles = 145;
  static constexpr int kStrings = 26;
  static constexpr int kBools = 30;

  CRCommon();
  ~CRCommon() override;
  CRCommon(const CRCommon&) = delete;
  CRCommon& operator=(const CRCommon&) = delete;

  // A number outside its table raises CInvalidArgException: a wrong number must
  // never read or overwrite another setting's memory.
  short nGetShort(int n) const { return m_pShorts[Check(n, kShorts)]; }
  void vSetShort(int n, int nValue) { m_pShorts[Check(n, kShorts)] = static_cast<short>(nValue); }
  double dGetDouble(int n) const { return m_pDoubles[Check(n, kDoubles)]; }
  void vSetDouble(int n, double dValue) { m_pDoubles[Check(n, kDoubles)] = dValue; }
  CString sGetString(int n) const { return m_pStrings[Check(n, kStrings)]; }
  void vSetString(int n, const CString& sValue) { m_pStrings[Check(n, kStrings)] = sValue; }
  BYTE bGetBool(int n) const { return m_pBools[Check(n, kBools)]; }
  void vSetBool(int n, BYTE bValue) { m_pBools[Check(n, kBools)] = bValue; }

  void Serialize(CArchive& ar) override;
  void vSetDefaults();
  // Reading only: fills what older files did not hold.
  void vUpdateOldSettings(CArchive& ar);
  // Reading only: the adjustments after a template is read.
  void vUpdateOldTemplate(CArchive& ar);
  void vTrace(int nKind) const;

  const std::vector<CRComResetValue>& GetResetValues() const { return m_ResetValues; }

 private:
  static size_t Check(int n, int nCount) {
    if (n < 0 || n >= nCount)
      throw CInvalidArgException(CString::Formatted("common setting %d outside 0..%d", n, nCount - 1));
    return static_cast<size_t>(n);
  }

  short* m_pShorts;
  double* m_pDoubles;
  CString* m_pStrings;
  BYTE* m_pBools;
  std::vector<CRComResetValue> m_ResetValues;
};

// The default of real 87 for a design code (no current document: -1).
double dDefaultCommonReal87(int nDesignCode);
