#include "RoomcodeCLI/DescriptorOutput.hpp"

#include <unistd.h>

#include <cerrno>

namespace RoomcodeCLI {

std::streamsize DescriptorBuffer::xsputn(const char* text, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        const ssize_t written = ::write(descriptor_, text + done, static_cast<std::size_t>(count - done));
        if (written < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += written;
    }
    return done;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    const char byte = traits_type::to_char_type(character);
    return xsputn(&byte, 1) == 1 ? character : traits_type::eof();
}

int DescriptorBuffer::sync() {
    // A pipe cannot be synchronised; that error means nothing to the host.
    (void)::fsync(descriptor_);
    return 0;
}

}  // namespace RoomcodeCLI
