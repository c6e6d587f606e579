// SafeFile where the system's writer takes whole files only (Windows, so
// far): the pieces are gathered in memory and written whole at commit, with
// the same promise, though not in flat memory.
#include <vector>

#include "system/safe_file.h"

namespace platform {

struct SafeFile::State {
    std::string path;
    std::vector<unsigned char> bytes;
    bool committed = false;
};

SafeFile::SafeFile() = default;
SafeFile::~SafeFile() = default;

WriteError SafeFile::open(const std::string& path, Temporary) {
    state_ = std::make_unique<State>();
    state_->path = path;
    return {};
}

WriteError SafeFile::write(std::span<const unsigned char> bytes) {
    if (!state_ || state_->committed) return "the file is not open";
    state_->bytes.insert(state_->bytes.end(), bytes.begin(), bytes.end());
    return {};
}

WriteError SafeFile::commit() {
    if (!state_ || state_->committed) return "the file is not open";
    state_->committed = true;
    return write_file_safely(state_->path, state_->bytes);
}

}  // namespace platform
