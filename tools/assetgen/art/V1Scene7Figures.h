// The ogre and the two dead men of the larder as POV-Ray scene text, one frame at a time: bodies
// of blobs grown along the joints the action's poses give (V1Scene7Motion), so every body is one
// lit surface with no joint drawn in it, over a transparent ground, with soft pools of shadow
// where they touch the floor. To follow larderHeader().
#pragma once

#include <QRectF>

#include <string>

namespace assetgen {

// `bounds` gets the design pixels the figures' blobs reach (their pools and small parts spill a
// little past it).
std::string larderFigures(int frame, QRectF* bounds);

}  // namespace assetgen
