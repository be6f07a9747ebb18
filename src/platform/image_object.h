// A picture of the image library (DevIL), drawn stretched into a rectangle of a
// device context with its aspect ratio kept.
//
// It is the picture behind the plan's picture rectangles, which store it inside
// the project file, and behind the logo and signature pictures of page frames.
// The stored form keeps the library's pixel-format and data-type codes, so a
// picture read back is the picture written. Every size read is checked: a stored
// picture whose sizes or byte count do not agree raises the archive exception.
#pragma once

#include "platform/dc.h"
#include "platform/object.h"
#include "platform/service.h"
#include "platform/tstring.h"

class CArchive;

// Starts the image library once; every user below calls it.
void vInitImageLibrary();
// The version of the image library, for the system report.
CString sImageLibraryVersion();

// Loads a picture file (format chosen by the library) as 32-bit pixels, top row first.
bool bLoadPictureFile(const CString& path, CBitmapImage& image);

// Where pictures on the clipboard come from: the Qt layer's clipboard, which
// the composition root installs. Without it reading the clipboard raises
// CNotSupportedException.
class CRClipboardPictures {
 public:
  static constexpr const char* kServiceName = "pictures <- clipboard";
  virtual ~CRClipboardPictures() = default;
  // The picture on the clipboard as 32-bit pixels, top row first; false when there is none.
  virtual bool bReadPicture(CBitmapImage& image) = 0;
};

class CImageObject : public CObject {
 public:
  // Largest side and largest pixel block of a stored picture.
  static constexpr unsigned kMaxSide = 32768;
  static constexpr unsigned kMaxBytes = 256u << 20;

  CImageObject();
  explicit CImageObject(const CString& path);
  ~CImageObject() override;
  CImageObject(const CImageObject&) = delete;
  CImageObject& operator=(const CImageObject&) = delete;

  bool bLoad(const CString& path);
  bool bLoadFromClipboard();
  bool bIsLoaded() const { return m_bLoaded; }
  void vSetRect(int left, int top, int right, int bottom);
  CRect GetRect() const { return m_rect; }
  // Width over height of the picture, single precision.
  float dGetAspect() const;
  // Copies the picture of another library image into this one.
  void vCopyImage(unsigned nImage);
  // Draws the picture into the rectangle; nothing when no picture is loaded.
  virtual void vDraw(CDC* pDC);
  // Writes or reads the stored form of the picture.
  virtual void vSerializeImage(CArchive& ar);

  // The library's name of the picture, for vCopyImage of another object.
  unsigned nGetImageName() const { return m_nImage; }
  // The picture as 32-bit pixels, top row first; false when none is loaded.
  bool bGetPixels(CBitmapImage& image) const;
  // Replaces the picture by 32-bit pixels, top row first.
  bool bSetPixels(const CBitmapImage& image);

  // The rectangle a picture of the aspect is drawn into, and the height it is
  // drawn with (the rectangle's left or top moves to centre it).
  struct CPlacement {
    int left = 0;
    int top = 0;
    int nWidth = 0;
    int nHeight = 0;  // b: drawn upwards from top (-b)
  };
  static CPlacement Place(const CRect& rect, double dAspect, bool bAlignLeft);

  bool m_bAlignLeft = false;

 private:
  void vGenerate();
  void vDeleteImage();

  unsigned m_nImage = 0;
  bool m_bLoaded = true;
  CRect m_rect{0, 0, 0, 0};
};
