// What the end-to-end tests need of the X server beyond xdotool: asking a
// window to close as its close button would (WM_DELETE_WINDOW, which no
// window manager sends for us here), a screenshot of one window (0: the
// screen), what the clipboard holds in one format, a text put on the
// clipboard as a spreadsheet puts its cells, and where the frame that the
// window manager drew around a window lies.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int requestClose(Window window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("x11_tool: cannot open the display\n", stderr);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}

// Prints the frame's left, top, width and height on the screen: the window's
// client area grown by the extents that the window manager announces.
int printFrame(Window window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("x11_tool: cannot open the display\n", stderr);
        return 1;
    }
    long extents[4] = {}; // left, right, top, bottom
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        data) {
        if (format == 32 && count == 4)
            std::memcpy(extents, data, sizeof extents);
        XFree(data);
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::printf("%ld %ld %ld %ld\n", x - extents[0], y - extents[2],
                attributes.width + extents[0] + extents[1],
                attributes.height + extents[2] + extents[3]);
    XCloseDisplay(display);
    return 0;
}

int grab(int argc, char* argv[], WId window, const char* file) {
    QGuiApplication app(argc, argv);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(file), "PNG")) {
        std::fprintf(stderr, "x11_tool: cannot save a screenshot to %s\n", file);
        return 1;
    }
    return 0;
}

int paste(int argc, char* argv[], const char* format) {
    QGuiApplication app(argc, argv);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(format))) {
        std::fprintf(stderr, "x11_tool: the clipboard holds no %s\n", format);
        return 1;
    }
    const QByteArray bytes = data->data(QString::fromLatin1(format));
    std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}

// Owns the clipboard with the text until another program takes it over, as
// the program a user copied from does; run it in the background.
int copy(int argc, char* argv[], const char* text) {
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(text));
    QObject::connect(clipboard, &QClipboard::changed, &app,
                     [clipboard, &app](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
                             app.quit();
                     });
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc >= 3 && std::strcmp(argv[1], "close") == 0)
        return requestClose(std::strtoul(argv[2], nullptr, 0));
    if (argc >= 4 && std::strcmp(argv[1], "grab") == 0)
        return grab(argc, argv, std::strtoul(argv[2], nullptr, 0), argv[3]);
    if (argc >= 3 && std::strcmp(argv[1], "paste") == 0)
        return paste(argc, argv, argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "copy") == 0)
        return copy(argc, argv, argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "frame") == 0)
        return printFrame(std::strtoul(argv[2], nullptr, 0));
    std::fputs("usage: x11_tool close WINDOW | x11_tool grab WINDOW FILE.png | "
               "x11_tool paste MIME | x11_tool copy TEXT | x11_tool frame WINDOW\n",
               stderr);
    return 2;
}
