/*
 * Starts a program in a forked child, its output sent to two fresh temporary files, then waits for
 * it and reads them back. Files hold any amount of output, so the child never stalls on a full
 * pipe while the parent is still waiting.
 */
#include "tests/process.h"
#include "tests/file_contents.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

ProcessResult run(const std::string& program, const std::vector<std::string>& args, const std::string& stdout_path,
                  const std::function<void()>& in_child) {
    char out_path[] = "/tmp/orvenit-test-out-XXXXXX";
    char err_path[] = "/tmp/orvenit-test-err-XXXXXX";
    const int out_fd = mkstemp(out_path);
    const int err_fd = mkstemp(err_path);
    ProcessResult v;
    const pid_t pid = fork();
    if (pid == 0) {
        const int target = stdout_path.empty() ? out_fd : open(stdout_path.c_str(), O_WRONLY);
        if (target < 0) _exit(126);
        // Redirected before in_child runs, so what in_child prints to descriptors 1 and 2 is
        // captured too.
        dup2(target, 1);
        dup2(err_fd, 2);
        if (in_child) in_child();
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed; _exit leaves the parent's copied stdio buffers unflushed.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by signal 9 gives 137, as in a shell.
    v.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(out_fd);
    close(err_fd);
    v.out = read_back(out_path);
    v.err = read_back(err_path);
    std::remove(out_path);
    std::remove(err_path);
    return v;
}
