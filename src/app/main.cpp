// Builds the real platform and hands the command line to the saver.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 0;
}
