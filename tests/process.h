#pragma once
// Runs a program and collects its exit status and output.
#include <functional>
#include <string>
#include <vector>

struct ProcessResult {
    int code = -1;
    std::string out;
    std::string err;
};

// With stdout_path, standard output goes to that file (a device, say) and out
// stays empty. in_child runs in the new process just before the program
// starts (to limit its memory, say).
ProcessResult run(const std::string& program, const std::vector<std::string>& args, const std::string& stdout_path = "",
                  const std::function<void()>& in_child = {});
