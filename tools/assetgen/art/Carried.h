#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace assetgen {

std::vector<QImage> torchCells();  // 15 cells of 115x106 (0-9 the loop)
std::vector<QImage> idleCells();   // 20 cells of 115x106 (0-18 the idle sequence)
bool writeCarried(const std::string& dir, const std::string& contactPath, std::string* error);

}  // namespace assetgen
