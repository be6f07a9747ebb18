// INI text forms that other programs and older versions leave in files:
// comments holding "=", quoted empty values, CRLF line ends, keys that look
// like section names. Each file is written byte by byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

class IniForms : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    std::ofstream(m_file, std::ios::binary) << bytes;
    return m_file;
  }
  std::string Read() const {
    std::ifstream in(m_file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  CString Get(const char* section, const char* key) const {
    return sGetIniString(section, key, "<none>", m_file.c_str());
  }

  CTempFolder m_dir;
  CScopedEnv m_home{"TEGVALD_HOME", (m_dir / "home").c_str()};
  std::string m_file = m_dir / "forms.ini";
};

// What a lookup finds in files of one section each.
TEST_F(IniForms, LookupsInTextForms) {
  struct Case {
    const char* pszName;
    std::string bytes;
    const char* pszKey;
    const char* pszExpected;
  };
  const Case cases[] = {
      {"a comment holding = is no key", "[S]\n;Key=commented\n", "Key", "<none>"},
      {"a comment holding = before the real key", "[S]\n;Key=commented\nKey=real\n", "Key", "real"},
      {"a key named like a commented one", "[S]\n; Key=commented\n", "; Key", "<none>"},
      {"a quoted empty value", "[S]\nKey=\"\"\n", "Key", ""},
      {"an empty value", "[S]\nKey=\n", "Key", ""},
      {"quotes kept inside a value", "[S]\nKey=a \"b\" c\n", "Key", "a \"b\" c"},
      {"CRLF line ends", "[S]\r\nKey=value\r\nOther=2\r\n", "Key", "value"},
      {"blanks round the name", "[S]\n  Key  =  value\n", "Key", "value"},
      {"any case", "[s]\nKEY=value\n", "Key", "value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    Write(c.bytes);
    EXPECT_EQ(Get("S", c.pszKey), CString(c.pszExpected));
  }
}

// A key named like a section of the file, and a section named like a key,
// are looked up in their own places only.
TEST_F(IniForms, KeysNamedLikeSections) {
  Write("[A]\nB=in A\nA=self\n[B]\nA=in B\nKey=b\n[C]\n[A]x=1\n");
  EXPECT_EQ(Get("A", "B"), CString("in A"));
  EXPECT_EQ(Get("A", "A"), CString("self"));
  EXPECT_EQ(Get("B", "A"), CString("in B"));
  EXPECT_EQ(Get("B", "B"), CString("<none>"));
  EXPECT_EQ(Get("C", "Key"), CString("<none>")) << "[C] is empty";
  EXPECT_EQ(Get("A", "Key"), CString("<none>"));
}

// Editing a file with CRLF line ends keeps them on every line, new ones too,
// and keeps the comments.
TEST_F(IniForms, EditingKeepsCrlfAndComments) {
  Write("; kept\r\n[S]\r\nKey=old\r\n;Other=x\r\n[T]\r\nA=1\r\n");
  ASSERT_TRUE(bWriteIniString("S", "Key", "new", m_file.c_str()));
  ASSERT_TRUE(bWriteIniString("T", "B", "2", m_file.c_str()));
  const std::string text = Read();
  EXPECT_EQ(Get("S", "Key"), CString("new"));
  EXPECT_EQ(Get("T", "B"), CString("2"));
  EXPECT_NE(text.find("; kept\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(";Other=x\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Key=new\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("B=2\r\n"), std::string::npos) << text;
  // No bare line feed is left anywhere.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "at " << i << " of\n" << text;
}

// Writing a key that exists only in a comment adds it and leaves the comment.
TEST_F(IniForms, WritingBesideACommentedKey) {
  Write("[S]\n;Key=commented\n");
  ASSERT_TRUE(bWriteIniString("S", "Key", "set", m_file.c_str()));
  EXPECT_EQ(Get("S", "Key"), CString("set"));
  EXPECT_NE(Read().find(";Key=commented"), std::string::npos) << Read();
}

}  // namespace
