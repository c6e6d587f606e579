#include "system/file_head.h"

#include <algorithm>

namespace platform {

FileHead read_file_head(OpenedFile& file, std::size_t limit) {
    FileHead head;
    if (!file.error().empty() || !file.rewind()) {
        head.error = file.error();
        return head;
    }
    // One byte more than the limit tells whether the file goes on; no more
    // than the file held when it was opened is made room for.
    const std::size_t room = std::size_t(std::min<std::uint64_t>(file.size(), limit) + 1);
    head.bytes.resize(room);
    std::size_t got = file.read(head.bytes.data(), room);
    if (!file.error().empty()) {
        head.bytes.clear();
        head.error = file.error();
        return head;
    }
    // A file that grew since it was opened goes on beyond its first size.
    if (got == room && room <= limit) {
        head.bytes.resize(limit + 1);
        got += file.read(head.bytes.data() + room, limit + 1 - room);
        if (!file.error().empty()) {
            head.bytes.clear();
            head.error = file.error();
            return head;
        }
    }
    head.bytes.resize(got);
    head.whole = got <= limit;
    if (!head.whole) head.bytes.resize(limit);
    return head;
}

FileHead read_file_head(const std::string& path, std::size_t limit) {
    OpenedFile file(path);
    return read_file_head(file, limit);
}

}  // namespace platform
