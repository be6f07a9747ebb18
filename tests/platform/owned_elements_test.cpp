// Containers that delete their elements read only what they may own: elements
// of their class (refused before anything is created), never themselves, an
// object still being read, or an object another owning container holds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/archive.h"
#include "platform/collections.h"
#include "support/archive_io.h"

namespace {

int g_nItemsAlive = 0;
int g_nItemsCreated = 0;

class CTestItem : public CObject {
  DECLARE_SERIAL(CTestItem)

 public:
  CTestItem() {
    ++g_nItemsAlive;
    ++g_nItemsCreated;
  }
  ~CTestItem() override { --g_nItemsAlive; }
  CTestItem(const CTestItem&) = delete;
  CTestItem& operator=(const CTestItem&) = delete;
  void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(CTestItem, CObject, 1)

// Holds one plain reference (not owned) and then its owned elements, of any class.
class CTestOwner : public CObArray {
  DECLARE_SERIAL(CTestOwner)

 public:
  ~CTestOwner() override {
    for (CObject* p : m_v) delete p;
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteObject(m_pSeen);
    } else {
      m_pSeen = ar.ReadObject(nullptr);
    }
    CObArray::Serialize(ar);
  }
  CObject* m_pSeen = nullptr;

 protected:
  bool OwnsElements() const override { return true; }
};
IMPLEMENT_SERIAL(CTestOwner, CObArray, 1)

// The stored bytes of a new class record: tag, schema, name.
void vAddClass(std::vector<BYTE>& v, const char* name) {
  const size_t n = std::strlen(name);
  v.insert(v.end(), {0xFF, 0xFF, 1, 0, static_cast<BYTE>(n), 0});
  v.insert(v.end(), name, name + n);
}
void vAddWord(std::vector<BYTE>& v, WORD w) { v.insert(v.end(), {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)}); }

// Reads one owner, then a second one, as a document reads two collections;
// answers whether reading succeeded.
bool bReadTwoOwners(std::vector<BYTE> bytes) {
  CTestOwner* pFirst = nullptr;
  CTestOwner* pSecond = nullptr;
  bool bRead = true;
  try {
    LoadAt(0, std::move(bytes), [&](CArchive& ar) {
      ar >> pFirst;
      ar >> pSecond;
    });
  } catch (const CArchiveException&) {
    bRead = false;
  }
  delete pFirst;
  delete pSecond;
  return bRead;
}

// Indices: the owner's class is 1, the first owner 2; inside it a new item's
// class 3 and the item 4.
TEST(OwnedElements, WhatAnOwnerMayHold) {
  struct Case {
    const char* name;
    bool bRead;
    std::function<void(std::vector<BYTE>&)> first;   // after the first owner's header
    std::function<void(std::vector<BYTE>&)> second;  // the second owner, whole
  };
  const auto newItem = [](std::vector<BYTE>& v) { vAddClass(v, "CTestItem"); };
  const auto emptyOwner = [](std::vector<BYTE>& v) { v.insert(v.end(), {0x01, 0x80, 0, 0, 0, 0}); };
  const Case cases[] = {
      {"one new item each", true,
       [&](auto& v) {
         vAddWord(v, 0);
         vAddWord(v, 1);
         newItem(v);
       },
       [](auto& v) {
         v.insert(v.end(), {0x01, 0x80, 0, 0, 1, 0});
         v.insert(v.end(), {0x03, 0x80});
       }},
      {"an item seen first as a plain reference", true,
       [&](auto& v) {
         newItem(v);  // m_pSeen: item 4
         vAddWord(v, 1);
         vAddWord(v, 4);
       },
       emptyOwner},
      {"itself", false,
       [](auto& v) {
         vAddWord(v, 0);
         vAddWord(v, 1);
         vAddWord(v, 2);
       },
       emptyOwner},
      {"an item the first owner holds", false,
       [&](auto& v) {
         vAddWord(v, 0);
         vAddWord(v, 1);
         newItem(v);
       },
       [](auto& v) {
         v.insert(v.end(), {0x01, 0x80, 0, 0, 1, 0});
         vAddWord(v, 4);
       }},
      {"the same item twice", false,
       [&](auto& v) {
         vAddWord(v, 0);
         vAddWord(v, 2);
         newItem(v);
         vAddWord(v, 4);
       },
       emptyOwner},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes;
    vAddClass(bytes, "CTestOwner");
    c.first(bytes);
    c.second(bytes);
    g_nItemsAlive = 0;
    EXPECT_EQ(bReadTwoOwners(bytes), c.bRead) << c.name;
    EXPECT_EQ(g_nItemsAlive, 0) << c.name;
  }
}

TEST(OwnedElements, AWrongClassIsRefusedBeforeItIsCreated) {
  // An array of owners holding an item where an owner belongs.
  class COwnerArray : public CObArray {
   protected:
    const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CTestOwner); }
  };
  std::vector<BYTE> bytes;
  vAddWord(bytes, 1);
  vAddClass(bytes, "CTestItem");
  g_nItemsCreated = 0;
  COwnerArray array;
  EXPECT_THROW(LoadAt(0, bytes, [&](CArchive& ar) { array.Serialize(ar); }), CArchiveException);
  EXPECT_EQ(g_nItemsCreated, 0);
}

}  // namespace
