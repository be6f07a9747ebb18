// The property page of the timber plate on steel beams: it shows what the
// edited records share and writes back only what the user left determined.
#include <QCheckBox>
#include <QComboBox>

#include "dialogs/truss_steel_beam_plate_page.h"
#include "dialogs_support.h"
#include "truss/steel_beam_plate.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

namespace {

using dlgtest::DialogTest;

// Opens the plate page on two records and checks how shared and differing values pass in both
// directions. The records start equal, so a test changes just the field it is about before
// building the page. OnInitDialog fills the controls, the test alters some of them, and OnOK
// writes to the records, which are then read directly.
class SteelBeamPlatePageTest : public DialogTest {
 protected:
  SteelBeamPlatePageTest() {
    m_a.m_bUsed = true;
    m_a.m_dWidth = 100;
    m_a.m_dHeight = 50;
    m_a.m_nPosition = 2;
    m_b = m_a;
  }
  CRSteelBeamPlate m_a;
  CRSteelBeamPlate m_b;
};

TEST_F(SteelBeamPlatePageTest, RealsAreSharedWithinATenth) {
  struct Case {
    double other;
    bool shown;
  };
  // Against the first record's 100, a width of 100.05 differs by 0.05 and counts as shared, while
  // 100.2 differs by 0.2 and leaves the edit without a value.
  for (const Case& c : {Case{100.05, true}, Case{100.2, false}}) {
    m_b.m_dWidth = c.other;
    CRSteelBeamPlatePropPage page({&m_a, &m_b});
    page.OnInitDialog();
    double d = 0;
    EXPECT_EQ(page.m_pWidth->bGetValue(d), c.shown) << c.other;
    if (c.shown) {
      // The page shows the first record's own value, not a mean of the two.
      EXPECT_DOUBLE_EQ(d, 100);
    }
    EXPECT_EQ(page.m_pUsed->checkState(), Qt::Checked);
    EXPECT_EQ(page.m_pUsed->isTristate(), false) << "the records agree: a two-state box";
    EXPECT_EQ(page.m_pPosition->count(), 3) << "the positions from the catalogue";
    EXPECT_EQ(page.m_pPosition->currentIndex(), 2);
    EXPECT_EQ(page.m_pPicture->nGetBitmapId(), CRSteelBeamPlatePropPage::kPositionPictures + 2);
  }
}

TEST_F(SteelBeamPlatePageTest, OkWritesOnlyWhatIsDetermined) {
  m_b.m_dWidth = 140;   // the width edit stays empty
  m_b.m_bUsed = false;  // the box shows the third state
  CRSteelBeamPlatePropPage page({&m_a, &m_b});
  page.OnInitDialog();
  EXPECT_EQ(page.m_pUsed->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(page.m_pHeight->isEnabled()) << "the third state enables the values";
  // The height is the one value changed by hand, so it must reach both records while the differing
  // widths stay 100 and 140.
  page.m_pHeight->vSetValue(60, 1);
  page.OnOK();
  EXPECT_TRUE(m_a.m_bUsed);
  EXPECT_FALSE(m_b.m_bUsed) << "a box left in its third state writes nothing";
  EXPECT_EQ(m_a.m_dWidth, 100);
  EXPECT_EQ(m_b.m_dWidth, 140) << "an empty edit keeps each record's value";
  EXPECT_EQ(m_a.m_dHeight, 60);
  EXPECT_EQ(m_b.m_dHeight, 60);
  EXPECT_EQ(m_b.m_nPosition, 2);
}

TEST_F(SteelBeamPlatePageTest, AClearBoxDisablesTheValues) {
  m_a.m_bUsed = m_b.m_bUsed = false;
  CRSteelBeamPlatePropPage page({&m_a, &m_b});
  page.OnInitDialog();
  EXPECT_FALSE(page.m_pWidth->isEnabled());
  EXPECT_FALSE(page.m_pPosition->isEnabled());
  // Ticking the box enables the values at once, before OK.
  page.m_pUsed->setCheckState(Qt::Checked);
  EXPECT_TRUE(page.m_pWidth->isEnabled());
  page.OnOK();
  EXPECT_TRUE(m_a.m_bUsed && m_b.m_bUsed);
}

TEST_F(SteelBeamPlatePageTest, AnEmptyListFillsNothingAndWritesNothing) {
  // With no records there is nothing to read a default from, and both calls must still run
  // through.
  CRSteelBeamPlatePropPage page({});
  page.OnInitDialog();
  EXPECT_TRUE(page.m_pWidth->sGetText().IsEmpty());
  page.OnOK();
}

TEST(SteelBeamPlateValues, SharedValuesOfTheRecords) {
  CRSteelBeamPlate a;
  CRSteelBeamPlate b;
  b.m_nPosition = 0;
  b.m_dOffset = 0.08;
  const CRSharedPlateValues v = SharedPlateValues({&a, &b});
  EXPECT_EQ(v.bUsed, std::optional<bool>(false));
  // A new record's position is not 0, so the two disagree and no shared value results.
  EXPECT_FALSE(v.nPosition.has_value());
  // 0 and 0.08 lie within the tenth, so the first record's 0 is taken.
  EXPECT_EQ(v.dOffset, std::optional<double>(0.0));
  EXPECT_EQ(v.dHeight, std::optional<double>(50.0)) << "a new plate is 50 high";
}

}  // namespace
