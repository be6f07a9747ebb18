// Pricing: nine entries, one per category, each switched on or off with a
// value, that adjust the prices of a quotation. The project keeps a table of
// defaults (read from the program INI for a new project) and every truss a
// table of its own.
#pragma once

#include "model/version_gates.h"

#include "platform/object.h"
#include "platform/tstring.h"

class CArchive;

// The only version whose tables may carry legacy entries for other records.
inline constexpr int kVerPricingLegacy = 380;
// Entry 8 holds values of its own from this version on; older files give it entry 3's.
inline constexpr int kVerPricingEntry8 = 432;

class CRPricing {
 public:
  CRPricing() = default;
  CRPricing(bool bEnabled, double dAmount, int nCategory) : bOn(bEnabled), dValue(dAmount), nType(nCategory) {}
  bool operator==(const CRPricing&) const = default;

  // The caption (catalogue text 64729 + category).
  CString sGetCaption() const;
  // Category times 100, but 250 for category 8.
  int nGetPriceCode() const { return nType == 8 ? 250 : nType * 100; }
  // The key of section "Profit"; empty above category 8.
  CString sGetKey() const;
  // The switch (a byte), the value, the category's low byte.
  void Serialize(CArchive& ar);

  bool bOn = false;
  double dValue = 0;
  int nType = 0;  // category 0 to 8
};

// Receives the entries beyond 8 of a version-380 table that held values of
// other records (indexes 8 to 14 the first owner's, 15 to 21 the second's).
class CRPricingLegacyOwner {
 public:
  virtual ~CRPricingLegacyOwner() = default;
  virtual void vTakeLegacyEntry(int nIndex, const CRPricing& entry) = 0;
};

class CRPricingTable : public CObject {
  DECLARE_SERIAL(CRPricingTable)

 public:
  static constexpr int kEntries = 9;

  // Every entry off with value 0, entry i of category i.
  CRPricingTable();
  CRPricingTable(const CRPricingTable& other);
  CRPricingTable& operator=(const CRPricingTable& other);

  // Keys "0" to "8" of section "PricingDefaults" of the program INI (or of
  // the file given), each "switch,value"; any other form leaves the entry
  // off with value 0.
  void vReadDefaults();
  void vReadDefaults(const CString& sIniFile);
  CRPricing* pGetEntry(int nCategory);
  const CRPricing* pGetEntry(int nCategory) const;
  // The owners of the legacy entries (null: none).
  void vSetLinks(CRPricingLegacyOwner* pFirst, CRPricingLegacyOwner* pSecond) {
    m_pFirstOwner = pFirst;
    m_pSecondOwner = pSecond;
  }

  // A 32-bit count (9 when written) and the entries. Reading keeps the first
  // nine (further entries are dropped, or at version 380 handed to the
  // owners); before 432 entry 8 takes entry 3's switch and value, and such a
  // version is written so.
  void Serialize(CArchive& ar) override;

  CRPricing m_aEntries[kEntries];
  CRPricingLegacyOwner* m_pFirstOwner = nullptr;   // not owned
  CRPricingLegacyOwner* m_pSecondOwner = nullptr;  // not owned
};
