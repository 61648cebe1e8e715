#pragma once

#include "core/bmp/BmpLayout.h"

#include <cstdint>

namespace orva {

// The three families of information header: the 12-byte core header of
// OS/2 1.x, the OS/2 2.x header (which may be cut short after any field) and
// the Windows headers.
enum class BmpHeaderKind { Core, Os2, Windows };

// The header kind for the header size field; throws LoadError (Unsupported)
// for a size no known writer uses.
BmpHeaderKind BmpHeaderKindOf(std::uint32_t headerSize);

// The allow-list of bit depths and of which compression goes with which
// depth; throws LoadError (Unsupported) for everything else.
BmpCompression CheckBmpVariant(BmpHeaderKind kind, int bitsPerPixel, std::uint32_t compression,
                               bool topDown);

} // namespace orva
