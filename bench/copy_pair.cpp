// The plainest way to make a colour anaglyph, as the yardstick for the
// mixer's speed: read both files whole with one read each, take red from the
// left and green and blue from the right, write the result with one write.
// Expects two uncompressed bottom-up 24-bit BMPs of the same size.
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static std::vector<unsigned char> readWhole(const char* path)
{
    const int fd = open(path, O_RDONLY);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
    if (read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        bytes.clear();
    close(fd);
    return bytes;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: copy-pair LEFT.bmp RIGHT.bmp OUT.bmp\n");
        return 2;
    }
    const std::vector<unsigned char> left = readWhole(argv[1]);
    const std::vector<unsigned char> right = readWhole(argv[2]);
    if (left.size() < 54 || left.size() != right.size())
        return 1;
    std::vector<unsigned char> out(right.size());
    std::memcpy(out.data(), right.data(), 54);
    for (std::size_t i = 54; i + 2 < out.size(); i += 3) { // width × 3 a multiple of 4: no pad
        out[i] = right[i];
        out[i + 1] = right[i + 1];
        out[i + 2] = left[i + 2];
    }
    const int fd = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written =
        fd >= 0 && write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
    return written && close(fd) == 0 ? 0 : 1;
}
