// Builds the real platform; the saver's start routine is wired in here.
#include "platform/qt/RealPlatform.h"

int main(int argc, char** argv) {
    vorka::qtplatform::RealPlatform platform(argc, argv);
    return 0;
}
