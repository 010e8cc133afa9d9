#pragma once

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace assetgen {

// The rows of the between-scenes picture (320 x 240, stretched over the screen) that hold its
// logo: the top sixth. The splash at the start of a run, centred on the screen, keeps to the
// middle three fifths of the screen's height and so never covers it.
inline const QRect BetweenScenesLogoBand{0, 0, 320, 40};
// The between-scenes picture; without its logo to show what the logo covers.
QImage betweenScenesPicture(bool withLogo);

bool writeCarried(const std::string& dir, const std::string& contactPath, std::string* error);

}  // namespace assetgen
