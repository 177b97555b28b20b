// DOS text streams over the host's byte files.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/dos.h"

namespace dos {

namespace {

// Buffers text between callers and byte targets, converting between DOS line ends and plain line
// feeds where translation is on. A TextFile reads and writes either a ByteFile it owns or one of
// the two standard streams, which target() looks up. Written text gathers in write_buffer_ until
// flush() passes it on, and a failed write sets failed_, which later calls keep returning as
// false. A replacement takes the old file's place only through close(); destruction or close_all()
// abandons it. Objects register in open_files() so that close_all() can finish them, the standard
// streams last.
constexpr char ctrl_z = 26;
constexpr std::size_t chunk_size = 4096;

// A static inside a function is built on first use, so a TextFile made during another file's
// static initialisation still finds the list ready.
std::vector<TextFile*>& open_files() {
    static std::vector<TextFile*> files;
    return files;
}

// A standard stream seen as a file of its own; closing it leaves the stream
// to the services that own it.
class BorrowedStream : public ByteFile {
public:
    explicit BorrowedStream(StandardStream which) : which_(which) {}
    // The stream is looked up at each call, so nothing here holds a pointer into the services.
    long read(char* buffer, std::size_t size) override { return services().standard(which_).read(buffer, size); }
    bool write(const char* data, std::size_t size) override { return services().standard(which_).write(data, size); }
    // A standard stream cannot go back, so TextFile::rewind() fails on it and keeps its buffered
    // text.
    bool rewind() override { return false; }
    bool close() override { return true; }

private:
    StandardStream which_;
};

}  // namespace

TextFile::TextFile(std::unique_ptr<ByteFile> file, bool translate) : file_(std::move(file)), translate_(translate) {
    open_files().push_back(this);
}

TextFile::~TextFile() {
    // Must come before file_ is destroyed, because closing writes the remaining text through it.
    close_or_abandon();
    auto& files = open_files();
    files.erase(std::remove(files.begin(), files.end(), this), files.end());
}

std::unique_ptr<TextFile> TextFile::open(const std::string& dos_name, OpenMode mode) {
    auto host = host_path(dos_name);
    if (!host) return nullptr;
    HostError error = HostError::none;
    auto file = services().open(*host, mode, error);
    if (!file) {
        report_host_error(error);
        return nullptr;
    }
    return std::unique_ptr<TextFile>(new TextFile(std::move(file), true));
}

// Unlike open(), this reports nothing itself: the cause goes back in error and the caller decides
// what to say.
std::unique_ptr<TextFile> TextFile::open_host(const std::string& host_path, OpenMode mode, HostError& error) {
    error = HostError::none;
    auto file = services().open(host_path, mode, error);
    if (!file) return nullptr;
    return std::unique_ptr<TextFile>(new TextFile(std::move(file), true));
}

std::unique_ptr<TextFile> TextFile::open_standard_input() {
    return std::unique_ptr<TextFile>(new TextFile(std::make_unique<BorrowedStream>(StandardStream::input), true));
}

std::unique_ptr<TextFile> TextFile::open_host_replacement(const std::string& host_path, HostError& error,
                                                         bool dos_text) {
    error = HostError::none;
    auto replacement = services().replace(host_path, error);
    if (!replacement) {
        report_host_error(error);
        return nullptr;
    }
    // file_ takes ownership of the object; replacement_ is a second, non-owning pointer to it,
    // used for commit() and abandon(). It being set is what sends close() and close_or_abandon()
    // down the replacement path.
    Replacement* raw = replacement.get();
    std::unique_ptr<TextFile> text(new TextFile(std::move(replacement), dos_text));
    text->replacement_ = raw;
    text->replaces_existing_ = raw->replaces_existing();
    return text;
}

std::unique_ptr<TextFile> TextFile::open_replacement(const std::string& dos_name, HostError& error) {
    auto host = host_path(dos_name);
    if (!host) {
        // A name with no host path counts as not found, and no message is given here; a failure in
        // the services is both reported and returned.
        error = HostError::not_found;
        return nullptr;
    }
    return open_host_replacement(*host, error);
}

std::unique_ptr<TextFile> TextFile::open_replacement(const std::string& dos_name) {
    HostError ignored;
    return open_replacement(dos_name, ignored);
}

// Made on first use and never deleted, so it can still be written while other static objects are
// destroyed. It has no file_, so code must test is_standard_ before touching file_. Text goes out
// untranslated.
TextFile& TextFile::standard_output() {
    static TextFile* stream = [] {
        auto* s = new TextFile(nullptr, false);
        s->is_standard_ = true;
        s->standard_ = StandardStream::output;
        return s;
    }();
    return *stream;
}

TextFile& TextFile::standard_error() {
    static TextFile* stream = [] {
        auto* s = new TextFile(nullptr, false);
        s->is_standard_ = true;
        s->standard_ = StandardStream::error;
        return s;
    }();
    return *stream;
}

HostError TextFile::failure() const {
    return is_standard_ ? services().standard(standard_).failure() : file_->failure();
}

ByteFile& TextFile::target() { return is_standard_ ? services().standard(standard_) : *file_; }

// Replaces the whole read buffer, so call it only when everything in it has been consumed. Both
// end of file and a read error give false; only the error sets failed_.
bool TextFile::fill() {
    char chunk[chunk_size];
    long count = target().read(chunk, sizeof chunk);
    if (count < 0) failed_ = true;
    if (count <= 0) return false;
    read_buffer_.assign(chunk, static_cast<std::size_t>(count));
    read_position_ = 0;
    return true;
}

// Returns one line with its line feed, or the part that fits: with size 80, at most 79 characters,
// and the next call goes on from there. False means nothing was read. With translation, "ab\r\ncd"
// followed by Ctrl-Z gives "ab\n", then "cd", then false.
bool TextFile::read_line(char* buffer, int size) {
    if (size < 2 || !open_) return false;
    int length = 0;
    bool line_ended = false;
    while (length < size - 1 && !at_end_ && !line_ended) {
        if (read_position_ >= read_buffer_.size() && !fill()) {
            at_end_ = true;
            break;
        }
        // A piece of the chunk read, no longer than the room left: up to the
        // line feed, or up to Ctrl-Z, which ends the file.
        const char* piece = read_buffer_.data() + read_position_;
        std::size_t count = std::min(read_buffer_.size() - read_position_, static_cast<std::size_t>(size - 1 - length));
        if (const void* line_feed = std::memchr(piece, '\n', count)) {
            count = static_cast<std::size_t>(static_cast<const char*>(line_feed) - piece) + 1;
            line_ended = true;
        }
        std::size_t position = read_position_ + count;
        if (const void* end = translate_ ? std::memchr(piece, ctrl_z, count) : nullptr) {
            count = static_cast<std::size_t>(static_cast<const char*>(end) - piece);
            // Steps past the Ctrl-Z. A line feed found earlier lies after it and no longer counts,
            // and at_end_ stops further reading until rewind().
            position = read_position_ + count + 1;
            line_ended = false;
            at_end_ = true;
        }
        // Carriage returns are dropped from a file's lines.
        for (const char* rest = piece; count > 0;) {
            // Copies the runs between carriage returns. Dropped ones take no room in the buffer,
            // so the outer loop may fetch another piece to fill it.
            const void* found = translate_ ? std::memchr(rest, '\r', count) : nullptr;
            std::size_t run = found ? static_cast<std::size_t>(static_cast<const char*>(found) - rest) : count;
            std::memcpy(buffer + length, rest, run);
            length += static_cast<int>(run);
            std::size_t skipped = run + (found ? 1 : 0);
            rest += skipped;
            count -= skipped;
        }
        read_position_ = position;
    }
    buffer[length] = '\0';
    return length > 0;
}

bool TextFile::rewind() {
    if (!open_ || is_standard_ || !file_->rewind()) return false;
    read_buffer_.clear();
    read_position_ = 0;
    at_end_ = false;
    return true;
}

// Translation turns "a\nb" into "a\r\nb". Files go out once 4096 bytes have gathered, standard
// output at once on a terminal, and standard error at every call.
bool TextFile::put(const char* data, std::size_t size) {
    if (!open_) return false;
    if (!translate_) {
        write_buffer_.append(data, size);
    } else {
        // Each line feed gets its carriage return; the text between, as it is.
        const char* end = data + size;
        while (data < end) {
            const char* line_feed = static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data)));
            const char* stop = line_feed ? line_feed : end;
            write_buffer_.append(data, static_cast<std::size_t>(stop - data));
            if (!line_feed) break;
            write_buffer_.append("\r\n", 2);
            data = line_feed + 1;
        }
    }
    if (is_standard_) {
        // Held text for a terminal stays in the buffer, however long it grows, until hold(false)
        // or close().
        if (held_ && services().is_terminal(standard_)) return true;
        if (standard_ == StandardStream::error) {
            standard_output().flush();  // keep the order of both streams in a shared pipe
            return flush();
        }
        if (services().is_terminal(standard_) || write_buffer_.size() >= chunk_size) return flush();
        return !failed_;
    }
    if (write_buffer_.size() >= chunk_size) return flush();
    return !failed_;
}

