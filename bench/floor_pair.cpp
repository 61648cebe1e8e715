// The streaming floor for a colour anaglyph of two BMP files: read both
// files in 256 KiB bands with read(), take red from the left and green and
// blue from the right, write each band with write(). No checks, no tables:
// nothing a mixer could leave out. Expects two uncompressed bottom-up 24-bit
// BMPs of the same size.
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: floor-pair LEFT.bmp RIGHT.bmp OUT.bmp\n");
        return 2;
    }
    constexpr std::size_t Band = 256 << 10;
    const int left = open(argv[1], O_RDONLY);
    const int right = open(argv[2], O_RDONLY);
    const int out = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (left < 0 || right < 0 || out < 0)
        return 1;
    std::vector<unsigned char> a(Band), b(Band);
    unsigned char header[54];
    if (read(left, header, 54) != 54 || read(right, header, 54) != 54 ||
        write(out, header, 54) != 54)
        return 1;
    for (;;) {
        const ssize_t got = read(left, a.data(), Band - Band % 3);
        if (got <= 0 || read(right, b.data(), static_cast<std::size_t>(got)) != got)
            break;
        for (ssize_t i = 0; i + 2 < got; i += 3)
            b[i + 2] = a[i + 2];
        if (write(out, b.data(), static_cast<std::size_t>(got)) != got)
            return 1;
    }
    return close(out) == 0 ? 0 : 1;
}
