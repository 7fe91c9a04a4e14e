// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests need of the X server beyond xdotool:
//
//   x_tool grab WINDOW OUT.png    the window's picture as 320 x 200 logical
//                                 pixels, each read at its centre, wherever
//                                 the picture lies in the window
//   x_tool grab-sharp WINDOW OUT.png  the same for a window that scales sharply
//   x_tool blocks WINDOW ACROSS DOWN  whether every logical pixel is a block
//                                 of ACROSS x DOWN window pixels of one colour
//   x_tool close WINDOW           asks the window to close, as its close
//                                 button does (WM_DELETE_WINDOW)
//   x_tool compare A.png B.png    how many pixels of two pictures differ
//   x_tool icon WINDOW ICON.png   whether the window's icon (_NET_WM_ICON) is
//                                 the picture of ICON.png; prints the window's
//                                 name and class (WM_CLASS) first

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/png_file.h"
#include "platform/view_rect.h"

using namespace sevantik;

namespace {

int grab(Display* display, Window window, const std::string& out, bool sharp) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    // Sampled at the centre of each logical pixel of the picture, wherever it lies in the window.
    const ViewRect view = sharp ? shapeRect(attributes.width, attributes.height, false)
                                : viewRect(attributes.width, attributes.height, false);
    const double sx = view.w / 320.0, sy = view.h / 200.0;
    IndexedImage picture;
    picture.width = 320;
    picture.height = 200;
    std::map<unsigned long, std::uint8_t> index;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const unsigned long pixel =
                XGetPixel(image, view.x + static_cast<int>((x + 0.5) * sx), view.y + static_cast<int>((y + 0.5) * sy));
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

// Every logical pixel a block of `across` x `down` window pixels of one
// colour, the picture centred, black around it: no row or column of the
// picture drawn wider than another.
int blocks(Display* display, Window window, int across, int down) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return 2;
    const int w = 320 * across, h = 200 * down;
    const int x0 = (attributes.width - w) / 2, y0 = (attributes.height - h) / 2;
    if (x0 < 0 || y0 < 0) {
        std::printf("the window is %dx%d, smaller than %dx%d\n", attributes.width, attributes.height, w, h);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 2;
    long uneven = 0, stray = 0;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
            if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) {
                stray += pixel != 0;
                continue;
            }
            const int bx = x0 + (x - x0) / across * across, by = y0 + (y - y0) / down * down;
            uneven += pixel != (XGetPixel(image, bx, by) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    std::printf("%dx%d at (%d, %d) in %dx%d: %ld pixels off their block, %ld outside the picture not black\n", w, h,
                x0, y0, attributes.width, attributes.height, uneven, stray);
    return uneven == 0 && stray == 0 ? 0 : 1;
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

/// Prints the window's class and tells whether its icon is the PNG's picture.
int icon(Display* display, Window window, const std::string& png) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        std::printf("%s %s\n", hint.res_name, hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    RgbImage wanted;
    std::string error;
    if (!readPng(png, wanted, error)) {
        std::fprintf(stderr, "x_tool: %s\n", error.c_str());
        return 2;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, netWmIcon, 0, 1L << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        data == nullptr || format != 32 || count < 2) {
        if (data != nullptr) XFree(data);
        std::printf("no icon\n");
        return 1;
    }
    // Width, height, then the pixels as ARGB, each in a long.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    const auto width = static_cast<int>(values[0]), height = static_cast<int>(values[1]);
    bool same = width == wanted.width && height == wanted.height && count >= 2 + wanted.pixels.size();
    for (std::size_t i = 0; same && i < wanted.pixels.size(); ++i) {
        const unsigned long argb = values[2 + i];
        const Rgb rgb{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                      static_cast<std::uint8_t>(argb)};
        same = rgb == wanted.pixels[i];
    }
    std::printf("icon %d x %d%s\n", width, height, same ? "" : ", not the picture");
    XFree(data);
    return same ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const bool known = (argc == 4 && (command == "grab" || command == "grab-sharp" || command == "compare" ||
                                      command == "icon")) ||
                       (argc == 3 && command == "close") || (argc == 5 && command == "blocks");
    if (!known) {
        std::fprintf(stderr,
                     "usage: x_tool grab|grab-sharp WINDOW OUT.png | blocks WINDOW ACROSS DOWN | close WINDOW | "
                     "compare A.png B.png | icon WINDOW ICON.png\n");
        return 2;
    }
    if (command == "compare") return compare(argv[2], argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const Window window = std::strtoul(argv[2], nullptr, 0);
    int status = 2;
    if (command == "close") status = close(display, window);
    if (command == "grab" || command == "grab-sharp") status = grab(display, window, argv[3], command == "grab-sharp");
    if (command == "icon") status = icon(display, window, argv[3]);
    if (command == "blocks") status = blocks(display, window, std::atoi(argv[3]), std::atoi(argv[4]));
    XCloseDisplay(display);
    return status;
}
