/*
 * Finds a numbered PNG next to the string catalogue and decodes it into a QImage.
 */
#include "platform/qt/pictures.h"

#include <QImage>

#include <cstdlib>

#include "platform/resources.h"

CString sResourcePictureFile(UINT nId) {
  CString sFolder = sGetProgramFolder();
  if (const char* pszCatalogue = std::getenv("TEGVALD_CATALOGUE"); pszCatalogue && *pszCatalogue) {
    const CString sCatalogue(pszCatalogue);
    const int nSlash = sCatalogue.ReverseFind('/');
    // The slash is kept because the name is appended directly: "/a/b.cat" gives "/a/", and a bare
    // "b.cat" gives "./".
    sFolder = nSlash >= 0 ? sCatalogue.Left(nSlash + 1) : CString("./");
  }
  CString sName;
  sName.Format("pictures/%u.png", nId);
  return sFolder + sName;
}

bool bLoadResourcePicture(UINT nId, QImage& image) {
  QImage picture;
  if (!picture.load(QString::fromUtf8(sResourcePictureFile(nId).c_str()))) return false;
  image = picture;
  return true;
}
