// The locale override: numbers with a decimal point while it lives, the
// thread's own separator before and after.
#include "platform/locale_override.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <string>

namespace {

std::string Number() {
  char sz[32];
  std::snprintf(sz, sizeof(sz), "%.1f", 1.5);
  return sz;
}

// A thread locale with a decimal comma (German numbers) for the test's length.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    m_comma = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    ASSERT_NE(nullptr, m_comma) << "the de_DE.UTF-8 locale must be installed (scripts/setup)";
    m_before = uselocale(m_comma);
  }
  void TearDown() override {
    uselocale(m_before);
    if (m_comma) freelocale(m_comma);
  }
  locale_t m_comma = nullptr;
  locale_t m_before = nullptr;
};

TEST_F(CommaLocale, ThePointHoldsWhileTheObjectLives) {
  ASSERT_EQ("1,5", Number());
  {
    CGLocale locale(kLocaleUserDefault);
    locale.vSetInfo(kLocaleDecimalSeparator, ".");
    EXPECT_EQ("1.5", Number());
    locale.vSetInfo(kLocaleDecimalSeparator, ".");  // twice: the first text stays remembered
    EXPECT_EQ(CString("."), CGLocale::sGetInfo(kLocaleDecimalSeparator));
  }
  EXPECT_EQ("1,5", Number());
  EXPECT_EQ(CString(","), CGLocale::sGetInfo(kLocaleDecimalSeparator));
}

TEST_F(CommaLocale, NothingChangedNothingRestored) {
  {
    CGLocale locale;
    locale.vSetInfo(99, ".");                       // an item that cannot be read
    locale.vSetInfo(kLocaleDecimalSeparator, ";");  // a text that cannot be set
    EXPECT_EQ("1,5", Number());
  }
  EXPECT_EQ("1,5", Number());
}

}  // namespace
