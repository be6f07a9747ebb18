/*
 * Pins down the archive's stored form byte by byte and checks that what is stored reads back
 * equal. The storing helper returns the bytes an archive wrote, the loading helper runs a reader
 * over such bytes, and hand-written fixtures stand in for files the archive would not write
 * itself. Three small serializable classes give the object tests a linked node, an unrelated class
 * and one that accepts differing schemas. Objects that are read belong to the test, which must
 * free each one exactly once, however many references lead to it.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "platform/collections.h"
#include "platform/document.h"
#include "support/archive_io.h"

namespace archive_test {

// A node of an object graph: a value and references to other nodes.
class CTestNode : public CObject {
  DECLARE_SERIAL(CTestNode)

 public:
  // A leaf takes eight bytes after its class tag: four for the value and two for each null
  // reference.
  int m_nValue = 0;
  // References do not own: deleting a node leaves its neighbours alone, so shared nodes and cycles
  // can be freed one by one.
  CTestNode* m_pLeft = nullptr;
  CTestNode* m_pRight = nullptr;

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      // The left node is written whole, with everything it leads to, before the right reference.
      // Object indexes follow this depth-first order, so loading must read in the same order.
      ar << m_nValue << m_pLeft << m_pRight;
    } else {
      ar >> m_nValue >> m_pLeft >> m_pRight;
    }
  }
};
// Schema 3 goes into the class record and must match on loading; the fixture with schema 9 is
// refused for that.
IMPLEMENT_SERIAL(CTestNode, CObject, 3)

class CTestOther : public CObject {
  DECLARE_SERIAL(CTestOther)

 public:
  void Serialize(CArchive& ar) override {
    // Stored as eight bytes, six zeros and then 0xF8 0x3F, which is the body the "wrong kind"
    // fixture carries.
    double d = 1.5;
    if (ar.IsStoring())
      ar << d;
    else
      ar >> d;
  }
};
IMPLEMENT_SERIAL(CTestOther, CObject, 1)

class CTestVersionable : public CObject {
  DECLARE_SERIAL(CTestVersionable)

 public:
  // Stays 0 unless a load runs, so a test can tell the stored schema from no read at all.
  UINT m_nSchemaRead = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsLoading()) m_nSchemaRead = ar.GetObjectSchema();
  }
};
// The flag makes a stored schema other than 2 acceptable; Serialize then has to ask which one it
// got.
IMPLEMENT_SERIAL(CTestVersionable, CObject, VERSIONABLE_SCHEMA | 2)

// The file version does not matter to these tests.
std::vector<BYTE> Store(const std::function<void(CArchive&)>& write) { return StoreAt(0, write); }
// Takes its own copy of the bytes, so a caller can go on comparing or reloading the same vector.
void Load(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read) { LoadAt(0, std::move(bytes), read); }

std::vector<BYTE> Bytes(std::initializer_list<int> list) {
  std::vector<BYTE> v;
  for (int b : list) v.push_back(static_cast<BYTE>(b));
  return v;
}

TEST(Archive, PrimitivesAreLittleEndianAndRoundTrip) {
  const auto bytes = Store([](CArchive& ar) {
    // The casts choose the stored width of each value; the plain literals go out as a four-byte
    // int, an eight-byte double and a four-byte float.
    ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<short>(-2) << 0x01020304
       << static_cast<DWORD>(0xFFFFFFFF) << static_cast<long long>(-5) << 2.5 << 1.25f;
  });
  ASSERT_EQ(bytes.size(), 1u + 2 + 2 + 4 + 4 + 8 + 8 + 4);
  EXPECT_EQ(bytes[0], 0xAB);
  EXPECT_EQ(bytes[1], 0x34);
  EXPECT_EQ(bytes[2], 0x12);
  // The int starts at offset 5, after one byte, a WORD and a short (1 + 2 + 2), and its lowest
  // byte comes first: 0x04 of 0x01020304.
  EXPECT_EQ(bytes[5], 0x04);
  Load(bytes, [](CArchive& ar) {
    BYTE b;
    WORD w;
    short s;
    int i;
    DWORD dw;
    long long ll;
    double d;
    float f;
    ar >> b >> w >> s >> i >> dw >> ll >> d >> f;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(dw, 0xFFFFFFFFu);
    EXPECT_EQ(ll, -5);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(f, 1.25f);
    // Nothing left over shows that each read took exactly the width its write produced.
    EXPECT_EQ(ar.GetRemaining(), 0u);
  });
}

// Counts up to 0xFFFE take two bytes. 0xFFFF is the mark for the long form, so a count of 0xFFFF
// cannot be stored short: it becomes the mark followed by four bytes, FF FF then FF FF 00 00.
TEST(Archive, CountLayoutAtItsBoundaries) {
  struct Case {
    ULONGLONG count;
    std::vector<BYTE> bytes;
  };
  const Case cases[] = {
      {0, Bytes({0, 0})},
      {0xFFFE, Bytes({0xFE, 0xFF})},
      {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
      {0x10000, Bytes({0xFF, 0xFF, 0, 0, 1, 0})},
  };
  for (const Case& c : cases) {
    const auto bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
    EXPECT_EQ(bytes, c.bytes) << c.count;
    Load(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
  }
}

// Lengths up to 254 take one byte, and 0xFF announces a two-byte length. That form stops at
// 0xFFFD, because 0xFFFE would be written FF FE FF, the very bytes that mark UTF-16 text. From
// 0xFFFE on, FF FF FF is followed by a four-byte length.
TEST(Archive, TextLengthLayoutAtItsBoundaries) {
  struct Case {
    size_t length;
    std::vector<BYTE> prefix;
  };
  const Case cases[] = {
      {0, Bytes({0})},
      {254, Bytes({254})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
      {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0})},
      {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
  };
  for (const Case& c : cases) {
    const CString text(std::string(c.length, 'x'));
    const auto bytes = Store([&](CArchive& ar) { ar << text; });
    // Must stop the test on a mismatch, since the prefix comparison below relies on the output
    // being at least as long as the prefix.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;
    Load(bytes, [&](CArchive& ar) {
      CString back;
      ar >> back;
      EXPECT_EQ(back, text);
    });
  }
}

TEST(Archive, TextsInCodePage1252AndBeyond) {
  // "Größe €": every character has a code page 1252 byte.
  const CString latin(
      "Gr\xC3\xB6\xC3\x9F"
      "e \xE2\x82\xAC");
  const auto latinBytes = Store([&](CArchive& ar) { ar << latin; });
  // The length counts stored bytes, one for each of the 7 characters, and not the 11 bytes the
  // text has in UTF-8.
  EXPECT_EQ(latinBytes, Bytes({7, 'G', 'r', 0xF6, 0xDF, 'e', ' ', 0x80}));

  // Greek and CJK have none: stored as UTF-16 so nothing typed is lost.
  const CString greek("\xCE\xB1\xCE\xB2 \xE6\x9C\xA8");
  const auto greekBytes = Store([&](CArchive& ar) { ar << greek; });
  // After the marker FF FE FF the length counts 16-bit units, so 4 stands for eight bytes, each
  // unit low byte first: U+6728 is 28 67.
  EXPECT_EQ(greekBytes, Bytes({0xFF, 0xFE, 0xFF, 4, 0xB1, 0x03, 0xB2, 0x03, ' ', 0, 0x28, 0x67}));
  for (const CString& text : {latin, greek}) {
    Load(Store([&](CArchive& ar) { ar << text; }), [&](CArchive& ar) {
      CString back;
      ar >> back;
      EXPECT_EQ(back, text);
    });
  }
}

TEST(Archive, SharedReferencesAndCyclesRoundTripToTheSameBytes) {
  auto* a = new CTestNode;
  auto* b = new CTestNode;
  auto* c = new CTestNode;
  a->m_nValue = 1;
  b->m_nValue = 2;
  c->m_nValue = 3;
  a->m_pLeft = b;
  a->m_pRight = c;
  b->m_pLeft = c;   // c shared
  c->m_pRight = a;  // cycle back to the root
  // The class takes index 1, then a, b and c take 2, 3 and 4. When c writes its right reference, a
  // is still being written but already has its index, so the cycle ends in a short reference
  // instead of endless recursion.
  const auto bytes = Store([&](CArchive& ar) { ar << a; });
  // Class record once: new-class tag, schema 3, name; then later objects refer to class index 1.
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[4], std::strlen("CTestNode"));

  CTestNode* back = nullptr;
  Load(bytes, [&](CArchive& ar) { ar >> back; });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_nValue, 1);
  EXPECT_EQ(back->m_pLeft->m_nValue, 2);
  EXPECT_EQ(back->m_pRight->m_nValue, 3);
  EXPECT_EQ(back->m_pLeft->m_pLeft, back->m_pRight);
  EXPECT_EQ(back->m_pRight->m_pRight, back);
  // Equal bytes prove that the loaded graph has the same shape, since a duplicated node would have
  // been written out again.
  EXPECT_EQ(Store([&](CArchive& ar) { ar << back; }), bytes);

  // Left and right are different nodes in both graphs, so these three deletes free each node once;
  // the links inside b and c are not followed.
  for (CTestNode* graph : {a, back}) {
    delete graph->m_pLeft;
    delete graph->m_pRight;
    delete graph;
  }
}

TEST(Archive, IndicesPastTheSmallTagUseTheLongForm) {
  // The class record takes index 1, so 0x7FFD objects take indices 2..0x7FFE,
  // the last indices that fit the short form; the next object gets 0x7FFF.
  CObArray many;
  std::vector<std::unique_ptr<CTestNode>> owned;
  for (int i = 0; i < 0x7FFD; ++i) {
    owned.push_back(std::make_unique<CTestNode>());
    many.Add(owned.back().get());
  }
  auto extra = std::make_unique<CTestNode>();
  const auto bytes = Store([&](CArchive& ar) {
    // Serialize is called directly, so neither the array nor its class enters the table. Written
    // with the operator instead, they would shift the node indexes the expected bytes depend on.
    many.Serialize(ar);
    ar << static_cast<CTestNode*>(many[0]) << static_cast<CTestNode*>(many[0x7FFC]) << extra.get() << extra.get();
  });
  // The four references written after the array take 2 + 2 + (2 + 8) + 6 = 20 bytes. In the long
  // form 0x7FFF is itself the mark, which is why index 0x7FFF cannot be short.
  const size_t tail = bytes.size() - 20;
  const std::vector<BYTE> expected = Bytes({
      0x02, 0x00,                                // first object, short form
      0xFE, 0x7F,                                // index 0x7FFE, still short
      0x01, 0x80,                                // known class 1, then a new object (index 0x7FFF)
      0,    0,    0,    0,    0,    0,    0, 0,  // its value and two null references
      0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00,        // reference to index 0x7FFF: long form
  });
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + static_cast<long>(tail), bytes.end()), expected);

  Load(bytes, [&](CArchive& ar) {
    CObArray back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetSize(), 0x7FFD);
    CTestNode *first, *last, *x1, *x2;
    ar >> first >> last >> x1 >> x2;
    EXPECT_EQ(first, back[0]);
    EXPECT_EQ(last, back[0x7FFC]);
    EXPECT_EQ(x1, x2);
    EXPECT_NE(x1, last);
    // The array's elements include first and last, and x2 is the same object as x1, so one more
    // delete frees everything.
    for (CObject* p : back) delete p;
    delete x1;
  });
}

TEST(Archive, TruncatedDataRaisesTheArchiveExceptionAtEveryLength) {
  auto* a = new CTestNode;
  a->m_pLeft = new CTestNode;
  a->m_pRight = a->m_pLeft;
  CStringArray texts;
  texts.Add("one");
  texts.Add(CString(std::string(300, 'y')));
  // The 346 bytes hold a shared reference, a short and a two-byte text length and a long count, so
  // cuts fall inside each of these forms. The count comes last and is read last, so even a cut
  // that loses just the final byte must fail.
  const auto bytes = Store([&](CArchive& ar) {
    ar << a;
    texts.Serialize(ar);
    ar.WriteCount(70000);
  });
  // Both references name this one node, so it is deleted through the left one only.
  delete a->m_pLeft;
  delete a;
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_THROW(Load(cut,
                      [](CArchive& ar) {
                        CTestNode* p = nullptr;
                        try {
                          ar >> p;
                        } catch (...) {
                          // The archive deletes the node whose reading failed; nodes read
                          // whole before the cut belong to no one yet and are the reader's.
                          for (CObject* pOb : ar.UnownedObjects()) delete pOb;
                          // Passed on so that the outer check still sees the failure after the
                          // cleanup.
                          throw;
                        }
                        // A complete graph is ours to free.
                        std::unique_ptr<CTestNode> left(p->m_pLeft), root(p);
                        CStringArray t;
                        // Cuts from byte 31 on get this far with the node graph complete. If the
                        // texts or the count then fail, the two owning pointers free the nodes as
                        // the exception leaves.
                        t.Serialize(ar);
                        ar.ReadCount();
                      }),
                 CArchiveException)
        << "cut at " << n;
  }
}

TEST(Archive, RefusesWhatItCannotTrust) {
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    int cause;
  };
  // Each fixture breaks one rule, and the cause tells which check refused it. The overlong class
  // name has no bytes behind its length, yet badClass rather than endOfFile is expected: the
  // length itself must be judged before the name is read. The long object index is 0x10000, far
  // beyond a table holding only the null entry.
  const Case cases[] = {
      {"unknown class", Bytes({0xFF, 0xFF, 1, 0, 5, 0, 'C', 'N', 'o', 'p', 'e'}), CArchiveException::badClass},
      {"wrong schema", Bytes({0xFF, 0xFF, 9, 0, 9, 0, 'C', 'T', 'e', 's', 't', 'N', 'o', 'd', 'e'}),
       CArchiveException::badSchema},
      {"wrong kind",
       Bytes({0xFF, 0xFF, 1, 0, 10, 0, 'C', 'T', 'e', 's', 't', 'O', 't', 'h', 'e', 'r', 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}),
       CArchiveException::badClass},
      {"object never assigned", Bytes({5, 0}), CArchiveException::badIndex},
      {"class never assigned", Bytes({0x02, 0x80}), CArchiveException::badIndex},
      {"long object index never assigned", Bytes({0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}), CArchiveException::badIndex},
      {"class name too long", Bytes({0xFF, 0xFF, 1, 0, 0xFF, 0xFF}), CArchiveException::badClass},
  };
  for (const Case& c : cases) {
    try {
      Load(c.bytes, [](CArchive& ar) {
        CTestNode* p = nullptr;
        ar >> p;
        delete p;
      });
      // Reached only when the load succeeds, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.name << ": " << e.what();
    }
  }
}

TEST(Archive, HugeCountsAreRefusedBeforeAllocating) {
  // The long count is 0x7FFFFFFF with two bytes left. The exception is caught inside the reader,
  // so the surrounding load ends normally.
  Load(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}), [](CArchive& ar) {
    CStringArray a;
    EXPECT_THROW(a.Serialize(ar), CArchiveException);
  });
  // After the three leading bytes comes a four-byte length of 0xFFFFFFFF, with a single byte
  // behind it.
  Load(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), [](CArchive& ar) {
    CString s;
    EXPECT_THROW(ar >> s, CArchiveException);
  });
}

TEST(Archive, VersionableClassesReadEveryStoredSchema) {
  // Schema 7 and a name of 16 characters. No body follows, because this class reads nothing from
  // the archive in Serialize.
  auto bytes = Bytes({0xFF, 0xFF, 7, 0, 16, 0});
  for (char ch : std::string("CTestVersionable")) bytes.push_back(static_cast<BYTE>(ch));
  Load(bytes, [](CArchive& ar) {
    std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CTestVersionable)));
    EXPECT_EQ(static_cast<CTestVersionable*>(p.get())->m_nSchemaRead, 7u);
  });
}

TEST(Archive, FileVersionComesFromTheDocument) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // Without a document there is no version to give, and that raises an exception instead of
  // returning a default.
  EXPECT_THROW(ar.nGetVersion(), CArchiveException);
  CDocument doc;
  doc.m_nVerToLoad = 464;
  ar.m_pDocument = &doc;
  EXPECT_EQ(ar.nGetVersion(), 464);
  // The document is declared after the archive and so destroyed before it; the archive is ended
  // here while its document pointer is still valid.
  ar.Abort();
}

TEST(Archive, ContainersRoundTrip) {
  CStringArray texts;
  texts.Add("a");
  texts.Add("");
  // Omega has no code page 1252 byte, so this entry takes the UTF-16 form next to two plain ones.
  texts.Add("\xCE\xA9");
  CMapIntToString map;
  map.SetAt(7, "seven");
  map.SetAt(-1, "minus");
  CObList list;
  auto node = std::make_unique<CTestNode>();
  list.AddTail(node.get());
  list.AddTail(nullptr);
  list.AddTail(node.get());
  const auto bytes = Store([&](CArchive& ar) {
    texts.Serialize(ar);
    map.Serialize(ar);
    list.Serialize(ar);
  });
  // Nothing in the bytes names the containers, so they must be read in the order they were
  // written.
  Load(bytes, [&](CArchive& ar) {
    CStringArray t;
    CMapIntToString m;
    CObList l;
    t.Serialize(ar);
    m.Serialize(ar);
    l.Serialize(ar);
    ASSERT_EQ(t.GetSize(), 3);
    EXPECT_EQ(t[2], texts[2]);
    CString v;
    EXPECT_TRUE(m.Lookup(-1, v));
    EXPECT_EQ(v, "minus");
    ASSERT_EQ(l.GetCount(), 3);
    // The node was listed twice and must come back as one object, which is why a single delete is
    // enough.
    EXPECT_EQ(l.GetHead(), l.GetTail());
    EXPECT_EQ(l.GetAt(l.FindIndex(1)), nullptr);
    delete l.GetHead();
  });
}

TEST(Archive, StoringArchiveFlushesWhenDestroyedNormally) {
  CMemFile file;
  {
    // The inner scope destroys the archive before the length is checked. No Close is called, so
    // the four bytes of the int can reach the file only through the destructor.
    CArchive ar(&file, CArchive::store);
    ar << 42;
  }
  EXPECT_EQ(file.GetLength(), 4u);
}

}  // namespace archive_test
