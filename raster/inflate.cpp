#include "raster/inflate.h"

#include <zlib.h>

namespace platform {

Inflated inflate_bounded(std::span<const unsigned char> stream, std::size_t most) {
    Inflated out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        out.outcome = Inflated::Outcome::damaged;
        out.reason = "zlib cannot start";
        return out;
    }
    // One byte more than the cap tells a text that is too long; the input is
    // a chunk, bounded by its reader, and given at once.
    out.bytes.resize(most + 1);
    z.next_in = const_cast<unsigned char*>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<unsigned char*>(out.bytes.data());
    z.avail_out = uInt(out.bytes.size());
    const int status = inflate(&z, Z_FINISH);
    const std::size_t made = out.bytes.size() - z.avail_out;
    if (status == Z_STREAM_END && z.avail_in == 0) {
        out.outcome = Inflated::Outcome::done;
        out.bytes.resize(made);
    } else if (made > most) {
        out.outcome = Inflated::Outcome::too_long;
        out.bytes.clear();
    } else {
        out.outcome = Inflated::Outcome::damaged;
        out.bytes.clear();
        if (status == Z_STREAM_END) out.reason = "data after the end of the stream";
        else if (status == Z_DATA_ERROR && z.msg) out.reason = z.msg;
        else if (status == Z_BUF_ERROR || status == Z_OK) out.reason = "the stream ends early";
        else out.reason = "zlib cannot inflate it";
    }
    inflateEnd(&z);
    return out;
}

}  // namespace platform
