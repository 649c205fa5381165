#include "platform/app/link_opener.h"

#include "platform/core/log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace patrol {

// Runs `program url` with no shell in between: the link reaches the opener
// as one argument whatever characters it holds. The child gets no standard
// input, writes its output to our standard error (the driver's standard
// output carries nothing but answers), inherits no other descriptor, and runs
// in its own session so that stopping the game does not stop the browser.
void OpenLink(const std::string& program, const std::string& url, std::function<void()> failed)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Write("OpenURL: could not start " + program + ": " + std::strerror(error));
        failed();
        return;
    }
    try {
        std::thread([pid, program, url, failed] {
            int status = 0;
            while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
            }
            // The opener says how it went: anything but a clean 0 means the
            // link did not open (no browser, no handler for the scheme).
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
            Log::Write("OpenURL: " + program + " could not open " + url + " (" +
                       (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                          : std::string("ended by a signal")) +
                       ")");
            failed();
        }).detach();
    } catch (const std::system_error& e) {
        Log::Write("OpenURL: cannot wait for " + program + " (" + e.what() +
                   "); it stays a zombie until the game ends");
    }
}

} // namespace patrol
