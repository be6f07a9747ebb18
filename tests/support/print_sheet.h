// A white landscape A4 sheet whose pixel is 0.1 mm, for the printouts' paint
// tests: a painter on it works in the units of the page-frame templates.
#pragma once

#include <QImage>

inline QImage PrintTestSheetA4() {
  QImage image(2970, 2100, QImage::Format_RGB32);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  image.fill(Qt::white);
  return image;
}
