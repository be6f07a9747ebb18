// Damaged archives at the edges: class and object indexes equal to the size
// of the table read so far (one past the last valid entry), indexes that
// name the wrong kind of entry, and counts whose elements cannot fit in the
// bytes left, refused before any element is read. Each fixture is written
// byte by byte.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <new>
#include <vector>

#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/exceptions.h"
#include "support/archive_io.h"

namespace {

// A node with a value and two references.
class CEdgeNode : public CObject {
  DECLARE_SERIAL(CEdgeNode)

 public:
  ~CEdgeNode() override = default;
  int m_nValue = 0;
  CEdgeNode* m_pLeft = nullptr;
  CEdgeNode* m_pRight = nullptr;

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_nValue << m_pLeft << m_pRight;
    else
      ar >> m_nValue >> m_pLeft >> m_pRight;
  }
};
IMPLEMENT_SERIAL(CEdgeNode, CObject, 1)

std::vector<BYTE> Bytes(std::initializer_list<int> list) {
  std::vector<BYTE> v;
  for (int b : list) v.push_back(static_cast<BYTE>(b));
  return v;
}

// A new CEdgeNode (class entry 1, object entry 2) with value 7, left null,
// and then the right reference as given.
std::vector<BYTE> NodeWithRight(std::initializer_list<int> right) {
  std::vector<BYTE> v = Bytes({0xFF, 0xFF, 1, 0, 9, 0, 'C', 'E', 'd', 'g', 'e', 'N', 'o', 'd', 'e', 7, 0, 0, 0, 0, 0});
  for (int b : right) v.push_back(static_cast<BYTE>(b));
  return v;
}

// The cause of the archive exception reading one node raises, -1 for none.
int CauseOfReading(const std::vector<BYTE>& bytes) {
  std::vector<CObject*> made;
  int nCause = -1;
  try {
    LoadAt(0, bytes, [&](CArchive& ar) {
      CEdgeNode* p = nullptr;
      try {
        ar >> p;
      } catch (...) {
        for (CObject* o : ar.UnownedObjects()) made.push_back(o);
        throw;
      }
      for (CObject* o : ar.UnownedObjects()) made.push_back(o);
    });
  } catch (const CArchiveException& e) {
    nCause = e.m_cause;
  }
  for (CObject* o : made) delete o;
  return nCause;
}