bool TextFile::write(std::string_view text) { return put(text.data(), text.size()); }

bool TextFile::vprintf(const char* format, va_list arguments) {
    va_list copy;
    // The first vsnprintf uses up its argument list, so it gets a copy and the original remains
    // for a second pass.
    va_copy(copy, arguments);
    char small[512];
    int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) return false;
    // The length leaves out the ending null: 511 characters fit in the small buffer, 512 need the
    // large one.
    if (static_cast<std::size_t>(length) < sizeof small) return put(small, static_cast<std::size_t>(length));
    std::string large(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(large.data(), large.size(), format, arguments);
    return put(large.data(), static_cast<std::size_t>(length));
}

bool TextFile::printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    bool ok = vprintf(format, arguments);
    va_end(arguments);
    return ok;
}

bool TextFile::flush() {
    if (write_buffer_.empty()) return !failed_;
    // A file may be the standard output under another name (/dev/stdout):
    // what the program printed before goes out first.
    if (!is_standard_) standard_output().flush();
    if (is_standard_ && held_ && services().is_terminal(standard_)) return true;
    if (!target().write(write_buffer_.data(), write_buffer_.size())) {
        failed_ = true;
        if (!is_standard_) report_host_error(HostError::io_error);
    }
    // The text is dropped even when the write failed, so it is not sent twice; failed_ keeps the
    // loss known.
    write_buffer_.clear();
    return !failed_;
}

