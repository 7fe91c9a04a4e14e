// SPDX-License-Identifier: GPL-3.0-or-later
// sevantik-pictures: picture files to PNG images and back.
//   sevantik-pictures export FILE OUT.png
//   sevantik-pictures import IN.png FILE
//   sevantik-pictures --help | --version
#include <cstdio>
#include <string>

#include "tools/picture_convert.h"

#ifndef SEVANTIK_VERSION
// Command line front end: it checks the arguments, passes the two file names to the export or
// import function and turns the result into an exit code. The version falls back to this text when
// the build defines none.
#define SEVANTIK_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "usage: sevantik-pictures export FILE OUT.png\n"
    "       sevantik-pictures import IN.png FILE\n"
    "       sevantik-pictures --help | --version\n"
    "FILE ends in .ega (16 colours) or .cga (4 colours).\n";

}  // namespace

// Exits with 0 when done, 1 when a conversion fails and 2 for a wrong call.
int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (argc == 2 && verb == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && verb == "--version") {
        std::printf("sevantik-pictures %s\n", SEVANTIK_VERSION);
        return 0;
    }
    // Must come before argv[2] and argv[3] are used. It also catches --help or --version with
    // further arguments.
    if (argc != 4 || (verb != "export" && verb != "import")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    const bool done = verb == "export" ? sevantik::exportPicture(argv[2], argv[3], error)
                                       : sevantik::importPicture(argv[2], argv[3], error);
    if (!done) {
        std::fprintf(stderr, "sevantik-pictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
