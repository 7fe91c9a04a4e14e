// What the end-to-end test needs of the X server beyond xdotool:
//
//   x_tool grab WINDOW OUT.png    the window's picture as 320 x 200 logical
//                                 pixels, each read at its centre
//   x_tool close WINDOW           asks the window to close, as its close
//                                 button does (WM_DELETE_WINDOW)
//   x_tool compare A.png B.png    how many pixels of two pictures differ
//
// The window must show the picture at 960 x 720 (three window pixels a
// logical pixel across, 3.6 down), as the game opens it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/png_file.h"

using namespace sevantik;

namespace {

int grab(Display* display, Window window, const std::string& out) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    const double sx = attributes.width / 320.0, sy = attributes.height / 200.0;
    IndexedImage picture;
    picture.width = 320;
    picture.height = 200;
    std::map<unsigned long, std::uint8_t> index;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const unsigned long pixel =
                XGetPixel(image, static_cast<int>((x + 0.5) * sx), static_cast<int>((y + 0.5) * sy));
            auto [it, added] = index.try_emplace(pixel, static_cast<std::uint8_t>(picture.palette.size()));
            if (added) {
                if (picture.palette.size() == 256) return 1;
                picture.palette.push_back(Rgb{static_cast<std::uint8_t>((pixel >> 16) & 0xFF),
                                              static_cast<std::uint8_t>((pixel >> 8) & 0xFF),
                                              static_cast<std::uint8_t>(pixel & 0xFF)});
            }
            picture.pixels.push_back(it->second);
        }
    }
    XDestroyImage(image);
    std::string error;
    if (!writePng(out, picture, error)) {
        std::fprintf(stderr, "x_tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

int compare(const std::string& a, const std::string& b) {
    RgbImage first, second;
    std::string error;
    if (!readPng(a, first, error) || !readPng(b, second, error)) {
        std::fprintf(stderr, "x_tool: %s\n", error.c_str());
        return 2;
    }
    if (first.width != second.width || first.height != second.height) {
        std::printf("sizes differ\n");
        return 1;
    }
    std::size_t differ = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) differ += first.pixels[i] != second.pixels[i] ? 1 : 0;
    std::printf("%zu\n", differ);
    return differ == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 3 && std::string(argv[1]) == "close")) {
        std::fprintf(stderr, "usage: x_tool grab WINDOW OUT.png | close WINDOW | compare A.png B.png\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "compare") return compare(argv[2], argv[3]);
    if (command != "grab" && command != "close") return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const int status = command == "grab" ? grab(display, window, argv[3]) : close(display, window);
    XCloseDisplay(display);
    return status;
}
