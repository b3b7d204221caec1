// Input-to-screen latency of a running program on an X display: sends input
// through the XTEST extension, as a user's device would, and watches the
// program's top-level window with the DAMAGE extension, which reports every
// drawing the X server carries out in it. The latency of an action is the
// time from sending its input to the last change of the window's pixels
// before they stay quiet.
//
//   dravik_latency WINDOW-NAME [LEFT-OF] < SCRIPT
//
// With LEFT-OF, only changes that begin left of that window x count: the
// editor's live preview redraws its pane a moment after each change, which
// is not the action's answer on the canvas.
//
// The script has one command a line (coordinates relative to the window):
//   move X Y                 pointer motion, then wait until quiet
//   press | release          left button (no wait)
//   keydown KEY | keyup KEY  a key by its X name (Control_L, Right, z)
//   quiet                    wait until the window has been quiet a while
//   click NAME X Y           measure a left click (press and release) at X Y
//   up NAME                  measure a left button release where the pointer is
//   key NAME KEY             measure a key press (and its release)
//   wheel NAME down|up       measure one wheel notch
// Every measured line prints "NAME <milliseconds>".

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 250;      // no change for this long: the screen is settled
constexpr int kTimeoutMs = 20000;  // an action that changes nothing gives up here

Display* g_display = nullptr;
Window g_window = 0;
int g_damageEvent = 0;
int g_countedLeftOf = std::numeric_limits<int>::max();

double MsSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::optional<Window> FindWindow(Window root, const std::string& name)
{
    char* title = nullptr;
    if (XFetchName(g_display, root, &title) && title) {
        const bool match = std::strstr(title, name.c_str()) != nullptr;
        XFree(title);
        if (match)
            return root;
    }
    Window parent = 0, rootReturn = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(g_display, root, &rootReturn, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindWindow(children[i], name);
    if (children)
        XFree(children);
    return found;
}

// Takes the damage events that have arrived; true when there was any.
bool DrainDamage()
{
    bool any = false;
    while (XPending(g_display)) {
        XEvent event;
        XNextEvent(g_display, &event);
        if (event.type == g_damageEvent + XDamageNotify
            && reinterpret_cast<const XDamageNotifyEvent&>(event).area.x < g_countedLeftOf)
            any = true;
    }
    return any;
}

// Waits for damage events until none came for a while; returns the time of
// the last one after start, or nothing when none came. With awaitChange,
// the wait for the first change is as long as the timeout, and the quiet
// time that ends the wait is at least as long as that first change took (a
// slow program can draw one action in bursts).
std::optional<double> WaitUntilQuiet(Clock::time_point start, bool awaitChange = false)
{
    std::optional<double> last;
    Clock::time_point lastChange = Clock::now();
    double quiet = kQuietMs;
    const int fd = ConnectionNumber(g_display);
    while ((MsSince(lastChange) < quiet || (awaitChange && !last)) && MsSince(start) < kTimeoutMs) {
        if (DrainDamage()) {
            if (!last)
                quiet = std::max<double>(kQuietMs, MsSince(start));
            last = MsSince(start);
            lastChange = Clock::now();
            continue;
        }
        pollfd p { fd, POLLIN, 0 };
        poll(&p, 1, 5);
    }
    return last;
}

void Flush()
{
    XFlush(g_display);
}

void MovePointer(int x, int y)
{
    Window child = 0;
    int rx = 0, ry = 0;
    XTranslateCoordinates(g_display, g_window, DefaultRootWindow(g_display), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(g_display, -1, rx, ry, CurrentTime);
    Flush();
}

void Button(unsigned button, bool down)
{
    XTestFakeButtonEvent(g_display, button, down ? True : False, CurrentTime);
    Flush();
}

bool Key(const std::string& name, bool down)
{
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol)
        return false;
    XTestFakeKeyEvent(g_display, XKeysymToKeycode(g_display, sym), down ? True : False, CurrentTime);
    Flush();
    return true;
}

void Report(const std::string& name, Clock::time_point start)
{
    const std::optional<double> ms = WaitUntilQuiet(start, true);
    if (ms)
        std::printf("%s %.1f\n", name.c_str(), *ms);
    else
        std::printf("%s no-change\n", name.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: dravik_latency WINDOW-NAME [LEFT-OF] < SCRIPT\n";
        return 2;
    }
    if (argc == 3)
        g_countedLeftOf = std::atoi(argv[2]);
    g_display = XOpenDisplay(nullptr);
    if (!g_display) {
        std::cerr << "dravik_latency: cannot open the display\n";
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(g_display, &g_damageEvent, &errorBase)
        || !XTestQueryExtension(g_display, &eventBase, &errorBase, &major, &minor)) {
        std::cerr << "dravik_latency: the display lacks DAMAGE or XTEST\n";
        return 1;
    }
    const std::optional<Window> window = FindWindow(DefaultRootWindow(g_display), argv[1]);
    if (!window) {
        std::cerr << "dravik_latency: no window named " << argv[1] << "\n";
        return 1;
    }
    g_window = *window;
    XDamageCreate(g_display, g_window, XDamageReportRawRectangles);
    Flush();
    WaitUntilQuiet(Clock::now());

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command, name, arg;
        in >> command;
        if (command.empty() || command[0] == '#')
            continue;
        if (command == "move") {
            int x = 0, y = 0;
            in >> x >> y;
            MovePointer(x, y);
            WaitUntilQuiet(Clock::now());
        } else if (command == "press" || command == "release") {
            Button(1, command == "press");
        } else if (command == "keydown" || command == "keyup") {
            in >> arg;
            if (!Key(arg, command == "keydown"))
                std::cerr << "dravik_latency: unknown key " << arg << "\n";
        } else if (command == "quiet") {
            WaitUntilQuiet(Clock::now());
        } else if (command == "click") {
            int x = 0, y = 0;
            in >> name >> x >> y;
            MovePointer(x, y);
            WaitUntilQuiet(Clock::now());
            const Clock::time_point start = Clock::now();
            Button(1, true);
            Button(1, false);
            Report(name, start);
        } else if (command == "up") {
            in >> name;
            WaitUntilQuiet(Clock::now());
            const Clock::time_point start = Clock::now();
            Button(1, false);
            Report(name, start);
        } else if (command == "key") {
            in >> name >> arg;
            WaitUntilQuiet(Clock::now());
            const Clock::time_point start = Clock::now();
            Key(arg, true);
            Key(arg, false);
            Report(name, start);
        } else if (command == "wheel") {
            in >> name >> arg;
            WaitUntilQuiet(Clock::now());
            const unsigned button = arg == "up" ? 4 : 5;
            const Clock::time_point start = Clock::now();
            Button(button, true);
            Button(button, false);
            Report(name, start);
        } else {
            std::cerr << "dravik_latency: unknown command " << command << "\n";
        }
    }
    XCloseDisplay(g_display);
    return 0;
}
