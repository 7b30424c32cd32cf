// Start-up benchmark: runs each program given on the command line several times, alternating,
// on the X display in $DISPLAY (a private Xvfb), and reports the median time from process start
// to the mapping of its window and the median resident memory once it has settled.
//   startup-bench [--runs N] PROGRAM [PROGRAM...]
#include <xcb/xcb.h>

#include <algorithm>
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
    double milliseconds;
    long kib;
};

bool runOnce(xcb_connection_t *connection, xcb_window_t root, const char *program, Sample &sample)
{
    // Drain what earlier runs left.
    while (xcb_generic_event_t *old = xcb_poll_for_event(connection))
        std::free(old);

    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::perror(program);
        return false;
    }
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
    sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    sample.kib = residentKiB(pid);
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
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Sample s{};
            if (!runOnce(connection, root, programs[p], s))
                return 1;
            samples[p].push_back(s);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> times;
        std::vector<long> memory;
        for (const Sample &s : samples[p]) {
            times.push_back(s.milliseconds);
            memory.push_back(s.kib);
        }
        std::printf("%-40s start-to-map median %7.1f ms (min %.1f, max %.1f), VmRSS median %ld KiB, %d runs\n",
                    programs[p], median(times), *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), median(memory), runs);
    }
    xcb_disconnect(connection);
    return 0;
}
