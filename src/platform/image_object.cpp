/*
 * Holds a picture as a DevIL image and moves it between files, the clipboard, 32-bit pixels, a
 * drawing surface and an archive. DevIL acts on whichever image is bound, so methods bind m_nImage
 * before they query or change it. m_nImage is 0 when there is no library image, while m_bLoaded
 * says whether the image holds a picture; the loading methods set it anew. Pixels outside the
 * library run top row first, those inside bottom row first.
 */
#include "platform/image_object.h"

#include <IL/il.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/archive.h"
#include "platform/exceptions.h"

namespace {

// Answers 0 for formats that cannot be stored, which makes vSerializeImage refuse them on reading.
int nChannelsOf(ILenum nFormat) {
  switch (nFormat) {
    case IL_RGB:
    case IL_BGR:
      return 3;
    case IL_RGBA:
    case IL_BGRA:
      return 4;
    case IL_LUMINANCE:
    case IL_ALPHA:
      return 1;
    case IL_LUMINANCE_ALPHA:
      return 2;
    default:
      return 0;  // colour-index pictures need a palette the stored form does not carry
  }
}

// Bytes of one channel, not of a pixel; 0 marks an unknown type.
int nTypeBytes(ILenum nType) {
  switch (nType) {
    case IL_BYTE:
    case IL_UNSIGNED_BYTE:
      return 1;
    case IL_SHORT:
    case IL_UNSIGNED_SHORT:
    case IL_HALF:
      return 2;
    case IL_INT:
    case IL_UNSIGNED_INT:
    case IL_FLOAT:
      return 4;
    case IL_DOUBLE:
      return 8;
    default:
      return 0;
  }
}

[[noreturn]] void vBadPicture(const char* what) {
  throw CArchiveException(CArchiveException::genericException, CString("Damaged picture: ") + what);
}

// The bound image as 32-bit pixels, top row first.
bool bBoundToPixels(CBitmapImage& image) {
  // The source's number, size and origin are read before the temporary image is bound, because the
  // queries answer for the bound image.
  const ILuint nSource = ilGetInteger(IL_CUR_IMAGE);
  const ILint nWidth = ilGetInteger(IL_IMAGE_WIDTH);
  const ILint nHeight = ilGetInteger(IL_IMAGE_HEIGHT);
  const bool bBottomUp = ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT;
  if (nWidth <= 0 || nHeight <= 0) return false;
  const ILuint nTemp = ilGenImage();
  ilBindImage(nTemp);
  // The conversion works on a copy, so the source keeps its own format and type. If it fails, the
  // caller's image is left untouched.
  bool bOk = ilCopyImage(nSource) && ilConvertImage(IL_BGRA, IL_UNSIGNED_BYTE);
  if (bOk) {
    const ILubyte* pData = ilGetData();
    image.m_nWidth = nWidth;
    image.m_nHeight = nHeight;
    image.m_pixels.resize(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
    for (ILint y = 0; y < nHeight; ++y) {
      // Turns the rows round when needed: with a height of 4 stored bottom-up, row 0 comes from
      // source row 3.
      const ILint nSrcRow = bBottomUp ? nHeight - 1 - y : y;
      const ILubyte* p = pData + static_cast<size_t>(nSrcRow) * static_cast<size_t>(nWidth) * 4;
      DWORD* pDst = image.m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(nWidth);
      // The bytes lie as blue, green, red, alpha and become 0x00RRGGBB: 1, 2, 3 give 0x00030201.
      // Alpha is dropped.
      for (ILint x = 0; x < nWidth; ++x, p += 4) pDst[x] = DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0];
    }
  }
  ilDeleteImage(nTemp);
  // Puts the binding back, so the caller goes on with the image it had bound.
  ilBindImage(nSource);
  return bOk;
}

// Replaces the bound image by the pixels (top row first), kept bottom-up as the library holds them.
bool bPixelsToBound(const CBitmapImage& image) {
  // The loops below index by width and height, so a pixel vector of another length would be read
  // out of bounds.
  if (image.m_nWidth <= 0 || image.m_nHeight <= 0 ||
      image.m_pixels.size() != static_cast<size_t>(image.m_nWidth) * static_cast<size_t>(image.m_nHeight))
    return false;
  std::vector<ILubyte> bytes(image.m_pixels.size() * 3);
  ILubyte* p = bytes.data();
  // Starts with the last row, to agree with the lower-left origin registered below. That call only
  // labels the data and moves no rows.
  for (int y = image.m_nHeight - 1; y >= 0; --y) {
    const DWORD* pRow = image.m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.m_nWidth);
    for (int x = 0; x < image.m_nWidth; ++x) {
      *p++ = static_cast<ILubyte>(pRow[x] >> 16);
      *p++ = static_cast<ILubyte>(pRow[x] >> 8);
      *p++ = static_cast<ILubyte>(pRow[x]);
    }
  }
  if (!ilTexImage(static_cast<ILuint>(image.m_nWidth), static_cast<ILuint>(image.m_nHeight), 1, 3, IL_RGB,
                  IL_UNSIGNED_BYTE, bytes.data()))
    return false;
  ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
  return true;
}

}  // namespace

