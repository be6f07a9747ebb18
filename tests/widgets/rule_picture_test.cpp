// Rule button, rule combo, picture combo, picture button and floating picture.
#include <QLineEdit>
#include <cstdlib>

#include "widgets/picture_btn.h"
#include "widgets/rule_controls.h"
#include "widgets_fixture.h"

namespace {

// Pictures of the program written into the test's folder for one test.
class PictureTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    const char* pszOld = std::getenv("TEGVALD_CATALOGUE");
    m_bHadOld = pszOld != nullptr;
    m_sOld = pszOld ? pszOld : "";
    setenv("TEGVALD_CATALOGUE", (m_dir / "ZuzUdezuv_SA.lang").c_str(), 1);
    std::filesystem::create_directories(m_dir / "pictures");
  }
  void TearDown() override {
    if (m_bHadOld)
      setenv("TEGVALD_CATALOGUE", m_sOld.c_str(), 1);
    else
      unsetenv("TEGVALD_CATALOGUE");
    WidgetsTest::TearDown();
  }
  void vPicture(UINT nId, int w, int h, QRgb fill = 0xFF336699) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    ASSERT_TRUE(image.save(QString::fromStdString(m_dir / ("pictures/" + std::to_string(nId) + ".png"))));
  }
  std::string m_sOld;
  bool m_bHadOld = false;
};

TEST_F(PictureTest, RuleButtonEnablesItsControlsByItsState) {
  QLineEdit a, b;
  CGRuleBtn button;
  button.setTristate(true);
  button.setCheckState(Qt::Checked);
  a.setEnabled(false);
  button.vAddControl(&a, TRUE, 2);  // checked and enable-when-checked: enabled at once
  EXPECT_TRUE(a.isEnabled());
  button.vAddControl(&b, FALSE, 2);  // the rules hold for all controls
  EXPECT_FALSE(a.isEnabled());
  EXPECT_FALSE(b.isEnabled());
  button.vApplyCheck(0);
  EXPECT_TRUE(a.isEnabled());
  button.vApplyCheck(2);  // rule 2: left as they are
  EXPECT_TRUE(a.isEnabled());
  std::vector<QWidget*> controls{&b};
  button.vSetControls(&controls, TRUE, 0);
  button.vApplyCheck(2);
  EXPECT_FALSE(b.isEnabled());
  // A state set in code applies only when told; a click applies it by itself.
  button.setCheckState(Qt::Checked);
  EXPECT_FALSE(b.isEnabled());
  button.setCheckState(Qt::Unchecked);
  button.click();
  EXPECT_EQ(button.nGetCheckState(), 1);
  EXPECT_TRUE(b.isEnabled());
}

TEST_F(PictureTest, RuleComboEnablesForListedEntries) {
  QLineEdit edit;
  CGRuleCombo combo;
  combo.addItems({"a", "b", "c", "d"});
  combo.setCurrentIndex(0);
  combo.vSetControl(&edit, 1, FALSE);
  combo.vAddIndex(2);
  EXPECT_TRUE(edit.isEnabled());
  for (int i = 0; i < 4; ++i) {
    combo.vApplySelection(i);
    EXPECT_EQ(edit.isEnabled(), i != 1 && i != 2) << i;
  }
  combo.vApplySelection(65536 + 1);  // compared as 16-bit numbers
  EXPECT_FALSE(edit.isEnabled());
  combo.vSetControl(nullptr, 3, TRUE);  // no control: nothing changes
  combo.vApplySelection(3);
  EXPECT_TRUE(edit.isEnabled());
}

TEST_F(PictureTest, PictureComboShowsThePictureOfItsEntry) {
  vPicture(952, 10, 10);
  vPicture(953, 20, 10);
  vPicture(954, 30, 12);
  CGPicture picture;
  CGBmpCombo combo;
  combo.addItem("zero", 5);
  combo.addItem("one", 0);
  combo.addItem("two", 1);
  combo.vSetPicture(&picture, 952, 2);
  EXPECT_EQ(picture.nGetBitmapId(), 954u);
  EXPECT_EQ(picture.size(), QSize(30, 12));  // sized to the picture
  EXPECT_EQ(combo.currentIndex(), 2);
  combo.vSelectData(0, 952);  // the entry with data 0 is entry 1
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(picture.nGetBitmapId(), 953u);
  combo.vSelectData(5, 952);  // not a valid position: nothing
  EXPECT_EQ(combo.currentIndex(), 1);
}

TEST_F(PictureTest, PictureRenderingReplacesOnlyTheTransparentGrey) {
  QImage picture(3, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(192, 192, 192));
  picture.setPixel(1, 0, qRgb(192, 192, 193));
  picture.setPixel(2, 0, qRgb(10, 20, 30));
  const QRgb bg = qRgb(255, 255, 0);
  QImage out = CGPicture::Render(picture, bg, QSize(3, 1), false, false, 0, 0, 0);
  EXPECT_EQ(out.pixel(0, 0), bg);
  EXPECT_EQ(out.pixel(1, 0), qRgb(192, 192, 193));
  EXPECT_EQ(out.pixel(2, 0), qRgb(10, 20, 30));
  out = CGPicture::Render(picture, bg, QSize(3, 1), true, false, 0, 0, 0);
  EXPECT_EQ(out.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(out.pixel(2, 0), bg);
  // Disabled: the embossed two-colour form, no picture colours.
  const QRgb face = qRgb(240, 240, 240), light = qRgb(255, 255, 255), dark = qRgb(128, 128, 128);
  out = CGPicture::Render(picture, bg, QSize(4, 2), false, true, face, light, dark);
  EXPECT_EQ(out.pixel(0, 0), face);
  EXPECT_EQ(out.pixel(1, 0), dark);
  EXPECT_EQ(out.pixel(3, 1), light);
}

TEST_F(PictureTest, FloatingPictureSitsInTheTopRightCorner) {
  vPicture(147, 64, 32);
  EXPECT_EQ(CRFloat::rcPlace(500, QSize(64, 32), 3, 18), CRect(430, 0, 500, 56));
  QWidget view;
  view.resize(500, 300);
  CRFloat missing;
  EXPECT_FALSE(missing.bCreate(&view, 148));
  CRFloat noParent;
  EXPECT_FALSE(noParent.bCreate(nullptr, 147));
  CRFloat shown;
  ASSERT_TRUE(shown.bCreate(&view, 147));
  EXPECT_EQ(shown.geometry().right(), 499);
  EXPECT_EQ(shown.geometry().top(), 0);
  EXPECT_GT(shown.height(), 32);
  // A picture button without an id stays as the template made it.
  CGPicture empty;
  empty.resize(17, 9);
  empty.vSetBitmap(0);
  EXPECT_EQ(empty.size(), QSize(17, 9));
}

}  // namespace
