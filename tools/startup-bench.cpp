// Start-up benchmark: runs each program given on the command line several times, alternating,
// on the X display in $DISPLAY (a private Xvfb), and reports medians of
//  - the time from process start to the end of its first paint: the program is started with
//    JC_EXIT_AFTER_FIRST_PAINT set, ends right after painting, and the time to its exit is taken,
//    with its peak resident memory;
//  - the time from process start to the mapping of its window, and its resident memory once it
//    has settled, in a second run left to live.
// The pointer is parked in the screen's corner first, so that no window starts under it.
//   startup-bench [--runs N] PROGRAM [PROGRAM...]
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

struct Sample {
    double paintMilliseconds;
    double peakKiB;
    double mapMilliseconds;
    double settledKiB;
};

pid_t spawnQuietly(const char *program, char **environment)
{
    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, environment);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        errno = spawned;
        std::perror(program);
        return -1;
    }
    return pid;
}

void parkPointer(xcb_connection_t *connection, const xcb_screen_t *screen)
{
    xcb_warp_pointer(connection, XCB_NONE, screen->root, 0, 0, 0, 0, int16_t(screen->width_in_pixels - 1),
                     int16_t(screen->height_in_pixels - 1));
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Start to the end of the first paint, and the peak memory until then.
bool runToFirstPaint(const char *program, char **environment, Sample &sample)
{
    const auto start = Clock::now();
    const pid_t pid = spawnQuietly(program, environment);
    if (pid < 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    sample.paintMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.peakKiB = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly after its first paint\n", program);
        return false;
    }
    return true;
}

// Start to the mapping of the window, and the memory once it has settled.
bool runToMap(xcb_connection_t *connection, xcb_window_t root, const char *program, Sample &sample)
{
    // Drain what earlier runs left.
    while (xcb_generic_event_t *old = xcb_poll_for_event(connection))
        std::free(old);
    const auto start = Clock::now();
    const pid_t pid = spawnQuietly(program, environ);
    if (pid < 0)
        return false;
    bool mapped = false;
    while (!mapped) {
        xcb_generic_event_t *event = xcb_wait_for_event(connection);
        if (!event)
            break;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            mapped = map->event == root && !map->override_redirect;
        }
        std::free(event);
    }
    sample.mapMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    sample.settledKiB = residentKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return mapped;
}

template <class T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 11;
    std::vector<const char *> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            programs.push_back(argv[i]);
    }
    if (programs.empty() || runs < 1) {
        std::fprintf(stderr, "usage: startup-bench [--runs N] PROGRAM [PROGRAM...]\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display in $DISPLAY\n");
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t root = screen->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<char *> paintEnvironment;
    for (char **variable = environ; *variable; ++variable)
        paintEnvironment.push_back(*variable);
    static char exitAfterPaint[] = "JC_EXIT_AFTER_FIRST_PAINT=1";
    paintEnvironment.push_back(exitAfterPaint);
    paintEnvironment.push_back(nullptr);

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Sample s{};
            parkPointer(connection, screen);
            if (!runToFirstPaint(programs[p], paintEnvironment.data(), s))
                return 1;
            parkPointer(connection, screen);
            if (!runToMap(connection, root, programs[p], s))
                return 1;
            samples[p].push_back(s);
        }
    }
    // Times to a tenth of a millisecond, memory in whole KiB.
    const auto report = [runs](const char *what, const char *unit, int decimals, double Sample::*field,
                               const std::vector<Sample> &all) {
        std::vector<double> values;
        for (const Sample &s : all)
            values.push_back(s.*field);
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        std::printf("  %-22s median %8.*f %s (min %.*f, max %.*f), %d runs\n", what, decimals, median(values), unit,
                    decimals, *low, decimals, *high, runs);
    };
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("%s\n", programs[p]);
        report("start to first paint", "ms ", 1, &Sample::paintMilliseconds, samples[p]);
        report("start to map", "ms ", 1, &Sample::mapMilliseconds, samples[p]);
        report("peak RSS to paint", "KiB", 0, &Sample::peakKiB, samples[p]);
        report("settled VmRSS", "KiB", 0, &Sample::settledKiB, samples[p]);
    }
    xcb_disconnect(connection);
    return 0;
}