void vInitImageLibrary() {
  // Safe to call repeatedly and from several threads: the setup runs once, and later callers wait
  // until it is done.
  static std::once_flag once;
  std::call_once(once, [] {
    ilInit();
    ilHint(IL_MEM_SPEED_HINT, IL_FASTEST);
    ilHint(IL_COMPRESSION_HINT, IL_USE_COMPRESSION);
    // With this enabled, DevIL brings pictures to the lower-left origin as it loads them, whatever
    // order the file uses.
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
  });
}

CString sImageLibraryVersion() {
  vInitImageLibrary();
  const int n = ilGetInteger(IL_VERSION_NUM);
  CString s;
  // Each decimal digit is one part of the version: 178 gives "1.7.8".
  s.Format("DevIL %d.%d.%d", n / 100, n / 10 % 10, n % 10);
  return s;
}

// Works on a temporary image, deleted on success and failure alike. The earlier binding is not
// restored, one reason why the object's methods bind their own image first.
bool bLoadPictureFile(const CString& path, CBitmapImage& image) {
  vInitImageLibrary();
  const ILuint nImage = ilGenImage();
  ilBindImage(nImage);
  const bool bOk = ilLoadImage(path.c_str()) && bBoundToPixels(image);
  ilDeleteImage(nImage);
  return bOk;
}

CImageObject::CImageObject() { vGenerate(); }  // loaded until a load says otherwise

CImageObject::CImageObject(const CString& path) {
  vGenerate();
  // A failed load leaves the object without a library image; later loading calls make a new one.
  if (!bLoad(path)) vDeleteImage();
}

CImageObject::~CImageObject() {
  vDeleteImage();  // a picture whose load failed still holds its library image
}

// Call only while m_nImage is 0, since an image already held would be overwritten here and not
// released. The new image stays bound.
void CImageObject::vGenerate() {
  vInitImageLibrary();
  m_nImage = ilGenImage();
  ilBindImage(m_nImage);
}

void CImageObject::vDeleteImage() {
  if (m_nImage != 0) ilDeleteImage(m_nImage);
  // The zero makes a second call harmless and tells the other methods to generate an image first.
  m_nImage = 0;
}

bool CImageObject::bLoad(const CString& path) {
  if (m_nImage == 0) vGenerate();
  ilBindImage(m_nImage);
  // A failed load keeps the library image for another try but marks the object as not loaded.
  m_bLoaded = ilLoadImage(path.c_str()) == IL_TRUE;
  return m_bLoaded;
}

