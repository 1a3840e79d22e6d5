#include "tests/support/Sandbox.h"

#include <csignal>
#include <cstdlib>

#include <sys/stat.h>

// No test may touch the user's own settings, trash or display, or depend on their locale or time zone.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    std::signal(SIGXFSZ, SIG_IGN);
    umask(022);

    const TTempDirectory home;
    setenv("HOME", home.Path.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.Path.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CURRENT_DESKTOP",
                             "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR"})
        unsetenv(name);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    return RUN_ALL_TESTS();
}
