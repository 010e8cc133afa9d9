#include "Generator.h"

#include <filesystem>

#include "art/Carried.h"
#include "art/HelpDocument.h"
#include "art/Scenes.h"
#include "art/Sounds.h"

namespace assetgen {

bool generateAll(const OutputDirs& dirs, std::string* error) {
    std::error_code ec;
    for (const std::string& d : {dirs.saver, dirs.carried, dirs.contact})
        if (!d.empty()) std::filesystem::create_directories(d, ec);
    auto contact = [&](const std::string& name) { return dirs.contact.empty() ? std::string() : dirs.contact + "/" + name; };
    if (!writeCarried(dirs.carried, contact("carried.png"), error)) return false;
    if (!writeSounds(dirs.saver, error)) return false;
    if (!writeHelpDocument(dirs.saver, error)) return false;
    if (!writeScene(scene16(), dirs.saver, contact("scene16.png"), error)) return false;
    if (!writeScene(scene17(), dirs.saver, contact("scene17.png"), error)) return false;
    if (!writeScene(scene18(), dirs.saver, contact("scene18.png"), error)) return false;
    return true;
}

}  // namespace assetgen