bool CImageObject::bLoadFromClipboard() {
  CRClipboardPictures* pClipboard = TRService<CRClipboardPictures>::Get();
  // A missing reader raises, whereas a clipboard without a usable picture only answers false.
  if (pClipboard == nullptr) throw CNotSupportedException("No clipboard picture reader installed");
  if (m_nImage == 0) vGenerate();
  CBitmapImage image;
  m_bLoaded = pClipboard->bReadPicture(image) && bSetPixels(image);
  return m_bLoaded;
}

bool CImageObject::bSetPixels(const CBitmapImage& image) {
  if (m_nImage == 0) vGenerate();
  ilBindImage(m_nImage);
  m_bLoaded = bPixelsToBound(image);
  return m_bLoaded;
}

bool CImageObject::bGetPixels(CBitmapImage& image) const {
  if (!m_bLoaded || m_nImage == 0) return false;
  // The method is const for the object, yet it changes the library's binding.
  ilBindImage(m_nImage);
  return bBoundToPixels(image);
}

void CImageObject::vSetRect(int left, int top, int right, int bottom) { m_rect = CRect(left, top, right, bottom); }

float CImageObject::dGetAspect() const {
  // Asks for a library image, not for m_bLoaded; without one, or with a height of 0, the answer is
  // 0.
  if (m_nImage == 0) return 0.0f;
  ilBindImage(m_nImage);
  const auto nWidth = static_cast<unsigned>(ilGetInteger(IL_IMAGE_WIDTH));
  const auto nHeight = static_cast<unsigned>(ilGetInteger(IL_IMAGE_HEIGHT));
  if (nHeight == 0) return 0.0f;
  return static_cast<float>(nWidth) / static_cast<float>(nHeight);
}

void CImageObject::vCopyImage(unsigned nImage) {
  if (m_nImage == 0) vGenerate();
  ilBindImage(m_nImage);
  // Copies the given library image into the object's own, so the object never takes over the
  // number nImage.
  m_bLoaded = ilCopyImage(nImage) == IL_TRUE;
}

// Fits a picture of the given width-to-height ratio into the rectangle without distortion. The
// sizes come back positive, and vDraw lets the height run from top towards smaller y. A height or
// ratio of 0 goes to the second branch, which avoids dividing by it.
CImageObject::CPlacement CImageObject::Place(const CRect& rect, double dAspect, bool bAlignLeft) {
  CPlacement place;
  place.left = rect.left;
  place.top = rect.top;
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  const double a = std::fabs(dAspect);
  // A rectangle relatively narrower than the picture: full width, centred vertically.
  if (h != 0 && a > 0 && std::fabs(double(w) / double(h)) < a) {
    // For left 0, top 0, right 200, bottom -200 and ratio 2, b is 100 and top becomes 0 + 50 - 100
    // = -50. Drawn from there to -150, the picture leaves 50 free on both sides.
    const int b = static_cast<int>(w / a);
    place.nWidth = w;
    place.nHeight = b;
    place.top = rect.top + b / 2 + h / 2;
  } else {
    // For right 300, bottom -100 and ratio 1, the picture is 100 by 100 and left becomes 150 - 50
    // = 100; with bAlignLeft it stays at 0.
    const int b = std::abs(h);
    const int g = static_cast<int>(a * b);
    place.nWidth = g;
    place.nHeight = b;
    if (!bAlignLeft) place.left = rect.left + w / 2 - g / 2;
  }
  return place;
}

void CImageObject::vDraw(CDC* pDC) {
  if (!m_bLoaded || pDC == nullptr) return;
  CBitmapImage image;
  if (!bGetPixels(image)) return;
  // The division is sound because bGetPixels succeeds only with a positive width and height.
  const CPlacement place = Place(m_rect, double(image.m_nWidth) / double(image.m_nHeight), m_bAlignLeft);
  pDC->StretchBlt(place.left, place.top, place.nWidth, -place.nHeight, image);
  // The rectangle keeps the moved corner, as later drawings of the same object expect.
  m_rect.left = place.left;
  m_rect.top = place.top;
}