TEST(ArchiveEdges, IndexesAtTheTableSize) {
  struct Case {
    const char* pszName;
    std::vector<BYTE> bytes;
    int nCause;
  };
  const Case cases[] = {
      // Entries so far: 0 (null), 1 (the class), 2 (the node): the table has 3.
      {"the node itself", NodeWithRight({2, 0}), -1},
      {"object index equal to the table size", NodeWithRight({3, 0}), CArchiveException::badIndex},
      {"object index naming the class entry", NodeWithRight({1, 0}), CArchiveException::badIndex},
      {"long object index equal to the table size", NodeWithRight({0xFF, 0x7F, 3, 0, 0, 0}),
       CArchiveException::badIndex},
      {"class index equal to the table size", NodeWithRight({0x03, 0x80}), CArchiveException::badIndex},
      {"class index naming the object entry", NodeWithRight({0x02, 0x80}), CArchiveException::badIndex},
      {"class index 0", NodeWithRight({0x00, 0x80}), CArchiveException::badIndex},
      // The last valid class entry makes a second node, which then runs out of bytes.
      {"class index of the last class", NodeWithRight({0x01, 0x80}), CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(CauseOfReading(c.bytes), c.nCause);
  }
}

// The same indexes when the table fills its storage exactly (4 entries: null,
// the class, the node and its left node), so that an index equal to the table
// size reads past the storage instead of into spare zeroed room: an index check
// that lets it through is caught by the address sanitizer there, rather than
// being hidden by an empty spare entry.
TEST(ArchiveEdges, IndexesAtTheSizeOfAFullTable) {
  const auto NodeWithLeftAndRight = [](std::initializer_list<int> right) {
    std::vector<BYTE> v = Bytes({0xFF, 0xFF, 1, 0, 9, 0, 'C', 'E', 'd', 'g', 'e', 'N', 'o', 'd', 'e', 7, 0, 0, 0});
    // Left: a second node of the class read above, value 8, no references.
    for (int b : {0x01, 0x80, 8, 0, 0, 0, 0, 0, 0, 0}) v.push_back(static_cast<BYTE>(b));
    for (int b : right) v.push_back(static_cast<BYTE>(b));
    return v;
  };
  struct Case {
    const char* pszName;
    std::vector<BYTE> bytes;
    int nCause;
  };
  const Case cases[] = {
      {"the left node", NodeWithLeftAndRight({3, 0}), -1},
      {"object index equal to the table size", NodeWithLeftAndRight({4, 0}), CArchiveException::badIndex},
      {"class index equal to the table size", NodeWithLeftAndRight({0x04, 0x80}), CArchiveException::badIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(CauseOfReading(c.bytes), c.nCause);
  }
}

// A count whose elements cannot fit in the bytes left is refused before any
// element is read: nothing lands in the container.
TEST(ArchiveEdges, CountsThatCannotFitAreRefusedFirst) {
  struct Case {
    const char* pszName;
    std::vector<BYTE> bytes;
  };
  const Case cases[] = {
      // Count 5, then four bytes: five texts need at least five.
      {"texts", Bytes({5, 0, 1, 'a', 1, 'b'})},
      {"one more than fits", Bytes({3, 0, 0, 0})},
      {"the long count form", Bytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CStringArray a;
    EXPECT_THROW(LoadAt(0, c.bytes, [&](CArchive& ar) { a.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(a.GetSize(), 0);
  }
  // Exactly as many as fit are read.
  CStringArray a;
  LoadAt(0, Bytes({2, 0, 0, 1, 'b'}), [&](CArchive& ar) { a.Serialize(ar); });
  ASSERT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a[1], CString("b"));
}

// Reads a new container of the kind and gives its size; a container that
// refuses its count must hold nothing.
template <class T>
int nReadFresh(CArchive& ar) {
  T container;
  try {
    container.Serialize(ar);
  } catch (...) {
    EXPECT_EQ(container.GetSize(), 0) << "elements were read before the count was refused";
    throw;
  }
  return container.GetSize();
}

// Every container kind: a count one more than its smallest elements can fill
// in the bytes left is refused and leaves the container empty; exactly as many
// as fit are read. Object containers hold null references here (two bytes each).
TEST(ArchiveEdges, EveryContainerRefusesACountThatCannotFit) {
  struct Kind {
    const char* pszName;
    int nElementBytes;                   // the smallest stored element
    std::function<int(CArchive&)> read;  // reads a fresh container, gives its size
  };
  const Kind kinds[] = {
      {"object array", 2, &nReadFresh<CObArray>},   {"object list", 2, &nReadFresh<CObList>},
      {"word array", 2, &nReadFresh<CWordArray>},   {"double-word array", 4, &nReadFresh<CDWordArray>},
      {"text array", 1, &nReadFresh<CStringArray>},
  };
  constexpr int kFit = 3;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.pszName);
    for (const int nCount : {kFit, kFit + 1}) {
      std::vector<BYTE> bytes = Bytes({nCount, 0});
      bytes.resize(bytes.size() + static_cast<size_t>(kFit * k.nElementBytes), 0);
      int nSize = -1;
      if (nCount == kFit) {
        ASSERT_NO_THROW(LoadAt(0, bytes, [&](CArchive& ar) { nSize = k.read(ar); }));
        EXPECT_EQ(nSize, kFit);
      } else {
        EXPECT_THROW(LoadAt(0, bytes, [&](CArchive& ar) { nSize = k.read(ar); }), CArchiveException);
      }
    }
  }
}

// Text lengths just past what is left, in each length form, fail as a damaged file.
TEST(ArchiveEdges, TextLengthsPastTheEnd) {
  const std::vector<BYTE> cases[] = {
      Bytes({3, 'a', 'b'}),
      Bytes({0xFF, 0x00, 0x01, 'a'}),
      Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 'a'}),
      Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),
      // UTF-16 marker, then two characters announced and one there.
      Bytes({0xFF, 0xFE, 0xFF, 2, 'a', 0}),
  };
  for (const std::vector<BYTE>& bytes : cases) {
    CString s;
    EXPECT_THROW(LoadAt(0, bytes, [&](CArchive& ar) { ar >> s; }), CArchiveException) << bytes.size();
  }
}

// Lengths and counts near 2^31 fail as a damaged file before anything is
// allocated: run in a child process whose address space is held to 1 GiB.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEGVALD_ADDRESS_SANITIZER 1  // clang's way of saying so
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(TEGVALD_ADDRESS_SANITIZER)
TEST(ArchiveEdges, HugeLengthsFailWithoutAllocating) {
  const std::vector<BYTE> cases[] = {
      Bytes({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a'}),               // text of 2^31 - 16 bytes
      Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}),  // UTF-16 text of as many characters
      Bytes({0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 1, 'a'}),                  // count of texts
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      rlimit limit{1ull << 30, 1ull << 30};
      setrlimit(RLIMIT_AS, &limit);
      int nExit = 3;
      try {
        LoadAt(0, cases[i], [&](CArchive& ar) {
          if (i < 2) {
            CString s;
            ar >> s;
          } else {
            CStringArray a;
            a.Serialize(ar);
          }
        });
        nExit = 1;
      } catch (const CArchiveException&) {
        nExit = 0;
      } catch (const std::bad_alloc&) {
        nExit = 2;
      } catch (...) {
        nExit = 3;
      }
      _exit(nExit);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "case " << i;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "case " << i << " (1: no error, 2: tried to allocate, 3: another error)";
  }
}
#endif

}  // namespace
