// Reads one pixel of the X screen, or waits until a pixel has or leaves a
// colour. The real-desktop test polls with it: a read costs well under a
// millisecond, where a screenshot costs a hundred, so the test sees changes
// that last only a moment (a result hidden during a short mix).
//
//   screen-pixel X Y                       prints the colour as #RRGGBB
//   screen-pixel X Y is|isnt COLOUR MS     waits up to MS milliseconds;
//                                          exit status 0 once it holds
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// The colour at x, y of the root window, or an empty text when it cannot be read.
std::string colourAt(xcb_connection_t* connection, xcb_window_t root, int x, int y)
{
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 1, 1, ~0u);
    const std::unique_ptr<xcb_get_image_reply_t, FreeDeleter> reply(
        xcb_get_image_reply(connection, cookie, nullptr));
    if (!reply || xcb_get_image_data_length(reply.get()) < 3)
        return {};
    // A 24-bit screen keeps blue, green, red in the low bytes of each pixel.
    const std::uint8_t* bgr = xcb_get_image_data(reply.get());
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr[2], bgr[1], bgr[0]);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: screen-pixel X Y [is|isnt COLOUR MILLISECONDS]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "screen-pixel: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    if (argc == 3) {
        std::printf("%s\n", colourAt(connection, root, x, y).c_str());
        return 0;
    }
    const bool wanted = std::strcmp(argv[3], "is") == 0;
    const std::string colour = argv[4];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[5]));
    for (;;) {
        const std::string seen = colourAt(connection, root, x, y);
        if (!seen.empty() && (seen == colour) == wanted)
            return 0;
        if (std::chrono::steady_clock::now() > deadline)
            return 1;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}
