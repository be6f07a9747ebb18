// The writing session of an exchange file: keys set across sections in any
// order, sections spelled in other cases, deletions between the sets and keys
// that would break the file make the bytes that setting each key in turn makes
// (files written by hand below; a new section follows a blank line).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exchange/kbi_exchange.h"
#include "support/temp_folder.h"

namespace kbi_session_test {

struct CSessionCase {
  const char* pszName;
  const char* pszBefore;  // null: no file
  std::function<void(CRKbiSession&)> fnEdit;
  const char* pszAfter;
};

TEST(KbiSessionTest, KeysSetAcrossSectionsLandAsIfSetOneByOne) {
  const CSessionCase cases[] = {
      {"sections interleaved, old keys replaced in place, new keys after the last key",
       "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n; note\r\n",
       [](CRKbiSession& w) {
         w.vSet("A", "k1", "a");
         w.vSet("B", "y", "3");
         w.vInt("A", "x", 7);
         w.vSet("C", "n", "1");
         w.vSet("A", "K1", "b");  // the key keeps its first spelling
         w.vFlag("C", "m", true);
       },
       "[A]\r\nx=7\r\nk1=b\r\n\r\n[B]\r\ny=3\r\n; note\r\n\r\n[C]\r\nn=1\r\nm=1\r\n"},
      {"a section spelled in another case is the same section", "[Geo]\r\nold=0\r\n",
       [](CRKbiSession& w) {
         w.vSet("Geo", "k1", "1");
         w.vSet("GEO", "k2", "2");
         w.vSet("New", "n1", "1");
         w.vSet("Geo", "k3", "3");
         w.vSet("NEW", "n2", "2");
         w.vSet("new", "n1", "9");
       },
       "[Geo]\r\nold=0\r\nk1=1\r\nk2=2\r\nk3=3\r\n\r\n[New]\r\nn1=9\r\nn2=2\r\n"},
      {"sections beyond ASCII in other cases", nullptr,
       [](CRKbiSession& w) {
         w.vSet("\xc3\x98st", "k1", "1");  // "Øst"
         w.vSet("\xc3\xb8st", "k2", "2");  // "øst"
         w.vSet("\xc3\x98st", "k3", "3");
       },
       "[\xd8st]\r\nk1=1\r\nk2=2\r\nk3=3\r\n"},
      {"deletions between the sets", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n",
       [](CRKbiSession& w) {
         w.vSet("A", "n", "1");
         w.vDeleteKey("A", "n");
         w.vSet("B", "w", "4");
         w.vDeleteSection("B");
         w.vSet("B", "v", "5");
         w.vDeleteKey("A", "x");
         w.vReal("A", "x", 0.5);
       },
       "[A]\r\ny=2\r\nx=0.500000\r\n\r\n[B]\r\nv=5\r\n"},
      {"keys deleted among the sets of their section, and of other sections",
       "[A]\r\nx=1\r\ny=2\r\n[T]\r\nz=3\r\nw=0\r\n",
       [](CRKbiSession& w) {
         w.vSet("A", "k1", "1");
         w.vSet("S", "s", "1");  // a new section
         w.vDeleteKey("A", "x");
         w.vDeleteKey("T", "z");  // no edit of its section waits
         w.vSet("A", "x", "9");   // back, now after the last key
         w.vDeleteKey("a", "Y");  // spelled otherwise
         w.vDeleteKey("A", "k1");
         w.vSet("T", "w", "4");
         w.vSet("A", "k1", "2");
       },
       "[A]\r\nx=9\r\nk1=2\r\n[T]\r\nw=4\r\n\r\n[S]\r\ns=1\r\n"},
      {"sections deleted with and without edits waiting, among new sections", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n",
       [](CRKbiSession& w) {
         w.vSet("N1", "a", "1");
         w.vSet("B", "z", "3");
         w.vSet("A", "w", "4");
         w.vDeleteSection("B");
         w.vSet("N2", "b", "2");
         w.vSet("N3", "c", "3");
         w.vDeleteSection("N3");
         w.vDeleteSection("A");
         w.vSet("B", "q", "5");
         w.vSet("N2", "d", "4");
       },
       "[N1]\r\na=1\r\n\r\n[N2]\r\nb=2\r\nd=4\r\n\r\n[B]\r\nq=5\r\n"},
      {"a key that would break the file is left out, its neighbours are set", "[A]\r\nx=1\r\n",
       [](CRKbiSession& w) {
         w.vSet("A", "k1", "1");
         w.vSet("A", "bad=key", "2");
         w.vSet("A", "k3", "two\r\nlines");
         w.vSet("A", "k4", "4");
         w.vSet("Bad]", "k", "5");
       },
       "[A]\r\nx=1\r\nk1=1\r\nk4=4\r\n"},
  };
  for (const CSessionCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    CTempFolder folder;
    const std::string path = c.pszBefore ? folder.Write("t.kbi", c.pszBefore) : folder / "t.kbi";
    {
      CRKbiSession w(CString(path.c_str()));
      c.fnEdit(w);
      EXPECT_TRUE(w.bCommit());
    }
    EXPECT_EQ(CTempFolder::Read(path), c.pszAfter);
  }
}

}  // namespace kbi_session_test
