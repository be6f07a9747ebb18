// The picture file dialog of image rectangles remembers where the last picture came from.
#include <QFileDialog>

#include "dialogs/image_file.h"
#include "dialogs_support.h"
#include "platform/ini.h"
#include "util/host.h"
#include "widgets/file_dialog.h"

namespace {

// Runs the picture dialog with a scripted driver in place of the real file dialog, then checks
// what it leaves in the program INI. The fixture clears the image section before and after each
// test, so no remembered folder carries over, and it takes the driver out again at the end.
class ImageFileTest : public dlgtest::DialogTest {
 protected:
  ImageFileTest() { vClear(); }
  ~ImageFileTest() override {
    vClear();
    SetFileDialogDriver(nullptr);
  }
  static void vClear() { bWriteIniString(kImagesSection, nullptr, nullptr, Ini().c_str()); }
  static CString Ini() { return GetAppIniNames().m_sIniPath; }
};

TEST_F(ImageFileTest, AChosenPictureRemembersItsFolderACancelNothing) {
  // Static, so both drivers can write it without a capture.
  static CString s_sInitialDir;
  SetFileDialogDriver([](CFileDialogEx& dlg) {
    s_sInitialDir = dlg.m_sInitialDir;
    CStringArray paths;
    paths.Add("C:\\pictures\\house.jpg");
    dlg.vSetResult(paths, "C:\\pictures\\");
    return IDOK;
  });
  EXPECT_EQ(sAskImageFile(&m_doc), "C:\\pictures\\house.jpg");
  EXPECT_EQ(sGetIniString(kImagesSection, kImagesPathKey, "", Ini().c_str()), "C:\\pictures\\");
  EXPECT_EQ(sGetIniString(kImagesSection, kImagesFilterKey, "", Ini().c_str()), "1");

  SetFileDialogDriver([](CFileDialogEx& dlg) {
    s_sInitialDir = dlg.m_sInitialDir;
    return IDCANCEL;
  });
  // Replaces the stored 1 with 2, so that a cancel storing its filter again would show.
  bWriteIniString(kImagesSection, kImagesFilterKey, "2", Ini().c_str());
  EXPECT_TRUE(sAskImageFile(&m_doc).IsEmpty());
  EXPECT_EQ(s_sInitialDir, "C:\\pictures\\") << "opened where the last picture came from";
  EXPECT_EQ(sGetIniString(kImagesSection, kImagesFilterKey, "", Ini().c_str()), "2") << "a cancel writes nothing";
}

}  // namespace
