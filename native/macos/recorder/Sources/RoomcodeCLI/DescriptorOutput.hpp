#pragma once

// An output stream straight onto a file descriptor, for the line roomcode
// prints. Nothing waits in a buffer, and every byte is written: a short or
// interrupted write is carried on, since the host reads until end of file and a
// cut line is no answer. A flush also synchronises the file with its device, so
// a flushed line is out before the process ends, however it ends.

#include <ostream>
#include <streambuf>

namespace RoomcodeCLI {

class DescriptorBuffer final : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type character) override;
    int sync() override;

private:
    int descriptor_;
};

class DescriptorOutput final : public std::ostream {
public:
    explicit DescriptorOutput(int descriptor) : std::ostream(nullptr), buffer_(descriptor) {
        rdbuf(&buffer_);
    }
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

private:
    DescriptorBuffer buffer_;
};

}  // namespace RoomcodeCLI
