// pendra_startup_timer: wall time of whole processes, from the spawn to the
// exit, as medians of repeated runs. The commands run in turns, one round
// after another, so that a machine growing busier slows them all alike; a
// first round warms the file cache and is not counted.
//
//   pendra_startup_timer RUNS --run LABEL PROGRAM [ARG...] [--run LABEL PROGRAM [ARG...]]...
//
// Prints one line per command: the label, the median and the fastest run in
// milliseconds. A command that exits other than 0 stops the timing (exit 1).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::string label;
    std::vector<std::string> argv;
    std::vector<double> millis;
};

bool parse(int argc, char** argv, int& runs, std::vector<Command>& commands)
{
    if (argc < 5)
        return false;
    runs = std::atoi(argv[1]);
    if (runs < 1)
        return false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--run") == 0) {
            if (i + 2 >= argc)
                return false;
            commands.push_back(Command{argv[i + 1], {}, {}});
            ++i;
        } else if (!commands.empty()) {
            commands.back().argv.push_back(argv[i]);
        } else {
            return false;
        }
    }
    for (const auto& c : commands)
        if (c.argv.empty())
            return false;
    return !commands.empty();
}

// Milliseconds from the spawn to the exit; negative when it failed.
double timeOnce(const Command& c)
{
    std::vector<char*> args;
    for (const auto& a : c.argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid)
        return -1.0;
    auto stop = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 0;
    std::vector<Command> commands;
    if (!parse(argc, argv, runs, commands)) {
        std::fprintf(stderr, "usage: pendra_startup_timer RUNS --run LABEL PROGRAM [ARG...]...\n");
        return 2;
    }
    for (int round = 0; round <= runs; ++round)
        for (auto& c : commands) {
            double ms = timeOnce(c);
            if (ms < 0) {
                std::fprintf(stderr, "pendra_startup_timer: %s failed (%s)\n", c.label.c_str(), c.argv[0].c_str());
                return 1;
            }
            if (round > 0)
                c.millis.push_back(ms);
        }
    for (const auto& c : commands)
        std::printf("%s %.2f %.2f\n", c.label.c_str(), median(c.millis),
                    *std::min_element(c.millis.begin(), c.millis.end()));
    return 0;
}
