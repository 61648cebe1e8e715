#pragma once

#include <ostream>
#include <string>

namespace orva {

// What a job has to say besides its result, one line a note: a view scaled to
// match the other, ghosts cancelled, colours matched or not, an alignment by
// default given up. Every note goes through one of these, which says who
// speaks and shows control characters escaped, so that no file name can
// redraw the terminal.
class Notes {
public:
    virtual ~Notes() = default;
    // line without its end, and without the program's name.
    virtual void Say(const std::string& line) = 0;
};

// Notes of one job, each line "orva3d-mix: …" on out.
class StreamNotes final : public Notes {
public:
    explicit StreamNotes(std::ostream& out) : out_(out) {}
    void Say(const std::string& line) override;

private:
    std::ostream& out_;
};

// Notes that were said already, on a second reading of the same views.
class SaidAlready final : public Notes {
public:
    void Say(const std::string&) override {}
};

} // namespace orva