void CImageObject::vSerializeImage(CArchive& ar) {
  if (ar.IsStoring()) {
    // An object without a picture stores an empty one, read back as not loaded.
    DWORD nWidth = 0, nHeight = 0, nDepth = 0, nSize = 0;
    BYTE nBpp = 0;
    int nFormat = 0, nType = 0;
    const ILubyte* pData = nullptr;
    // Must come before the next condition, whose width query answers for the bound image.
    if (m_bLoaded && m_nImage != 0) ilBindImage(m_nImage);
    if (m_bLoaded && m_nImage != 0 && ilGetInteger(IL_IMAGE_WIDTH) > 0) {
      nWidth = static_cast<DWORD>(ilGetInteger(IL_IMAGE_WIDTH));
      nHeight = static_cast<DWORD>(ilGetInteger(IL_IMAGE_HEIGHT));
      nDepth = static_cast<DWORD>(ilGetInteger(IL_IMAGE_DEPTH));
      nBpp = static_cast<BYTE>(ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL));
      nFormat = ilGetInteger(IL_IMAGE_FORMAT);
      nType = ilGetInteger(IL_IMAGE_TYPE);
      nSize = static_cast<DWORD>(ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
      pData = ilGetData();
    }
    // The order and types of these fields are the stored form; the reading below must match them
    // exactly.
    ar << nWidth << nHeight << nDepth << nBpp << nFormat << nType << nSize;
    if (nSize > 0) ar.Write(pData, nSize);
    return;
  }
  if (m_nImage == 0) vGenerate();
  ilBindImage(m_nImage);
  DWORD nWidth = 0, nHeight = 0, nDepth = 0, nSize = 0;
  BYTE nBpp = 0;
  int nFormat = 0, nType = 0;
  ar >> nWidth >> nHeight >> nDepth >> nBpp >> nFormat >> nType >> nSize;
  if (nWidth == 0 && nHeight == 0 && nSize == 0) {
    // Leaves a 1 by 1 image in place of an earlier picture, so the library image stays valid
    // although nothing counts as loaded.
    ilTexImage(1, 1, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, nullptr);
    m_bLoaded = false;
    return;
  }
  const int nChannels = nChannelsOf(static_cast<ILenum>(nFormat));
  const int nBytes = nTypeBytes(static_cast<ILenum>(nType));
  // The checks from here on come before the library image is changed, so damaged data raises while
  // the earlier picture is still intact.
  if (nChannels == 0 || nBytes == 0) vBadPicture("unknown pixel format or type");
  if (nWidth == 0 || nHeight == 0 || nDepth == 0 || nWidth > kMaxSide || nHeight > kMaxSide || nDepth > 256)
    vBadPicture("size out of range");
  // Two meanings are accepted, bytes per pixel or just the channel count: four channels of float
  // may say 16 or 4.
  if (nBpp != nChannels * nBytes && nBpp != nChannels) vBadPicture("bytes per pixel do not fit the format");
  // Multiplied in 64 bits, as a 32-bit product could wrap round (65536 by 65536 gives 0) and agree
  // with a false byte count.
  const unsigned long long nExpected = static_cast<unsigned long long>(nWidth) * nHeight * nDepth * nChannels * nBytes;
  if (nExpected > kMaxBytes || nSize != nExpected) vBadPicture("byte count does not fit the size");
  // Asked before the vector is allocated, so a count refused here costs no memory.
  ar.CheckCount(nSize, 1);
  std::vector<ILubyte> data(nSize);
  ar.ReadExact(data.data(), nSize);
  m_bLoaded = ilTexImage(nWidth, nHeight, nDepth, static_cast<ILubyte>(nChannels), static_cast<ILenum>(nFormat),
                         static_cast<ILenum>(nType), data.data()) == IL_TRUE;
  // The origin is not part of the stored form; the rows are taken as bottom-up, the order the
  // library is set to at start-up.
  if (m_bLoaded) ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
}