void TextFile::hold(bool on) {
    held_ = on;
    if (!on) flush();
}

bool TextFile::close() {
    if (!open_) return !failed_;
    if (is_standard_) {
        // Releasing the hold lets flush() reach a terminal. open_ stays true, so a standard stream
        // can still be written afterwards.
        held_ = false;
        return flush();
    }
    flush();
    // Cleared after the last flush, so a second close() just returns the first result and the
    // destructor does nothing more. file_ is kept, so failure() can still be asked for the cause.
    open_ = false;
    if (replacement_) {
        // Only a replacement written whole takes the old file's place.
        if (failed_) replacement_->abandon();
        else if (!replacement_->commit()) failed_ = true;
        replacement_ = nullptr;
        return !failed_;
    }
    if (!file_->close()) failed_ = true;
    return !failed_;
}

// The ending for files nobody closed: a plain file is flushed and closed, while a replacement
// loses its unflushed text.
void TextFile::close_or_abandon() {
    if (!open_ || is_standard_) return;
    if (!replacement_) {
        close();
        return;
    }
    // A replacement not committed is abandoned: the old file stays as it was.
    open_ = false;
    replacement_->abandon();
    replacement_ = nullptr;
}

void TextFile::close_all() {
    // Copy: destructors of closed files may run while we walk the list.
    std::vector<TextFile*> files = open_files();
    for (TextFile* file : files) file->close_or_abandon();
    // The standard streams come after the files because the loop above skips them.
    standard_output().close();
    standard_error().close();
}

}  // namespace dos
