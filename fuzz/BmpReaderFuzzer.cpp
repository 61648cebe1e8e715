// Any bytes given to the reader give a picture or a LoadError; anything else
// (a crash, a sanitizer report, another exception, a hang) is a finding.
#include "BmpReader.h"
#include "LoadError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const orva::DecodedBmp picture = orva::DecodeBmp({data, size});
        if (picture.width < 1 || picture.height < 1 ||
            picture.pixels.size() != std::size_t(picture.width) * picture.height * 3)
            std::abort();
    } catch (const orva::LoadError&) {
    }
    return 0;
}
