// Terminal input bytes to PC key codes.
//
// Bytes are fed as they arrive; `take` hands out each complete key. Escape
// sequences arrive in several forms for the same key (CSI n ~, CSI x, ESC O x,
// the Linux console's ESC [ [ x), all accepted; a sequence that names no key
// is dropped whole, and bytes that cannot start one are never swallowed.
// UTF-8 characters become their code page 437 codes; with text keys on (a
// display that takes UTF-8), key_unicode plus their code point. Between the
// marks of a bracketed paste, every byte is text: an ESC there starts no key.
#pragma once

#include <optional>
#include <string>

#include "platform/screen_backend.h"

namespace video {

class KeyDecoder {
public:
    void feed(unsigned char byte) { pending_ += static_cast<char>(byte); }
    void feed(const std::string& bytes) { pending_ += bytes; }

    // The next key, if the bytes so far make one. `idle` says that no more
    // bytes came within the escape wait: an incomplete sequence is then
    // taken apart (a lone ESC is the Esc key).
    std::optional<int> take(bool idle);

    bool empty() const { return pending_.empty(); }
    void set_text_keys(bool on) { text_keys_ = on; }

private:
    // Results of looking at the front of the pending bytes.
    struct Match {
        enum Kind { key, dropped, incomplete } kind;
        int code = 0;
        std::size_t length = 0;
    };
    Match match_front() const;
    Match match_escape() const;
    Match match_csi() const;
    Match match_ss3() const;
    Match match_utf8() const;
    Match match_in_paste() const;

    std::string pending_;
    bool text_keys_ = false;
    bool pasting_ = false;  // between the marks of a paste
};

// The key code of a complete CSI sequence's parameters and final byte
// ("1;5" and 'D' for Ctrl-Left); 0 when it names no key.
int csi_key(const std::string& parameters, char final_byte);

}  // namespace video
