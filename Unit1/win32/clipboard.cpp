/*
 * Puts a picture on the clipboard in three formats at once and reads text back from it. Both
 * public functions hold the clipboard through an OpenClipboard object, so it is closed on each way
 * out, an exception's included. Copying builds the DIB and the UTF-16 text before opening, then
 * hands each format over as its own block of movable memory. Such a block belongs to the system
 * once it is accepted, and has to be freed here when it is refused.
 */
#include "Unit1/win32/clipboard.h"

#include <cstring>
#include <stdexcept>

#include "Unit1/form/language.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;
using platform::utf8;

namespace {

// Opens the clipboard for the life of the object.
class OpenClipboard {
public:
    explicit OpenClipboard(HWND owner) {
        // Another program may hold it for a moment.
        for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
            open_ = ::OpenClipboard(owner);
            // Ten failed tries hold the calling thread for about 200 ms; the object then tests
            // false.
            if (!open_) ::Sleep(20);
        }
    }
    ~OpenClipboard() {
        if (open_) ::CloseClipboard();
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

// Movable memory holding bytes, as the clipboard takes it.
HGLOBAL global_copy(const void* data, std::size_t size) {
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) throw std::runtime_error("not enough memory for the clipboard");
    std::memcpy(::GlobalLock(memory), data, size);
    ::GlobalUnlock(memory);
    return memory;
}

// A bottom-up 24-bit DIB, the form every program reads.
std::string dib(const platform::Bitmap& bitmap) {
    // A DIB row is padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16; 4 pixels take 12 and stay at 12.
    const int stride = (bitmap.width() * 3 + 3) & ~3;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = bitmap.width();
    header.biHeight = bitmap.height();
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(stride * bitmap.height());
    std::string bytes(sizeof header + header.biSizeImage, '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    for (int y = 0; y < bitmap.height(); ++y) {
        // With a positive biHeight the bottom row comes first: in a bitmap 3 high, y = 0 lands two
        // strides after the header.
        char* row = bytes.data() + sizeof header + std::size_t(stride) * std::size_t(bitmap.height() - 1 - y);
        for (int x = 0; x < bitmap.width(); ++x) {
            const platform::Color c = bitmap.pixel(x, y);
            // A DIB pixel is stored blue, green, red, so the colour's low byte is its blue.
            row[3 * x] = char(c & 0xFF);
            row[3 * x + 1] = char((c >> 8) & 0xFF);
            row[3 * x + 2] = char((c >> 16) & 0xFF);
        }
    }
    return bytes;
}

}  // namespace

void copy_to_clipboard(HWND owner, const platform::Bitmap& bitmap, std::span<const unsigned char> png,
                       const std::string& text) {
    const std::string picture = dib(bitmap);
    const std::wstring wide = utf16(text);
    const OpenClipboard clipboard(owner);
    // Emptying also makes owner the clipboard's owner, and must come before the first
    // SetClipboardData.
    if (!clipboard || !::EmptyClipboard()) throw std::runtime_error(form::text(form::Text::clipboard_unavailable));
    const HGLOBAL picture_memory = global_copy(picture.data(), picture.size());
    if (!::SetClipboardData(CF_DIB, picture_memory)) ::GlobalFree(picture_memory);
    // Registered by name: the name other programs read a PNG under.
    if (const UINT png_format = ::RegisterClipboardFormatW(L"PNG")) {
        const HGLOBAL png_memory = global_copy(png.data(), png.size());
        if (!::SetClipboardData(png_format, png_memory)) ::GlobalFree(png_memory);
    }
    // One character more for the terminator CF_UNICODETEXT needs: three letters take 8 bytes.
    const HGLOBAL text_memory = global_copy(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    if (!::SetClipboardData(CF_UNICODETEXT, text_memory)) ::GlobalFree(text_memory);
}

std::string clipboard_text(HWND owner) {
    const OpenClipboard clipboard(owner);
    if (!clipboard) return {};
    // The handle stays the clipboard's: it is not freed here, and the text must be copied out
    // before the clipboard closes.
    const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const auto* text = static_cast<const wchar_t*>(::GlobalLock(data));
    if (!text) return {};
    // The memory may end without a terminator; never read past it.
    const std::size_t capacity = ::GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && text[length]) ++length;
    const std::string result = utf8(std::wstring_view(text, length));
    ::GlobalUnlock(data);
    return result;
}

}  // namespace win32
