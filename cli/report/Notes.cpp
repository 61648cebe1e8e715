#include "cli/report/Notes.h"

#include "cli/report/EscapedText.h"

namespace orva {

void StreamNotes::Say(const std::string& line)
{
    out_ << "orva3d-mix: " << EscapeControlCharacters(line) << std::endl;
}

} // namespace orva
